#include "StoragePanel.h"

#include "StringUtil.h"
#include "ThemeStyle.h"

namespace {

constexpr int kFixed = kAnchorNear | kAnchorSize;

void ApplyTheme(CThemeWnd& control, const wchar_t* key) {
    if (const std::wstring theme = ThemeStyle(key); !theme.empty()) {
        control.LoadTheme(theme);
    }
}

} // namespace

void CStoragePanel::Bind(HWND page, const StoragePanelSpec& spec, const std::wstring& labelName) {
    spec_ = &spec;
    label_.SubclassDlgItem(spec.label.id, page);
    SetWindowTextW(label_.GetSafeHwnd(), FormatString(L"%s : ", labelName.c_str()).c_str());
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
    layout.SetAnchorById(spec_->label.id, kFixed, kFixed);
    for (size_t i = 0; i < images_.size(); ++i) {
        layout.SetAnchorById(spec_->buttonIds[i], kFixed, kFixed);
        layout.SetAnchorById(spec_->images[i].id, kFixed, kFixed);
    }
}

void CStoragePanel::LoadButtonTheme() {
    if (spec_ != nullptr && label_.GetSafeHwnd() != nullptr) {
        buttons_.LoadTheme(ThemeStyle(spec_->buttonTheme));
    }
}
