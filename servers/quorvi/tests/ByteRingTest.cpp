#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <thread>

#include "ByteRing.h"

namespace {
// A producer that finds the ring full gives up this quickly in these tests.
constexpr DWORD kShortWaitMs = 20;

std::vector<uint8_t> Sequence(uint8_t first, size_t count) {
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

std::vector<uint8_t> TakeAll(CByteRing& ring) {
    std::vector<uint8_t> bytes(ring.GetCount());
    bytes.resize(ring.Get(bytes));
    return bytes;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool IsSignalled(HANDLE event) {
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

// Fills the ring, then makes ten stores in a row run into the wait limit.
void DriveIntoNoWait(CByteRing& ring, uint32_t capacity) {
    ring.Put(Sequence(0, capacity - 1));
    for (int store = 0; store < 10; ++store) {
        ring.Put(Sequence(200, 1));
    }
}
} // namespace

TEST(ByteRing, EmptyRingGivesNothingAndIsNotSignalled) {
    CByteRing ring(16);
    uint8_t out[4] = {};
    EXPECT_EQ(ring.Get(out), 0u);
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_FALSE(IsSignalled(ring.DataEvent()));
}

TEST(ByteRing, DataEventFollowsTheCount) {
    CByteRing ring(16);
    ring.Put(Sequence(1, 3));
    EXPECT_TRUE(IsSignalled(ring.DataEvent()));
    uint8_t out[2];
    ring.Get(out);
    EXPECT_TRUE(IsSignalled(ring.DataEvent()));
    ring.Get(out);
    EXPECT_FALSE(IsSignalled(ring.DataEvent()));
}

// Puts and gets of uneven sizes walk the head and tail around the end of the storage many times.
TEST(ByteRing, BytesComeOutInOrderAcrossTheWrapPoint) {
    CByteRing ring(16, kShortWaitMs);
    std::deque<uint8_t> expected;
    uint8_t next = 0;
    const size_t putSizes[] = {5, 7, 3, 11, 1, 9};
    const size_t getSizes[] = {3, 8, 2, 6, 10, 4, 7};
    for (int round = 0; round < 60; ++round) {
        const auto bytes = Sequence(next, putSizes[round % std::size(putSizes)]);
        if (expected.size() + bytes.size() > 15) {
            continue;
        }
        next = static_cast<uint8_t>(next + bytes.size());
        ASSERT_EQ(ring.Put(bytes), bytes.size());
        expected.insert(expected.end(), bytes.begin(), bytes.end());

        std::vector<uint8_t> out(getSizes[round % std::size(getSizes)]);
        out.resize(ring.Get(out));
        ASSERT_LE(out.size(), expected.size());
        ASSERT_TRUE(std::equal(out.begin(), out.end(), expected.begin())) << "round " << round;
        expected.erase(expected.begin(), expected.begin() + out.size());
        ASSERT_EQ(ring.GetCount(), expected.size());
    }
}

TEST(ByteRing, HoldsOneByteLessThanItsCapacity) {
    CByteRing ring(16, kShortWaitMs);
    EXPECT_EQ(ring.Put(Sequence(0, 15)), 15u);
    EXPECT_EQ(ring.GetCount(), 15u);
    EXPECT_EQ(TakeAll(ring), Sequence(0, 15));
}

// Only the bytes that do not fit push out old ones; the rest of the old bytes stay.
TEST(ByteRing, OverrunDiscardsOnlyWhatDoesNotFit) {
    struct Case {
        size_t held;
        size_t added;
    };
    for (const Case c : {Case{10, 8}, Case{15, 4}, Case{15, 15}, Case{3, 12}}) {
        CByteRing ring(16, kShortWaitMs);
        const auto old = Sequence(0, c.held);
        const auto added = Sequence(100, c.added);
        ring.Put(old);
        EXPECT_EQ(ring.Put(added), c.added);
        const size_t lost = c.held + c.added > 15 ? c.held + c.added - 15 : 0;
        const std::vector<uint8_t> kept(old.begin() + lost, old.end());
        EXPECT_EQ(TakeAll(ring), Concat(kept, added)) << c.held << " held, " << c.added << " added";
    }
}

TEST(ByteRing, OneStoreLargerThanTheRingKeepsItsNewestBytes) {
    CByteRing ring(16, kShortWaitMs);
    const auto bytes = Sequence(0, 40);
    ring.Put(bytes);
    EXPECT_EQ(TakeAll(ring), std::vector<uint8_t>(bytes.end() - 15, bytes.end()));
}

// A consumer that makes room within the wait limit loses nothing.
TEST(ByteRing, ProducerWaitsForAConsumerThatReadsInTime) {
    CByteRing ring(16, 5000);
    ring.Put(Sequence(0, 15));
    std::vector<uint8_t> taken;
    std::thread consumer([&] {
        Sleep(100);
        taken = TakeAll(ring);
    });
    ring.Put(Sequence(15, 10));
    consumer.join();
    EXPECT_EQ(Concat(taken, TakeAll(ring)), Sequence(0, 25));
}

TEST(ByteRing, TenDiscardingStoresInARowStopTheWaiting) {
    CByteRing ring(16, kShortWaitMs);
    ring.Put(Sequence(0, 15));
    for (int store = 1; store <= 9; ++store) {
        ring.Put(Sequence(200, 1));
        ASSERT_FALSE(ring.IsNoWait()) << "after store " << store;
    }
    ring.Put(Sequence(200, 1));
    EXPECT_TRUE(ring.IsNoWait());
}

TEST(ByteRing, ResetEmptiesButKeepsNoWaitMode) {
    CByteRing ring(16, kShortWaitMs);
    DriveIntoNoWait(ring, 16);
    ring.Reset();
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_TRUE(ring.IsNoWait());
}

// Without waiting, a full ring trades its k oldest bytes for k new ones, and a ring with room
// loses nothing.
TEST(ByteRing, NoWaitModeStillDiscardsOnlyWhatDoesNotFit) {
    CByteRing ring(16, kShortWaitMs);
    DriveIntoNoWait(ring, 16);
    const auto full = TakeAll(ring);
    ring.Put(full);
    ring.Put(Sequence(50, 4));
    EXPECT_EQ(ring.GetCount(), 15u);
    EXPECT_EQ(TakeAll(ring), Concat({full.begin() + 4, full.end()}, Sequence(50, 4)));

    ring.Put(Sequence(0, 5));
    ring.Put(Sequence(5, 5));
    EXPECT_EQ(TakeAll(ring), Sequence(0, 10));
}
