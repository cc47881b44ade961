/*
 * Turns the console simulator's arguments into a SimOptions_s, then installs its fault options
 * into a responder. Every argument beginning with "--" takes the next one as its value. All other
 * arguments are positional, and exactly three must remain: port, database and contents, in that
 * order. ApplySimFaults runs once the responder exists.
 */
#include "SimOptions.h"

#include "SimRecordCommand.h"

#include <string_view>

const wchar_t kSimUsage[] =
    L"usage: phonesim <port> <database.xml> <contents.xml> [--transcript <file>]\n"
    L"       [--contents-out <file>]\n"
    L"       [--silent <prefix>] [--error <prefix>] [--garbage <prefix>]\n"
    L"       [--delay <ms>[:<prefix>]]\n"
    L"       [--drop-after <n>[:<prefix>]] [--status <storage>:<index>:<status>]\n"
    L"       [--full <storage>] [--no-sim <slot>]\n";

namespace {

// Command prefixes and numbers on the command line are ASCII; anything else is refused.
bool OptionAscii(const std::wstring& text, std::string& narrow) {
    narrow.clear();
    for (wchar_t c : text) {
        // Only printable ASCII (space through tilde) is accepted, so a tab or any non-ASCII
        // character refuses the option.
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
        narrow += static_cast<char>(c);
    }
    return true;
}

bool OptionNumber(const std::wstring& text, int32_t& value) {
    std::string narrow;
    return OptionAscii(text, narrow) && ParseDecimal(narrow, value);
}

bool Storage(const std::wstring& text, int& storage) {
    // A negative result from SimStorageFromName is taken as an unknown name and refuses the
    // option.
    storage = SimStorageFromName(text);
    return storage >= 0;
}

bool RecordStatus(const std::wstring& text, SimRecordStatus_s& status) {
    size_t first = text.find(L':');
    // Both colons are required. For example, "CLD:3:4" has colons at 3 and 5, giving storage
    // "CLD", index "3" and status "4".
    size_t second = first == std::wstring::npos ? first : text.find(L':', first + 1);
    return second != std::wstring::npos && Storage(text.substr(0, first), status.storage) &&
           OptionNumber(text.substr(first + 1, second - first - 1), status.index) &&
           OptionNumber(text.substr(second + 1), status.status);
}

// "<number>[:<prefix>]": a number that is not negative, and the commands it is about.
bool NumberAndPrefix(const std::wstring& text, int32_t& number, std::string& prefix) {
    size_t colon = text.find(L':');
    // Without a colon, the whole value is the number and the prefix stays empty, which matches
    // every command. For example, "--delay 500" delays every reply, while "--drop-after 2:AT+W"
    // lets two such commands through.
    return OptionNumber(text.substr(0, colon), number) && number >= 0 &&
           (colon == std::wstring::npos || OptionAscii(text.substr(colon + 1), prefix));
}

bool Option(std::wstring_view name, const std::wstring& value, SimOptions_s& options) {
    SimFaultRule_s rule;
    int32_t number = 0;
    int storage = 0;
    SimRecordStatus_s status;
    if (name == L"--transcript") {
        options.transcript = value;
    } else if (name == L"--contents-out") {
        options.contentsOut = value;
    } else if (name == L"--silent" || name == L"--error" || name == L"--garbage") {
        rule.fault = name == L"--silent"  ? SimFault::kSilence
                     : name == L"--error" ? SimFault::kError
                                          : SimFault::kGarbage;
        if (!OptionAscii(value, rule.prefix)) {
            return false;
        }
        options.rules.push_back(rule);
    } else if (name == L"--delay") {
        if (!NumberAndPrefix(value, number, rule.prefix)) {
            return false;
        }
        rule.fault = SimFault::kDelay;
        // The number was checked not to be negative, so this cast keeps its value.
        rule.delayMs = static_cast<uint32_t>(number);
        options.rules.push_back(rule);
    } else if (name == L"--drop-after") {
        if (!NumberAndPrefix(value, number, rule.prefix)) {
            return false;
        }
        rule.fault = SimFault::kLineDrop;
        // The rule lets n matching commands through and applies from the next one on, with times
        // left at its default.
        rule.skip = number;
        options.rules.push_back(rule);
    } else if (name == L"--status") {
        if (!RecordStatus(value, status)) {
            return false;
        }
        options.recordStatuses.push_back(status);
    } else if (name == L"--full") {
        if (!Storage(value, storage)) {
            return false;
        }
        options.fullStorages.push_back(storage);
    } else if (name == L"--no-sim") {
        // Only SIM slots 1 and 2 can be marked absent.
        if (!OptionNumber(value, number) || number < 1 || number > 2) {
            return false;
        }
        options.absentSims.push_back(number);
    } else {
        return false;
    }
    return true;
}

} // namespace

bool ParseSimOptions(int argc, const wchar_t* const* argv, SimOptions_s& options,
                     std::wstring& error) {
    std::vector<std::wstring> positional;
    for (int i = 1; i < argc; ++i) {
        std::wstring argument = argv[i];
        // Anything not starting with "--" is positional, including a lone "-x".
        if (argument.rfind(L"--", 0) != 0) {
            positional.push_back(argument);
            continue;
        }
        // An option given last has no value and is refused; on success, ++i skips over the value.
        if (i + 1 >= argc || !Option(argument, argv[i + 1], options)) {
            error = L"bad option " + argument;
            return false;
        }
        ++i;
    }
    // Extra and missing positional arguments are both refused.
    if (positional.size() != 3) {
        error = L"expected a port, a database and a contents file";
        return false;
    }
    options.port = positional[0];
    options.database = positional[1];
    options.contents = positional[2];
    return true;
}

void ApplySimFaults(const SimOptions_s& options, CSimResponder& responder) {
    for (const SimFaultRule_s& rule : options.rules) {
        responder.Faults().AddRule(rule);
    }
    for (const SimRecordStatus_s& status : options.recordStatuses) {
        responder.Faults().SetStatusAtRecord(status.storage, status.index, status.status);
    }
    for (int storage : options.fullStorages) {
        responder.Faults().SetStorageFull(storage, true);
    }
    // An absent SIM is set in the phone's own state, not in the fault set.
    for (int slot : options.absentSims) {
        responder.Phone().SetSimPresent(slot, false);
    }
}
