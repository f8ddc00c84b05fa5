// The teleport's energy cost by skill and artifact, and the free teleport
// beside a teleporter.
#include <gtest/gtest.h>

#include "tests/game/world/world_fixture.h"

namespace {

// Puts skill, artifact flag and player position into globals, runs the teleporter scripts and
// checks the stored cost or the returned 0 or 1. A stage is entered first because the cost is
// recomputed only while the stage flag is set.
class TeleportCostTest : public WorldTest {};

TEST_F(TeleportCostTest, CostBySkillAndArtifactInStagesOnly) {
    EnterStage();
    struct Case {
        double skill, artifact, cost;
    };
    // Skill and artifact each halve the price: 800 becomes 400 with one and 200 with both.
    for (const Case& c : {Case{1, 1, 200}, Case{1, 0, 400}, Case{0, 1, 400}, Case{0, 0, 800}}) {
        SetAt("skill", 84, c.skill);
        SetAt("stage_unlock", 94, 8, c.artifact);
        CallScript("scrTeleporterCosts");
        EXPECT_EQ(GlobalValue("teleportCosts").real(), c.cost) << c.skill << " " << c.artifact;
    }
    SetGlobal("stage", 0);
    // In a stage this skill alone would give 400, so a remaining 800 shows that nothing was
    // recomputed.
    SetAt("skill", 84, 1);
    CallScript("scrTeleporterCosts");
    EXPECT_EQ(GlobalValue("teleportCosts").real(), 800) << "unchanged outside a stage";
}

TEST_F(TeleportCostTest, EveryStageStartRecomputesTheCost) {
    SetGlobal("teleportCosts", 200);
    EnterStage();
    EXPECT_EQ(GlobalValue("teleportCosts").real(), 800);
}

TEST_F(TeleportCostTest, ATeleporterWithinTheRadiusIsNear) {
    EnterStage();
    SetGlobal("playerx", 500);
    SetGlobal("playery", 300);
    EXPECT_EQ(Script("scrTeleporterNear", {80}), 0) << "no teleporter";
    ZMObjectBase* teleporter = Make(obj::o_stage_teleporter, 580, 300);
    EXPECT_EQ(Script("scrTeleporterNear", {80}), 1) << "exactly 80 px away";
    // 580.5 is 80.5 px away: outside 80 but inside 81, so the distance is not rounded down.
    Set(teleporter, "x", 580.5);
    EXPECT_EQ(Script("scrTeleporterNear", {80}), 0);
    EXPECT_EQ(Script("scrTeleporterNear", {81}), 1);
}

}  // namespace
