// The phone's end of the line as bytes: what the program writes goes in, the phone's replies
// come out when they are due. A command line ends with a carriage return; a line feed is
// ignored. This is the in-process front end (no serial port involved) and the core of the
// console one. Not thread-safe: one caller at a time.
//
//     CSimPhone phone;             // filled from a contents file (SimContents.h)
//     CSimResponder responder(phone);
//     CSimLine line(responder);
//     line.Write("ATE0\r", 5);
//     std::string reply = line.Read(line.Available()); // "ATE0\r\r\nOK\r\n"
#pragma once

#include "SimResponder.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>

class CSimLine {
public:
    using Clock = std::chrono::steady_clock;

    // Longest command line the phone takes; longer ones are answered ERROR.
    static constexpr size_t kMaxLineLength = 8192;

    explicit CSimLine(CSimResponder& responder) : responder_(responder) {}

    // Takes bytes from the program; false (and nothing taken) once the line has gone away.
    bool Write(const void* bytes, size_t count);
    // Reply bytes that are due now; none once the line has gone away.
    size_t Available();
    // Takes up to max of the bytes that are due.
    std::string Read(size_t max);
    // When the next reply that is not yet due will be; Clock::time_point::max() when none waits.
    Clock::time_point NextDue() const;
    bool IsDown() const { return responder_.IsLineDown(); }
    // Forgets the replies that are due and unread, as a port's receive buffer is cleared.
    void DiscardDue();
    // Forgets every reply not yet read, due or not, and any unfinished command line.
    void Reset();

private:
    struct Pending_s {
        Clock::time_point due;
        std::string bytes;
    };

    void EndLine();
    void MoveDueReplies();

    CSimResponder& responder_;
    std::string line_;
    bool overlong_ = false;
    std::deque<Pending_s> pending_;
    std::string ready_;
};
