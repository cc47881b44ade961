// CDialog: a dialog from a template in the program's resources, modeless (Create) or modal
// (DoModal, which runs our own message loop with pre-translation).
//
//     class CBackupDlg : public CDialog {
//         DECLARE_MESSAGE_MAP()
//     public:
//         CBackupDlg() : CDialog(IDD_BACKUP) {}
//     protected:
//         BOOL OnInitDialog() override;             // fill the controls
//         void OnOK() override;                     // check, then CDialog::OnOK() to end
//     private:
//         void OnBrowse();
//     };
//     BEGIN_MESSAGE_MAP(CBackupDlg, CDialog)
//         on::Command(IDC_BROWSE, &CBackupDlg::OnBrowse),
//     END_MESSAGE_MAP()
//
//     CBackupDlg dialog;
//     if (dialog.DoModal(mainWindow) == IDOK) { ... }
//
// The object is bound to its window before the window's first message (a dialog that draws its
// own frame sees WM_NCCREATE and WM_NCCALCSIZE), so every message goes through the message maps;
// the dialog manager's own handling is the default. OK and Cancel end
// the dialog: a modal dialog's loop returns the result, a modeless dialog is hidden and stays
// until its owner destroys it.
#pragma once

#include "Wnd.h"

#include <windows.h>

class CDialog : public CWnd {
    DECLARE_RUNTIME_CLASS(CDialog)
    DECLARE_MESSAGE_MAP()

public:
    explicit CDialog(UINT templateId) : templateId_(templateId) {}

    // Creates the dialog as a modeless window owned by parent (null: none); it shows only if its
    // template says so. False when the window could not be created.
    bool Create(HWND parent);

    // Creates the dialog owned by owner's top-level window, disables that window, shows the
    // dialog and runs the message loop until EndDialog; then enables the window again and
    // destroys the dialog. A child window (a page) as owner stands for its whole window: a
    // dialog modal to the page alone would leave the window's other controls usable behind it.
    // Returns the EndDialog result, or -1 when the dialog could not be created. A WM_QUIT that
    // arrives meanwhile ends the loop with IDCANCEL and is posted again for the outer loop.
    INT_PTR DoModal(HWND owner);

    // The innermost dialog that DoModal runs on the calling thread, or null: the window the user
    // works in, to which a question that comes from elsewhere (a worker's) is made modal.
    static HWND GetInnermostModal();

    void EndDialog(int result);

protected:
    // TRUE lets the dialog manager give the focus to the first control.
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    void HandleOK() { OnOK(); }
    void HandleCancel() { OnCancel(); }

    UINT templateId_;
    // The modal dialog DoModal ran on this thread when this one began, for GetInnermostModal.
    CDialog* outerModal_ = nullptr;
    bool modal_ = false;
    bool ending_ = false;
    int result_ = IDCANCEL;
};
