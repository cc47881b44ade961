// CStoragePanel: the labelled column of buttons with which a record page chooses one of its
// storages (phone memory, SIM1, SIM2) or SMS boxes: the label ("Storage : "), the buttons, each
// with its image beside it, all skinned from the page's theme keys and kept in their place when
// the page is resized. The phone-book page has one; the SMS page two, its storages and its boxes.
//
//     constexpr StoragePanelSpec kStoragePanel = {
//         {IDC_PB_STORAGE_LABEL, L"PbEditorDlg/CWnd_Storage"},
//         {IDC_PB_ME, IDC_PB_SIM1, IDC_PB_SIM2},
//         {{{IDC_PB_ME_IMAGE, L"PbEditorDlg/CWnd_Me"}, ...}},
//         L"PbEditorDlg/ThemeButton"};
//     storages_.Bind(page, kStoragePanel, LabelText(kStrStorageLabel)); // the page's set-up
//     storages_.Anchor(layout);
//     storages_.LoadButtonTheme();                                   // and after each resize
//     storages_.Buttons().SetCaption(1, StorageCaption(Text(kStrStorageSim1), count));
//     storages_.Buttons().Highlight(shown);
#pragma once

#include "DialogLayout.h"
#include "StorageButtons.h"
#include "ThemeWnd.h"

#include <windows.h>

#include <array>
#include <string>

// A control of the panel and its theme key.
struct PanelControl_s {
    int id;
    const wchar_t* theme;
};

struct StoragePanelSpec {
    PanelControl_s label;
    std::array<int, CStorageButtons::kMaxButtons> buttonIds;
    std::array<PanelControl_s, CStorageButtons::kMaxButtons> images;
    // The buttons' theme key.
    const wchar_t* buttonTheme;
};

class CStoragePanel {
public:
    // Binds the page's controls of the panel and skins the label and the images; the label
    // reads the text given ("Storage : ").
    void Bind(HWND page, const StoragePanelSpec& spec, const std::wstring& label);
    // The panel keeps its place and size when the page is resized.
    void Anchor(CDialogLayout& layout) const;
    // The buttons' shades are made at their present size: applied again after a resize. Nothing
    // while the panel is not bound to a page's window.
    void LoadButtonTheme();
    CStorageButtons& Buttons() { return buttons_; }

private:
    const StoragePanelSpec* spec_ = nullptr;
    CThemeWnd label_;
    std::array<CThemeWnd, CStorageButtons::kMaxButtons> images_;
    CStorageButtons buttons_;
};
