/*
 * Table-driven tests of the text and record rules used for sending SMS and writing records. They
 * cover GSM or UCS-2 length counting and the choice of coding, cutting text to a limit, filtering
 * dial characters, and checks of whether a record is worth writing. They also cover splitting a
 * recipients string into number and name entries, and decoding an SMS record's status, box and
 * flag. Each test walks a table of cases and labels a failure with the case's name, text or code.
 * Records are built by setting values at field ids, against definitions with ids 0-9.
 */
#include "SmsRules.h"
#include "TavikApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// U+1F600, outside the Basic Multilingual Plane: a surrogate pair in UTF-16.
const std::wstring kEmoji = L"\U0001F600";

// CountGsmText returns the length and sets the coding through its reference; starting coding at -1
// shows that every case writes it. In GSM, extension characters count twice: "^{}\\[~]|€" has 9
// characters and gives 18, and "5 €" gives 4. CR and LF count one each. Once any character falls
// outside the alphabet, the coding becomes UCS-2 and the length counts UTF-16 units: "中文{€" gives
// 4, and "Hi " plus the emoji gives 5.
TEST(CountGsmText, AlphabetEdgesExtensionCharactersAndSurrogatePairs) {
    struct Case {
        std::wstring text;
        int length;
        int coding;
    };
    const Case cases[] = {
        {L" ?@AZaz_", 8, kSmsCodingGsm},
        {L"\u00A3\u00A5\u00E8\u00E9\u00F9\u00EC\u00F2\u00C7\u00D8\u00F8\u00C5\u00E5\u00C6\u00E6"
         L"\u00DF\u00C9\u00A4\u00A1\u00C4\u00D6\u00D1\u00DC\u00A7\u00BF\u00E4\u00F6\u00F1\u00FC"
         L"\u00E0\u0394\u03A6\u0393\u039B\u03A9\u03A0\u03A8\u03A3\u0398\u039E",
         39, kSmsCodingGsm},
        {L"^{}\\[~]|\u20AC", 18, kSmsCodingGsm},
        {L"5 \u20AC", 4, kSmsCodingGsm},
        {L"Line\r\nnext", 10, kSmsCodingGsm},
        // Characters just outside the alphabet: grave accent, DEL, tab, cent sign, Greek small.
        {L"a`", 2, kSmsCodingUcs2},
        {L"a\x7F", 2, kSmsCodingUcs2},
        {L"a\tb", 3, kSmsCodingUcs2},
        {L"\u00A2", 1, kSmsCodingUcs2},
        {L"\u03B1", 1, kSmsCodingUcs2},
        // UCS-2 counts characters: extension characters no longer take two.
        {L"\u4E2D\u6587{\u20AC", 4, kSmsCodingUcs2},
        // A surrogate pair is two UTF-16 code units, as UCS-2 sending carries it.
        {kEmoji, 2, kSmsCodingUcs2},
        {L"Hi " + kEmoji, 5, kSmsCodingUcs2},
    };
    for (const Case& c : cases) {
        int coding = -1;
        // The text's size labels a failing case.
        EXPECT_EQ(CTavikApp::CountGsmText(c.text, coding), c.length) << c.text.size();
        EXPECT_EQ(coding, c.coding) << c.text.size();
    }
}

TEST(LimitFieldText, CutsToTheLimitOfTheTextsCoding) {
    // chinese100 is 100 UCS-2 characters. gsm200 is 200 characters whose GSM count would be 300,
    // since each "a{" pair counts 1 plus 2.
    const std::wstring chinese100(100, L'\u4E2D');
    std::wstring gsm200;
    for (int i = 0; i < 100; ++i) {
        gsm200 += L"a{";
    }
    struct Case {
        const char* name;
        std::wstring text;
        int limit;
        int ucs2Limit;
        std::wstring expected;
    };
    // A ucs2Limit of -1 makes UCS-2 text take half the limit (160 gives 80); a non-negative
    // ucs2Limit replaces that (70). A negative limit cuts nothing, and so does a negative
    // ucs2Limit for UCS-2 text, even with limit 20. GSM text ignores ucs2Limit: "€€€" with limit 2
    // keeps two characters. "ab" + emoji + "c" is 5 units of UCS-2. Limit 6 halves to 3, which
    // would end inside the pair, so only "ab" stays; a ucs2Limit of 4 keeps the whole pair.
    const Case cases[] = {
        {"UCS-2 takes half the limit", chinese100, 160, -1, chinese100.substr(0, 80)},
        {"UCS-2 takes its own limit", chinese100, 160, 70, chinese100.substr(0, 70)},
        {"GSM counts characters, not septets", gsm200, 160, -1, gsm200.substr(0, 160)},
        {"GSM ignores the UCS-2 limit", L"\u20AC\u20AC\u20AC", 2, 1, L"\u20AC\u20AC"},
        {"a text at its limit stays", L"abcde", 5, -1, L"abcde"},
        {"a shorter text stays", L"abc", 160, -1, L"abc"},
        {"a negative limit cuts nothing", chinese100, -1, -1, chinese100},
        {"a negative UCS-2 limit cuts nothing", chinese100, 20, -5, chinese100},
        {"a surrogate pair is not split", L"ab" + kEmoji + L"c", 6, -1, L"ab"},
        {"a whole surrogate pair fits", L"ab" + kEmoji + L"c", 6, 4, L"ab" + kEmoji},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LimitFieldText(c.text, c.limit, c.ucs2Limit), c.expected) << c.name;
    }
}

// Only ASCII digits and +, p, *, # and W are kept. Blanks, brackets, other letters and non-ASCII
// digits are dropped, so "+49 (30) 901820" becomes "+4930901820".
TEST(FilterPhoneNumber, KeepsExactlyTheDialCharacters) {
    struct Case {
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"0123456789+p*#W", L"0123456789+p*#W"},
        // Only lower-case p and upper-case W are dial characters.
        {L"1P2w3", L"123"},
        // Full-width and Arabic-Indic digits are not ASCII digits.
        {L"\uFF11\u0661 5", L"5"},
        {L"", L""},
        {L"+49 (30) 901820", L"+4930901820"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterPhoneNumber(c.text), c.expected) << c.text.size();
    }
}

// Field definitions with the ids 0-9, valid except those listed.
RecFieldList FieldsValidExcept(std::initializer_list<int> invalidIds) {
    // Each definition is valid unless its id is listed in invalidIds.
    RecFieldList fields;
    for (int id = 0; id < 10; ++id) {
        RecField_s field;
        field.FieldID = id;
        field.ValidField = std::find(invalidIds.begin(), invalidIds.end(), id) == invalidIds.end();
        fields.Add(field);
    }
    return fields;
}

RecValue RecordWith(int fieldId, const std::wstring& value) {
    RecValue record;
    record.SetValue(fieldId, value);
    return record;
}

// A number counts only in a valid field that the cases treat as a number field: 2 is the first and
// 7 the last, while 1 (the name) and 8 are outside. The value needs at least one dial character,
// so "ext. 5" passes by its 5. With no definitions, nothing counts.
TEST(HasPhoneNumber, AValidNumberFieldMustHoldDialCharacters) {
    struct Case {
        const char* name;
        RecValue record;
        RecFieldList fields;
        int expected;
    };
    const Case cases[] = {
        {"first number field", RecordWith(2, L"0911"), FieldsValidExcept({}), 1},
        {"last number field", RecordWith(7, L"#31#"), FieldsValidExcept({}), 1},
        {"a number among letters", RecordWith(4, L"ext. 5"), FieldsValidExcept({}), 1},
        {"letters only", RecordWith(3, L"Anna"), FieldsValidExcept({}), 0},
        {"field not valid", RecordWith(5, L"0911"), FieldsValidExcept({5}), 0},
        {"name field", RecordWith(1, L"0911"), FieldsValidExcept({}), 0},
        {"beyond the number fields", RecordWith(8, L"0911"), FieldsValidExcept({}), 0},
        {"no definitions", RecordWith(2, L"0911"), RecFieldList(), 0},
        {"empty record", RecValue(), FieldsValidExcept({}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasPhoneNumber(c.record, c.fields), c.expected) << c.name;
    }
}

// The result is 0 only when field 1 is valid and empty. A value in field 2 does not help. If field
// 1 is invalid, or there are no definitions, the record is still worth writing (1).
TEST(HasTodoText, OnlyAnEmptyValidTextFieldIsNotWorthWriting) {
    EXPECT_EQ(HasTodoText(RecordWith(1, L"Buy milk"), FieldsValidExcept({})), 1);
    EXPECT_EQ(HasTodoText(RecordWith(2, L"high"), FieldsValidExcept({})), 0);
    EXPECT_EQ(HasTodoText(RecValue(), FieldsValidExcept({1})), 1);
    EXPECT_EQ(HasTodoText(RecValue(), RecFieldList()), 1);
}

// The cases split entries at ';', or at ',' when no ';' is present, and mixing both fails. Each
// entry is a number, optionally followed by a bracketed name that may hold commas. A blank text
// succeeds with no entries. On failure, numbers is emptied, and second keeps what was read before
// the failing entry: "111;22a" leaves 111.
TEST(ResolveRecipients, EntriesBySemicolonThenByComma) {
    struct Case {
        std::wstring text;
        int result;
        std::vector<std::wstring> numbers; // "number/name" of each entry
        std::vector<std::wstring> second;
    };
    const Case cases[] = {
        {L"123[Anna];456", 0, {L"123/Anna", L"456/"}, {L"123/Anna", L"456/"}},
        // The form the sender writes back into its recipients box.
        {L"111 [Ann] ; 222 [Bob]", 0, {L"111/Ann", L"222/Bob"}, {L"111/Ann", L"222/Bob"}},
        {L"+886912 [Chen, Wei] ; 0911 []",
         0,
         {L"+886912/Chen, Wei", L"0911/"},
         {L"+886912/Chen, Wei", L"0911/"}},
        {L"111,222", 0, {L"111/", L"222/"}, {L"111/", L"222/"}},
        {L"111;", 0, {L"111/"}, {L"111/"}},
        {L"  ", 0, {}, {}},
        {L"111;22a", kResultBadRecipients, {}, {L"111/"}},
        {L"12-34", kResultBadRecipients, {}, {}},
        {L"111;;222", kResultBadRecipients, {}, {L"111/"}},
        {L"[Anna]", kResultBadRecipients, {}, {}},
        {L"123[Anna]x", kResultBadRecipients, {}, {}},
        // A second bracket pair would hide the number in it.
        {L"123 [Anna]] [456", kResultBadRecipients, {}, {}},
        {L"1,2;3,4", kResultBadRecipients, {}, {L"1/"}},
        {L"111;222,333", kResultBadRecipients, {}, {L"111/"}},
    };
    const auto entries = [](const std::vector<PhoneName_s>& list) {
        std::vector<std::wstring> texts;
        for (const PhoneName_s& entry : list) {
            texts.push_back(entry.Number + L"/" + entry.Name);
        }
        return texts;
    };
    for (const Case& c : cases) {
        // Both lists start with an "old" entry, so each case shows the lists are replaced and not
        // appended to.
        std::vector<PhoneName_s> numbers{{L"old", L"1"}};
        std::vector<PhoneName_s> second{{L"old", L"2"}};
        EXPECT_EQ(ResolveRecipients(c.text, numbers, second), c.result) << c.text;
        EXPECT_EQ(entries(numbers), c.numbers) << c.text;
        EXPECT_EQ(entries(second), c.second) << c.text;
    }
}

// Builds a record holding only the status code, the box code and the two status flag strings.
RecValue SmsStatusRecord(int status, int box, const wchar_t* flag9, const wchar_t* flag10) {
    RecValue record;
    record.SetValue(kSmsFieldStatus, std::to_wstring(status));
    record.SetValue(kSmsFieldBoxCode, std::to_wstring(box));
    record.SetValue(kSmsFieldStatusFlag9, flag9);
    record.SetValue(kSmsFieldStatusFlag10, flag10);
    return record;
}

TEST(DecodeSmsStatus, EveryStatusCode) {
    struct Case {
        int status;
        int state;
        int flag;
    };
    // Codes 0-2 decode to state 0, 3 to 1, 5 to 2 and 7 to 3. Codes 9, 11 and 13 decode to state 4
    // with flag 1, and 15 and -3 fall back to 0. The return value equals the state. With box code
    // 2, every row's Box is 1.
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 0},  {2, 0, 0},  {3, 1, 0},  {5, 2, 0},  {7, 3, 0},
        {9, 4, 1}, {11, 4, 1}, {13, 4, 1}, {15, 0, 0}, {-3, 0, 0},
    };
    for (const Case& c : cases) {
        SmsStatus_s status;
        EXPECT_EQ(CTavikApp::DecodeSmsStatus(SmsStatusRecord(c.status, 2, L"1", L"0"), status),
                  c.state)
            << c.status;
        EXPECT_EQ(status.State, c.state) << c.status;
        EXPECT_EQ(status.Flag, c.flag) << c.status;
        EXPECT_EQ(status.Box, 1) << c.status;
    }
}

TEST(DecodeSmsStatus, EveryBoxCodeForAReceivedAndADraftMessage) {
    struct Case {
        int boxCode;
        int boxReceived; // status 3, state 1
        int boxDraft;    // status 7, state 3
        int flag;
    };
    // For box codes 0-9, the Box follows the code modulo 4: 1 and 5 give 3 with flag 1, 2 and 6
    // give 1, 3 and 7 give 2, and 0, 4, 8 and 9 give 0. Codes 10 and 11 give 1 for a received
    // message but 2 for a draft. Codes -1 and 12 give -1.
    const Case cases[] = {
        {-1, -1, -1, 0}, {0, 0, 0, 0},  {1, 3, 3, 1},  {2, 1, 1, 0},    {3, 2, 2, 0},
        {4, 0, 0, 0},    {5, 3, 3, 1},  {6, 1, 1, 0},  {7, 2, 2, 0},    {8, 0, 0, 0},
        {9, 0, 0, 0},    {10, 1, 2, 0}, {11, 1, 2, 0}, {12, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SmsStatus_s received;
        SmsStatus_s draft;
        CTavikApp::DecodeSmsStatus(SmsStatusRecord(3, c.boxCode, L"1", L"0"), received);
        CTavikApp::DecodeSmsStatus(SmsStatusRecord(7, c.boxCode, L"1", L"0"), draft);
        EXPECT_EQ(received.Box, c.boxReceived) << c.boxCode;
        EXPECT_EQ(draft.Box, c.boxDraft) << c.boxCode;
        EXPECT_EQ(received.Flag, c.flag) << c.boxCode;
        EXPECT_EQ(draft.Flag, c.flag) << c.boxCode;
    }
}

TEST(DecodeSmsStatus, StatusFlagsAndTheirEmptyDefaults) {
    struct Case {
        const wchar_t* flag9;
        const wchar_t* flag10;
        int flag;
    };
    // The flag is 0 only for flag9 "1" with flag10 "0". Empty strings behave as those same values:
    // both empty gives 0, while "0" with empty, or empty with "1", gives 1.
    const Case cases[] = {
        {L"1", L"0", 0}, {L"", L"", 0},  {L"0", L"0", 1},
        {L"1", L"1", 1}, {L"0", L"", 1}, {L"", L"1", 1},
    };
    for (const Case& c : cases) {
        SmsStatus_s status;
        CTavikApp::DecodeSmsStatus(SmsStatusRecord(3, 2, c.flag9, c.flag10), status);
        EXPECT_EQ(status.Flag, c.flag) << "\"" << c.flag9 << "\" \"" << c.flag10 << "\"";
    }
}

} // namespace
