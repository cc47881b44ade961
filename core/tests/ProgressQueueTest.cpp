// The progress a worker reports faster than the window shows it: bar positions not yet shown give
// way to the next, everything else is kept in order.
#include "EngineMessages.h"
#include "ProgressQueue.h"
#include "TextIds.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Found by GoogleTest beside the type, which lives outside any namespace.
void PrintTo(const ProgressMessage& m, std::ostream* out) {
    *out << "WM_USER+" << (m.message - WM_USER) << "(" << m.wParam << ", " << m.lParam << ")";
}

namespace {

constexpr int kTitle = 200;

// wParam carries the range total and lParam the step done, so Position(5, 3) is step 3 of 5.
ProgressMessage Position(int total, int done) {
    return {kWmProgressPosition, static_cast<WPARAM>(total), static_cast<LPARAM>(done)};
}
ProgressMessage Message(UINT message, WPARAM w = 0, LPARAM l = 0) {
    return {message, w, l};
}

TEST(ProgressQueue, UnshownBarStepsGiveWayToTheNextAndEverythingElseKeepsItsPlace) {
    struct Case {
        const char* name;
        std::vector<ProgressMessage> added;
        std::vector<ProgressMessage> taken;
    };
    // Read together, these cases show that a position with done 0 always stays, and any other
    // position replaces an untaken position directly before it unless that one has done 0. For 5,0
    // then 5,1, 5,2, 5,3, each step replaces the one before, leaving 5,0 and 5,3. A message in
    // between ends the run, so 5,1 survives.
    const Case cases[] = {
        {"the steps of one range",
         {Position(5, 0), Position(5, 1), Position(5, 2), Position(5, 3)},
         {Position(5, 0), Position(5, 3)}},
        {"a new range is shown before its steps",
         {Position(5, 2), Position(3, 0), Position(3, 1), Position(3, 2)},
         {Position(5, 2), Position(3, 0), Position(3, 2)}},
        {"ranges are never skipped",
         {Position(0, 0), Position(0, 0), Position(7, 0)},
         {Position(0, 0), Position(0, 0), Position(7, 0)}},
        {"a log line between steps keeps the step before it",
         {Position(5, 1), Message(kWmProgressMessage, 31), Position(5, 2), Position(5, 3)},
         {Position(5, 1), Message(kWmProgressMessage, 31), Position(5, 3)}},
        {"a whole read",
         {Message(kWmProgressBegin, kTitle), Message(kWmProgressStep, kStrReadingRecord),
          Position(4, 0), Position(4, 1), Position(4, 2), Position(4, 3), Position(4, 4),
          Message(kWmProgressEnd, kTitle, 0), Message(kWmProgressFinish, 1, 0)},
         {Message(kWmProgressBegin, kTitle), Message(kWmProgressStep, kStrReadingRecord),
          Position(4, 0), Position(4, 4), Message(kWmProgressEnd, kTitle, 0),
          Message(kWmProgressFinish, 1, 0)}},
        {"counts and messages repeat as often as reported",
         {Message(kWmProgressWritten, 2), Message(kWmProgressWritten, 2),
          Message(kWmProgressMessage, 31), Message(kWmProgressMessage, 31),
          Message(kWmProgressWaitOn, 9), Message(kWmProgressWaitOff)},
         {Message(kWmProgressWritten, 2), Message(kWmProgressWritten, 2),
          Message(kWmProgressMessage, 31), Message(kWmProgressMessage, 31),
          Message(kWmProgressWaitOn, 9), Message(kWmProgressWaitOff)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProgressQueue queue;
        for (const ProgressMessage& message : c.added) {
            queue.Add(message);
        }
        EXPECT_EQ(queue.Take(), c.taken);
        // Take hands over everything queued and empties the queue, so a second call straight after
        // returns nothing.
        EXPECT_TRUE(queue.Take().empty()) << "taken once";
    }
}

// A window that takes while the worker adds sees the bar only move on, through positions that
// were reported, and ends on the last.
TEST(ProgressQueue, AWindowThatFallsBehindSkipsButNeverGoesBack) {
    // Enough steps that the worker will likely add several positions between two takes, so merging
    // happens while both threads run.
    constexpr int kTotal = 20000;
    CProgressQueue queue;
    std::thread worker([&] {
        queue.Add(Position(kTotal, 0));
        for (int done = 1; done <= kTotal; ++done) {
            queue.Add(Position(kTotal, done));
        }
        queue.Add(Message(kWmProgressEnd, kTitle, 0));
    });
    std::vector<ProgressMessage> shown;
    // Spins on Take until the end message appears. This only stops because the worker adds that
    // message last.
    for (bool ended = false; !ended;) {
        for (const ProgressMessage& message : queue.Take()) {
            shown.push_back(message);
            ended = message.message == kWmProgressEnd;
        }
    }
    worker.join();

    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), Position(kTotal, 0));
    // The last position before the end must be the final step, since a later position replaces an
    // untaken earlier one and nothing replaces the last.
    EXPECT_EQ(shown[shown.size() - 2], Position(kTotal, kTotal));
    EXPECT_EQ(shown.back(), Message(kWmProgressEnd, kTitle, 0));
    // Everything between the first position and the end must be a position of the same total with
    // strictly growing done: no step goes back and none is shown twice.
    for (size_t i = 1; i + 1 < shown.size(); ++i) {
        EXPECT_EQ(shown[i].message, kWmProgressPosition);
        EXPECT_EQ(shown[i].wParam, static_cast<WPARAM>(kTotal));
        EXPECT_GT(shown[i].lParam, shown[i - 1].lParam) << "at " << i;
    }
}

} // namespace
