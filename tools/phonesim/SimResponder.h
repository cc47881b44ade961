// The simulated phone's answer to one command line: echo, fault rules, the plain AT commands and
// the record commands, each exchange written to the transcript.
//
// Commands (letter case of the command name does not matter):
//   AT                          OK
//   ATE0 / ATE1, ATV0 / ATV1    echo off / on, numeric / verbose result codes (E1 V1 at start)
//   AT+CGMR                     the firmware text, then OK
//   AT+WTEST=10,0 / 10,1        data calls through SIM 1 / SIM 2; ERROR when that SIM is absent
//   AT+CGDCONT=<cid>,"<type>","<apn>"   defines a packet-data context
//   AT+CGQREQ=, AT+CGQMIN=, AT+CGEQREQ=, AT+CGEQMIN=, AT+CGATT=, AT+CGAUTH=
//                               accepted as set-up commands
//   AT+WCUSTC=...               record commands (SimCustomExecutor.h)
// Anything else beginning with "AT" is answered ERROR; a line that does not begin with "AT" is
// ignored. Replies: information text "\r\n<text>\r\n", then "\r\nOK\r\n" or "\r\nERROR\r\n";
// with ATV0 "\r\n0\r\n" and "\r\n4\r\n", framed like the verbose codes as this phone does.
#pragma once

#include "SimCustomExecutor.h"
#include "SimFaults.h"
#include "SimPhone.h"
#include "SimTranscript.h"

#include <cstdint>
#include <optional>
#include <string>

struct SimResponse_s {
    std::string bytes;        // echo and reply; empty when the phone keeps silent
    uint32_t delayMs = 0;     // how long after the command the bytes come
    bool lineDropped = false; // the line went away with this command
};

class CSimResponder {
public:
    explicit CSimResponder(CSimPhone& phone) : phone_(phone), executor_(phone, faults_) {}

    CSimPhone& Phone() { return phone_; }
    CSimFaults& Faults() { return faults_; }
    CSimTranscript& Transcript() { return transcript_; }
    const CSimCustomExecutor& Executor() const { return executor_; }
    bool IsEchoOn() const { return echo_; }
    bool IsVerbose() const { return verbose_; }
    bool IsLineDown() const { return lineDown_; }

    // The answer to a command line (without its carriage return). An overlong line, cut short
    // by the line buffer, is answered ERROR without being looked at.
    SimResponse_s Respond(const std::string& line, bool overlong = false);

private:
    // A record command answered with the status instead of being carried out, where one is given.
    std::string Execute(const std::string& line, std::optional<int32_t> status);
    bool ExecuteBasic(const std::string& upper, const std::string& line, std::string& info);
    bool SelectDataSlot(const std::string& arguments);
    bool DefineContext(const std::string& arguments);
    std::string Final(bool ok) const;

    CSimPhone& phone_;
    CSimFaults faults_;
    CSimTranscript transcript_;
    CSimCustomExecutor executor_;
    bool echo_ = true;
    bool verbose_ = true;
    bool lineDown_ = false;
};
