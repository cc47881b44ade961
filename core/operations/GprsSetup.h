// The packet-data context the dial-up needs before it dials through the phone's modem.
#pragma once

#include "DialProfile.h"
#include "OperationHost.h"

// Selects the profile's SIM and defines the packet-data context with its APN and extra commands;
// kResultUnsafeValue, with nothing sent, for an APN or extra command that would change the
// command it goes into. The port is closed in every case.
int SetupGprs(IOperationHost& host, const DialProfile_s& profile);
