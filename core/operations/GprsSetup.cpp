// The packet-data context the dial-up needs before it dials through the phone's modem.
#include "TavikApp.h"

#include "StringUtil.h"

#include <string_view>

namespace {

constexpr wchar_t kDefineContextFormat[] = L"at+cgdcont=1,\"IP\",\"%s\"";
constexpr wchar_t kReplyOk[] = L"OK";
constexpr DWORD kDefineContextTimeoutMs = 3000;
constexpr DWORD kExtraCommandTimeoutMs = 2000;

// An extra command is sent as it stands, so it may hold commas and equals signs; a CR or LF would
// end it early and start another command, and a quote would open a text the phone never sees
// closed.
bool IsSafeExtraCommand(std::wstring_view command) {
    return command.find_first_of(L"\"\r\n") == std::wstring_view::npos;
}

// The APN goes between quotes in the context command: it must not close them or end the line.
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

int CTavikApp::SetupGprs() {
    const DialProfile_s profile = dialProfile_;
    int result = CheckProfileValues(profile);
    if (result == 0) {
        result = CheckPhoneAlive();
    }
    if (result == 0) {
        result = SelectSim(profile.SimChoice);
    }
    std::wstring reply;
    if (result == 0) {
        result = portLink_.Transact(FormatString(kDefineContextFormat, profile.Apn.c_str()),
                                    kReplyOk, reply, kDefineContextTimeoutMs);
    }
    for (size_t i = 0; i < profile.ExtraCommands.size() && result == 0; ++i) {
        result =
            portLink_.Transact(profile.ExtraCommands[i], kReplyOk, reply, kExtraCommandTimeoutMs);
    }
    ClosePhonePort();
    return result;
}
