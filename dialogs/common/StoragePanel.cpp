/*
 * Ties a record page's storage panel to the page's controls through a StoragePanelSpec. Bind
 * subclasses and skins the label and images and binds the buttons. Anchor pins all of them in
 * place, and LoadButtonTheme skins the buttons again. Bind must come first: it sets spec_, and
 * without it the other two do nothing.
 */
#include "StoragePanel.h"

#include "ThemeStyle.h"

namespace {

// A key with no theme fragment leaves the control with its plain look.
void ApplyTheme(CThemeWnd& control, const wchar_t* key) {
    if (const std::wstring theme = ThemeStyle(key); !theme.empty()) {
        control.LoadTheme(theme);
    }
}

} // namespace

void CStoragePanel::Bind(HWND page, const StoragePanelSpec& spec, const std::wstring& label) {
    spec_ = &spec;
    label_.SubclassDlgItem(spec.label.id, page);
    SetWindowTextW(label_.GetSafeHwnd(), label.c_str());
    ApplyTheme(label_, spec.label.theme);
    for (size_t i = 0; i < images_.size(); ++i) {
        images_[i].SubclassDlgItem(spec.images[i].id, page);
        ApplyTheme(images_[i], spec.images[i].theme);
    }
    buttons_.Bind(page, {spec.buttonIds[0], spec.buttonIds[1], spec.buttonIds[2]});
}

void CStoragePanel::Anchor(CDialogLayout& layout) const {
    if (spec_ == nullptr) {
        return;
    }
    layout.SetAnchorById(spec_->label.id, kAnchorFixed, kAnchorFixed);
    for (size_t i = 0; i < images_.size(); ++i) {
        layout.SetAnchorById(spec_->buttonIds[i], kAnchorFixed, kAnchorFixed);
        layout.SetAnchorById(spec_->images[i].id, kAnchorFixed, kAnchorFixed);
    }
}

void CStoragePanel::LoadButtonTheme() {
    if (spec_ != nullptr && label_.GetSafeHwnd() != nullptr) {
        buttons_.LoadTheme(ThemeStyle(spec_->buttonTheme));
    }
}
