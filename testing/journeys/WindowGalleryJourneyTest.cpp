// Every window of the program in each shipped language, as a user who chose that language in the
// options meets it: each window is found by its title in that language and leaves its picture in
// the screenshot folder ("german-options-dial.png", ...), where people look whether its texts fit.
//
//     TAVIK_JOBS=3 scripts/test -R 'WindowGallery'
#include "BackupResource.h"
#include "DialTestMode.h"
#include "JourneyFixture.h"
#include "OptionsWindowDriver.h"
#include "OutlookIds.h"
#include "SyncResources.h"
#include "TestOutlook.h"

namespace {

// A language as the settings name it, and the titles of its windows.
struct GalleryLanguage_s {
    const char* testName;
    const wchar_t* name;
    DWORD id;
    const wchar_t* picturePrefix;
    const wchar_t* connectedTo; // the status line, the port's number follows
    const wchar_t* editor;
    const wchar_t* question;
    const wchar_t* progress;
    const wchar_t* writeRule;
    const wchar_t* editData;
    const wchar_t* smsSender;
    const wchar_t* contactPicker;
    const wchar_t* backup;
    const wchar_t* restore;
    const wchar_t* synchrony;
    const wchar_t* dial;
    const wchar_t* dialButton;
    const wchar_t* options;
    const wchar_t* folderPicker;
    const wchar_t* conflict;
    const wchar_t* connection;
    const wchar_t* about;
    // The tool tip of the phone book's first tool-bar button.
    const wchar_t* readPhoneBookTip;
};

const GalleryLanguage_s kLanguages[] = {
    {"English",
     L"English",
     1033,
     L"english-",
     L"CONNECT to COM",
     L"Phone Editor",
     L"Question",
     L"Process Status",
     L"Write data to Mobile",
     L"Edit Data",
     L"Create SMS",
     L"Select Contact",
     L"Backup",
     L"Restore",
     L"Synchrony",
     L"Dial",
     L"Dial",
     L"Options",
     L"Pickup a Outlook Sync Folder",
     L"Data Conflict Process",
     L"Connection",
     L"About Tavik",
     L"Read Phone Book from Mobile"},
    {"German",
     L"Deutsch",
     1031,
     L"german-",
     L"VERBUNDEN mit COM",
     L"Mobiltelefon-Editor",
     L"Frage",
     L"Vorgangsstatus",
     L"Daten ins Mobiltelefon schreiben",
     L"Daten bearbeiten",
     L"SMS erstellen",
     L"Kontakt wählen",
     L"Sicherung",
     L"Wiederherstellen",
     L"Abgleich",
     L"Einwahl",
     L"Wählen",
     L"Optionen",
     L"Outlook-Ordner für den Abgleich wählen",
     L"Datenkonflikt",
     L"Verbindung",
     L"Info über Tavik",
     L"Telefonbuch aus dem Mobiltelefon lesen"},
};

// The settings' synchronisation of the phone book: from Outlook's contacts, every conflict asked.
constexpr DWORD kFromOutlook = 0;
constexpr DWORD kAskOnConflict = 1;
// Where the first button of a tool bar lies, from the bar's top left.
constexpr POINT kFirstToolBarButton = {12, 12};
constexpr wchar_t kToolTipClass[] = L"tooltips_class32";

// The options' pages in the order of their tree, each with a control only it shows.
struct OptionsPage_s {
    OptionsTreeRow row;
    int control;
    const wchar_t* picture;
};
constexpr OptionsPage_s kOptionsPages[] = {
    {kRowLanguage, IDC_OPLANG_LIST, L"options-language.png"},
    {kRowFormat, IDC_OPFORMAT_DATE, L"options-format.png"},
    {kRowPhoneBook, IDC_OPSYNC_CHOOSE_FOLDER, L"options-phone-book-sync.png"},
    {kRowCalendar, IDC_OPSYNC_CHOOSE_FOLDER, L"options-calendar-sync.png"},
    {kRowBackup, IDC_OPBACKUP_ASK, L"options-backup.png"},
    {kRowDial, IDC_OPDIAL_LOCATION, L"options-dial.png"},
};

class WindowGallery : public JourneyTest, public testing::WithParamInterface<GalleryLanguage_s> {
protected:
    // The program starts again with the language and the synchronisation chosen in its settings.
    void SetUp() override {
        standin::StoreFolder& root = store_.AddStore(L"Personal Folders", L"S1");
        root.AddFolder(L"Contacts", L"F-CONTACTS", kOlContactItem)
            .AddItem(standin::ItemKind::Contact, {{L"FullName", L"Mama"},
                                                  {L"MobileTelephoneNumber", L"+4915112345626"},
                                                  {L"HomeTelephoneNumber", L"+49309999999"}});
        root.AddFolder(L"Calendar", L"F-CALENDAR", kOlAppointmentItem);
        outlook_.Write(store_);
        JourneyTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        CloseProgram();
        ChooseSettings();
        progressTitle_ = Language().progress;
        ASSERT_NE(StartProgram(), nullptr);
        ASSERT_TRUE(
            WaitForStatus(main_, Language().connectedTo + std::to_wstring(phone_.PortNumber())));
    }

    const GalleryLanguage_s& Language() const { return GetParam(); }

    void ChooseSettings() {
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"Language ID", REG_DWORD, &Language().id,
                        sizeof(DWORD));
        PutString(HKEY_CURRENT_USER, kSettingsKey, L"Language", Language().name);
        const DWORD sync[] = {kFromOutlook, kAskOnConflict};
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"PB Sync Direction", REG_DWORD, &sync[0],
                        sizeof(DWORD));
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"PB Sync Conflict", REG_DWORD, &sync[1],
                        sizeof(DWORD));
        PutString(HKEY_CURRENT_USER, kSettingsKey, L"PB Sync Folder", L"Contacts");
        PutString(HKEY_CURRENT_USER, kSettingsKey, L"PB Sync Folder Entry", L"F-CONTACTS");
        PutString(HKEY_CURRENT_USER, kSettingsKey, L"PB Sync Folder Store", L"S1");
    }

    void Picture(HWND window, const std::wstring& name) {
        EXPECT_TRUE(SaveScreenshot(window, Screenshot((Language().picturePrefix + name).c_str())))
            << testing::PrintToString(name);
    }
    // The window with the title, its picture taken.
    HWND WaitAndPicture(const std::wstring& title, const std::wstring& picture) {
        HWND window = WaitForWindow(title);
        EXPECT_NE(window, nullptr) << testing::PrintToString(title);
        if (window != nullptr) {
            Picture(window, picture);
        }
        return window;
    }
    void ClickAndWaitUntilClosed(HWND window, int button) {
        Click(Control(window, button));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }, kWindowMs));
    }

    // The editor on the main window's button.
    void OpenEditorOf(int mainButton) {
        Click(Control(main_, mainButton));
        editor_ = WaitForWindow(Language().editor);
        ASSERT_NE(editor_, nullptr);
    }
    // The same for a page that first asks whether to read the phone: Yes, and the read ends in
    // the progress window. With picture names, the question's and the progress window's
    // pictures are taken.
    void OpenEditorReading(int mainButton, const wchar_t* questionPicture = nullptr,
                           const wchar_t* progressPicture = nullptr) {
        OpenEditorOf(mainButton);
        ASSERT_FALSE(HasFatalFailure());
        HWND question = WaitForWindow(Language().question);
        ASSERT_NE(question, nullptr);
        if (questionPicture != nullptr) {
            Picture(question, questionPicture);
        }
        Click(Control(question, IDC_PROMPT_YES));
        FinishOperation(progressPicture
                            ? (Language().picturePrefix + std::wstring(progressPicture)).c_str()
                            : nullptr);
    }
    // The tool bar's first button shows its tip under the mouse, in the language's words; the
    // picture is taken while it shows.
    void PictureToolTip(HWND toolBar, const std::wstring& tip, const std::wstring& picture) {
        ASSERT_TRUE(BringToFront(toolBar, kWindowMs));
        RECT bar{};
        GetWindowRect(toolBar, &bar);
        const POINT at = {bar.left + kFirstToolBarButton.x, bar.top + kFirstToolBarButton.y};
        // The mouse comes onto the button and rests there: the tip shows after a pause.
        MoveMouseTo({at.x - 1, at.y});
        MoveMouseTo(at);
        std::vector<std::wstring> shown;
        EXPECT_TRUE(WaitUntil(
            [&] {
                shown.clear();
                for (HWND shownTip : TopWindows(program_.Id(), kToolTipClass)) {
                    shown.push_back(Text(shownTip));
                }
                return std::find(shown.begin(), shown.end(), tip) != shown.end();
            },
            kAnswerMs))
            << "the tool tips shown: " << testing::PrintToString(shown);
        Picture(GetAncestor(toolBar, GA_ROOT), picture);
    }

    CTestOutlook outlook_;
    standin::COutlookStore store_;
};

// A language's name in the test's messages.
void PrintTo(const GalleryLanguage_s& language, std::ostream* out) {
    *out << language.testName;
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowGallery, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<GalleryLanguage_s>& info) {
                             return std::string(info.param.testName);
                         });

// The main window, its menu, connection and about boxes, and the windows of its buttons but the
// editors: dial-up, backup, restore and the synchrony page, whose run asks about a conflict.
TEST_P(WindowGallery, MainWindowAndItsWindows) {
    Picture(main_, L"main.png");
    // The right-click menu with the settings' drop-down open.
    ASSERT_TRUE(ShowMenuItem(main_, ID_SETTINGS_CONNECTION));
    ASSERT_EQ(PopupMenus(program_.Id()).size(), 2u);
    Picture(main_, L"main-menu.png");
    PickMenuItem(main_, ID_SETTINGS_CONNECTION);
    HWND connection = WaitAndPicture(Language().connection, L"connection.png");
    ASSERT_NE(connection, nullptr);
    ClickAndWaitUntilClosed(connection, IDOK);
    PickMenuItem(main_, ID_HELP_ABOUT);
    HWND about = WaitAndPicture(Language().about, L"about.png");
    ASSERT_NE(about, nullptr);
    ClickAndWaitUntilClosed(about, IDOK);

    HWND dial = OpenFromMain(IDC_MAIN_DIAL, Language().dial);
    ASSERT_NE(dial, nullptr);
    EXPECT_TRUE(WaitForDialButton(dial, Language().dialButton)) << "the SIM query did not end";
    Picture(dial, L"dial.png");
    CloseToMain(dial);

    HWND backup = OpenFromMain(IDC_MAIN_BACKUP, Language().backup);
    ASSERT_NE(backup, nullptr);
    EXPECT_TRUE(
        WaitUntil([&] { return IsEnabled(Control(backup, IDC_BACKUP_BACKUP)); }, kWindowMs));
    Picture(backup, L"backup.png");
    CloseToMain(backup);
    HWND restore = OpenFromMain(IDC_MAIN_RESTORE, Language().restore);
    ASSERT_NE(restore, nullptr);
    Picture(restore, L"restore.png");
    CloseToMain(restore);

    HWND synchrony = OpenFromMain(IDC_MAIN_SYNC, Language().synchrony);
    ASSERT_NE(synchrony, nullptr);
    HWND start = Control(synchrony, IDC_SYNCHRONY_START);
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(start); }, kWindowMs));
    Picture(synchrony, L"synchrony.png");
    const std::string phoneBefore = ReadFileText(contentsFile_.wstring());
    const std::wstring outlookBefore = outlook_.Read().Dump();
    Click(start);
    HWND conflict = WaitAndPicture(Language().conflict, L"conflict.png");
    ASSERT_NE(conflict, nullptr);
    ClickAndWaitUntilClosed(conflict, IDC_CONFLICT_CANCEL);
    ProgramFixture::FinishOperation(
        (Language().picturePrefix + std::wstring(L"progress-sync.png")).c_str());
    // The cancelled conflict ended the run before anything was written on either side.
    EXPECT_EQ(ReadFileText(contentsFile_.wstring()), phoneBefore);
    EXPECT_EQ(outlook_.Read().Dump(), outlookBefore);
    CloseToMain(synchrony);
}

// The phone book's page read from the phone: its question and progress window, a tool tip, the
// record menu, the record edit dialog and the question of the write rule.
TEST_P(WindowGallery, PhoneBookPageAndItsDialogs) {
    OpenEditorReading(IDC_MAIN_PHONEBOOK, L"question.png", L"progress.png");
    ASSERT_FALSE(HasFatalFailure());
    HWND grid = Part(IDC_PB_GRID_ME);
    ASSERT_NE(grid, nullptr);
    Picture(editor_, L"phone-book.png");
    PictureToolTip(ToolBarOf(IDC_PB_GRID_ME), Language().readPhoneBookTip, L"tool-tip.png");

    FocusFirstCell(grid);
    RightClick(grid);
    ASSERT_NE(WaitForPopupMenu(program_.Id(), kWindowMs), nullptr);
    Picture(editor_, L"record-menu.png");
    PressKeyIn(grid, VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return PopupMenus(program_.Id()).empty(); }, kWindowMs));

    PickRecordMenuItem(grid, ID_RECORD_EDIT);
    HWND editData = WaitAndPicture(Language().editData, L"edit-data.png");
    ASSERT_NE(editData, nullptr);
    ClickAndWaitUntilClosed(editData, IDCANCEL);

    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_WRITE);
    HWND rule = WaitAndPicture(Language().writeRule, L"write-rule.png");
    ASSERT_NE(rule, nullptr);
    ClickCloseBox(rule); // nothing written
    FinishOperation();
    CloseEditor();
}

// The SMS page with its sender and contact picker (the contacts read first), and the organizer's
// calendar, read from the phone, and to-do list.
TEST_P(WindowGallery, SmsAndOrganizerPages) {
    OpenEditorReading(IDC_MAIN_PHONEBOOK);
    ASSERT_FALSE(HasFatalFailure());
    CloseEditor();
    OpenEditorReading(IDC_MAIN_SMS);
    ASSERT_FALSE(HasFatalFailure());
    Picture(editor_, L"sms-page.png");
    HWND toolBar = Control(GetParent(SmsPart(IDC_SMS_GRID_ME)), IDC_EDITOR_TOOLBAR);
    ASSERT_TRUE(ClickToolBarButton(toolBar, ID_SMS_SEND));
    HWND sender = WaitForWindow(Language().smsSender);
    ASSERT_NE(sender, nullptr);
    // The sender as the user sees it once the phone has named its SIMs.
    EXPECT_TRUE(WaitUntil([&] { return !ComboBoxItems(Control(sender, IDC_SENDER_SIM)).empty(); },
                          kWindowMs))
        << "the sender offers no SIM";
    Picture(sender, L"sms-sender.png");
    Click(Control(sender, IDC_SENDER_PICK));
    HWND picker = WaitAndPicture(Language().contactPicker, L"sms-contact-picker.png");
    ASSERT_NE(picker, nullptr);
    ClickAndWaitUntilClosed(picker, IDCANCEL);
    ClickCloseBox(sender);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sender); }, kWindowMs));
    CloseEditor();

    OpenEditorOf(IDC_MAIN_ORGANIZER); // the organizer asks nothing
    ASSERT_FALSE(HasFatalFailure());
    RunCommandOf(OrganizerGrid(kCalendarTab), ID_CLD_READ);
    FinishOperation();
    Picture(editor_, L"calendar.png");
    OrganizerGrid(kToDoTab);
    Picture(editor_, L"to-do.png");
    CloseEditor();
}

// Every page of the options, and the Outlook folder picker of the phone book's page.
TEST_P(WindowGallery, OptionsAndFolderPicker) {
    HWND options = OpenFromMain(IDC_MAIN_OPTIONS, Language().options);
    ASSERT_NE(options, nullptr);
    for (const OptionsPage_s& page : kOptionsPages) {
        ChooseOptionsPage(options, page.row, page.control);
        Picture(options, page.picture);
        if (page.row == kRowPhoneBook) {
            Click(ShownControl(options, IDC_OPSYNC_CHOOSE_FOLDER));
            HWND picker = WaitAndPicture(Language().folderPicker, L"folder-picker.png");
            ASSERT_NE(picker, nullptr);
            ClickAndWaitUntilClosed(picker, IDCANCEL);
        }
    }
    ClickAndWaitUntilClosed(options, IDCANCEL);
}

} // namespace
