// A record of everything the simulated phone heard and said, in order, with the time since the
// transcript began.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class SimTranscriptKind {
    kCommand, // a command line as received, without its carriage return
    kReply,   // the bytes sent back, echo included
    kEvent,   // what the phone did instead of replying or on its own: silence, a dropped line,
              // an overlong line, a fault's status, a record that arrived
};

struct SimTranscriptEntry_s {
    uint32_t elapsedMs = 0;
    SimTranscriptKind kind = SimTranscriptKind::kCommand;
    std::string text;
};

class CSimTranscript {
public:
    using Listener = std::function<void(const SimTranscriptEntry_s&)>;

    void Add(SimTranscriptKind kind, std::string text);
    const std::vector<SimTranscriptEntry_s>& Entries() const { return entries_; }
    // Told of every entry as it is added (the console front end writes them to a file).
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // "[   1.234] > AT+CGMR", "[   1.235] < \r\nOK\r\n", "[   5.000] ! silent": control
    // characters appear as \r, \n or \xHH, so one entry is one line.
    static std::string FormatEntry(const SimTranscriptEntry_s& entry);
    std::string Format() const;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::vector<SimTranscriptEntry_s> entries_;
    Listener listener_;
};
