/*
 * Classifies each character against the GSM 7-bit default alphabet, and builds the SMS length
 * count and the part splitter on that. CountGsmText picks the coding from the first character that
 * has no septet count. SplitSmsText uses that length to choose between one part and joined parts,
 * then walks the text with CharacterSize, which sizes characters by the same coding.
 * DecodeSmsStatus only reads the record's fields, and SetSmsBoxFromStatus writes the decoded box
 * back onto the record.
 */
#include "SmsTextRules.h"

#include "StringUtil.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::wstring_view kPhoneNumberSigns = L"+p*#W";

// The characters outside the ranges LF, CR, space to "Z", a-z and "_" that take one septet.
constexpr std::wstring_view kGsmSingleSeptetExtras =
    L"\u00A3\u00A5\u00E8\u00E9\u00F9\u00EC\u00F2\u00C7\u00D8\u00F8\u00C5\u00E5\u00C6\u00E6"
    L"\u00DF\u00C9\u00A4\u00A1\u00C4\u00D6\u00D1\u00DC\u00A7\u00BF\u00E4\u00F6\u00F1\u00FC"
    L"\u00E0\u0394\u03A6\u0393\u039B\u03A9\u03A0\u03A8\u03A3\u0398\u039E";
// The extension table: an escape septet and the character's own.
constexpr std::wstring_view kGsmDoubleSeptet = L"\f^{}\\[~]|\u20AC";

constexpr int kGsmSinglePart = 160;
constexpr int kGsmJoinedPart = 153;
constexpr int kUcs2SinglePart = 70;
constexpr int kUcs2JoinedPart = 67;

// Septets of a character of the GSM 7-bit default alphabet; 0 for any other character.
int GsmSeptets(wchar_t c) {
    // Characters in these ranges and the listed extras cost one septet. A character in neither
    // list gets 0, which CountGsmText takes as the switch to UCS-2.
    if (c == L'\n' || c == L'\r' || (c >= L' ' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
        c == L'_' || kGsmSingleSeptetExtras.find(c) != std::wstring_view::npos) {
        return 1;
    }
    return kGsmDoubleSeptet.find(c) != std::wstring_view::npos ? 2 : 0;
}

// Septets or units of the character that begins at text[i], all of which one part must carry.
int CharacterSize(const std::wstring& text, size_t i, int coding) {
    if (coding == kSmsCodingGsm) {
        return GsmSeptets(text[i]);
    }
    // A high surrogate counts 2 only when a low surrogate follows, so both halves land in one
    // part; a lone half counts 1.
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

} // namespace

std::wstring FilterPhoneNumber(const std::wstring& text) {
    std::wstring number;
    std::copy_if(text.begin(), text.end(), std::back_inserter(number), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || kPhoneNumberSigns.find(c) != std::wstring_view::npos;
    });
    return number;
}

int DecodeSmsStatus(RecValue record, SmsStatus_s& status) {
    const int statusCode = ParseDecimal(record.GetValue(kSmsFieldStatus));
    const int boxCode = ParseDecimal(record.GetValue(kSmsFieldBoxCode));
    const std::wstring flag9 = record.GetValue(kSmsFieldStatusFlag9);
    const std::wstring flag10 = record.GetValue(kSmsFieldStatusFlag10);
    // A missing flag field reads as the value that sets no flag. Flag is therefore 1 only for an
    // explicit 0 in field 9 or an explicit 1 in field 10.
    const int c = flag9.empty() ? 1 : ParseDecimal(flag9);
    const int d = flag10.empty() ? 0 : ParseDecimal(flag10);

    status.Flag = (c == 0 || d == 1) ? 1 : 0;
    switch (statusCode) {
    case 3:
        status.State = 1;
        break;
    case 5:
        status.State = 2;
        break;
    case 7:
        status.State = 3;
        break;
    case 9:
    case 11:
    case 13:
        status.State = 4;
        status.Flag = 1;
        break;
    default:
        status.State = 0;
        break;
    }
    switch (boxCode) {
    case 1:
    case 5:
        status.Box = 3;
        status.Flag = 1;
        break;
    case 2:
    case 6:
        status.Box = 1;
        break;
    case 3:
    case 7:
        status.Box = 2;
        break;
    case 10:
    case 11:
        // Box codes 10 and 11 follow the state: status 7 gives state 3 and box 2, and any other
        // status gives box 1.
        status.Box = status.State == 3 ? 2 : 1;
        break;
    default:
        // The unlisted codes 0, 4, 8 and 9 give box 0, and anything outside 0-11 gives -1.
        status.Box = (boxCode >= 0 && boxCode <= 11) ? 0 : -1;
        break;
    }
    return status.State;
}

void SetSmsBoxFromStatus(RecValue& record) {
    SmsStatus_s status;
    DecodeSmsStatus(record, status);
    record.SetSmsBox(status.Box);
}

int CountGsmText(const std::wstring& text, int& coding) {
    int septets = 0;
    for (wchar_t c : text) {
        const int count = GsmSeptets(c);
        // The whole text becomes UCS-2, and its length is its UTF-16 unit count, in which a
        // surrogate pair counts 2.
        if (count == 0) {
            coding = kSmsCodingUcs2;
            return static_cast<int>(text.size());
        }
        septets += count;
    }
    coding = kSmsCodingGsm;
    return septets;
}

SmsParts_s SplitSmsText(const std::wstring& text) {
    SmsParts_s split;
    split.Length = CountGsmText(text, split.Coding);
    const bool gsm = split.Coding == kSmsCodingGsm;
    const int singlePart = gsm ? kGsmSinglePart : kUcs2SinglePart;
    if (split.Length <= singlePart) {
        split.PartSize = singlePart;
        split.Parts = split.Length > 0 ? 1 : 0;
        split.InLastPart = split.Length;
        return split;
    }
    split.PartSize = gsm ? kGsmJoinedPart : kUcs2JoinedPart;
    split.Parts = 1;
    for (size_t i = 0; i < text.size();) {
        const int size = CharacterSize(text, i, split.Coding);
        // A character that would overflow the part opens a new one. For example, with 152 septets
        // used, a 2-septet extension character ends the part at 152 of 153. A text of 161
        // single-septet characters gives 2 parts with 8 in the last.
        if (split.InLastPart + size > split.PartSize) {
            ++split.Parts;
            split.InLastPart = 0;
        }
        split.InLastPart += size;
        // A GSM character is one wchar_t whatever its septet count, while a UCS-2 surrogate pair
        // spans two.
        i += gsm ? 1 : static_cast<size_t>(size);
    }
    return split;
}
