#include "ByteRing.h"

#include <algorithm>
#include <cstring>

namespace {
// A blocked producer looks at the ring this often, so that the deadline is kept to a slice.
constexpr DWORD kWaitSliceMs = 100;
// Stores in a row that had to discard before the ring stops waiting for its consumer.
constexpr int kDiscardingStoresBeforeNoWait = 10;
} // namespace

CByteRing::CByteRing(uint32_t capacity, DWORD waitLimitMs)
    : capacity_(std::max<uint32_t>(capacity, 2)), storage_(capacity_),
      dataEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      spaceEvent_(CreateEventW(nullptr, TRUE, TRUE, nullptr)), waitLimitMs_(waitLimitMs) {}

void CByteRing::Reset() {
    std::lock_guard lock(mutex_);
    head_ = tail_ = 0;
    UpdateEventsLocked();
}

uint32_t CByteRing::GetCount() const {
    std::lock_guard lock(mutex_);
    return CountLocked();
}

bool CByteRing::IsNoWait() const {
    std::lock_guard lock(mutex_);
    return noWait_;
}

uint32_t CByteRing::CountLocked() const {
    return tail_ >= head_ ? tail_ - head_ : tail_ + capacity_ - head_;
}

// Copies as many of the bytes as fit between tail and head without wrapping around.
uint32_t CByteRing::CopyRunLocked(std::span<const uint8_t> bytes) {
    const uint32_t wanted = static_cast<uint32_t>(std::min<size_t>(bytes.size(), FreeLocked()));
    const uint32_t run = std::min(wanted, capacity_ - tail_);
    if (run > 0) {
        std::memcpy(storage_.data() + tail_, bytes.data(), run);
    }
    tail_ = (tail_ + run) % capacity_;
    return run;
}

// Both events change only under the mutex, so that a consumer's Get and a producer's Put cannot
// leave them out of step with the count.
void CByteRing::UpdateEventsLocked() {
    const uint32_t count = CountLocked();
    if (count > 0) {
        SetEvent(dataEvent_.get());
    } else {
        ResetEvent(dataEvent_.get());
    }
    if (count < capacity_ - 1) {
        SetEvent(spaceEvent_.get());
    } else {
        ResetEvent(spaceEvent_.get());
    }
}

uint32_t CByteRing::StoreOneRun(std::span<const uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    discardingStores_ = 0;
    const uint32_t run = CopyRunLocked(bytes);
    UpdateEventsLocked();
    return run;
}

uint32_t CByteRing::StoreDiscardingOldest(std::span<const uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    if (!noWait_ && ++discardingStores_ >= kDiscardingStoresBeforeNoWait) {
        noWait_ = true;
    }
    if (bytes.size() > capacity_ - 1) {
        bytes = bytes.last(capacity_ - 1);
    }
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    if (size > FreeLocked()) {
        head_ = (head_ + size - FreeLocked()) % capacity_;
    }
    while (!bytes.empty()) {
        bytes = bytes.subspan(CopyRunLocked(bytes));
    }
    UpdateEventsLocked();
    return size;
}

uint32_t CByteRing::Put(std::span<const uint8_t> bytes) {
    uint32_t stored = 0;
    if (!IsNoWait()) {
        // The deadline is fixed at entry: a consumer that frees room slowly does not extend it.
        const ULONGLONG deadline = GetTickCount64() + waitLimitMs_;
        while (!bytes.empty()) {
            const DWORD waited =
                WaitForSingleObject(spaceEvent_.get(), std::min(kWaitSliceMs, waitLimitMs_));
            if (waited == WAIT_OBJECT_0) {
                const uint32_t run = StoreOneRun(bytes);
                stored += run;
                bytes = bytes.subspan(run);
            } else if (waited != WAIT_TIMEOUT || GetTickCount64() > deadline) {
                break;
            }
        }
    }
    if (!bytes.empty()) {
        stored += StoreDiscardingOldest(bytes);
    }
    return stored;
}

uint32_t CByteRing::Get(std::span<uint8_t> out) {
    std::lock_guard lock(mutex_);
    const uint32_t taken = static_cast<uint32_t>(std::min<size_t>(out.size(), CountLocked()));
    if (taken == 0) {
        return 0;
    }
    // Bytes that wrap around the end of the storage come out in two copies.
    const uint32_t first = std::min(taken, capacity_ - head_);
    std::memcpy(out.data(), storage_.data() + head_, first);
    std::memcpy(out.data() + first, storage_.data(), taken - first);
    head_ = (head_ + taken) % capacity_;
    UpdateEventsLocked();
    return taken;
}
