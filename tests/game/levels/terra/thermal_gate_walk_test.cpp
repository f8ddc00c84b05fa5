// The Thermal Gate is playable: from the Clone Labs' side the scripted player
// walks out to the Reactor Zone and back, and from the Reactor Zone's side to
// the Clone Labs; the Lyzz prisoner on the hall floor talks to a player who
// walks up to him.
#include <gtest/gtest.h>

#include <string>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kGateFrames = 900;

class ThermalGateWalkTest : public WalkTest {
protected:
    ThermalGateWalkTest() { m_untilHandOver = true; }
};

TEST_F(ThermalGateWalkTest, FromCloneLabsBothExitsAreReached) {
    for (int32_t exit : {5, 6})
        EXPECT_TRUE(Walk(rm::rm_stage_ionJump, {.from = rm::rm_stage_ionStart}, exit, kGateFrames)) << "to exit " << exit;
}

TEST_F(ThermalGateWalkTest, FromReactorZoneTheCloneLabsAreReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionJump, {.from = rm::rm_stage_ionSnake}, 5, kGateFrames));
}

TEST_F(ThermalGateWalkTest, ThePrisonerTalksInHisOwnLanguage) {
    m_untilHandOver = false;
    ASSERT_TRUE(Arrive(rm::rm_stage_ionJump, {.from = rm::rm_stage_ionStart}));
    ZMObjectBase* prisoner = FirstInstance(obj::o_stage_npcAlien);
    ASSERT_NE(prisoner, nullptr);
    ASSERT_TRUE(WalkTo(prisoner, kGateFrames)) << Trace();
    Run(2);
    ASSERT_EQ(GlobalValue("dialog").text(), std::string());
    constexpr int32_t kTalk = 16;  // the dash key
    PressKey(kTalk);
    EXPECT_NE(std::string(GlobalValue("dialog").text()).find("Arrgss"), std::string::npos) << GlobalValue("dialog").text();
    EXPECT_EQ(GlobalValue("character").real(), 9) << "the prisoner's speaker";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
