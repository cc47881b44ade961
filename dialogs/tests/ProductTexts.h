// What the program itself says of its texts, for the tests that hold its texts against the
// language libraries: the text ids that the headers of its sources name, the calls of its
// sources with their arguments, the shipped phone database, and the placeholders of a format
// text.
//
//     for (const NamedTextId& id : ProductTextIds()) ...           // "kStrSyncWarning" = 242
//     for (const SourceCall& call : ProductCallsOf("SetProgressTitle")) ...
#pragma once

#include "PhoneDatabase.h"
#include "ZentabrelClient.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace product_texts {

namespace fs = std::filesystem;

// The folders of the program and its companions; their tests/ folders are left out.
inline constexpr const wchar_t* kProductFolders[] = {
    L"core", L"dialogs", L"grid", L"theme", L"outlook", L"companions", L"framework"};
inline constexpr wchar_t kTestFolder[] = L"tests";

// Every file of the product folders with one of the extensions.
inline std::vector<fs::path> ProductFiles(const std::vector<std::wstring>& extensions) {
    std::vector<fs::path> files;
    for (const wchar_t* folder : kProductFolders) {
        const fs::path root = fs::path(TAVIK_SOURCE_DIR) / folder;
        for (auto entry = fs::recursive_directory_iterator(root);
             entry != fs::recursive_directory_iterator(); ++entry) {
            if (entry->is_directory() && entry->path().filename() == kTestFolder) {
                entry.disable_recursion_pending();
            } else if (entry->is_regular_file() &&
                       std::find(extensions.begin(), extensions.end(),
                                 entry->path().extension().wstring()) != extensions.end()) {
                files.push_back(entry->path());
            }
        }
    }
    return files;
}

inline std::string FileText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

} // namespace product_texts

// A text id as a header of the program names it.
struct NamedTextId {
    std::string name; // "kStrSyncWarning"
    int id = 0;
    std::string header; // the header's file name
};

// Every "constexpr int kStr... = N;" in the headers of the program's sources.
inline std::vector<NamedTextId> ProductTextIds() {
    static const std::regex kTextId(R"(constexpr\s+int\s+(kStr[A-Z]\w*)\s*=\s*(\d+)\s*;)");
    std::vector<NamedTextId> ids;
    for (const auto& header : product_texts::ProductFiles({L".h"})) {
        const std::string text = product_texts::FileText(header);
        for (std::sregex_iterator match(text.begin(), text.end(), kTextId), end; match != end;
             ++match) {
            ids.push_back(
                {(*match)[1].str(), std::stoi((*match)[2].str()), header.filename().string()});
        }
    }
    return ids;
}

// A call in the program's sources: where it is ("OperationControl.cpp:67") and the text between
// its parentheses.
struct SourceCall {
    std::string where;
    std::string arguments;
};

// Every call of the member function on an object ("app.Name(", "app_->Name("), not its
// declarations and definitions, in the program's sources.
inline std::vector<SourceCall> ProductCallsOf(const std::string& function) {
    const std::regex call("(\\.|->)\\s*" + function + "\\s*\\(");
    std::vector<SourceCall> calls;
    for (const auto& source : product_texts::ProductFiles({L".cpp", L".h"})) {
        const std::string text = product_texts::FileText(source);
        for (std::sregex_iterator match(text.begin(), text.end(), call), end; match != end;
             ++match) {
            const size_t open = static_cast<size_t>(match->position() + match->length());
            size_t close = open;
            for (int depth = 1; close < text.size() && depth > 0; ++close) {
                depth += text[close] == '(' ? 1 : text[close] == ')' ? -1 : 0;
            }
            const auto line = std::count(text.begin(), text.begin() + match->position(), '\n') + 1;
            calls.push_back({source.filename().string() + ":" + std::to_string(line),
                             text.substr(open, close - 1 - open)});
        }
    }
    return calls;
}

// The phone database of the program folder, decoded by the file coder.
inline void LoadShippedPhoneDatabase(CPhoneDatabase& database) {
    CMessageBoxRecorder messages; // a missing coder server would show its message
    CZentabrelClient coder;
    const int loaded =
        database.Load(std::wstring(TAVIK_DIST_DIR) + L"\\" + kPhoneDatabaseFileName,
                      [&coder](const std::wstring& coded, const std::wstring& plain) {
                          return coder.Decode(coded, plain);
                      });
    EXPECT_EQ(loaded, 0);
}

// The placeholders of a format text: printf conversions whole ("%d", "%-5.2f", "%ls") and
// numbered inserts ("%1"); "%%" is a plain percent sign.
inline const std::wregex& PlaceholderPattern() {
    static const std::wregex kPlaceholder(
        LR"(%(%|[-+ #0]*(\d+|\*)?(\.(\d+|\*))?(hh|h|ll|l|L|w|I64|I32|I)?[diouxXeEfgGaAcsSpn]|\d+))");
    return kPlaceholder;
}

// The placeholders of the text in order, "%%" left out.
inline std::vector<std::wstring> Placeholders(const std::wstring& text) {
    std::vector<std::wstring> found;
    for (std::wsregex_iterator match(text.begin(), text.end(), PlaceholderPattern()), end;
         match != end; ++match) {
        if (match->str() != L"%%") {
            found.push_back(match->str());
        }
    }
    return found;
}

// The text with each placeholder replaced by the value given for it, "%%" by "%".
inline std::wstring
WithPlaceholdersFilled(const std::wstring& text,
                       const std::function<std::wstring(const std::wstring&)>& value) {
    std::wstring filled;
    auto rest = text.cbegin();
    for (std::wsregex_iterator match(text.begin(), text.end(), PlaceholderPattern()), end;
         match != end; ++match) {
        filled.append(rest, (*match)[0].first);
        filled += match->str() == L"%%" ? L"%" : value(match->str());
        rest = (*match)[0].second;
    }
    filled.append(rest, text.cend());
    return filled;
}
