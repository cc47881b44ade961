#include "TavikDlg.h"

#include "UiDriver.h"

#include "DialResource.h"
#include "EngineMessages.h"
#include "HobrineCodes.h"
#include "HobrineTestMode.h"
#include "PromptRecords.h"
#include "SerialPairLease.h"
#include "EnglishTexts.h"
#include "ModalWithUser.h"
#include "PumpMessages.h"
#include "Resource.h"
#include "ScratchRegistryKey.h"
#include "ScriptedQuorvi.h"
#include "SimQuorviClient.h"
#include "TextIds.h"
#include "ZentabrelClient.h"
#include "ui/MessageBoxRecorder.h"
#include "ui/RichEdit.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <atomic>
#include <future>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// The engine harness's sample phone. (EngineHarness.h itself is not included: its names meet
// those of this program's other tests in their shared translation unit.)
CSimPhone BuildSamplePhone();

namespace {

const wchar_t kPhoneInstance[] = L"VID_1F9E&PID_0A01\\5&2a1b3c&0&2";
const wchar_t kSecondPhoneInstance[] = L"VID_1F9E&PID_0A01\\5&77&0&4";

const wchar_t kDetectFailedText[] =
    L"Detect Mobile fail, please check the mobile connection or restart the mobile.";

std::wstring PhonePath(const std::wstring& instance) {
    const size_t separator = instance.find(L'\\');
    return L"\\\\?\\USB#" + instance.substr(0, separator) + L"#" + instance.substr(separator + 1) +
           L"#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
}

std::wstring Text(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

std::wstring MenuText(HMENU menu, UINT item, UINT flag) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, item, text, static_cast<int>(std::size(text)), flag);
    return text;
}

// A menu's entry as the user sees it: its text, and the entries of its drop-down or the command
// it gives.
struct MenuEntry {
    std::wstring text;
    UINT command = 0; // 0 for a drop-down
    std::vector<MenuEntry> dropDown;
    bool operator==(const MenuEntry&) const = default;
};

void PrintTo(const MenuEntry& entry, std::ostream* out) {
    *out << testing::PrintToString(entry.text);
    if (entry.command != 0) {
        *out << " " << entry.command;
    } else {
        *out << " " << testing::PrintToString(entry.dropDown);
    }
}

std::vector<MenuEntry> EntriesOf(HMENU menu) {
    std::vector<MenuEntry> entries;
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        MenuEntry& entry = entries.emplace_back();
        entry.text = MenuText(menu, item, MF_BYPOSITION);
        if (HMENU dropDown = GetSubMenu(menu, item)) {
            entry.dropDown = EntriesOf(dropDown);
        } else {
            entry.command = GetMenuItemID(menu, item);
        }
    }
    return entries;
}

// The window's commands, those of its menu resource under "Settings" and "Help", each with the
// text the window gives it.
const std::vector<MenuEntry> kCommandMenu = {
    {L"Settings", 0, {{L"Connection", 32772, {}}, {L"Option", 32814, {}}}},
    {L"Help", 0, {{L"About Tavik ...", 32774, {}}}},
};

// The main window in this process, over the simulated phone and a copy of the system's port
// keys in a scratch key.
class TavikDlgTest : public testing::Test {
protected:
    TavikDlgTest()
        : app_([this](Microsoft::WRL::ComPtr<IQuorviClient>& server) {
              serverThread_ = GetCurrentThreadId();
              if (script_) {
                  return CreateScriptedQuorvi(script_, server);
              }
              return CreateSimQuorviClient(device_, server.ReleaseAndGetAddressOf());
          }) {}

    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(LoadRichEditLibrary());
        SelectEnglishTexts(texts_);
        app_.SetTextLookup([this](int id) { return texts_.GetText(id); });
        ASSERT_TRUE(app_.CreateOperationEvents());
        app_.ResetForStart();
    }
    void TearDown() override {
        if (dialog_) {
            dialog_->DestroyWindow();
        }
    }

    PortRegistry Registry() const {
        const std::wstring base = scratch_.Path();
        return {scratch_.Root(), base + L"\\SERIALCOMM", base + L"\\Modems", base + L"\\USB"};
    }
    void Put(const std::wstring& key, const std::wstring& name, const std::wstring& text) {
        const std::wstring path = scratch_.Path() + key;
        ASSERT_EQ(RegSetKeyValueW(scratch_.Root(), path.c_str(), name.c_str(), REG_SZ,
                                  text.c_str(), static_cast<DWORD>((text.size() + 1) * 2)),
                  ERROR_SUCCESS);
    }
    void AddPhoneModem(const std::wstring& port) {
        Put(L"\\SERIALCOMM", L"\\Device\\TavikPhone", port);
        Put(L"\\Modems\\0000", L"FriendlyName", L"Mobile Modem");
        Put(L"\\Modems\\0000", L"AttachedTo", port);
    }
    void AddUsbDevice(const std::wstring& instance, const std::wstring& port) {
        Put(L"\\USB\\" + instance + L"\\Device Parameters", L"PortName", port);
    }
    void LoadPhoneDatabase() {
        ASSERT_EQ(app_.GetPhoneDatabase().Load(TAVIK_DIST_DIR L"\\TavikDB.dat",
                                               [](const std::wstring& in, const std::wstring& out) {
                                                   CZentabrelClient coder;
                                                   return coder.Decode(in, out);
                                               }),
                  0);
    }

    HWND Open() {
        dialog_ = std::make_unique<CTavikDlg>(app_, texts_, instance_, Registry());
        EXPECT_TRUE(dialog_->Create(nullptr));
        ShowWindow(dialog_->GetSafeHwnd(), SW_SHOW);
        return dialog_->GetSafeHwnd();
    }
    std::wstring Status() {
        HWND bar = GetDlgItem(dialog_->GetSafeHwnd(), IDC_MAIN_STATUSBAR);
        wchar_t text[128] = {};
        SendMessageW(bar, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
        return text;
    }
    void NotifyDevice(WPARAM event, const std::wstring& path) {
        std::vector<BYTE> buffer(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + path.size() * 2);
        auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(buffer.data());
        broadcast->dbcc_size = static_cast<DWORD>(buffer.size());
        broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        wcscpy(broadcast->dbcc_name, path.c_str());
        SendMessageW(dialog_->GetSafeHwnd(), WM_DEVICECHANGE, event,
                     reinterpret_cast<LPARAM>(broadcast));
    }

    ScratchRegistryKey scratch_;
    std::shared_ptr<CSimDevice> device_ = std::make_shared<CSimDevice>();
    // A scripted serial-port server in place of the simulated phone, where a test sets one.
    std::shared_ptr<QuorviScript> script_;
    // The thread that created the serial-port server.
    DWORD serverThread_ = 0;
    CTavikApp app_;
    CPelvarostClient texts_;
    CSingleInstApp instance_{L""};
    std::unique_ptr<CTavikDlg> dialog_;
};

TEST_F(TavikDlgTest, OpensDisconnectedWithItsTextsAndMenus) {
    CMessageBoxRecorder boxes;
    HWND window = Open();
    const std::pair<int, const wchar_t*> captions[] = {
        {IDC_MAIN_PHONEBOOK, L"Phone Book"}, {IDC_MAIN_SMS, L"SMS"},
        {IDC_MAIN_ORGANIZER, L"Organizer"},  {IDC_MAIN_BACKUP, L"Backup"},
        {IDC_MAIN_RESTORE, L"Restore"},      {IDC_MAIN_SYNC, L"Sync"},
        {IDC_MAIN_DIAL, L"Dial"},            {IDC_MAIN_OPTIONS, L"Settings"}};
    for (const auto& [id, caption] : captions) {
        EXPECT_EQ(Text(GetDlgItem(window, id)), caption);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, id)));
    }
    EXPECT_TRUE(uidriver::IsHidden(GetDlgItem(window, IDC_MAIN_CALLHISTORY)));
    EXPECT_EQ(Status(), L"DISCONNECT");
    HMENU menu = dialog_->GetCommandMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), L"Settings");
    EXPECT_EQ(MenuText(menu, 1, MF_BYPOSITION), L"Help");
    EXPECT_EQ(MenuText(menu, ID_SETTINGS_CONNECTION, MF_BYCOMMAND), L"Connection");
    EXPECT_EQ(MenuText(menu, ID_SETTINGS_OPTION, MF_BYCOMMAND), L"Option");
    EXPECT_EQ(MenuText(menu, ID_HELP_ABOUT, MF_BYCOMMAND), L"About Tavik ...");
    EXPECT_EQ(MenuText(GetSystemMenu(window, FALSE), 0x10, MF_BYCOMMAND), L"&About Tavik...");
    EXPECT_EQ(app_.GetMainWindow(), window);

    // No port of a phone: the first connection, which creates the serial-port server before it
    // looks for the port, ends without a word.
    ASSERT_TRUE(PumpMessagesUntil([&] { return serverThread_ != 0; }, kPumpDeadlineMs))
        << "the first connection did not come";
    EXPECT_EQ(Status(), L"DISCONNECT");
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TavikDlgTest, FirstConnectionFindsThePortAndChecksThePhone) {
    LoadPhoneDatabase();
    AddPhoneModem(L"COM7");
    CMessageBoxRecorder boxes;
    Open();
    EXPECT_TRUE(PumpMessagesUntil([&] { return Status() == L"CONNECT to COM7"; }, kPumpDeadlineMs));
    EXPECT_EQ(app_.GetPortName(), L"COM7");
    EXPECT_EQ(app_.IsPhoneConnected(), 1);
    EXPECT_EQ(app_.IsUiEnabled(), 1);
    EXPECT_TRUE(boxes.Texts().empty());
    // The link keeps the server for the program's life: it must live in this thread's
    // apartment, not in that of the check's thread, which has ended.
    EXPECT_EQ(serverThread_, GetCurrentThreadId());
}

// The check runs on its own thread and uses the link meanwhile: no work window may open until
// it ends, and a removal of the phone that comes meanwhile is applied after the check's result
// instead of being lost under it.
TEST_F(TavikDlgTest, WhileThePhoneIsCheckedNoWorkWindowOpensAndARemovalIsKept) {
    LoadPhoneDatabase();
    AddPhoneModem(L"COM7");
    AddUsbDevice(kPhoneInstance, L"COM7");
    SimFaultRule_s slow;
    slow.fault = SimFault::kDelay;
    slow.prefix = "AT+CGMR";
    slow.delayMs = 800;
    device_->Responder().Faults().AddRule(slow);
    CMessageBoxRecorder boxes;
    HWND window = Open();
    HWND phoneBook = GetDlgItem(window, IDC_MAIN_PHONEBOOK);
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowEnabled(phoneBook) == FALSE; }, kPumpDeadlineMs))
        << "the work buttons are disabled while the check runs";
    for (int id : {IDC_MAIN_SMS, IDC_MAIN_ORGANIZER, IDC_MAIN_BACKUP, IDC_MAIN_RESTORE,
                   IDC_MAIN_SYNC, IDC_MAIN_DIAL}) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, id))) << id;
    }
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_MAIN_OPTIONS)));

    NotifyDevice(DBT_DEVICEREMOVECOMPLETE, PhonePath(kPhoneInstance));
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowEnabled(phoneBook) != FALSE; }, kPumpDeadlineMs));

    EXPECT_TRUE(boxes.Texts().empty()) << "the check itself succeeded";
    EXPECT_EQ(Status(), L"DISCONNECT");
    EXPECT_EQ(app_.IsPhoneConnected(), 0);
    EXPECT_EQ(app_.GetPortName(), L"");
}

// The check of the phone shares the link with operations. An operation started before the
// check's second came (an import, from a window opened at once) holds the check off, and keeps
// the user interface off until it ends: a second operation could otherwise start beside it and
// take its progress window. The phone is checked once the operation has ended.
TEST_F(TavikDlgTest, TheFirstCheckWaitsForAnOperationStartedBeforeIt) {
    LoadPhoneDatabase();
    AddPhoneModem(L"COM7");
    CMessageBoxRecorder boxes;
    Open();
    app_.EnableUi(0); // as a window starts its operation
    // The check's second comes and goes, and more: what would show the check run under it.
    EXPECT_FALSE(PumpMessagesUntil(
        [&] { return app_.IsUiEnabled() == 1 || Status() != L"DISCONNECT"; }, 3000))
        << "the check ran under the operation and ended it for the windows";
    app_.EnableUi(1); // as the operation finishes
    EXPECT_TRUE(PumpMessagesUntil([&] { return Status() == L"CONNECT to COM7"; }, kPumpDeadlineMs));
    EXPECT_EQ(app_.IsUiEnabled(), 1);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TavikDlgTest, PhoneThatDoesNotAnswerIsReportedAndTheWindowStaysResponsive) {
    LoadPhoneDatabase();
    AddPhoneModem(L"COM7");
    SimFaultRule_s silence;
    silence.fault = SimFault::kSilence;
    device_->Responder().Faults().AddRule(silence);
    CMessageBoxRecorder boxes;
    HWND window = Open();
    // While the check waits for the phone (the work buttons disabled), the window answers at once.
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return IsWindowEnabled(GetDlgItem(window, IDC_MAIN_PHONEBOOK)) == FALSE; },
        kPumpDeadlineMs));
    auto answered = std::async(std::launch::async, [window] {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 500, &result) != 0;
    });
    EXPECT_TRUE(PumpMessagesUntil(
        [&] { return answered.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
        kPumpDeadlineMs));
    EXPECT_TRUE(answered.get());
    EXPECT_TRUE(PumpMessagesUntil([&] { return !boxes.Texts().empty(); }, kPumpDeadlineMs));
    EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{kDetectFailedText});
    EXPECT_EQ(Status(), L"DISCONNECT");
    EXPECT_EQ(app_.GetPortName(), L"COM7");
    EXPECT_EQ(app_.IsUiEnabled(), 1);
}

TEST_F(TavikDlgTest, UsbArrivalAndRemovalOfThePhonesOwnPort) {
    AddUsbDevice(kPhoneInstance, L"COM12");
    AddUsbDevice(kSecondPhoneInstance, L"COM250");
    Open();
    NotifyDevice(DBT_DEVICEARRIVAL, PhonePath(kPhoneInstance));
    EXPECT_EQ(Status(), L"CONNECT to COM12");
    EXPECT_EQ(app_.GetPortName(), L"COM12");
    EXPECT_EQ(app_.IsPhoneConnected(), 1);

    // A second arrival while connected changes nothing.
    NotifyDevice(DBT_DEVICEARRIVAL, PhonePath(kSecondPhoneInstance));
    EXPECT_EQ(Status(), L"CONNECT to COM12");

    // Another port's removal leaves the connection; the first-read questions come again.
    app_.PhoneBookReadPending() = 0;
    app_.SmsReadPending() = 0;
    NotifyDevice(DBT_DEVICEREMOVECOMPLETE, PhonePath(kSecondPhoneInstance));
    EXPECT_EQ(Status(), L"CONNECT to COM12");
    EXPECT_EQ(app_.IsPhoneConnected(), 1);
    EXPECT_EQ(app_.PhoneBookReadPending(), 1);
    EXPECT_EQ(app_.SmsReadPending(), 1);

    NotifyDevice(DBT_DEVICEREMOVECOMPLETE, PhonePath(kPhoneInstance));
    EXPECT_EQ(Status(), L"DISCONNECT");
    EXPECT_EQ(app_.GetPortName(), L"");
    EXPECT_EQ(app_.IsPhoneConnected(), 0);
}

// The About entry that the window adds to its system menu opens the about box. (Under Wine no
// user reaches the system menu of the skinned window: no task bar runs, and the right click on
// its caption opens the window's own menu.)
TEST_F(TavikDlgTest, TheSystemMenusAboutEntryOpensTheAboutBox) {
    HWND window = Open();
    RunModalWithUser([&] { return SendMessageW(window, WM_SYSCOMMAND, 0x10, 0); }, L"About Tavik",
                     [](HWND about) { uidriver::PostButtonClick(GetDlgItem(about, IDOK)); });
}

TEST_F(TavikDlgTest, LanguageChangeReloadsTheTexts) {
    AddUsbDevice(kPhoneInstance, L"COM12");
    HWND window = Open();
    NotifyDevice(DBT_DEVICEARRIVAL, PhonePath(kPhoneInstance));
    texts_.SelectLanguage(1031, L"Deutsch");
    SendMessageW(window, kWmLanguageChanged, 0, 0);
    EXPECT_EQ(Text(GetDlgItem(window, IDC_MAIN_PHONEBOOK)), L"Telefonbuch");
    EXPECT_EQ(Text(GetDlgItem(window, IDC_MAIN_OPTIONS)), L"Einstellungen");
    EXPECT_EQ(MenuText(dialog_->GetCommandMenu(), 0, MF_BYPOSITION), L"Einstellungen");
    EXPECT_EQ(MenuText(dialog_->GetCommandMenu(), ID_HELP_ABOUT, MF_BYCOMMAND),
              L"Info \u00FCber Tavik...");
    EXPECT_EQ(MenuText(GetSystemMenu(window, FALSE), 0x10, MF_BYCOMMAND),
              L"&Info \u00FCber Tavik...");
    EXPECT_EQ(Status(), L"VERBUNDEN mit COM12");
}

// Ends the window thread's menu loop from another thread, whatever state its keys left it in, and
// keeps at it until that thread is seen back from the loop (ended), so that a menu the steps could
// not close fails the test at its step instead of holding it until its time limit.
bool EndMenuLoop(HWND window, const std::atomic<bool>& ended) {
    return uidriver::WaitUntil(
        [&] {
            if (ended) {
                return true;
            }
            EndMenu();
            PostMessageW(window, WM_CANCELMODE, 0, 0);
            for (HWND menu : uidriver::PopupMenus(GetCurrentProcessId())) {
                PostMessageW(menu, WM_CANCELMODE, 0, 0);
            }
            return false;
        },
        kPumpDeadlineMs);
}

// The skinned frame draws no menu bar, so the window's commands are its right-click menu: the
// menu handed to the system is the command menu as a popup, its entries one under the other, so
// that the arrow key goes from "Settings" to "Help". (Handed the menu bar of the resource instead,
// the system shows the same entries, but its keys open the drop-downs in place of moving.)
TEST_F(TavikDlgTest, RightClickMenuIsHandedOverAsAPopupOfTheCommands) {
    HWND window = Open();
    HMENU shown = nullptr;
    std::vector<MenuEntry> shownEntries;
    bool helpSelected = false;
    std::atomic<bool> backFromMenu = false;
    bool menuLoopEnded = false;
    std::thread user([&] {
        HWND menu = uidriver::WaitForPopupMenu(GetCurrentProcessId(), kPumpDeadlineMs);
        DWORD_PTR handle = 0;
        if (menu != nullptr && SendMessageTimeoutW(menu, MN_GETHMENU, 0, 0, SMTO_NORMAL,
                                                   uidriver::kAnswerMs, &handle)) {
            shown = reinterpret_cast<HMENU>(handle);
            shownEntries = EntriesOf(shown);
            // The menu's loop takes the keys from its window's thread.
            for (int step = 0; step < 2; ++step) {
                PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
            }
            helpSelected = uidriver::WaitUntil(
                [&] {
                    MENUITEMINFOW help{};
                    help.cbSize = sizeof(help);
                    help.fMask = MIIM_STATE;
                    return GetMenuItemInfoW(shown, 1, TRUE, &help) &&
                           (help.fState & MFS_HILITE) != 0;
                },
                kPumpDeadlineMs);
        }
        menuLoopEnded = EndMenuLoop(window, backFromMenu);
    });
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(40, 40));
    backFromMenu = true;
    user.join();
    EXPECT_TRUE(menuLoopEnded) << "the menu closes when the window is told to cancel";
    EXPECT_NE(shown, nullptr) << "the right click shows a menu";
    EXPECT_EQ(shownEntries, kCommandMenu);
    EXPECT_TRUE(helpSelected) << "the arrow key moves from entry to entry";
}

// A worker's question is shown by the main window with the worker's text, answered there, and
// the worker released with the answer; Escape gives the question's cancel answer.
TEST_F(TavikDlgTest, WorkerQuestionsAreAnsweredOnTheWindowsThread) {
    const std::wstring loadAll = L"Load all contacts from mobile?";
    const std::wstring writeTo = L"Write Phone Book to ME";
    const std::wstring writeRule =
        L"Please select the process rule to the existed record in Mobile.\r\n" + writeTo;
    struct Case {
        const char* what;
        std::function<int(CTavikApp&)> ask;
        const wchar_t* caption;
        std::wstring text;
        int button; // 0: Escape
        int answer;
        const wchar_t* screenshot; // nullptr: none
    };
    const std::vector<Case> cases = {
        {"yes", [&](CTavikApp& a) { return a.AskYesNo(loadAll); }, L"Question", loadAll,
         IDC_PROMPT_YES, kAnswerYes, L"yes-no-question.png"},
        {"no by Escape", [&](CTavikApp& a) { return a.AskYesNo(loadAll); }, L"Question", loadAll, 0,
         kAnswerNo, nullptr},
        {"overwrite", [&](CTavikApp& a) { return a.AskWriteRule(a.GetText(kStrWritePbMe)); },
         L"Write data to Mobile", writeRule, IDC_PROMPT_OVERWRITE, kAnswerOverwrite,
         L"write-rule-question.png"},
        {"write cancelled by Escape",
         [&](CTavikApp& a) { return a.AskWriteRule(a.GetText(kStrWritePbMe)); },
         L"Write data to Mobile", writeRule, 0, kAnswerWriteCancel, nullptr},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app_.ResetOperationEvents();
        auto worker = std::async(std::launch::async, [&] { return c.ask(app_); });
        // The prompt runs its own loop inside the window's handler; the user acts from outside.
        std::wstring shown;
        std::thread user([&] {
            HWND prompt = uidriver::WaitForTopWindow(GetCurrentProcessId(), L"#32770", c.caption,
                                                     kPumpDeadlineMs);
            if (prompt == nullptr) {
                return;
            }
            shown = uidriver::Text(uidriver::Control(prompt, IDC_PROMPT_TEXT));
            if (c.screenshot != nullptr) {
                UpdateWindow(prompt);
                uidriver::SaveScreenshot(prompt,
                                         std::wstring(TAVIK_SCREENSHOT_DIR) + L"\\" + c.screenshot);
            }
            if (c.button != 0) {
                uidriver::PostButtonClick(GetDlgItem(prompt, c.button));
            } else {
                // To the focused first button, as the keyboard delivers it.
                HWND first = GetDlgItem(prompt, IDC_PROMPT_YES);
                PostMessageW(first ? first : GetDlgItem(prompt, IDC_PROMPT_APPEND), WM_KEYDOWN,
                             VK_ESCAPE, 0);
            }
        });
        const bool answered = PumpMessagesUntil(
            [&] { return worker.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
            kPumpDeadlineMs);
        if (!answered) {
            app_.AbortOperation(); // releases the worker
        }
        user.join();
        EXPECT_TRUE(answered);
        EXPECT_EQ(worker.get(), c.answer);
        EXPECT_EQ(shown, c.text);
    }
}

// A question still on screen when its operation ends (aborted from the progress window, the
// phone pulled) closes by itself with its cancel answer, which the worker gets; the question is
// then no longer open, so nothing the user does with it afterwards reaches anyone.
TEST_F(TavikDlgTest, AQuestionWhoseOperationEndsClosesWithItsCancelAnswer) {
    struct Case {
        const char* what;
        std::function<int(CTavikApp&)> ask;
        const wchar_t* caption;
        int answer;
    };
    const std::vector<Case> cases = {
        {"yes/no", [](CTavikApp& a) { return a.AskYesNo(L"Clear data in Mobile?"); }, L"Question",
         kAnswerNo},
        {"write rule", [](CTavikApp& a) { return a.AskWriteRule(L"Write Phone Book to ME"); },
         L"Write data to Mobile", kAnswerWriteCancel},
        {"conflict",
         [](CTavikApp& a) {
             return a.AskSyncConflict(RecValue(), RecValue(), RecFieldList(), SyncSetting_s());
         },
         L"Data Conflict Process", kAnswerConflictCancel},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app_.ResetOperationEvents();
        auto worker = std::async(std::launch::async, [&] { return c.ask(app_); });
        // The prompt runs its own loop inside the window's handler; the abort comes from outside,
        // as from the progress window's Abort.
        bool shown = false;
        bool closedByItself = false;
        std::thread user([&] {
            HWND prompt = uidriver::WaitForTopWindow(GetCurrentProcessId(), L"#32770", c.caption,
                                                     kPumpDeadlineMs);
            shown = prompt != nullptr;
            app_.AbortOperation();
            closedByItself =
                shown && uidriver::WaitUntil([&] { return !IsWindow(prompt); }, kPumpDeadlineMs);
            if (shown && !closedByItself) {
                // Left open: closed as the user would, so that the test goes on.
                PostMessageW(prompt, WM_COMMAND, IDCANCEL, 0);
            }
        });
        const bool returned = PumpMessagesUntil(
            [&] { return worker.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
            kPumpDeadlineMs);
        user.join();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(closedByItself) << "the question stayed on screen after its operation ended";
        ASSERT_TRUE(returned);
        EXPECT_EQ(worker.get(), c.answer);
    }
}

// Makes this test program's own calls of CreateThread fail while it lives, as they fail on a
// system out of memory: the program's code is linked into the test program, so its calls go
// through the test program's import table. (The C runtime's threads are made by the runtime and
// stay unaffected.)
class RefusedThreadStarts {
public:
    RefusedThreadStarts() : slot_(ImportSlot("KERNEL32.dll", "CreateThread")) {
        if (slot_ != nullptr) {
            original_ = Swap(reinterpret_cast<void*>(&Refuse));
        }
    }
    ~RefusedThreadStarts() {
        if (slot_ != nullptr) {
            Swap(original_);
        }
    }
    bool IsInForce() const { return slot_ != nullptr; }

private:
    static HANDLE WINAPI Refuse(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID,
                                DWORD, LPDWORD) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    static void** ImportSlot(const char* library, const char* function) {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
        for (; imports.VirtualAddress != 0 && import->Name != 0; ++import) {
            if (_stricmp(reinterpret_cast<char*>(base + import->Name), library) != 0) {
                continue;
            }
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                    continue;
                }
                auto* byName =
                    reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (strcmp(reinterpret_cast<char*>(byName->Name), function) == 0) {
                    return reinterpret_cast<void**>(&slots->u1.Function);
                }
            }
        }
        return nullptr;
    }
    void* Swap(void* function) {
        DWORD protection = 0;
        VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &protection);
        void* previous = *slot_;
        *slot_ = function;
        VirtualProtect(slot_, sizeof(void*), protection, &protection);
        return previous;
    }

    void** slot_;
    void* original_ = nullptr;
};

// The check of the phone ends as the work windows' operations end: an exception in it (thrown
// here by the serial-port server, as memory running out there would) fails the check in the
// words of an unexpected error, the port is closed again, and the program goes on with its work
// windows usable. A check whose thread cannot be started fails the same way.
TEST_F(TavikDlgTest, ACheckThatThrowsOrCannotStartFailsAndTheProgramGoesOn) {
    LoadPhoneDatabase();
    AddPhoneModem(L"COM7");
    script_ = std::make_shared<QuorviScript>();
    script_->respond = [](const std::wstring&) -> std::vector<std::wstring> {
        throw std::bad_alloc();
    };
    for (const bool refuseThreads : {false, true}) {
        SCOPED_TRACE(refuseThreads ? "no thread for the check" : "an exception in the check");
        CMessageBoxRecorder boxes;
        std::optional<RefusedThreadStarts> noThreads;
        if (refuseThreads) {
            noThreads.emplace();
            ASSERT_TRUE(noThreads->IsInForce()) << "the thread starts could not be refused";
        }
        HWND window = Open();
        ASSERT_TRUE(PumpMessagesUntil([&] { return !boxes.Texts().empty(); }, kPumpDeadlineMs));
        noThreads.reset();
        EXPECT_EQ(boxes.Texts(),
                  std::vector<std::wstring>{L"An unexpected error, such as too little memory, "
                                            L"stopped the operation. Nothing else is affected; "
                                            L"you can go on working."});
        EXPECT_EQ(Status(), L"DISCONNECT");
        EXPECT_EQ(app_.IsUiEnabled(), 1);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_MAIN_PHONEBOOK)));
        EXPECT_EQ(script_->closeCalls, script_->openCalls) << "the port is closed again";
        dialog_->DestroyWindow();
    }
}

// The dial-up window as the main window runs it, dialling through the dial-up component's test
// mode, which holds the port of a serial pair as a real dial holds the phone's; the phone itself
// is the simulated one. A thread of the user's own acts in the window meanwhile.
class DialWindowTest : public TavikDlgTest {
protected:
    // A phone with both SIMs.
    DialWindowTest() { device_ = std::make_shared<CSimDevice>(BuildSamplePhone()); }

    void SetUp() override {
        TavikDlgTest::SetUp();
        ASSERT_TRUE(pair_.IsHeld()) << pair_.Problem();
        ASSERT_TRUE(dialTestMode_.SetString(kTestScriptValue, L"0,8192"));
        LoadPhoneDatabase();
        AddPhoneModem(pair_.PortName());
    }

    // The main window opened and connected, and its dial-up window run by its button until act,
    // on the user's thread, has ended; the window is closed then.
    void InDialWindow(const std::function<void(HWND dial)>& act) {
        HWND window = Open();
        ASSERT_TRUE(PumpMessagesUntil(
            [&] { return Status() == L"CONNECT to " + pair_.PortName(); }, kPumpDeadlineMs));
        bool closeOffered = true;
        std::thread user([&] {
            HWND dial = uidriver::WaitForTopWindow(GetCurrentProcessId(), L"#32770", L"Dial",
                                                   kPumpDeadlineMs);
            if (dial != nullptr) {
                act(dial);
                // A close while the window works is not taken (its close button is grey then),
                // and the window would stay open: it is closed once it offers the button.
                closeOffered =
                    uidriver::WaitUntil([&] { return OffersClose(dial); }, kPumpDeadlineMs);
                PostMessageW(dial, WM_CLOSE, 0, 0);
            }
        });
        SendMessageW(GetDlgItem(window, IDC_MAIN_DIAL), BM_CLICK, 0, 0);
        user.join();
        EXPECT_TRUE(closeOffered) << "the Dial window never offered its close button again";
    }
    static bool OffersClose(HWND dial) {
        return (GetMenuState(GetSystemMenu(dial, FALSE), SC_CLOSE, MF_BYCOMMAND) &
                (MF_DISABLED | MF_GRAYED)) == 0;
    }
    // The dial button says the text and can be pressed.
    static bool Offers(HWND dial, const wchar_t* text) {
        HWND button = GetDlgItem(dial, IDC_DIAL_DIAL);
        return uidriver::WaitUntil(
            [&] { return uidriver::Text(button) == text && IsWindowEnabled(button); },
            kPumpDeadlineMs);
    }
    // Pressed on the window's thread, which has handled it when this returns.
    static void Press(HWND dial) {
        SendMessageW(GetDlgItem(dial, IDC_DIAL_DIAL), BM_CLICK, 0, 0);
    }

    // Dials, and hangs up while the phone hears nothing of the first checks of it that follow
    // (-1: of any), as while Windows still holds its port a moment after the hang-up returned;
    // false (the test failed) where a step could not be taken.
    bool DialAndHangUpUnheard(HWND dial, int unheardChecks) {
        if (!Offers(dial, L"Dial")) {
            ADD_FAILURE() << "Dial is not offered";
            return false;
        }
        Press(dial);
        if (!Offers(dial, L"Hangup")) {
            ADD_FAILURE() << "Hangup is not offered";
            return false;
        }
        // Nothing talks to the phone while the connection holds its port: the next check of the
        // phone is the main window's, after the hang-up.
        SimFaultRule_s unheard;
        unheard.fault = SimFault::kSilence;
        unheard.prefix = "ATV1";
        unheard.times = unheardChecks;
        device_->Responder().Faults().AddRule(unheard);
        Press(dial);
        return true;
    }

    // The checks after a hang-up, a second apart, each of which waits seconds for a phone that
    // does not answer, have all ended by then.
    static constexpr DWORD kRetriesEndMs = 45000;

    SerialPairLease pair_;
    HobrineTestMode dialTestMode_;
    CMessageBoxRecorder boxes_;
};

// The hang-up runs on a thread of its own. When none can be made (a system out of memory) the
// hang-up has failed: the connection stays up, and Hangup can be pressed again, rather than
// staying grey until the program starts anew.
TEST_F(DialWindowTest, AHangUpThatCannotStartLeavesHangupToPressAgain) {
    bool refused = false;
    bool offeredAgain = false;
    bool hungUp = false;
    InDialWindow([&](HWND dial) {
        if (!Offers(dial, L"Dial")) {
            return;
        }
        Press(dial);
        if (!Offers(dial, L"Hangup")) {
            return;
        }
        {
            RefusedThreadStarts noThreads;
            refused = noThreads.IsInForce();
            Press(dial);
        }
        offeredAgain = Offers(dial, L"Hangup");
        Press(dial);
        hungUp = Offers(dial, L"Dial");
    });
    ASSERT_TRUE(refused) << "the thread starts could not be refused";
    EXPECT_TRUE(offeredAgain) << "Hangup can be pressed again";
    EXPECT_TRUE(hungUp);
    EXPECT_EQ(boxes_.Texts(),
              (std::vector<std::wstring>{L"Connection established.",
                                         L"The dial-up connection could not be hung up and may "
                                         L"still be using the mobile. Press Hangup to try again."}))
        << "the failed hang-up is told";
}

// The phone is pulled while a dial is under way: a connected state that the component reports
// after that (it was on its way) is hung up, not announced.
TEST_F(DialWindowTest, AConnectedStateAfterThePhoneWasPulledIsHungUpNotAnnounced) {
    AddUsbDevice(kPhoneInstance, pair_.PortName());
    bool idle = false;
    InDialWindow([&](HWND dial) {
        if (!Offers(dial, L"Dial")) {
            return;
        }
        NotifyDevice(DBT_DEVICEREMOVECOMPLETE, PhonePath(kPhoneInstance));
        PostMessageW(dial, kHobrineNotifyMessage, static_cast<WPARAM>(kStateConnected), 0);
        HWND button = GetDlgItem(dial, IDC_DIAL_DIAL);
        idle = uidriver::WaitUntil(
            [&] {
                return app_.IsUiEnabled() == 1 && app_.IsBusy() == 0 &&
                       uidriver::Text(button) == L"Dial";
            },
            kPumpDeadlineMs);
    });
    EXPECT_TRUE(idle) << "the window is idle again, the program free";
    EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{}) << "nothing was announced";
}

// The SIM query is an operation of the engine while it runs, so that a phone pulled meanwhile
// aborts it, instead of having its port closed under it; the window is left without a SIM, and
// the program free.
TEST_F(DialWindowTest, TheSimQueryIsAnOperationThatThePhonesLossAborts) {
    AddUsbDevice(kPhoneInstance, pair_.PortName());
    SimFaultRule_s slow;
    slow.fault = SimFault::kDelay;
    slow.prefix = "AT+WCUSTC=\"SMS\"";
    slow.delayMs = 2000;
    device_->Responder().Faults().AddRule(slow);
    bool operationSeen = false;
    bool idleWithoutSim = false;
    InDialWindow([&](HWND dial) {
        operationSeen = uidriver::WaitUntil(
            [&] { return app_.IsOperationRunning() == 1; }, kPumpDeadlineMs);
        NotifyDevice(DBT_DEVICEREMOVECOMPLETE, PhonePath(kPhoneInstance));
        HWND sims = GetDlgItem(dial, IDC_DIAL_SIM);
        idleWithoutSim = uidriver::WaitUntil(
            [&] {
                return app_.IsUiEnabled() == 1 && uidriver::ComboBoxItems(sims).empty() &&
                       !IsWindowEnabled(GetDlgItem(dial, IDC_DIAL_DIAL));
            },
            kPumpDeadlineMs);
    });
    EXPECT_TRUE(operationSeen) << "the SIM query ran as an operation";
    EXPECT_TRUE(idleWithoutSim) << "the phone's loss ended it, and the program is free";
    EXPECT_EQ(app_.GetPortName(), L"");
}

// A hang-up may return before Windows has let go of the phone's port: the check of the phone
// that follows does not reach it at first, and is tried again, a second apart, without a word,
// until it finds the phone; the Dial window then asks for the SIMs again and offers Dial.
TEST_F(DialWindowTest, APhoneOutOfReachJustAfterAHangUpIsFoundOnALaterCheck) {
    bool dialOffered = false;
    InDialWindow([&](HWND dial) {
        if (!DialAndHangUpUnheard(dial, 2)) {
            return;
        }
        HWND button = GetDlgItem(dial, IDC_DIAL_DIAL);
        const auto offered = [&] {
            return uidriver::Text(button) == L"Dial" && IsWindowEnabled(button);
        };
        // A message after the connection's own says the check gave up.
        uidriver::WaitUntil([&] { return offered() || boxes_.Texts().size() > 1; },
                            kRetriesEndMs);
        dialOffered = offered();
    });
    EXPECT_TRUE(dialOffered) << "the phone was found after the hang-up";
    EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{L"Connection established."});
    EXPECT_EQ(Status(), L"CONNECT to " + pair_.PortName());
}

// A phone that stays out of reach after the hang-up is told of once the checks have run out, as
// at the start; the Dial window offers no dial without it.
TEST_F(DialWindowTest, APhoneOutOfReachAfterAHangUpIsToldOnceTheChecksRunOut) {
    bool told = false;
    bool dialOffered = true;
    InDialWindow([&](HWND dial) {
        if (!DialAndHangUpUnheard(dial, -1)) {
            return;
        }
        const std::vector<std::wstring> expected{L"Connection established.", kDetectFailedText};
        told = uidriver::WaitUntil([&] { return boxes_.Texts() == expected; }, kRetriesEndMs);
        dialOffered = IsWindowEnabled(GetDlgItem(dial, IDC_DIAL_DIAL)) != FALSE;
    });
    EXPECT_TRUE(told) << testing::PrintToString(boxes_.Texts());
    EXPECT_FALSE(dialOffered);
}

} // namespace
