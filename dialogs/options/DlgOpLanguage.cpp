/*
 * Fills a combo box with the languages texts_ offers, each entry carrying its id as item data, and
 * selects the setting's language by name. ReadControls takes the id from the item data and the
 * name from the entry's text. The list is filled once in InitPage; LoadTexts only sets the label,
 * so the entries keep their own names.
 */
#include "DlgOpLanguage.h"

#include "WindowTextIds.h"
#include "Resource.h"

#include <vector>

DlgOpLanguage::DlgOpLanguage(CPelvarostClient& texts)
    : COptionPage(IDD_OPTION_LANGUAGE, texts) {}

void DlgOpLanguage::InitPage() {
    languages_.SubclassDlgItem(IDC_OPLANG_LIST, GetSafeHwnd());
    layout_.SetAnchorById(IDC_OPLANG_LIST, 0, kAnchorSize);
    LoadTexts();
    std::vector<Language_s> offered;
    texts_.GetLanguages(offered);
    languages_.ResetContent();
    for (const Language_s& language : offered) {
        const int index = languages_.AddString(language.Name);
        languages_.SetItemData(index, language.Id);
    }
    SelectCurrent();
}

void DlgOpLanguage::LoadTexts() {
    SetItemText(IDC_OPLANG_LABEL, kStrLanguageLabel);
}

void DlgOpLanguage::SelectCurrent() {
    const int found = languages_.FindStringExact(-1, setting_.LanguageName);
    if (found >= 0) {
        languages_.SetCurSel(found);
    } else if (languages_.GetCount() > 0) {
        languages_.SetCurSel(0);
    }
}

void DlgOpLanguage::ReadControls() {
    // No window or no selection, as with an empty list, leaves the setting as it was.
    const int selected = GetSafeHwnd() ? languages_.GetCurSel() : CB_ERR;
    if (selected < 0) {
        return;
    }
    setting_.LanguageId = static_cast<int32_t>(languages_.GetItemData(selected));
    setting_.LanguageName = languages_.GetItemText(selected);
}
