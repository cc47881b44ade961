// The SMS windows' rules as tables: the sender's counter and its refusal past nine parts, the
// page's box counts and captions, and the recipients text the picker and the sender write.
#include "RecipientsText.h"
#include "SmsBoxes.h"
#include "SmsCounter.h"
#include "TavikApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Repeat(const std::wstring& piece, int times) {
    std::wstring text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct CounterCase {
    const char* name;
    std::wstring text;
    // Empty when the text is refused.
    std::wstring shown;
};

// U+4E2D needs UCS-2; U+1F600 lies outside the basic plane (two UTF-16 units).
const CounterCase kCounterCases[] = {
    {"empty text", L"", L"0/160(0 SMS)"},
    {"one GSM character", L"a", L"1/159(1 SMS)"},
    {"one full GSM part", Repeat(L"a", 160), L"160/0(1 SMS)"},
    {"one past a GSM part: 153 per part", Repeat(L"a", 161), L"161/145(2 SMS)"},
    {"the euro sign counts two", L"\u20AC", L"2/158(1 SMS)"},
    {"an extension bracket counts two", L"a[b", L"4/156(1 SMS)"},
    {"an extension character crossing the part", Repeat(L"a", 159) + L"\u20AC",
     L"161/145(2 SMS)"},
    {"a form feed counts two and stays GSM", L"a\fb", L"4/156(1 SMS)"},
    // An escape and its character go into one part: a part with room for one septet ends.
    {"an extension character never straddles two parts",
     Repeat(L"a", 152) + L"\u20AC" + Repeat(L"a", 10), L"164/141(2 SMS)"},
    {"nine full GSM parts", Repeat(L"a", 1377), L"1377/0(9 SMS)"},
    {"nine parts with one septet left over", Repeat(L"a", 152) + L"\u20AC" + Repeat(L"a", 1222),
     L"1376/0(9 SMS)"},
    {"one past nine GSM parts", Repeat(L"a", 1378), L""},
    {"1377 septets that need ten parts", Repeat(Repeat(L"a", 152) + L"\u20AC", 8) + Repeat(L"a", 145),
     L""},
    {"one character outside GSM: UCS-2", L"\u4E2D", L"1/69(1 SMS)"},
    {"one full UCS-2 part", Repeat(L"\u4E2D", 70), L"70/0(1 SMS)"},
    {"one past a UCS-2 part: 67 per part", Repeat(L"\u4E2D", 71), L"71/63(2 SMS)"},
    {"GSM characters count one each in UCS-2", L"\u20ACa\u4E2D", L"3/67(1 SMS)"},
    {"nine full UCS-2 parts", Repeat(L"\u4E2D", 603), L"603/0(9 SMS)"},
    {"one past nine UCS-2 parts", Repeat(L"\u4E2D", 604), L""},
    {"outside the basic plane: two units", L"\U0001F600", L"2/68(1 SMS)"},
    {"outside the basic plane at the UCS-2 limit", Repeat(L"\U0001F600", 35), L"70/0(1 SMS)"},
};

TEST(SmsCounterTest, CountsPartsAndRefusesPastNine) {
    for (const CounterCase& test : kCounterCases) {
        const std::optional<SmsCount_s> count = CountSmsParts(test.text);
        if (test.shown.empty()) {
            EXPECT_FALSE(count.has_value()) << test.name;
        } else {
            ASSERT_TRUE(count.has_value()) << test.name;
            EXPECT_EQ(FormatSmsCounter(*count), test.shown) << test.name;
        }
    }
}

TEST(SmsCounterTest, ReportsTheCodingTheEngineSends) {
    EXPECT_EQ(CountSmsParts(L"Hello")->coding, kSmsCodingGsm);
    EXPECT_EQ(CountSmsParts(L"\u20AC")->coding, kSmsCodingGsm);
    EXPECT_EQ(CountSmsParts(L"Gr\u00FC\u00DFe \u4E2D")->coding, kSmsCodingUcs2);
}

// A message with the given status (field 5), box code (field 6) and flags (fields 9 and 10).
RecValue Message(const std::wstring& status, const std::wstring& boxCode,
                 const std::wstring& flag9 = L"1", const std::wstring& flag10 = L"0") {
    RecValue record;
    record.SetValue(kSmsFieldStatus, status);
    record.SetValue(kSmsFieldBoxCode, boxCode);
    record.SetValue(kSmsFieldStatusFlag9, flag9);
    record.SetValue(kSmsFieldStatusFlag10, flag10);
    return record;
}

TEST(SmsBoxesTest, CountsEachStateAndKeepsFlaggedMessagesApart) {
    RecordList list;
    for (int i = 0; i < 2; ++i) {
        list.push_back(Message(L"3", L"0"));
    }
    for (int i = 0; i < 5; ++i) {
        list.push_back(Message(L"1", L"0"));
    }
    list.push_back(Message(L"5", L"2"));
    list.push_back(Message(L"7", L"3"));
    list.push_back(Message(L"7", L"3"));
    // Flagged: a status of a deleted message, a box code that flags, and both flag fields.
    list.push_back(Message(L"9", L"0"));
    list.push_back(Message(L"1", L"1"));
    list.push_back(Message(L"1", L"0", L"0"));
    list.push_back(Message(L"3", L"0", L"1", L"1"));
    // In no box (a box code out of range), but counted by its state.
    list.push_back(Message(L"5", L"12"));

    const SmsBoxCount_s counts = CountSmsBoxes(list);
    EXPECT_EQ(counts.State0, 5);
    EXPECT_EQ(counts.State1, 2);
    EXPECT_EQ(counts.State2, 2);
    EXPECT_EQ(counts.State3, 2);
    EXPECT_EQ(counts.Other, 4);
    EXPECT_EQ(counts.Total, 11);
    EXPECT_EQ(InboxCaption(L"Inbox", counts), L"Inbox (2/5)");
    EXPECT_EQ(SentBoxCaption(L"Sent box", counts), L"Sent box (2)");
    EXPECT_EQ(DraftBoxCaption(L"Draft box", counts), L"Draft box (2)");
    EXPECT_EQ(InboxCaption(L"Inbox", CountSmsBoxes({})), L"Inbox (0/0)");
}

struct EntryCase {
    const char* name;
    std::wstring number;
    std::wstring contact;
    std::wstring entry;
};

// A name that would change what the text is read back as leaves the entry as its number alone.
const EntryCase kEntryCases[] = {
    {"number and name", L"111", L"Ann", L"111 [Ann]"},
    {"no name", L"111", L"", L"111"},
    {"a name that is not Latin", L"+8613812345610", L"\u738B\u5C0F\u660E",
     L"+8613812345610 [\u738B\u5C0F\u660E]"},
    {"a semicolon would start another entry", L"111", L"Ann; 999", L"111"},
    {"a closing bracket would end the name early", L"111", L"Ann] 999 [x", L"111"},
    {"an opening bracket would break the entry", L"111", L"[Boss]", L"111"},
    {"a comma would split the entry when the text is read at commas", L"111", L"Ann, 555",
     L"111"},
};

// Each entry is read back as its contact beside another picked entry, and beside numbers typed
// with commas ("333,444"), which make the whole text be read at commas.
TEST(RecipientsTextTest, EntriesAreReadBackAsExactlyTheirContacts) {
    for (const EntryCase& test : kEntryCases) {
        const std::wstring entry = RecipientEntry(test.number, test.contact);
        EXPECT_EQ(entry, test.entry) << test.name;
        const std::wstring name = NameFitsRecipientsText(test.contact) ? test.contact : L"";
        const std::pair<std::wstring, std::vector<PhoneName_s>> texts[] = {
            {L"222 [Bob] ; " + entry, {{L"Bob", L"222"}, {name, test.number}}},
            {entry + L",333,444", {{name, test.number}, {L"", L"333"}, {L"", L"444"}}},
        };
        for (const auto& [text, recipients] : texts) {
            std::vector<PhoneName_s> numbers;
            std::vector<PhoneName_s> second;
            ASSERT_EQ(CTavikApp::ResolveRecipients(text, numbers, second), 0) << test.name;
            ASSERT_EQ(numbers.size(), recipients.size()) << test.name;
            for (size_t i = 0; i < numbers.size(); ++i) {
                EXPECT_EQ(numbers[i].Number, recipients[i].Number) << test.name;
                EXPECT_EQ(numbers[i].Name, recipients[i].Name) << test.name;
            }
        }
    }
}

TEST(RecipientsTextTest, JoinsEntriesAndSkipsThoseWithoutNumber) {
    std::wstring text;
    AppendRecipientEntry(text, RecipientEntry(L"111", L"Ann"));
    AppendRecipientEntry(text, RecipientEntry(L"222", L"Bob"));
    EXPECT_EQ(text, L"111 [Ann] ; 222 [Bob]");
    EXPECT_EQ(FormatRecipients({{L"Ann", L"111"}, {L"Nobody", L""}, {L"", L"333"}}),
              L"111 [Ann] ; 333");
}

} // namespace
