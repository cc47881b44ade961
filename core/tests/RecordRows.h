// Records as rows of values, field id by field id, for comparing lists with what a test expects.
#pragma once

#include "RecordModel.h"

#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::wstring>>;

// The values of fields 0 to fieldCount - 1 of each record.
inline Rows ValuesOf(const RecordList& records, int fieldCount) {
    Rows rows;
    for (const RecValue& record : records) {
        std::vector<std::wstring>& row = rows.emplace_back();
        for (int id = 0; id < fieldCount; ++id) {
            row.push_back(record.GetValue(id));
        }
    }
    return rows;
}

// A record for each row, the row's values in fields 0, 1, ...
inline RecordList RecordsOf(const Rows& rows) {
    RecordList records;
    for (const auto& row : rows) {
        RecValue& record = records.emplace_back();
        for (size_t id = 0; id < row.size(); ++id) {
            record.SetValue(static_cast<int>(id), row[id]);
        }
    }
    return records;
}
