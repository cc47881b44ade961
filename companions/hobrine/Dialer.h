// The two ways the component dials: through the remote-access API, or by playing a test script.
#pragma once

#include "DialSettings.h"

#include <string>

class CDialer {
public:
    virtual ~CDialer() = default;

    // Starts a dial whose progress goes to settings.owner; 0 when it started. The dial is kept,
    // whatever state it ends in, until HangUp; a Dial meanwhile gives kHobrineDialRunning.
    virtual long Dial(const DialSettings& settings) = 0;
    // Ends the dial or connection of this object, or else a connection over entry made before.
    virtual long HangUp(const std::wstring& entry) = 0;
    // 0 and connected = true while a connection over the entry is up.
    virtual long IsEntryConnected(const std::wstring& entry, bool& connected) = 0;
    // The state of this object's dial; kStateDisconnected when there is none.
    virtual long ConnectState() = 0;
};
