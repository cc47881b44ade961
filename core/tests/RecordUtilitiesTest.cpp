/*
 * Tests two static helpers of the application: the ordering of records before a sync, and the
 * cleanup of values read from CSV. Sort inputs carry only a sync mark and a key number in field 2,
 * and results are read back as mark and key pairs.
 */
#include "TavikApp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kKeyField = 2;

using MarkAndKey = std::pair<int, std::wstring>;

RecordList MarkedRecords(const std::vector<MarkAndKey>& records) {
    RecordList list;
    for (const auto& [mark, key] : records) {
        RecValue& record = list.emplace_back();
        record.SetSyncMark(mark);
        record.SetValue(kKeyField, key);
    }
    return list;
}

std::vector<MarkAndKey> MarksAndKeys(const RecordList& list) {
    std::vector<MarkAndKey> out;
    for (const RecValue& record : list) {
        out.emplace_back(record.GetSyncMark(), record.GetValue(kKeyField));
    }
    return out;
}

TEST(SortRecordsForSync, MarksDescendingThenNumbersAscendingWithoutRepeatedDeletions) {
    struct Case {
        std::vector<MarkAndKey> input;
        std::vector<MarkAndKey> sorted;
    };
    // Marks run 2, 1, 0, and keys compare as numbers, so 2 precedes 10. Two mark-0 records with
    // the same key text collapse into the first. 3 and 03 differ as text, so both stay, in input
    // order, as do the two mark-1 records keyed 6.
    const Case cases[] = {
        {{{0, L"5"}, {0, L"5"}, {1, L"9"}}, {{1, L"9"}, {0, L"5"}}},
        {{{1, L"3"}, {2, L"10"}, {0, L"7"}, {2, L"2"}, {1, L"1"}, {0, L"4"}},
         {{2, L"2"}, {2, L"10"}, {1, L"1"}, {1, L"3"}, {0, L"4"}, {0, L"7"}}},
        // Equal numbers keep their order; only records to delete are merged.
        {{{2, L"8a"}, {2, L"8b"}, {1, L"6"}, {1, L"6"}},
         {{2, L"8a"}, {2, L"8b"}, {1, L"6"}, {1, L"6"}}},
        // A repeated deletion goes wherever it stood, also after another text of its number.
        {{{0, L"3"}, {0, L"03"}, {1, L"2"}, {0, L"3"}, {0, L"1"}},
         {{1, L"2"}, {0, L"1"}, {0, L"3"}, {0, L"03"}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        RecordList list = MarkedRecords(c.input);
        CTavikApp::SortRecordsForSync(list, kKeyField);
        EXPECT_EQ(MarksAndKeys(list), c.sorted);
    }
}

TEST(NormalizeCsvValue, PhoneFieldsKeepNumberCharactersAndLeadingTabsGo) {
    struct Case {
        int textPhone;
        const wchar_t* value;
        const wchar_t* normalized;
    };
    // A phone field keeps only + and digits. Other fields lose only the tabs at the very start, so
    // a leading space keeps the tab after it, and a value of tabs alone becomes empty.
    const Case cases[] = {
        {1, L"\t+886 (2) 1234-5678", L"+886212345678"},
        {0, L"\t\tAnna\tBerg\t", L"Anna\tBerg\t"},
        {0, L"\t\t", L""},
        {0, L" \tAnna", L" \tAnna"},
    };
    for (const Case& c : cases) {
        RecField_s field;
        field.Control.TextPhone = c.textPhone;
        EXPECT_EQ(CTavikApp::NormalizeCsvValue(c.value, field), c.normalized);
    }
}

} // namespace
