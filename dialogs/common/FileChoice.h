// The file dialogs of the windows that export and import: a save or open dialog with the
// filters written as the program writes them ("Name (*.qzd)|*.qzd|CSV File (*.csv)|*.csv||"),
// the types' names in the user's language, asked before the work starts, so that the chosen
// path and filter are handed to the work. The editors ask on the window's thread; the backup
// page asks on its worker, before the backup, so that the system dialog's own work never holds
// the page (the dialog then shares the input of its owner's thread while it is open).
//
//     const std::wstring filter = FilterText({{kStrPhoneBookFileType, kDataFilePattern},
//                                             kCsvFileType, kAllFilesType}, texts);
//     const FileDialogSpec spec{FileDialogSpec::kSave, kDataFileExtension, L"Phone Book",
//                               filter.c_str()};
//     if (std::optional<FileChoice> choice = ChooseFile(page, spec)) {
//         bool csv = choice->filterIndex == kCsvFilterIndex;    // by the filter, never the name
//     }
#pragma once

#include "PelvarostClient.h"
#include "WindowTextIds.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// One type of a file dialog's list: the text id of its shown name and its pattern.
struct FileType_s {
    int nameId;
    const wchar_t* pattern;
};
constexpr wchar_t kDataFilePattern[] = L"*.qzd";
// The types the lists end with.
constexpr FileType_s kCsvFileType = {kStrCsvFileType, L"*.csv"};
constexpr FileType_s kAllFilesType = {kStrAllFilesType, L"*.*"};

// The filter of the types in their order, each named in the user's language:
// "Phone Book Data File (*.qzd)|*.qzd|All Files (*.*)|*.*||".
std::wstring FilterText(const std::vector<FileType_s>& types, CPelvarostClient& texts);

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
