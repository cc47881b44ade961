/*
 * Builds the default test phone, with phone book, message, call-history, calendar, to-do and
 * notepad storages, and keeps it in a shared CSimDevice. Factory gives the link clients that talk
 * to that one device. TakeCommands reads the device's transcript from where the previous call
 * stopped.
 */
#include "SimulatedPhone.h"

#include "SimQuorviClient.h"

CSimPhone BuildLinkTestPhone() {
    CSimPhone phone;
    // Each storage gets its field list first, then its capacity, before any record is put in.
    const auto define = [&phone](int storage, std::vector<SimField_s> fields, int32_t capacity) {
        phone.Storage(storage).SetFields(std::move(fields));
        phone.Storage(storage).SetCapacity(capacity);
    };
    const std::vector<SimField_s> nameNumber = {{0, false}, {1, true}, {2, false}};
    define(kStoragePbMe, nameNumber, 10);
    define(kStoragePbSim1, nameNumber, 5);
    define(kStoragePbSim2, nameNumber, 5);
    phone.Storage(kStoragePbMe).Put(1, {{1, L"Zo\x00EB"}, {2, L"+4930"}});
    // PB/ME ends up holding records 1, 2, 3 and 5, leaving 4 free; records 2, 3 and 5 have a name
    // only.
    for (int32_t index : {2, 3, 5}) {
        phone.Storage(kStoragePbMe).Put(index, {{1, L"Name " + std::to_wstring(index)}});
    }
    phone.Storage(kStoragePbSim1).Put(1, {{1, L"Sim"}, {2, L"333"}});
    const std::vector<SimField_s> sms = {{0, false}, {1, false}, {4, true}, {5, false}, {6, false}};
    define(kStorageSmsMe, sms, 5);
    define(kStorageSmsSim1, sms, 3);
    define(kStorageSmsSim2, sms, 3);
    phone.Storage(kStorageSmsMe).Put(1, {{1, L"+222"}, {4, L"Hi"}, {5, L"3"}, {6, L"0"}});
    for (int storage : {kStorageChMissed, kStorageChReceived, kStorageChDialed}) {
        define(storage, nameNumber, 3);
    }
    // Eve is pushed last, so she is the newest missed call.
    phone.Storage(kStorageChMissed).PushNewest({{1, L"Dan"}, {2, L"555"}});
    phone.Storage(kStorageChMissed).PushNewest({{1, L"Eve"}, {2, L"444"}});
    define(kStorageCalendar, {{0, false}, {1, true}, {4, false}}, 5);
    phone.Storage(kStorageCalendar).Put(2, {{1, L"Dentist"}, {4, L"2027/03/03"}});
    define(kStorageTodo, {{0, false}, {1, true}}, 5);
    define(kStorageNotepad, {{0, false}, {1, true}}, 4);
    phone.Storage(kStorageNotepad).Put(2, {{1, L"Milk"}});
    // SIM 2's storages are defined above, but SIM 2 is marked as not present.
    phone.SetSimPresent(2, false);
    return phone;
}

SimulatedPhone::SimulatedPhone(CSimPhone phone)
    : device_(std::make_shared<CSimDevice>(std::move(phone))) {}

QuorviFactory SimulatedPhone::Factory() const {
    // The lambda holds its own copy of the shared pointer, so every client it creates uses the
    // same device, and the device stays alive as long as the factory does.
    return [device = device_](Microsoft::WRL::ComPtr<IQuorviClient>& server) {
        return CreateSimQuorviClient(device, server.ReleaseAndGetAddressOf());
    };
}

std::vector<std::string> SimulatedPhone::TakeCommands() {
    std::vector<std::string> commands;
    const auto& entries = device_->Responder().Transcript().Entries();
    // seen_ moves past every entry, command or not. With five new entries of which two are
    // commands, a call returns two lines, and the next call returns nothing until more entries
    // arrive.
    for (; seen_ < entries.size(); ++seen_) {
        if (entries[seen_].kind == SimTranscriptKind::kCommand) {
            commands.push_back(entries[seen_].text);
        }
    }
    return commands;
}
