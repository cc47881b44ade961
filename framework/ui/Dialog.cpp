#include "Dialog.h"

#include "MessagePump.h"

IMPLEMENT_RUNTIME_CLASS(CDialog, CWnd)

namespace {

// The dialog the calling thread's innermost DoModal runs.
thread_local CDialog* innermostModal = nullptr;

// Whether the window that was active when a modal dialog opened can be active again as it ends.
bool CanTakeUserBack(HWND window) {
    return window != nullptr && IsWindow(window) && IsWindowVisible(window) &&
           IsWindowEnabled(window);
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    on::Message(WM_INITDIALOG, &CDialog::HandleInitDialog),
    on::Command(IDOK, &CDialog::HandleOK),
    on::Command(IDCANCEL, &CDialog::HandleCancel),
END_MESSAGE_MAP()
// clang-format on

bool CDialog::Create(HWND parent) {
    if (GetSafeHwnd()) {
        return false;
    }
    ending_ = false;
    result_ = IDCANCEL;
    HWND window = CreateBound([&] {
        return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), parent,
                                  &DialogProc, 0);
    });
    return window != nullptr;
}

INT_PTR CDialog::DoModal(HWND owner) {
    owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    // Where the user worked when the dialog opened; not always the owner (a question that an
    // operation asks for its window while the user follows its progress window).
    const HWND userWindow = GetActiveWindow();
    // The owner is disabled before the dialog initialises, so the dialog starts out as the one
    // window that takes input; modal is set first because the dialog may end itself there.
    const bool ownerDisabled = owner && IsWindowEnabled(owner) && !EnableWindow(owner, FALSE);
    modal_ = true;
    if (!Create(owner)) {
        modal_ = false;
        if (ownerDisabled) {
            EnableWindow(owner, TRUE);
        }
        return -1;
    }
    ShowWindow(GetSafeHwnd(), SW_SHOW);
    outerModal_ = innermostModal;
    innermostModal = this;
    while (!ending_ && GetSafeHwnd()) {
        MSG msg{};
        if (!PumpMessage(msg)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
            }
            result_ = IDCANCEL;
            break;
        }
    }
    innermostModal = outerModal_;
    // The owner must be enabled before the dialog goes, or the system activates another
    // program's window in its place. The user goes back to the window he came from, which the
    // owner would otherwise cover.
    if (ownerDisabled) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(CanTakeUserBack(userWindow) ? userWindow : owner);
    }
    DestroyWindow();
    modal_ = false;
    return result_;
}

HWND CDialog::GetInnermostModal() {
    return innermostModal ? innermostModal->GetSafeHwnd() : nullptr;
}

void CDialog::EndDialog(int result) {
    result_ = result;
    ending_ = true;
    if (modal_) {
        // Wakes the loop when the call came from outside it (a message sent from another
        // thread).
        PostMessageW(GetSafeHwnd(), WM_NULL, 0, 0);
    } else {
        ShowWindow(GetSafeHwnd(), SW_HIDE);
    }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

INT_PTR CALLBACK CDialog::DialogProc(HWND, UINT, WPARAM, LPARAM) {
    // The dialog is bound before its first message, so its messages go through the message maps
    // first; what reaches this procedure gets the dialog manager's default treatment.
    return FALSE;
}
