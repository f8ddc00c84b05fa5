// The images a window is shown from: a frame only goes into an image the
// display server has reported done with, whatever order the reports come in.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gpu/gl/gl_present_slots.h"

namespace {
// Plays back the server's reports: each call hands out the next one; false
// once they run out (as a timeout would).
struct ScriptedReports {
    std::vector<int> reports;
    size_t calls = 0;
    bool operator()(int* done) {
        if (calls >= reports.size()) return false;
        *done = reports[calls++];
        return true;
    }
};
}  // namespace

TEST(PresentSlotsTest, AFrameWaitsForTheImageItGoesInto) {
    struct Case {
        const char* name;
        std::vector<int> reports;
        size_t callsUsed;
        bool ok;
    };
    // Images 0 and 1 both with the server; the next frame goes into 0.
    const Case cases[] = {
        {"in order", {0, 1}, 1, true},
        {"the newer image first", {1, 0}, 2, true},
        {"a report naming no image", {-1, 7, 0}, 3, true},
        {"reports stop before image 0 is done", {1}, 1, false},
        {"no report at all", {}, 0, false},
    };
    for (const Case& c : cases) {
        CPresentSlots slots(2);
        slots.MarkSent();
        slots.MarkSent();
        ScriptedReports script{c.reports};
        EXPECT_EQ(c.ok, slots.WaitForNext(std::ref(script))) << c.name;
        EXPECT_EQ(c.callsUsed, script.calls) << c.name;
        EXPECT_EQ(0, slots.Next()) << c.name;
        EXPECT_EQ(!c.ok, slots.Busy(0)) << c.name;
    }
}

TEST(PresentSlotsTest, ImagesTakeTurnsAndAFreeOneNeedsNoWait) {
    CPresentSlots slots(2);
    ScriptedReports none;
    ASSERT_TRUE(slots.WaitForNext(std::ref(none)));
    EXPECT_EQ(0, slots.Next());
    slots.MarkSent();
    // Image 0 is with the server; image 1 is free and taken without a wait.
    ASSERT_TRUE(slots.WaitForNext(std::ref(none)));
    EXPECT_EQ(1, slots.Next());
    EXPECT_TRUE(slots.Busy(0));
    EXPECT_FALSE(slots.Busy(1));
    slots.MarkSent();
    EXPECT_TRUE(slots.AnyBusy());
    ScriptedReports both{{0, 1}};
    ASSERT_TRUE(slots.WaitForNext(std::ref(both)));
    EXPECT_EQ(0, slots.Next());
    EXPECT_FALSE(slots.Busy(0));
    EXPECT_TRUE(slots.Busy(1));  // only the reports the wait needed were taken
    EXPECT_EQ(1u, both.calls);
}

TEST(PresentSlotsTest, OneImageIsWaitedForEveryFrameAndCountsAreKeptInRange) {
    CPresentSlots one(1);
    one.MarkSent();
    EXPECT_EQ(0, one.Next());
    ScriptedReports script{{0}};
    EXPECT_TRUE(one.WaitForNext(std::ref(script)));
    EXPECT_EQ(1u, script.calls);

    EXPECT_EQ(1, CPresentSlots(0).Count());
    EXPECT_EQ(1, CPresentSlots(-3).Count());
    EXPECT_EQ(CPresentSlots::kMaxSlots, CPresentSlots(99).Count());
    CPresentSlots slots(2);
    slots.MarkDone(-1);  // out of range: ignored
    slots.MarkDone(5);
    EXPECT_FALSE(slots.AnyBusy());
    EXPECT_FALSE(slots.Busy(9));
}
