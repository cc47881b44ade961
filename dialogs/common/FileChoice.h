// The file dialogs of the windows that export and import: a save or open dialog with the
// filters written as the program writes them ("Name (*.qzd)|*.qzd|CSV File (*.csv)|*.csv||"),
// asked before the work starts, so that the chosen path and filter are handed to the work. The
// editors ask on the window's thread; the backup page asks on its worker, before the backup, so
// that the system dialog's own work never holds the page (the dialog then shares the input of
// its owner's thread while it is open).
//
//     const FileDialogSpec spec{FileDialogSpec::kSave, L"qzd", L"Phone Book", kFilter};
//     if (std::optional<FileChoice> choice = ChooseFile(page, spec)) {
//         bool csv = choice->filterIndex == kCsvFilterIndex;    // by the filter, never the name
//     }
#pragma once

#include <windows.h>

#include <optional>
#include <string>

struct FileDialogSpec {
    enum Kind { kSave, kOpen };
    // Save asks before overwriting a file; open takes only a file that exists.
    Kind kind;
    const wchar_t* defaultExtension;
    const wchar_t* defaultName;
    // Pairs of "shown name|pattern|", ending with "|".
    const wchar_t* filter;
};

struct FileChoice {
    std::wstring path;
    // The chosen filter, counting from 1.
    int filterIndex = 1;
};

// In the editors' filters the second one is CSV.
constexpr int kCsvFilterIndex = 2;

// The filter in the form the system's file dialogs take: "|" becomes the terminator.
std::wstring SystemFilterText(const wchar_t* filter);

// Nothing when the user cancels (or the dialog cannot be shown).
std::optional<FileChoice> ChooseFile(HWND owner, const FileDialogSpec& spec);
