// IOperationHost: what a worker of the engine (a reader, a writer, the update writer, the SMS
// sender, the GPRS set-up, a data-file or CSV operation) may ask of the application while it
// runs, and nothing more. CTavikApp implements it; a worker holds it for one run.
//
// In the order a worker uses it:
//   definitions  GetSystemDef(kind) once at the start, GetText(id) for a text it shows itself
//   the phone    CheckPhoneAlive, SelectSim, RunCustomCommand / FindFreeIndex per record,
//                GetPortLink for a plain AT command, ClosePhonePort at the end in every case
//   progress     BeginProgressOperation(title), SetProgressStep, SetProgress(total, done) with
//                CheckAbort before every record (0, or kResultAborted to stop), messages and
//                counts, EndProgressOperation(title, result)
//   questions    AskWriteRule, which stores its cancel answer before it asks; the editor's
//                clear-storage request, tested and cleared once
#pragma once

#include "CmdParamList.h"
#include "CmdReply.h"
#include "PhoneDatabase.h"
#include "PortLink.h"
#include "Storages.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

class IOperationHost {
public:
    // ---- Definitions and texts
    virtual SystemDef_s GetSystemDef(SystemDefKind kind) const = 0;
    // The text of a string id in the user's language; empty when there is none.
    virtual std::wstring GetText(int textId) const = 0;

    // ---- The phone
    virtual int CheckPhoneAlive() = 0;
    virtual int SelectSim(int simChoice) = 0;
    virtual int RunCustomCommand(const std::wstring& category, int kind, int sub,
                                 CmdParamList params, CmdReply& reply, int timeoutMs) = 0;
    virtual int FindFreeIndex(const std::wstring& category, int kind, int sub, int startIndex,
                              int stopIndex, int timeoutMs, int& freeIndex, int& endReached) = 0;
    virtual CPortLink& GetPortLink() = 0;
    virtual void ClosePhonePort() = 0;

    // ---- Abort and progress
    virtual int CheckAbort() const = 0;
    virtual void BeginProgressOperation(int titleId) = 0;
    virtual void EndProgressOperation(int titleId, int result) = 0;
    virtual void SetProgressStep(int stepId) = 0;
    virtual void SetProgress(int total, int done) = 0;
    virtual void ShowProgressMessage(int textId) = 0;
    virtual void ReportWrittenCount(int count) = 0;
    virtual void ReportUpdatedCount(int count) = 0;
    // Mode 1 starts the wait animation with w and l, mode 0 stops it.
    virtual void SetProgressWait(int mode, WPARAM w = 0, LPARAM l = 0) = 0;
    // The progress window's warning line; empty hides it.
    virtual void SetProgressTitle(const std::wstring& text) = 0;

    // ---- Questions
    virtual int AskWriteRule(const std::wstring& storageText) = 0;
    // 1: the editor confirmed that writing an empty list clears the phone's storage.
    virtual std::atomic<int32_t>& ClearStorageRequest() = 0;

protected:
    ~IOperationHost() = default;
};
