// How much the phone-book page adds to a read of 1,000 contacts, and whether the window stays
// responsive meanwhile: the same phone (the sample phone with 1,000 contacts in its memory, on
// the console simulator over a serial pair) read by the engine alone and through Tavik.exe's
// phone-book page (from the Read command to the filled grid, "ME (1000)") in turns, while a
// probe asks the editor window every 20 ms how fast it answers a message; its longest answer is
// told with its place: how long before (or after) the grid showed the records, so that a slow
// answer in the grid's fill at the end is told from one during the phone's answers. Run it
// inside a test session (scripts/bench editor_read_bench).
#include "EditorIds.h"
#include "ProgramBench.h"
#include "ToolBars.h"

#include <cmath>
#include <cstdio>
#include <vector>

using namespace uidriver;

namespace {

constexpr int kRecords = 1000;
constexpr int kRounds = 7;
constexpr DWORD kDeadlineMs = 30000;
constexpr DWORD kReadMs = 120000;
// What the page may add to the engine's read, and the longest the window may take to answer.
constexpr double kAimAddedPercent = 2.0;
constexpr double kAimAnswerMs = 50.0;

int Fail(const char* what) {
    return BenchFail("editor_read_bench", what);
}

// The engine's read of the phone memory, as a page's worker runs it; seconds, or -1.
double ReadThroughEngine(const std::wstring& port) {
    CTavikApp app;
    if (!PrepareBenchEngine(app, port)) {
        return -1;
    }
    RecordList& records = app.GetRecordList(kStoragePbMe);
    const double start = BenchNow();
    const int result = app.ReadPhoneBookFromPhone(0, records, app.GetFieldList(kStoragePbMe));
    const double seconds = BenchNow() - start;
    app.ClosePhonePort();
    return result == 0 && records.size() == kRecords ? seconds : -1;
}

struct PageRead {
    // Seconds from the command to the filled grid, or -1.
    double seconds = -1;
    double longestAnswer = 0;
    double longestAnswerAt = 0;
    int probes = 0;
};

// The read of the phone memory through Tavik.exe's phone-book page, the program closed after it.
PageRead ReadThroughPage(PhoneOnSerialPair& phone) {
    PageRead read;
    CProgramProcess program;
    HWND main = StartConnectedProgram(program, phone);
    if (main == nullptr) {
        Fail("the program did not start and connect");
        return read;
    }
    Click(Control(main, IDC_MAIN_PHONEBOOK));
    HWND editor = WaitForTopWindow(program.Id(), L"#32770", L"Phone Editor", kDeadlineMs);
    HWND question = WaitForTopWindow(program.Id(), L"#32770", L"Question", kDeadlineMs);
    if (editor == nullptr || question == nullptr) {
        Fail("the phone book did not open");
        return read;
    }
    Click(Control(question, IDC_PROMPT_NO));
    WaitUntil([&] { return !IsWindow(question); }, kDeadlineMs);
    HWND meButton = Descendant(editor, IDC_PB_ME);
    HWND toolBar = Control(GetParent(meButton), IDC_EDITOR_TOOLBAR);

    WaitOutDoubleClickTime();
    CResponseProbe probe(editor);
    const double start = BenchNow();
    if (ClickToolBarButton(toolBar, ID_PB_READ) &&
        WaitUntil([&] { return Text(meButton) == L"ME (1000)"; }, kReadMs)) {
        read.seconds = BenchNow() - start;
    } else {
        Fail("the page's read did not end with 1,000 contacts");
    }
    probe.Stop();
    read.longestAnswer = probe.Longest();
    read.longestAnswerAt = probe.LongestAt();
    read.probes = probe.Probes();
    // The operation's end (the progress window offers its Exit) and the program's close before
    // the port is used again.
    WaitUntil(
        [&] {
            HWND progress = FindTopWindow(program.Id(), L"#32770", L"Process Status");
            return progress != nullptr && IsEnabled(Control(progress, IDOK));
        },
        kDeadlineMs);
    CloseProgram(program, main, editor);
    return read;
}

} // namespace

// The engine's read and the page's take turns for a few rounds; what the page adds is the median
// of the rounds' ratios, so that a machine whose load changes meanwhile does not decide the
// figure. The window's longest answer is the longest of all rounds.
int wmain() {
    const std::wstring contentsPath = GetTempDir() + L"TavikEditorBench.xml";
    {
        std::ofstream file(std::filesystem::path(contentsPath), std::ios::binary);
        file << BenchSampleWithPhoneBook(PHONESIM_SAMPLE, kRecords);
    }
    PhoneOnSerialPair phone({}, contentsPath);
    if (phone.Problem() != nullptr) {
        return Fail(phone.Problem());
    }
    // The program's defaults: a test of the session may have left another language.
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    std::vector<double> engine;
    std::vector<double> page;
    PageRead slowest;
    for (int round = 0; round < kRounds; ++round) {
        engine.push_back(ReadThroughEngine(phone.PortName()));
        const PageRead read = ReadThroughPage(phone);
        page.push_back(read.seconds);
        if (read.longestAnswer >= slowest.longestAnswer) {
            slowest = read;
        }
        if (engine.back() < 0 || page.back() < 0) {
            break;
        }
    }
    DeleteFileW(contentsPath.c_str());
    if (AnyFailed(engine)) {
        return Fail("the engine's read failed");
    }
    if (AnyFailed(page)) {
        return 1;
    }
    const double engineSeconds = Median(engine);
    const double pageSeconds = Median(page);
    std::printf("%d phone-book records from the simulator on %ls; %d rounds\n", kRecords,
                phone.PortName().c_str(), kRounds);
    std::printf("engine alone:         %7.2f s median (%ls)\n", engineSeconds,
                Seconds(engine).c_str());
    std::printf("through the page:     %7.2f s median (%ls), command to filled grid\n",
                pageSeconds, Seconds(page).c_str());
    const std::vector<double> ratios = RoundRatios(engine, page);
    const double added = 100.0 * (Median(ratios) - 1.0);
    const double longest = 1000.0 * slowest.longestAnswer;
    std::printf("the page adds:        %7.1f %% median of the rounds (page/engine: %ls; aim: "
                "within %.0f %%) %s\n",
                added, Seconds(ratios).c_str(), kAimAddedPercent,
                added <= kAimAddedPercent ? "met" : "NOT met");
    // Where in the read it fell: during the phone's answers, or in the grid's fill at the end.
    const double beforeFilled = slowest.seconds - slowest.longestAnswerAt;
    std::printf("longest answer:       %7.1f ms, %.2f s after the command, %.2f s %s the grid "
                "showed its records (%d probes every %lu ms; aim: under %.0f ms) %s\n",
                longest, slowest.longestAnswerAt, std::abs(beforeFilled),
                beforeFilled >= 0 ? "before" : "after", slowest.probes, kProbeEveryMs,
                kAimAnswerMs, longest < kAimAnswerMs ? "met" : "NOT met");
    return 0;
}
