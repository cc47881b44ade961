// How long a backup of the whole phone takes through Tavik.exe's backup page, against the sum of
// reading each of its storages alone through the engine: the sample phone with 200 contacts in
// its memory, on the console simulator over a serial pair. The page backs up every storage it
// offers (the program's phone type: phone book and SMS in ME, SIM1 and SIM2, calendar, to-do
// list), from the answered file dialog to the finished progress window; the engine reads the
// same storages alone. The two take turns for a few rounds and each is given by its median, so
// that a machine whose load changes meanwhile does not decide the figure. Run it inside a test
// session (as startup_bench).
#include "BackupResource.h"
#include "ProgramBench.h"
#include "StorageOperations.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace uidriver;

namespace {

constexpr int kRecords = 200;
constexpr int kRounds = 3;
constexpr double kAim = 1.05;
constexpr DWORD kBackupMs = 300000;
// The phone type the program starts with, whose storages the page offers.
constexpr int kProgramPhoneType = 1;

int Fail(const char* what) {
    return BenchFail("backup_bench", what);
}

// Each offered storage read alone by the engine, as a page's worker reads it; the sum of their
// seconds, or -1.
double ReadEachStorage(const std::wstring& port) {
    CTavikApp app;
    app.SetListSupport(kProgramPhoneType);
    if (!PrepareBenchEngine(app, port)) {
        return -1;
    }
    double sum = 0;
    for (int index = 0; index < kStorageCount; ++index) {
        const auto storage = static_cast<StorageIndex>(index);
        if (app.IsListSupported(storage) != 1) {
            continue;
        }
        const DataKind kind = kStorages[storage].Kind;
        const double start = BenchNow();
        const int result =
            ReadStorageFromPhone(app, kind, SubOfStorage(storage),
                                 app.GetRecordList(storage), app.GetFieldList(storage));
        sum += BenchNow() - start;
        if (result != 0) {
            return -1;
        }
    }
    return sum;
}

// The backup through the page into the file, the program closed after it; seconds, or -1.
double BackUpThroughPage(PhoneOnSerialPair& phone, const std::wstring& file) {
    CProgramProcess program;
    HWND main = StartConnectedProgram(program, phone);
    if (main == nullptr) {
        Fail("the program did not start and connect");
        return -1;
    }
    Click(Control(main, IDC_MAIN_BACKUP));
    HWND page = WaitForTopWindow(program.Id(), L"#32770", L"Backup", kBenchProgramMs);
    HWND backup = page ? Control(page, IDC_BACKUP_BACKUP) : nullptr;
    HWND dialog = nullptr;
    if (backup && WaitUntil([&] { return IsEnabled(backup); }, kBenchProgramMs)) {
        Click(backup);
        dialog = WaitForFileDialog(program.Id(), kBenchProgramMs);
    }
    double seconds = -1;
    if (dialog == nullptr) {
        Fail("the backup page did not ask for its file");
    } else {
        const double start = BenchNow();
        AnswerFileDialog(dialog, file, 1);
        HWND progress = nullptr;
        if (WaitUntil(
                [&] {
                    progress = FindTopWindow(program.Id(), L"#32770", L"Process Status");
                    return progress != nullptr && IsEnabled(Control(progress, IDOK));
                },
                kBackupMs) &&
            Text(Control(progress, IDC_PROGRESS_LOG)).find(L"Process Success") !=
                std::wstring::npos) {
            seconds = BenchNow() - start;
        } else {
            Fail("the backup did not succeed");
        }
    }
    CloseProgram(program, main);
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::wstring Seconds(const std::vector<double>& values) {
    std::wstring text;
    for (double value : values) {
        text += (text.empty() ? L"" : L", ") + std::to_wstring(value).substr(0, 5);
    }
    return text;
}

} // namespace

int wmain() {
    const std::wstring contentsPath = GetTempDir() + L"TavikBackupBench.xml";
    const std::wstring backupPath = GetTempDir() + L"TavikBackupBench.qzd";
    {
        std::ofstream file(std::filesystem::path(contentsPath), std::ios::binary);
        file << BenchSampleWithPhoneBook(PHONESIM_SAMPLE, kRecords);
    }
    PhoneOnSerialPair phone({}, contentsPath);
    if (phone.Problem() != nullptr) {
        return Fail(phone.Problem());
    }
    std::vector<double> engine;
    std::vector<double> page;
    for (int round = 0; round < kRounds; ++round) {
        engine.push_back(ReadEachStorage(phone.PortName()));
        DeleteFileW(backupPath.c_str());
        page.push_back(BackUpThroughPage(phone, backupPath));
        if (engine.back() < 0 || page.back() < 0) {
            break;
        }
    }
    DeleteFileW(contentsPath.c_str());
    DeleteFileW(backupPath.c_str());
    if (std::count_if(engine.begin(), engine.end(), [](double s) { return s < 0; }) != 0) {
        return Fail("the engine's reads failed");
    }
    if (std::count_if(page.begin(), page.end(), [](double s) { return s < 0; }) != 0) {
        return 1;
    }
    const double ratio = Median(page) / Median(engine);
    std::printf("the sample phone with %d phone-book records, on %ls; %d rounds\n", kRecords,
                phone.PortName().c_str(), kRounds);
    std::printf("each storage read alone, summed: %7.2f s median (%ls)\n", Median(engine),
                Seconds(engine).c_str());
    std::printf("backup through the page:         %7.2f s median (%ls), answered file dialog "
                "to finish\n",
                Median(page), Seconds(page).c_str());
    std::printf("ratio:                           %7.3f (aim: at most %.2f) %s\n", ratio, kAim,
                ratio <= kAim ? "met" : "NOT met");
    return 0;
}
