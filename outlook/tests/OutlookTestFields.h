// Small field-definition lists and dates for the Outlook link's tests.
#pragma once

#include "RecordModel.h"

#include <windows.h>
#include <oleauto.h>

#include <initializer_list>
#include <map>
#include <string>

struct TestField {
    int id;
    int key = 0;
    int item = 0;
    const wchar_t* outlookName = L"";
    int limit = -1;
    int valid = 1;
};

inline RecFieldList MakeFields(std::initializer_list<TestField> fields) {
    RecFieldList list;
    for (const TestField& f : fields) {
        RecField_s field;
        field.FieldID = f.id;
        field.SyncKey = f.key;
        field.SyncItem = f.item;
        field.OutlookItemName = f.outlookName;
        field.Control.LimitText = f.limit;
        field.ValidField = f.valid;
        list.Add(field);
    }
    return list;
}

// A record of the given field values.
inline RecValue MakeRecord(const std::map<int, std::wstring>& values,
                           int mark = kSyncMarkUntouched) {
    RecValue record;
    for (const auto& [id, value] : values) {
        record.SetValue(id, value);
    }
    record.SetSyncMark(mark);
    return record;
}

// The record's non-empty values by field id.
inline std::map<int, std::wstring> ValuesOf(const RecValue& record) {
    std::map<int, std::wstring> values;
    for (const RecValue_s& value : record.GetValues()) {
        if (!value.Value.empty()) {
            values[value.FieldID] = value.Value;
        }
    }
    return values;
}

inline DATE At(int year, int month, int day, int hour = 0, int minute = 0) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    DATE date = 0;
    SystemTimeToVariantTime(&time, &date);
    return date;
}

// A time of day as Outlook's patterns hold it, on the zero date.
inline DATE TimeOfDay(int hour, int minute) {
    return (hour * 60 + minute) / 1440.0;
}
