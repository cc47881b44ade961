#include "SyncMerge.h"

#include "OutlookIds.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

bool TakesPart(const RecField_s& field) {
    return field.ValidField == 1;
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

// The compared values of the record's key fields (or of its content fields), each with its
// length in front, so that two records give equal texts exactly when every one of those fields
// agrees. Lists and maps are looked up by it instead of comparing record after record.
std::wstring Signature(const RecValue& record, const RecFieldList& fields,
                       int32_t RecField_s::*flag) {
    std::wstring signature;
    for (int position = 0; position < fields.GetCount(); ++position) {
        const RecField_s& field = fields[position];
        if (TakesPart(field) && field.*flag == 1) {
            const std::wstring value = ComparedValue(record, field);
            signature += std::to_wstring(value.size()) + L":" + value;
        }
    }
    return signature;
}

bool HasKeys(const RecFieldList& fields) {
    for (int position = 0; position < fields.GetCount(); ++position) {
        if (TakesPart(fields[position]) && fields[position].SyncKey == 1) {
            return true;
        }
    }
    return false;
}

// The first target record of each entry, found by the key signature.
class TargetIndex {
public:
    TargetIndex(const RecordList& target, const RecFieldList& fields) : fields_(fields) {
        if (HasKeys(fields)) {
            for (const RecValue& record : target) {
                first_.try_emplace(Signature(record, fields, &RecField_s::SyncKey), &record);
            }
        }
    }

    // The first target record that is the same entry, or null.
    const RecValue* FindSame(const RecValue& record) const {
        const auto found = first_.find(Signature(record, fields_, &RecField_s::SyncKey));
        return found == first_.end() ? nullptr : found->second;
    }

private:
    const RecFieldList& fields_;
    std::unordered_map<std::wstring, const RecValue*> first_;
};

RecValue Marked(RecValue record, int mark) {
    record.SetSyncMark(mark);
    return record;
}

} // namespace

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
        if (ComparedValue(a, field) == ComparedValue(b, field)) {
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
    const TargetIndex index(target, fields);
    int result = 0;
    int done = 0;
    for (const RecValue& record : source) {
        ++done;
        result = app.CheckAbort();
        if (result != 0) {
            break;
        }
        const RecValue* same = index.FindSame(record);
        int sameEntry = 0;
        if (!same) {
            output.push_back(Marked(record, kSyncMarkAdd));
        } else if (CompareSyncRecords(record, *same, fields, sameEntry) == 1) {
            int answer = kAnswerConflictDoNothing;
            if (setting.ConflictRule == kConflictReplace) {
                answer = kAnswerConflictReplace;
            } else if (setting.ConflictRule == kConflictPrompt) {
                answer = app.AskSyncConflict(record, *same, fields, setting);
            }
            if (answer == kAnswerConflictCancel) {
                // Nothing of this merge may be applied, also when the record was the last one.
                app.AbortOperation();
                result = kResultAborted;
                break;
            }
            if (answer == kAnswerConflictReplace) {
                output.push_back(Marked(*same, kSyncMarkDelete));
                output.push_back(Marked(record, kSyncMarkAdd));
            }
        }
        app.SetProgress(total, done);
    }
    app.EndProgressOperation(kStrMergeRecords, result);
    return result;
}
