// A record command as it goes on the line and its reply as it comes back:
//
//     AT+WCUSTC="PB",2,0,1,3                      category, kind, sub, count, then the parameters
//     AT+WCUSTCR="PB",2,0,0,3,"1",... \r\nOK\r\n  the reply line (CmdReply.h), then a final code
//
// The port link sends and receives; these say what it sends and how the reply is read.
#pragma once

#include "CmdParamList.h"
#include "CmdReply.h"

#include <string>
#include <vector>

// The command line of a record command with the list's parameters (a count of 0 without any).
std::wstring FormatRecordCommand(const std::wstring& category, int kind, int sub,
                                 const CmdParamList& params);

// The final result codes that end a record command's reply, as the phone frames them (verbose
// and numeric).
const std::vector<std::wstring>& RecordReplyTokens();

// Reads the reply line out of the received text: from its prefix to the end of its line or of the
// text. False when the text holds none or it is not well-formed.
bool ParseRecordReply(const std::wstring& text, CmdReply& reply);

// True when the received text, ended by the final code at that place of RecordReplyTokens, is
// the final code ERROR without a reply line.
bool IsPlainErrorReply(const std::wstring& text, size_t token);
