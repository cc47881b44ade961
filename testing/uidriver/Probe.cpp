// The driver's side of the probe (probe/ThreadProbe.h): the hook set on the thread of the window
// asked about for one question, and the answer read.
#include "DriverSteps.h"
#include "ThreadProbe.h"

namespace uidriver {
namespace {

HMODULE Probe() {
    static HMODULE probe = LoadLibraryW(UIDRIVER_PROBE_DLL);
    return probe;
}

} // namespace

std::wstring WhyProbeGotNoAnswer(HWND window, UINT command, LPARAM question, LRESULT& answer) {
    static const UINT message = RegisterWindowMessageW(kProbeMessage);
    HMODULE probe = Probe();
    // Through a function type of no arguments, which any function pointer may become.
    auto hook = probe != nullptr ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(
                                       GetProcAddress(probe, kProbeHookName)))
                                 : nullptr;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    HHOOK installed = hook != nullptr && thread != 0
                          ? SetWindowsHookExW(WH_CALLWNDPROC, hook, probe, thread)
                          : nullptr;
    if (installed == nullptr) {
        return IsWindow(window) ? L"the driver's probe could not be set up" : L"no such window";
    }
    const ULONGLONG start = GetTickCount64();
    LRESULT result = 0;
    const bool sent = TrySend(window, message, command, question, result);
    UnhookWindowsHookEx(installed);
    if (!sent) {
        return !IsWindow(window) ? L"no such window"
               : GetTickCount64() - start >= AnswerMs()
                   ? L"the program did not answer within " + std::to_wstring(AnswerMs() / 1000) +
                         L" s"
                   : L"the message could not be delivered";
    }
    if ((result & kProbeAnswered) == 0) {
        return L"the driver's probe did not reach the program";
    }
    answer = result & ~kProbeAnswered;
    return {};
}

bool AskProbe(const Step& step, UINT command, LPARAM question, LRESULT& answer) {
    const std::wstring why = WhyProbeGotNoAnswer(step.window, command, question, answer);
    if (!why.empty()) {
        Fail(step.where, std::wstring(step.what) + L" of " + Describe(step.window) + L": " + why);
        return false;
    }
    return true;
}

} // namespace uidriver
