#include "DialogItemText.h"
#include "DlgProgress.h"
#include "EnglishTexts.h"
#include "OperationEvents.h"
#include "ProductTexts.h"
#include "PumpMessages.h"
#include "Resource.h"
#include "SimQuorviClient.h"
#include "UiDriver.h"
#include "ui/MessageBox.h"
#include "win32/Handles.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kTitle = 200; // "Write Missed Call History"
constexpr int kStepWriting = 302;
constexpr int kWarningWrite = 243;
constexpr UINT_PTR kWaitTimer = 1000;

QuorviFactory SimulatedPhone() {
    return [](Microsoft::WRL::ComPtr<IQuorviClient>& server) {
        return CreateSimQuorviClient(std::make_shared<CSimDevice>(),
                                     server.ReleaseAndGetAddressOf());
    };
}

// Shown or hidden, the control must be there: a missing one fails the test.
bool IsShown(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    EXPECT_NE(control, nullptr) << "the progress window has no control " << id;
    return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool IsEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

std::vector<std::wstring> SplitLines(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> lines;
    if (text.empty()) {
        return lines;
    }
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::wstring::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The log as its lines; the rich edit ends a paragraph with a lone CR.
std::vector<std::wstring> LogLines(HWND dialog) {
    wchar_t text[4096] = {};
    GETTEXTEX request{sizeof(text), GT_DEFAULT, 1200, nullptr, nullptr};
    SendDlgItemMessageW(dialog, IDC_PROGRESS_LOG, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                        reinterpret_cast<LPARAM>(text));
    return SplitLines(text, L'\r');
}

std::vector<std::wstring> WrappedLogItems(HWND dialog) {
    std::vector<std::wstring> items;
    const LRESULT count = SendDlgItemMessageW(dialog, IDC_PROGRESS_WRAPPED_LOG, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[1024] = {};
        SendDlgItemMessageW(dialog, IDC_PROGRESS_WRAPPED_LOG, LB_GETTEXT, i,
                            reinterpret_cast<LPARAM>(item));
        items.push_back(item);
    }
    return items;
}

struct BarState {
    int low;
    int high;
    int position;
    bool operator==(const BarState&) const = default;
};

BarState Bar(HWND dialog) {
    PBRANGE range{};
    SendDlgItemMessageW(dialog, IDC_PROGRESS_BAR, PBM_GETRANGE, FALSE,
                        reinterpret_cast<LPARAM>(&range));
    const int position =
        static_cast<int>(SendDlgItemMessageW(dialog, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0));
    return {range.iLow, range.iHigh, position};
}

// Runs the messages waiting for this thread, those sent from other threads among them.
void PumpWaiting() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
}

// A main window that notes what the progress window's log shows when it hears that the user
// interface is enabled again (the end of an operation).
struct MainWindowHearing {
    static inline HWND progress = nullptr;
    static inline std::vector<std::wstring> logAtUiEnabled;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == kWmUiEnabled) {
            logAtUiEnabled = LogLines(progress);
        }
        return DefWindowProcW(window, message, w, l);
    }
};

// ---- The warning box ---------------------------------------------------------------------------

// The texts that the engine and the windows show in the warning box, with the call that shows
// each: every call of SetProgressTitle in the program's sources names the text id it shows.
std::map<int, std::string> WarningTextIds() {
    std::map<std::string, int> idsByName;
    for (const NamedTextId& named : ProductTextIds()) {
        idsByName[named.name] = named.id;
    }
    static const std::regex kTextIdName(R"(\bkStr\w+)");
    std::map<int, std::string> warnings;
    const std::vector<SourceCall> calls = ProductCallsOf("SetProgressTitle");
    EXPECT_FALSE(calls.empty()) << "no call of SetProgressTitle found in the sources";
    for (const SourceCall& call : calls) {
        if (call.arguments == "L\"\"") {
            continue; // hides the box
        }
        std::set<std::string> names;
        for (std::sregex_iterator name(call.arguments.begin(), call.arguments.end(), kTextIdName),
             end;
             name != end; ++name) {
            names.insert(name->str());
        }
        const auto found = names.size() == 1 ? idsByName.find(*names.begin()) : idsByName.end();
        if (found == idsByName.end()) {
            ADD_FAILURE() << call.where
                          << " shows a warning that names not one text id: " << call.arguments;
            continue;
        }
        warnings[found->second] = call.where;
    }
    return warnings;
}

// The name the record-and-field warning gives each field of the phone database, in the selected
// language: its title, or its tag where it has none.
std::set<std::wstring> FieldNames(CPhoneDatabase& database, CPelvarostClient& texts) {
    std::set<std::wstring> names;
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const RecFieldList& fields = database.GetFieldList(static_cast<StorageIndex>(storage));
        for (int position = 0; position < fields.GetCount(); ++position) {
            const std::wstring title = texts.GetText(fields[position].NameID);
            names.insert(title.empty() ? fields[position].XmlTagName : title);
        }
    }
    return names;
}

// The warning as wide as it comes: a count or a record number of five digits, and, for a field's
// name, each name the phone database has.
std::vector<std::wstring> WidestWarnings(const std::wstring& text,
                                         const std::set<std::wstring>& fieldNames) {
    const std::vector<std::wstring> placeholders = Placeholders(text);
    const bool namesField =
        std::find(placeholders.begin(), placeholders.end(), L"%s") != placeholders.end();
    std::vector<std::wstring> filled;
    for (const std::wstring& name : namesField ? fieldNames : std::set<std::wstring>{L""}) {
        filled.push_back(WithPlaceholdersFilled(text, [&](const std::wstring& placeholder) {
            if (placeholder == L"%d") {
                return std::wstring(L"99999");
            }
            EXPECT_EQ(placeholder, L"%s") << "a warning with a placeholder of another kind";
            return name;
        }));
    }
    return filled;
}

// The height of all the lines of the box's text as the box itself lays them out at its font and
// width: it tells its parent, the progress window, when asked for the size it would need.
LRESULT CALLBACK NoteRequestedHeight(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                     DWORD_PTR height) {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(l)->code == EN_REQUESTRESIZE) {
        const RECT& requested = reinterpret_cast<const REQRESIZE*>(l)->rc;
        *reinterpret_cast<int*>(height) = requested.bottom - requested.top;
        return 0;
    }
    return DefSubclassProc(window, message, w, l);
}

int WarningTextHeight(HWND box) {
    constexpr UINT_PTR kSubclassId = 1;
    int height = -1;
    HWND window = GetParent(box);
    SetWindowSubclass(window, NoteRequestedHeight, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(&height));
    const LRESULT events = SendMessageW(box, EM_GETEVENTMASK, 0, 0);
    SendMessageW(box, EM_SETEVENTMASK, 0, events | ENM_REQUESTRESIZE);
    SendMessageW(box, EM_REQUESTRESIZE, 0, 0);
    SendMessageW(box, EM_SETEVENTMASK, 0, events);
    RemoveWindowSubclass(window, NoteRequestedHeight, kSubclassId);
    return height;
}

// Where the box lays its text out.
RECT WarningTextRect(HWND box) {
    RECT room{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    return room;
}

// The part of the box that the screen shows of it.
RECT WarningClientRect(HWND box) {
    RECT client{};
    GetClientRect(box, &client);
    return client;
}

std::string Corners(const RECT& rect) {
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// "english-", "german-": the pictures' prefix of a language, from its library's name.
std::wstring PicturePrefix(const Language_s& language) {
    std::wstring prefix = std::filesystem::path(language.File).stem().wstring();
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return prefix + L"-";
}

class DlgProgressTest : public testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&controls);
        SelectEnglishTexts(texts_);

        owner_ = CreateWindowExW(0, L"STATIC", L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        app_.SetMainWindow(owner_);
        app_.SetProgressWindowFactory([this](HWND parent) {
            std::unique_ptr<IProgressWindow> window = CreateDlgProgress(app_, texts_, parent);
            dialog_ = window ? window->GetProgressHwnd() : nullptr;
            return window;
        });
        ASSERT_TRUE(app_.CreateOperationEvents());
        app_.ResetOperationEvents();
        app_.CreateProgressDialog(owner_);
        ASSERT_TRUE(dialog_);
        app_.ShowProgressDialog();
    }

    void TearDown() override { DestroyWindow(owner_); }

    std::wstring Text(int id) { return texts_.GetText(id); }

    // The engine's side of an operation up to its end: title, step and progress.
    void BeginWriting(int total, int done) {
        app_.BeginProgressOperation(kTitle);
        app_.SetProgressStep(kStepWriting);
        app_.SetProgress(total, 0);
        if (done != 0) {
            app_.SetProgress(total, done);
        }
    }

    // COM is initialised on this thread by the client, for the whole test.
    CPelvarostClient texts_;
    HWND owner_ = nullptr;
    CTavikApp app_{SimulatedPhone()};
    HWND dialog_ = nullptr;
};

TEST_F(DlgProgressTest, OpensWithItsTextsAndNoWayOutButTheOperationsEnd) {
    ASSERT_EQ(Text(kStrProcessStatus), L"Process Status") << "the texts come from Pelvarost";
    wchar_t caption[64] = {};
    GetWindowTextW(dialog_, caption, 64);
    EXPECT_STREQ(caption, L"Process Status");
    EXPECT_EQ(ItemText(dialog_, IDOK), L"Exit");
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_ABORT), L"Abort");
    EXPECT_FALSE(IsEnabled(dialog_, IDOK));
    EXPECT_FALSE(IsEnabled(dialog_, IDC_PROGRESS_ABORT));
    EXPECT_FALSE(IsShown(dialog_, IDC_PROGRESS_WARNING));
    EXPECT_FALSE(IsShown(dialog_, IDC_PROGRESS_WRAPPED_LOG));
    for (int label : {IDC_PROGRESS_TITLE, IDC_PROGRESS_STEP, IDC_PROGRESS_COUNTER}) {
        EXPECT_EQ(ItemText(dialog_, label), L"");
    }
    EXPECT_TRUE(LogLines(dialog_).empty());
    EXPECT_EQ(GetMenuState(GetSystemMenu(dialog_, FALSE), SC_CLOSE, MF_BYCOMMAND),
              static_cast<UINT>(-1));
    EXPECT_TRUE(SendMessageW(dialog_, WM_GETICON, ICON_SMALL, 0));
    EXPECT_TRUE(IsWindowVisible(dialog_));
}

TEST_F(DlgProgressTest, ShowsASuccessfulOperationFromTheEnginesMessages) {
    BeginWriting(3, 2);
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_TITLE), Text(kTitle));
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_STEP), L"Writing record");
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_COUNTER), L"(2/3)");
    EXPECT_EQ(Bar(dialog_), (BarState{0, 3, 2}));
    EXPECT_TRUE(IsEnabled(dialog_, IDC_PROGRESS_ABORT));

    app_.ReportWrittenCount(2);
    app_.ReportUpdatedCount(1);
    app_.ShowProgressMessage(0);
    app_.ShowProgressMessage(31);
    app_.EndProgressOperation(kTitle, kResultSuccess);
    EXPECT_EQ(Bar(dialog_), (BarState{0, 3, 3}));
    app_.FinishOperation(kResultSuccess, 1);

    EXPECT_EQ(LogLines(dialog_),
              (std::vector<std::wstring>{L"Total write 2 record.", L"Total update 1 record.",
                                         L"No Notepad data.", Text(kTitle) + L" success.",
                                         L"Process Success"}));
    EXPECT_EQ(ItemText(dialog_, IDOK), L"Finish");
    EXPECT_TRUE(IsEnabled(dialog_, IDOK));
    EXPECT_FALSE(IsEnabled(dialog_, IDC_PROGRESS_ABORT));
    for (int label : {IDC_PROGRESS_TITLE, IDC_PROGRESS_STEP, IDC_PROGRESS_COUNTER}) {
        EXPECT_EQ(ItemText(dialog_, label), L"");
    }
}

TEST_F(DlgProgressTest, EndsOfOperationsAsTheLogAndButtonsShowThem) {
    struct Case {
        const char* name;
        int result;
        int summary;
        int errorTextId;                    // the line before the title's line, 0 for none
        std::vector<int> textIdsAfterTitle; // the lines after the title's line, by text id
        const wchar_t* ok;
        bool labelsKept;
    };
    const Case cases[] = {
        {"no reply", kResultNoReply, 1, kStrMobileBusy, {kStrProcessError}, L"Exit", true},
        {"storage gone",
         kResultStorageAbsent,
         1,
         kStrStorageWentAway,
         {kStrProcessError},
         L"Exit",
         true},
        {"phone aborted",
         kResultPhoneAbort,
         1,
         0,
         {kStrProcessAbortByMobile, kStrProcessError},
         L"Exit",
         true},
        {"aborted, no summary", kResultAborted, 0, 0, {}, L"Exit", true},
        {"success, no summary", kResultSuccess, 0, 0, {}, L"Finish", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_.ResetOperationEvents();
        app_.CreateProgressDialog(owner_);
        app_.ShowProgressDialog();
        BeginWriting(5, 1);
        app_.SetProgressTitle(Text(kWarningWrite));
        app_.EndProgressOperation(kTitle, c.result);
        app_.FinishOperation(c.result, c.summary);

        std::vector<std::wstring> expected;
        if (c.errorTextId != 0) {
            expected.push_back(Text(c.errorTextId));
        }
        expected.push_back(Text(kTitle) + (c.result == kResultSuccess ? L" success." : L" error."));
        for (int id : c.textIdsAfterTitle) {
            expected.push_back(Text(id));
        }
        EXPECT_EQ(LogLines(dialog_), expected);
        EXPECT_EQ(ItemText(dialog_, IDOK), c.ok);
        EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_TITLE) == Text(kTitle), c.labelsKept);
        EXPECT_EQ(IsShown(dialog_, IDC_PROGRESS_WARNING), c.labelsKept);
    }
}

// An operation that keeps the window hidden (the SMS sender's query of the SIMs) costs the
// window's thread nothing at its reports or its end; shown after all, however it is shown, the
// window comes up with the whole operation in its log, bar, labels and buttons.
TEST_F(DlgProgressTest, AHiddenWindowLaysOutNothingUntilItIsShownAndThenAllOfIt) {
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"shown by the engine", [&] { app_.ShowProgressDialog(); }},
        {"shown by its position",
         [&] {
             SetWindowPos(dialog_, nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_.ResetOperationEvents();
        app_.CreateProgressDialog(owner_);
        BeginWriting(3, 2);
        app_.ShowProgressMessage(31);
        app_.EndProgressOperation(kTitle, kResultSuccess);
        app_.FinishOperation(kResultSuccess, 1);
        PumpWaiting();
        EXPECT_TRUE(LogLines(dialog_).empty()) << "laid out while hidden";
        EXPECT_TRUE(WrappedLogItems(dialog_).empty()) << "cut to width while hidden";
        EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_TITLE), L"");

        c.show();
        EXPECT_TRUE(IsWindowVisible(dialog_));
        EXPECT_EQ(LogLines(dialog_),
                  (std::vector<std::wstring>{L"No Notepad data.", Text(kTitle) + L" success.",
                                             L"Process Success"}));
        EXPECT_EQ(WrappedLogItems(dialog_).back(), L"Process Success");
        EXPECT_EQ(Bar(dialog_), (BarState{0, 3, 3}));
        EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_COUNTER), L"");
        EXPECT_EQ(ItemText(dialog_, IDOK), L"Finish");
        EXPECT_TRUE(IsEnabled(dialog_, IDOK));
        EXPECT_FALSE(IsEnabled(dialog_, IDC_PROGRESS_ABORT));
    }
}

TEST_F(DlgProgressTest, WarningLineIsBoldRedAndHidesWhenEmptied) {
    app_.SetProgressTitle(Text(kWarningWrite));
    EXPECT_TRUE(IsShown(dialog_, IDC_PROGRESS_WARNING));
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_WARNING), Text(kWarningWrite));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendDlgItemMessageW(dialog_, IDC_PROGRESS_WARNING, EM_GETCHARFORMAT, SCF_DEFAULT,
                        reinterpret_cast<LPARAM>(&format));
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    EXPECT_EQ(format.yHeight, 200);
    EXPECT_EQ(format.crTextColor, RGB(255, 0, 0));

    app_.SetProgressTitle(L"");
    EXPECT_FALSE(IsShown(dialog_, IDC_PROGRESS_WARNING));
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_WARNING), L"");
}

// Every warning the box can show, in every shipped language and as wide as it comes, is shown
// whole: the box lays out no line below its bottom. Each language's tallest is left as a picture.
TEST_F(DlgProgressTest, EveryWarningFitsTheBoxWholeInEveryLanguage) {
    const std::map<int, std::string> warnings = WarningTextIds();
    EXPECT_TRUE(warnings.contains(kWarningWrite));
    CPhoneDatabase database;
    LoadShippedPhoneDatabase(database);
    std::vector<Language_s> languages;
    texts_.GetLanguages(languages);
    EXPECT_GE(languages.size(), 2u) << "English and German";
    for (const Language_s& language : languages) {
        SCOPED_TRACE(testing::Message() << "library " << std::filesystem::path(language.File));
        texts_.SelectLanguage(language.Id, language.Name);
        app_.ResetOperationEvents();
        app_.CreateProgressDialog(owner_);
        app_.ShowProgressDialog();
        BeginWriting(5, 1);
        HWND box = GetDlgItem(dialog_, IDC_PROGRESS_WARNING);
        const std::set<std::wstring> fieldNames = FieldNames(database, texts_);
        std::wstring tallest;
        int tallestHeight = 0;
        for (const auto& [id, where] : warnings) {
            EXPECT_FALSE(Text(id).empty()) << "text " << id;
            for (const std::wstring& warning : WidestWarnings(Text(id), fieldNames)) {
                app_.SetProgressTitle(warning);
                const int height = WarningTextHeight(box);
                const RECT room = WarningTextRect(box);
                EXPECT_GT(height, 0) << "the box told no height";
                EXPECT_LE(height, room.bottom - room.top)
                    << "text " << id << ", shown at " << where
                    << ", is cut off: " << testing::PrintToString(warning);
                EXPECT_TRUE(Within(room, WarningClientRect(box)))
                    << "text " << id << " is laid out in " << Corners(room)
                    << ", wider or taller than the box shows, " << Corners(WarningClientRect(box));
                if (height > tallestHeight) {
                    tallestHeight = height;
                    tallest = warning;
                }
            }
        }
        app_.SetProgressTitle(tallest);
        UpdateWindow(dialog_);
        uidriver::SaveScreenshot(dialog_, std::wstring(TAVIK_SCREENSHOT_DIR) + L"\\" +
                                              PicturePrefix(language) + L"progress-warning.png");
    }
}

TEST_F(DlgProgressTest, CounterShowsTheWholeNumbersWhileTheBarTakesSixteenBits) {
    struct Case {
        int total;
        const wchar_t* counter;
        BarState bar;
    };
    for (const Case& c : {Case{0, L"(0/0)", {0, 0, 0}}, Case{70000, L"(0/70000)", {0, 4464, 0}}}) {
        app_.SetProgress(c.total, 0);
        EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_COUNTER), c.counter);
        EXPECT_EQ(Bar(dialog_), c.bar);
    }
}

TEST_F(DlgProgressTest, WaitAnimationCreepsUpAndStartsAgainFromTheBottom) {
    app_.SetProgress(9, 0);
    app_.SetProgress(9, 4);
    app_.SetProgressWait(0);
    EXPECT_EQ(Bar(dialog_), (BarState{0, 9, 4})) << "stopping a wait that never started";
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_COUNTER), L"(4/9)");

    app_.SetProgressWait(1, 2);
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_COUNTER), L"Please Wait");
    std::vector<int> positions = {Bar(dialog_).position};
    for (int tick = 0; tick < 3; ++tick) {
        SendMessageW(dialog_, WM_TIMER, kWaitTimer, 0);
        positions.push_back(Bar(dialog_).position);
    }
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 1}));

    app_.SetProgressWait(0);
    EXPECT_EQ(Bar(dialog_), (BarState{0, 2, 2}));
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_COUNTER), L"");
}

TEST_F(DlgProgressTest, WaitAnimationRunsOnItsTimer) {
    app_.SetProgressWait(1, 100);
    EXPECT_TRUE(PumpMessagesUntil([&] { return Bar(dialog_).position >= 1; }, kPumpDeadlineMs));
    app_.SetProgressWait(0);
    EXPECT_EQ(Bar(dialog_), (BarState{0, 100, 100}));
}

TEST_F(DlgProgressTest, AbortPausesTheOperationAsksAndThenAbortsOrResumes) {
    struct Case {
        int answer;
        int result;
    };
    for (const Case& c : {Case{IDYES, kResultAborted}, Case{IDNO, kResultSuccess}}) {
        app_.ResetOperationEvents();
        BeginWriting(5, 1);
        std::atomic<bool> checking = false;
        std::atomic<bool> returned = false;
        int result = -1;
        bool stoodStill = false;
        std::thread worker;
        std::vector<MessageBoxRequest> asked;
        MessageBoxHook previous = SetMessageBoxHook([&](const MessageBoxRequest& request) {
            // The worker reaches its next record while the user is asked. A worker that did not
            // stand still would return from that check: it is given as long as anything awaited
            // here is, and stands still only if it has not returned by then.
            worker = std::thread([&] {
                checking = true;
                result = app_.CheckAbort();
                returned = true;
            });
            stoodStill = uidriver::WaitUntil([&] { return checking.load(); }, kPumpDeadlineMs) &&
                         !uidriver::WaitUntil([&] { return returned.load(); }, kPumpDeadlineMs);
            asked.push_back(request);
            return c.answer;
        });
        SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(IDC_PROGRESS_ABORT, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog_, IDC_PROGRESS_ABORT)));
        SetMessageBoxHook(previous);
        if (worker.joinable()) {
            worker.join();
        }

        EXPECT_TRUE(stoodStill);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, L"Warning!! Abort process could make data lost.");
        EXPECT_EQ(asked[0].type, static_cast<UINT>(MB_YESNO | MB_ICONHAND));
        EXPECT_EQ(asked[0].owner, dialog_);
    }
}

TEST_F(DlgProgressTest, EnterAndEscapeCloseTheWindowOnlyAfterTheFinish) {
    for (int command : {IDOK, IDCANCEL}) {
        app_.CreateProgressDialog(owner_);
        app_.ShowProgressDialog();
        BeginWriting(2, 1);
        SendMessageW(dialog_, WM_COMMAND, command, 0);
        EXPECT_TRUE(IsWindowVisible(dialog_)) << "while the operation runs";
        app_.FinishOperation(kResultSuccess, 1);
        SendMessageW(dialog_, WM_COMMAND, command, 0);
        EXPECT_FALSE(IsWindowVisible(dialog_)) << "after the finish";
    }
}

TEST_F(DlgProgressTest, LongLinesAreCutToTheHiddenListsWidth) {
    app_.ShowProgressMessage(kWarningWrite);
    app_.ShowProgressMessage(31);
    const std::wstring line = Text(kWarningWrite);
    const std::vector<std::wstring> items = WrappedLogItems(dialog_);
    ASSERT_GE(items.size(), 3u);
    std::wstring joined;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        joined += items[i];
    }
    EXPECT_EQ(joined, line);
    EXPECT_EQ(items.back(), L"No Notepad data.");
    EXPECT_EQ(SendDlgItemMessageW(dialog_, IDC_PROGRESS_WRAPPED_LOG, LB_GETCURSEL, 0, 0),
              static_cast<LRESULT>(items.size() - 1));
    EXPECT_EQ(LogLines(dialog_), (std::vector<std::wstring>{line, L"No Notepad data."}));
}

// The worker reports every record while the window's thread is busy elsewhere: it goes on
// without waiting, and once the window's thread is back the bar and the counter show the last
// report.
TEST_F(DlgProgressTest, AWorkerNeverWaitsForTheWindowAtARecord) {
    constexpr int kRecords = 1000;
    constexpr DWORD kWorkerMs = 20000;
    app_.BeginProgressOperation(kTitle);
    app_.SetProgressStep(kStepWriting);
    const win32::UniqueHandle reported(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread worker([&] {
        for (int done = 0; done <= kRecords; ++done) {
            app_.SetProgress(kRecords, done);
        }
        SetEvent(reported.get());
    });
    // This thread looks at no message meanwhile.
    const bool returned = WaitForSingleObject(reported.get(), kWorkerMs) == WAIT_OBJECT_0;
    HANDLE event = reported.get();
    while (MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        PumpWaiting();
    }
    worker.join();

    EXPECT_TRUE(returned) << "the worker waited for the window's thread";
    EXPECT_TRUE(PumpMessagesUntil(
        [&] { return ItemText(dialog_, IDC_PROGRESS_COUNTER) == L"(1000/1000)"; }, kWorkerMs));
    EXPECT_EQ(Bar(dialog_), (BarState{0, kRecords, kRecords}));
}

// A line the operation puts together itself reaches the log as it was given, also when the
// window shows it after the worker has gone on and used the text's memory for something else.
TEST_F(DlgProgressTest, AnOperationsOwnLineReachesTheLogAsItWasGiven) {
    const std::wstring given = L"The series \"Yoga\" was left as it is.";
    std::thread worker([&] {
        std::wstring line = given;
        app_.ShowProgressLine(line);
        std::fill(line.begin(), line.end(), L'#');
    });
    worker.join();
    EXPECT_TRUE(PumpMessagesUntil([&] { return !LogLines(dialog_).empty(); }, kPumpDeadlineMs));
    EXPECT_EQ(LogLines(dialog_), std::vector<std::wstring>{given});
}

// A window that falls behind shows fewer positions, each a true one and none going back; its log
// and counter end exactly as the engine reported, and the main window hears of the end only when
// the progress window shows it.
TEST_F(DlgProgressTest, ProgressShownLateEndsWithTheExactTextsAndCounts) {
    constexpr int kRecords = 300;
    MainWindowHearing::progress = dialog_;
    SetWindowLongPtrW(owner_, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(&MainWindowHearing::Procedure));

    std::atomic<bool> done = false;
    std::thread worker([&] {
        app_.BeginProgressOperation(kTitle);
        app_.SetProgressStep(kStepWriting);
        for (int record = 0; record <= kRecords; ++record) {
            app_.SetProgress(kRecords, record);
        }
        app_.ReportWrittenCount(kRecords);
        app_.EndProgressOperation(kTitle, kResultSuccess);
        app_.FinishOperation(kResultSuccess, 0);
        done = true;
    });
    std::vector<int> counts;
    while (!done) {
        // A window's thread busy with other work between its looks at the queue.
        Sleep(20);
        PumpWaiting();
        int shown = -1;
        int total = -1;
        if (swscanf(ItemText(dialog_, IDC_PROGRESS_COUNTER).c_str(), L"(%d/%d)", &shown,
                    &total) == 2) {
            EXPECT_EQ(total, kRecords);
            counts.push_back(shown);
        }
    }
    worker.join();

    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(ItemText(dialog_, IDC_PROGRESS_COUNTER), L"(300/300)");
    const std::vector<std::wstring> log = {L"Total write 300 record.",
                                           Text(kTitle) + L" success."};
    EXPECT_EQ(LogLines(dialog_), log);
    EXPECT_EQ(MainWindowHearing::logAtUiEnabled, log);
    EXPECT_EQ(ItemText(dialog_, IDOK), L"Finish");
}

// Counts the texts given to each window of this thread.
struct TextsGiven {
    static inline std::map<HWND, int> counts;

    static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(l);
        if (code == HC_ACTION && call->message == WM_SETTEXT) {
            ++counts[call->hwnd];
        }
        return CallNextHookEx(nullptr, code, w, l);
    }
};

// A label draws itself with every text it takes: progress shown late gives each label only the
// last text of everything reported meanwhile, and none it shows already.
TEST_F(DlgProgressTest, ProgressShownLateGivesEachLabelOnlyItsLastText) {
    constexpr int kRecords = 50;
    constexpr int kSteps[] = {300, 301, kStepWriting};
    const win32::UniqueHandle queued(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<bool> done = false;
    app_.BeginProgressOperation(kTitle);
    std::thread worker([&] {
        app_.BeginProgressOperation(kTitle);
        for (int step : kSteps) {
            app_.SetProgressStep(step);
            for (int record = 0; record < kRecords; ++record) {
                app_.SetProgress(kRecords, record);
            }
        }
        SetEvent(queued.get());
        // Its finish has the window show everything queued in one look.
        app_.FinishOperation(kResultSuccess, 0);
        done = true;
    });
    // The window's thread looks at nothing until all is queued.
    ASSERT_EQ(WaitForSingleObject(queued.get(), 20000), WAIT_OBJECT_0);
    TextsGiven::counts.clear();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &TextsGiven::Hook, nullptr,
                                   GetCurrentThreadId());
    while (!done) {
        PumpWaiting();
        Sleep(1);
    }
    UnhookWindowsHookEx(hook);
    worker.join();

    const struct {
        int id;
        std::wstring last;
        int texts;
    } labels[] = {{IDC_PROGRESS_TITLE, Text(kTitle), 0},
                  {IDC_PROGRESS_STEP, Text(kStepWriting), 1},
                  {IDC_PROGRESS_COUNTER, L"(49/50)", 1}};
    for (const auto& label : labels) {
        SCOPED_TRACE(label.id);
        EXPECT_EQ(ItemText(dialog_, label.id), label.last);
        EXPECT_EQ(TextsGiven::counts[GetDlgItem(dialog_, label.id)], label.texts);
    }
}

TEST_F(DlgProgressTest, NextOperationReplacesTheWindow) {
    HWND first = dialog_;
    app_.CreateProgressDialog(owner_);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(dialog_));
    EXPECT_FALSE(IsWindowVisible(dialog_)) << "shown only by the worker";
}

} // namespace
