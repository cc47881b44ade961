// How fast the engine reads and writes a whole phone: the sample phone of scripts/run, its phone
// memory enlarged to 1,000 contacts, read storage by storage with the application object's
// readers through the real Quorvi on a serial line from the console phone simulator; then the
// 1,000 contacts written back over the phone's (Overwrite: the erase, then every record). Prints
// the time of each storage (each includes the 500 ms pause after the last progress step) and the
// phone book's records per second, read and written.
//
// It needs the registered Quorvi and a serial pair of a test session, so run it inside one:
//     source scripts/lib.sh; choose_wine; start_wine_session; start_serial_pairs
//     register_servers; "$WINE" "$TEST_BUILD/bin/engine_bench.exe"
#include "BenchPhone.h"
#include "TavikApp.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kPhoneBookRecords = 1000;

using Reader = int (CTavikApp::*)(int, RecordList&, RecFieldList&);

const struct {
    const char* name;
    StorageIndex storage;
    Reader read;
    int sub;
} kStoragesToRead[] = {
    {"PB/ME", kStoragePbMe, &CTavikApp::ReadPhoneBookFromPhone, 0},
    {"PB/SIM1", kStoragePbSim1, &CTavikApp::ReadPhoneBookFromPhone, 1},
    {"PB/SIM2", kStoragePbSim2, &CTavikApp::ReadPhoneBookFromPhone, 2},
    {"SMS/ME", kStorageSmsMe, &CTavikApp::ReadSmsFromPhone, 0},
    {"SMS/SIM1", kStorageSmsSim1, &CTavikApp::ReadSmsFromPhone, 1},
    {"SMS/SIM2", kStorageSmsSim2, &CTavikApp::ReadSmsFromPhone, 2},
    {"CH/MISSED", kStorageChMissed, &CTavikApp::ReadCallHistoryFromPhone, 0},
    {"CH/RECEIVED", kStorageChReceived, &CTavikApp::ReadCallHistoryFromPhone, 1},
    {"CH/DIALED", kStorageChDialed, &CTavikApp::ReadCallHistoryFromPhone, 2},
    {"CLD", kStorageCalendar, &CTavikApp::ReadCalendarFromPhone, 0},
    {"TDL", kStorageTodo, &CTavikApp::ReadTodoFromPhone, 0},
    {"NP", kStorageNotepad, &CTavikApp::ReadNotepadFromPhone, 0},
};

int CopyDatabase(const std::wstring& coded, const std::wstring& plain) {
    return CopyFileW(coded.c_str(), plain.c_str(), FALSE) ? 0 : 1;
}

int Fail(const char* what) {
    std::fprintf(stderr, "engine_bench: %s\n", what);
    return 1;
}

} // namespace

int wmain() {
    const BenchSimulator sim(BenchSampleWithPhoneBook(PHONESIM_SAMPLE, kPhoneBookRecords),
                             L"TavikEngineBench.xml");
    if (sim.Problem()) {
        return Fail(sim.Problem());
    }
    CTavikApp app;
    app.SetPortName(sim.PortName());
    const bool ready = app.GetPhoneDatabase().Load(PHONESIM_DATABASE, CopyDatabase) == 0 &&
                       app.CreateOperationEvents() &&
                       WaitUntilServing(app.GetPortLink(), {sim.PortName(), 0, nullptr});
    app.ClosePhonePort();
    if (!ready) {
        return Fail("the simulated phone does not answer");
    }
    double phoneBookSeconds = 0;
    for (const auto& storage : kStoragesToRead) {
        RecordList& records = app.GetRecordList(storage.storage);
        const double start = BenchNow();
        const int result =
            (app.*storage.read)(storage.sub, records, app.GetFieldList(storage.storage));
        const double seconds = BenchNow() - start;
        if (result != 0) {
            std::fprintf(stderr, "engine_bench: reading %s stopped with code 0x%X\n", storage.name,
                         result);
            return 1;
        }
        if (storage.storage == kStoragePbMe &&
            records.size() != static_cast<size_t>(kPhoneBookRecords)) {
            return Fail("the phone book came back incomplete");
        }
        std::printf("%-12s %5zu records in %6.2f s\n", storage.name, records.size(), seconds);
        if (storage.storage == kStoragePbMe) {
            phoneBookSeconds = seconds;
        }
    }
    std::printf("phone book read:  %.1f records/s\n", kPhoneBookRecords / phoneBookSeconds);

    AppSetting_s settings;
    app.GetOptions(settings);
    settings.Backup.WriteOption = kBackupWriteOverwrite;
    app.SetOptions(settings);
    const double start = BenchNow();
    const int written = app.WritePhoneBookToPhone(0, app.GetRecordList(kStoragePbMe),
                                                  app.GetFieldList(kStoragePbMe));
    const double writeSeconds = BenchNow() - start;
    if (written != 0) {
        std::fprintf(stderr, "engine_bench: writing PB/ME stopped with code 0x%X\n", written);
        return 1;
    }
    std::printf("phone book write: %.1f records/s (%d records, erase included, in %.2f s)\n",
                kPhoneBookRecords / writeSeconds, kPhoneBookRecords, writeSeconds);
    return 0;
}
