// CPortLink: the program's one channel to the phone. It drives the serial-port server
// (IQuorviClient), sends AT command lines, collects the phone's reply text until one of the
// expected final tokens arrives, runs the record commands ("AT+WCUSTC") as RecordCommandText.h
// writes them and reads their "AT+WCUSTCR=" replies, and keeps the port log.
//
//     CPortLink link;                        // the server object is created on first use
//     link.SetLog(logToFile, L"");
//     link.SetPort(L"COM3");
//     link.SetAbortEvent(abortEvent);        // the engine's; the link does not own it
//     link.OpenPort();
//     std::wstring reply;
//     link.Transact(L"ATV1", L"OK", reply, 2000);
//     CmdParamList params;
//     params.AddInt(3, 1);
//     CmdReply record;
//     link.RunCustom(L"PB", 2, 0, params, record, 1000);   // AT+WCUSTC="PB",2,0,1,3
//     link.ClosePort();
//
// Every operation returns a result code (ResultCodes.h), 0 for success, or the server's own code.
// A failed creation of the server shows "Initial Quorvi.dll Error" with the system's reason and
// gives kResultPortServerFailed; the next operation tries again. A failed call into the server
// also gives kResultPortServerFailed: no exception leaves the link.
//
// Received text is kept between receives: what follows a matched token (and everything received
// before an abort) is where the next receive starts; at most kMaxKeptChars of it. A token inside
// a line of other text ("OK" in a firmware text "BOOK-FW 1.0", "0" in a number) never ends a
// receive. Before a command is sent, plain or record, the server's queue and the kept text are
// dropped: whatever is there is a late answer to an earlier command. A late answer that arrives
// after the command was sent is skipped as well, and the wait for the command's own answer goes
// on: for a record command, a reply that names another command; for a plain command, any record
// reply, since a plain command's answer never holds one. So no command takes the answer of an
// earlier one and leaves its own to the command after it.
//
// One thread at a time uses a link; the abort event is the only signal from another thread, and
// a waiting receive sees it within one poll interval (10 ms).
#pragma once

#include "CmdParamList.h"
#include "CmdReply.h"
#include "PortLog.h"
#include "QuorviServer.h"

#include <windows.h>
#include <wrl/client.h>

#include <functional>
#include <string>
#include <vector>

class CPortLink {
public:
    // Poll interval of a receive while nothing waits in the server's queue.
    static constexpr DWORD kReceivePollMs = 10;
    // Pause before the one retry of a port that would not open.
    static constexpr DWORD kOpenRetryDelayMs = 200;
    // The received text kept while a receive waits for its token: the newest characters, when
    // more came. A phone that streams text without a final token would otherwise grow it for as
    // long as the wait lasts (a storage's clear-all may wait hours). The longest reply the phone
    // database allows, a record with every field full and quoted-printable coded, is some 12,000
    // characters.
    static constexpr size_t kMaxKeptChars = size_t{1} << 20;

    // The port name starts as "COM1". COM is initialised on the constructing thread.
    explicit CPortLink(QuorviFactory factory = CreateQuorviServer);
    ~CPortLink();
    CPortLink(const CPortLink&) = delete;
    CPortLink& operator=(const CPortLink&) = delete;

    // 0, or kResultPortServerFailed after the message.
    int CreatePortServer();

    int SetPort(const std::wstring& name);
    const std::wstring& GetPortName() const { return portName_; }
    // Opens the port, and once more after kOpenRetryDelayMs when that fails.
    int OpenPort();
    int ClosePort();
    int SendCmd(const std::wstring& text);
    // The text the server has received, emptied first.
    int RecvCmd(std::wstring& text);
    // Bytes waiting in the server's queue; 0 without a server.
    long DataInQueue();

    // The engine's abort event (not owned); null for none.
    void SetAbortEvent(HANDLE abortEvent) { abortEvent_ = abortEvent; }
    // kResultAborted when the abort event is set, else 0; does not wait.
    int IsAborted() const;

    // Sends the command with a CR appended unless it already ends with one.
    int SendLine(const std::wstring& command);
    // Collects received text until one of the tokens occurs in it as a final result code (its
    // code alone on a line that has ended; the first token of the list that so occurs wins),
    // then hands back what came before it. Polls at least once, even with a time-out of 0.
    // kResultNoReply hands back all that was received.
    int ReceiveUntil(const std::vector<std::wstring>& tokens, std::wstring& reply, DWORD timeoutMs);
    // Clears the server's queue and the text left after an earlier token, sends the command
    // (unless it is empty) and receives until one of the tokens, given as alternatives separated
    // by "|" (none: only send). Without a command nothing is cleared. A reply holding a record
    // reply line, the late answer of a record command, is skipped: kResultNoReply when no other
    // reply came in time.
    int Transact(const std::wstring& command, const std::wstring& tokens, std::wstring& reply,
                 DWORD timeoutMs);

    // Sends a record command: AT+WCUSTC="<category>",<kind>,<sub>,<count>[,<params>].
    // kResultUnsafeValue, and nothing sent, when the list refused a text.
    int SendCustom(const std::wstring& category, int kind, int sub, const CmdParamList& params);
    // A record command with its reply, after the earlier text is dropped: 0 with the reply
    // filled, kResultBadReply when the final token came without a well-formed reply line (the
    // reply's IsPlainError tells a plain ERROR), or the code of sending or receiving. A reply
    // line naming another category, kind or sub is skipped: kResultNoReply when no reply of this
    // command came in time.
    int RunCustom(const std::wstring& category, int kind, int sub, CmdParamList params,
                  CmdReply& reply, DWORD timeoutMs);

    void SetLog(int on, const std::wstring& path) { log_.SetLog(on, path); }
    void ResetLog() { log_.ResetLog(); }
    void Log(const std::wstring& text) const { log_.Log(text); }

private:
    // The server's code of a call, or kResultPortServerFailed when the call itself failed. The
    // code is taken by reference: it must be read after the call has filled it in, and the
    // order in which arguments are evaluated is not fixed.
    static int CodeOf(HRESULT call, const long& code);
    // ReceiveUntil that also tells which token (its place in the list) ended the receive.
    int ReceiveToken(const std::vector<std::wstring>& tokens, std::wstring& reply,
                     DWORD timeoutMs, size_t& matched);
    bool TakeToken(const std::vector<std::wstring>& tokens, std::wstring& reply, size_t& matched);
    // ReceiveToken until a reply that answers the command just sent, each receive logged with
    // the format: a reply of which answersAnother says it answers another command is skipped,
    // and the wait goes on until the time-out.
    int ReceiveOwnReply(const std::vector<std::wstring>& tokens, const wchar_t* logFormat,
                        const std::function<bool(const std::wstring&)>& answersAnother,
                        std::wstring& reply, size_t& matched, DWORD timeoutMs);
    // Clears the server's queue and the text kept after an earlier token.
    int DropEarlierText();

    std::wstring portName_ = L"COM1";
    CPortLog log_;
    QuorviFactory factory_;
    Microsoft::WRL::ComPtr<IQuorviClient> server_;
    HANDLE abortEvent_ = nullptr;
    std::wstring received_;
    // COM stays initialised on the constructing thread while the link lives.
    bool comInitialised_ = false;
    DWORD constructingThread_ = 0;
};
