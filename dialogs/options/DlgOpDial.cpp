/*
 * Lets the user pick a catalogue location and operator in two combo boxes, each ending in an
 * Others entry whose item data is -1, and shows either the operator's values read-only or the
 * user's own values editable. FillLocations fills the location list and calls FillOperators, which
 * calls ShowDetails, so each refill cascades down and rewrites the four edits. location_ and
 * operator_ hold what the lists show, after ShownDialLocation and ShownDialOperator have clamped
 * it. ReadControls hands that choice and the edits' text to StoreDialChoice; when the password is
 * not taken it puts the kept one back in the box and warns.
 */
#include "DlgOpDial.h"

#include "WindowTextIds.h"
#include "Resource.h"
#include "WindowUtil.h"
#include "ui/MessageBox.h"

namespace {

// The item data of the "Others" entry that ends both lists.
constexpr int kOthers = -1;

struct LabelText {
    int controlId;
    int textId;
};
constexpr LabelText kLabels[] = {
    {IDC_OPDIAL_LOCATION_LABEL, kStrLocationLabel}, {IDC_OPDIAL_OPERATOR_LABEL, kStrOperatorLabel},
    {IDC_OPDIAL_APN_LABEL, kStrApnLabel},           {IDC_OPDIAL_NUMBER_LABEL, kStrNumberLabel},
    {IDC_OPDIAL_USER_LABEL, kStrUserIdLabel},       {IDC_OPDIAL_PASSWORD_LABEL, kStrPasswordLabel},
};
// The four values, in the order of DialOwnValues_s.
constexpr int kValueEdits[] = {IDC_OPDIAL_APN, IDC_OPDIAL_NUMBER, IDC_OPDIAL_USER,
                               IDC_OPDIAL_PASSWORD};

} // namespace

DlgOpDial::DlgOpDial(CPelvarostClient& texts, const CDialDatabase& catalogue)
    : COptionPage(IDD_OPTION_DIAL, texts), catalogue_(catalogue) {}

// clang-format off
BEGIN_MESSAGE_MAP(DlgOpDial, COptionPage)
    on::Command(IDC_OPDIAL_LOCATION, &DlgOpDial::OnLocationChanged, CBN_SELCHANGE),
    on::Command(IDC_OPDIAL_OPERATOR, &DlgOpDial::OnOperatorChanged, CBN_SELCHANGE),
END_MESSAGE_MAP()
// clang-format on

void DlgOpDial::InitPage() {
    // -2 is neither a catalogue index nor Others (-1), so it stands for lists not yet filled.
    location_ = -2;
    operator_ = -2;
    HWND page = GetSafeHwnd();
    locations_.SubclassDlgItem(IDC_OPDIAL_LOCATION, page);
    operators_.SubclassDlgItem(IDC_OPDIAL_OPERATOR, page);
    layout_.SetAnchorById(IDC_OPDIAL_LOCATION, 0, kAnchorSize);
    layout_.SetAnchorById(IDC_OPDIAL_OPERATOR, 0, kAnchorSize);
    LoadTexts();
}

void DlgOpDial::LoadTexts() {
    LoadLabels();
    FillLocations(setting_.Location, setting_.Operator);
}

void DlgOpDial::LoadLabels() {
    for (const LabelText& label : kLabels) {
        SetItemText(label.controlId, label.textId);
    }
}

int DlgOpDial::EntryOf(const CComboBox& list, int value) {
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(list.GetItemData(i)) == value) {
            return i;
        }
    }
    // Both fills add Others last, so count - 1 is that entry; on an empty list it is -1, which
    // SetCurSel takes as no selection.
    return count - 1;
}

void DlgOpDial::FillLocations(int location, int op) {
    locations_.ResetContent();
    const auto& locations = catalogue_.GetLocations();
    for (size_t i = 0; i < locations.size(); ++i) {
        locations_.SetItemData(locations_.AddString(locations[i].DisplayName),
                               static_cast<LPARAM>(i));
    }
    // Added after the catalogue entries, so EntryOf can fall back to the last entry.
    locations_.SetItemData(locations_.AddString(Text(kStrOthers)), kOthers);
    location_ = ShownDialLocation(catalogue_, location);
    locations_.SetCurSel(EntryOf(locations_, location_));
    FillOperators(location_, op);
}

void DlgOpDial::FillOperators(int location, int op) {
    operators_.ResetContent();
    if (location >= 0) {
        const auto& operators = catalogue_.GetLocations()[location].Operators;
        for (size_t i = 0; i < operators.size(); ++i) {
            operators_.SetItemData(operators_.AddString(operators[i].DisplayName),
                                   static_cast<LPARAM>(i));
        }
    }
    operators_.SetItemData(operators_.AddString(Text(kStrOthers)), kOthers);
    // With the location on Others the operator list holds only Others and is disabled, and its
    // selection is forced to that last entry.
    EnableWindow(operators_.GetSafeHwnd(), location >= 0);
    operator_ = ShownDialOperator(catalogue_, location, op);
    // For example, location -1 with stored operator 2: ShownDialOperator keeps 2, but the list
    // shows Others and the page shows the user's own values.
    operators_.SetCurSel(location >= 0 ? EntryOf(operators_, operator_) : operators_.GetCount() - 1);
    ShowDetails(location, operator_);
}

void DlgOpDial::ShowDetails(int location, int op) {
    // Either list on Others means the user's own values, editable; otherwise the catalogue
    // operator's, read-only.
    const bool own = location < 0 || op < 0;
    DialOwnValues_s shown;
    if (own) {
        shown = {setting_.Apn, setting_.Number, setting_.UserId, setting_.Password};
    } else if (const DialOperator_s* chosen = FindDialOperator(catalogue_, location, op)) {
        shown = {chosen->Apn, chosen->PhoneNumber, chosen->UserName, chosen->Password};
    }
    const std::wstring* values[] = {&shown.Apn, &shown.Number, &shown.UserId, &shown.Password};
    for (size_t i = 0; i < std::size(kValueEdits); ++i) {
        HWND edit = Item(kValueEdits[i]);
        SendMessageW(edit, EM_SETREADONLY, own ? FALSE : TRUE, 0);
        SetWindowTextW(edit, values[i]->c_str());
    }
}

void DlgOpDial::OnLocationChanged() {
    const int selected = locations_.GetCurSel();
    // Re-choosing the entry already shown does nothing, so the operator and the edits are not
    // reset.
    if (selected >= 0 && static_cast<int>(locations_.GetItemData(selected)) != location_) {
        // A new location starts at its first operator (0); ShownDialOperator turns that into -1
        // when the location has no operators.
        FillLocations(static_cast<int>(locations_.GetItemData(selected)), 0);
    }
}

void DlgOpDial::OnOperatorChanged() {
    const int selected = operators_.GetCurSel();
    if (selected >= 0 && static_cast<int>(operators_.GetItemData(selected)) != operator_) {
        // The refill re-runs ShowDetails, which rewrites the edits from setting_ or from the
        // catalogue.
        FillOperators(location_, static_cast<int>(operators_.GetItemData(selected)));
    }
}

void DlgOpDial::ReadControls() {
    if (!GetSafeHwnd()) {
        return;
    }
    DialOwnValues_s typed;
    std::wstring* values[] = {&typed.Apn, &typed.Number, &typed.UserId, &typed.Password};
    for (size_t i = 0; i < std::size(kValueEdits); ++i) {
        *values[i] = GetWindowTextString(Item(kValueEdits[i]));
    }
    // With a catalogue operator StoreDialChoice keeps the user's own values, so the read-only
    // edits' text is not stored.
    if (!StoreDialChoice(setting_, location_, operator_, typed)) {
        // The box shows the password kept, so that Apply and then OK do not say it twice.
        SetWindowTextW(Item(IDC_OPDIAL_PASSWORD), setting_.Password.c_str());
        ShowMessageBox(Text(kStrDialPasswordNotProtected), MB_OK | MB_ICONWARNING, GetSafeHwnd());
    }
}
