// A simulated phone behind the port link, in process: the link's commands reach the phone
// simulator through its IQuorviClient front end, and the test reads back what the phone heard.
//
// The phone (BuildLinkTestPhone):
//   PB/ME    capacity 10, fields 0, 1 (quoted-printable), 2; records 1, 2, 3 and 5
//   PB/SIM1  capacity 5, the same fields; record 1          PB/SIM2, SMS/SIM2: SIM 2 absent
//   SMS/ME   capacity 5, fields 0, 1, 4 (qp), 5, 6; record 1     SMS/SIM1: capacity 3
//   CH/MISSED capacity 3, fields 0, 1 (qp), 2; positions 1 and 2
//   CLD      capacity 5, fields 0, 1 (qp), 4; record 2     TDL: capacity 5, fields 0, 1 (qp)
//   NP       capacity 4, fields 0, 1 (qp); record 2
#pragma once

#include "QuorviServer.h"
#include "SimDevice.h"

#include <memory>
#include <string>
#include <vector>

CSimPhone BuildLinkTestPhone();

class SimulatedPhone {
public:
    explicit SimulatedPhone(CSimPhone phone = BuildLinkTestPhone());

    // Hands the link this phone instead of Quorvi.
    QuorviFactory Factory() const;
    CSimDevice& Device() { return *device_; }
    CSimPhone& Phone() { return device_->Phone(); }

    // The command lines the phone received since the last call, without their CR.
    std::vector<std::string> TakeCommands();

private:
    std::shared_ptr<CSimDevice> device_;
    size_t seen_ = 0;
};
