// The system's message boxes and file dialogs, read and answered as the user answers them.
#include "UiDriver.h"

#include "DriverSteps.h"

namespace uidriver {
namespace {

// The common file dialog's controls: the file-name combo box (with its edit inside), the old
// file-name edit, and the filter list.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr int kFilterCombo = 0x470;
// Message boxes and file dialogs are both looked for among the process's top-level windows of this
// class, and are then told apart by the controls they hold.
constexpr wchar_t kDialogClass[] = L"#32770";

} // namespace

// ---- Message boxes ------------------------------------------------------------------------

HWND FindMessageBox(DWORD processId) {
    // The first dialog that TopWindows lists holding the message-box text control is taken, so
    // when a process shows two such boxes, only the first one listed is returned.
    for (HWND dialog : TopWindows(processId, kDialogClass)) {
        if (GetDlgItem(dialog, kMessageBoxTextId) != nullptr) {
            return dialog;
        }
    }
    return nullptr;
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs, Where where) {
    HWND box = nullptr;
    // The predicate stores each look's result in box. After a timeout, box is still null, so the
    // caller must check it; WaitUntil's own result is not used here.
    WaitUntil([&] { return (box = FindMessageBox(processId)) != nullptr; }, timeoutMs, where);
    return box;
}

std::wstring MessageBoxText(HWND box, Where where) {
    return Text(GetDlgItem(box, kMessageBoxTextId), where);
}

bool AnswerMessageBox(HWND box, const std::wstring& expectedText, int buttonId, Where where) {
    const std::wstring answering =
        L"answering \"" + expectedText + L"\" with button " + std::to_wstring(buttonId) + L": ";
    // The text control is checked again rather than trusting the handle, because box may be null
    // from a WaitForMessageBox that timed out, or may be a dialog of another kind.
    if (box == nullptr || GetDlgItem(box, kMessageBoxTextId) == nullptr) {
        Fail(where, answering + Describe(box) + L" is no message box");
        return false;
    }
    const std::wstring shown = MessageBoxText(box, where);
    // The text must match exactly. A box asking something else is failed rather than answered, so
    // no button is pressed on an unexpected question.
    if (shown != expectedText) {
        Fail(where, answering + L"the box " + Describe(box) + L" asks something else: it says \"" +
                        shown + L"\", not \"" + expectedText + L"\"");
        return false;
    }
    HWND button = GetDlgItem(box, buttonId);
    if (button == nullptr) {
        Fail(where, answering + L"button " + std::to_wstring(buttonId) + L" of the box " +
                        Describe(box) + L" is not there");
        return false;
    }
    return Click(button, where);
}

// ---- File dialogs -------------------------------------------------------------------------

HWND FindFileDialog(DWORD processId) {
    for (HWND dialog : TopWindows(processId, kDialogClass)) {
        if (GetDlgItem(dialog, kFileNameCombo) != nullptr ||
            GetDlgItem(dialog, kFileNameEdit) != nullptr) {
            return dialog;
        }
    }
    return nullptr;
}

HWND WaitForFileDialog(DWORD processId, DWORD timeoutMs, Where where) {
    HWND dialog = nullptr;
    WaitUntil([&] { return (dialog = FindFileDialog(processId)) != nullptr; }, timeoutMs, where);
    return dialog;
}

// The file name goes into the edit inside the file-name combo box.
bool FillInFileDialog(HWND dialog, const std::wstring& path, int filterIndex, Where where) {
    HWND filters = GetDlgItem(dialog, kFilterCombo);
    const std::vector<std::wstring> types = ComboBoxItems(filters, where);
    // filterIndex counts from 1. With three types, 1 to 3 pass and pick types[0] to types[2].
    // Zero, or 4, fails before anything in the dialog changes.
    if (filterIndex < 1 || static_cast<size_t>(filterIndex) > types.size()) {
        Fail(where, L"choosing file type " + std::to_wstring(filterIndex) + L" in " +
                        Describe(dialog) + L": there is no such type");
        return false;
    }
    if (!ChooseComboBoxItem(filters, types[filterIndex - 1], where)) {
        return false;
    }
    HWND name = GetDlgItem(dialog, kFileNameEdit);
    // Where the combo box exists, the edit is looked for inside a ComboBox child of it, and it
    // replaces the old edit found above. Without such an edit, the combo box itself is typed into.
    if (HWND combo = GetDlgItem(dialog, kFileNameCombo)) {
        name = FindWindowExW(FindWindowExW(combo, nullptr, L"ComboBox", nullptr), nullptr, L"Edit",
                             nullptr);
        name = name ? name : combo;
    }
    return TypeText(name, path, where);
}

bool AnswerFileDialog(HWND dialog, const std::wstring& path, int filterIndex, Where where) {
    // The && stops at a failed fill-in, so OK is pressed only after both the type and the name
    // went in.
    return FillInFileDialog(dialog, path, filterIndex, where) &&
           Click(GetDlgItem(dialog, IDOK), where);
}

} // namespace uidriver
