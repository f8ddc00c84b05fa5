// Unlock flags of global.stage_unlock, the harvesters of the six planets and
// the power cores.
#include <gtest/gtest.h>

#include "game/world/harvesters.h"
#include "game/world/stage_table.h"
#include "tests/game/call_spy.h"
#include "tests/game/world/world_fixture.h"

namespace {

// Writes flags straight into global.stage_unlock, a table indexed by stage and then by flag, and
// checks what the scripts make of them. Flag numbers start at 1. A harvester's fate is read from
// flags 1 and 2 of its planet's stage, while the power cores are single flags spread over several
// stages. One test also enters the harvester stages to see the decision shown in the room.
class UnlockFlagsTest : public WorldTest {};

TEST_F(UnlockFlagsTest, FlagZeroIsNeverReadOrWrittenAndRowsGrow) {
    // SetAt bypasses the script's guard and puts a 7 in slot 0, so a result of 0 proves that the
    // slot is not read, and the 7 found later that it was not overwritten.
    SetAt("stage_unlock", 5, 0, 7);
    SetAt("stage_unlock", 5, 3, 2);
    EXPECT_EQ(Script("scrGetUnlock", {5, 0}), 0);
    EXPECT_EQ(Script("scrGetUnlock", {5, -1}), 0);
    EXPECT_EQ(Script("scrGetUnlock", {5, 3}), 2);
    EXPECT_EQ(Script("scrGetUnlock", {5, 40}), 0) << "beyond the row";
    CallScript("scrSetUnlock", {5, 0, 9});
    CallScript("scrSetUnlock", {5, -2, 9});
    EXPECT_EQ(At("stage_unlock", 5, 0), 7);
    CallScript("scrSetUnlock", {5, 4, 3});
    EXPECT_EQ(At("stage_unlock", 5, 4), 3);
    // Writing flag 30 stretches the row to 31 entries, 0 to 30; the skipped flag 25 then reads as
    // 0.
    CallScript("scrSetUnlock", {5, 30, 1});
    EXPECT_EQ(CValue(GlobalValue("stage_unlock")[5]).length(), 31);
    EXPECT_EQ(Script("scrGetUnlock", {5, 30}), 1);
    EXPECT_EQ(Script("scrGetUnlock", {5, 25}), 0);
    EXPECT_EQ(GlobalValue("stage_unlock").length(), 124) << "the table itself is kept";
}

TEST_F(UnlockFlagsTest, AHarvesterIsRescuedDestroyedOrBothAnError) {
    struct Case {
        double rescued, destroyed;
        int fate;
    };
    // The fate is 0 for undecided, 1 for rescued and 2 for destroyed. Both flags together also
    // give 0, plus a debug message.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 2}, Case{1, 1, 0}}) {
        SetAt("stage_unlock", 113, 1, c.rescued);
        SetAt("stage_unlock", 113, 2, c.destroyed);
        // A new spy in each round starts its count at zero, so a message from another case cannot
        // be counted here.
        CallSpy spy({"scr_debugmsg"});
        EXPECT_EQ(Script("scrGetHarvester", {2}), c.fate) << c.rescued << c.destroyed;
        if (c.rescued + c.destroyed >= 2) {
            ASSERT_EQ(spy.Count("scr_debugmsg"), 1u);
            EXPECT_STREQ(spy.Calls("scr_debugmsg")[0].at(0).text(),
                         "HARVESTER DOUBLE ERROR ON PLANET: 2 = UL 1 + 2 BOTH TRUE?! : RESCUED: 1 -OR- KILLED: 1");
        } else {
            EXPECT_EQ(spy.Count("scr_debugmsg"), 0u);
        }
    }
    for (double planet : {0.0, 7.0, 2.5}) EXPECT_EQ(Script("scrGetHarvester", {planet}), 0) << planet;
}

TEST_F(UnlockFlagsTest, HarvesterCountsOverThePlanets) {
    SetAt("stage_unlock", 87, 1, 1);   // planet 1 rescued
    SetAt("stage_unlock", 114, 1, 1);  // planet 3 rescued
    SetAt("stage_unlock", 117, 2, 1);  // planet 4 destroyed
    // Argument 0 counts the rescued harvesters and 1 the destroyed ones: 2 + 1 gives the total of
    // 3.
    EXPECT_EQ(Script("scrGetHarvesters", {0}), 2);
    EXPECT_EQ(Script("scrGetHarvesters", {1}), 1);
    EXPECT_EQ(Script("scrGetHarvestersTotal"), 3);
    EXPECT_EQ(Script("scrGetHarvester", {1}), 1);
    EXPECT_EQ(Script("scrGetHarvester", {4}), 2);
    EXPECT_EQ(Script("scrGetHarvester", {6}), 0);
}

// Every planet's harvester stage holds the machine, which shows that stage's decision:
// with the destroy flag set it stands as a wreck.
TEST_F(UnlockFlagsTest, EachHarvesterStageHoldsItsHarvesterShowingTheDecision) {
    for (const int32_t stage : kHarvesterStages) {
        // Stage ids start at 1 and the table at index 0, so stage 87 is entry 86.
        SCOPED_TRACE(kStageTable[stage - 1].name);
        // The flag is set before the room is entered, so the harvester starts with the decision
        // already made.
        SetAt("stage_unlock", stage, kHarvesterDestroyed, 1);
        Enter(kStageTable[stage - 1].room);
        Run(1);
        EXPECT_EQ(InstanceCount(obj::objStageHarvester), 1);
        // A missing harvester has already failed the count above; the check keeps the null pointer
        // from being used.
        if (ZMObjectBase* harvester = FirstInstance(obj::objStageHarvester)) {
            EXPECT_EQ(Get(harvester, "sprite_index"), spr::harvester_destroyed);
        }
    }
}

TEST_F(UnlockFlagsTest, PowerCoresAndTheReactor) {
    // Planet 1 answers through the reactor's flag, which the count of cores leaves out.
    SetAt("stage_unlock", 69, 5, 1);
    EXPECT_EQ(Script("scrGetPowerCores"), 0) << "the reactor is no core";
    EXPECT_EQ(Script("scrGetPowerCorePlanet", {1}), 1);
    SetAt("stage_unlock", 71, 4, 1);
    SetAt("stage_unlock", 114, 3, 1);
    SetAt("stage_unlock", 40, 12, 1);
    SetAt("stage_unlock", 112, 8, 1);
    // The reactor's flag is still set here, so counting it would give 5 instead of 4.
    EXPECT_EQ(Script("scrGetPowerCores"), 4);
    struct Case {
        double planet;
        int flag;
    };
    for (const Case& c : {Case{0, 0}, Case{2, 1}, Case{5, 1}, Case{6, 0}, Case{7, 0}, Case{-1, 0}})
        EXPECT_EQ(Script("scrGetPowerCorePlanet", {c.planet}), c.flag) << c.planet;
    // Clearing one flag lowers the count to 3 and planet 2 to 0 at once: both answers follow the
    // flags as they stand, not an earlier result.
    SetAt("stage_unlock", 71, 4, 0);
    EXPECT_EQ(Script("scrGetPowerCores"), 3);
    EXPECT_EQ(Script("scrGetPowerCorePlanet", {2}), 0);
}

}  // namespace
