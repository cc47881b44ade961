// Item texts of the column tree: a tree item holds the texts of all its columns in one string,
// each piece followed by a tab ("Inbox\t12\t"), column 0 being the tree's own label.
//
//     ColumnPiece(L"Inbox\t12\t", 1)              // L"12"
//     ColumnPiece(L"Inbox", 3)                    // L"" (fewer pieces than columns)
//     ReplaceColumnPiece(L"Inbox\t12\t", 3, 1, L"14")   // L"Inbox\t14\t\t"
#pragma once

#include <windows.h>

#include <string>

// The piece of column (0 = the label); empty when the text has fewer pieces or column < 0.
std::wstring ColumnPiece(const std::wstring& itemText, int column);

// The item text rebuilt for columnCount columns: column's piece replaced by piece, the others
// kept (empty where the text had none), each followed by a tab. A column outside the count
// changes no piece.
std::wstring ReplaceColumnPiece(const std::wstring& itemText, int columnCount, int column,
                                const std::wstring& piece);

// The width of text drawn on one line in the DC's font, prefix characters taken literally.
int TextWidth(HDC dc, const std::wstring& text);
