// How fast the program reads a phone book: 1,000 records read from the console phone simulator
// through the real Quorvi on a serial line, one next-used-index query and one read per record,
// as the phone-book reader does. Prints the records per second and the median time per command;
// the port link's 10 ms receive poll bounds the rate near 50 records per second.
//
// It needs the registered Quorvi and a serial pair of a test session, so run it inside one:
//     source scripts/lib.sh; choose_wine; start_wine_session; start_serial_pairs
//     register_servers; "$WINE" "$TEST_BUILD/bin/phone_link_bench.exe"
#include "BenchPhone.h"
#include "RecordCommands.h"
#include "RecordVocabulary.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 1000;
constexpr int kTimeoutMs = 3000;

double MedianMs(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2] * 1000;
}

// A phone whose phone memory holds the records at indices 1 .. kRecords.
std::string Contents() {
    return "<PhoneSim Firmware=\"bench\" Sim1=\"1\" Sim2=\"1\">\n" +
           BenchPhoneBookStorage(kRecords) + "</PhoneSim>\n";
}

int Fail(const char* what) {
    std::fprintf(stderr, "phone_link_bench: %s\n", what);
    return 1;
}

} // namespace

int wmain() {
    const BenchSimulator sim(Contents(), L"TavikPhoneLinkBench.xml");
    if (sim.Problem()) {
        return Fail(sim.Problem());
    }
    CPortLink link;
    const PhoneLinkSetup setup{sim.PortName(), 0, nullptr};
    if (!WaitUntilServing(link, setup) || CheckPhoneAlive(link, setup, 1) != 0) {
        return Fail("the simulated phone does not answer");
    }
    CRecordCommands commands(link, [] { return 0; });
    CmdParamList params;
    CmdReply reply;
    params.AddInt(0, 1);
    int result = commands.RunCustomCommand(kCategoryPb, pb_sms::kSelectStorage.kind,
                                           pb_sms::kSelectStorage.sub, params, reply, kTimeoutMs);
    std::vector<double> commandTimes;
    int index = 0;
    const double start = BenchNow();
    for (int k = 0; k < kRecords && result == 0; ++k) {
        double before = BenchNow();
        params.AddInt(index, 1);
        result = commands.RunCustomCommand(kCategoryPb, pb_sms::kNextUsedIndex.kind,
                                           pb_sms::kNextUsedIndex.sub, params, reply, kTimeoutMs);
        index = reply.GetParamInt(0);
        commandTimes.push_back(BenchNow() - before);
        if (result != 0) {
            break;
        }
        before = BenchNow();
        params.AddInt(index, 1);
        result = commands.RunCustomCommand(kCategoryPb, pb_sms::kRead.kind, pb_sms::kRead.sub,
                                           params, reply, kTimeoutMs);
        commandTimes.push_back(BenchNow() - before);
    }
    const double seconds = BenchNow() - start;
    link.ClosePort();
    if (result != 0 || index != kRecords) {
        std::fprintf(stderr, "phone_link_bench: reading stopped with code 0x%X at index %d\n",
                     result, index);
        return 1;
    }
    std::printf("read %d phone-book records in %.2f s: %.1f records/s\n", kRecords, seconds,
                kRecords / seconds);
    std::printf("median time per command (next used index or read): %.2f ms\n",
                MedianMs(commandTimes));
    return 0;
}
