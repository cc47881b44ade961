#include "RecordPacking.h"

#include "PhoneText.h"
#include "SmsRules.h"
#include "TavikApp.h"

#include <utility>

void AddFieldValue(const RecValue& record, const RecField_s& field, CmdPacker& packer) {
    std::wstring value = record.GetValue(field.FieldID);
    if (field.Control.LimitText > 0) {
        value = LimitFieldText(value, field.Control.LimitText, field.Control.LimitTextUcs2);
    }
    if (value.empty()) {
        return;
    }
    packer.Add(field.FieldID, field.NeedQpCoding == 1 ? EncodePhoneText(value) : value);
}

int SendPackedRecord(CTavikApp& app, const std::wstring& category, RecordCommand write,
                     RecordCommand writeParts, const CmdPacker& packer, int timeoutMs,
                     int& lastStatus) {
    const int parts = packer.GetCommandCount();
    const RecordCommand command = parts == 1 ? write : writeParts;
    int result = 0;
    for (int part = 0; part < parts && result == 0; ++part) {
        CmdParamList params;
        BuildPackedParams(packer, part, false, params);
        CmdReply reply;
        result = app.RunCustomCommand(category, command.kind, command.sub, std::move(params), reply,
                                      timeoutMs);
        lastStatus = reply.GetStatus();
        if (result == 0 && lastStatus == kStatusStorageFull) {
            break;
        }
    }
    return result;
}
