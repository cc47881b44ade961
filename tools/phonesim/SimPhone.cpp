#include "SimPhone.h"

namespace {

constexpr wchar_t kDataFileRoot[] = L"/Tavik/";

bool IsStorage(int storage) {
    return storage >= 0 && storage < kStorageCount;
}

} // namespace

std::wstring SimStorageName(int storage) {
    if (!IsStorage(storage))
        return {};
    return std::wstring(kStorages[storage].DataFileNode).substr(std::size(kDataFileRoot) - 1);
}

int SimStorageFromName(const std::wstring& name) {
    for (int storage = 0; storage < kStorageCount; ++storage) {
        if (name == SimStorageName(storage))
            return storage;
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
    for (const SimField_s& field : m_fields) {
        if (field.id == id)
            return &field;
    }
    return nullptr;
}

const SimRecord* CSimStorage::Find(int32_t index) const {
    auto found = m_records.find(index);
    return found == m_records.end() ? nullptr : &found->second;
}

int32_t CSimStorage::NextUsedAfter(int32_t index) const {
    auto next = m_records.upper_bound(index);
    return next == m_records.end() ? 0 : next->first;
}

int32_t CSimStorage::LowestFree() const {
    int32_t candidate = 1;
    for (const auto& entry : m_records) {
        if (entry.first > candidate)
            break;
        if (entry.first == candidate)
            ++candidate;
    }
    return candidate <= m_capacity ? candidate : 0;
}

void CSimStorage::PushNewest(SimRecord record) {
    if (m_capacity < 1)
        return;
    std::map<int32_t, SimRecord> shifted;
    shifted.emplace(1, std::move(record));
    for (auto& entry : m_records) {
        if (entry.first + 1 <= m_capacity)
            shifted.emplace(entry.first + 1, std::move(entry.second));
    }
    m_records = std::move(shifted);
}

bool CSimStorage::RemoveAtPosition(int32_t position) {
    auto found = m_records.find(position);
    if (found == m_records.end())
        return false;
    std::map<int32_t, SimRecord> shifted;
    for (auto& entry : m_records) {
        if (entry.first < position)
            shifted.emplace(entry.first, std::move(entry.second));
        else if (entry.first > position)
            shifted.emplace(entry.first - 1, std::move(entry.second));
    }
    m_records = std::move(shifted);
    return true;
}

void CSimPhone::SetSimPresent(int slot, bool present) {
    if (slot == 1)
        m_sim1 = present;
    else if (slot == 2)
        m_sim2 = present;
}

bool CSimPhone::IsStoragePresent(int storage) const {
    int slot = SimSlotOfStorage(storage);
    return slot == 0 || IsSimPresent(slot);
}
