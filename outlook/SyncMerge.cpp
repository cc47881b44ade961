#include "SyncMerge.h"

#include "ContactNames.h"
#include "OutlookIds.h"
#include "RecordDates.h"
#include "StringUtil.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The Outlook property of the name, a key that Outlook may read back in another form.
constexpr wchar_t kFullNameProperty[] = L"FullName";

bool TakesPart(const RecField_s& field) {
    return field.ValidField == 1;
}

bool IsKey(const RecField_s& field) {
    return TakesPart(field) && field.SyncKey == 1;
}

bool IsNameKey(const RecField_s& field) {
    return IsKey(field) && field.OutlookItemName == kFullNameProperty;
}

// The field's value as the comparison sees it.
std::wstring ComparedValue(const RecValue& record, const RecField_s& field) {
    const std::wstring value = record.GetValue(field.FieldID);
    if (field.Control.LimitText > 0) {
        return CTavikApp::LimitFieldText(value, field.Control.LimitText,
                                         field.Control.LimitTextUcs2);
    }
    return value;
}

void AppendPiece(std::wstring& signature, const std::wstring& value) {
    signature += std::to_wstring(value.size()) + L":" + value;
}

// The compared values of the record's key fields (or of its content fields), each with its
// length in front, so that two records give equal texts exactly when every one of those fields
// agrees. Lists and maps are looked up by it instead of comparing record after record.
std::wstring Signature(const RecValue& record, const RecFieldList& fields,
                       int32_t RecField_s::*flag) {
    std::wstring signature;
    for (int position = 0; position < fields.GetCount(); ++position) {
        const RecField_s& field = fields[position];
        if (TakesPart(field) && field.*flag == 1) {
            AppendPiece(signature, ComparedValue(record, field));
        }
    }
    return signature;
}

// The parts of the record's name: those Outlook keeps for the contact the record was read from,
// else the name as Outlook would split it.
NameParts_s NamePartsOf(const RecValue& record, const RecField_s& nameField) {
    if (const std::optional<NameParts_s>& parts = record.GetOutlookNameParts()) {
        return *parts;
    }
    return ParseFullName(ComparedValue(record, nameField));
}

// The key signature with the name compared by its parts, so that a phone name in the form the
// user wrote ("Berg, Anna") is known as the contact Outlook reads back in its own form
// ("Anna Berg"); none when the kind's keys hold no name.
std::optional<std::wstring> NamePartsSignature(const RecValue& record,
                                               const RecFieldList& fields) {
    bool hasName = false;
    std::wstring signature;
    for (int position = 0; position < fields.GetCount(); ++position) {
        const RecField_s& field = fields[position];
        if (IsNameKey(field)) {
            const NameParts_s parts = NamePartsOf(record, field);
            signature += L"N";
            for (const std::wstring* part :
                 {&parts.Title, &parts.First, &parts.Middle, &parts.Last, &parts.Suffix}) {
                AppendPiece(signature, *part);
            }
            hasName = true;
        } else if (IsKey(field)) {
            AppendPiece(signature, ComparedValue(record, field));
        }
    }
    return hasName ? std::optional<std::wstring>(signature) : std::nullopt;
}

bool HasKeys(const RecFieldList& fields) {
    for (int position = 0; position < fields.GetCount(); ++position) {
        if (IsKey(fields[position])) {
            return true;
        }
    }
    return false;
}

// Whether every date of the record lies where the phone's date fields can hold it. A record read
// from Outlook says where one does not: its date then carries a four-digit year.
bool DatesFitThePhone(const RecValue& record, const RecFieldList& fields) {
    for (int position = 0; position < fields.GetCount(); ++position) {
        const RecField_s& field = fields[position];
        if (TakesPart(field) && field.Control.ControlType == kControlDate &&
            !IsDateTextWithinDateLimits(record.GetValue(field.FieldID), field.Control)) {
            return false;
        }
    }
    return true;
}

bool SameContent(const RecValue& a, const RecValue& b, const RecFieldList& fields) {
    for (int position = 0; position < fields.GetCount(); ++position) {
        const RecField_s& field = fields[position];
        if (ReplacementChanges(a, b, field)) {
            return false;
        }
    }
    return true;
}

// Whether the shorter text begins the longer one, which the field cannot hold whole.
bool BeginsTextHeldCut(const std::wstring& shorter, const std::wstring& longer,
                       const RecField_s& field) {
    return field.Control.LimitText > 0 && !shorter.empty() && longer.size() > shorter.size() &&
           longer.compare(0, shorter.size(), shorter) == 0 &&
           CTavikApp::LimitFieldText(longer, field.Control.LimitText,
                                     field.Control.LimitTextUcs2) != longer;
}

constexpr size_t kUnpaired = static_cast<size_t>(-1);

// The source and target records that are the same entry, one to one. A target record that is
// paired is taken for no other source record, so that records sharing their keys (two contacts
// of one name without a mobile number, contacts of a company without a name) each find their
// own: first every source record that has an equal target takes it, then each source record
// left takes the first target left that is the same entry. Equal sets thus pair up wholly. A
// key signature that matches exactly is tried before one that matches by the name's parts.
class EntryPairing {
public:
    EntryPairing(const std::vector<const RecValue*>& source,
                 const std::vector<const RecValue*>& target, const RecFieldList& fields)
        : pairOf_(source.size(), kUnpaired), taken_(target.size(), false) {
        if (!HasKeys(fields)) {
            return; // no record is the same entry as another
        }
        Index(target, fields);
        std::vector<std::vector<size_t>> candidates;
        for (const RecValue* record : source) {
            candidates.push_back(CandidatesOf(*record, fields));
        }
        for (const bool equalOnly : {true, false}) {
            for (size_t s = 0; s < source.size(); ++s) {
                if (pairOf_[s] != kUnpaired) {
                    continue;
                }
                for (const size_t t : candidates[s]) {
                    if (!taken_[t] && (!equalOnly || SameContent(*source[s], *target[t], fields))) {
                        pairOf_[s] = t;
                        taken_[t] = true;
                        break;
                    }
                }
            }
        }
    }

    // The position of the target record paired with the source record at the position, or
    // kUnpaired.
    size_t PairOf(size_t source) const { return pairOf_[source]; }

private:
    void Index(const std::vector<const RecValue*>& target, const RecFieldList& fields) {
        for (size_t t = 0; t < target.size(); ++t) {
            exact_[Signature(*target[t], fields, &RecField_s::SyncKey)].push_back(t);
            if (const std::optional<std::wstring> parts =
                    NamePartsSignature(*target[t], fields)) {
                byParts_[*parts].push_back(t);
            }
        }
    }

    std::vector<size_t> CandidatesOf(const RecValue& record, const RecFieldList& fields) const {
        std::vector<size_t> candidates;
        std::unordered_set<size_t> seen;
        const auto add = [&](const auto& index, const std::wstring& signature) {
            const auto found = index.find(signature);
            if (found != index.end()) {
                for (const size_t t : found->second) {
                    if (seen.insert(t).second) {
                        candidates.push_back(t);
                    }
                }
            }
        };
        add(exact_, Signature(record, fields, &RecField_s::SyncKey));
        if (const std::optional<std::wstring> parts = NamePartsSignature(record, fields)) {
            add(byParts_, *parts);
        }
        return candidates;
    }

    std::vector<size_t> pairOf_;
    std::vector<bool> taken_;
    std::unordered_map<std::wstring, std::vector<size_t>> exact_;
    std::unordered_map<std::wstring, std::vector<size_t>> byParts_;
};

// The source record as it may replace its counterpart: the fields the counterpart keeps take the
// counterpart's values.
RecValue WithKeptFields(const RecValue& record, const RecValue& counterpart) {
    RecValue replacing = record;
    for (const int fieldId : counterpart.GetOutlookKeptFields()) {
        replacing.SetValue(fieldId, counterpart.GetValue(fieldId));
    }
    return replacing;
}

bool KeptFieldsDiffer(const RecValue& record, const RecValue& counterpart,
                      const RecFieldList& fields) {
    for (const int fieldId : counterpart.GetOutlookKeptFields()) {
        const int position = fields.FindField(fieldId);
        if (position >= 0 && TakesPart(fields[position]) &&
            !FieldValuesAgree(record, counterpart, fields[position])) {
            return true;
        }
    }
    return false;
}

// The record's name for the user: its first key (a series' subject).
std::wstring NameOf(const RecValue& record, const RecFieldList& fields) {
    for (int position = 0; position < fields.GetCount(); ++position) {
        if (IsKey(fields[position])) {
            return record.GetValue(fields[position].FieldID);
        }
    }
    return {};
}

void SayKeptAsItIs(CTavikApp& app, const RecValue& counterpart, const RecFieldList& fields) {
    const std::wstring name = NameOf(counterpart, fields);
    app.ShowProgressLine(WithValues(app.GetText(kStrSeriesKeptInOutlook), {name}));
    app.WriteProcessLog(L"Outlook: \"" + name +
                        L"\" left as it is: it repeats in a way the phone cannot hold");
}

RecValue Marked(RecValue record, int mark) {
    record.SetSyncMark(mark);
    return record;
}

// The records of the list whose dates the phone can hold; leftOut counts the others.
std::vector<const RecValue*> RecordsThatFit(const RecordList& records, const RecFieldList& fields,
                                            int& leftOut) {
    std::vector<const RecValue*> fitting;
    for (const RecValue& record : records) {
        if (DatesFitThePhone(record, fields)) {
            fitting.push_back(&record);
        } else {
            ++leftOut;
        }
    }
    return fitting;
}

// What the source record asks of the target record it is the same entry as: nothing when they
// agree, once the target's kept fields are its own; else what the conflict rule, or the user,
// says. 0, or kResultAborted when the user cancelled.
int MergePair(CTavikApp& app, const RecValue& record, const RecValue& same, RecordList& output,
              const RecFieldList& fields, const SyncSetting_s& setting) {
    if (KeptFieldsDiffer(record, same, fields)) {
        SayKeptAsItIs(app, same, fields);
    }
    const RecValue replacing = WithKeptFields(record, same);
    if (SameContent(replacing, same, fields)) {
        return 0;
    }
    int answer = kAnswerConflictDoNothing;
    if (setting.ConflictRule == kConflictReplace) {
        answer = kAnswerConflictReplace;
    } else if (setting.ConflictRule == kConflictPrompt) {
        answer = app.AskSyncConflict(replacing, same, fields, setting);
    }
    if (answer == kAnswerConflictCancel) {
        // Nothing of this merge may be applied, also when the record was the last one.
        app.AbortOperation();
        return kResultAborted;
    }
    if (answer == kAnswerConflictReplace) {
        output.push_back(Marked(same, kSyncMarkDelete));
        output.push_back(Marked(replacing, kSyncMarkAdd));
    }
    return 0;
}

} // namespace

bool FieldValuesAgree(const RecValue& a, const RecValue& b, const RecField_s& field) {
    if (ComparedValue(a, field) == ComparedValue(b, field)) {
        return true;
    }
    if (field.SyncKey == 1) {
        return false; // a key identifies: a name is no beginning of a longer one
    }
    const std::wstring first = a.GetValue(field.FieldID);
    const std::wstring second = b.GetValue(field.FieldID);
    return BeginsTextHeldCut(first, second, field) || BeginsTextHeldCut(second, first, field);
}

bool ReplacementChanges(const RecValue& a, const RecValue& b, const RecField_s& field) {
    return TakesPart(field) && field.SyncItem == 1 && !FieldValuesAgree(a, b, field);
}

int CompareSyncRecords(const RecValue& a, const RecValue& b, const RecFieldList& fields,
                       int& same) {
    int keys = 0;
    int equalKeys = 0;
    int items = 0;
    int equalItems = 0;
    for (int position = 0; position < fields.GetCount(); ++position) {
        const RecField_s& field = fields[position];
        if (!TakesPart(field)) {
            continue;
        }
        keys += field.SyncKey == 1 ? 1 : 0;
        items += field.SyncItem == 1 ? 1 : 0;
        if (FieldValuesAgree(a, b, field)) {
            equalKeys += field.SyncKey == 1 ? 1 : 0;
            equalItems += field.SyncItem == 1 ? 1 : 0;
        }
    }
    same = keys > 0 && equalKeys == keys ? 1 : 0;
    return same == 1 && items > 0 && equalItems != items ? 1 : 0;
}

void RemoveDuplicateRecords(RecordList& records, const RecFieldList& fields) {
    if (!HasKeys(fields)) {
        return; // no record is the same entry as another
    }
    std::unordered_set<std::wstring> kept;
    for (auto record = records.begin(); record != records.end();) {
        const std::wstring signature = Signature(*record, fields, &RecField_s::SyncKey) + L"|" +
                                       Signature(*record, fields, &RecField_s::SyncItem);
        if (kept.insert(signature).second) {
            ++record;
        } else {
            record = records.erase(record);
        }
    }
}

int MergeSyncLists(CTavikApp& app, RecordList& source, const RecordList& target, RecordList& output,
                   const RecFieldList& fields, const SyncSetting_s& setting) {
    app.BeginProgressOperation(kStrMergeRecords);
    output.clear();
    RemoveDuplicateRecords(source, fields);
    const int total = static_cast<int>(source.size());
    app.SetProgressStep(kStrMergingRecord);
    if (total > 0) {
        app.SetProgress(total, 0);
    }
    app.GetConflictPrompt().ApplyToAll = 0;
    // A record the phone cannot hold (a birthday in 1965) is left alone on both sides: it is
    // neither carried over nor taken for another record's entry, so nothing rewrites it wrongly.
    int sourceLeftOut = 0;
    int targetLeftOut = 0;
    const std::vector<const RecValue*> sources = RecordsThatFit(source, fields, sourceLeftOut);
    const std::vector<const RecValue*> targets = RecordsThatFit(target, fields, targetLeftOut);
    int done = sourceLeftOut;
    if (sourceLeftOut > 0) {
        app.ShowProgressMessage(kStrDatesBeyondThePhone);
        app.SetProgress(total, done);
    }
    const EntryPairing pairing(sources, targets, fields);
    int result = 0;
    for (size_t position = 0; position < sources.size(); ++position) {
        const RecValue& record = *sources[position];
        ++done;
        result = app.CheckAbort();
        if (result != 0) {
            break;
        }
        const size_t paired = pairing.PairOf(position);
        if (paired == kUnpaired) {
            output.push_back(Marked(record, kSyncMarkAdd));
        } else {
            result = MergePair(app, record, *targets[paired], output, fields, setting);
            if (result != 0) {
                break;
            }
        }
        app.SetProgress(total, done);
    }
    app.EndProgressOperation(kStrMergeRecords, result);
    return result;
}
