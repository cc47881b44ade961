// CStorageButtons: a column of themed buttons with which a page chooses one of its storages (ME,
// SIM1, SIM2) or SMS boxes, each caption naming the storage and its record count. The chosen
// button is shown pressed (the down shade at rest); it takes the keyboard focus only when the
// user chooses it, so that counts shown anew (after a paste, a deletion, an operation) leave the
// keyboard where the user works.
//
//     storages_.Bind(page, {IDC_PB_ME, IDC_PB_SIM1, IDC_PB_SIM2});
//     storages_.LoadTheme(ThemeStyle(L"PbEditorDlg/ThemeButton"));
//     storages_.SetCaption(0, StorageCaption(Text(kStrMe), count));
//     storages_.Highlight(selection);
//     // BN_CLICKED of a button: selection = storages_.PositionOf(id); storages_.Choose(selection)
#pragma once

#include "ThemeButton.h"

#include <windows.h>

#include <array>
#include <initializer_list>
#include <string>

// "%s (%d)": a storage's name and its number of records, as its button or list item shows them.
std::wstring StorageCaption(const std::wstring& name, int count);

class CStorageButtons {
public:
    static constexpr int kMaxButtons = 3;

    // The dialog's buttons, in position order (at most kMaxButtons).
    void Bind(HWND dialog, std::initializer_list<int> buttonIds);
    // The shades are made at the buttons' present size: apply again after they were resized.
    void LoadTheme(const std::wstring& fragment);
    void SetCaption(int position, const std::wstring& caption);
    // Every button up; the chosen one (when it is a position of the group) down.
    void Highlight(int chosen);
    // The same for the user's choice: the chosen button also takes the focus, in the active
    // window only.
    void Choose(int chosen);
    // The position of a button of the group, or -1.
    int PositionOf(int controlId) const;
    int Count() const { return count_; }

private:
    std::array<CThemeButton, kMaxButtons> buttons_;
    std::array<int, kMaxButtons> ids_{};
    int count_ = 0;
};
