/*
 * Turns one command line into the bytes the phone sends back, and records the command, events and
 * reply in the transcript. Respond first asks the fault set what happens to the line: records may
 * arrive, the line may drop or go silent, or an error, garbage or a forced status may be returned.
 * Only after that does it execute the command. Record commands go to the executor, and a few basic
 * AT commands are handled here. The echo and verbose flags set by ATE and ATV shape every later
 * reply, and while lineDown_ is set every call reports a dropped line.
 */
#include "SimResponder.h"

#include "SimRecordCommand.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr std::string_view kRecordCommand = "AT+WCUSTC=";
constexpr std::string_view kSelectSim = "AT+WTEST=";
constexpr std::string_view kDefineContext = "AT+CGDCONT=";

// Set-up commands a dial-up profile may send after the context; the phone takes them as given.
constexpr std::string_view kSetupCommands[] = {
    "AT+CGQREQ=", "AT+CGQMIN=", "AT+CGEQREQ=", "AT+CGEQMIN=", "AT+CGATT=", "AT+CGAUTH="};

constexpr int32_t kSelectSimFunction = 10;
constexpr int32_t kMaxContextId = 16;
// What a phone with a broken line or firmware might send: bytes outside text, a control
// character and a piece of a reply's beginning, as one line.
constexpr std::string_view kGarbageLine = "\xFE\xFF+WCUSTCR\x1B?,\"garb\x7Fled";

// Goes through unsigned char because std::toupper needs a non-negative value for bytes above 127.
std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool BeginsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Splits "a,b,c" at its commas, keeping empty pieces.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    // Starts with one empty piece, so "" gives one piece and "a," gives two. Quotes are not
    // respected: a comma inside a quoted text also splits it.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == ',') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

bool Unquote(const std::string& piece, std::string& value) {
    // The piece "" is accepted as an empty value; an inner quote fails.
    if (piece.size() < 2 || piece.front() != '"' || piece.back() != '"') {
        return false;
    }
    value = piece.substr(1, piece.size() - 2);
    return value.find('"') == std::string::npos;
}

} // namespace

SimResponse_s CSimResponder::Respond(const std::string& line, bool overlong) {
    SimResponse_s response;
    // The command is logged even while the line is down.
    transcript_.Add(SimTranscriptKind::kCommand, line);
    if (lineDown_) {
        response.lineDropped = true;
        return response;
    }
    SimFaultAction_s action = faults_.Apply(line);
    response.delayMs = action.delayMs;
    // Arrivals are stored before a drop or silence is checked, so a fault can add records on a
    // line that then goes quiet.
    for (const SimArrival_s& arrival : action.arrivals) {
        phone_.Storage(arrival.storage).Put(arrival.index, arrival.record);
        transcript_.Add(SimTranscriptKind::kEvent,
                        "record arrived at index " + std::to_string(arrival.index));
    }
    if (action.lineDrop) {
        lineDown_ = true;
        response.lineDropped = true;
        transcript_.Add(SimTranscriptKind::kEvent, "line dropped");
        return response;
    }
    if (action.silence) {
        transcript_.Add(SimTranscriptKind::kEvent, "silent");
        return response;
    }
    // An overlong line is never echoed.
    if (echo_ && !overlong) {
        response.bytes = line + "\r";
    }
    if (overlong) {
        transcript_.Add(SimTranscriptKind::kEvent, "overlong line");
        response.bytes += Final(false);
    } else if (action.error) {
        response.bytes += Final(false);
    } else if (action.garbage) {
        transcript_.Add(SimTranscriptKind::kEvent, "garbage");
        response.bytes += "\r\n" + std::string(kGarbageLine) + "\r\n" + Final(true);
    } else if (BeginsWith(ToUpper(line.substr(0, 2)), "AT")) {
        response.bytes += Execute(line, action.status);
    } else {
        transcript_.Add(SimTranscriptKind::kEvent, "ignored: not an AT command");
    }
    // An echo alone is still logged as a reply.
    if (!response.bytes.empty()) {
        transcript_.Add(SimTranscriptKind::kReply, response.bytes);
    }
    return response;
}

std::string CSimResponder::Execute(const std::string& line, std::optional<int32_t> status) {
    std::string upper = ToUpper(line);
    std::string info;
    bool ok = false;
    if (BeginsWith(upper, kRecordCommand)) {
        SimRecordCommand_s command;
        // Parsed from the original line, so the category and texts keep their case; only the
        // prefix match ignores case.
        ok = ParseRecordCommand(std::string_view(line).substr(kRecordCommand.size()), command);
        // A forced status replaces execution: the command is not applied, and a malformed command
        // still gets ERROR.
        if (ok && status) {
            transcript_.Add(SimTranscriptKind::kEvent, "status " + std::to_string(*status));
            info = CSimReplyLine(command.category, command.kind, command.sub, *status).Text();
        } else {
            ok = ok && executor_.Execute(command, info);
        }
    } else {
        ok = ExecuteBasic(upper, line, info);
    }
    if (!ok) {
        return Final(false);
    }
    // Any information line is wrapped in CRLF pairs ahead of the final result code.
    std::string reply = info.empty() ? std::string() : "\r\n" + info + "\r\n";
    return reply + Final(true);
}

bool CSimResponder::ExecuteBasic(const std::string& upper, const std::string& line,
                                 std::string& info) {
    if (upper == "AT") {
        return true;
    }
    if (upper == "ATE0" || upper == "ATE" || upper == "ATE1") {
        // "ATE" without a digit turns echo off, the same as ATE0.
        echo_ = upper == "ATE1";
        return true;
    }
    if (upper == "ATV0" || upper == "ATV" || upper == "ATV1") {
        verbose_ = upper == "ATV1";
        return true;
    }
    if (upper == "AT+CGMR") {
        info = phone_.Firmware();
        return true;
    }
    if (BeginsWith(upper, kSelectSim)) {
        // Arguments come from the original line, as in DefineContext, so the APN keeps its case.
        return SelectDataSlot(line.substr(kSelectSim.size()));
    }
    if (BeginsWith(upper, kDefineContext)) {
        return DefineContext(line.substr(kDefineContext.size()));
    }
    // Set-up commands succeed without their arguments being looked at; any other command fails and
    // yields ERROR.
    return std::any_of(std::begin(kSetupCommands), std::end(kSetupCommands),
                       [&](std::string_view setup) { return BeginsWith(upper, setup); });
}

bool CSimResponder::SelectDataSlot(const std::string& arguments) {
    std::vector<std::string> pieces = SplitAtCommas(arguments);
    int32_t function = 0;
    int32_t sim = 0;
    // Only function 10 is known: AT+WTEST=10,0 selects SIM 1 and AT+WTEST=10,1 selects SIM 2.
    if (pieces.size() != 2 || !ParseDecimal(pieces[0], function) ||
        function != kSelectSimFunction || !ParseDecimal(pieces[1], sim) || sim < 0 || sim > 1) {
        return false;
    }
    int slot = sim + 1;
    // An absent SIM fails the command and keeps the previous data slot.
    if (!phone_.IsSimPresent(slot)) {
        return false;
    }
    phone_.SetDataSlot(slot);
    return true;
}

bool CSimResponder::DefineContext(const std::string& arguments) {
    std::vector<std::string> pieces = SplitAtCommas(arguments);
    int32_t id = 0;
    std::string type;
    std::string apn;
    // The type must be quoted but is not kept. AT+CGDCONT=1,"IP","internet" stores internet under
    // id 1. An APN containing a comma splits into too many pieces and fails.
    if (pieces.size() != 3 || !ParseDecimal(pieces[0], id) || id < 1 || id > kMaxContextId ||
        !Unquote(pieces[1], type) || !Unquote(pieces[2], apn)) {
        return false;
    }
    phone_.DefineContext(id, apn);
    return true;
}

// Verbose mode gives the words OK and ERROR; otherwise the numeric codes 0 and 4.
std::string CSimResponder::Final(bool ok) const {
    if (verbose_) {
        return ok ? "\r\nOK\r\n" : "\r\nERROR\r\n";
    }
    return ok ? "\r\n0\r\n" : "\r\n4\r\n";
}
