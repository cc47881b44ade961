/*
 * Reads the comma-separated pieces into a zero-initialized LOGFONTW, numbers first and the face
 * name last.
 */
#include "FontDesc.h"

#include "StringUtil.h"

#include <vector>

namespace {

const int kFaceNamePiece = 13;

} // namespace

LOGFONTW ParseFontDesc(const std::wstring& text) {
    std::vector<std::wstring> pieces;
    SplitString(text, pieces, L",");
    auto number = [&pieces](int index) { return ParseDecimal(GetAtSafe(pieces, index)); };
    // The cast keeps the low 8 bits, so 300 becomes 44.
    auto byte = [&number](int index) { return static_cast<BYTE>(number(index)); };

    LOGFONTW font = {};
    font.lfHeight = number(0);
    font.lfWidth = number(1);
    font.lfEscapement = number(2);
    font.lfOrientation = number(3);
    font.lfWeight = number(4);
    font.lfItalic = byte(5);
    font.lfUnderline = byte(6);
    font.lfStrikeOut = byte(7);
    font.lfCharSet = byte(8);
    font.lfOutPrecision = byte(9);
    font.lfClipPrecision = byte(10);
    font.lfQuality = byte(11);
    font.lfPitchAndFamily = byte(12);
    // LF_FACESIZE - 1 leaves room for the terminator. copy writes none, so the zero comes from the
    // initialized font.
    const std::wstring face = GetAtSafe(pieces, kFaceNamePiece).substr(0, LF_FACESIZE - 1);
    face.copy(font.lfFaceName, face.size());
    return font;
}
