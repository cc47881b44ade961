// DlgSelContact: the "Select Contact" window of the SMS sender. It lists the contacts of one
// phone-book storage that have both a name and a number; Add writes the selected ones into the
// recipients text below ("111 [Ann] ; 222 [Bob]"), which the user may also change by hand, and
// OK hands that text back. The phone book's records are read, never changed.
//
//     DlgSelContact picker(app, texts);
//     if (picker.DoModal(owner) == IDOK) { use(picker.Result()); }
#pragma once

#include "DialogLayout.h"
#include "PelvarostClient.h"
#include "TavikApp.h"
#include "ThemeGridCtrl.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"

#include <string>

class DlgSelContact : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    DlgSelContact(CTavikApp& app, CPelvarostClient& texts);

    // The recipients text as it was when the window ended.
    const std::wstring& Result() const { return result_; }

protected:
    BOOL OnInitDialog() override;

private:
    void SetTexts();
    void AnchorChildren();
    void ShowStorage();
    void SetColumn(int column, const RecFieldList& fields, int fieldId);
    void OnStorageChanged();
    void OnAdd();
    void OnRecipientsChanged();
    LRESULT OnSize(WPARAM, LPARAM);

    CTavikApp& app_;
    CPelvarostClient& texts_;
    CThemeGridCtrl grid_;
    CListBox storages_;
    CDialogLayout layout_;
    std::wstring result_;
    // The phone-book storage shown (0 ME, 1 SIM1, 2 SIM2); -1 for none.
    int position_ = -1;
};
