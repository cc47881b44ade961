#include "PortLink.h"

#include "RecordCommandText.h"
#include "ResultCodes.h"
#include "StringUtil.h"
#include "SystemErrorText.h"

#include "com/Automation.h"
#include "ui/MessageBox.h"

#include <objbase.h>

namespace {

bool IsLineEnd(wchar_t c) {
    return c == L'\r' || c == L'\n';
}

// Where the token stands in the text as a final result code: its code (the token without the
// line ends it may carry) alone on its line, that line already ended. A firmware text such as
// "BOOK-FW 1.0", an echo or a reply value holding "OK" or "0" is no final result code.
size_t FindFinalCode(const std::wstring& text, const std::wstring& token) {
    const size_t lead = token.find_first_not_of(L"\r\n");
    if (lead == std::wstring::npos) {
        return text.find(token);
    }
    const size_t codeLength = token.find_last_not_of(L"\r\n") + 1 - lead;
    for (size_t at = text.find(token); at != std::wstring::npos; at = text.find(token, at + 1)) {
        const size_t codeStart = at + lead;
        const size_t codeEnd = codeStart + codeLength;
        const bool lineStart = codeStart == 0 || IsLineEnd(text[codeStart - 1]);
        const bool lineEnded = codeEnd < text.size() && IsLineEnd(text[codeEnd]);
        if (lineStart && lineEnded) {
            return at;
        }
    }
    return std::wstring::npos;
}

// Drops the oldest characters beyond the limit: a token and the reply before it arrive last.
void KeepNewest(std::wstring& text, size_t limit) {
    if (text.size() > limit) {
        text.erase(0, text.size() - limit);
    }
}

// What is left of a time-out that ends at the deadline; 0 once it has passed.
DWORD MillisecondsUntil(ULONGLONG deadline) {
    const ULONGLONG now = GetTickCount64();
    return now < deadline ? static_cast<DWORD>(deadline - now) : 0;
}

} // namespace

CPortLink::CPortLink(QuorviFactory factory) : factory_(std::move(factory)) {
    comInitialised_ = SUCCEEDED(CoInitialize(nullptr));
    constructingThread_ = GetCurrentThreadId();
}

CPortLink::~CPortLink() {
    if (server_) {
        long code = 0;
        server_->ClosePort(&code);
        server_.Reset();
    }
    if (comInitialised_ && GetCurrentThreadId() == constructingThread_) {
        CoUninitialize();
    }
}

int CPortLink::CreatePortServer() {
    if (server_) {
        return 0;
    }
    Microsoft::WRL::ComPtr<IQuorviClient> server;
    const HRESULT result = factory_(server);
    if (FAILED(result) || !server) {
        const auto code = static_cast<unsigned>(FAILED(result) ? result : E_NOINTERFACE);
        ShowMessageBox(FormatString(L"Initial Quorvi.dll Error\nSystem Error Code: %u\n%s", code,
                                    GetSystemErrorText(code).c_str()),
                       MB_OK);
        return kResultPortServerFailed;
    }
    server_ = std::move(server);
    return 0;
}

int CPortLink::CodeOf(HRESULT call, const long& code) {
    return FAILED(call) ? kResultPortServerFailed : static_cast<int>(code);
}

int CPortLink::SetPort(const std::wstring& name) {
    const int created = CreatePortServer();
    if (created != 0) {
        return created;
    }
    const com::Bstr text(name);
    if (FAILED(server_->SetPort(text.Get()))) {
        return kResultPortServerFailed;
    }
    portName_ = name;
    return 0;
}

int CPortLink::OpenPort() {
    const int created = CreatePortServer();
    if (created != 0) {
        return created;
    }
    long code = 0;
    int result = CodeOf(server_->OpenPort(&code), code);
    if (result != 0) {
        // A port that was just closed (or a USB modem that just arrived) may need a moment.
        Sleep(kOpenRetryDelayMs);
        result = CodeOf(server_->OpenPort(&code), code);
    }
    return result;
}

int CPortLink::ClosePort() {
    const int created = CreatePortServer();
    if (created != 0) {
        return created;
    }
    long code = 0;
    return CodeOf(server_->ClosePort(&code), code);
}

int CPortLink::SendCmd(const std::wstring& text) {
    const int created = CreatePortServer();
    if (created != 0) {
        return created;
    }
    const com::Bstr command(text);
    long code = 0;
    return CodeOf(server_->SendCmd(command.Get(), &code), code);
}

int CPortLink::RecvCmd(std::wstring& text) {
    text.clear();
    const int created = CreatePortServer();
    if (created != 0) {
        return created;
    }
    com::Bstr received;
    long length = 0;
    long code = 0;
    const int result = CodeOf(server_->RecvCmd(received.Receive(), &length, &code), code);
    if (result == 0) {
        text = received.View();
    }
    return result;
}

long CPortLink::DataInQueue() {
    if (CreatePortServer() != 0) {
        return 0;
    }
    long count = 0;
    return SUCCEEDED(server_->DataInQueue(&count)) ? count : 0;
}

int CPortLink::IsAborted() const {
    if (abortEvent_ != nullptr && WaitForSingleObject(abortEvent_, 0) == WAIT_OBJECT_0) {
        return kResultAborted;
    }
    return 0;
}

int CPortLink::SendLine(const std::wstring& command) {
    if (!command.empty() && command.back() == L'\r') {
        return SendCmd(command);
    }
    return SendCmd(command + L"\r");
}

bool CPortLink::TakeToken(const std::vector<std::wstring>& tokens, std::wstring& reply,
                          size_t& matched) {
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::wstring& token = tokens[i];
        const size_t at = FindFinalCode(received_, token);
        if (at == std::wstring::npos) {
            continue;
        }
        if (at > 0) {
            reply = received_.substr(0, at);
        }
        received_.erase(0, at + token.size());
        matched = i;
        return true;
    }
    return false;
}

int CPortLink::ReceiveUntil(const std::vector<std::wstring>& tokens, std::wstring& reply,
                            DWORD timeoutMs) {
    size_t matched = 0;
    return ReceiveToken(tokens, reply, timeoutMs, matched);
}

int CPortLink::ReceiveToken(const std::vector<std::wstring>& tokens, std::wstring& reply,
                            DWORD timeoutMs, size_t& matched) {
    reply.clear();
    // Without a server every poll would repeat the creation and its message.
    const int created = CreatePortServer();
    if (created != 0) {
        return created;
    }
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    bool found = false;
    do {
        if (IsAborted() != 0) {
            return kResultAborted;
        }
        if (DataInQueue() < 1) {
            Sleep(kReceivePollMs);
        } else {
            std::wstring text;
            if (RecvCmd(text) == 0) {
                received_ += text;
                KeepNewest(received_, kMaxKeptChars);
            }
        }
        if (!received_.empty()) {
            found = TakeToken(tokens, reply, matched);
        }
    } while (!found && GetTickCount64() <= deadline);
    if (!found) {
        reply = std::move(received_);
        received_.clear();
        return kResultNoReply;
    }
    return 0;
}

int CPortLink::Transact(const std::wstring& command, const std::wstring& tokens,
                        std::wstring& reply, DWORD timeoutMs) {
    reply.clear();
    int result = 0;
    if (!command.empty()) {
        result = DropEarlierText();
        if (result != 0) {
            return result;
        }
        result = SendLine(command);
        Log(FormatString(L"Send: %s\n", command.c_str()));
    }
    if (result == 0 && !tokens.empty()) {
        std::vector<std::wstring> pieces;
        SplitString(tokens, pieces, L"|");
        size_t matched = 0;
        // A plain command's answer never holds a record reply line: one that does is the late
        // answer of a record command that timed out. Taken for this command's own, it would
        // leave this command's answer to the command after it, and so on down to the next
        // record command, which would then fail on a bare final code.
        const auto answersARecordCommand = [](const std::wstring& text) {
            CmdReply late;
            return ParseRecordReply(text, late);
        };
        result = ReceiveOwnReply(pieces, L"Recv: %s\n", answersARecordCommand, reply, matched,
                                 timeoutMs);
    }
    return result;
}

int CPortLink::SendCustom(const std::wstring& category, int kind, int sub,
                          const CmdParamList& params) {
    if (params.HasRefusedValue()) {
        return kResultUnsafeValue;
    }
    const std::wstring command = FormatRecordCommand(category, kind, sub, params);
    const int result = SendLine(command);
    Log(FormatString(L"Send Cus: %s\n", command.c_str()));
    return result;
}

int CPortLink::RunCustom(const std::wstring& category, int kind, int sub, CmdParamList params,
                         CmdReply& reply, DWORD timeoutMs) {
    reply.ClearParams();
    reply.SetPlainError(false);
    int result = DropEarlierText();
    if (result == 0) {
        result = SendCustom(category, kind, sub, params);
    }
    if (result != 0) {
        return result;
    }
    // A late answer to an earlier command (one that timed out, or one the phone answered twice)
    // names that command.
    const auto answersAnotherCommand = [&](const std::wstring& text) {
        CmdReply other;
        return ParseRecordReply(text, other) && !other.IsReplyTo(category, kind, sub);
    };
    std::wstring text;
    size_t token = 0;
    result = ReceiveOwnReply(RecordReplyTokens(), L"Recv Cus: %s\n", answersAnotherCommand, text,
                             token, timeoutMs);
    if (result != 0) {
        return result;
    }
    CmdReply received;
    const bool wellFormed = ParseRecordReply(text, received);
    received.SetPlainError(IsPlainErrorReply(text, token));
    reply = std::move(received);
    return wellFormed ? 0 : kResultBadReply;
}

int CPortLink::ReceiveOwnReply(const std::vector<std::wstring>& tokens, const wchar_t* logFormat,
                               const std::function<bool(const std::wstring&)>& answersAnother,
                               std::wstring& reply, size_t& matched, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        const int result = ReceiveToken(tokens, reply, MillisecondsUntil(deadline), matched);
        Log(FormatString(logFormat, reply.c_str()));
        // A late answer arrives after this command was sent, and answers nothing here: the wait
        // for this command's own reply goes on until its time-out.
        if (result != 0 || !answersAnother(reply)) {
            return result;
        }
    }
}

int CPortLink::DropEarlierText() {
    // The server must exist before its queue can be cleared.
    const int created = CreatePortServer();
    if (created != 0) {
        return created;
    }
    long code = 0;
    if (FAILED(server_->ClearRx(&code))) {
        return kResultPortServerFailed;
    }
    received_.clear();
    return 0;
}
