// The journey of contacts whose notes hold a character nobody sees: a NUL, as a phone may send it
// in a note ("=00" on the line) and as a CSV file may hold it. The phone book read and a CSV file
// imported, both written to the phone, kept in a data file and in a backup: both files open again
// whole, and a restore gives the phone its records back as it held them.
#include "BackupFileContents.h"
#include "BackupPageDriver.h"
#include "DataFileReadback.h"
#include "JourneyFixture.h"

namespace {

constexpr int kContactNameField = 1;
constexpr int kContactMobileField = 2;
constexpr int kContactNoteField = 17;

// The notes, each with a NUL inside.
const std::wstring kPhonesNote(L"Gate code\0 1234", 15);
const std::wstring kCsvNote(L"Key under the mat\0 left", 23);

// The program's own CSV form: UTF-16 with its byte-order mark, names and quoted values a blank
// apart.
std::string Utf16Csv(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

void PutCsvFile(const std::filesystem::path& path, const std::string& bytes) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// The phone book ME records of a data file, in the form of PhoneRecords.
Records PhoneBookOfDataFile(const std::filesystem::path& file) {
    DataFileReadback_s contents;
    std::string error;
    EXPECT_TRUE(ReadBackDataFile(file, PHONESIM_DATABASE, contents, error)) << error;
    Records records;
    for (const ReadbackRecord_s& record : contents.storages[kStoragePbMe].records) {
        Fields& fields = records.emplace_back();
        for (const auto& [field, value] : record.fields) {
            if (field != 0 && !value.empty()) {
                fields[field] = value;
            }
        }
    }
    return records;
}

// The note of the phone's contact of that name; "(no such contact)" when there is none.
std::wstring NoteOfContact(const CSimPhone& phone, const std::wstring& name) {
    for (const auto& [index, record] : phone.Storage(kStoragePbMe).Records()) {
        const auto found = record.find(kContactNameField);
        if (found != record.end() && found->second == name) {
            const auto note = record.find(kContactNoteField);
            return note == record.end() ? L"" : note->second;
        }
    }
    return L"(no such contact)";
}

class ControlCharacterJourney : public JourneyTest {
protected:
    void TearDown() override {
        JourneyTest::TearDown();
        for (const std::filesystem::path& file :
             {phoneFile_, csvFile_, dataFile_, backupFile_, emptiedPhone_}) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    }

    // The phone, with the program closed meanwhile, holds what the contents file says.
    void ServeContents(const std::filesystem::path& file) {
        CloseProgram();
        phone_.Restart(WithContentsOut({}, contentsFile_), file.wstring());
        ASSERT_EQ(phone_.Problem(), nullptr) << phone_.Problem();
        StartConnected();
    }

    const std::filesystem::path phoneFile_ = ScratchFile(L"phone-with-note.xml");
    const std::filesystem::path csvFile_ = ScratchFile(L"contact-with-note.csv");
    const std::filesystem::path dataFile_ = ScratchFile(L"contacts-with-notes.qzd");
    const std::filesystem::path backupFile_ = ScratchFile(L"backup-with-notes.qzd");
    const std::filesystem::path emptiedPhone_ = ScratchFile(L"emptied-phone.xml");
};

TEST_F(ControlCharacterJourney, NotesWithANulComeBackFromDataFilesBackupsAndRestores) {
    CSimPhone phone = PhoneContents(contentsFile_);
    phone.Storage(kStoragePbMe)
        .Put(40, {{kContactNameField, L"Tor Aas"},
                  {kContactMobileField, L"+4915100000040"},
                  {kContactNoteField, kPhonesNote}});
    std::wstring error;
    ASSERT_TRUE(SaveSimContents(phone, phoneFile_.wstring(), error))
        << std::string(error.begin(), error.end());
    ServeContents(phoneFile_);
    ASSERT_FALSE(HasFatalFailure());

    // The phone book read; a contact from a CSV file added to the phone memory's.
    OpenPage(kPhoneBookPage, true);
    PutCsvFile(csvFile_, Utf16Csv(L"Name Mobile Note\r\n\"Ida Berg\" \"+4915100000041\" \"" +
                                  kCsvNote + L"\"\r\n"));
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_IMPORT);
    ChooseFile(csvFile_, 2);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), (Rows{{L"Ida Berg", L"+4915100000041"}}));
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_WRITE);
    AnswerWriteRule(IDC_PROMPT_APPEND);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    const CSimPhone withBoth = PhoneContents(contentsFile_);
    EXPECT_EQ(NoteOfContact(withBoth, L"Tor Aas"), kPhonesNote);
    EXPECT_EQ(NoteOfContact(withBoth, L"Ida Berg"), kCsvNote);
    const Records phoneBook = PhoneRecords(withBoth, kStoragePbMe);

    // Read again and kept in a data file, which holds both notes and opens again whole.
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_READ);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    const std::wstring count = Text(Part(IDC_PB_ME));
    const Rows shown = GridNamesAndNumbers(IDC_PB_ME);
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_EXPORT);
    ChooseFile(dataFile_, 1);
    const std::wstring saved = FinishOperation();
    EXPECT_NE(saved.find(L"Process Success"), std::wstring::npos) << testing::PrintToString(saved);
    EXPECT_EQ(PhoneBookOfDataFile(dataFile_), phoneBook);
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_IMPORT);
    ChooseFile(dataFile_, 1);
    const std::wstring opened = FinishOperation();
    EXPECT_NE(opened.find(L"Process Success"), std::wstring::npos)
        << testing::PrintToString(opened);
    EXPECT_EQ(Text(Part(IDC_PB_ME)), count);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), shown);
    CloseEditor();

    // The whole phone backed up; the phone emptied; the backup restored.
    HWND page = OpenFromMain(IDC_MAIN_BACKUP, L"Backup");
    ASSERT_NE(page, nullptr);
    // The records read in the editor are dropped for the backup, as the program asks first.
    HWND backup = Control(page, IDC_BACKUP_BACKUP);
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(backup); }, kWindowMs));
    Click(backup);
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    Click(Control(question, IDC_PROMPT_YES));
    HWND saveDialog = WaitForFileDialog(program_.Id(), kWindowMs);
    ASSERT_NE(saveDialog, nullptr);
    AnswerFileDialog(saveDialog, backupFile_.wstring(), 1);
    const std::wstring backedUp = ProgramFixture::FinishOperation();
    EXPECT_NE(backedUp.find(L"Process Success"), std::wstring::npos)
        << testing::PrintToString(backedUp);
    CloseToMain(page);
    EXPECT_EQ(PhoneBookOfDataFile(backupFile_), phoneBook);

    SaveEmptiedPhone(withBoth, emptiedPhone_);
    ServeContents(emptiedPhone_);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PhoneContents(contentsFile_).Storage(kStoragePbMe).Records().empty());
    page = OpenFromMain(IDC_MAIN_RESTORE, L"Restore");
    ASSERT_NE(page, nullptr);
    ChooseBackupFile(program_.Id(), page, backupFile_);
    Click(Control(page, IDC_BACKUP_RESTORE));
    HWND rule = WaitForWindow(L"Write data to Mobile");
    ASSERT_NE(rule, nullptr);
    AnswerWriteRuleForAll(rule, IDC_PROMPT_OVERWRITE);
    const std::wstring restored = ProgramFixture::FinishOperation();
    EXPECT_NE(restored.find(L"Process Success"), std::wstring::npos)
        << testing::PrintToString(restored);
    const CSimPhone after = PhoneContents(contentsFile_);
    EXPECT_EQ(PhoneRecords(after, kStoragePbMe), phoneBook);
    EXPECT_EQ(NoteOfContact(after, L"Tor Aas"), kPhonesNote);
    EXPECT_EQ(NoteOfContact(after, L"Ida Berg"), kCsvNote);
    CloseToMain(page);
}

} // namespace
