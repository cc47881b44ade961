/*
 * Handles path texts only. It turns "/" into "\", splits paths into components, resolves "." and
 * ".." against a root they cannot climb, and screens entry names against Windows naming rules.
 * CombinePath and FolderPrefix both go through ResolveDots, so a target and a folder prefix come
 * out in the same form. IsInsideFolder can then compare them with a plain starts_with.
 */
#include "ThemePath.h"

#include <algorithm>
#include <array>
#include <vector>

namespace brellomar {
namespace {

constexpr wchar_t kSeparator = L'\\';

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::wstring WithBackslashes(std::wstring_view path) {
    std::wstring result(path);
    std::replace(result.begin(), result.end(), L'/', kSeparator);
    return result;
}

// Empty components are kept: "\a\\b\" gives "", "a", "", "b", "", and "" gives one empty
// component. These empty items let RootComponentCount count root parts and let IsSafeEntryPath
// refuse roots. Only "\" splits, so callers convert "/" first.
std::vector<std::wstring> SplitComponents(std::wstring_view path) {
    std::vector<std::wstring> components;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(kSeparator, start);
        components.emplace_back(path.substr(start, end - start));
        if (end == std::wstring_view::npos) {
            return components;
        }
        start = end + 1;
    }
}

// The leading components that name the root: "" for a rooted path, "C:" for a drive, and
// "", "", server, share for a UNC path. A ".." cannot remove them.
std::size_t RootComponentCount(std::wstring_view path) {
    // "\\srv\share\x" splits into "", "", "srv", "share", "x", and the first four of these form
    // the root.
    if (path.starts_with(L"\\\\")) {
        return 4;
    }
    if (path.starts_with(L"\\") || (path.size() >= 2 && path[1] == L':')) {
        return 1;
    }
    return 0;
}

// On a rooted path, a ".." at the root is dropped: "C:\..\x" becomes "C:\x". On a relative path it
// is kept: "a\..\..\b" becomes "..\b".
void ApplyParentComponent(std::vector<std::wstring>& kept, std::size_t rootCount) {
    if (kept.size() > rootCount && kept.back() != L"..") {
        kept.pop_back();
    } else if (rootCount == 0) {
        kept.emplace_back(L"..");
    }
}

std::wstring ResolveDots(const std::wstring& path) {
    const std::vector<std::wstring> components = SplitComponents(path);
    const std::size_t rootCount = RootComponentCount(path);
    std::vector<std::wstring> kept;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::wstring& component = components[i];
        if (i < rootCount) {
            kept.push_back(component);
        } else if (component == L"..") {
            ApplyParentComponent(kept, rootCount);
        } else if (component != L".") {
            kept.push_back(component);
        }
    }
    std::wstring result;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) {
            result += kSeparator;
        }
        result += kept[i];
    }
    // This keeps a trailing separator that the input had.
    if (EndsWithSeparator(path) && !EndsWithSeparator(result)) {
        result += kSeparator;
    }
    return result;
}

bool IsDeviceName(std::wstring_view name) {
    // The name is cut at its first "." and its trailing spaces are removed, so "Com1 .log" tests
    // as "COM1" and "nul.txt" as "NUL". Only ASCII a to z are uppercased.
    std::wstring base(name.substr(0, name.find(L'.')));
    while (!base.empty() && base.back() == L' ') {
        base.pop_back();
    }
    std::transform(base.begin(), base.end(), base.begin(),
                   [](wchar_t c) { return (c >= L'a' && c <= L'z') ? wchar_t(c - 32) : c; });
    constexpr std::array<std::wstring_view, 6> kDevices = {L"CON", L"PRN",    L"AUX",
                                                           L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(kDevices.begin(), kDevices.end(), base) != kDevices.end()) {
        return true;
    }
    // COM1..COM9 and LPT1..LPT9; Windows also takes 0 and the superscript digits 1, 2 and 3.
    constexpr std::wstring_view kPortDigits = L"0123456789\u00B9\u00B2\u00B3";
    return base.size() == 4 && (base.starts_with(L"COM") || base.starts_with(L"LPT")) &&
           kPortDigits.find(base[3]) != std::wstring_view::npos;
}

// The name must not be empty, because back() is called on it; IsSafeEntryPath refuses empty
// components before calling this. The refused set includes ":", which rules out drives and
// alternate streams.
bool IsPlainFileName(std::wstring_view name) {
    constexpr std::wstring_view kRefused = L"<>:\"|?*";
    for (const wchar_t c : name) {
        if (c < 0x20 || kRefused.find(c) != std::wstring_view::npos) {
            return false;
        }
    }
    return name.back() != L'.' && name.back() != L' ' && !IsDeviceName(name);
}

} // namespace

bool IsAbsolutePath(std::wstring_view path) {
    return path.starts_with(L"\\\\") || (path.find(L':') == 1);
}

bool EndsWithSeparator(std::wstring_view path) {
    return !path.empty() && IsSeparator(path.back());
}

std::wstring CombinePath(std::wstring_view base, std::wstring_view relative) {
    const std::wstring baseText = WithBackslashes(base);
    const std::wstring relativeText = WithBackslashes(relative);
    // An absolute relative part is returned without resolving dots.
    if (baseText.empty() || IsAbsolutePath(relativeText)) {
        return relativeText;
    }
    if (EndsWithSeparator(baseText)) {
        return ResolveDots(baseText + relativeText);
    }
    return ResolveDots(baseText + kSeparator + relativeText);
}

// "C:/t/x/.." becomes "C:\t\", and "C:\t\" stays "C:\t\".
std::wstring FolderPrefix(std::wstring_view folder) {
    std::wstring prefix = ResolveDots(WithBackslashes(folder));
    if (!EndsWithSeparator(prefix)) {
        prefix += kSeparator;
    }
    return prefix;
}

bool IsInsideFolder(std::wstring_view target, std::wstring_view folderPrefix) {
    // The target must be strictly longer than the prefix. The entry "." resolves to "C:\t" itself,
    // which this check refuses.
    return target.size() > folderPrefix.size() && target.starts_with(folderPrefix);
}

bool IsSafeEntryPath(std::wstring_view entryPath) {
    for (const std::wstring& component : SplitComponents(WithBackslashes(entryPath))) {
        if (component.empty()) {
            return false;
        }
        if (component != L"." && component != L".." && !IsPlainFileName(component)) {
            return false;
        }
    }
    return true;
}

std::wstring ParentFolder(std::wstring_view path) {
    // Only "\" is searched, so "C:\t\a.txt" gives "C:\t\".
    const std::size_t last = path.find_last_of(kSeparator);
    return last == std::wstring_view::npos ? std::wstring()
                                           : std::wstring(path.substr(0, last + 1));
}

} // namespace brellomar
