// What the benchmarks of Tavik.exe's pages share: the engine alone over the simulator's port, as
// a page's worker has it, and the program started and connected to the same phone, then closed.
// Run them inside a test session (as startup_bench).
#pragma once

#include "BenchPhone.h"
#include "PhoneOnSerialPair.h"
#include "Resource.h"
#include "TavikApp.h"
#include "UiDriver.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

inline constexpr DWORD kBenchProgramMs = 30000;
// How often a response probe asks a window, and how long it waits for the answer at most.
inline constexpr DWORD kProbeEveryMs = 20;
inline constexpr UINT kProbeTimeoutMs = 10000;

// The figures of the rounds in which engine and program take turns: seconds, -1 for a failure.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline std::wstring Seconds(const std::vector<double>& values) {
    std::wstring text;
    for (double value : values) {
        text += (text.empty() ? L"" : L", ") + std::to_wstring(value).substr(0, 5);
    }
    return text;
}

inline bool AnyFailed(const std::vector<double>& values) {
    return std::any_of(values.begin(), values.end(), [](double s) { return s < 0; });
}

// Each round's page figure over the engine's figure of the same round. Taken in pairs, the two
// share the machine's state of the moment: the rounds of one side alone vary by more than the
// few per cent a page may add.
inline std::vector<double> RoundRatios(const std::vector<double>& engine,
                                       const std::vector<double>& page) {
    std::vector<double> ratios;
    for (size_t round = 0; round < engine.size() && round < page.size(); ++round) {
        ratios.push_back(page[round] / engine[round]);
    }
    return ratios;
}

// The driver keeps a click further than the double-click time from the one before, so that two
// clicks stay two; a benchmark waits that out before its clock starts, so that its figure holds
// the program's time, not the driver's wait.
inline void WaitOutDoubleClickTime() {
    Sleep(GetDoubleClickTime() + 2 * uidriver::kPollMs);
}

// Asks the window every kProbeEveryMs how long it takes to answer, until stopped; notes when
// (seconds after the probe started) the longest answer was asked for.
class CResponseProbe {
public:
    explicit CResponseProbe(HWND window)
        : started_(BenchNow()), thread_([this, window] {
              while (!stop_) {
                  const double start = BenchNow();
                  DWORD_PTR result = 0;
                  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kProbeTimeoutMs,
                                      &result);
                  const double answered = BenchNow() - start;
                  if (answered > longest_) {
                      longest_ = answered;
                      longestAt_ = start - started_;
                  }
                  ++probes_;
                  Sleep(kProbeEveryMs);
              }
          }) {}
    ~CResponseProbe() { Stop(); }
    CResponseProbe(const CResponseProbe&) = delete;
    CResponseProbe& operator=(const CResponseProbe&) = delete;
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // After Stop.
    double Longest() const { return longest_; }
    double LongestAt() const { return longestAt_; }
    int Probes() const { return probes_; }

private:
    const double started_;
    std::atomic<bool> stop_{false};
    // Written by the probe's thread only, read after Stop.
    double longest_ = 0;
    double longestAt_ = 0;
    int probes_ = 0;
    std::thread thread_;
};

// Writes "<bench>: <what>" to the error output; 1, the benchmark's failure code.
inline int BenchFail(const char* bench, const char* what) {
    std::fprintf(stderr, "%s: %s\n", bench, what);
    return 1;
}

// The application object over the port as the program wires it for a worker: the phone database
// (the plain one of the simulator), the operation events, the identify flag as the program's
// start leaves it (so each phone check also reads the firmware version, as the program's do), and
// the simulator answering; the port is closed again. False when it is not ready.
inline bool PrepareBenchEngine(CTavikApp& app, const std::wstring& port) {
    app.SetIdentifyFlag(1);
    auto copy = [](const std::wstring& coded, const std::wstring& plain) {
        return CopyFileW(coded.c_str(), plain.c_str(), FALSE) ? 0 : 1;
    };
    app.SetPortName(port);
    const bool ready = app.GetPhoneDatabase().Load(PHONESIM_DATABASE, copy) == 0 &&
                       app.CreateOperationEvents() &&
                       WaitUntilServing(app.GetPortLink(), {port, 0, nullptr});
    app.ClosePhonePort();
    return ready;
}

// Tavik.exe started from the program folder with the phone as its modem, once it shows the phone
// connected: its main window, or null.
inline HWND StartConnectedProgram(uidriver::CProgramProcess& program, PhoneOnSerialPair& phone) {
    phone.RegisterAsPhoneModem();
    const std::wstring connected = L"CONNECT to COM" + std::to_wstring(phone.PortNumber());
    HWND main = program.Start(TAVIK_DIST_DIR L"\\Tavik.exe")
                    ? uidriver::WaitForTopWindow(program.Id(), L"#32770", L"Tavik", kBenchProgramMs)
                    : nullptr;
    const bool ready =
        main != nullptr &&
        uidriver::WaitUntil(
            [&] {
                return uidriver::StatusBarText(uidriver::Control(main, IDC_MAIN_STATUSBAR), 1) ==
                       connected;
            },
            kBenchProgramMs);
    return ready ? main : nullptr;
}

// The program closed as its user closes it: the page first, since the main window ends only once
// its page has ended, then the main window; the program is ended when it does not close in time.
inline void CloseProgram(uidriver::CProgramProcess& program, HWND main, HWND page = nullptr) {
    if (page != nullptr) {
        PostMessageW(page, WM_CLOSE, 0, 0);
        uidriver::WaitUntil([page] { return !IsWindow(page); }, kBenchProgramMs);
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    if (!program.WaitForExit(kBenchProgramMs)) {
        program.Terminate();
    }
}
