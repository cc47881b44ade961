// COptionPage: what the six pages of the options window share. A page is a child dialog that the
// options window's tab control creates from the page's template each time the window opens; it
// edits one part of the settings in a copy of its own, which the options window hands in before
// the page opens and takes back on Apply and OK.
//
//     class DlgOpBackup : public COptionPage {
//     public:
//         void ReadControls() override;              // the controls into the page's copy
//     protected:
//         void InitPage() override;                  // fill the controls from the copy
//         void LoadTexts() override;                 // the labels in the current language
//     };
//
// Enter and Escape never end a page (the options window's OK and Cancel do); a page follows its
// size with its layout keeper, and reloads its texts when the language changes (kWmLanguageChanged
// posted by the options window).
#pragma once

#include "DialogLayout.h"
#include "PelvarostClient.h"
#include "ui/Dialog.h"

#include <string>

class COptionPage : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    COptionPage(UINT templateId, CPelvarostClient& texts) : CDialog(templateId), texts_(texts) {}

    // Takes the controls into the page's copy of its settings; nothing while the page has no
    // window.
    virtual void ReadControls() = 0;

    // Enter and Escape pressed inside the page go to the page (its OnOK and OnCancel), not to the
    // options window, whose OK would close it and whose Cancel would throw away every page not
    // applied yet; a control that takes the key itself (an open drop-down list) still gets it.
    bool PreTranslateMessage(MSG& msg) override;

protected:
    // The layout keeper records the page, then the page fills itself.
    BOOL OnInitDialog() final;
    virtual void InitPage() = 0;
    virtual void LoadTexts() = 0;
    void OnOK() final;
    void OnCancel() final;

    std::wstring Text(int textId) const { return texts_.GetText(textId); }
    void SetItemText(int controlId, int textId) const;
    HWND Item(int controlId) const { return GetDlgItem(GetSafeHwnd(), controlId); }
    // The index of the first checked button of a group of consecutive ids; -1 when none is.
    int CheckedIndex(int firstId, int count) const;
    // Checks the button at index in the group and clears the others (none for an index outside).
    void CheckIndex(int firstId, int count, int index) const;

    CPelvarostClient& texts_;
    CDialogLayout layout_;

private:
    void TakeFocus();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);
};
