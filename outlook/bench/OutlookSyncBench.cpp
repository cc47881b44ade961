// How the phone-book synchronisation grows with the number of records: 1,000 and then 2,000
// records on the simulated phone (in process) and as many contacts in the Outlook stand-in, in
// each direction, with the conflict rule Replace. Of the N records on each side, half are equal,
// a quarter are the same entries changed (each side has another home number), and a quarter are
// entries of one side only. Prints each run's time, also without the 500 ms the progress window
// is given to show each finished step. Each size runs three times, taking turns with the other,
// and the ratio of 2,000 to 1,000 is that of the fastest runs, so that a busy machine's bursts
// of load weigh less.
//
// Then one more run of each, with the stand-in counting the calls that would cross into
// Outlook's process: per contact, and how many of them only looked up a member's id. Those
// numbers do not depend on the machine's load.
//
// It needs the stand-in registered in a test session's prefix, so run it inside one:
//     source scripts/lib.sh; choose_wine; start_wine_session; register_servers
//     "$WINE" "$TEST_BUILD/bin/outlook_sync_bench.exe"
#include "EngineHarness.h"
#include "OutlookStore.h"
#include "PathUtil.h"
#include "SyncDrivers.h"
#include "SyncMerge.h"

#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int kSizes[] = {1000, 2000};
constexpr int kRounds = 3;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::wstring Name(const wchar_t* side, int i) {
    return std::wstring(side) + L" " + std::to_wstring(100000 + i);
}

std::wstring Mobile(int i) {
    return L"+4930" + std::to_wstring(1000000 + i);
}

// The phone and the contacts folder of one run.
CSimPhone BuildSides(int records, standin::StoreFolder& contacts) {
    CSimPhone phone = BuildEmptyShippedPhone();
    CSimStorage& book = phone.Storage(kStoragePbMe);
    book.SetCapacity(3 * records);
    for (int i = 0; i < records; ++i) {
        const bool equal = i < records / 2;
        const bool changed = !equal && i < records * 3 / 4;
        const std::wstring phoneName = equal || changed ? Name(L"Contact", i) : Name(L"Phone", i);
        const std::wstring outlookName =
            equal || changed ? Name(L"Contact", i) : Name(L"Outlook", i);
        book.Put(i + 1, {{1, phoneName}, {2, Mobile(i)}, {4, changed ? L"040111" : L"040"}});
        contacts.AddItem(standin::ItemKind::Contact,
                         {{L"FullName", outlookName},
                          {L"MobileTelephoneNumber", Mobile(i)},
                          {L"HomeTelephoneNumber", changed ? L"040999" : L"040"}});
    }
    return phone;
}

struct RunTime {
    double seconds = 0;
    int pauses = 0;
    int result = -1;
};

RunTime RunOnce(int records, int direction, const std::wstring& storePath,
               bool countCalls = false) {
    standin::COutlookStore store;
    store.countCalls = countCalls;
    standin::StoreFolder& contacts =
        store.AddStore(L"Personal Folders", L"S1").AddFolder(L"Contacts", L"F-CONTACTS", 2);
    SimulatedPhone phone(BuildSides(records, contacts));
    store.Save(storePath);

    CEngineHarness engine(phone.Factory());
    engine.Wire();
    // The run as the user waits for it: with the pauses, which the figures then also leave out.
    engine.app_.SetLastStepPause(CTavikApp::kLastStepPauseMs);
    engine.app_.SetOutlookVersion(12);
    AppSetting_s settings;
    engine.app_.GetOptions(settings);
    settings.PhoneBookSync = {direction, kConflictReplace, {L"Contacts", L"F-CONTACTS", L"S1"}};
    engine.app_.SetOptions(settings);

    RunTime run;
    const double start = Now();
    run.result = engine.RunOperation([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const int result = SyncPhoneBookWithOutlook(engine.app_, 0, engine.List(kStoragePbMe),
                                                    engine.Fields(kStoragePbMe));
        CoUninitialize();
        return result;
    });
    run.seconds = Now() - start;
    for (const JournalEntry& step : engine.ProgressMessages(kWmProgressPosition)) {
        run.pauses += step.wParam == static_cast<WPARAM>(step.lParam) ? 1 : 0;
    }
    return run;
}

// The calls one run made across the interface, from the stand-in's counts.
void PrintCalls(int records, const char* direction, const std::wstring& storePath) {
    standin::COutlookStore store;
    std::wstring error;
    if (!store.Load(storePath, error)) {
        std::fprintf(stderr, "outlook_sync_bench: the store cannot be read\n");
        return;
    }
    int64_t names = 0;
    int64_t invokes = 0;
    for (const auto& [member, count] : store.calls) {
        names += count.names;
        invokes += count.invokes;
    }
    std::printf("%-8d %-17s %17.2f %11lld\n", records, direction,
                static_cast<double>(names + invokes) / records, static_cast<long long>(names));
}

} // namespace

int wmain() {
    const std::wstring storePath = GetTempDir() + L"TavikOutlookSyncBench.xml";
    SetEnvironmentVariableW(standin::kStoreFileVariable, storePath.c_str());
    const struct {
        int direction;
        const char* name;
    } directions[] = {{kSyncPhoneToOutlook, "phone to Outlook"},
                      {kSyncOutlookToPhone, "Outlook to phone"}};
    std::printf("%-8s %-17s %9s %17s\n", "records", "direction", "seconds", "without pauses");
    for (const auto& direction : directions) {
        double fastest[2] = {1e9, 1e9};
        for (int round = 0; round < kRounds; ++round) {
            for (int size = 0; size < 2; ++size) {
                const RunTime run = RunOnce(kSizes[size], direction.direction, storePath);
                if (run.result != 0) {
                    std::fprintf(stderr, "outlook_sync_bench: a run failed with 0x%X\n",
                                 run.result);
                    return 1;
                }
                const double withoutPauses =
                    run.seconds - run.pauses * CTavikApp::kLastStepPauseMs / 1000.0;
                fastest[size] = std::min(fastest[size], withoutPauses);
                std::printf("%-8d %-17s %9.2f %17.2f\n", kSizes[size], direction.name, run.seconds,
                            withoutPauses);
            }
        }
        std::printf("%-8s %-17s fastest %.2f and %.2f: ratio %.2f\n", "2000/1000", direction.name,
                    fastest[0], fastest[1], fastest[1] / fastest[0]);
    }
    std::printf("\n%-8s %-17s %17s %11s\n", "records", "direction", "calls per contact",
                "id lookups");
    for (const auto& direction : directions) {
        for (const int records : kSizes) {
            if (RunOnce(records, direction.direction, storePath, true).result != 0) {
                std::fprintf(stderr, "outlook_sync_bench: a counted run failed\n");
                return 1;
            }
            PrintCalls(records, direction.name, storePath);
        }
    }
    DeleteFileW(storePath.c_str());
    return 0;
}
