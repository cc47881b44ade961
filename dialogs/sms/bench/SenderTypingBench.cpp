// How fast the SMS sender's counter follows typing: a 1,377-character text (nine full GSM parts)
// typed into the message one character at a time, each key waited for until the counter shows
// it; prints the longest and the median time from a key to the counter's new text, and the
// slowest keys. Each key is timed from the moment it is posted to the message box, as the
// keyboard delivers it: the driver's checks that the user could type there (questions to the
// program) are made once, before the first key, and are not part of any key's time. Tavik.exe
// runs against the console phone simulator on a serial pair; run it inside a test session.
#include "EditorIds.h"
#include "ProgramBench.h"
#include "SmsIds.h"
#include "ToolBars.h"
#include "UiDriver.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

using namespace uidriver;

namespace {

constexpr int kCharacters = 1377;
constexpr DWORD kDeadlineMs = 30000;
constexpr int kSlowestShown = 8;

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

// The counter's text once the text has `used` GSM characters.
std::wstring CounterFor(int used) {
    const int perPart = used <= 160 ? 160 : 153;
    const int parts = (used + perPart - 1) / perPart;
    const int left = used % perPart == 0 ? 0 : perPart - used % perPart;
    return std::to_wstring(used) + L"/" + std::to_wstring(left) + L"(" + std::to_wstring(parts) +
           L" SMS)";
}

HWND OpenSender(const CProgramProcess& program, HWND main) {
    Click(Control(main, IDC_MAIN_SMS));
    HWND editor = WaitForTopWindow(program.Id(), L"#32770", L"Phone Editor", kDeadlineMs);
    HWND question = WaitForTopWindow(program.Id(), L"#32770", L"Question", kDeadlineMs);
    if (editor == nullptr || question == nullptr) {
        return nullptr;
    }
    Click(Control(question, IDC_PROMPT_NO));
    // The editor window's other pages use some of the SMS page's ids, not this one.
    HWND page = GetParent(Descendant(editor, IDC_SMS_ME));
    if (!ClickToolBarButton(Control(page, IDC_EDITOR_TOOLBAR), ID_SMS_SEND)) {
        return nullptr;
    }
    return WaitForTopWindow(program.Id(), L"#32770", L"Create SMS", kDeadlineMs);
}

} // namespace

int wmain() {
    PhoneOnSerialPair phone;
    if (phone.Problem() != nullptr) {
        std::printf("sms_typing_bench: %s\n", phone.Problem());
        return 1;
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    CProgramProcess program;
    HWND main = StartConnectedProgram(program, phone);
    if (main == nullptr) {
        std::printf("sms_typing_bench: the program did not connect\n");
        return 1;
    }
    HWND sender = OpenSender(program, main);
    if (sender == nullptr) {
        std::printf("sms_typing_bench: the sender did not open\n");
        return 1;
    }
    HWND message = Control(sender, IDC_SENDER_MESSAGE);
    HWND counter = Control(sender, IDC_SENDER_COUNTER);
    // The user clicks into the box; no characters yet: only the driver's checks that the box
    // takes typing, made once so that no key's time holds them.
    if (!Click(message) || !TypeCharacters(message, L"")) {
        std::printf("sms_typing_bench: the message box cannot be typed into\n");
        return 1;
    }
    std::vector<double> times;
    for (int used = 1; used <= kCharacters; ++used) {
        const std::wstring expected = CounterFor(used);
        const LARGE_INTEGER key = Now();
        // The character as the box gets it from a key, posted: the time until the counter shows
        // it is the program's alone, without the system's input queue.
        PostMessageW(message, WM_CHAR, L'a' + used % 26, 1);
        while (Text(counter) != expected) {
            if (Milliseconds(key, Now()) > kDeadlineMs) {
                std::printf("sms_typing_bench: the counter stayed at %ls after key %d\n",
                            Text(counter).c_str(), used);
                return 1;
            }
        }
        times.push_back(Milliseconds(key, Now()));
    }
    std::printf("%d keys typed into the SMS sender, the counter at %ls\n", kCharacters,
                Text(counter).c_str());
    // Which keys were slowest tells a cost that comes back (every line, say) from a busy machine.
    std::vector<int> slowest(times.size());
    std::iota(slowest.begin(), slowest.end(), 0);
    std::partial_sort(slowest.begin(), slowest.begin() + kSlowestShown, slowest.end(),
                      [&](int a, int b) { return times[a] > times[b]; });
    std::printf("slowest keys:");
    for (int i = 0; i < kSlowestShown; ++i) {
        std::printf(" %d (%.2f ms)", slowest[i] + 1, times[slowest[i]]);
    }
    std::printf("\n");
    std::sort(times.begin(), times.end());
    std::printf("key to counter: median %.2f ms, longest %.2f ms\n", times[times.size() / 2],
                times.back());
    PostMessageW(sender, WM_CLOSE, 0, 0);
    HWND question = WaitForTopWindow(program.Id(), L"#32770", L"Question", kDeadlineMs);
    if (question != nullptr) {
        Click(Control(question, IDC_PROMPT_YES));
    }
    CloseProgram(program, main, FindTopWindow(program.Id(), L"#32770", L"Phone Editor"));
    return 0;
}
