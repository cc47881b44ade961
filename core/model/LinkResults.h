// Result codes of the phone link (CPortLink) and of the record commands run over it. 0 is
// success; the serial-port server's own codes pass through unchanged.
#pragma once

// The engine's abort event was set while a command waited; an operation passes it on.
constexpr int kResultAborted = 0x100;
// No final token came before the command's time-out.
constexpr int kResultNoReply = 0x1400;
// A value would have changed the command it was to go into (a quote, comma, CR or LF in a text
// parameter that is not quoted-printable coded); nothing was sent.
constexpr int kResultUnsafeValue = 0x1401;
// The serial-port server object cannot be created, or a call into it failed.
constexpr int kResultPortServerFailed = 0x1500;
// A record command's final token came without a well-formed "AT+WCUSTCR=" reply before it, or
// the phone answered with a status that has no meaning here.
constexpr int kResultBadReply = 0xFFFF;

// The phone's statuses of a record command that are failures, as result codes. 0xE003 is the
// one the progress dialog reports as "Process abort by Mobile.".
constexpr int kResultPhoneAbort = 0xE003;     // status 2
constexpr int kResultPhoneStatus100 = 0xE004; // status 100
constexpr int kResultPhoneStatus101 = 0xE005; // status 101
constexpr int kResultPhoneStatus200 = 0xE006; // status 200
constexpr int kResultPhoneStatus201 = 0xE007; // status 201
constexpr int kResultPhoneBadParam = 0xE008;  // status 3
constexpr int kResultPhoneNotFound = 0xE009;  // status 4
