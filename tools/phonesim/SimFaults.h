// Faults the simulated phone can be told to show. Rules pick command lines by their beginning;
// record faults pick a record of a storage. An absent SIM is phone state
// (CSimPhone::SetSimPresent), not a rule here.
#pragma once

#include "SimPhone.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class SimFault {
    kSilence,  // no reply at all, not even the echo
    kError,    // "ERROR" instead of the reply
    kDelay,    // the reply comes late
    kLineDrop, // the line goes away: no reply, and nothing after it
    kGarbage,  // a line of noise instead of the reply's lines, then "OK"; changes nothing
    kStatus,   // a record command answered with the rule's status and no parameters; changes
               // nothing (such as 1 "absent" for a SIM that dropped out)
    kArrival,  // the rule's record arrives in its storage just before the command is carried out,
               // as an SMS received during a read does
};

// A record that arrives on its own, at an index of a storage.
struct SimArrival_s {
    int storage = 0;
    int32_t index = 0;
    SimRecord record;
};

struct SimFaultRule_s {
    SimFault fault = SimFault::kSilence;
    std::string prefix;   // command lines that begin with it, in any letter case; empty: all
    int skip = 0;         // matching commands let through before the rule applies
    int times = -1;       // how often it applies then; -1 for ever
    uint32_t delayMs = 0; // kDelay
    int32_t status = 0;   // kStatus
    SimArrival_s arrival{}; // kArrival
};

// What the rules make of one command line.
struct SimFaultAction_s {
    bool silence = false;
    bool error = false;
    bool lineDrop = false;
    bool garbage = false;
    uint32_t delayMs = 0;
    std::optional<int32_t> status;
    std::vector<SimArrival_s> arrivals;
};

class CSimFaults {
public:
    void AddRule(SimFaultRule_s rule) { rules_.push_back({std::move(rule), 0}); }
    // Counts the command against every rule it matches and combines those that apply.
    SimFaultAction_s Apply(std::string_view commandLine);

    // A read, write or clear of record `index` (the position in a call log) of the storage is
    // answered with this status and does nothing.
    void SetStatusAtRecord(int storage, int32_t index, int32_t status);
    bool StatusAtRecord(int storage, int32_t index, int32_t& status) const;

    // Every write to the storage is refused as "storage full", whatever room it reports.
    void SetStorageFull(int storage, bool full);
    bool IsStorageFull(int storage) const;

    void Clear();

private:
    struct CountedRule_s {
        SimFaultRule_s rule;
        int matched = 0;
    };
    std::vector<CountedRule_s> rules_;
    std::map<std::pair<int, int32_t>, int32_t> recordStatus_;
    std::vector<int> fullStorages_;
};
