/*
 * Decides which configured faults apply to each command line and merges them into one action. It
 * also keeps the per-record statuses and full storages that record commands consult. Each rule
 * counts only the lines whose beginning matches its prefix, ignoring case, and that count decides
 * when the rule is active. Every Apply call advances the counters, so it must run exactly once per
 * command.
 */
#include "SimFaults.h"

#include <algorithm>
#include <cctype>

namespace {

bool BeginsWithNoCase(std::string_view text, const std::string& prefix) {
    // An empty prefix passes this check and so matches every line.
    if (prefix.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

bool IsActive(int matched, const SimFaultRule_s& rule) {
    // A rule is active from match skip+1 for `times` matches. For example, with skip 2 and times
    // 1, matches 1 and 2 pass, match 3 applies, and match 4 passes again. A negative times keeps
    // it active for good.
    if (matched <= rule.skip) {
        return false;
    }
    return rule.times < 0 || matched - rule.skip <= rule.times;
}

} // namespace

SimFaultAction_s CSimFaults::Apply(std::string_view commandLine) {
    SimFaultAction_s action;
    for (CountedRule_s& counted : rules_) {
        if (!BeginsWithNoCase(commandLine, counted.rule.prefix)) {
            continue;
        }
        ++counted.matched;
        if (!IsActive(counted.matched, counted.rule)) {
            continue;
        }
        switch (counted.rule.fault) {
        case SimFault::kSilence:
            action.silence = true;
            break;
        case SimFault::kError:
            action.error = true;
            break;
        case SimFault::kDelay:
            // Several delay rules on one line do not add up; the longest delay wins.
            action.delayMs = std::max(action.delayMs, counted.rule.delayMs);
            break;
        case SimFault::kLineDrop:
            action.lineDrop = true;
            break;
        case SimFault::kGarbage:
            action.garbage = true;
            break;
        case SimFault::kStatus:
            // When several status rules apply, the last one in rule order wins.
            action.status = counted.rule.status;
            break;
        case SimFault::kArrival:
            action.arrivals.push_back(counted.rule.arrival);
            break;
        }
    }
    return action;
}

void CSimFaults::SetStatusAtRecord(int storage, int32_t index, int32_t status) {
    recordStatus_[{storage, index}] = status;
}

bool CSimFaults::StatusAtRecord(int storage, int32_t index, int32_t& status) const {
    auto found = recordStatus_.find({storage, index});
    if (found == recordStatus_.end()) {
        return false;
    }
    status = found->second;
    return true;
}

void CSimFaults::SetStorageFull(int storage, bool full) {
    auto found = std::find(fullStorages_.begin(), fullStorages_.end(), storage);
    if (full && found == fullStorages_.end()) {
        fullStorages_.push_back(storage);
    } else if (!full && found != fullStorages_.end()) {
        fullStorages_.erase(found);
    }
}

bool CSimFaults::IsStorageFull(int storage) const {
    return std::find(fullStorages_.begin(), fullStorages_.end(), storage) != fullStorages_.end();
}

void CSimFaults::Clear() {
    rules_.clear();
    recordStatus_.clear();
    fullStorages_.clear();
}
