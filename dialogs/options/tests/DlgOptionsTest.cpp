// The options window in this process, driven by messages: its pages show the settings handed in,
// Apply and OK hand the edited record to the engine, the tree and the tabs show the same page, and
// a language change re-texts the window and tells the main window.
#include "DlgOptions.h"

#include "EngineMessages.h"
#include "EnglishTexts.h"
#include "OutlookIds.h"
#include "ProtectionRefused.h"
#include "Resource.h"
#include "SmallDialCatalogue.h"
#include "SyncResources.h"
#include "TestOutlook.h"
#include "UiDriver.h"
#include "WindowUtil.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kEnglish = 1033;
constexpr int kGerman = 1031;

// In noPhoneBookSync the phone book page has no tab and the later tabs close the gap. Tab 2
// therefore names the calendar page, tab 4 the dial page, and tab 5 no page at all.
TEST(OptionPageTabs, TabsNameTheirPagesAlsoWithAPageLeftOut) {
    const OptionPageTabs all = {0, 1, 2, 3, 4, 5};
    const OptionPageTabs noPhoneBookSync = {0, 1, -1, 2, 3, 4};
    struct Case {
        const OptionPageTabs* tabs;
        int tab;
        int page;
    };
    const Case cases[] = {
        {&all, 0, kPageLanguage},
        {&all, 2, kPagePhoneBookSync},
        {&all, 5, kPageDial},
        {&all, 6, -1},
        {&all, -1, -1},
        {&noPhoneBookSync, 2, kPageCalendarSync},
        {&noPhoneBookSync, 4, kPageDial},
        {&noPhoneBookSync, 5, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageOfTab(*c.tabs, c.tab), c.page) << "tab " << c.tab;
    }
}

// Stands in for the main window: the options window posts it the language notices.
class MainWindowStandIn {
public:
    // A message-only window (HWND_MESSAGE) is never shown but can receive posted messages. Pump
    // counts the language notices it gets.
    MainWindowStandIn() {
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr);
    }
    ~MainWindowStandIn() { DestroyWindow(window_); }
    HWND Window() const { return window_; }

private:
    HWND window_ = nullptr;
};

class DlgOptionsTest : public testing::Test {
protected:
    // The common controls are initialised before any tab, tree or combo control is created.
    // settings_ is what Open later hands to the window, so a test may change it before calling
    // Open, as the out-of-range test does.
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        SelectEnglishTexts(texts_);
        LoadSmallDialCatalogue(catalogue_);
        app_.AttachLanguage(texts_, catalogue_);
        app_.SetListSupport(1);
        app_.SetMainWindow(main_.Window());
        settings_.Language = {kEnglish, L"English"};
        settings_.PhoneBookSync = {1, 2, {L"Contacts", L"entry", L"store"}};
        settings_.CalendarSync = {0, 0, {L"Calendar", L"", L""}};
        settings_.Formats = {2, 0};
        settings_.Backup = {kBackupWriteOverwrite, 1};
        // Location -1 with operator 0 makes the dial page start on Others, showing the user's own
        // APN, number, user and readable password.
        settings_.Dial = {-1, 0, L"my.apn", L"*99#", L"me", L"secret", false};
        settings_.LogToFile = 1;
        app_.SetOptions(settings_);
    }
    // Only a test that called Open has a window to destroy. It goes here, while app_ and texts_,
    // which were handed to it, still exist.
    void TearDown() override {
        if (options_) {
            options_->DestroyWindow();
        }
    }

    // The settings and the start page are set before Create, because the pages are created and
    // filled while the window opens.
    HWND Open(int startPage = kPageLanguage) {
        options_ = std::make_unique<DlgOptions>(app_, texts_);
        options_->SetSettings(settings_);
        options_->SetStartPage(startPage);
        EXPECT_TRUE(options_->Create(nullptr));
        ShowWindow(Window(), SW_SHOW);
        return Window();
    }
    HWND Window() const { return options_->GetSafeHwnd(); }
    HWND Tabs() const { return GetDlgItem(Window(), IDC_OPTIONS_TABS); }
    HWND Tree() const {
        // The actual tree view is a child of the IDC_OPTIONS_TREE control, found by
        // CColumnTreeCtrl::kTreeId.
        return GetDlgItem(GetDlgItem(Window(), IDC_OPTIONS_TREE), CColumnTreeCtrl::kTreeId);
    }
    // A control of whichever page holds it.
    HWND PageItem(int id) const {
        // The pages are children of the tab control, so each page is searched in turn for a child
        // with that id.
        for (HWND page = GetWindow(Tabs(), GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT)) {
            if (HWND item = GetDlgItem(page, id)) {
                return item;
            }
        }
        return nullptr;
    }
    std::wstring Text(HWND window) const { return GetWindowTextString(window); }
    std::wstring Selected(int comboId) const {
        HWND combo = PageItem(comboId);
        const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        std::wstring text(256, L'\0');
        // CB_GETLBTEXT returns the text length, or a negative error when nothing is selected.
        // Clamping to 0 keeps the cast to size_t from producing a huge size; index < 0 then yields
        // an empty string.
        text.resize(static_cast<size_t>(
            std::max<LRESULT>(0, SendMessageW(combo, CB_GETLBTEXT, index,
                                              reinterpret_cast<LPARAM>(text.data())))));
        return index < 0 ? L"" : text;
    }
    std::vector<std::wstring> Entries(int comboId) const {
        HWND combo = PageItem(comboId);
        std::vector<std::wstring> entries;
        const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[128] = {};
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }
    // As the user picks an entry of a drop-down list.
    void Choose(int comboId, const std::wstring& entry) {
        HWND combo = PageItem(comboId);
        const LRESULT index =
            SendMessageW(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(entry.c_str()));
        ASSERT_GE(index, 0) << "no entry for the choice";
        // CB_SETCURSEL sends no notification. CBN_SELCHANGE is therefore sent to the page by hand,
        // so the page's handler runs just as it would for a user's pick.
        SendMessageW(combo, CB_SETCURSEL, index, 0);
        SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    }
    // BM_CLICK makes the button click itself, so the page receives the same notification a mouse
    // click would send.
    void Check(int radioId) { SendMessageW(PageItem(radioId), BM_CLICK, 0, 0); }
    bool IsChecked(int radioId) const {
        return SendMessageW(PageItem(radioId), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    bool IsReadOnly(int editId) const {
        return (GetWindowLongW(PageItem(editId), GWL_STYLE) & ES_READONLY) != 0;
    }
    void Press(int buttonId) {
        // The click is sent straight to the options window, as if the button itself had reported
        // it.
        SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(Window(), buttonId)));
    }
    // Handles the messages posted meanwhile; returns how many language notices the main window
    // got among them.
    int Pump() {
        int notices = 0;
        MSG msg;
        // The test has no message loop of its own. Anything posted, such as the language notice to
        // the main window, is handled only when Pump drains the queue.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == main_.Window() && msg.message == kWmLanguageChanged) {
                ++notices;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        return notices;
    }
    // A control of the phone book's or the calendar's sync page, told apart by their folders.
    HWND SyncItem(int id, const std::wstring& folder) const {
        for (HWND page = GetWindow(Tabs(), GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT)) {
            // Both sync pages use the same control ids, so the text of each page's folder field
            // tells them apart.
            if (Text(GetDlgItem(page, IDC_OPSYNC_FOLDER)) == folder) {
                return GetDlgItem(page, id);
            }
        }
        return nullptr;
    }
    // As the user clicks a tab.
    void ChooseTab(int tab) {
        // TCM_SETCURSEL does not notify the parent. TCN_SELCHANGE is therefore sent by hand, so
        // the window reacts as it would to a click on the tab.
        SendMessageW(Tabs(), TCM_SETCURSEL, tab, 0);
        NMHDR header{Tabs(), IDC_OPTIONS_TABS, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageW(Window(), WM_NOTIFY, IDC_OPTIONS_TABS, reinterpret_cast<LPARAM>(&header));
    }
    std::wstring SelectedTreeText() const {
        HTREEITEM item = reinterpret_cast<HTREEITEM>(
            SendMessageW(Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0));
        wchar_t text[128] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = static_cast<int>(std::size(text));
        SendMessageW(Tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
        // Only the text before the first tab character is returned, so it can be compared with a
        // tab title.
        return std::wstring(text).substr(0, std::wstring(text).find(L'\t'));
    }
    std::wstring TabText(int tab) const {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = static_cast<int>(std::size(text));
        SendMessageW(Tabs(), TCM_GETITEMW, tab, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    AppSetting_s EngineSettings() const {
        AppSetting_s settings;
        // The engine's copy changes only when Apply or OK hands the edited settings over.
        app_.GetOptions(settings);
        return settings;
    }

    CPelvarostClient texts_;
    CDialDatabase catalogue_;
    CTavikApp app_;
    MainWindowStandIn main_;
    AppSetting_s settings_;
    std::unique_ptr<DlgOptions> options_;
};

TEST_F(DlgOptionsTest, EachPageShowsItsPartOfTheSettings) {
    HWND window = Open();
    EXPECT_EQ(Text(window), L"Options");
    EXPECT_EQ(Text(GetDlgItem(window, IDC_OPTIONS_APPLY)), L"Apply");
    const std::vector<std::wstring> tabs = {L"Language", L"Format",         L"Phone Book",
                                            L"Calendar", L"Backup/Restore", L"Dial"};
    ASSERT_EQ(SendMessageW(Tabs(), TCM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(tabs.size()));
    for (size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(TabText(static_cast<int>(i)), tabs[i]);
    }
    EXPECT_EQ(Selected(IDC_OPLANG_LIST), L"English");
    EXPECT_EQ(Entries(IDC_OPLANG_LIST), (std::vector<std::wstring>{L"English", L"Deutsch"}));
    EXPECT_EQ(Selected(IDC_OPFORMAT_DATE), L"Year/Month/Day");
    EXPECT_EQ(Entries(IDC_OPFORMAT_DATE).size(), 3u);
    // Backup's kBackupWriteOverwrite shows as the overwrite button. The phone book's direction 1
    // and rule 2 show as TO_PC and NOTHING, and the calendar's 0 and 0 show as REPLACE.
    EXPECT_TRUE(IsChecked(IDC_OPBACKUP_OVERWRITE));
    EXPECT_FALSE(IsChecked(IDC_OPBACKUP_ASK));
    EXPECT_EQ(SendMessageW(SyncItem(IDC_OPSYNC_TO_PC, L"Contacts"), BM_GETCHECK, 0, 0),
              BST_CHECKED);
    EXPECT_EQ(SendMessageW(SyncItem(IDC_OPSYNC_NOTHING, L"Contacts"), BM_GETCHECK, 0, 0),
              BST_CHECKED);
    EXPECT_EQ(SendMessageW(SyncItem(IDC_OPSYNC_REPLACE, L"Calendar"), BM_GETCHECK, 0, 0),
              BST_CHECKED);
    EXPECT_EQ(Selected(IDC_OPDIAL_LOCATION), L"Others");
    EXPECT_EQ(Entries(IDC_OPDIAL_OPERATOR), std::vector<std::wstring>{L"Others"});
    EXPECT_FALSE(IsWindowEnabled(PageItem(IDC_OPDIAL_OPERATOR)));
    EXPECT_EQ(Text(PageItem(IDC_OPDIAL_APN)), L"my.apn");
    EXPECT_FALSE(IsReadOnly(IDC_OPDIAL_APN));
    EXPECT_EQ(SendMessageW(PageItem(IDC_OPDIAL_PASSWORD), EM_GETPASSWORDCHAR, 0, 0) != 0, true)
        << "the password is shown masked";
}

// Each sync page offers the folders of its own kind; the chosen one is shown and applied, a
// cancelled choice keeps the stored folder.
TEST_F(DlgOptionsTest, TheFolderChosenInOutlookBecomesTheSyncPagesFolder) {
    CTestOutlook outlook;
    standin::COutlookStore store;
    standin::StoreFolder& personal = store.AddStore(L"Personal Folders", L"S1");
    personal.AddFolder(L"Friends", L"F-FRIENDS", kOlContactItem);
    personal.AddFolder(L"Agenda", L"F-AGENDA", kOlAppointmentItem);
    outlook.Write(store);
    Open(kPagePhoneBookSync);
    struct Case {
        const wchar_t* storedFolder;
        int button; // of the picker
        const wchar_t* offered;
        const wchar_t* shownAfter;
    };
    const Case cases[] = {
        {L"Calendar", IDCANCEL, L"Personal Folders: Agenda", L"Calendar"},
        {L"Contacts", IDOK, L"Personal Folders: Friends", L"Friends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.offered)));
        HWND choose = SyncItem(IDC_OPSYNC_CHOOSE_FOLDER, c.storedFolder);
        ASSERT_NE(choose, nullptr);
        EXPECT_TRUE(IsWindowEnabled(choose));
        std::wstring offered;
        // The picker is modal, so BM_CLICK below returns only once it closes. A second thread
        // finds the picker, reads the root item's text, selects that item, waits for OK to be
        // enabled, and then posts the case's button.
        std::thread user([&] {
            HWND picker = uidriver::WaitForTopWindow(GetCurrentProcessId(), L"#32770",
                                                     L"Pickup a Outlook Sync Folder", 5000);
            // A failed ASSERT here leaves only the lambda. offered then stays empty, and the check
            // after join reports it.
            ASSERT_NE(picker, nullptr);
            HWND tree = FindWindowExW(GetDlgItem(picker, IDC_PICK_FOLDER_TREE), nullptr,
                                      WC_TREEVIEWW, nullptr);
            wchar_t text[128] = {};
            TVITEMW item{};
            item.mask = TVIF_TEXT;
            item.hItem = TreeView_GetRoot(tree);
            item.pszText = text;
            item.cchTextMax = 128;
            TreeView_GetItem(tree, &item);
            offered = text;
            TreeView_SelectItem(tree, item.hItem);
            uidriver::WaitUntil([&] { return IsWindowEnabled(GetDlgItem(picker, IDOK)); }, 5000);
            PostMessageW(picker, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(picker, c.button)));
        });
        SendMessageW(choose, BM_CLICK, 0, 0);
        user.join();
        EXPECT_EQ(offered, c.offered);
        // After Cancel the calendar keeps "Calendar". After OK the phone book page shows the
        // chosen folder's name.
        EXPECT_EQ(Text(GetDlgItem(GetParent(choose), IDC_OPSYNC_FOLDER)), c.shownAfter);
    }
    Press(IDC_OPTIONS_APPLY);
    const AppSetting_s applied = EngineSettings();
    // Apply carries the folder's entry id and store id along with its name. The cancelled calendar
    // choice leaves its folder as stored.
    EXPECT_EQ(applied.PhoneBookSync.Folder.Folder, L"Friends");
    EXPECT_EQ(applied.PhoneBookSync.Folder.EntryId, L"F-FRIENDS");
    EXPECT_EQ(applied.PhoneBookSync.Folder.StoreId, L"S1");
    EXPECT_EQ(applied.CalendarSync.Folder.Folder, L"Calendar");
}

TEST_F(DlgOptionsTest, StoredValuesOutsideTheirRangeShowTheFirstChoice) {
    // Each value here is outside its range: date format 3, an unknown language id, location 7 and
    // operator 5. Every list shows its first entry instead, and Apply stores those first entries:
    // format 0, English, location 0 and operator 0.
    settings_.Formats.DateFormat = 3;
    settings_.Language = {4242, L"Klingon"};
    settings_.Dial.Location = 7;
    settings_.Dial.Operator = 5;
    Open();
    EXPECT_EQ(Selected(IDC_OPFORMAT_DATE), L"Day/Month/Year");
    EXPECT_EQ(Selected(IDC_OPLANG_LIST), L"English");
    EXPECT_EQ(Selected(IDC_OPDIAL_LOCATION), L"Nordland");
    EXPECT_EQ(Selected(IDC_OPDIAL_OPERATOR), L"Fjord Mobil");
    Press(IDC_OPTIONS_APPLY);
    const AppSetting_s applied = EngineSettings();
    EXPECT_EQ(applied.Formats.DateFormat, 0);
    EXPECT_EQ(applied.Language.LanguageId, kEnglish);
    EXPECT_EQ(applied.Language.LanguageName, L"English");
    EXPECT_EQ(applied.Dial.Location, 0);
    EXPECT_EQ(applied.Dial.Operator, 0);
}

TEST_F(DlgOptionsTest, ApplyHandsEveryPageToTheEngineAndCancelKeepsIt) {
    Open();
    Choose(IDC_OPFORMAT_DATE, L"Month/Day/Year");
    Check(IDC_OPBACKUP_APPEND);
    // TO_PHONE and PROMPT on the phone book page come through as Direction 0 and ConflictRule 1,
    // and TO_PC on the calendar page as Direction 1.
    SendMessageW(SyncItem(IDC_OPSYNC_TO_PHONE, L"Contacts"), BM_CLICK, 0, 0);
    SendMessageW(SyncItem(IDC_OPSYNC_PROMPT, L"Contacts"), BM_CLICK, 0, 0);
    SendMessageW(SyncItem(IDC_OPSYNC_TO_PC, L"Calendar"), BM_CLICK, 0, 0);
    SetWindowTextW(PageItem(IDC_OPDIAL_APN), L"typed.apn");
    SetWindowTextW(PageItem(IDC_OPDIAL_PASSWORD), L"typed-secret");
    Press(IDC_OPTIONS_APPLY);
    AppSetting_s applied = EngineSettings();
    EXPECT_EQ(applied.Formats.DateFormat, 1);
    EXPECT_EQ(applied.Backup.WriteOption, kBackupWriteAppend);
    EXPECT_EQ(applied.Backup.SecondValue, 1);
    EXPECT_EQ(applied.PhoneBookSync.Direction, 0);
    EXPECT_EQ(applied.PhoneBookSync.ConflictRule, 1);
    EXPECT_EQ(applied.PhoneBookSync.Folder.EntryId, L"entry") << "the folder is not the page's";
    EXPECT_EQ(applied.CalendarSync.Direction, 1);
    EXPECT_EQ(applied.CalendarSync.ConflictRule, 0);
    EXPECT_EQ(applied.Dial.Apn, L"typed.apn");
    EXPECT_EQ(applied.Dial.Password, L"typed-secret");
    EXPECT_EQ(applied.LogToFile, 1) << "what no page edits comes through";
    // Apply posts a language notice only when the language differs from the one held, and it does
    // not here.
    EXPECT_EQ(Pump(), 0) << "the language did not change";

    // A change made after Apply and then cancelled never reaches the engine.
    Choose(IDC_OPFORMAT_DATE, L"Day/Month/Year");
    Press(IDCANCEL);
    EXPECT_EQ(EngineSettings().Formats.DateFormat, 1) << "Cancel keeps what Apply handed over";
}

// A password the system cannot protect could be stored only empty: it is not taken, the user is
// told once, and the page and the engine keep the earlier one.
TEST_F(DlgOptionsTest, APasswordTheSystemCannotProtectIsRefusedAndTheEarlierOneKept) {
    const ProtectionRefused refused;
    // boxes collects the texts of the message boxes shown during the test.
    CMessageBoxRecorder boxes;
    Open(kPageDial);
    SetWindowTextW(PageItem(IDC_OPDIAL_APN), L"typed.apn");
    SetWindowTextW(PageItem(IDC_OPDIAL_PASSWORD), L"typed-secret");
    Press(IDC_OPTIONS_APPLY);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(L"cannot keep the dial-up password protected"),
              std::wstring::npos)
        << testing::PrintToString(boxes.Texts()[0]);
    EXPECT_EQ(EngineSettings().Dial.Apn, L"typed.apn");
    // The APN is still taken. The engine and the page's password field both return to the earlier
    // password.
    EXPECT_EQ(EngineSettings().Dial.Password, L"secret");
    EXPECT_EQ(Text(PageItem(IDC_OPDIAL_PASSWORD)), L"secret");

    // The field now holds the earlier password, which counts as the held one typed again. OK
    // therefore takes it without a second box.
    Press(IDOK);
    EXPECT_EQ(boxes.Texts().size(), 1u) << "told once";
    EXPECT_EQ(EngineSettings().Dial.Password, L"secret");
}

TEST_F(DlgOptionsTest, DialPageCascadesFromLocationToOperator) {
    Open(kPageDial);
    // Choosing a location fills the operator list with its operators plus Others, selects the
    // first, and enables the list. The catalogue's values are shown in read-only fields.
    Choose(IDC_OPDIAL_LOCATION, L"Nordland");
    EXPECT_EQ(Entries(IDC_OPDIAL_OPERATOR),
              (std::vector<std::wstring>{L"Fjord Mobil", L"Polar Net", L"Others"}));
    EXPECT_EQ(Selected(IDC_OPDIAL_OPERATOR), L"Fjord Mobil");
    EXPECT_TRUE(IsWindowEnabled(PageItem(IDC_OPDIAL_OPERATOR)));
    EXPECT_EQ(Text(PageItem(IDC_OPDIAL_APN)), L"web.fjord");
    EXPECT_EQ(Text(PageItem(IDC_OPDIAL_NUMBER)), L"*99***1#");
    EXPECT_TRUE(IsReadOnly(IDC_OPDIAL_APN));
    EXPECT_TRUE(IsReadOnly(IDC_OPDIAL_PASSWORD));

    Choose(IDC_OPDIAL_OPERATOR, L"Polar Net");
    EXPECT_EQ(Text(PageItem(IDC_OPDIAL_APN)), L"polar.net");
    // Others makes the fields editable again and brings back the user's own values, which the
    // catalogue operator had only hidden.
    Choose(IDC_OPDIAL_OPERATOR, L"Others");
    EXPECT_FALSE(IsReadOnly(IDC_OPDIAL_APN));
    EXPECT_EQ(Text(PageItem(IDC_OPDIAL_APN)), L"my.apn") << "Others shows the user's own values";

    // "Nowhere" is a location without operators, so Others is its only entry.
    Choose(IDC_OPDIAL_LOCATION, L"Nowhere");
    EXPECT_EQ(Entries(IDC_OPDIAL_OPERATOR), std::vector<std::wstring>{L"Others"});
    Choose(IDC_OPDIAL_LOCATION, L"Nordland");
    Choose(IDC_OPDIAL_OPERATOR, L"Polar Net");
    Press(IDC_OPTIONS_APPLY);
    const DialSetting_s applied = EngineSettings().Dial;
    EXPECT_EQ(applied.Location, 0);
    EXPECT_EQ(applied.Operator, 1);
    // The location and operator are stored, but the own APN and password stay as they were.
    EXPECT_EQ(applied.Apn, L"my.apn") << "a catalogue operator keeps the user's own values";
    EXPECT_EQ(applied.Password, L"secret");
}

TEST_F(DlgOptionsTest, StartPageAndTabsAndTreeShowTheSamePage) {
    Open(kPageDial);
    // All six pages are added here, so each tab index equals its page number.
    EXPECT_EQ(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0), kPageDial);
    EXPECT_EQ(SelectedTreeText(), L"Dial");
    EXPECT_TRUE(IsWindowVisible(PageItem(IDC_OPDIAL_LOCATION)));
    EXPECT_TRUE(uidriver::IsHidden(PageItem(IDC_OPLANG_LIST)));
    // Each chosen tab selects the tree item whose text matches its title.
    for (int tab : {kPageCalendarSync, kPageBackup, kPageFormat}) {
        ChooseTab(tab);
        EXPECT_EQ(SelectedTreeText(), TabText(tab));
    }
    EXPECT_TRUE(IsWindowVisible(PageItem(IDC_OPFORMAT_DATE)));
    // The keys move the tree's selection from "Format"; the shown page follows it.
    const struct {
        WORD key;
        int page;
    } steps[] = {{VK_DOWN, kPagePhoneBookSync}, // "Synchronization"
                 {VK_DOWN, kPagePhoneBookSync},
                 {VK_DOWN, kPageCalendarSync},
                 {VK_DOWN, kPageBackup},
                 {VK_HOME, kPageLanguage}};
    for (const auto& step : steps) {
        SendMessageW(Tree(), WM_KEYDOWN, step.key, 0);
        EXPECT_EQ(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0), step.page) << SelectedTreeText();
    }
    // The window is destroyed before Open replaces options_ with a new one.
    options_->DestroyWindow();

    // 9 is past kOptionPageCount.
    Open(9);
    EXPECT_EQ(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0), 0)
        << "a start page outside the six opens on the first";
}

// The click's own place picks the page: by the time the tree tells of it, the cursor may be over
// another row.
TEST_F(DlgOptionsTest, AClickedRowShowsItsPageWhereverTheCursorWentSince) {
    Open(kPageFormat);
    const auto rowMiddle = [&](const std::wstring& text) {
        // Walks the visible rows from the root, selecting each so that SelectedTreeText can read
        // its text. The row that matches ends up selected.
        for (auto item = reinterpret_cast<HTREEITEM>(
                 SendMessageW(Tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
             item != nullptr; item = reinterpret_cast<HTREEITEM>(SendMessageW(
                                  Tree(), TVM_GETNEXTITEM, TVGN_NEXTVISIBLE,
                                  reinterpret_cast<LPARAM>(item)))) {
            SendMessageW(Tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            if (SelectedTreeText() == text) {
                RECT label{};
                // For TVM_GETITEMRECT the item handle goes into the RECT's first bytes on input
                // and is overwritten by the rectangle. TRUE asks for the label's rectangle only.
                std::memcpy(&label, &item, sizeof item); // the row the tree measures
                SendMessageW(Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
                return POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
            }
        }
        ADD_FAILURE() << "no row " << testing::PrintToString(text);
        return POINT{};
    };
    const POINT phoneBook = rowMiddle(L"Phone Book");
    const POINT format = rowMiddle(L"Format");
    // Drains the notices from the walk. The walk selected "Format" last, so the Format page must
    // be the one shown.
    Pump();
    ASSERT_EQ(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0), kPageFormat);

    POINT onScreen = phoneBook;
    ClientToScreen(Tree(), &onScreen);
    SetCursorPos(onScreen.x, onScreen.y);
    // The click is posted at the "Phone Book" row. The cursor is then moved over "Format" before
    // Pump lets the tree handle it, so the cursor no longer points at the clicked row.
    PostMessageW(Tree(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(phoneBook.x, phoneBook.y));
    PostMessageW(Tree(), WM_LBUTTONUP, 0, MAKELPARAM(phoneBook.x, phoneBook.y));
    onScreen = format;
    ClientToScreen(Tree(), &onScreen);
    SetCursorPos(onScreen.x, onScreen.y);
    Pump();
    EXPECT_EQ(SelectedTreeText(), L"Phone Book");
    EXPECT_EQ(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0), kPagePhoneBookSync);
}

TEST_F(DlgOptionsTest, LanguageChangeRetextsTheWindowAndTellsTheMainWindow) {
    Open(kPageLanguage);
    Choose(IDC_OPLANG_LIST, L"Deutsch");
    Press(IDC_OPTIONS_APPLY);
    // Exactly one notice reaches the main window. The window title, its buttons, the tab titles,
    // the page labels and the list entries are all in German afterwards.
    EXPECT_EQ(Pump(), 1);
    EXPECT_EQ(EngineSettings().Language.LanguageId, kGerman);
    EXPECT_EQ(Text(Window()), L"Optionen");
    EXPECT_EQ(Text(GetDlgItem(Window(), IDCANCEL)), L"Abbrechen");
    EXPECT_EQ(TabText(kPageLanguage), L"Sprache");
    EXPECT_EQ(Text(PageItem(IDC_OPLANG_LABEL)), L"Sprache:");
    EXPECT_EQ(Text(PageItem(IDC_OPDIAL_LOCATION_LABEL)), L"Land:");
    EXPECT_EQ(Selected(IDC_OPFORMAT_DATE), L"Jahr/Monat/Tag");
    EXPECT_EQ(Entries(IDC_OPDIAL_LOCATION).back(), L"Andere");

    Press(IDC_OPTIONS_APPLY);
    // German is now the language held, so applying it again posts nothing.
    EXPECT_EQ(Pump(), 0) << "the same language again is no change";
    // Puts the shared text source back to English.
    texts_.SelectLanguage(kEnglish, L"English");
}

} // namespace
