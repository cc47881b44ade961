#include "FileChoice.h"

#include <commdlg.h>

#include <vector>

namespace {

// Room for a long path; the dialog reports a choice that does not fit as cancelled.
constexpr DWORD kPathCapacity = 32768;

// A dialog opened on another thread than its owner's shares that thread's input while it is
// open: one active window for both, so the dialog is drawn as the active window when it comes
// up and the owner gets the activation back when it closes. Without it the owner stays its own
// thread's active window and the system draws the foreground dialog's caption as inactive.
class CSharedInputWithOwner {
public:
    explicit CSharedInputWithOwner(HWND owner)
        : thisThread_(GetCurrentThreadId()),
          ownerThread_(owner ? GetWindowThreadProcessId(owner, nullptr) : 0) {
        if (ownerThread_ != 0 && ownerThread_ != thisThread_) {
            // Only a thread with a message queue can share input; a look at the queue makes one.
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
            attached_ = AttachThreadInput(thisThread_, ownerThread_, TRUE) != FALSE;
        }
    }
    ~CSharedInputWithOwner() {
        if (attached_) {
            AttachThreadInput(thisThread_, ownerThread_, FALSE);
        }
    }
    CSharedInputWithOwner(const CSharedInputWithOwner&) = delete;
    CSharedInputWithOwner& operator=(const CSharedInputWithOwner&) = delete;

private:
    const DWORD thisThread_;
    const DWORD ownerThread_;
    bool attached_ = false;
};

} // namespace

std::wstring FilterText(const std::vector<FileType_s>& types, CPelvarostClient& texts) {
    std::wstring filter;
    for (const FileType_s& type : types) {
        filter += texts.GetText(type.nameId) + L"|" + type.pattern + L"|";
    }
    return filter + L"|";
}

std::wstring SystemFilterText(const wchar_t* filter) {
    std::wstring text = filter ? filter : L"";
    for (wchar_t& c : text) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    // The list ends with two terminators; the string's own is the second.
    if (text.empty() || text.back() != L'\0') {
        text.push_back(L'\0');
    }
    return text;
}

std::optional<FileChoice> ChooseFile(HWND owner, const FileDialogSpec& spec) {
    const std::wstring filter = SystemFilterText(spec.filter);
    std::vector<wchar_t> path(kPathCapacity, L'\0');
    if (spec.defaultName) {
        wcsncpy(path.data(), spec.defaultName, kPathCapacity - 1);
    }
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    dialog.lpstrDefExt = spec.defaultExtension;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    BOOL chosen = FALSE;
    const CSharedInputWithOwner sharedInput(owner);
    if (spec.kind == FileDialogSpec::kSave) {
        dialog.Flags |= OFN_OVERWRITEPROMPT;
        chosen = GetSaveFileNameW(&dialog);
    } else {
        dialog.Flags |= OFN_FILEMUSTEXIST;
        chosen = GetOpenFileNameW(&dialog);
    }
    if (!chosen) {
        return std::nullopt;
    }
    return FileChoice{path.data(), static_cast<int>(dialog.nFilterIndex)};
}
