/*
 * Tests the ThemeFiles functions that turn files in a program folder into theme state.
 * LoadThemeDatabase runs a decoder callback that writes a plain temporary file, loads
 * kProgramThemeStyle from it into a CThemeDatabase, and returns 0 or an error code.
 * UnpackThemeData hands the archive to an unpacker that fills the ThemeFile subfolder, and
 * DeleteThemeFolder removes that folder. The fixture prepares its inputs with CZentabrelClient and
 * a COM packer, so it initialises COM around every test.
 */
#include "ThemeFiles.h"

#include "Brellomar.h"
#include "CompanionClient.h"
#include "ScratchFolder.h"
#include "ZentabrelClient.h"
#include "com/Automation.h"

#include <gtest/gtest.h>

namespace {

// Holds one ThemeStyle named ZAV, the name the first test expects kProgramThemeStyle to load.
const char kDatabase[] =
    "<TavikThemeDB><ThemeStyle ThemeName=\"ZAV\"><SyncDlg><ControlStyle OwnerDraw=\"1\"/>"
    "</SyncDlg></ThemeStyle></TavikThemeDB>";

// Its SyncDlg has an empty ControlStyle, which still counts as a style, so each bad-database case
// starts from a loaded database.
const wchar_t kLoadedBefore[] =
    L"<TavikThemeDB><ThemeStyle ThemeName=\"ZAV\"><SyncDlg><ControlStyle/></SyncDlg>"
    L"</ThemeStyle></TavikThemeDB>";

class ThemeFilesTest : public ::testing::Test {
protected:
    // COM is set up for each test and released in TearDown because WriteArchive creates the packer
    // as a COM object. SUCCEEDED also accepts S_FALSE.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }

    // ThemeDb.dat coded from the XML text, as the build makes it.
    void WriteCodedDatabase(std::string_view xml) {
        program.Write(L"plain.xml", BytesOf(xml));
        CZentabrelClient coder;
        ASSERT_EQ(coder.Encode(program.File(L"plain.xml"), program.File(kThemeDatabaseFileName)),
                  0);
    }

    // ThemeData.dat packed from a folder with two files, one in a subfolder.
    void WriteArchive() {
        CreateDirPath(program.File(L"source\\img\\"));
        program.Write(L"source\\Title.bmp", BytesOf("title"));
        program.Write(L"source\\img\\Body.bmp", BytesOf("body"));
        Microsoft::WRL::ComPtr<IUnknown> object;
        ASSERT_TRUE(SUCCEEDED(com::CreateComponent(L"Brellomar.BrellomarSvr", object)));
        Microsoft::WRL::ComPtr<IBrellomarSvr> packer;
        ASSERT_TRUE(SUCCEEDED(object.As(&packer)));
        // code starts at -1, so an out value that PackTheme never set fails the check.
        long code = -1;
        packer->PackTheme(com::Bstr(program.File(L"source")).Get(),
                          com::Bstr(program.File(kThemeArchiveFileName)).Get(), &code);
        ASSERT_EQ(code, 0);
    }

    bool HasStyle(const CThemeDatabase& database) {
        std::wstring fragment;
        S_XmlNodeTag position;
        return database.GetControlStyle(L"SyncDlg", fragment, position);
    }

    ScratchFolder program;
};

TEST_F(ThemeFilesTest, TheCodedDatabaseLoadsTheProgramsStyle) {
    WriteCodedDatabase(kDatabase);
    CThemeDatabase database;
    EXPECT_EQ(LoadThemeDatabase(program.Path(), DecodeWithFileCoder, database), 0);
    EXPECT_TRUE(database.IsLoaded());
    EXPECT_EQ(database.GetThemeName(), kProgramThemeStyle);
    EXPECT_TRUE(HasStyle(database));
}

TEST_F(ThemeFilesTest, BadDatabasesLeaveTheDefaultLook) {
    struct Case {
        const char* name;
        std::vector<uint8_t> fileBytes; // empty: no file at all
        bool coded;
        bool styleMissing;
    };
    const Case cases[] = {
        {"missing file", {}, false, false},
        {"not coded", BytesOf("<TavikThemeDB/> and some more bytes"), false, false},
        {"cut coded header", {0x5E, 0x6F, 0x5E, 0x01, 0x01, 0x00}, false, false},
        {"coded, other style", BytesOf("<TavikThemeDB><ThemeStyle ThemeName=\"A\"/>"
                                       "</TavikThemeDB>"),
         true, true},
        {"coded, not XML", BytesOf("\x01\x02 garbage <<<"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed first, so a database written by an earlier case cannot serve the
        // missing-file case.
        DeleteFileW(program.File(kThemeDatabaseFileName).c_str());
        if (c.coded) {
            // Bytes marked as coded go through the coder before they are written. The string_view
            // carries the size, so bytes after a zero are kept.
            WriteCodedDatabase(std::string_view(reinterpret_cast<const char*>(c.fileBytes.data()),
                                                c.fileBytes.size()));
        } else if (!c.fileBytes.empty()) {
            program.Write(kThemeDatabaseFileName, c.fileBytes);
        }
        // A style loaded before is forgotten, not kept half-valid.
        CThemeDatabase database;
        ASSERT_TRUE(database.LoadText(kLoadedBefore, kProgramThemeStyle));
        const int result = LoadThemeDatabase(program.Path(), DecodeWithFileCoder, database);
        EXPECT_NE(result, 0);
        // A decoded file that is not XML is expected to give the same kResultThemeStyleMissing as
        // a valid file that lacks the style.
        if (c.styleMissing) {
            EXPECT_EQ(result, kResultThemeStyleMissing);
        }
        EXPECT_FALSE(database.IsLoaded());
        EXPECT_FALSE(HasStyle(database));
    }
}

TEST_F(ThemeFilesTest, TheDecodedTemporaryFileIsAlwaysRemoved) {
    std::wstring decodedTo;
    // The decoder records the plain path, creates an empty file there and fails with 7.
    // LoadThemeDatabase must pass 7 back unchanged and still delete the file.
    auto decode = [&decodedTo](const std::wstring&, const std::wstring& plain) {
        decodedTo = plain;
        HANDLE file = CreateFileW(plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        CloseHandle(file);
        return 7; // a decoder failure after writing part of the file
    };
    CThemeDatabase database;
    EXPECT_EQ(LoadThemeDatabase(program.Path(), decode, database), 7);
    ASSERT_FALSE(decodedTo.empty());
    EXPECT_FALSE(PathExists(decodedTo));
}

TEST_F(ThemeFilesTest, UnpackingReplacesTheThemeFolderAndDeletingRemovesIt) {
    WriteArchive();
    CreateDirPath(program.File(L"ThemeFile\\stale\\"));
    program.Write(L"ThemeFile\\stale\\old.bmp", BytesOf("old"));

    // The stale file vanishing shows that unpacking replaces the ThemeFile folder instead of
    // merging into it.
    EXPECT_EQ(UnpackThemeData(program.Path(), UnpackWithThemePack), 0);
    EXPECT_TRUE(PathExists(program.File(L"ThemeFile\\Title.bmp")));
    EXPECT_TRUE(PathExists(program.File(L"ThemeFile\\img\\Body.bmp")));
    EXPECT_FALSE(PathExists(program.File(L"ThemeFile\\stale\\old.bmp")));

    DeleteThemeFolder(program.Path());
    EXPECT_FALSE(PathExists(program.File(L"ThemeFile\\")));
    DeleteThemeFolder(program.Path()); // nothing there: nothing happens
}

TEST_F(ThemeFilesTest, AMissingOrCorruptArchiveLeavesNoThemeFolder) {
    // Runs first with no archive file at all, then with a short file that is not a valid archive.
    EXPECT_NE(UnpackThemeData(program.Path(), UnpackWithThemePack), 0);
    EXPECT_FALSE(PathExists(program.File(L"ThemeFile\\Title.bmp")));

    program.Write(kThemeArchiveFileName, {0x2B, 0x2B, 0x2B, 0x01, 0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_NE(UnpackThemeData(program.Path(), UnpackWithThemePack), 0);
    EXPECT_FALSE(PathExists(program.File(L"ThemeFile\\Title.bmp")));
}

} // namespace
