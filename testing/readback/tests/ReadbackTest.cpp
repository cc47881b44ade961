// The tests' own readers of the program's files read what the formats define: the coder's
// examples decode to their texts, and what is not of the format is refused with a reason.
#include "CodedFile.h"
#include "CsvReadback.h"
#include "PlainXml.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The fixed header that Coded puts before every body; the refusal test's "another magic" case
// spells out a different header in full.
const Bytes kHeader = {0x5E, 0x6F, 0x5E, 0x01, 0x01, 0x00, 0x00, 0x00};

// Builds a coded file from kHeader followed by body, so each case needs to spell out only its
// body.
Bytes Coded(std::initializer_list<uint8_t> body) {
    Bytes file = kHeader;
    file.insert(file.end(), body);
    return file;
}

TEST(CodedFileReadback, DecodesTheFormatsExamples) {
    const struct {
        const char* plain;
        Bytes coded;
    } cases[] = {
        // Codes a 0, c 100, d 101, b 110, r 111.
        {"abracadabra",
         Coded({0x0B, 0, 0, 0, 0x05, 0,    0, 0, 0x61, 5, 0,    0, 0, 0x62, 2, 0,    0,    0,
                0x63, 1, 0, 0, 0,    0x64, 1, 0, 0,    0, 0x72, 2, 0, 0,    0, 0x6E, 0x8A, 0xDC})},
        // Equal counts: the lower value is joined first, a 10, b 11, c 0.
        {"abc", Coded({3, 0,    0, 0, 3, 0, 0,    0, 0x61, 1, 0, 0,
                       0, 0x62, 1, 0, 0, 0, 0x63, 1, 0,    0, 0, 0xB0})},
        // One byte value alone has no bits at all.
        {"aaaa", Coded({4, 0, 0, 0, 1, 0, 0, 0, 0x61, 4, 0, 0, 0})},
    };
    // Checks each case on its own and names its plain text in the failure message, so one wrong
    // case does not hide the others.
    for (const auto& c : cases) {
        Bytes plain;
        std::string error;
        EXPECT_TRUE(DecodeCodedFile(c.coded, plain, error)) << c.plain << ": " << error;
        EXPECT_EQ(std::string(plain.begin(), plain.end()), c.plain);
    }
}

// Each case must be refused and must also give a reason; an empty error would leave a failing test
// without its explanation.
TEST(CodedFileReadback, RefusesWhatIsNotACodedFile) {
    const struct {
        const char* what;
        Bytes coded;
    } cases[] = {
        {"an empty file's coding", Coded({0, 0, 0, 0, 0, 0, 0, 0})},
        {"another magic",
         Bytes{0x5E, 0x6F, 0x5F, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0x61, 1, 0, 0, 0}},
        {"a table longer than the file", Coded({1, 0, 0, 0, 2, 0, 0, 0, 0x61, 1, 0, 0, 0})},
        {"a bit stream cut short",
         Coded({3, 0, 0, 0, 3, 0, 0, 0, 0x61, 1, 0, 0, 0, 0x62, 1, 0, 0, 0, 0x63, 1, 0, 0, 0})},
        {"a length without counts", Coded({2, 0, 0, 0, 1, 0, 0, 0, 0x61, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        Bytes plain;
        std::string error;
        EXPECT_FALSE(DecodeCodedFile(c.coded, plain, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PlainXmlReadback, ReadsElementsAttributesAndText) {
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<!-- a comment -->\n"
                                 "<Tavik Version=\"1.0\" Complete='1'>\n"
                                 "  <PB Num=\"2\"><R><Name>Anna &amp; Ben &lt;3&#x4E2D;&#33;</Name>"
                                 "<Mobile/></R><R><Name><![CDATA[a<b]]></Name></R></PB>\n"
                                 "</Tavik>\n";
    XmlElement_s root;
    std::string error;
    ASSERT_TRUE(ParseXml(document, root, error)) << error;
    EXPECT_EQ(root.name, "Tavik");
    // The attributes compare as a sorted map, so their order in the document does not matter, and
    // the single-quoted Complete value reads like a double-quoted one.
    EXPECT_EQ(root.attributes,
              (std::map<std::string, std::string>{{"Complete", "1"}, {"Version", "1.0"}}));
    const XmlElement_s* pb = root.Find("PB");
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->attributes.at("Num"), "2");
    ASSERT_EQ(pb->children.size(), 2u);
    // &amp; and &lt; become their characters, &#x4E2D; becomes the three UTF-8 bytes E4 B8 AD, and
    // &#33; becomes '!'.
    EXPECT_EQ(pb->children[0].Child("Name")->text, "Anna & Ben <3\xE4\xB8\xAD!");
    // An empty element such as <Mobile/> has empty text and no children.
    EXPECT_EQ(pb->children[0].Child("Mobile")->text, "");
    EXPECT_EQ(pb->children[1].Find("Name")->text, "a<b");
    // Find follows only the first R, and that R has no Nobody child.
    EXPECT_EQ(root.Find("PB/R/Nobody"), nullptr);
}

TEST(PlainXmlReadback, RefusesWhatItCannotRead) {
    // Each document fails for its own reason: a closing tag that does not match, an unknown
    // entity, a second root, an unquoted attribute value, a byte-order mark that the reader does
    // not skip (so the first byte is not '<'), and a document that ends inside its element.
    for (const char* document :
         {"<a><b></a>", "<a>&nbsp;</a>", "<a/><b/>", "<a x=1/>", "\xEF\xBB\xBF<a/>", "<a>"}) {
        XmlElement_s root;
        std::string error;
        EXPECT_FALSE(ParseXml(document, root, error)) << document;
        EXPECT_FALSE(error.empty()) << document;
    }
}

// The text as UTF-16 little-endian bytes, with the byte-order mark when asked.
Bytes Utf16(const std::wstring& text, bool withMark = true) {
    Bytes bytes;
    // Writes each UTF-16 unit low byte first, so with the mark the bytes begin FF FE.
    for (wchar_t c : (withMark ? L"\xFEFF" : L"") + text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

TEST(CsvReadback, ReadsTheHeaderAndTheQuotedValues) {
    ScratchFolder folder;
    // Values are quoted and separated by one blank, while the header names are not quoted. A
    // doubled quote inside a value stands for one quote, an empty line gives an empty row, and CR
    // and LF inside quotes belong to the value.
    folder.Write(L"a.csv", Utf16(L"Name Mobile\r\n\"Zo\u00eb \"\"Z\"\"\" \"+49\"\r\n\"\" \"1\"\r\n"
                                 L"\r\n\"two\r\nlines\" \"a\nb\r\"\r\n"));
    CsvReadback_s csv;
    std::string error;
    ASSERT_TRUE(ReadBackCsv(folder.File(L"a.csv"), csv, error)) << error;
    EXPECT_EQ(csv.header, (std::vector<std::wstring>{L"Name", L"Mobile"}));
    EXPECT_EQ(csv.rows,
              (std::vector<std::vector<std::wstring>>{
                  {L"Zo\u00eb \"Z\"", L"+49"}, {L"", L"1"}, {}, {L"two\r\nlines", L"a\nb\r"}}));
}

TEST(CsvReadback, RefusesAnotherForm) {
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"no byte-order mark", Utf16(L"Name\r\n\"a\"\r\n", false)},
        {"a last line without its end", Utf16(L"Name\r\n\"a\"")},
        {"values separated by commas", Utf16(L"Name Mobile\r\n\"a\",\"b\"\r\n")},
        {"a value without quotes", Utf16(L"Name\r\na\r\n")},
        {"a blank after the last value", Utf16(L"Name\r\n\"a\" \r\n")},
        {"a quoted value that never closes", Utf16(L"Name\r\n\"a\r\n")},
        {"an 8-bit file", Bytes{'N', 'a', 'm', 'e', '\r', '\n', '"', 'a', '"', '\r', '\n'}},
    };
    // One folder serves all the cases; each Write replaces b.csv before it is read.
    ScratchFolder folder;
    for (const auto& c : cases) {
        folder.Write(L"b.csv", c.bytes);
        CsvReadback_s csv;
        std::string error;
        EXPECT_FALSE(ReadBackCsv(folder.File(L"b.csv"), csv, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

} // namespace
