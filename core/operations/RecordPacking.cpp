/*
 * Prepares and sends records bound for the phone. Writers first run FindUnsafeValue over the
 * records they will write and, on a hit, call ReportUnsafeValue and stop; otherwise they fill a
 * CmdPacker through AddFieldValue for each record and send it with SendPackedRecord.
 */
#include "RecordPacking.h"

#include "PhoneText.h"
#include "SmsRules.h"
#include "StringUtil.h"
#include "TextIds.h"

#include <utility>

void AddFieldValue(const RecValue& record, const RecField_s& field, CmdPacker& packer) {
    std::wstring value = record.GetValue(field.FieldID);
    if (field.Control.LimitText > 0) {
        value = LimitFieldText(value, field.Control.LimitText, field.Control.LimitTextUcs2);
    }
    // The empty test sees the value after cutting, not the stored one.
    if (value.empty()) {
        return;
    }
    packer.Add(field.FieldID, field.NeedQpCoding == 1 ? EncodePhoneText(value) : value);
}

std::optional<UnsafeValue_s>
FindUnsafeValue(const RecordList& records, const RecFieldList& fields,
                const std::function<bool(const RecValue&)>& isWritten, IndexSent index) {
    // Counts skipped records too, so place stays the list position from 1: the third record is
    // place 3 even when the second is not written.
    int place = 0;
    for (const RecValue& record : records) {
        ++place;
        if (!isWritten(record)) {
            continue;
        }
        for (int position = 0; position < fields.GetCount(); ++position) {
            const RecField_s& field = fields[position];
            // Coded values are plain ASCII without those characters.
            const bool ownIndex = field.FieldID == 0 && index == IndexSent::kWritersOwn;
            // Field 0 is not checked when the writer sends its own index, because the record's
            // value never goes out; invalid fields are not sent at all.
            const bool sentAsItStands =
                field.ValidField == 1 && !ownIndex && field.NeedQpCoding != 1;
            if (sentAsItStands && !IsCommandSafeValue(record.GetValue(field.FieldID))) {
                return UnsafeValue_s{place, position};
            }
        }
    }
    return std::nullopt;
}

int ReportUnsafeValue(IOperationHost& app, const UnsafeValue_s& where, const RecFieldList& fields) {
    const RecField_s& field = fields[where.fieldPosition];
    std::wstring name = app.GetText(field.NameID);
    if (name.empty()) {
        name = field.XmlTagName;
    }
    app.SetProgressTitle(
        FormatString(app.GetText(kStrUnsafeValueAt).c_str(), where.record, name.c_str()));
    return kResultUnsafeValue;
}

int SendPackedRecord(IOperationHost& app, const std::wstring& category, RecordCommand write,
                     RecordCommand writeParts, const CmdPacker& packer, int timeoutMs,
                     int& lastStatus) {
    const int parts = packer.GetCommandCount();
    // With more than one part, every part goes under writeParts, the first included.
    const RecordCommand command = parts == 1 ? write : writeParts;
    int result = 0;
    for (int part = 0; part < parts && result == 0; ++part) {
        CmdParamList params;
        BuildPackedParams(packer, part, false, params);
        CmdReply reply;
        result = app.RunCustomCommand(category, command.kind, command.sub, std::move(params), reply,
                                      timeoutMs);
        lastStatus = reply.GetStatus();
        // The result stays 0 here, so the caller learns of the full storage only from lastStatus.
        if (result == 0 && lastStatus == kStatusStorageFull) {
            break;
        }
    }
    return result;
}
