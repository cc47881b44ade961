#include "FileChoice.h"

#include <commdlg.h>

#include <vector>

namespace {

// Room for a long path; the dialog reports a choice that does not fit as cancelled.
constexpr DWORD kPathCapacity = 32768;

} // namespace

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
