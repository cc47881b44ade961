// Comparing and merging the two record lists of a synchronisation: the source side, whose
// records are to reach the other side, and the target side. The merge makes a third list of
// actions for the target: a record marked 1 is to be added; a record marked 0, always directly
// followed by the source record marked 1 that replaces it, names the target record to replace.
// Target records that no source record matches are left alone.
//
// Only the field definitions decide: of the valid fields (ValidField 1), those with SyncKey 1
// identify a record and those with SyncItem 1 are its content; values are compared exactly,
// each first cut to its field's LimitText (a text the phone holds cut agrees with its
// continuation: FieldValuesAgree). Two records are the same entry when every key field
// agrees (a kind without keys never matches) and they conflict when, moreover, a content field
// differs. The merge knows a name (the key whose Outlook property is FullName) also by its parts,
// as Outlook splits it (ContactNames.h): a phone name is a contact's when it equals the FullName
// read, or when its parts equal those Outlook keeps for the contact, since Outlook may read
// "Berg, Anna" back as "Anna Berg".
//
// Records that share their keys are paired one to one, equal records first: two contacts of
// one name without a mobile number, or a company's contacts without a name, each find their own
// counterpart, so that equal sets give no action. A source record left without a counterpart
// is added, also when the target holds others of its keys.
//
// A record with a date that the phone's date fields cannot hold (the field's DateLimitMin and
// DateLimitMax, and a two-digit year) takes no part: on either side it is left alone, neither
// carried over nor replaced, and the progress window says so once when a source record was
// left out.
//
// A target record read from an Outlook item that holds more than the phone can say (a series
// repeating on several days, every few weeks, on a weekday of the month, or with changed
// occurrences) keeps those fields (RecValue::GetOutlookKeptFields): the source record is compared
// with it, shown in the conflict question and handed on to replace it with the target's values
// there. A difference there alone is no conflict and asks nothing; the progress window's log
// and the process log name each such record whose fields were left as they are.
//
// What a conflict does follows the setting's rule: 0 Replace (delete the target record, add the
// source one), 1 Prompt (ask the user through the main window: Replace, Do nothing, or Cancel,
// which ends the merge), 2 or any other rule Do nothing.
#pragma once

#include "RecordModel.h"
#include "TavikApp.h"

// Conflict rules of a SyncSetting_s.
constexpr int kConflictReplace = 0;
constexpr int kConflictPrompt = 1;
constexpr int kConflictDoNothing = 2;

// 1 when the records conflict, else 0; same is set to 1 when they are the same entry, else 0.
// Every key is compared exactly here, the name too.
int CompareSyncRecords(const RecValue& a, const RecValue& b, const RecFieldList& fields, int& same);

// True when the field's values in the two records agree as the comparison sees them: equal once
// each is cut to the field's LimitText. For a field that is no key they also agree when one is
// a beginning of the other and that other is longer than the field holds: the phone keeps such
// a text (a long note) cut, and a change on the phone carried into Outlook's longer text keeps
// the rest beyond the phone's (RecordToOutlook.h), also when the change made the phone's text
// shorter. So a text begun on the phone and continued in Outlook is no change; an emptied one is.
bool FieldValuesAgree(const RecValue& a, const RecValue& b, const RecField_s& field);

// True when a replacement of one record by the other changes the field: a content field whose
// values do not agree. A replacement changes these fields and no others, on either side: keys
// agree already, and a field that takes no part in the comparison (in the shipped database the
// work mobile and the home address) never raises a conflict, so its value on the other side,
// which may be the newer one, is not written over at the next conflict of other fields.
bool ReplacementChanges(const RecValue& a, const RecValue& b, const RecField_s& field);

// Drops every record that repeats an earlier kept one exactly (same entry, no conflict); records
// that share their keys but differ in content all stay. The order is kept.
void RemoveDuplicateRecords(RecordList& records, const RecFieldList& fields);

// Worker, as operation "Merge record" with step "Merging record" and progress per source record:
// empties the output, removes the source's duplicates, and appends for each source record in
// order what it asks of the target: without a counterpart there, the record marked 1; in
// conflict with its counterpart, what the rule says. With the rule Prompt the user may apply an
// answer to all further conflicts of this merge. 0, or kResultAborted when the user aborted or
// answered Cancel: then the output keeps the actions decided before, and the abort event stays
// set for the steps after.
int MergeSyncLists(CTavikApp& app, RecordList& source, const RecordList& target, RecordList& output,
                   const RecFieldList& fields, const SyncSetting_s& setting);
