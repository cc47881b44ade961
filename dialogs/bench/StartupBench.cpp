// How long Tavik.exe takes from its start to a visible main window and to the phone connected
// (the phone's one-second timer comes after the window), and from closing it to the process's
// end; against the console phone simulator on a serial pair. Run it inside a test session.
#include "PhoneOnSerialPair.h"
#include "Resource.h"
#include "UiDriver.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace uidriver;

namespace {

// The mean divides by kRuns, so it holds only because a failed run ends the program before the
// mean is taken.
constexpr int kRuns = 5;
constexpr DWORD kDeadlineMs = 30000;

// Counter ticks over ticks per second: 3,000,000 ticks at a frequency of 10,000,000 give 0.3 s.
double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

struct Run {
    double window = 0;
    double connected = 0;
    double exit = 0;
};

// Window and connected both count from just before the process starts, so connected includes the
// window's time; exit counts from the posted close. False on any timeout, with the run's fields
// then only partly set.
bool MeasureOnce(const PhoneOnSerialPair& phone, Run& run) {
    const std::wstring connected = L"CONNECT to COM" + std::to_wstring(phone.PortNumber());
    CProgramProcess program;
    const LARGE_INTEGER start = Now();
    if (!program.Start(TAVIK_DIST_DIR L"\\Tavik.exe")) {
        return false;
    }
    HWND main = WaitForTopWindow(program.Id(), L"#32770", L"Tavik", kDeadlineMs);
    run.window = Seconds(start, Now());
    // Connected means the status bar's second part reads "CONNECT to COM" and the pair's port
    // number.
    if (main == nullptr ||
        !WaitUntil([&] { return StatusBarText(Control(main, IDC_MAIN_STATUSBAR), 1) == connected; },
                   kDeadlineMs)) {
        return false;
    }
    run.connected = Seconds(start, Now());
    const LARGE_INTEGER closing = Now();
    PostMessageW(main, WM_CLOSE, 0, 0);
    if (!program.WaitForExit(kDeadlineMs)) {
        return false;
    }
    run.exit = Seconds(closing, Now());
    return true;
}

} // namespace

int wmain() {
    PhoneOnSerialPair phone;
    if (phone.Problem() != nullptr) {
        std::printf("startup_bench: %s\n", phone.Problem());
        return 1;
    }
    // Registered once, before all runs, so every start of the program finds the phone as its
    // modem.
    phone.RegisterAsPhoneModem();
    std::printf("Tavik.exe against the phone simulator on %ls, %d runs\n",
                phone.PortName().c_str(), kRuns);
    std::printf("run  main window  connected  close to end   (seconds)\n");
    std::vector<Run> runs;
    for (int i = 1; i <= kRuns; ++i) {
        Run run;
        if (!MeasureOnce(phone, run)) {
            std::printf("run %d: the program did not open, connect or end in time\n", i);
            return 1;
        }
        std::printf("%3d  %11.3f  %9.3f  %12.3f\n", i, run.window, run.connected, run.exit);
        runs.push_back(run);
    }
    // Each run's figure is divided by kRuns and summed: windows of 0.4, 0.5, 0.6, 0.5 and 0.5 s
    // give 0.5 s.
    Run mean;
    for (const Run& run : runs) {
        mean.window += run.window / kRuns;
        mean.connected += run.connected / kRuns;
        mean.exit += run.exit / kRuns;
    }
    std::printf("mean %11.3f  %9.3f  %12.3f\n", mean.window, mean.connected, mean.exit);
    return 0;
}
