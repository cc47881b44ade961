// The engine's side of the phone link: every operation reaches the phone through these, so that
// the port name, the log setting, the abort event and the loaded phone database come from one
// place.
#include "TavikApp.h"

#include "RecordCommands.h"

PhoneLinkSetup CTavikApp::GetLinkSetup() const {
    return {GetPortName(), settings_.LogToFile, events_.GetAbortEvent()};
}

int CTavikApp::CheckPhoneAlive() {
    // Without the phone database every command definition would be empty: the operation stops
    // before anything reaches the phone.
    const int loaded = phoneDatabase_.CheckLoaded();
    if (loaded != 0) {
        ShowProgressMessage(kStrDatabaseError);
        return loaded;
    }
    return ::CheckPhoneAlive(portLink_, GetLinkSetup(), identify_);
}

int CTavikApp::SelectSim(int simChoice) {
    return ::SelectSim(portLink_, simChoice);
}

int CTavikApp::RunCustomCommand(const std::wstring& category, int kind, int sub,
                                CmdParamList params, CmdReply& reply, int timeoutMs) {
    CRecordCommands commands(portLink_, [this] { return CheckAbort(); });
    return commands.RunCustomCommand(category, kind, sub, std::move(params), reply, timeoutMs);
}

int CTavikApp::FindFreeIndex(const std::wstring& category, int kind, int sub, int startIndex,
                             int stopIndex, int timeoutMs, int& freeIndex, int& endReached) {
    CRecordCommands commands(portLink_, [this] { return CheckAbort(); });
    return commands.FindFreeIndex(category, kind, sub, startIndex, stopIndex, timeoutMs, freeIndex,
                                  endReached);
}

int CTavikApp::SmsExistsAt(int storage, int& present) {
    CRecordCommands commands(portLink_, [this] { return CheckAbort(); });
    return commands.SmsExistsAt(storage, GetSystemDef(kSystemDefSms), present);
}
