/*
 * Implements records and field-definition lists with a bounds check on every id and position, so
 * bad ones read as empty text, 0 or -1 and change nothing. A record keeps its values in a vector
 * indexed by field id that grows on write. Its Outlook properties sit in a map, where setting
 * empty text removes the entry. A field list caches maps between definition positions and visible
 * positions. Each change that can alter visibility marks them dirty, and the count and mapping
 * queries rebuild them before answering.
 */
#include "RecordModel.h"

namespace {

bool InRange(int position, size_t count) {
    // The negative check comes before the cast, since -1 cast to size_t would pass as a huge
    // index.
    return position >= 0 && static_cast<size_t>(position) < count;
}

} // namespace

std::wstring RecValue::GetValue(int fieldId) const {
    if (!InRange(fieldId, values_.size())) {
        return {};
    }
    return values_[fieldId].Value;
}

void RecValue::SetValue(int fieldId, const std::wstring& text) {
    if (fieldId < 0) {
        return;
    }
    if (static_cast<size_t>(fieldId) >= values_.size()) {
        // For example, SetValue(5, ...) on a record with 2 entries grows it to 6. Entries 2 to 4
        // keep FieldID -1 and empty text.
        values_.resize(static_cast<size_t>(fieldId) + 1);
    }
    values_[fieldId].FieldID = fieldId;
    values_[fieldId].Value = text;
}

void RecValue::ReserveValues(int count) {
    if (count > 0) {
        // Fresh entries keep FieldID -1 until SetValue writes them.
        values_.resize(static_cast<size_t>(count));
    }
}

std::wstring RecValue::GetOutlookProperty(int fieldId) const {
    const auto found = outlookProperties_.find(fieldId);
    return found == outlookProperties_.end() ? std::wstring() : found->second;
}

void RecValue::SetOutlookProperty(int fieldId, const std::wstring& property) {
    if (property.empty()) {
        // Erasing here means GetOutlookProperties never lists a field with empty text.
        outlookProperties_.erase(fieldId);
    } else {
        outlookProperties_[fieldId] = property;
    }
}

int RecValue::GetValueFlag(int position) const {
    if (!InRange(position, values_.size())) {
        return 0;
    }
    return values_[position].ReadOnly;
}

void RecValue::SetValueFlag(int position, int flag) {
    if (InRange(position, values_.size())) {
        values_[position].ReadOnly = flag;
    }
}

void RecFieldList::GetField(int position, RecField_s& out) const {
    if (InRange(position, fields_.size())) {
        out = fields_[position];
    }
}

void RecFieldList::SetValidField(int position, int valid) {
    if (!InRange(position, fields_.size())) {
        return;
    }
    fields_[position].ValidField = valid;
    // Validity decides visibility, so the visible maps must be rebuilt.
    mapsDirty_ = true;
}

void RecFieldList::SetGridColumn(int position, int column) {
    if (InRange(position, fields_.size())) {
        // The grid column plays no part in visibility, so the maps stay as they are.
        fields_[position].GridColumn = column;
    }
}

int RecFieldList::FindField(int fieldId) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        // An invalid definition is skipped even when its id matches.
        if (fields_[i].ValidField == 1 && fields_[i].FieldID == fieldId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool RecFieldList::IsFieldVisible(int position) const {
    if (!InRange(position, fields_.size())) {
        return false;
    }
    const RecField_s& field = fields_[position];
    return field.ValidField == 1 && (field.Visible == 1 || allVisible_ == 1);
}

int RecFieldList::GetVisibleCount() {
    RebuildMapsIfDirty();
    return static_cast<int>(visibleToField_.size());
}

int RecFieldList::VisibleToField(int visiblePosition) {
    RebuildMapsIfDirty();
    if (!InRange(visiblePosition, visibleToField_.size())) {
        return -1;
    }
    return visibleToField_[visiblePosition];
}

int RecFieldList::FieldToVisible(int position) {
    RebuildMapsIfDirty();
    if (!InRange(position, fieldToVisible_.size())) {
        return -1;
    }
    return fieldToVisible_[position];
}

void RecFieldList::SetAllVisible(int allVisible) {
    allVisible_ = allVisible;
    mapsDirty_ = true;
}

void RecFieldList::RemoveAll() {
    fields_.clear();
    mapsDirty_ = true;
}

void RecFieldList::Add(const RecField_s& field) {
    fields_.push_back(field);
    mapsDirty_ = true;
}

void RecFieldList::RebuildMapsIfDirty() {
    // For example, four definitions with 1 invalid, 3 not Visible and allVisible_ 0 give
    // visibleToField_ {0, 2} and fieldToVisible_ {0, -1, 1, -1}.
    if (!mapsDirty_) {
        return;
    }
    fieldToVisible_.assign(fields_.size(), -1);
    visibleToField_.clear();
    for (int i = 0; i < GetCount(); ++i) {
        if (!IsFieldVisible(i)) {
            continue;
        }
        fieldToVisible_[i] = static_cast<int>(visibleToField_.size());
        visibleToField_.push_back(i);
    }
    mapsDirty_ = false;
}
