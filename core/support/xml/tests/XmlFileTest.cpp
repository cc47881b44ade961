#include "ScratchFolder.h"
#include "XmlDocument.h"
#include "XmlFileCoding.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class XmlFile : public testing::Test {
protected:
    ScratchFolder folder;
    CXmlDocument doc;
};

TEST_F(XmlFile, LoadReportsBytesAndCharacters) {
    const struct {
        std::string_view bytes;
        bool wellFormed;
        const wchar_t* error;
    } kCases[] = {
        {"<a>xy</a>\r\n", true, L"11 bytes to 11 wide chars"},
        {"<a>", false, L"3 bytes to 3 wide chars, Element 'a' at offset 0 not ended"},
        {"", false, L"0 bytes to 0 wide chars, Empty document"},
        {"<a>\xC3\xA9\xE4\xBD\xA0</a>", true, L"12 bytes to 9 wide chars"},
    };
    for (const auto& c : kCases) {
        folder.Write(L"in.xml", BytesOf(c.bytes));
        EXPECT_EQ(doc.Load(folder.File(L"in.xml")), c.wellFormed);
        EXPECT_EQ(doc.GetError(), c.error);
    }
}

TEST_F(XmlFile, ByteOrderMarkBecomesACharacterBeforeTheRoot) {
    folder.Write(L"bom.xml", BytesOf("\xEF\xBB\xBF<a>x</a>"));
    EXPECT_TRUE(doc.Load(folder.File(L"bom.xml")));
    EXPECT_EQ(doc.GetDoc(), L"\xFEFF<a>x</a>");
    ASSERT_TRUE(doc.SeekPath(L"/a"));
    EXPECT_EQ(doc.GetData(), L"x");
}

TEST_F(XmlFile, MissingFileLeavesTheDocumentAsItWas) {
    doc.SetDoc(L"<kept/>");
    EXPECT_FALSE(doc.Load(folder.File(L"missing.xml")));
    EXPECT_EQ(doc.GetError(), L"No such file or directory");
    EXPECT_EQ(doc.GetDoc(), L"<kept/>");
}

// Characters outside the Basic Multilingual Plane travel as surrogate pairs inside and as
// four-byte sequences on disk.
TEST_F(XmlFile, SaveAndLoadRoundTrip) {
    const std::wstring text = L"<r a=\"\xD83D\xDE00\">\x4F60 \x00E9 \xD834\xDD1E x</r>";
    doc.SetDoc(text);
    ASSERT_TRUE(doc.Save(folder.File(L"out.xml")));
    EXPECT_EQ(doc.GetError(), L"22 wide chars to 29 bytes");
    EXPECT_EQ(folder.Read(L"out.xml"),
              BytesOf("<r a=\"\xF0\x9F\x98\x80\">\xE4\xBD\xA0 \xC3\xA9 \xF0\x9D\x84\x9E x</r>"));
    CXmlDocument loaded;
    EXPECT_TRUE(loaded.Load(folder.File(L"out.xml")));
    EXPECT_EQ(loaded.GetDoc(), text);
}

// A value is written into the text, saved, loaded and read back with exactly its 16-bit units,
// whatever they are: also those that a file cannot carry as themselves (U+0000 would end the file
// for its reader, an unpaired surrogate has no UTF-8), and text that only looks like the form
// they are written in. The file holds no 0 byte and no "?" in their place.
TEST_F(XmlFile, EveryValueComesBackWithItsVeryUnits) {
    std::vector<std::wstring> values = {
        std::wstring(1, L'\0'),
        std::wstring(L"note\0 1234\0", 11),
        L"\t\n\r and \r\n stay",
        L"\xFFFE \xFFFF \xFFFD",
        L"\xD800",                                    // a high surrogate alone
        L"x\xDC00y",                                  // a low surrogate alone
        L"\xDC00\xD800",                              // the halves in the wrong order
        L"\xD83D\xDE00 \xD83D",                       // a pair, then a half
        L"&#x0; &#0; &#xD800; &amp;#x1; &#x41; &lt;", // text that looks like references
        L"<a>&</a> \"' ]]>",
    };
    for (wchar_t unit = 1; unit < 0x20; ++unit) {
        values.push_back(L"[" + std::wstring(1, unit) + L"]");
    }
    for (const std::wstring& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        CXmlDocument written;
        ASSERT_TRUE(written.SetDoc(L"<r/>"));
        ASSERT_TRUE(written.FindElement());
        ASSERT_TRUE(written.SetAttrib(L"a", value));
        ASSERT_TRUE(written.AddChildElement(L"v", value));
        ASSERT_TRUE(written.Save(folder.File(L"value.xml")));
        const std::vector<uint8_t> bytes = folder.Read(L"value.xml");
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 0);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '?'), 0);

        CXmlDocument read;
        ASSERT_TRUE(read.Load(folder.File(L"value.xml"))) << read.GetError();
        ASSERT_TRUE(read.FindElement());
        EXPECT_EQ(read.GetAttrib(L"a"), value);
        ASSERT_TRUE(read.FindChildElement(L"v"));
        EXPECT_EQ(read.GetChildText(), value);
    }
}

// The temporary file of a save has a name of its own: a file of the user's named like the
// document plus ".tmp" is neither overwritten nor removed.
TEST_F(XmlFile, ASaveLeavesTheUsersOtherFilesAlone) {
    folder.Write(L"keep.xml.tmp", BytesOf("mine"));
    doc.SetDoc(L"<old/>");
    ASSERT_TRUE(doc.Save(folder.File(L"keep.xml")));
    doc.SetDoc(L"<new/>");
    ASSERT_TRUE(doc.Save(folder.File(L"keep.xml")));

    EXPECT_EQ(folder.Read(L"keep.xml"), BytesOf("<new/>"));
    EXPECT_EQ(folder.Read(L"keep.xml.tmp"), BytesOf("mine"));
    EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"keep.xml", L"keep.xml.tmp"}));

    EXPECT_FALSE(doc.Save(folder.File(L"no such folder\\x.xml")));
    EXPECT_EQ(doc.GetError(), L"No such file or directory");
}

// The move into place fails: the temporary file does not stay behind.
TEST_F(XmlFile, FailedMoveLeavesNoTemporaryFile) {
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"folder.xml").c_str(), nullptr));
    doc.SetDoc(L"<new/>");
    EXPECT_FALSE(doc.Save(folder.File(L"folder.xml")));
    EXPECT_FALSE(doc.GetError().empty());
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"folder.xml"});
    EXPECT_NE(GetFileAttributesW(folder.File(L"folder.xml").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              0u);
}

TEST(XmlFileCoding, FromUtf8) {
    const struct {
        std::string_view bytes;
        const wchar_t* text;
    } kCases[] = {
        {"abc", L"abc"},
        {"\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80", L"\x00E9\x4F60\xD83D\xDE00"},
        {"a\x80"
         "b",
         L"a?b"}, // a stray continuation byte
        {"a\xC3"
         "b",
         L"a?b"}, // a sequence broken by an ASCII byte keeps that byte
        {"a\xF8\x88\x80\x80\x80"
         "b",
         L"a?????b"},
        {"a\xC0\x80"
         "b",
         L"a?b"}, // overlong
        {"a\xF4\x90\x80\x80"
         "b",
         L"a?b"},                                      // beyond U+10FFFF
        {"\xED\xA0\xBD\xED\xB8\x80", L"\xD83D\xDE00"}, // a pair coded unit by unit
        {"ab\xE4\xBD", L"ab?"},                        // cut by the end of the file
        {std::string_view("a\0b", 3), L"a"},
    };
    for (const auto& c : kCases) {
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(XmlTextFromUtf8(bytes), c.text) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(XmlFileCoding, ToUtf8) {
    const struct {
        const wchar_t* text;
        std::string_view bytes;
    } kCases[] = {
        {L"a\x00E9\x4F60", "a\xC3\xA9\xE4\xBD\xA0"},
        {L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {L"a\xD83D"
         L"b",
         "a?b"}, // a lone high surrogate does not swallow the next character
        {L"a\xDE00"
         L"b",
         "a?b"},
        {L"a\xD83D", "a?"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(XmlTextToUtf8(c.text), std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()))
            << testing::PrintToString(std::wstring(c.text));
    }
}

} // namespace
