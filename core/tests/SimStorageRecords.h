// The records of a simulated phone's storage and the program's records that stand for them.
#pragma once

#include "RecordModel.h"
#include "SimPhone.h"

#include <cstdint>
#include <string>
#include <vector>

using SimRecords = std::vector<SimRecord>;

// A record of the list with the values of a phone record; field 0 holds its phone index.
inline RecValue ToRecValue(int32_t index, const SimRecord& values) {
    RecValue record;
    record.SetValue(0, std::to_wstring(index));
    for (const auto& [id, text] : values) {
        record.SetValue(id, text);
    }
    return record;
}

// The storage's records as the program holds them, in index order.
inline RecordList ListOf(const CSimStorage& storage) {
    RecordList list;
    for (const auto& [index, values] : storage.Records()) {
        list.push_back(ToRecValue(index, values));
    }
    return list;
}

// A storage's records in index order, without their indices.
inline SimRecords ValuesOf(const CSimStorage& storage) {
    SimRecords values;
    for (const auto& [index, record] : storage.Records()) {
        values.push_back(record);
    }
    return values;
}

// What written records should read back as: their values other than the index, none empty.
inline SimRecords ValuesOf(RecordList::const_iterator first, RecordList::const_iterator last) {
    SimRecords values;
    for (; first != last; ++first) {
        SimRecord expected;
        for (const RecValue_s& value : first->GetValues()) {
            if (value.FieldID > 0 && !value.Value.empty()) {
                expected[value.FieldID] = value.Value;
            }
        }
        values.push_back(expected);
    }
    return values;
}

inline SimRecords ValuesOf(const RecordList& list) {
    return ValuesOf(list.begin(), list.end());
}
