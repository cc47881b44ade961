// What the benchmarks that talk to the console phone simulator share: a clock, a phone book of
// many records for the simulator's contents file, the simulator on a serial pair of the test
// session, and the wait until it serves.
#pragma once

#include "PathUtil.h"
#include "PhoneProbe.h"
#include "PortLink.h"
#include "SerialPairLease.h"
#include "SimProcess.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

// The sample phone's contents (sample.xml of the simulator) with its phone-memory phone book
// replaced by one of the given number of records; empty when the sample has no such phone book.
inline std::string BenchSampleWithPhoneBook(const std::wstring& sample, int records) {
    std::ifstream file(std::filesystem::path(sample), std::ios::binary);
    std::string contents(std::istreambuf_iterator<char>(file), {});
    const size_t begin = contents.find("<Storage Name=\"PB/ME\"");
    const std::string endTag = "</Storage>";
    const size_t end = contents.find(endTag, begin);
    if (begin == std::string::npos || end == std::string::npos) {
        return {};
    }
    contents.replace(begin, end + endTag.size() - begin, BenchPhoneBookStorage(records));
    return contents;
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

// The console simulator serving the given contents on the other end of a serial pair of the
// test session; its contents file goes with it.
class BenchSimulator {
public:
    BenchSimulator(const std::string& contents, const std::wstring& fileName) {
        if (!lease_.IsHeld()) {
            problem_ = "no serial pair (run inside a test session)";
            return;
        }
        path_ = GetTempDir() + fileName;
        if (contents.empty() || !WriteFile(contents)) {
            problem_ = "cannot write the phone's contents";
            return;
        }
        sim_.emplace(std::vector<std::wstring>{lease_.PeerPortName(), PHONESIM_DATABASE, path_});
        if (!sim_->IsStarted()) {
            problem_ = sim_->Problem();
        }
    }
    ~BenchSimulator() {
        if (!path_.empty()) {
            DeleteFileW(path_.c_str());
        }
    }
    BenchSimulator(const BenchSimulator&) = delete;
    BenchSimulator& operator=(const BenchSimulator&) = delete;

    // Why the simulator does not serve; null when it was started.
    const char* Problem() const { return problem_.empty() ? nullptr : problem_.c_str(); }
    // The program's end of the serial pair.
    std::wstring PortName() const { return lease_.PortName(); }

private:
    bool WriteFile(const std::string& contents) const {
        std::ofstream file(std::filesystem::path(path_), std::ios::binary);
        file << contents;
        return file.good();
    }

    SerialPairLease lease_;
    std::wstring path_;
    std::optional<CSimProcess> sim_;
    std::string problem_;
};
