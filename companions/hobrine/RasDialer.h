// Dials through the remote-access API. The entry is created or updated before each dial to dial
// the given number through the given modem device; the API itself reports the progress to the
// owner window. A connection outlives this object: the dial-up page finds it again by its entry
// when it opens anew, and hangs it up from there.
//
// A hang-up is done only once the API has released the connection, which frees the modem's port:
// RasHangUp returns at once and the release follows within seconds. A release that does not come
// within releaseWaitMs fails the hang-up (kHobrineHangUpUnfinished), since the port may still be
// held, and the connection stays this object's to hang up again.
#pragma once

#include "Dialer.h"
#include "RemoteAccess.h"

#include <atomic>

class CRasDialer : public CDialer {
public:
    // Windows releases a connection within a few seconds of RasHangUp; twice that is allowed.
    static constexpr DWORD kReleaseWaitMs = 10000;

    explicit CRasDialer(const CRemoteAccess& ras, DWORD releaseWaitMs = kReleaseWaitMs)
        : ras_(ras), releaseWaitMs_(releaseWaitMs) {}

    long Dial(const DialSettings& settings) override;
    long HangUp(const std::wstring& entry) override;
    long IsEntryConnected(const std::wstring& entry, long& state) override;
    long ConnectState() override;

private:
    long WriteEntry(const DialSettings& settings);
    long FindConnection(const std::wstring& entry, HRASCONN& connection);
    // Hangs up and waits until the API has released the connection, as it requires before the
    // port can be used again.
    long HangUpAndWait(HRASCONN connection);

    const CRemoteAccess& ras_;
    const DWORD releaseWaitMs_;
    // Read by ConnectState while a hang-up may be under way.
    std::atomic<HRASCONN> connection_ = nullptr;
};
