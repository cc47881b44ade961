// Dials through the remote-access API. The entry is created or updated before each dial to dial
// the given number through the given modem device; the API itself reports the progress to the
// owner window. A connection outlives this object: the dial-up page finds it again by its entry
// when it opens anew, and hangs it up from there.
#pragma once

#include "Dialer.h"
#include "RemoteAccess.h"

class CRasDialer : public CDialer {
public:
    explicit CRasDialer(const CRemoteAccess& ras) : ras_(ras) {}

    long Dial(const DialSettings& settings) override;
    long HangUp(const std::wstring& entry) override;
    long IsEntryConnected(const std::wstring& entry, bool& connected) override;
    long ConnectState() override;

private:
    long WriteEntry(const DialSettings& settings);
    long FindConnection(const std::wstring& entry, HRASCONN& connection);
    // Hangs up and waits until the API has released the connection, as it requires before the
    // port can be used again.
    long HangUpAndWait(HRASCONN connection);

    const CRemoteAccess& ras_;
    HRASCONN connection_ = nullptr;
};
