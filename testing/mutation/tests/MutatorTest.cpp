/*
 * Checks that Mutator is reproducible and varied, that Splice keeps the two pieces in order, and
 * that GuardedBuffer places its last element directly before an unreadable page. The sample list
 * holds an empty sample, so the mutation paths that start from empty input also run.
 */
#include "Mutator.h"

#include <gtest/gtest.h>

namespace tavik::mutation {
namespace {

const std::vector<Bytes> kSamples = {BytesOf("<a x='1'>text</a>"), BytesOf("=41=42\r\n"),
                                     BytesOf("")};

// ASSERT stops at the first mismatch, and the round number in the message shows how far the two
// sequences stayed equal.
TEST(Mutator, SameSeedGivesSameInputs) {
    Mutator first(7);
    Mutator second(7);
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(first.Mutate(kSamples), second.Mutate(kSamples)) << "round " << round;
    }
}

TEST(Mutator, DifferentSeedsGiveDifferentInputs) {
    Mutator first(1);
    Mutator second(2);
    int differing = 0;
    for (int round = 0; round < 50; ++round) {
        differing += first.Mutate(kSamples) != second.Mutate(kSamples) ? 1 : 0;
    }
    // More than half of the 50 rounds must differ; a few equal results, such as two empty inputs,
    // are still allowed.
    EXPECT_GT(differing, 25);
}

TEST(Mutator, SpliceJoinsAStartToAnEnd) {
    Mutator mutator(3);
    const Bytes first = BytesOf("aaaa");
    const Bytes second = BytesOf("bbbb");
    for (int round = 0; round < 100; ++round) {
        const Bytes joined = mutator.Splice(first, second);
        // Either piece may be empty, because each cut point ranges over 0 to size. The check only
        // needs every 'a' to come before the first 'b' and nothing else to follow it.
        const auto firstB = std::find(joined.begin(), joined.end(), 'b');
        ASSERT_TRUE(std::all_of(joined.begin(), firstB, [](uint8_t c) { return c == 'a'; }));
        ASSERT_TRUE(std::all_of(firstB, joined.end(), [](uint8_t c) { return c == 'b'; }));
    }
}

TEST(Mutator, EmptySampleListGivesEmptyInput) {
    Mutator mutator(4);
    EXPECT_TRUE(mutator.Mutate({}).empty());
}

bool IsReadable(const void* address) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(address, &info, sizeof(info)) == 0) {
        return false;
    }
    // A zero from VirtualQuery means the address could not be queried, so it counts as unreadable.
    // Only committed memory without PAGE_NOACCESS counts as readable.
    return info.State == MEM_COMMIT && (info.Protect & PAGE_NOACCESS) == 0;
}

TEST(GuardedBuffer, EndsAtAnInaccessiblePage) {
    // With count 1 the two bytes of one wchar_t end at the guard page. With count 0, data() is the
    // guard page itself, so only the unreadable check applies.
    for (size_t count : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{5000}}) {
        const std::vector<wchar_t> text(count, L'x');
        GuardedBuffer<wchar_t> guarded(text);
        ASSERT_EQ(guarded.size(), count);
        EXPECT_TRUE(std::equal(text.begin(), text.end(), guarded.data()));
        EXPECT_FALSE(IsReadable(guarded.data() + count)) << count;
        if (count != 0) {
            EXPECT_TRUE(IsReadable(guarded.data() + count - 1)) << count;
        }
    }
}

} // namespace
} // namespace tavik::mutation
