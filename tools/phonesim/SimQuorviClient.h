// The simulated phone behind the serial-port server's interface, in process: engine tests give
// the program's port link this object instead of Quorvi, and its commands reach the simulator
// with no serial line and no delay but those the faults ask for. Codes and text conversions are
// Quorvi's: command text goes out in the OEM code page, replies come back in the ANSI code page
// up to the first NUL, a closed port refuses to send.
//
//     auto device = std::make_shared<CSimDevice>(phone);
//     Microsoft::WRL::ComPtr<IQuorviClient> client;
//     CreateSimQuorviClient(device, &client);   // the client keeps the device alive
//
// Calls go through the vtable; late-bound calls need the type library of a module, which a test
// program has none of. One thread at a time, like the apartment-threaded original.
#pragma once

#include "Quorvi.h"
#include "SimDevice.h"

#include <memory>

HRESULT CreateSimQuorviClient(std::shared_ptr<CSimDevice> device, IQuorviClient** client);
