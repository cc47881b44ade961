/*
 * Splits and rebuilds the tab-separated item texts of the column tree, and measures a text's width
 * on one line in a DC. ColumnPiece skips one tab per column before the wanted piece, and
 * ReplaceColumnPiece rebuilds the whole string piece by piece through it.
 */
#include "ColumnText.h"

namespace {

constexpr wchar_t kColumnSeparator = L'\t';

} // namespace

std::wstring ColumnPiece(const std::wstring& itemText, int column) {
    if (column < 0) {
        return {};
    }
    size_t start = 0;
    for (int skipped = 0; skipped < column; ++skipped) {
        const size_t separator = itemText.find(kColumnSeparator, start);
        if (separator == std::wstring::npos) {
            return {};
        }
        start = separator + 1;
    }
    const size_t end = itemText.find(kColumnSeparator, start);
    // A last piece without a closing tab runs to the end: ColumnPiece(L"A\tB", 1) gives L"B".
    return itemText.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

std::wstring ReplaceColumnPiece(const std::wstring& itemText, int columnCount, int column,
                                const std::wstring& piece) {
    std::wstring rebuilt;
    for (int i = 0; i < columnCount; ++i) {
        // Each ColumnPiece call rescans the text from its start, so the work grows with
        // columnCount times the text length.
        rebuilt += i == column ? piece : ColumnPiece(itemText, i);
        rebuilt += kColumnSeparator;
    }
    return rebuilt;
}

int TextWidth(HDC dc, const std::wstring& text) {
    RECT bounds{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    return bounds.right - bounds.left;
}
