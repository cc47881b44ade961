// Comparing records by their key and content fields, and the merge of a source list into a
// target list: its actions for each case, and the conflict question with its answers.
#include "EngineHarness.h"
#include "OutlookIds.h"
#include "OutlookTestFields.h"
#include "ScratchFolder.h"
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

// Each case gives two records and a field list. The call returns 1 for a conflict (the same entry
// with other content) and 0 otherwise, and writes whether the keys match into `same`. For example,
// "Anna"/"1" with home "40" against "41" gives same 1 and conflict 1, while "Anna" against "anna"
// gives 0 and 0.
TEST(CompareSyncRecords, SameEntryAndConflict) {
    const struct {
        const char* what;
        Values a;
        Values b;
        // Most cases use kFields; the last two build their own lists to show what happens with no
        // key fields or with no content fields.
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
        // `same` starts at -1, so a call that never writes it fails the check instead of passing
        // by chance with 0 or 1.
        int same = -1;
        EXPECT_EQ(CompareSyncRecords(MakeRecord(c.a), MakeRecord(c.b), c.fields, same), c.conflict)
            << c.what;
        EXPECT_EQ(same, c.same) << c.what;
    }
}

// Only a record whose keys and content match an earlier one is dropped, and the earlier one is
// kept. Field 9 is not in kFields, so the second record is a repeat of the first. "Annabelle" and
// "Annabel" both cut to "Annab", so the later of the two goes.
TEST(RemoveDuplicateRecords, OnlyExactRepeatsGo) {
    RecordList records = {
        MakeRecord({{1, L"Anna"}, {2, L"1"}, {4, L"40"}}),
        MakeRecord({{1, L"Anna"}, {2, L"1"}, {4, L"40"}, {9, L"not compared"}}),
        MakeRecord({{1, L"Anna"}, {2, L"1"}, {4, L"41"}}),
        MakeRecord({{1, L"Ben"}, {2, L"2"}}),
        MakeRecord({{1, L"Annabel"}, {2, L"1"}, {4, L"40"}}),
        MakeRecord({{1, L"Annabelle"}, {2, L"1"}, {4, L"40"}}), // the same name within its limit
    };
    // The list is changed in place, and the survivors keep their order, as the expected vector
    // shows.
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

// One output record as the merge leaves it: its sync mark and its field values. The defaulted
// equality lets whole vectors of actions be compared by EXPECT_EQ.
struct Action {
    int mark;
    Values fields;
    bool operator==(const Action&) const = default;
};

// gtest finds this by argument-dependent lookup, so failure messages print an Action's mark and
// fields instead of raw bytes.
void PrintTo(const Action& action, std::ostream* os) {
    *os << "mark " << action.mark << " " << testing::PrintToString(action.fields);
}

// The fixture runs MergeSyncLists against app_ and turns its output into actions. Each test queues
// its answers in answers_ before calling Merge.
class SyncMergeTest : public EngineFixture {
protected:
    // Runs the merge as a worker does; the actions it gives.
    std::vector<Action> Merge(std::vector<Values> source, const std::vector<Values>& target,
                              int rule, int* result = nullptr) {
        // Each Values map becomes one record, in the given order, so the tests control which
        // records the merge meets first.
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
        // The output starts with a stale record. Since equal lists give an empty result, the merge
        // must clear its output before filling it.
        RecordList output = {MakeRecord({{1, L"left from before"}})};
        const int code = RunOperation(
            [&] { return MergeSyncLists(app_, sourceList, targetList, output, kFields, setting); });
        // When the caller takes the code (the abort tests), it checks the code itself; otherwise
        // anything but 0 fails here.
        if (result) {
            *result = code;
        } else {
            EXPECT_EQ(code, 0);
        }
        std::vector<Action> actions;
        // Each output record becomes an Action, so the result shows both the kind of action and
        // the record it applies to.
        for (const RecValue& record : output) {
            actions.push_back({record.GetSyncMark(), ValuesOf(record)});
        }
        return actions;
    }

    // Counts the conflict questions the merge posted, by their kWmAskConflict message.
    int Questions() const { return CountMessages(kWmAskConflict); }

    // anna_ and annaChanged_ share name and mobile, the keys, and differ only in home, a content
    // field, so they are one entry in conflict. ben_ and benChanged_ do the same with the office
    // number.
    const Values anna_ = {{1, L"Anna"}, {2, L"1"}, {4, L"40"}};
    const Values annaChanged_ = {{1, L"Anna"}, {2, L"1"}, {4, L"49"}};
    const Values ben_ = {{1, L"Ben"}, {2, L"2"}, {5, L"50"}};
    const Values benChanged_ = {{1, L"Ben"}, {2, L"2"}, {5, L"59"}};
};

TEST_F(SyncMergeTest, EqualListsGiveNoAction) {
    // The target holds the same records in reverse order; pairing does not depend on position.
    EXPECT_EQ(Merge({anna_, ben_}, {ben_, anna_}, kConflictReplace), std::vector<Action>{});
}

TEST_F(SyncMergeTest, ARecordTheTargetLacksIsAddedOnce) {
    // The repeat of Anna is dropped before the merge; a target record the source lacks stays.
    const std::vector<Action> expected = {{kSyncMarkAdd, anna_}};
    // Two copies of Anna in the source give one add. Ben, found only in the target, gets no
    // delete.
    EXPECT_EQ(Merge({anna_, anna_}, {ben_}, kConflictReplace), expected);
}

TEST_F(SyncMergeTest, ReplaceDeletesTheTargetRecordBeforeAddingTheSourceOne) {
    // Under the replace rule a conflict gives two actions in this order: a delete marked on the
    // target's record, then an add of the source's record, with no question asked.
    const std::vector<Action> expected = {{kSyncMarkDelete, annaChanged_}, {kSyncMarkAdd, anna_}};
    EXPECT_EQ(Merge({anna_}, {annaChanged_}, kConflictReplace), expected);
    EXPECT_EQ(Questions(), 0);
}

TEST_F(SyncMergeTest, DoNothingLeavesAConflictAlone) {
    // The rule 7 is expected to behave like kConflictDoNothing: no action and no question.
    for (const int rule : {kConflictDoNothing, 7}) {
        EXPECT_EQ(Merge({anna_}, {annaChanged_}, rule), std::vector<Action>{}) << rule;
    }
    EXPECT_EQ(Questions(), 0);
}

// Records that share their keys pair one to one, equal ones first, so that equal sets give no
// action and no question however they are ordered.
TEST_F(SyncMergeTest, RecordsSharingTheirKeysPairOneToOne) {
    // Same keys as anna_ but home "47", so the two are twins that only their content tells apart.
    const Values annaOther = {{1, L"Anna"}, {2, L"1"}, {4, L"47"}};
    // Contacts of a company, without name or mobile number.
    const Values acme1 = {{5, L"0301"}};
    const Values acme2 = {{5, L"0302"}};
    const Values acme3 = {{5, L"0303"}};
    // In the third case, anna_ takes the equal anna_ in the target first. That leaves annaOther
    // against annaChanged_, a conflict replaced by a delete of annaChanged_ and an add of
    // annaOther.
    const struct {
        const char* what;
        std::vector<Values> source;
        std::vector<Values> target;
        std::vector<Action> actions;
    } cases[] = {
        {"twins in another order", {anna_, annaOther}, {annaOther, anna_}, {}},
        {"a company's contacts in another order",
         {acme1, acme2, acme3},
         {acme3, acme1, acme2},
         {}},
        {"the equal one is taken first, the other is in conflict with what is left",
         {annaOther, anna_},
         {anna_, annaChanged_},
         {{kSyncMarkDelete, annaChanged_}, {kSyncMarkAdd, annaOther}}},
        {"one more in the source is added", {anna_, annaOther}, {anna_}, {{kSyncMarkAdd, annaOther}}},
        {"one more in the target is left", {acme2}, {acme1, acme2}, {}},
    };
    for (const auto& c : cases) {
        for (const int rule : {kConflictReplace, kConflictPrompt}) {
            // Three answers are queued so that the prompt rule never waits on the harness. Only
            // the case with a conflict uses one of them.
            answers_ = {kAnswerConflictReplace, kAnswerConflictReplace, kAnswerConflictReplace};
            EXPECT_EQ(Merge(c.source, c.target, rule), c.actions) << c.what << ", rule " << rule;
            // Only the conflict case, the one whose result is a delete and add pair, asks a
            // question, and only under the prompt rule. The replace rule acts on it without
            // asking.
            EXPECT_EQ(Questions(), c.actions.size() == 2 && rule == kConflictPrompt ? 1 : 0)
                << c.what << ", rule " << rule;
        }
    }
}

// Outlook splits a written name into parts and may read it back composed from them: a phone
// name is the contact's when it equals the name read, or when its parts equal the contact's.
TEST_F(SyncMergeTest, ANameIsKnownByItsPartsAsOutlookSplitsIt) {
    // The name limit is 40 here, so the names in these cases are compared in full rather than cut.
    const RecFieldList fields = MakeFields({{0},
                                            {1, 1, 0, L"FullName", 40},
                                            {2, 1, 0, L"MobileTelephoneNumber"},
                                            {4, 0, 1, L"HomeTelephoneNumber"}});
    // Builds the Outlook-side record: its FullName as read back, plus the name parts Outlook holds
    // for it.
    const auto contact = [](const wchar_t* fullName, NameParts_s parts, const wchar_t* home) {
        RecValue record = MakeRecord({{1, fullName}, {2, L"1"}, {4, home}});
        record.SetOutlookNameParts(std::move(parts));
        return record;
    };
    // In these sets "Dr." sits in the first slot and "Jr." in the last, with first and last names
    // in the second and fourth.
    const NameParts_s annaBerg = {L"", L"Anna", L"", L"Berg", L""};
    const NameParts_s drAnnaBerg = {L"Dr.", L"Anna", L"", L"Berg", L""};
    const NameParts_s annaBergJunior = {L"", L"Anna", L"", L"Berg", L"Jr."};
    const struct {
        const char* what;
        const wchar_t* onPhone;
        RecValue inOutlook;
        bool same;
    } cases[] = {
        {"\"Last, First\" read back composed", L"Berg, Anna", contact(L"Anna Berg", annaBerg, L"40"),
         true},
        {"a double blank read back composed", L"Anna  Berg", contact(L"Anna Berg", annaBerg, L"40"),
         true},
        {"read back as written", L"Berg, Anna", contact(L"Berg, Anna", annaBerg, L"40"), true},
        {"a title Outlook keeps apart, read back as written", L"Dr. Anna Berg",
         contact(L"Dr. Anna Berg", drAnnaBerg, L"40"), true},
        {"a title and a double blank read back composed", L"Dr.  Anna Berg",
         contact(L"Dr. Anna Berg", drAnnaBerg, L"40"), true},
        {"a suffix written \"Last, First Suffix\" read back composed", L"Berg, Anna Jr.",
         contact(L"Anna Berg Jr.", annaBergJunior, L"40"), true},
        {"another title", L"Prof.  Anna Berg", contact(L"Dr. Anna Berg", drAnnaBerg, L"40"), false},
        {"without the suffix", L"Anna  Berg", contact(L"Anna Berg Jr.", annaBergJunior, L"40"),
         false},
        {"first and last swapped without a comma", L"Berg Anna",
         contact(L"Anna Berg", annaBerg, L"40"), false},
        {"another middle name", L"Berg, Anna Maria", contact(L"Anna Berg", annaBerg, L"40"),
         false},
    };
    // Each case runs in both directions. Equal content means a matched entry gives empty output,
    // so output.empty() shows whether the names matched. An unmatched name yields at least an add.
    for (const auto& c : cases) {
        const RecValue onPhone = MakeRecord({{1, c.onPhone}, {2, L"1"}, {4, L"40"}});
        for (const bool phoneIsSource : {true, false}) {
            RecordList source = {phoneIsSource ? onPhone : c.inOutlook};
            RecordList target = {phoneIsSource ? c.inOutlook : onPhone};
            RecordList output;
            SyncSetting_s setting;
            setting.ConflictRule = kConflictReplace;
            EXPECT_EQ(RunOperation([&] {
                          return MergeSyncLists(app_, source, target, output, fields, setting);
                      }),
                      0);
            EXPECT_EQ(output.empty(), c.same) << c.what << (phoneIsSource ? ", phone to PC" : "");
        }
    }
    // The same entry with other content is a conflict, replaced by the source's record.
    RecordList source = {MakeRecord({{1, L"Berg, Anna"}, {2, L"1"}, {4, L"41"}})};
    RecordList target = {contact(L"Anna Berg", annaBerg, L"40")};
    RecordList output;
    SyncSetting_s setting;
    setting.ConflictRule = kConflictReplace;
    ASSERT_EQ(RunOperation(
                  [&] { return MergeSyncLists(app_, source, target, output, fields, setting); }),
              0);
    std::vector<Action> actions;
    for (const RecValue& record : output) {
        actions.push_back({record.GetSyncMark(), ValuesOf(record)});
    }
    const std::vector<Action> expected = {
        {kSyncMarkDelete, {{1, L"Anna Berg"}, {2, L"1"}, {4, L"40"}}},
        {kSyncMarkAdd, {{1, L"Berg, Anna"}, {2, L"1"}, {4, L"41"}}}};
    EXPECT_EQ(actions, expected);
}

// A date the phone's date fields cannot hold leaves the record alone on both sides, and the
// progress window says so when a source record was left out.
TEST_F(SyncMergeTest, ARecordWithADateThePhoneCannotHoldIsLeftAlone) {
    // The subject alone is the key here, so that records of other dates are the same entry.
    RecFieldList fields;
    // Three fields: Subject is the only key, and Start and Body are content. Start alone is turned
    // into a date control limited to 1980/01/01 through 2037/12/31.
    for (const TestField& made : {TestField{1, 1, 0, L"Subject"}, TestField{4, 0, 1, L"Start"},
                                  TestField{9, 0, 1, L"Body"}}) {
        RecField_s field = MakeFields({made})[0];
        if (made.id == 4) {
            field.Control.ControlType = kControlDate;
            field.Control.DateLimitMin = L"1980/01/01";
            field.Control.DateLimitMax = L"2037/12/31";
        }
        fields.Add(field);
    }
    // The test expects this record and birthday2065 to be left out as dates the phone cannot hold,
    // while the "85" date of birthday1985 is carried over.
    const Values birthday1965 = {{1, L"Birthday"}, {4, L"12/05/1965"}, {9, L"Anna"}};
    const Values birthday2065 = {{1, L"Birthday"}, {4, L"12/05/65"}, {9, L"Anna"}};
    const Values birthday2065Changed = {{1, L"Birthday"}, {4, L"12/05/65"}, {9, L"Anna B."}};
    const Values birthday1985 = {{1, L"Birthday"}, {4, L"12/05/85"}, {9, L"Anna"}};
    // "79" is expected to fall before the 1980 lower limit. noDate, with no Start value at all, is
    // also expected to be left out in the first case, where only dentist is added.
    const Values before1980 = {{1, L"Exam"}, {4, L"01/07/79"}};
    const Values noDate = {{1, L"Someday"}};
    const Values dentist = {{1, L"Dentist"}, {4, L"05/03/08"}};
    const struct {
        const char* what;
        std::vector<Values> source;
        std::vector<Values> target;
        std::vector<Action> actions;
        bool saysSo;
    } cases[] = {
        {"only the record the phone can hold is carried over",
         {birthday1965, before1980, noDate, dentist},
         {},
         {{kSyncMarkAdd, dentist}},
         true},
        {"a record the phone cannot hold is not replaced", {birthday2065}, {birthday2065Changed},
         {}, true},
        {"on the target side it is not replaced either",
         {birthday1985},
         {birthday1965},
         {{kSyncMarkAdd, birthday1985}},
         false},
    };
    for (const auto& c : cases) {
        RecordList source;
        RecordList target;
        for (const Values& values : c.source) {
            source.push_back(MakeRecord(values));
        }
        for (const Values& values : c.target) {
            target.push_back(MakeRecord(values));
        }
        RecordList output;
        SyncSetting_s setting;
        setting.ConflictRule = kConflictPrompt;
        // A prompt rule with an answer queued, so that an unexpected question would not block. The
        // test still expects no question at all.
        answers_ = {kAnswerConflictDoNothing}; // answered should it ask after all
        EXPECT_EQ(RunOperation(
                      [&] { return MergeSyncLists(app_, source, target, output, fields, setting); }),
                  0)
            << c.what;
        std::vector<Action> actions;
        for (const RecValue& record : output) {
            actions.push_back({record.GetSyncMark(), ValuesOf(record)});
        }
        EXPECT_EQ(actions, c.actions) << c.what;
        EXPECT_EQ(Questions(), 0) << c.what;
        const std::vector<JournalEntry> said =
            c.saysSo ? std::vector<JournalEntry>{ToProgress(kWmProgressMessage,
                                                            kStrDatesBeyondThePhone)}
                     : std::vector<JournalEntry>{};
        EXPECT_EQ(ProgressMessages(kWmProgressMessage), said) << c.what;
        // Even when records are left out, the last position message reports every source record as
        // done; for the first case that is 4 of 4.
        EXPECT_EQ(ProgressMessages(kWmProgressPosition).back(),
                  ToProgress(kWmProgressPosition, static_cast<int>(c.source.size()),
                             static_cast<int>(c.source.size())))
            << c.what;
    }
}

TEST_F(SyncMergeTest, WithoutKeysEveryRecordIsAnAddition) {
    // No field is a key here, so even two equal records never pair and the source record is added.
    // The conflict rule is left at its default because no conflict can arise.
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

// A target record that keeps fields (an Outlook series the phone cannot repeat) is compared with
// them as its own: a difference there alone asks and does nothing, one elsewhere is asked about
// and replaced with the kept fields' values, and the progress window's log and the process log
// name the record whose kept fields were left as they are.
TEST_F(SyncMergeTest, FieldsATargetKeepsAreNotReplaced) {
    // Field 7 is valid here, unlike in kFields, so it can serve as the field the target keeps.
    const RecFieldList fields = MakeFields({{0}, {1, 1, 0, L"Subject"}, {2, 0, 1}, {7, 0, 1}});
    const Values yoga = {{1, L"Yoga"}, {2, L"Room 1"}, {7, L"10:00"}};
    const struct {
        const char* what;
        Values source;
        std::vector<Action> actions;
        bool leftAsItIs;
    } cases[] = {
        {"only a kept field differs", {{1, L"Yoga"}, {2, L"Room 1"}, {7, L"10:30"}}, {}, true},
        {"another field differs too",
         {{1, L"Yoga"}, {2, L"Room 2"}, {7, L"10:30"}},
         {{kSyncMarkDelete, yoga}, {kSyncMarkAdd, {{1, L"Yoga"}, {2, L"Room 2"}, {7, L"10:00"}}}},
         true},
        {"only another field differs",
         {{1, L"Yoga"}, {2, L"Room 2"}, {7, L"10:00"}},
         {{kSyncMarkDelete, yoga}, {kSyncMarkAdd, {{1, L"Yoga"}, {2, L"Room 2"}, {7, L"10:00"}}}},
         false},
    };
    // Turns on logging to a scratch file so the process log can be read back after the cases.
    ScratchFolder folder;
    AppSetting_s settings;
    app_.GetOptions(settings);
    settings.LogToFile = 1;
    app_.SetOptions(settings);
    app_.StartProcessLog(folder.File(kProcessLogFileName));
    // The kept-series text formats the record's subject into "kept: %s"; other strings get a
    // placeholder. The expected progress line is therefore "kept: Yoga".
    app_.SetTextLookup([](int id) {
        return id == kStrSeriesKeptInOutlook ? std::wstring(L"kept: %s")
                                             : L"text " + std::to_wstring(id);
    });
    for (const auto& c : cases) {
        RecordList source = {MakeRecord(c.source)};
        RecordList target = {MakeRecord(yoga)};
        // The target keeps field 7, so its "10:00" stands against the source's value in every
        // case.
        target.front().SetOutlookKeptFields({7});
        RecordList output;
        SyncSetting_s setting;
        setting.ConflictRule = kConflictPrompt;
        answers_ = {kAnswerConflictReplace};
        EXPECT_EQ(RunOperation([&] {
                      return MergeSyncLists(app_, source, target, output, fields, setting);
                  }),
                  0)
            << c.what;
        std::vector<Action> actions;
        for (const RecValue& record : output) {
            actions.push_back({record.GetSyncMark(), ValuesOf(record)});
        }
        EXPECT_EQ(actions, c.actions) << c.what;
        // Only the cases with actions ask a question. When only the kept field differs, nothing is
        // asked and nothing is done.
        EXPECT_EQ(Questions(), c.actions.empty() ? 0 : 1) << c.what;
        if (!c.actions.empty()) {
            // The question shows the record that would be written: the source's fields with the
            // target's kept value. In the second case that is Room 2 at "10:00", not the source's
            // "10:30".
            EXPECT_EQ(ValuesOf(app_.GetConflictPrompt().SourceRecord), c.actions[1].fields)
                << c.what << ": the question shows what would be written";
        }
        // The line appears only when the source's kept value differed and was set aside. In the
        // third case the kept value already matches, so nothing is reported.
        EXPECT_EQ(progress_->lines, c.leftAsItIs ? std::vector<std::wstring>{L"kept: Yoga"}
                                                 : std::vector<std::wstring>{})
            << c.what;
    }
    const std::vector<uint8_t> log = folder.Read(kProcessLogFileName);
    const std::string logText(log.begin(), log.end());
    size_t named = 0;
    // Each search starts one character past the last hit, so every occurrence is counted once.
    for (size_t at = logText.find("\"Yoga\" left as it is"); at != std::string::npos;
         at = logText.find("\"Yoga\" left as it is", at + 1)) {
        ++named;
    }
    // Two matches, one for each case with leftAsItIs set; the log is appended to across all three
    // cases.
    EXPECT_EQ(named, 2u) << logText;
}

TEST_F(SyncMergeTest, PromptAsksForEachConflictAndFollowsTheAnswer) {
    // Answers are used in the order of the conflicts: Anna's gets do-nothing and Ben's gets
    // replace. So only Ben's pair is in the output, and two questions are asked.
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
    // The single answer is given with "apply to all", so Ben's conflict is replaced without a
    // second question.
    applyConflictToAll_ = true;
    const std::vector<Action> expected = {{kSyncMarkDelete, annaChanged_},
                                          {kSyncMarkAdd, anna_},
                                          {kSyncMarkDelete, benChanged_},
                                          {kSyncMarkAdd, ben_}};
    EXPECT_EQ(Merge({anna_, ben_}, {annaChanged_, benChanged_}, kConflictPrompt), expected);
    EXPECT_EQ(Questions(), 1);

    // The next merge asks again.
    answers_ = {kAnswerConflictDoNothing};
    // Clears the flag for the second merge, whose one conflict asks again and gets a do-nothing
    // answer.
    applyConflictToAll_ = false;
    EXPECT_EQ(Merge({anna_}, {annaChanged_}, kConflictPrompt), std::vector<Action>{});
    EXPECT_EQ(Questions(), 1);
}

// A cancel ends the merge at once, also at its last record, so nothing of it gets written.
TEST_F(SyncMergeTest, CancelEndsTheMergeAsAborted) {
    // Carl, who is not in the target, comes first and is added before Anna's conflict meets the
    // cancel. So the output holds only Carl's add, and the code is kResultAborted.
    answers_ = {kAnswerConflictCancel};
    int result = 0;
    const std::vector<Action> expected = {{kSyncMarkAdd, {{1, L"Carl"}, {2, L"3"}}}};
    EXPECT_EQ(Merge({{{1, L"Carl"}, {2, L"3"}}, anna_}, {annaChanged_}, kConflictPrompt, &result),
              expected);
    EXPECT_EQ(result, kResultAborted);
    // The abort stays in effect after the merge returns, so the steps that would follow stop too.
    EXPECT_EQ(app_.CheckAbort(), kResultAborted); // the steps after the merge stop too
    // The last end message names the merge step and carries the aborted result.
    EXPECT_EQ(ProgressMessages(kWmProgressEnd).back(),
              ToProgress(kWmProgressEnd, kStrMergeRecords, kResultAborted));
}

TEST_F(SyncMergeTest, AnAbortWhileTheQuestionIsOpenCancels) {
    // The harness aborts while Anna's question is open instead of answering it. Ben, who comes
    // after her in the source, is not added, and the output stays empty.
    answers_ = {kAbortInsteadOfAnswer};
    int result = 0;
    EXPECT_EQ(Merge({anna_, ben_}, {annaChanged_}, kConflictPrompt, &result),
              std::vector<Action>{});
    EXPECT_EQ(result, kResultAborted);
}

TEST_F(SyncMergeTest, ReportsItsOperationStepAndProgress) {
    // Two source records against an empty target: one begin message, one step message, and three
    // position messages, from 0 up to 2 of 2.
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
