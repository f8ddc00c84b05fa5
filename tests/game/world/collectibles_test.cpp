// Kodama, heal pods and the reactor: counts and tests over the pick-up and
// unlock tables.
#include <gtest/gtest.h>

#include "tests/game/world/world_fixture.h"

namespace {

// Writes flags into the stage_drop and stage_unlock tables cell by cell and compares what the
// scripts return. Each test starts by expecting the untouched count, then adds flags that stay set
// for its later calls, so the order of the writes matters.
class CollectiblesTest : public WorldTest {};

// The stage_drop places of the 27 kodama, in list order.
const int kKodama[27][2] = {{6, 10},  {12, 11}, {16, 7},  {17, 11}, {22, 12}, {24, 12}, {26, 6},
                            {29, 6},  {30, 6},  {31, 12}, {40, 4},  {53, 7},  {65, 5},  {74, 1},
                            {80, 5},  {87, 2},  {93, 5},  {109, 6}, {112, 4}, {113, 1}, {114, 1},
                            {115, 1}, {116, 1}, {117, 3}, {118, 3}, {120, 5}, {123, 2}};

TEST_F(CollectiblesTest, KodamaModes) {
    struct Case {
        double mode, expected;
    };
    // Mode 1 gives the total of 27 with nothing found yet; the other modes listed count or rate
    // what was found and give 0.
    for (const Case& c : {Case{0, 0}, Case{1, 27}, Case{2, 0}, Case{3, 0}, Case{4, 0}})
        EXPECT_EQ(Script("scrGetKodama", {c.mode}), c.expected) << "none found, mode " << c.mode;
    SetAt("stage_drop", 6, 9, 1);  // beside a kodama place
    EXPECT_EQ(Script("scrGetKodama", {0}), 0);
    SetAt("stage_drop", 6, 10, 1);
    EXPECT_NEAR(Script("scrGetKodama", {2}), 100.0 / 27, 1e-9);
    // This also overwrites the 1 at (6, 10) with 2, leaving (123, 2) as the single 1. Mode 3
    // therefore gives 1 and mode 4 gives 26, while both values count as found in modes 0 and 2.
    for (int i = 0; i < 26; ++i) SetAt("stage_drop", kKodama[i][0], kKodama[i][1], 2);
    SetAt("stage_drop", 123, 2, 1);
    for (const Case& c : {Case{0, 27}, Case{1, 27}, Case{2, 100}, Case{3, 1}, Case{4, 26}, Case{5, 27}, Case{-1, 27}})
        EXPECT_EQ(Script("scrGetKodama", {c.mode}), c.expected) << "mode " << c.mode;
}

TEST_F(CollectiblesTest, HealPodsCountTheFirstOne) {
    EXPECT_EQ(Script("scrGetHealpods"), 1);
    int taken = 0;
    for (int stage : {78, 89, 108, 103}) {
        SetAt("stage_drop", stage, 1, 1);
        // Earlier flags remain set, so the expected count climbs 2, 3, 4, 5.
        EXPECT_EQ(Script("scrGetHealpods"), 2 + taken++) << stage;
    }
}

TEST_F(CollectiblesTest, ReactorOnlineAndItsStoredValue) {
    struct Case {
        double stored;
        int online;
    };
    // A stored value above zero is online, -1 is not, and scrGetReactor returns the number
    // unchanged.
    for (const Case& c : {Case{0, 0}, Case{2, 1}, Case{1, 1}, Case{-1, 0}}) {
        SetAt("stage_unlock", 69, 5, c.stored);
        EXPECT_EQ(Script("scrReactorOnline"), c.online) << c.stored;
        EXPECT_EQ(Script("scrGetReactor"), c.stored);
    }
}

}  // namespace
