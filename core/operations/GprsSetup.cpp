// The packet-data context the dial-up needs before it dials through the phone's modem.
#include "GprsSetup.h"

#include "StringUtil.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr wchar_t kDefineContextFormat[] = L"at+cgdcont=1,\"IP\",\"%s\"";
constexpr wchar_t kReplyOk[] = L"OK";
constexpr DWORD kDefineContextTimeoutMs = 3000;
constexpr DWORD kExtraCommandTimeoutMs = 2000;

// An extra command is sent as it stands, so it may hold commas, equals signs and quoted
// parameters (AT+CGAUTH=1,1,"user","secret"); a CR or LF would end it early and start another
// command, and the other control characters (Ctrl-Z, Escape) end or cancel a command on a modem.
bool IsSafeExtraCommand(std::wstring_view command) {
    return std::none_of(command.begin(), command.end(), IsCommandControlCharacter);
}

// The APN goes between quotes in the context command: it must not close them, end the line or
// edit it.
int CheckProfileValues(const DialProfile_s& profile) {
    if (!IsCommandSafeValue(profile.Apn)) {
        return kResultUnsafeValue;
    }
    for (const std::wstring& command : profile.ExtraCommands) {
        if (!IsSafeExtraCommand(command)) {
            return kResultUnsafeValue;
        }
    }
    return kResultSuccess;
}

} // namespace

int SetupGprs(IOperationHost& host, const DialProfile_s& profile) {
    int result = CheckProfileValues(profile);
    if (result == 0) {
        result = host.CheckPhoneAlive();
    }
    if (result == 0) {
        result = host.SelectSim(profile.SimChoice);
    }
    std::wstring reply;
    if (result == 0) {
        result =
            host.GetPortLink().Transact(FormatString(kDefineContextFormat, profile.Apn.c_str()),
                                        kReplyOk, reply, kDefineContextTimeoutMs);
    }
    for (size_t i = 0; i < profile.ExtraCommands.size() && result == 0; ++i) {
        result = host.GetPortLink().Transact(profile.ExtraCommands[i], kReplyOk, reply,
                                             kExtraCommandTimeoutMs);
    }
    host.ClosePhonePort();
    return result;
}
