/*
 * Runs the probing steps over a CPortLink, each an AT command sent through Transact and answered
 * by one of the listed final codes. Every function chains its steps on a shared result, so a step
 * runs only while the previous ones returned 0, and the first nonzero code is returned.
 */
#include "PhoneProbe.h"

namespace {

constexpr DWORD kAliveTimeoutMs = 2000;
constexpr DWORD kFirmwareTimeoutMs = 3000;
constexpr DWORD kSelectSimTimeoutMs = 3000;

// The phone may answer the SIM switch with the numeric code "0"; the ATV1 after it brings back
// the verbose codes that the record commands rely on.
constexpr wchar_t kSelectSimTokens[] = L"OK|0";

// The reply text before the final code is dropped; a step is judged by its result code alone.
int Expect(CPortLink& link, const wchar_t* command, const wchar_t* tokens, DWORD timeoutMs) {
    std::wstring reply;
    return link.Transact(command, tokens, reply, timeoutMs);
}

} // namespace

int OpenPhonePort(CPortLink& link, const PhoneLinkSetup& setup) {
    link.SetLog(setup.logToFile, L"");
    const int result = link.SetPort(setup.portName);
    if (result != 0) {
        return result;
    }
    link.SetAbortEvent(setup.abortEvent);
    return link.OpenPort();
}

int CheckPhoneAlive(CPortLink& link, const PhoneLinkSetup& setup, int identify) {
    int result = OpenPhonePort(link, setup);
    if (result == 0) {
        result = Expect(link, L"ATV1", L"OK", kAliveTimeoutMs);
    }
    if (result == 0) {
        result = Expect(link, L"ATE0", L"OK", kAliveTimeoutMs);
    }
    if (result == 0 && identify == 1) {
        result = ReadFirmwareVersion(link);
    }
    return result;
}

int ReadFirmwareVersion(CPortLink& link) {
    return Expect(link, L"AT+CGMR", L"OK", kFirmwareTimeoutMs);
}

int SelectSim(CPortLink& link, int simChoice) {
    int result = 0;
    if (simChoice == kSimChoice1) {
        result = Expect(link, L"AT+WTEST=10,0", kSelectSimTokens, kSelectSimTimeoutMs);
    } else if (simChoice == kSimChoice2) {
        result = Expect(link, L"AT+WTEST=10,1", kSelectSimTokens, kSelectSimTimeoutMs);
    }
    // Any other simChoice still reaches ATV1, since result starts at 0.
    if (result == 0) {
        result = Expect(link, L"ATV1", L"OK", kAliveTimeoutMs);
    }
    return result;
}
