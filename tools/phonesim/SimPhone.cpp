/*
 * Maps storage numbers to names and SIM slots, and keeps the records of each storage. CSimStorage
 * holds its records in a map ordered by index or position, and each mutating call raises its
 * revision. CSimPhone adds those revisions to its own counter for the SIM slots and sent SMS, so
 * any change shows in ContentsRevision.
 */
#include "SimPhone.h"

namespace {

constexpr wchar_t kDataFileRoot[] = L"/Tavik/";

bool IsStorage(int storage) {
    return storage >= 0 && storage < kStorageCount;
}

} // namespace

std::wstring SimStorageName(int storage) {
    if (!IsStorage(storage)) {
        return {};
    }
    // Cuts off as many leading characters as the root has; std::size counts the root's terminating
    // NUL, hence the -1.
    return std::wstring(kStorages[storage].DataFileNode).substr(std::size(kDataFileRoot) - 1);
}

// Compares against each storage's computed name in turn.
int SimStorageFromName(const std::wstring& name) {
    for (int storage = 0; storage < kStorageCount; ++storage) {
        if (name == SimStorageName(storage)) {
            return storage;
        }
    }
    return -1;
}

int SimSlotOfStorage(int storage) {
    switch (storage) {
    case kStoragePbSim1:
    case kStorageSmsSim1:
        return 1;
    case kStoragePbSim2:
    case kStorageSmsSim2:
        return 2;
    default:
        return 0;
    }
}

const SimField_s* CSimStorage::FindField(int32_t id) const {
    for (const SimField_s& field : fields_) {
        if (field.id == id) {
            return &field;
        }
    }
    return nullptr;
}

const SimRecord* CSimStorage::Find(int32_t index) const {
    auto found = records_.find(index);
    return found == records_.end() ? nullptr : &found->second;
}

int32_t CSimStorage::NextUsedAfter(int32_t index) const {
    auto next = records_.upper_bound(index);
    return next == records_.end() ? 0 : next->first;
}

// Walks the sorted indices while they run 1, 2, 3… without a gap. For indices {1,2,4}, candidate
// reaches 3 and stops when 4 is seen. If the first gap lies past the capacity, the result is 0.
int32_t CSimStorage::LowestFree() const {
    int32_t candidate = 1;
    for (const auto& entry : records_) {
        if (entry.first > candidate) {
            break;
        }
        if (entry.first == candidate) {
            ++candidate;
        }
    }
    return candidate <= capacity_ ? candidate : 0;
}

void CSimStorage::PushNewest(SimRecord record) {
    if (capacity_ < 1) {
        return;
    }
    // Rebuilds the map with every position raised by one, and drops entries pushed past the
    // capacity. With capacity 3 and positions {1,2,3}, the old 3 would become 4 and falls out.
    std::map<int32_t, SimRecord> shifted;
    shifted.emplace(1, std::move(record));
    for (auto& entry : records_) {
        if (entry.first + 1 <= capacity_) {
            shifted.emplace(entry.first + 1, std::move(entry.second));
        }
    }
    records_ = std::move(shifted);
    ++revision_;
}

bool CSimStorage::RemoveAtPosition(int32_t position) {
    auto found = records_.find(position);
    if (found == records_.end()) {
        return false;
    }
    // Entries after the removed position move down by one; those before it keep their keys.
    std::map<int32_t, SimRecord> shifted;
    for (auto& entry : records_) {
        if (entry.first < position) {
            shifted.emplace(entry.first, std::move(entry.second));
        } else if (entry.first > position) {
            shifted.emplace(entry.first - 1, std::move(entry.second));
        }
    }
    records_ = std::move(shifted);
    ++revision_;
    return true;
}

void CSimPhone::SetSimPresent(int slot, bool present) {
    if (slot == 1) {
        sim1_ = present;
    } else if (slot == 2) {
        sim2_ = present;
    }
    // The counter rises even for a slot other than 1 or 2.
    ++simRevision_;
}

// Every counter only grows, so any change to a storage or the SIM state makes the sum larger.
uint64_t CSimPhone::ContentsRevision() const {
    uint64_t revision = simRevision_;
    for (const CSimStorage& storage : storages_) {
        revision += storage.Revision();
    }
    return revision;
}

bool CSimPhone::IsStoragePresent(int storage) const {
    int slot = SimSlotOfStorage(storage);
    // Slot 0 covers the phone memory and also any number SimSlotOfStorage does not list.
    return slot == 0 || IsSimPresent(slot);
}
