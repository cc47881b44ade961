// The console simulator's command line:
//
//   phonesim <port> <database.xml> <contents.xml> [options]
//     --transcript <file>           write every command and reply to the file as they happen
//     --contents-out <file>         keep the phone's contents in the file, in the contents-file
//                                   format: written at the start and again after every command
//                                   that changed a storage or sent an SMS, before its reply goes
//                                   out, and
//                                   replaced whole each time (a reader never sees half of it).
//                                   A test that drove the program reads the phone's storages from
//                                   it (LoadSimContents into a phone of the same database).
//     --silent <prefix>             no reply to commands that begin with the prefix
//     --error <prefix>              ERROR to commands that begin with the prefix
//     --garbage <prefix>            a line of noise and "OK" instead of the reply to those
//                                   commands, which change nothing
//     --delay <ms>[:<prefix>]       replies (to those commands) come that much later
//     --drop-after <n>[:<prefix>]   the line goes away at command n + 1 (of those commands)
//     --status <storage>:<index>:<status>   record <index> of the storage answers <status>
//     --full <storage>              writes to the storage are refused as "storage full"
//     --no-sim <slot>               SIM 1 or 2 is absent
// Storages are named as in the contents file ("PB/SIM1", "CLD", ...).
#pragma once

#include "SimFaults.h"
#include "SimResponder.h"

#include <cstdint>
#include <string>
#include <vector>

struct SimRecordStatus_s {
    int storage = 0;
    int32_t index = 0;
    int32_t status = 0;
};

struct SimOptions_s {
    std::wstring port;
    std::wstring database;
    std::wstring contents;
    std::wstring transcript;
    std::wstring contentsOut;
    std::vector<SimFaultRule_s> rules;
    std::vector<SimRecordStatus_s> recordStatuses;
    std::vector<int> fullStorages;
    std::vector<int> absentSims;
};

extern const wchar_t kSimUsage[];

bool ParseSimOptions(int argc, const wchar_t* const* argv, SimOptions_s& options,
                     std::wstring& error);
// Gives the responder and its phone the faults the options ask for.
void ApplySimFaults(const SimOptions_s& options, CSimResponder& responder);
