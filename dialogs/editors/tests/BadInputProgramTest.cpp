// Bad input at the program's doors as a user meets it in Tavik.exe: damaged, cut-off or foreign
// files opened in the editor, damaged files in the program folder, and a phone that answers
// noise, nothing, or too late. Each ends with a message or the program's plain look, and nothing
// is lost: the records on screen stay, the files are only read, and the program goes on working.
#include "EditorProgramFixture.h"
#include "HuffmanCoder.h"
#include "ScratchFolder.h"
#include "win32/Handles.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace {

constexpr wchar_t kMobileBusy[] =
    L"Mobile is busy, please try again later and check the mobile connection.";
// Messages that name the file: the text after its name.
constexpr wchar_t kNotADataFile[] =
    L"is damaged or is not a data file of this program. Nothing was loaded.";
constexpr wchar_t kNoRecordsForThePage[] =
    L"holds no records for this page. Nothing was loaded; the lists are as they were.";
constexpr wchar_t kNoKnownColumns[] =
    L"The file has no header line naming a column of this list. Nothing was imported.";
constexpr wchar_t kColumnsOfAnotherKind[] = L"The file has columns that this list does not "
                                            L"have: Number, Date, Time.";
constexpr wchar_t kNoNameColumn[] = L"The file has no column \"Name\", which every file of this "
                                    L"list needs. Nothing was imported.";

std::string FileBytes(const std::filesystem::path& path) {
    std::string bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[65536];
        for (size_t read; (read = fread(buffer, 1, sizeof(buffer), file)) > 0;) {
            bytes.append(buffer, read);
        }
        fclose(file);
    }
    return bytes;
}

void PutFile(const std::filesystem::path& path, const std::string& bytes) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// Whether the text holds the pieces one after another.
bool HoldsInOrder(const std::wstring& text, std::initializer_list<std::wstring> pieces) {
    size_t from = 0;
    for (const std::wstring& piece : pieces) {
        from = text.find(piece, from);
        if (from == std::wstring::npos) {
            return false;
        }
        from += piece.size();
    }
    return true;
}

// A data file whose record document is the text, coded as the program codes it.
std::string CodedDataFile(const std::string& document) {
    std::vector<uint8_t> coded;
    zentabrel::HuffmanCoder().EncodeData(
        std::span(reinterpret_cast<const uint8_t*>(document.data()), document.size()), coded);
    return std::string(coded.begin(), coded.end());
}

// Text as UTF-16 bytes, little-endian (with the byte-order mark) or big-endian (without).
std::string Utf16(const std::wstring& text, bool bigEndian) {
    std::string bytes = bigEndian ? "" : "\xFF\xFE";
    for (wchar_t c : text) {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>((c >> 8) & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// ---- files opened in the editor ---------------------------------------------------------------

constexpr int kDataFileFilter = 1;
constexpr int kCsvFilter = 2;

struct RefusedFile {
    const char* name;
    int filterIndex;
    // The file's bytes, made from a good data file of the records on screen.
    std::function<std::string(const std::string& goodDataFile)> bytes;
    // In the progress window's log; a data file's is in its warning line, after the file's name.
    const wchar_t* message;
    // The progress window's picture at the end, where one is taken.
    const wchar_t* picture = nullptr;
};

const RefusedFile kRefusedFiles[] = {
    {"data file cut in half", kDataFileFilter,
     [](const std::string& good) { return good.substr(0, good.size() / 2); }, kNotADataFile},
    {"data file with a damaged header", kDataFileFilter,
     [](const std::string& good) { return std::string(8, '\0') + good.substr(8); }, kNotADataFile},
    {"empty data file", kDataFileFilter, [](const std::string&) { return std::string(); },
     kNotADataFile},
    {"picture named as a data file", kDataFileFilter,
     [](const std::string&) { return std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16); },
     kNotADataFile},
    {"coded file of another kind", kDataFileFilter,
     [](const std::string&) { return FileBytes(TAVIK_DIST_DIR L"\\TavikDB.dat"); }, kNotADataFile},
    {"data file of the calendar", kDataFileFilter,
     [](const std::string&) {
         return CodedDataFile(
             "<Tavik Version=\"1.0.0.1\" Complete=\"1\"><PB><ME/><SIM1/><SIM2/></PB>"
             "<SMS><ME/><SIM1/><SIM2/></SMS><CH><MISSED/><RECEIVED/><DIALED/></CH>"
             "<CLD Num=\"1\"><CLD_RECORD_000><Subject>Meeting</Subject></CLD_RECORD_000></CLD>"
             "<TDL/><NP/></Tavik>");
     },
     kNoRecordsForThePage, L"progress-data-file-of-another-kind.png"},
    {"CSV file in big-endian UTF-16", kCsvFilter,
     [](const std::string&) { return Utf16(L"Name Mobile\r\n\"Anna\" \"123\"\r\n", true); },
     kNoKnownColumns},
    {"CSV file of binary noise", kCsvFilter,
     [](const std::string&) { return std::string("\x00\x01\xFE\xFF\x7F\x80\n\x1B", 8); },
     kNoKnownColumns},
    // A file of calls shares the name with the phone book.
    {"CSV file of another kind", kCsvFilter,
     [](const std::string&) {
         return Utf16(L"Name Number Date Time\r\n\"Anna\" \"+4930\" \"2024/05/01\" \"12:00\"\r\n",
                      false);
     },
     kColumnsOfAnotherKind, L"progress-csv-of-another-kind.png"},
    {"CSV file without names", kCsvFilter,
     [](const std::string&) { return Utf16(L"Mobile Home\r\n\"+4930\" \"+4931\"\r\n", false); },
     kNoNameColumn},
};

// The editor fixture under a name of this file's own (the fixture lives in an unnamed namespace of
// every file that includes it, and a suite has one fixture).
class EditorFilesTest : public EditorProgramTest {};

// Each file that cannot be read, or is of another kind, is told in words and leaves the three
// storages' records on screen and the file as they were; a CSV file with odd lines is read as such
// files always read, and one that a spreadsheet program wrote as it writes them; and a good data
// file still loads.
TEST_F(EditorFilesTest, UnreadableFilesChangeNothingAndOddLinesStillRead) {
    OpenPhoneBook(IDC_PROMPT_YES);
    ASSERT_NE(editor_, nullptr);
    const std::filesystem::path good = ScratchFile(L"good.qzd");
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_EXPORT);
    ChooseFile(good, kDataFileFilter);
    FinishOperation();
    const std::string goodBytes = FileBytes(good);
    ASSERT_GT(goodBytes.size(), 64u);
    const auto counts = [&] {
        return Text(Part(IDC_PB_ME)) + L" " + Text(Part(IDC_PB_SIM1)) + L" " +
               Text(Part(IDC_PB_SIM2));
    };
    const std::wstring shownCounts = counts();
    const Rows shown = GridNamesAndNumbers(IDC_PB_ME);
    ASSERT_GT(shown.size(), 1u);

    for (const RefusedFile& refused : kRefusedFiles) {
        SCOPED_TRACE(refused.name);
        const std::filesystem::path file =
            ScratchFile(refused.filterIndex == kCsvFilter ? L"refused.csv" : L"refused.qzd");
        const std::string bytes = refused.bytes(goodBytes);
        PutFile(file, bytes);
        RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_IMPORT);
        ChooseFile(file, refused.filterIndex);
        const std::wstring log = FinishOperationWithWarning(refused.picture);
        const std::wstring message =
            refused.filterIndex == kDataFileFilter
                ? L"The file \"" + file.filename().wstring() + L"\" " + refused.message
                : refused.message;
        EXPECT_NE(log.find(message), std::wstring::npos) << log;
        EXPECT_NE(log.find(L"Process Error"), std::wstring::npos) << log;
        EXPECT_EQ(counts(), shownCounts);
        EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), shown);
        EXPECT_EQ(FileBytes(file), bytes) << "the file is only read";
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }

    // Odd lines that still read: a quote nobody doubled, and a line of a million characters.
    const std::wstring longName(1 << 20, L'x');
    const std::wstring oddLines = L"Name Mobile\r\n\"Anna \"Svensson\" \"+4930\"\r\n"
                                  L"\"Bo\" \"+4931\"\r\n\"" +
                                  longName + L"\" \"+4932\"\r\n";
    const std::filesystem::path odd = ScratchFile(L"odd.csv");
    PutFile(odd, Utf16(oddLines, false));
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_IMPORT);
    ChooseFile(odd, kCsvFilter);
    const std::wstring log = FinishOperation();
    SaveScreenshot(editor_, Screenshot(L"editor-odd-csv.png"));
    EXPECT_NE(log.find(L"Process Success"), std::wstring::npos) << log;
    const Rows imported = GridNamesAndNumbers(IDC_PB_ME);
    ASSERT_EQ(imported.size(), 3u);
    EXPECT_EQ(imported[0], (std::vector<std::wstring>{L"Anna \"Svensson", L"+4930"}))
        << "a lone quote is kept";
    EXPECT_EQ(imported[1], (std::vector<std::wstring>{L"Bo", L"+4931"}));
    EXPECT_TRUE(imported[2][0] == longName)
        << "a line of a million characters is read whole, not " << imported[2][0].size();
    EXPECT_EQ(imported[2][1], L"+4932");

    // A spreadsheet program's file: UTF-8 with its mark, values in quotes only where they need
    // them, an address over two lines.
    const std::filesystem::path sheet = ScratchFile(L"sheet.csv");
    PutFile(sheet, "\xEF\xBB\xBF"
                   "Name,Mobile,HomeAddress\r\nDora Dahl,+4933,\"Main St 1\r\nBerlin\"\r\n"
                   "Eli,+4934,\r\n");
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_IMPORT);
    ChooseFile(sheet, kCsvFilter);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    // (The grid's rows are read through the clipboard, where the address's line break makes a
    // line of its own.)
    const Rows sheetRows = GridNamesAndNumbers(IDC_PB_ME);
    EXPECT_EQ(Text(Part(IDC_PB_ME)), L"ME (2)");
    ASSERT_FALSE(sheetRows.empty());
    EXPECT_EQ(sheetRows.front(), (std::vector<std::wstring>{L"Dora Dahl", L"+4933"}));
    EXPECT_EQ(sheetRows.back(), (std::vector<std::wstring>{L"Eli", L"+4934"}));

    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_IMPORT);
    ChooseFile(good, kDataFileFilter);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    EXPECT_EQ(counts(), shownCounts);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), shown);
    CloseEditor();
    std::error_code ignored;
    std::filesystem::remove(good, ignored);
    std::filesystem::remove(odd, ignored);
    std::filesystem::remove(sheet, ignored);
}

// A data file that another program holds open cannot be read: that is told, with the file and
// the system's reason, and not that the file is damaged, which would have the user throw away a
// good file. The records on screen stay.
TEST_F(EditorFilesTest, ADataFileAnotherProgramHoldsIsToldAsSuchNotAsDamaged) {
    OpenPhoneBook(IDC_PROMPT_YES);
    ASSERT_NE(editor_, nullptr);
    const std::filesystem::path held = ScratchFile(L"held.qzd");
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_EXPORT);
    ChooseFile(held, kDataFileFilter);
    FinishOperation();
    const Rows shown = GridNamesAndNumbers(IDC_PB_ME);
    std::wstring log;
    {
        const win32::UniqueHandle hold = win32::OwnFileHandle(CreateFileW(
            held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(hold);
        RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_IMPORT);
        ChooseFile(held, kDataFileFilter);
        log = FinishOperationWithWarning(L"progress-data-file-held.png");
    }
    EXPECT_NE(log.find(L"The file \"" + held.wstring() + L"\" could not be read: "),
              std::wstring::npos)
        << log;
    EXPECT_EQ(log.find(kNotADataFile), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"Process Error"), std::wstring::npos) << log;
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), shown);
    CloseEditor();
    std::error_code ignored;
    std::filesystem::remove(held, ignored);
}

// ---- a phone that fails while the user writes -------------------------------------------------

struct PhoneFault {
    const char* name;
    std::vector<std::wstring> simulatorOptions;
    const wchar_t* message; // what the log tells before the write's error line
    // A late answer comes after the time-out, but the phone has done what it was told.
    bool phoneWrites;
};

std::ostream& operator<<(std::ostream& out, const PhoneFault& fault) {
    return out << fault.name;
}

// The phone-book write command; the phone book's write time-out is 5 s.
constexpr wchar_t kPhoneBookWrite[] = L"AT+WCUSTC=\"PB\",3,0";

class FailingPhoneTest : public EditorProgramTest, public testing::WithParamInterface<PhoneFault> {
protected:
    FailingPhoneTest() : EditorProgramTest(GetParam().simulatorOptions) {}
};

// A contact typed in is written while the phone fails: the messages say so, the contact stays on
// screen, and reading the phone afterwards works and shows what the phone holds.
TEST_P(FailingPhoneTest, AWriteThatFailsKeepsTheRecordsAndTheProgramWorks) {
    const CSimPhone original = PhoneContents(contentsFile_);
    OpenPhoneBook(IDC_PROMPT_NO);
    ASSERT_NE(editor_, nullptr);
    // The grid is empty: a right click anywhere in it opens the record menu.
    PickMenuItem(Part(IDC_PB_GRID_ME), ID_RECORD_ADD);
    FillEditDialog({L"Neu Kontakt", L"+4917000000"});
    ASSERT_TRUE(WaitUntil([&] { return Text(Part(IDC_PB_ME)) == L"ME (1)"; }, kWindowMs));

    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_WRITE);
    HWND rule = WaitForWindow(L"Write data to Mobile");
    ASSERT_NE(rule, nullptr);
    Click(Control(rule, IDC_PROMPT_APPEND));
    const std::wstring log = FinishOperation();
    EXPECT_TRUE(
        HoldsInOrder(log, {GetParam().message, L"Write Phone Book to ME error.", L"Process Error"}))
        << log;
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), (Rows{{L"Neu Kontakt", L"+4917000000"}}));
    const Rows phoneBook = NamesAndNumbers(PhoneContents(contentsFile_).Storage(kStoragePbMe));
    Rows expected = NamesAndNumbers(original.Storage(kStoragePbMe));
    if (GetParam().phoneWrites) {
        ASSERT_EQ(phoneBook.size(), expected.size() + 1);
        EXPECT_NE(std::find(phoneBook.begin(), phoneBook.end(),
                            std::vector<std::wstring>{L"Neu Kontakt", L"+4917000000"}),
                  phoneBook.end());
    } else {
        EXPECT_EQ(phoneBook, expected);
    }

    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_READ);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), phoneBook);
    CloseEditor();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingPhoneTest,
    testing::Values(PhoneFault{"noise", {L"--garbage", kPhoneBookWrite}, L"", false},
                    PhoneFault{"silence", {L"--silent", kPhoneBookWrite}, kMobileBusy, false},
                    PhoneFault{"late",
                               {L"--delay", std::wstring(L"6000:") + kPhoneBookWrite},
                               kMobileBusy,
                               true}),
    [](const testing::TestParamInfo<PhoneFault>& info) { return std::string(info.param.name); });

// ---- damaged files in the program folder ------------------------------------------------------

struct DamagedProgramFile {
    const char* name;
    const wchar_t* file;
    std::function<std::string(const std::string& shipped)> damage;
};

std::ostream& operator<<(std::ostream& out, const DamagedProgramFile& damaged) {
    return out << damaged.name;
}

// A copy of the program folder in which one file is damaged.
class DamagedProgramFolderTest : public EditorProgramTest,
                                 public testing::WithParamInterface<DamagedProgramFile> {
protected:
    DamagedProgramFolderTest() {
        for (const wchar_t* name : {L"Tavik.exe", L"TavikDB.dat", L"ThemeDb.dat", L"ThemeData.dat",
                                    L"DialDb.xml", L"Lang\\English.dll"}) {
            folder_.Put(name, FileBytes(std::wstring(TAVIK_DIST_DIR L"\\") + name));
        }
        damaged_ = GetParam().damage(FileBytes(folder_.File(GetParam().file)));
        folder_.Put(GetParam().file, damaged_);
        programPath_ = folder_.File(L"Tavik.exe");
    }

    ScratchFolder folder_;
    std::string damaged_;
};

// The program starts without a word (the plain look, or no dial-up operators to offer), reads
// the phone, leaves the damaged file as it was and its theme folder behind it removed.
TEST_P(DamagedProgramFolderTest, TheProgramStartsWorksAndLeavesTheFile) {
    ExpectNoMessageBox(program_.Id(), kReportReadingMs, L"looking at the started program");
    const std::string name = GetParam().name;
    SaveScreenshot(
        main_,
        Screenshot(
            (L"main-window-damaged-" + std::wstring(name.begin(), name.end()) + L".png").c_str()));
    EXPECT_NE(OpenPhoneBook(IDC_PROMPT_YES).find(L"Process Success"), std::wstring::npos);
    ASSERT_NE(editor_, nullptr);
    const CSimPhone phone = PhoneContents(contentsFile_);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), NamesAndNumbers(phone.Storage(kStoragePbMe)));
    Click(Control(editor_, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_); }, kWindowMs));
    CloseAndExpectExit(main_);
    ASSERT_FALSE(program_.IsRunning());
    EXPECT_EQ(FileBytes(folder_.File(GetParam().file)), damaged_);
    EXPECT_FALSE(std::filesystem::exists(folder_.File(L"ThemeFile")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProgramFolderTest,
    testing::Values(DamagedProgramFile{"ThemeStyles", L"ThemeDb.dat",
                                       [](const std::string& shipped) {
                                           return shipped.substr(0, 8) + std::string(64, '\xFF') +
                                                  shipped.substr(72);
                                       }},
                    DamagedProgramFile{"ThemeArchive", L"ThemeData.dat",
                                       [](const std::string& shipped) {
                                           return shipped.substr(0, shipped.size() / 3);
                                       }},
                    DamagedProgramFile{"DialUpOperators", L"DialDb.xml",
                                       [](const std::string& shipped) {
                                           return shipped.substr(0, shipped.size() / 2);
                                       }}),
    [](const testing::TestParamInfo<DamagedProgramFile>& info) {
        return std::string(info.param.name);
    });

} // namespace
