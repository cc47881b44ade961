/*
 * Checks the SMS text and record rules on their own, without a phone. It covers number filtering,
 * septet counting with its coding choice, and the split of a text into parts. It also covers
 * decoding a record's status fields, whether a record may be written, and the fields FillSmsFields
 * derives. Each test runs a table of cases through one function and compares every output, with
 * SmsRecord and Repeat building the inputs.
 */
#include "SmsTextRules.h"
#include "TavikApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A record carrying only the four status fields that decoding and the writable check read.
RecValue SmsRecord(const wchar_t* status, const wchar_t* box, const wchar_t* flag9,
                   const wchar_t* flag10) {
    RecValue record;
    record.SetValue(kSmsFieldStatus, status);
    record.SetValue(kSmsFieldBoxCode, box);
    record.SetValue(kSmsFieldStatusFlag9, flag9);
    record.SetValue(kSmsFieldStatusFlag10, flag10);
    return record;
}

TEST(FilterPhoneNumber, KeepsOnlyNumberCharacters) {
    // Digits, '+', '*', '#', 'p' and an uppercase 'W' stay; spaces, brackets, dashes, other
    // letters and a lowercase 'w' go, so a bare name gives an empty string.
    EXPECT_EQ(FilterPhoneNumber(L"+886 (2) 1234-5678 ext W1"), L"+886212345678W1");
    EXPECT_EQ(FilterPhoneNumber(L"*31#p0w"), L"*31#p0");
    EXPECT_EQ(FilterPhoneNumber(L"Anna"), L"");
}

TEST(CountGsmText, SeptetsForTheGsmAlphabetCharactersOtherwise) {
    struct Case {
        const wchar_t* text;
        int length;
        int coding;
    };
    const Case cases[] = {
        {L"Hello", 5, kSmsCodingGsm},
        {L"a{b", 4, kSmsCodingGsm},
        {L"\u20AC", 2, kSmsCodingGsm},
        {L"^{}\\[~]|", 16, kSmsCodingGsm},
        // Form feed is in the extension table: two septets, and no reason for UCS-2.
        {L"a\fb", 4, kSmsCodingGsm},
        {L"@_\r\n\u00E9\u00DF\u03A9", 7, kSmsCodingGsm},
        {L"", 0, kSmsCodingGsm},
        {L"\u4E2D", 1, kSmsCodingUcs2},
        {L"Hi \u4E2D{", 5, kSmsCodingUcs2},
        {L"`", 1, kSmsCodingUcs2},
        {L"\u00E7", 1, kSmsCodingUcs2},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that each case, the empty text included, shows that a coding gets
        // written.
        int coding = -1;
        // The expected length labels a failing case.
        EXPECT_EQ(CTavikApp::CountGsmText(c.text, coding), c.length) << c.length;
        EXPECT_EQ(coding, c.coding) << c.length;
    }
}

// Concatenates piece the given number of times; zero or fewer gives an empty string.
std::wstring Repeat(const std::wstring& piece, int times) {
    std::wstring text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The parts a text is sent in: a character of two septets or units never straddles two parts.
TEST(SplitSmsText, PartsAsSentNeverSplittingACharacter) {
    // U+1F600 lies outside the basic plane: two UTF-16 units.
    const std::wstring emoji = L"\U0001F600";
    struct Case {
        const char* name;
        std::wstring text;
        SmsParts_s parts; // coding, length, part size, parts, in the last part
    };
    // Worked numbers: 307 septets fill 153 + 153 + 1. After 152 a's one septet is left, too few
    // for a two-septet euro, so the euro opens part two with 2 + 10 = 12. After 151 a's a '[' fits
    // septets 152 and 153. Parts that end one short need ten parts for 1377 septets, which nine
    // full parts would hold. In UCS-2, 71 units split 67 + 4, and an emoji at units 67 and 68
    // moves whole to part two, 2 + 5 = 7. A single part holds 160 septets or 70 units.
    const Case cases[] = {
        {"empty", L"", {kSmsCodingGsm, 0, 160, 0, 0}},
        {"one part holds an extension character at its end", Repeat(L"a", 158) + L"\u20AC",
         {kSmsCodingGsm, 160, 160, 1, 160}},
        {"joined parts of 153 septets", Repeat(L"a", 307), {kSmsCodingGsm, 307, 153, 3, 1}},
        {"an escape never ends a part without its character",
         Repeat(L"a", 152) + L"\u20AC" + Repeat(L"a", 10), {kSmsCodingGsm, 164, 153, 2, 12}},
        {"an extension character that fits the part's end stays",
         Repeat(L"a", 151) + L"[" + Repeat(L"a", 10), {kSmsCodingGsm, 163, 153, 2, 10}},
        {"form feed is an extension character too",
         Repeat(L"a", 152) + L"\f" + Repeat(L"a", 10), {kSmsCodingGsm, 164, 153, 2, 12}},
        {"parts left one short: ten parts for 1377 septets",
         Repeat(Repeat(L"a", 152) + L"\u20AC", 8) + Repeat(L"a", 145),
         {kSmsCodingGsm, 1377, 153, 10, 1}},
        {"UCS-2 units one each", Repeat(L"\u4E2D", 71), {kSmsCodingUcs2, 71, 67, 2, 4}},
        {"a character outside the basic plane opens the next part",
         Repeat(L"\u4E2D", 66) + emoji + Repeat(L"\u4E2D", 5), {kSmsCodingUcs2, 73, 67, 2, 7}},
        {"one part holds such a character at its end", Repeat(L"\u4E2D", 68) + emoji,
         {kSmsCodingUcs2, 70, 70, 1, 70}},
    };
    for (const Case& c : cases) {
        const SmsParts_s parts = SplitSmsText(c.text);
        EXPECT_EQ(parts.Coding, c.parts.Coding) << c.name;
        EXPECT_EQ(parts.Length, c.parts.Length) << c.name;
        EXPECT_EQ(parts.PartSize, c.parts.PartSize) << c.name;
        EXPECT_EQ(parts.Parts, c.parts.Parts) << c.name;
        EXPECT_EQ(parts.InLastPart, c.parts.InLastPart) << c.name;
    }
}

TEST(DecodeSmsStatus, BoxStateAndFlagFromTheStatusFields) {
    struct Case {
        RecValue record;
        SmsStatus_s status;
    };
    const Case cases[] = {
        {SmsRecord(L"3", L"2", L"1", L"0"), {1, 1, 0}},
        {SmsRecord(L"3", L"12", L"1", L"0"), {-1, 1, 0}},
        {SmsRecord(L"7", L"11", L"", L""), {2, 3, 0}},
        {SmsRecord(L"5", L"10", L"1", L"0"), {1, 2, 0}},
        {SmsRecord(L"11", L"9", L"1", L"0"), {0, 4, 1}},
        {SmsRecord(L"1", L"5", L"1", L"0"), {3, 0, 1}},
        {SmsRecord(L"3", L"0", L"0", L"0"), {0, 1, 1}},
        {SmsRecord(L"3", L"0", L"1", L"1"), {0, 1, 1}},
        {SmsRecord(L"3", L"-1", L"1", L"0"), {-1, 1, 0}},
    };
    for (const Case& c : cases) {
        SmsStatus_s status;
        // The return value must equal the State written into the status in every case.
        EXPECT_EQ(CTavikApp::DecodeSmsStatus(c.record, status), c.status.State);
        EXPECT_EQ(status.Box, c.status.Box) << "box code " << c.record.GetValue(kSmsFieldBoxCode);
        EXPECT_EQ(status.State, c.status.State);
        EXPECT_EQ(status.Flag, c.status.Flag) << "box code " << c.record.GetValue(kSmsFieldBoxCode);
    }
}

// Only status and box codes the cases treat as known, with flag 9 set to 1, are writable: status
// 9, box 12 or 5, or flag 9 of 0 each make the record unwritable.
TEST(IsSmsRecordWritable, OnlyKnownBoxesAndStatesWithoutTheFlag) {
    struct Case {
        RecValue record;
        int writable;
    };
    const Case cases[] = {
        {SmsRecord(L"3", L"2", L"1", L"0"), 1}, {SmsRecord(L"7", L"3", L"1", L"0"), 1},
        {SmsRecord(L"9", L"2", L"1", L"0"), 0}, {SmsRecord(L"3", L"12", L"1", L"0"), 0},
        {SmsRecord(L"3", L"5", L"1", L"0"), 0}, {SmsRecord(L"3", L"2", L"0", L"0"), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTavikApp::IsSmsRecordWritable(c.record), c.writable)
            << c.record.GetValue(kSmsFieldStatus) << "/" << c.record.GetValue(kSmsFieldBoxCode);
    }
}

// The empty, blank and name-only entries of ";;0911222333; ;Anna" leave a recipient count of 1.
// Status, box code and coding come from status, storage, box choice, set-status flag and text
// together.
TEST(FillSmsFields, DerivedFieldsFromRecipientsStatusStorageAndText) {
    struct Case {
        const wchar_t* recipients;
        const wchar_t* status;
        const wchar_t* text;
        int storage;
        int boxChoice;
        int setStatus;
        const wchar_t* count;
        const wchar_t* newStatus;
        const wchar_t* boxCode;
        const wchar_t* coding;
    };
    const Case cases[] = {
        {L";;0911222333; ;Anna", L"3", L"Hi", 0, 0, 0, L"1", L"3", L"0", L"0"},
        {L"0911222333;0922333444", L"", L"\u4E2D", 2, 2, 1, L"2", L"7", L"11", L"2"},
        {L"0911", L"1", L"Hi", 1, 1, 1, L"1", L"5", L"10", L"0"},
        {L"0911", L"3", L"Hi", 1, 0, 1, L"1", L"1", L"8", L"0"},
        {L"0911", L"5", L"Hi", 0, 0, 0, L"1", L"5", L"2", L"0"},
        {L"0911", L"9", L"Hi", 0, 5, 1, L"1", L"9", L"-1", L"0"},
        {L"", L"-3", L"", 3, 0, 0, L"0", L"-3", L"-1", L"0"},
    };
    for (const Case& c : cases) {
        RecValue record;
        record.SetValue(kSmsFieldRecipients, c.recipients);
        record.SetValue(kSmsFieldStatus, c.status);
        record.SetValue(kSmsFieldText, c.text);
        record.SetValue(kSmsFieldStatusFlag9, L"0");
        record.SetValue(kSmsFieldStatusFlag10, L"1");
        // An empty field list is enough for these derived fields.
        CTavikApp::FillSmsFields(record, RecFieldList(), c.storage, c.boxChoice, c.setStatus);
        SCOPED_TRACE(testing::Message() << "recipients \"" << c.recipients << "\"");
        EXPECT_EQ(record.GetValue(kSmsFieldRecipientCount), c.count);
        EXPECT_EQ(record.GetValue(kSmsFieldStatus), c.newStatus);
        EXPECT_EQ(record.GetValue(kSmsFieldBoxCode), c.boxCode);
        // The coding field holds 0 for the GSM texts and 2 for the CJK one.
        EXPECT_EQ(record.GetValue(kSmsFieldCoding), c.coding);
        // The flags come out as 1 and 0, whatever they held; here they were given 0 and 1.
        EXPECT_EQ(record.GetValue(kSmsFieldStatusFlag9), L"1");
        EXPECT_EQ(record.GetValue(kSmsFieldStatusFlag10), L"0");
    }
}

} // namespace
