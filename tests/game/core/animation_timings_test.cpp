// Animation timings of the real game: sprites advance image_speed frames a
// step, so the exit gate, the key door, the fire pillar, the crumbling block
// and the glob keep the rhythm their frame counts give them.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/enemy_fixture.h"

namespace {

class AnimationTimingsTest : public EnemyTest {
protected:
    static constexpr int32_t kLink = 3;

    static void SetFlag(int32_t stage, int32_t id, double value) {
        CValue rows = GlobalValue("stage_unlock");
        CValue cells = rows[stage];
        cells[id] = value;
        rows[stage] = cells;
        SetGlobal("stage_unlock", rows);
    }
    // Runs single frames until `done` holds, at most `limit`; the frames run.
    template <class Done>
    static int FramesUntil(Done done, int limit = 200) {
        int frames = 0;
        while (!done() && frames < limit) Run(1), ++frames;
        return frames;
    }
};

TEST_F(AnimationTimingsTest, EverySpriteOfTheGameAdvancesItsImageSpeedEachStep) {
    for (int32_t sprite : {spr::spr_252, spr::spr_stage_edoor, spr::spr_stage_firepillar, spr::spr_173, spr::spr_634}) {
        EXPECT_EQ(CallBuiltin("sprite_get_speed_type", {sprite}).real(), 1) << sprite << ": frames per game step";
        EXPECT_EQ(CallBuiltin("sprite_get_speed", {sprite}).real(), 1) << sprite;
    }
}

TEST_F(AnimationTimingsTest, TheExitGateOpensInSixFrames) {
    ZMObjectBase* player = PlayerAt(100);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* exit = Fresh(obj::o_stage_exit, 300, kStand - 32);
    SetInstanceValue(exit, "destination", rm::rm_stage_garage);
    Run(2);
    ASSERT_NE(Get(exit, "sprite_index"), spr::spr_252);
    Set(player, "x", 200);
    const int starts = FramesUntil([&] { return Get(exit, "sprite_index") == spr::spr_252; });
    ASSERT_LE(starts, 2);
    // One pass of the opening sprite's six frames, then the open loop.
    EXPECT_EQ(FramesUntil([&] { return Get(exit, "sprite_index") == spr::spr_251; }), 6);
}

TEST_F(AnimationTimingsTest, TheKeyDoorOpensInEightSteps) {
    SetGlobal("stage_id", 3);
    SetFlag(3, kLink, 1);
    ASSERT_NE(PlayerAt(20), nullptr);
    ZMObjectBase* door = Fresh(obj::o_stage_edoor, 300, 112);
    SetInstanceValue(door, "unlockid", kLink);
    Run(1);
    ASSERT_EQ(Number(door, "go"), 1);
    // Its first step set the animation going: eight frames, one a step, and
    // the open door stands in its place.
    EXPECT_EQ(FramesUntil([&] { return InstanceCount(obj::o_stage_edoor_open) > 0; }), 8);
}

TEST_F(AnimationTimingsTest, TheFirePillarBurnsEveryThirtyFrames) {
    ZMObjectBase* pillar = Fresh(obj::o_stage_firepa, 200, 100);
    CallSpy spy({"scr_sfx"});
    std::vector<int> starts;
    for (int frame = 0; frame < 75; ++frame) {
        const size_t before = spy.CountBy("scr_sfx", pillar);
        Run(1);
        if (spy.CountBy("scr_sfx", pillar) > before) starts.push_back(frame);
    }
    ASSERT_GE(starts.size(), 2u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 30);
}

TEST_F(AnimationTimingsTest, ACrumblingBlockAdvancesOneFrameAStepUnderThePlayer) {
    ZMObjectBase* block = Fresh(obj::o_block_fall, 200, kFloor - 8);
    ZMObjectBase* player = PlayerAt(200);
    ASSERT_NE(player, nullptr);
    Set(player, "y", kFloor - 17);
    const int starts = FramesUntil([&] { return Get(block, "image_index") > 0; }, 20);
    ASSERT_LT(starts, 20) << "the player standing on it starts its animation";
    const double before = Get(block, "image_index");
    Run(4);
    EXPECT_NEAR(Get(block, "image_index") - before, 4, 1e-6);
}

TEST_F(AnimationTimingsTest, TheGlobBitesAboutEveryThirtySixSteps) {
    ZMObjectBase* player = PlayerAt(200);
    ASSERT_NE(player, nullptr);
    SetGlobal("player_hp", 100000);
    SetGlobal("player_hpmax", 100000);
    const double px = Get(player, "x");
    const double py = Get(player, "y");
    ZMObjectBase* glob = Fresh(obj::o_enemy_glob, px, py - 8);
    Set(glob, "mask_index", spr::spr_block);
    CallSpy spy({"scr_hpup"});
    std::vector<int> bites;
    for (int frame = 0; frame < 200 && bites.size() < 3; ++frame) {
        Set(player, "x", px);
        Set(player, "y", py);
        const size_t before = spy.CountBy("scr_hpup", glob);
        Run(1);
        if (spy.CountBy("scr_hpup", glob) > before) bites.push_back(frame);
    }
    ASSERT_EQ(bites.size(), 3u);
    // Frames 14 past 21 at 0.2 a step; the frame is held in single precision.
    for (size_t i = 1; i < bites.size(); ++i) {
        EXPECT_GE(bites[i] - bites[i - 1], 35);
        EXPECT_LE(bites[i] - bites[i - 1], 36);
    }
}

}  // namespace
