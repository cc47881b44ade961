#pragma once
#include <windows.h>

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "win32/Handles.h"

// The receive buffer between a port's read thread (the only producer) and the interface methods
// that take received bytes out. It never grows: one slot stays empty to tell a full ring from an
// empty one, so a ring of capacity c holds at most c - 1 bytes.
//
// A producer that finds the ring full waits for the consumer, at most the wait limit in all; then
// it discards the oldest bytes, but only as many as its own bytes do not fit. After ten stores in
// a row had to discard, the ring assumes the consumer is gone and stops waiting for good (Reset
// keeps that mode); stores then discard, again only what does not fit, without waiting.
class CByteRing {
public:
    static constexpr uint32_t kServerCapacity = 0x100000;
    static constexpr DWORD kDefaultWaitLimitMs = 500;

    explicit CByteRing(uint32_t capacity, DWORD waitLimitMs = kDefaultWaitLimitMs);
    CByteRing(const CByteRing&) = delete;
    CByteRing& operator=(const CByteRing&) = delete;

    // Empties the ring; the no-wait mode and the count of discarding stores stay as they are.
    void Reset();
    bool IsEmpty() const { return GetCount() == 0; }
    uint32_t GetCount() const;

    // Stores the bytes, oldest first; may wait (see above). Returns the number of bytes stored,
    // which is less than given only when more than capacity - 1 bytes come at once: then the
    // newest capacity - 1 of them are kept.
    uint32_t Put(std::span<const uint8_t> bytes);
    // Takes up to out.size() of the oldest bytes into out; never waits. Returns how many.
    uint32_t Get(std::span<uint8_t> out);

    // Signalled exactly while bytes wait; the port hands it to its clients as the receive event.
    HANDLE DataEvent() const { return dataEvent_.get(); }
    // True once the ring has stopped waiting for its consumer.
    bool IsNoWait() const;

private:
    uint32_t CountLocked() const;
    uint32_t FreeLocked() const { return capacity_ - 1 - CountLocked(); }
    uint32_t CopyRunLocked(std::span<const uint8_t> bytes);
    void UpdateEventsLocked();
    uint32_t StoreOneRun(std::span<const uint8_t> bytes);
    uint32_t StoreDiscardingOldest(std::span<const uint8_t> bytes);

    const uint32_t capacity_;
    std::vector<uint8_t> storage_;
    uint32_t head_ = 0; // oldest byte
    uint32_t tail_ = 0; // where the next byte goes
    win32::UniqueHandle dataEvent_;
    win32::UniqueHandle spaceEvent_;
    const DWORD waitLimitMs_;
    mutable std::mutex mutex_;
    bool noWait_ = false;
    int discardingStores_ = 0;
};
