// Record utilities shared by the engine's readers, writers, CSV import and synchronisation: the
// order of a record list for synchronisation, the clean-up of an imported CSV value, and the
// derived fields and write check of SMS records. Free functions of their arguments.
#pragma once

#include "RecordModel.h"

#include <string>

// Marks 2, 1, 0 in this order, each ascending by the number in fieldId; repeated records to be
// deleted are dropped.
void SortRecordsForSync(RecordList& records, int fieldId);

// Phone numbers filtered to their characters, leading tabs removed.
std::wstring NormalizeCsvValue(const std::wstring& value, const RecField_s& field);

// 1 when the SMS record's state, box and flag let it go to the phone.
int IsSmsRecordWritable(RecValue record);

// Derived fields of an SMS record: recipient count, status, box code, coding, flags.
void FillSmsFields(RecValue& record, const RecFieldList& fields, int storageSubIndex, int boxChoice,
                   int setStatus);
