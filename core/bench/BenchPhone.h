// What the benchmarks that talk to the console phone simulator share: a clock, a phone book of
// many records for the simulator's contents file, and the wait until the simulator serves.
#pragma once

#include "PhoneProbe.h"
#include "PortLink.h"
#include "SimProcess.h"

#include <windows.h>

#include <string>

inline constexpr DWORD kBenchReadyAskMs = 500;

// Seconds on the performance counter.
inline double BenchNow() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

// The phone memory's phone book for a contents file: records at indices 1 .. records.
inline std::string BenchPhoneBookStorage(int records) {
    std::string storage = "<Storage Name=\"PB/ME\" Capacity=\"" + std::to_string(records) + "\">\n";
    for (int index = 1; index <= records; ++index) {
        storage += "<Record Index=\"" + std::to_string(index) + "\"><Field Id=\"1\">Contact " +
                   std::to_string(index) + "</Field><Field Id=\"2\">+4930" +
                   std::to_string(1000000 + index) + "</Field></Record>\n";
    }
    return storage + "</Storage>\n";
}

// Opens the link and waits until the simulator, which takes a while to start under Wine,
// answers; the port stays open.
inline bool WaitUntilServing(CPortLink& link, const PhoneLinkSetup& setup) {
    if (OpenPhonePort(link, setup) != 0) {
        return false;
    }
    const ULONGLONG deadline = GetTickCount64() + kStartMs;
    std::wstring reply;
    while (GetTickCount64() < deadline) {
        if (link.Transact(L"AT", L"OK", reply, kBenchReadyAskMs) == 0) {
            return true;
        }
    }
    return false;
}
