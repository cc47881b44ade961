// A small phone for the simulator's tests, built in code so that each test sees exactly the
// records it talks about, and a session that sends one command line and returns the bytes due.
#pragma once

#include "SimDevice.h"

#include <string>

// The bytes of the phone's final result codes.
inline const std::string kOk = "\r\nOK\r\n";
inline const std::string kError = "\r\nERROR\r\n";

// PB/ME: capacity 10, fields 0, 1 (quoted-printable), 2; records 1 {Anna, +111} and 3 {Bob, 222}
// PB/SIM1: capacity 5, fields 0, 1 (qp), 2; record 2 {Sim, 333}
// PB/SIM2 and SMS/SIM2: SIM 2 absent
// SMS/ME: capacity 5, fields 0, 1, 4 (qp), 5, 6; record 1 {+222, Hi, 3, 0}; SMS/SIM1: capacity 3
// CH/MISSED: capacity 3, fields 0, 1 (qp), 2; positions 1 {Eve, 444} and 2 {Dan, 555}
// CLD: capacity 5, fields 0, 1 (qp), 4; TDL: capacity 5, fields 0, 1 (qp)
// NP: capacity 4, fields 0, 1 (qp); record 2 {Milk}
inline CSimPhone BuildTestPhone() {
    CSimPhone phone;
    auto fields = [&](int storage, std::vector<SimField_s> list, int32_t capacity) {
        phone.Storage(storage).SetFields(std::move(list));
        phone.Storage(storage).SetCapacity(capacity);
    };
    const std::vector<SimField_s> nameNumber = {{0, false}, {1, true}, {2, false}};
    for (int storage : {kStoragePbMe, kStoragePbSim1, kStoragePbSim2}) {
        fields(storage, nameNumber, storage == kStoragePbMe ? 10 : 5);
    }
    phone.Storage(kStoragePbMe).Put(1, {{1, L"Anna"}, {2, L"+111"}});
    phone.Storage(kStoragePbMe).Put(3, {{1, L"Bob"}, {2, L"222"}});
    phone.Storage(kStoragePbSim1).Put(2, {{1, L"Sim"}, {2, L"333"}});
    const std::vector<SimField_s> sms = {{0, false}, {1, false}, {4, true}, {5, false}, {6, false}};
    for (int storage : {kStorageSmsMe, kStorageSmsSim1, kStorageSmsSim2}) {
        fields(storage, sms, storage == kStorageSmsMe ? 5 : 3);
    }
    phone.Storage(kStorageSmsMe).Put(1, {{1, L"+222"}, {4, L"Hi"}, {5, L"3"}, {6, L"0"}});
    for (int storage : {kStorageChMissed, kStorageChReceived, kStorageChDialed}) {
        fields(storage, nameNumber, 3);
    }
    phone.Storage(kStorageChMissed).Put(1, {{1, L"Eve"}, {2, L"444"}});
    phone.Storage(kStorageChMissed).Put(2, {{1, L"Dan"}, {2, L"555"}});
    fields(kStorageCalendar, {{0, false}, {1, true}, {4, false}}, 5);
    fields(kStorageTodo, {{0, false}, {1, true}}, 5);
    fields(kStorageNotepad, {{0, false}, {1, true}}, 4);
    phone.Storage(kStorageNotepad).Put(2, {{1, L"Milk"}});
    phone.SetFirmware("TVK-PS 2.31.07");
    phone.SetSimPresent(2, false);
    return phone;
}

class CSimSession {
public:
    explicit CSimSession(CSimPhone phone = BuildTestPhone()) : device_(std::move(phone)) {
        Send("ATE0");
    }

    // Sends the line with its carriage return; the reply bytes that are due at once.
    std::string Send(const std::string& command) {
        std::string line = command + "\r";
        Line().Write(line.data(), line.size());
        return Line().Read(Line().Available());
    }

    CSimPhone& Phone() { return device_.Phone(); }
    CSimResponder& Responder() { return device_.Responder(); }
    CSimLine& Line() { return device_.Line(); }

private:
    CSimDevice device_;
};

// The reply of a record command: its line, then OK.
inline std::string RecordReply(const std::string& line) {
    return "\r\nAT+WCUSTCR=" + line + "\r\n\r\nOK\r\n";
}
