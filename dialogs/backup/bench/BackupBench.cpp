// How long a backup and a restore of the whole phone take through Tavik.exe's backup and restore
// page, against the engine's own work on the same storages alone: the sample phone with 200
// contacts in its memory, on the console simulator over a serial pair. The page works on every
// storage it offers (the program's phone type: phone book and SMS in ME, SIM1 and SIM2, calendar,
// to-do list), from the file dialog's Save, the name typed in (backup), or the Restore button
// (restore) to the finished progress window. For the backup the engine reads each of those
// storages alone; for the restore it decodes the backup file and loads each storage from it and
// writes it, overwriting, as the restore does (a load ends with the progress's pause after its
// last record, which belongs to the engine's work, not to the page's).
// Engine and page take turns for a few rounds, and the page's figure against the engine's is the
// median of the rounds' ratios, so that a machine whose load changes meanwhile does not decide
// it; meanwhile a probe asks the page every 20 ms how fast it answers. Run it inside a test
// session (scripts/bench backup_bench).
#include "BackupResource.h"
#include "ProgramBench.h"
#include "RecordFileOperations.h"
#include "Settings.h"
#include "StorageOperations.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace uidriver;

namespace {

constexpr int kRecords = 200;
constexpr int kRounds = 5;
constexpr double kAim = 1.02;
constexpr double kAimAnswerMs = 50.0;
constexpr DWORD kOperationMs = 300000;
// The phone type the program starts with, whose storages the page offers.
constexpr int kProgramPhoneType = 1;

int Fail(const char* what) {
    return BenchFail("backup_bench", what);
}

// The engine as a page's worker has it, for the storages the program's phone type offers.
bool PrepareEngine(CTavikApp& app, const std::wstring& port) {
    app.SetListSupport(kProgramPhoneType);
    // The page's restore is told to overwrite by the program's options (CRestoresOverwrite).
    AppSetting_s settings;
    app.GetOptions(settings);
    settings.Backup.WriteOption = kBackupWriteOverwrite;
    app.SetOptions(settings);
    return PrepareBenchEngine(app, port);
}

// The seconds of work on each offered storage alone, summed, or -1 when one failed.
double SumOverStorages(CTavikApp& app, const std::function<int(StorageIndex)>& work) {
    double sum = 0;
    for (int index = 0; index < kStorageCount; ++index) {
        const auto storage = static_cast<StorageIndex>(index);
        if (app.IsListSupported(storage) != 1) {
            continue;
        }
        const double start = BenchNow();
        const int result = work(storage);
        sum += BenchNow() - start;
        if (result != 0) {
            return -1;
        }
    }
    return sum;
}

// Each offered storage read alone by the engine, as a page's worker reads it.
double ReadEachStorage(const std::wstring& port) {
    CTavikApp app;
    if (!PrepareEngine(app, port)) {
        return -1;
    }
    return SumOverStorages(app, [&](StorageIndex storage) {
        return ReadStorageFromPhone(app, kStorages[storage].Kind, SubOfStorage(storage),
                                    app.GetRecordList(storage), app.GetFieldList(storage));
    });
}

// The backup file decoded, then each offered storage loaded from it and written alone by the
// engine, overwriting, as the page's restore does it.
double RestoreEachStorage(const std::wstring& port, const std::wstring& backup) {
    CTavikApp app;
    if (!PrepareEngine(app, port)) {
        return -1;
    }
    const std::wstring document = CTavikApp::GetTempRecordFilePath();
    const double start = BenchNow();
    if (app.DecodeDataFile(backup, document) != 0) {
        return -1;
    }
    const double decoded = BenchNow() - start;
    const double seconds = SumOverStorages(app, [&](StorageIndex storage) {
        const DataKind kind = kStorages[storage].Kind;
        RecordList& records = app.GetRecordList(storage);
        RecFieldList& fields = app.GetFieldList(storage);
        const int loaded =
            LoadStorageRecords(app, kind, SubOfStorage(storage), document, records, fields);
        return loaded != 0 ? loaded
                           : WriteStorageToPhone(app, kind, SubOfStorage(storage), records, fields);
    });
    CTavikApp::DeleteTempRecordFile();
    return seconds < 0 ? -1 : decoded + seconds;
}

// The program's restores overwrite without asking (its option "Backup Write Data Option"), so
// that no question waits for this program's answer; the user's settings come back afterwards.
class CRestoresOverwrite {
public:
    CRestoresOverwrite() {
        LoadSettings(saved_);
        AppSetting_s overwriting = saved_;
        overwriting.Backup.WriteOption = kBackupWriteOverwrite;
        SaveSettings(overwriting);
    }
    ~CRestoresOverwrite() { SaveSettings(saved_); }
    CRestoresOverwrite(const CRestoresOverwrite&) = delete;
    CRestoresOverwrite& operator=(const CRestoresOverwrite&) = delete;

private:
    AppSetting_s saved_;
};

// An operation through the page: seconds, or -1, and the longest the page took to answer, asked
// that many seconds after the operation's start.
struct PageTiming {
    double seconds = -1;
    double longestAnswer = 0;
    double longestAnswerAt = 0;
};

// From start() to the progress window's end with "Process Success" in its log, while a probe
// asks the page how fast it answers.
PageTiming TimeOperation(const CProgramProcess& program, HWND page,
                         const std::function<void()>& start) {
    PageTiming timing;
    WaitOutDoubleClickTime();
    CResponseProbe probe(page);
    const double started = BenchNow();
    start();
    HWND progress = nullptr;
    const bool ended = WaitUntil(
        [&] {
            progress = FindTopWindow(program.Id(), L"#32770", L"Process Status");
            return progress != nullptr && IsEnabled(Control(progress, IDOK));
        },
        kOperationMs);
    if (ended &&
        Text(Control(progress, IDC_PROGRESS_LOG)).find(L"Process Success") != std::wstring::npos) {
        timing.seconds = BenchNow() - started;
    }
    probe.Stop();
    timing.longestAnswer = probe.Longest();
    timing.longestAnswerAt = probe.LongestAt();
    return timing;
}

// The page of the main window's button, its operation run by operate on the page's window, the
// program closed after it.
PageTiming ThroughPage(PhoneOnSerialPair& phone, int button, const wchar_t* title,
                       const std::function<PageTiming(CProgramProcess&, HWND page)>& operate) {
    CProgramProcess program;
    HWND main = StartConnectedProgram(program, phone);
    if (main == nullptr) {
        Fail("the program did not start and connect");
        return {};
    }
    Click(Control(main, button));
    HWND page = WaitForTopWindow(program.Id(), L"#32770", title, kBenchProgramMs);
    if (page == nullptr) {
        Fail("the page did not open");
    }
    const PageTiming timing = page ? operate(program, page) : PageTiming{};
    CloseProgram(program, main, page);
    return timing;
}

// The backup into the file: timed from the file dialog's Save.
PageTiming BackUpThroughPage(PhoneOnSerialPair& phone, const std::wstring& file) {
    return ThroughPage(phone, IDC_MAIN_BACKUP, L"Backup", [&](CProgramProcess& program, HWND page) {
        HWND backup = Control(page, IDC_BACKUP_BACKUP);
        HWND dialog = nullptr;
        if (WaitUntil([&] { return IsEnabled(backup); }, kBenchProgramMs)) {
            Click(backup);
            dialog = WaitForFileDialog(program.Id(), kBenchProgramMs);
        }
        if (dialog) {
            FillInFileDialog(dialog, file, 1);
        }
        const PageTiming timing =
            dialog ? TimeOperation(program, page, [&] { Click(GetDlgItem(dialog, IDOK)); })
                   : PageTiming{};
        if (timing.seconds < 0) {
            Fail("the backup did not succeed");
        }
        return timing;
    });
}

// The restore of the file, chosen first: timed from the Restore button.
PageTiming RestoreThroughPage(PhoneOnSerialPair& phone, const std::wstring& file) {
    const CRestoresOverwrite overwriting;
    return ThroughPage(phone, IDC_MAIN_RESTORE, L"Restore", [&](CProgramProcess& program,
                                                                 HWND page) {
        Click(Control(page, IDC_BACKUP_OPEN));
        HWND dialog = WaitForFileDialog(program.Id(), kBenchProgramMs);
        HWND restore = Control(page, IDC_BACKUP_RESTORE);
        if (dialog) {
            AnswerFileDialog(dialog, file, 1);
        }
        const PageTiming timing =
            dialog && WaitUntil([&] { return IsEnabled(restore); }, kBenchProgramMs)
                ? TimeOperation(program, page, [&] { Click(restore); })
                : PageTiming{};
        if (timing.seconds < 0) {
            Fail("the restore did not succeed");
        }
        return timing;
    });
}

// The engine's and the page's figures of one operation, the median of their rounds' ratios
// against the aim, and the longest the page took to answer in any round.
void Report(const char* engineWork, const char* pageWork, const std::vector<double>& engine,
            const std::vector<double>& page, const PageTiming& slowest) {
    const double longestAnswer = slowest.longestAnswer;
    const std::vector<double> ratios = RoundRatios(engine, page);
    const double ratio = Median(ratios);
    std::printf("%-34s %7.2f s median (%ls)\n", engineWork, Median(engine),
                Seconds(engine).c_str());
    std::printf("%-34s %7.2f s median (%ls)\n", pageWork, Median(page), Seconds(page).c_str());
    std::printf("%-34s %7.3f median (%ls; aim: at most %.2f) %s\n", "ratio:", ratio,
                Seconds(ratios).c_str(), kAim, ratio <= kAim ? "met" : "NOT met");
    std::printf("%-34s %7.1f ms (aim: under %.0f ms) %s, asked %.2f s into the operation\n",
                "longest answer of the page:", 1000.0 * longestAnswer, kAimAnswerMs,
                1000.0 * longestAnswer < kAimAnswerMs ? "met" : "NOT met", slowest.longestAnswerAt);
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
    // The program's defaults: a test of the session may have left another language.
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    std::vector<double> reads;
    std::vector<double> backups;
    PageTiming slowestBackup;
    for (int round = 0; round < kRounds; ++round) {
        reads.push_back(ReadEachStorage(phone.PortName()));
        DeleteFileW(backupPath.c_str());
        const PageTiming backup = BackUpThroughPage(phone, backupPath);
        backups.push_back(backup.seconds);
        if (backup.longestAnswer > slowestBackup.longestAnswer) {
            slowestBackup = backup;
        }
        if (reads.back() < 0 || backups.back() < 0) {
            break;
        }
    }
    std::vector<double> writes;
    std::vector<double> restores;
    PageTiming slowestRestore;
    for (int round = 0; round < kRounds && !AnyFailed(reads) && !AnyFailed(backups); ++round) {
        writes.push_back(RestoreEachStorage(phone.PortName(), backupPath));
        const PageTiming restore = RestoreThroughPage(phone, backupPath);
        restores.push_back(restore.seconds);
        if (restore.longestAnswer > slowestRestore.longestAnswer) {
            slowestRestore = restore;
        }
        if (writes.back() < 0 || restores.back() < 0) {
            break;
        }
    }
    DeleteFileW(contentsPath.c_str());
    DeleteFileW(backupPath.c_str());
    if (AnyFailed(reads)) {
        return Fail("the engine's reads failed");
    }
    if (AnyFailed(writes)) {
        return Fail("the engine's restore failed");
    }
    if (AnyFailed(backups) || AnyFailed(restores)) {
        return 1;
    }
    std::printf("the sample phone with %d phone-book records, on %ls; %d rounds\n", kRecords,
                phone.PortName().c_str(), kRounds);
    Report("each storage read alone, summed:", "backup through the page:", reads, backups,
           slowestBackup);
    Report("decoded, each loaded and written:", "restore through the page:", writes, restores,
           slowestRestore);
    return 0;
}
