/*
 * The editor window that holds one record page per data kind as tabs. The constructor builds the
 * six pages, and pages_ indexes them by kind. OnInitDialog themes the window and adds a tab for
 * each kind the phone supports, recording its tab slot; when the window is shown, only the chosen
 * kinds' tabs stay visible. Requests to close go through close_, which can hold them while a
 * page's worker runs; OnPageWorkerEnded then ends the dialog. Engine notices update the close
 * state and are relayed to every page.
 */
#include "DlgMainEditor.h"

#include "DialogLook.h"
#include "EditorIds.h"
#include "WindowTextIds.h"
#include "EngineMessages.h"
#include "PageMessages.h"
#include "ThemeStyle.h"

#include <algorithm>

namespace {

// The window is never smaller than this, in pixels.
constexpr LONG kMinimumWidth = 640;
constexpr LONG kMinimumHeight = 480;

constexpr wchar_t kEditorExitButtonTheme[] = L"MainEditorDlg/ThemeButton";
constexpr wchar_t kTabTheme[] = L"MainEditorDlg/TabControl";

// The tab title of each data kind.
constexpr std::array<int, kDataKindCount> kTabTitles = {
    kStrPhoneBook, kStrSms, kStrCallHistory, kStrCalendar, kStrToDoList, kStrNotepad};

// The tabs grow with the window; Exit keeps to the bottom right corner.

// The organizer's kinds open together, on the calendar.
bool IsOrganizer(int kind) {
    // Calendar, to-do list and notepad count as one choice: choosing any of them chooses all
    // three.
    return kind == kDataKindCld || kind == kDataKindTdl || kind == kDataKindNp;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgMainEditor, CThemeDialog)
    on::Message(WM_CLOSE, &DlgMainEditor::OnClose),
    on::Message(WM_SIZING, &DlgMainEditor::OnSizing),
    on::Message(kWmPhoneConnected, &DlgMainEditor::OnPhoneConnected),
    on::Message(kWmPhoneLost, &DlgMainEditor::OnPhoneLost),
    on::Message(kWmUiEnabled, &DlgMainEditor::OnUiEnabled),
    on::Message(kWmUiDisabled, &DlgMainEditor::OnUiDisabled),
    on::Message(kWmAnotherInstance, &DlgMainEditor::OnAnotherInstance),
    on::Message(kWmPageWorkerEnded, &DlgMainEditor::OnPageWorkerEnded),
END_MESSAGE_MAP()
// clang-format on

DlgMainEditor::DlgMainEditor(CTavikApp& app, CPelvarostClient& texts)
    : CThemeDialog(IDD_MAIN_EDITOR), app_(app), texts_(texts), phoneBook_(app, texts),
      sms_(app, texts), callHistory_(app, texts), calendar_(app, texts), todo_(app, texts), notepad_(app, texts),
      pages_{&phoneBook_, &sms_, &callHistory_, &calendar_, &todo_, &notepad_} {}

// Each kind gets flag 0 if chosen and kPageNotChosen otherwise. For page = kDataKindTdl, the Cld,
// Tdl and Np kinds get 0 and all others are flagged.
void DlgMainEditor::SelectPage(int page) {
    selectedPage_ = page;
    for (int kind = 0; kind < kDataKindCount; ++kind) {
        const bool chosen = IsOrganizer(page) ? IsOrganizer(kind) : kind == page;
        app_.SetPageFlag(kind, chosen ? 0 : kPageNotChosen);
    }
}

BOOL DlgMainEditor::OnInitDialog() {
    CThemeDialog::OnInitDialog();
    HWND window = GetSafeHwnd();
    // -1 marks a kind with no tab. AddPages fills in real slots, and ShowChosenTabs skips the -1
    // entries.
    tabSlots_.fill(-1);
    tabs_.SubclassDlgItem(IDC_EDITOR_TABS, window);
    exit_.SubclassButton(IDOK, window);
    SetProgramSmallIcon(window);
    const std::wstring exitTheme = ThemeStyle(kEditorExitButtonTheme);
    exit_.LoadTheme(exitTheme);
    SetWindowTextW(window, texts_.GetText(kStrEditorTitle).c_str());
    SetWindowTextW(exit_.GetSafeHwnd(), texts_.GetText(kStrEditorExit).c_str());
    if (const std::wstring theme = ThemeStyle(kTabTheme); !theme.empty()) {
        tabs_.LoadTheme(theme);
    }
    AddPages();
    layout_.Attach(window);
    layout_.SetAnchorById(IDC_EDITOR_TABS, kAnchorStretch, kAnchorStretch);
    layout_.SetAnchorById(IDOK, kAnchorFollowFar, kAnchorFollowFar);
    exit_.LoadTheme(exitTheme);
    // The close button and Exit start out disabled if an operation is already running.
    UpdateCloseState();
    return TRUE;
}

// A tab for each kind whose page is there and whose storages the phone supports; the page's
// window is made by the tab control, with the page's theme.
void DlgMainEditor::AddPages() {
    tabs_.RemoveAllPages();
    int slot = 0;
    for (int kind = 0; kind < kDataKindCount; ++kind) {
        CRecordPage* page = pages_[kind];
        if (page == nullptr) {
            continue;
        }
        const DataKindInfo& info = kDataKinds[kind];
        bool supported = false;
        // A kind counts as supported when any one of its storages reports exactly 1. Any other
        // result counts as unsupported.
        for (int sub = 0; sub < info.StorageCount; ++sub) {
            supported |= app_.IsListSupported(*StorageOfKind(static_cast<DataKind>(kind), sub)) == 1;
        }
        if (!supported) {
            continue;
        }
        if (page->Spec().pageTheme) {
            if (const std::wstring theme = ThemeStyle(page->Spec().pageTheme); !theme.empty()) {
                page->LoadTheme(theme);
            }
        }
        // Only pages that were actually added take a slot, so slots are consecutive tab positions.
        // If SMS is unsupported, call history gets slot 1.
        if (tabs_.AddPage(*page, texts_.GetText(kTabTitles[kind])) >= 0) {
            tabSlots_[kind] = slot++;
        }
    }
}

// Only the chosen kind's tabs; the window opens on the chosen page.
void DlgMainEditor::ShowChosenTabs() {
    for (int kind = 0; kind < kDataKindCount; ++kind) {
        if (tabSlots_[kind] >= 0) {
            // A tab is hidden when the app reports its kind as inactive (0), as set earlier by
            // SelectPage.
            tabs_.SetPageHidden(tabSlots_[kind], app_.IsPageActive(kind) == 0);
        }
    }
    tabs_.ShowPage(tabSlots_[selectedPage_]);
}

LRESULT DlgMainEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class runs first, so the layout and pages react after the default handling of the
    // message.
    const LRESULT result = CThemeDialog::WindowProc(message, wParam, lParam);
    // A nonzero wParam means the window is being shown, not hidden.
    if (message == WM_SHOWWINDOW && wParam) {
        ShowChosenTabs();
    } else if (message == WM_SIZE) {
        layout_.OnSize();
        if (tabs_.GetSafeHwnd()) {
            tabs_.ResizePages();
        }
        // The Exit button's theme is loaded again after every resize.
        exit_.LoadTheme(ThemeStyle(kEditorExitButtonTheme));
    }
    return result;
}

bool DlgMainEditor::AnyWorkerRunning() const {
    return std::any_of(pages_.begin(), pages_.end(),
                       [](const CRecordPage* page) { return page && page->IsWorkerRunning(); });
}

// Nothing closes the window while an operation of its pages runs; a dial-up connection that
// holds the phone's port does not keep it open.
void DlgMainEditor::UpdateCloseState() {
    // Closing needs both conditions: no operation running in the app and no page worker running.
    const bool closable = app_.IsOperationRunning() == 0 && !AnyWorkerRunning();
    EnableCloseButton(closable);
    EnableWindow(exit_.GetSafeHwnd(), closable ? TRUE : FALSE);
}

void DlgMainEditor::RequestClose(int result) {
    closeResult_ = result;
    // If close_ refuses, closeResult_ stays stored so that OnPageWorkerEnded can end the dialog
    // with it later.
    if (close_.Request(app_, AnyWorkerRunning())) {
        // The button is put back to its resting look before the dialog ends.
        exit_.hovered = 0;
        exit_.restingShade = 1;
        EndDialog(result);
    }
}

LRESULT DlgMainEditor::OnClose(WPARAM, LPARAM) {
    RequestClose(IDCANCEL);
    return 0;
}

LRESULT DlgMainEditor::OnPageWorkerEnded(WPARAM, LPARAM) {
    UpdateCloseState();
    // A held close finishes only once no worker is left running and close_ reports a request as
    // pending.
    if (!AnyWorkerRunning() && close_.TakePending()) {
        EndDialog(closeResult_);
    }
    return 0;
}

LRESULT DlgMainEditor::OnSizing(WPARAM edge, LPARAM rectParam) {
    RECT& rect = *reinterpret_cast<RECT*>(rectParam);
    // Sizes at or above the minimum go to default handling. Smaller ones are grown from the right
    // and bottom edges: a drag to 500 wide sets right = left + 640, even when the left edge is the
    // one being dragged.
    if (rect.right - rect.left >= kMinimumWidth && rect.bottom - rect.top >= kMinimumHeight) {
        return Default(WM_SIZING, edge, rectParam);
    }
    rect.right = std::max(rect.right, rect.left + kMinimumWidth);
    rect.bottom = std::max(rect.bottom, rect.top + kMinimumHeight);
    // Returning TRUE tells Windows that the rectangle was changed.
    return TRUE;
}

void DlgMainEditor::PassToPages(UINT message, WPARAM wParam, LPARAM lParam, bool post) {
    for (CRecordPage* page : pages_) {
        HWND window = page ? page->GetSafeHwnd() : nullptr;
        // Pages without a window yet are skipped. A posted message is handled after the current
        // one, while a sent one is handled before this call returns.
        if (window && post) {
            PostMessageW(window, message, wParam, lParam);
        } else if (window) {
            SendMessageW(window, message, wParam, lParam);
        }
    }
}

// Connection notices are posted on (each page handles them after the current message), busy
// notices sent (handled at once).
LRESULT DlgMainEditor::OnPhoneConnected(WPARAM wParam, LPARAM lParam) {
    UpdateCloseState();
    PassToPages(kWmPhoneConnected, wParam, lParam, true);
    return 0;
}

LRESULT DlgMainEditor::OnPhoneLost(WPARAM wParam, LPARAM lParam) {
    UpdateCloseState();
    PassToPages(kWmPhoneLost, wParam, lParam, true);
    return 0;
}

LRESULT DlgMainEditor::OnUiEnabled(WPARAM wParam, LPARAM lParam) {
    UpdateCloseState();
    PassToPages(kWmUiEnabled, wParam, lParam, false);
    return 0;
}

LRESULT DlgMainEditor::OnUiDisabled(WPARAM wParam, LPARAM lParam) {
    UpdateCloseState();
    PassToPages(kWmUiDisabled, wParam, lParam, false);
    return 0;
}

LRESULT DlgMainEditor::OnAnotherInstance(WPARAM, LPARAM) {
    // A later start of the program brings a minimized editor back into view.
    if (IsIconic(GetSafeHwnd())) {
        ShowWindow(GetSafeHwnd(), SW_RESTORE);
    }
    return 0;
}
