// The two ways the component dials: through the remote-access API, or by playing a test script.
//
// Dial and HangUp come one at a time (the component serialises them); IsEntryConnected and
// ConnectState may come from another thread while either runs, and answer without waiting for it:
// a hang-up waits seconds for the connection's release.
#pragma once

#include "DialSettings.h"

#include <string>

class CDialer {
public:
    virtual ~CDialer() = default;

    // Starts a dial whose progress goes to settings.owner; 0 when it started. The dial is kept,
    // whatever state it ends in, until HangUp; a Dial meanwhile gives kHobrineDialRunning.
    virtual long Dial(const DialSettings& settings) = 0;
    // Ends the dial or connection of this object, or else a connection over entry made before;
    // 0 once it has been released. On failure the dial or connection is kept as it was.
    virtual long HangUp(const std::wstring& entry) = 0;
    // 0 and the entry's state (kEntryConnected, kEntryDropped or kEntryNotConnected); on failure
    // the state is unknown and left untouched.
    virtual long IsEntryConnected(const std::wstring& entry, long& state) = 0;
    // The state of this object's dial; kStateDisconnected when there is none.
    virtual long ConnectState() = 0;
};
