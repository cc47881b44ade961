// phonesim: a simulated phone on a serial port, for end-to-end tests and scripts/run. Under Wine
// the port is one end of a pseudo-terminal pair; the program opens the other end as its phone.
// Runs until the line goes away, the port fails, or Ctrl+C. Exit codes: 0 ended, 1 bad command
// line, 2 database or contents file unusable, 3 port cannot be opened, 4 port failed, 5 the
// contents could not be written out (--contents-out).
#include "SimContents.h"
#include "SimDatabase.h"
#include "SimDevice.h"
#include "SimOptions.h"
#include "SimSerialPort.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

namespace {

enum ExitCode {
    kExitEnded,
    kExitUsage,
    kExitData,
    kExitPortOpen,
    kExitPortFailed,
    kExitContentsFailed
};

// How long a read waits for bytes before due replies are looked at again.
constexpr DWORD kPollMs = 10;

std::atomic<bool> g_stop{false};

BOOL WINAPI OnConsoleControl(DWORD) {
    g_stop = true;
    return TRUE;
}

// msvcrt's wide printing stops at the first character outside the console code page; paths and
// messages go out as UTF-8 instead.
void PrintError(const std::wstring& message) {
    int size = WideCharToMultiByte(CP_UTF8, 0, message.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, message.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    std::fprintf(stderr, "phonesim: %s\n", utf8.c_str());
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The phone's contents in the file named by --contents-out, whenever they changed.
class CContentsKeeper {
public:
    CContentsKeeper(const CSimPhone& phone, std::wstring path)
        : phone_(phone), path_(std::move(path)) {}

    bool KeepUp() {
        if (path_.empty() || (written_ && revision_ == phone_.ContentsRevision())) {
            return true;
        }
        std::wstring error;
        if (!SaveSimContents(phone_, path_, error)) {
            PrintError(L"cannot write " + path_ + L": " + error);
            return false;
        }
        revision_ = phone_.ContentsRevision();
        written_ = true;
        return true;
    }

private:
    const CSimPhone& phone_;
    std::wstring path_;
    uint64_t revision_ = 0;
    bool written_ = false;
};

int Serve(CSimSerialPort& port, CSimLine& line, CContentsKeeper& contents) {
    std::string bytes;
    while (!g_stop) {
        if (!port.Read(bytes, kPollMs)) {
            return kExitPortFailed;
        }
        line.Write(bytes.data(), bytes.size());
        if (!contents.KeepUp()) {
            return kExitContentsFailed;
        }
        if (line.IsDown()) {
            // The phone went away: the program's end of the pair should see the line fail.
            port.Close();
            return kExitEnded;
        }
        size_t due = line.Available();
        if (due > 0 && !port.Write(line.Read(due))) {
            return kExitPortFailed;
        }
    }
    return kExitEnded;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    SimOptions_s options;
    std::wstring error;
    if (!ParseSimOptions(argc, argv, options, error)) {
        PrintError(error + L"\n" + kSimUsage);
        return kExitUsage;
    }
    CSimPhone phone;
    if (LoadSimDatabase(options.database, phone, error) != 0 ||
        !LoadSimContents(options.contents, phone, error)) {
        PrintError(error);
        return kExitData;
    }
    CSimDevice device(std::move(phone));
    CSimResponder& responder = device.Responder();
    ApplySimFaults(options, responder);
    FilePtr transcript;
    if (!options.transcript.empty()) {
        transcript.reset(_wfopen(options.transcript.c_str(), L"wb"));
        if (!transcript) {
            PrintError(L"cannot write " + options.transcript);
            return kExitUsage;
        }
        responder.Transcript().SetListener([&](const SimTranscriptEntry_s& entry) {
            std::fprintf(transcript.get(), "%s\n", CSimTranscript::FormatEntry(entry).c_str());
            std::fflush(transcript.get());
        });
    }
    CContentsKeeper contents(device.Phone(), options.contentsOut);
    if (!contents.KeepUp()) {
        return kExitContentsFailed;
    }
    CSimSerialPort port;
    DWORD openError = 0;
    if (!port.Open(options.port, openError)) {
        PrintError(L"cannot open " + options.port + L" (system error " +
                   std::to_wstring(openError) + L")");
        return kExitPortOpen;
    }
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    std::printf("phonesim: serving the port\n");
    std::fflush(stdout);
    return Serve(port, device.Line(), contents);
}
