// The simulated phone's contents: twelve storages of records, the two SIM slots, the firmware
// text, the packet-data contexts and the SMS it has sent. It knows nothing of AT commands; the
// record-command executor (SimCustomExecutor.h) and the responder (SimResponder.h) act on it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Storages.h"

// Storages are numbered as the program numbers them (StorageIndex).

// "PB/ME", "SMS/SIM2", "CH/DIALED", "CLD" ...: the storage's data-file node below "/Tavik/",
// the name the contents file uses.
std::wstring SimStorageName(int storage);
// The storage of a name, or -1.
int SimStorageFromName(const std::wstring& name);
// The SIM slot (1 or 2) a storage lives on, or 0 for the phone memory.
int SimSlotOfStorage(int storage);

// One field a storage supports, as the phone database defines it.
struct SimField_s {
    int32_t id = 0;
    bool quotedPrintable = false; // crosses the line as quoted-printable UTF-8
};

// Field id to text. Field 0, the record's index, is the key of the storage's map instead.
using SimRecord = std::map<int32_t, std::wstring>;

// One storage. Indexed storages keep their records under indices 1..capacity; the call logs
// keep theirs by position, 1 the newest.
class CSimStorage {
public:
    int32_t Capacity() const { return capacity_; }
    void SetCapacity(int32_t capacity) {
        capacity_ = capacity < 0 ? 0 : capacity;
        ++revision_;
    }
    const std::vector<SimField_s>& Fields() const { return fields_; }
    void SetFields(std::vector<SimField_s> fields) {
        fields_ = std::move(fields);
        ++revision_;
    }
    const SimField_s* FindField(int32_t id) const;

    int32_t Used() const { return static_cast<int32_t>(records_.size()); }
    const std::map<int32_t, SimRecord>& Records() const { return records_; }
    const SimRecord* Find(int32_t index) const;
    // The first used index above the given one, or 0 when none follows.
    int32_t NextUsedAfter(int32_t index) const;
    // The lowest free index, or 0 when every slot is used.
    int32_t LowestFree() const;
    void Put(int32_t index, SimRecord record) {
        records_[index] = std::move(record);
        ++revision_;
    }
    void Erase(int32_t index) {
        records_.erase(index);
        ++revision_;
    }
    void EraseAll() {
        records_.clear();
        ++revision_;
    }

    // Call logs: a new entry becomes position 1; the oldest falls out when the log is full.
    void PushNewest(SimRecord record);
    // Removes the entry at a position; the ones after it move up.
    bool RemoveAtPosition(int32_t position);

    // Counts the changes of the storage: a different number means other contents.
    uint64_t Revision() const { return revision_; }

private:
    uint64_t revision_ = 0;
    int32_t capacity_ = 0;
    std::vector<SimField_s> fields_;
    std::map<int32_t, SimRecord> records_;
};

// An SMS the phone was asked to send.
struct SimSentSms_s {
    int slot = 0; // SIM 1 or 2
    std::wstring number;
    int coding = 0;
    std::wstring text;
};

class CSimPhone {
public:
    CSimStorage& Storage(int storage) { return storages_.at(static_cast<size_t>(storage)); }
    const CSimStorage& Storage(int storage) const {
        return storages_.at(static_cast<size_t>(storage));
    }

    bool IsSimPresent(int slot) const { return slot == 1 ? sim1_ : slot == 2 ? sim2_ : false; }
    void SetSimPresent(int slot, bool present);
    // Changes with every change of the storages and SIM slots (what a contents file holds).
    uint64_t ContentsRevision() const;
    // A SIM storage exists only while its SIM is in; the phone memory always does.
    bool IsStoragePresent(int storage) const;
    // Some phones answer the selection of a SIM storage whose SIM is not in with a refusal
    // instead of reporting it without room.
    bool RefusesAbsentSimSelection() const { return refuseAbsentSim_; }
    void SetRefusesAbsentSimSelection(bool refuses) { refuseAbsentSim_ = refuses; }

    const std::string& Firmware() const { return firmware_; }
    void SetFirmware(std::string firmware) { firmware_ = std::move(firmware); }

    // The SIM that data calls go through (AT+WTEST=10,n), 1 or 2.
    int DataSlot() const { return dataSlot_; }
    void SetDataSlot(int slot) { dataSlot_ = slot; }
    // Packet-data contexts by context id: the APN as the command gave it.
    const std::map<int, std::string>& Contexts() const { return contexts_; }
    void DefineContext(int id, std::string apn) { contexts_[id] = std::move(apn); }

    const std::vector<SimSentSms_s>& SentSms() const { return sent_; }
    void RecordSentSms(SimSentSms_s sms) {
        sent_.push_back(std::move(sms));
        ++simRevision_;
    }
    void ClearSentSms() {
        sent_.clear();
        ++simRevision_;
    }

private:
    std::vector<CSimStorage> storages_ = std::vector<CSimStorage>(kStorageCount);
    bool sim1_ = true;
    bool sim2_ = true;
    uint64_t simRevision_ = 0;
    bool refuseAbsentSim_ = false;
    std::string firmware_ = "TVK-PS 1.00";
    int dataSlot_ = 1;
    std::map<int, std::string> contexts_;
    std::vector<SimSentSms_s> sent_;
};
