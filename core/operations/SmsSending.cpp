#include "SmsSending.h"

#include "CmdPacker.h"
#include "PhoneText.h"
#include "RecordCommands.h"
#include "RecordVocabulary.h"
#include "TextIds.h"

#include <string>
#include <vector>

namespace {

// The SMS storages of the two SIMs, as the storage selection numbers them.
constexpr int kSmsStorageSim1 = 1;
constexpr int kSmsStorageSim2 = 2;

// Fields of a send command.
constexpr int kSendFieldNumber = 0;
constexpr int kSendFieldCoding = 1;
constexpr int kSendFieldText = 2;

int NoSimMessage(int storage) {
    return storage == kSmsStorageSim1 ? kStrNoSim1 : kStrNoSim2;
}

// Selects the SIM's SMS storage and makes sure it is there.
int SelectSimStorage(IOperationHost& app, int storage, const SystemDef_s& def) {
    CmdParamList params;
    params.AddInt(storage, 1);
    CmdReply reply;
    bool selected = false;
    int result = ReadStorageSelection(
        app.RunCustomCommand(kCategorySms, pb_sms::kSelectStorage.kind, pb_sms::kSelectStorage.sub,
                             params, reply, def.QueryCmd),
        reply, selected);
    if (result == 0 && !selected) {
        // The phone refused the SIM's storage: nothing can be sent, which is no success.
        app.ShowProgressMessage(NoSimMessage(storage));
        return kResultStorageRefused;
    }
    if (result == 0) {
        result = app.RunCustomCommand(kCategorySms, pb_sms::kCapacity.kind, pb_sms::kCapacity.sub,
                                      CmdParamList(), reply, def.QueryCmd);
    }
    if (result != 0 || reply.GetParamInt(0) <= 0) {
        app.ShowProgressMessage(NoSimMessage(storage));
        // A storage without room, or answered absent, is a SIM that is not in: the SMS is not
        // sent.
        return result != 0 && result != kResultStorageAbsent ? result : kResultStorageRefused;
    }
    return kResultSuccess;
}

// One recipient's send commands, each numbered with the count and its part; the first failing
// part ends them.
int SendToNumber(IOperationHost& app, const std::wstring& number, const SmsSend_s& sms,
                 const SystemDef_s& def) {
    CmdPacker packer;
    packer.Add(kSendFieldNumber, number);
    packer.Add(kSendFieldCoding, std::to_wstring(sms.Coding));
    packer.Add(kSendFieldText, EncodePhoneText(sms.Text));
    int result = kResultSuccess;
    for (int part = 0; part < packer.GetCommandCount() && result == 0; ++part) {
        CmdParamList params;
        BuildPackedParams(packer, part, true, params);
        CmdReply reply;
        result = app.RunCustomCommand(kCategorySms, pb_sms::kSendSms.kind, pb_sms::kSendSms.sub,
                                      params, reply, def.SendCmd);
        // Any status but 0, "absent" among them, is a message the phone did not send.
        if (result == kResultStorageAbsent || (result == 0 && reply.GetStatus() != kStatusOk)) {
            result = kResultSmsNotSent;
        }
    }
    return result;
}

int SendToRecipients(IOperationHost& app, const std::vector<PhoneName_s>& numbers,
                     const SmsSend_s& sms, const SystemDef_s& def) {
    const int total = static_cast<int>(numbers.size());
    app.SetProgressStep(kStrSendingSms);
    app.SetProgress(total, 0);
    int result = kResultSuccess;
    for (int done = 0; done < total && result == 0; ++done) {
        result = SendToNumber(app, numbers[done].Number, sms, def);
        app.SetProgress(total, done + 1);
    }
    return result;
}

} // namespace

int SendSmsThroughMobile(IOperationHost& host, const SmsSend_s& sms) {
    const SystemDef_s def = host.GetSystemDef(kSystemDefSms);
    std::vector<PhoneName_s> numbers;
    std::vector<PhoneName_s> second;
    int result = ResolveRecipients(sms.Recipients, numbers, second);
    if (result == 0 && numbers.empty()) {
        result = kResultSmsNotSent;
    }
    if (result == 0) {
        result = host.CheckPhoneAlive();
    }
    host.BeginProgressOperation(kStrSendSms);
    if (result == 0 && sms.SimChoice != kSmsStorageSim1 && sms.SimChoice != kSmsStorageSim2) {
        result = kResultNotHandled;
    }
    if (result == 0) {
        result = SelectSimStorage(host, sms.SimChoice, def);
    }
    if (result == 0) {
        result = SendToRecipients(host, numbers, sms, def);
    }
    host.ClosePhonePort();
    host.EndProgressOperation(kStrSendSms, result);
    if (result == kResultBadRecipients) {
        host.ShowProgressMessage(kStrWrongPhoneFormat);
        host.ShowProgressMessage(kStrUseSeparators);
    }
    return result;
}
