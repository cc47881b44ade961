// Comparing records by their key and content fields, and the merge of a source list into a
// target list: its actions for each case, and the conflict question with its answers.
#include "EngineHarness.h"
#include "OutlookIds.h"
#include "OutlookTestFields.h"
#include "SyncMerge.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Values = std::map<int, std::wstring>;

// Name and mobile are the keys (the name cut to 5 characters), home and office the content;
// field 7 takes no part, being invalid.
const RecFieldList kFields = MakeFields({{0},
                                         {1, 1, 0, L"FullName", 5},
                                         {2, 1, 0, L"MobileTelephoneNumber"},
                                         {4, 0, 1, L"HomeTelephoneNumber"},
                                         {5, 0, 1, L"BusinessTelephoneNumber"},
                                         {7, 1, 1, L"OtherTelephoneNumber", -1, 0}});

TEST(CompareSyncRecords, SameEntryAndConflict) {
    const struct {
        const char* what;
        Values a;
        Values b;
        const RecFieldList& fields;
        int same;
        int conflict;
    } cases[] = {
        {"equal in everything",
         {{1, L"Anna"}, {2, L"1"}, {4, L"40"}},
         {{1, L"Anna"}, {2, L"1"}, {4, L"40"}},
         kFields,
         1,
         0},
        {"same keys, other home number",
         {{1, L"Anna"}, {2, L"1"}, {4, L"40"}},
         {{1, L"Anna"}, {2, L"1"}, {4, L"41"}},
         kFields,
         1,
         1},
        {"another key", {{1, L"Anna"}, {2, L"1"}}, {{1, L"Anna"}, {2, L"2"}}, kFields, 0, 0},
        {"keys compare with case",
         {{1, L"Anna"}, {2, L"1"}},
         {{1, L"anna"}, {2, L"1"}},
         kFields,
         0,
         0},
        {"a key longer than its limit matches its cut form",
         {{1, L"Annabel Lee"}, {2, L"1"}},
         {{1, L"Annab"}, {2, L"1"}},
         kFields,
         1,
         0},
        {"an invalid field takes no part",
         {{1, L"Anna"}, {2, L"1"}, {7, L"x"}},
         {{1, L"Anna"}, {2, L"1"}, {7, L"y"}},
         kFields,
         1,
         0},
        {"a kind without keys never matches",
         {{1, L"Anna"}},
         {{1, L"Anna"}},
         MakeFields({{1, 0, 1}}),
         0,
         0},
        {"without content fields there is no conflict",
         {{1, L"Anna"}, {4, L"1"}},
         {{1, L"Anna"}, {4, L"2"}},
         MakeFields({{1, 1, 0}, {4}}),
         1,
         0},
    };
    for (const auto& c : cases) {
        int same = -1;
        EXPECT_EQ(CompareSyncRecords(MakeRecord(c.a), MakeRecord(c.b), c.fields, same), c.conflict)
            << c.what;
        EXPECT_EQ(same, c.same) << c.what;
    }
}

TEST(RemoveDuplicateRecords, OnlyExactRepeatsGo) {
    RecordList records = {
        MakeRecord({{1, L"Anna"}, {2, L"1"}, {4, L"40"}}),
        MakeRecord({{1, L"Anna"}, {2, L"1"}, {4, L"40"}, {9, L"not compared"}}),
        MakeRecord({{1, L"Anna"}, {2, L"1"}, {4, L"41"}}),
        MakeRecord({{1, L"Ben"}, {2, L"2"}}),
        MakeRecord({{1, L"Annabel"}, {2, L"1"}, {4, L"40"}}),
        MakeRecord({{1, L"Annabelle"}, {2, L"1"}, {4, L"40"}}), // the same name within its limit
    };
    RemoveDuplicateRecords(records, kFields);
    std::vector<Values> kept;
    for (const RecValue& record : records) {
        kept.push_back(ValuesOf(record));
    }
    const std::vector<Values> expected = {
        {{1, L"Anna"}, {2, L"1"}, {4, L"40"}},
        {{1, L"Anna"}, {2, L"1"}, {4, L"41"}},
        {{1, L"Ben"}, {2, L"2"}},
        {{1, L"Annabel"}, {2, L"1"}, {4, L"40"}},
    };
    EXPECT_EQ(kept, expected);
}

struct Action {
    int mark;
    Values fields;
    bool operator==(const Action&) const = default;
};

void PrintTo(const Action& action, std::ostream* os) {
    *os << "mark " << action.mark << " " << testing::PrintToString(action.fields);
}

class SyncMergeTest : public EngineFixture {
protected:
    // Runs the merge as a worker does; the actions it gives.
    std::vector<Action> Merge(std::vector<Values> source, const std::vector<Values>& target,
                              int rule, int* result = nullptr) {
        RecordList sourceList;
        RecordList targetList;
        for (const Values& fields : source) {
            sourceList.push_back(MakeRecord(fields));
        }
        for (const Values& fields : target) {
            targetList.push_back(MakeRecord(fields));
        }
        SyncSetting_s setting;
        setting.ConflictRule = rule;
        RecordList output = {MakeRecord({{1, L"left from before"}})};
        const int code = RunOperation(
            [&] { return MergeSyncLists(app_, sourceList, targetList, output, kFields, setting); });
        if (result) {
            *result = code;
        } else {
            EXPECT_EQ(code, 0);
        }
        std::vector<Action> actions;
        for (const RecValue& record : output) {
            actions.push_back({record.GetSyncMark(), ValuesOf(record)});
        }
        return actions;
    }

    int Questions() const { return CountMessages(kWmAskConflict); }

    const Values anna_ = {{1, L"Anna"}, {2, L"1"}, {4, L"40"}};
    const Values annaChanged_ = {{1, L"Anna"}, {2, L"1"}, {4, L"49"}};
    const Values ben_ = {{1, L"Ben"}, {2, L"2"}, {5, L"50"}};
    const Values benChanged_ = {{1, L"Ben"}, {2, L"2"}, {5, L"59"}};
};

TEST_F(SyncMergeTest, EqualListsGiveNoAction) {
    EXPECT_EQ(Merge({anna_, ben_}, {ben_, anna_}, kConflictReplace), std::vector<Action>{});
}

TEST_F(SyncMergeTest, ARecordTheTargetLacksIsAddedOnce) {
    // The repeat of Anna is dropped before the merge; a target record the source lacks stays.
    const std::vector<Action> expected = {{kSyncMarkAdd, anna_}};
    EXPECT_EQ(Merge({anna_, anna_}, {ben_}, kConflictReplace), expected);
}

TEST_F(SyncMergeTest, ReplaceDeletesTheTargetRecordBeforeAddingTheSourceOne) {
    const std::vector<Action> expected = {{kSyncMarkDelete, annaChanged_}, {kSyncMarkAdd, anna_}};
    EXPECT_EQ(Merge({anna_}, {annaChanged_}, kConflictReplace), expected);
    EXPECT_EQ(Questions(), 0);
}

TEST_F(SyncMergeTest, DoNothingLeavesAConflictAlone) {
    for (const int rule : {kConflictDoNothing, 7}) {
        EXPECT_EQ(Merge({anna_}, {annaChanged_}, rule), std::vector<Action>{}) << rule;
    }
    EXPECT_EQ(Questions(), 0);
}

TEST_F(SyncMergeTest, SourceRecordsSharingKeysAreEachDecidedByTheFirstSameTarget) {
    const Values annaOther = {{1, L"Anna"}, {2, L"1"}, {4, L"47"}};
    const std::vector<Action> expected = {{kSyncMarkDelete, annaChanged_},
                                          {kSyncMarkAdd, anna_},
                                          {kSyncMarkDelete, annaChanged_},
                                          {kSyncMarkAdd, annaOther}};
    EXPECT_EQ(Merge({anna_, annaOther}, {annaChanged_, anna_}, kConflictReplace), expected);
}

TEST_F(SyncMergeTest, WithoutKeysEveryRecordIsAnAddition) {
    const RecFieldList noKeys = MakeFields({{1, 0, 1}, {2, 0, 1}});
    RecordList source = {MakeRecord(anna_)};
    RecordList target = {MakeRecord(anna_)};
    RecordList output;
    SyncSetting_s setting;
    EXPECT_EQ(
        RunOperation([&] { return MergeSyncLists(app_, source, target, output, noKeys, setting); }),
        0);
    ASSERT_EQ(output.size(), 1u);
    EXPECT_EQ(output.front().GetSyncMark(), kSyncMarkAdd);
}

TEST_F(SyncMergeTest, PromptAsksForEachConflictAndFollowsTheAnswer) {
    answers_ = {kAnswerConflictDoNothing, kAnswerConflictReplace};
    const std::vector<Action> expected = {{kSyncMarkDelete, benChanged_}, {kSyncMarkAdd, ben_}};
    EXPECT_EQ(Merge({anna_, ben_}, {annaChanged_, benChanged_}, kConflictPrompt), expected);
    EXPECT_EQ(Questions(), 2);
    // The question showed the source record against the target record.
    EXPECT_EQ(ValuesOf(app_.GetConflictPrompt().SourceRecord), ben_);
    EXPECT_EQ(ValuesOf(app_.GetConflictPrompt().TargetRecord), benChanged_);
}

TEST_F(SyncMergeTest, AnAnswerForAllHoldsForTheRestOfThisMergeOnly) {
    answers_ = {kAnswerConflictReplace};
    applyConflictToAll_ = true;
    const std::vector<Action> expected = {{kSyncMarkDelete, annaChanged_},
                                          {kSyncMarkAdd, anna_},
                                          {kSyncMarkDelete, benChanged_},
                                          {kSyncMarkAdd, ben_}};
    EXPECT_EQ(Merge({anna_, ben_}, {annaChanged_, benChanged_}, kConflictPrompt), expected);
    EXPECT_EQ(Questions(), 1);

    // The next merge asks again.
    answers_ = {kAnswerConflictDoNothing};
    applyConflictToAll_ = false;
    EXPECT_EQ(Merge({anna_}, {annaChanged_}, kConflictPrompt), std::vector<Action>{});
    EXPECT_EQ(Questions(), 1);
}

// A cancel ends the merge at once, also at its last record, so nothing of it gets written.
TEST_F(SyncMergeTest, CancelEndsTheMergeAsAborted) {
    answers_ = {kAnswerConflictCancel};
    int result = 0;
    const std::vector<Action> expected = {{kSyncMarkAdd, {{1, L"Carl"}, {2, L"3"}}}};
    EXPECT_EQ(Merge({{{1, L"Carl"}, {2, L"3"}}, anna_}, {annaChanged_}, kConflictPrompt, &result),
              expected);
    EXPECT_EQ(result, kResultAborted);
    EXPECT_EQ(app_.CheckAbort(), kResultAborted); // the steps after the merge stop too
    EXPECT_EQ(ProgressMessages(kWmProgressEnd).back(),
              ToProgress(kWmProgressEnd, kStrMergeRecords, kResultAborted));
}

TEST_F(SyncMergeTest, AnAbortWhileTheQuestionIsOpenCancels) {
    answers_ = {kAbortInsteadOfAnswer};
    int result = 0;
    EXPECT_EQ(Merge({anna_, ben_}, {annaChanged_}, kConflictPrompt, &result),
              std::vector<Action>{});
    EXPECT_EQ(result, kResultAborted);
}

TEST_F(SyncMergeTest, ReportsItsOperationStepAndProgress) {
    Merge({anna_, ben_}, {}, kConflictReplace);
    EXPECT_EQ(ProgressMessages(kWmProgressBegin),
              std::vector<JournalEntry>{ToProgress(kWmProgressBegin, kStrMergeRecords)});
    EXPECT_EQ(ProgressMessages(kWmProgressStep),
              std::vector<JournalEntry>{ToProgress(kWmProgressStep, kStrMergingRecord)});
    const std::vector<JournalEntry> progress = {ToProgress(kWmProgressPosition, 2, 0),
                                                ToProgress(kWmProgressPosition, 2, 1),
                                                ToProgress(kWmProgressPosition, 2, 2)};
    EXPECT_EQ(ProgressMessages(kWmProgressPosition), progress);
}

} // namespace
