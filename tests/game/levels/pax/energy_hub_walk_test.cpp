// The Energy Hub is crossed both ways along its hall: from the Dronetek HQ
// arrival to the Center Road exit, and from the Center Road arrival, with the
// portal charged and its door open, to the Dronetek HQ exit; the quest board
// at the hall's right end opens the quest log to a player pressing up at it.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kEnergyHubStage = 48;
constexpr int32_t kEnergyHubPortalFlag = 10;

class EnergyHubWalkTest : public WalkTest {
protected:
    EnergyHubWalkTest() { m_untilHandOver = true; }
    // The portal terminal used: the door before the Dronetek HQ exit is open.
    static void EnergyHubPortalCharged() {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kEnergyHubStage ? CValue(unlock[kEnergyHubStage]) : CValue();
        row[kEnergyHubPortalFlag] = 1;
        unlock[kEnergyHubStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(EnergyHubWalkTest, TheHallIsCrossedToEachExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_bossroom, {.from = rm::rm_stage_emperor}, 15, 700));
    EXPECT_TRUE(Walk(rm::rm_stage_bossroom, {.from = rm::rm_stage_techroad, .progress = &EnergyHubPortalCharged}, 14, 800));
}

TEST_F(EnergyHubWalkTest, TheQuestBoardOpensTheQuestLog) {
    m_untilHandOver = false;
    ASSERT_TRUE(Arrive(rm::rm_stage_bossroom, {.from = rm::rm_stage_emperor}));
    ZMObjectBase* board = FirstInstance(obj::objStageQuests);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(WalkTo(board, 700)) << Trace();
    EXPECT_EQ(GlobalValue("inventory").real(), 0);
    constexpr int32_t kUp = 38;
    PressKey(kUp);
    EXPECT_EQ(GlobalValue("inventory").real(), 5) << "the encyclopedia tab";
    EXPECT_EQ(GlobalValue("wikiMode").real(), 1) << "on the quest log";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
