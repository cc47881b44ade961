/*
 * Reads typed values from one ControlStyle XML fragment. SetStyle parses it and remembers the
 * position of its root. Each read restores that position, walks the key's path part and fetches
 * the attribute named by its last part. Numbers, colours, points and sizes are parsed from that
 * string, comma-separated for the multi-value forms.
 */
#include "ThemeUtil.h"

#include "StringUtil.h"

#include <vector>

namespace {

constexpr wchar_t kControlStyleRoot[] = L"/ControlStyle";

// The numbers of a comma-separated value; pieces beyond the text read 0.
std::vector<std::wstring> SplitNumbers(const std::wstring& text) {
    std::vector<std::wstring> pieces;
    SplitString(text, pieces, L",");
    return pieces;
}

int NumberAt(const std::vector<std::wstring>& pieces, int index) {
    return ParseDecimal(GetAtSafe(pieces, index));
}

} // namespace

void ThemeUtil::SetStyle(const std::wstring& fragment) {
    // Reset before parsing, so a fragment without a ControlStyle root keeps no state from the
    // previous one.
    styleLoaded_ = false;
    stylePos_ = S_XmlNodeTag{};
    fragment_.SetDoc(fragment);
    if (fragment_.SeekPath(kControlStyleRoot)) {
        styleLoaded_ = true;
        stylePos_ = fragment_.GetPosition();
    }
}

std::wstring ThemeUtil::ReadString(const std::wstring& key, int* found) const {
    std::wstring value;
    if (styleLoaded_) {
        fragment_.RestorePos(stylePos_);
        const size_t slash = key.rfind(L'/');
        // A key whose only slash is its first character has slash 0 and is taken whole as an
        // attribute name; otherwise the text before the last slash is the element path.
        if (slash != std::wstring::npos && slash >= 1) {
            if (fragment_.SeekPath(std::wstring_view(key).substr(0, slash))) {
                value = fragment_.GetAttrib(std::wstring_view(key).substr(slash + 1));
            }
        } else {
            value = fragment_.GetAttrib(key);
        }
    }
    if (found) {
        *found = value.empty() ? 0 : 1;
    }
    return value;
}

int ThemeUtil::ReadInt(const std::wstring& key, int* found) const {
    return ParseDecimal(ReadString(key, found));
}

COLORREF ThemeUtil::ReadColour(const std::wstring& key, int* found) const {
    const std::vector<std::wstring> pieces = SplitNumbers(ReadString(key, found));
    return RGB(static_cast<BYTE>(NumberAt(pieces, 0)), static_cast<BYTE>(NumberAt(pieces, 1)),
               static_cast<BYTE>(NumberAt(pieces, 2)));
}

std::optional<COLORREF> ThemeUtil::ReadOptionalColour(const std::wstring& key) const {
    int found = 0;
    const COLORREF colour = ReadColour(key, &found);
    return found ? std::optional<COLORREF>(colour) : std::nullopt;
}

POINT ThemeUtil::ReadPoint(const std::wstring& key, int* found) const {
    const std::vector<std::wstring> pieces = SplitNumbers(ReadString(key, found));
    return POINT{NumberAt(pieces, 0), NumberAt(pieces, 1)};
}

SIZE ThemeUtil::ReadSize(const std::wstring& key, int* found) const {
    const std::vector<std::wstring> pieces = SplitNumbers(ReadString(key, found));
    return SIZE{NumberAt(pieces, 0), NumberAt(pieces, 1)};
}
