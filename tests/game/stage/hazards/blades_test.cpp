// Saw blades and cutters: who gets thrown, the psi shield's drain, the cryo
// freeze by difficulty, and the cutters' stop during a camera pan.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Checks saw blades and cutters against a player who is pinned in place and against cryo shots.
// Hold rewrites the player's position, speed, health and catapultCd before every frame, so what a
// blade does in one frame does not carry over into the next. Throws are counted as
// scr_player_remote_catapult calls made by the blade, while psi and freeze lengths are read from
// variables. The globals a test raises are put back at its end.
class BladeTest : public HazardTest {
protected:
    // Frames with the player held at (x, y) moving down by `vspeed`.
    static void Hold(double x, double y, double vspeed, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ZMObjectBase* player = Player();
            // ASSERT leaves only Hold, so the calling test goes on after a missing player, though
            // marked as failed.
            ASSERT_NE(player, nullptr);
            SetGlobal("player_hp", 100);
            Set(player, "x", x);
            Set(player, "y", y);
            Set(player, "vspeed", vspeed);
            // Cleared so that a throw in the previous frame cannot hold back the next one; two
            // frames of contact can then give two throws.
            SetInstanceValue(player, "catapultCd", 0);
            Run(1);
        }
    }
};

TEST_F(BladeTest, ASawBladeThrowsOnlyAPlayerAboveItAndFalling) {
    Spawn(100, kStand);
    struct Case {
        double playerY, vspeed;
        bool thrown;
    };
    // The blade sits at y = 165: the player at 160 is above it and at 175 below it, and the last
    // case is above but rising.
    for (const Case& c : {Case{160, 3, true}, Case{175, 3, false}, Case{160, -3, false}}) {
        ZMObjectBase* blade = Make(obj::o_stage_spikes, 100, 165, spr::spr_426);
        CallSpy spy({"scr_player_remote_catapult"});
        Hold(100, c.playerY, c.vspeed);
        EXPECT_EQ(spy.CountBy("scr_player_remote_catapult", blade), c.thrown ? 1u : 0u)
            << c.playerY << " " << c.vspeed << " published " << GlobalValue("player_vspeed").real();
        CallBuiltin("instance_destroy", {Get(blade, "id")});
        Run(1);
    }
}

TEST_F(BladeTest, TheShieldDrainsPsiOnContact) {
    Spawn(100, kStand);
    SetGlobal("hardmode", 1);
    SetGlobal("hardcore", 1);
    SetGlobal("player_headset", 1);
    // The psi a frame of raised shield costs, with and without a blade touching.
    auto frameCost = [&](bool blade) {
        ZMObjectBase* saw = blade ? Make(obj::o_stage_spikes, 100, 165, spr::spr_426) : nullptr;
        SetGlobal("move_block", 1);
        SetGlobal("player_psi", 50);
        Hold(100, 175, 0);
        EXPECT_EQ(GlobalValue("player_shield").real(), 1) << "the shield is up";
        const double cost = 50 - GlobalValue("player_psi").real();
        if (saw) CallBuiltin("instance_destroy", {Get(saw, "id")});
        Run(1);
        return cost;
    };
    // The result is dropped because this frame raises the shield; both measured frames then start
    // with it already up.
    frameCost(false);
    const double plain = frameCost(false);
    const double touched = frameCost(true);
    // The blade's own cost is 3, plus 1 for hardmode and 1 for hardcore, both set to 1 above.
    EXPECT_NEAR(touched - plain, 3 + 1 + 1, 1e-6);
    SetGlobal("move_block", 0);
    SetGlobal("hardmode", 0);
    SetGlobal("hardcore", 0);
}

TEST_F(BladeTest, FreezeLengthsByDifficulty) {
    SetGlobal("player_cryo", 1);
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SetGlobal("hardmode", hardmode);
        ZMObjectBase* saw = Make(obj::o_stage_spikes, 200, 100, spr::spr_426);
        ZMObjectBase* cutter = Make(obj::o_stage_spikes_move, 260, 100, spr::spr_428);
        ZMObjectBase* shot1 = Make(obj::o_bullet_charge, 200, 100);
        ZMObjectBase* shot2 = Make(obj::o_bullet_charge, 260, 100);
        Run(1);
        CallBuiltin("instance_destroy", {Get(shot1, "id")});
        CallBuiltin("instance_destroy", {Get(shot2, "id")});
        // One frame has already been counted off the saw: 179, 119 and 59 for hardmode 0, 1 and 2.
        // The cutter still shows its full 300, 250 and 200.
        EXPECT_EQ(Number(saw, "freeze"), 60 * (3 - hardmode) - 1) << hardmode;
        EXPECT_EQ(Number(cutter, "freeze"), 300 - 50 * hardmode) << hardmode;
        // The frozen sprites and mask are looked at only after a further frame.
        Run(1);
        EXPECT_EQ(Get(saw, "sprite_index"), spr::spr_427);
        EXPECT_EQ(Get(saw, "mask_index"), spr::spr_1263);
        EXPECT_EQ(Get(cutter, "sprite_index"), spr::spr_429);
        EXPECT_EQ(Number(cutter, "bgSprite"), spr::spr_431);
        CallBuiltin("instance_destroy", {Get(saw, "id")});
        CallBuiltin("instance_destroy", {Get(cutter, "id")});
        Run(1);
    }
    SetGlobal("hardmode", 0);
}

TEST_F(BladeTest, CuttersStopAndSpareThePlayerDuringAPan) {
    Spawn(100, kStand);
    ZMObjectBase* cutter = Make(obj::o_stage_spikes_move, 100, 165, spr::spr_428);
    // A stage_camx other than 0 stands for a pan in progress.
    SetGlobal("stage_camx", 40);
    CallSpy spy({"scr_player_remote_catapult", "scr_sfx"});
    Hold(100, 175, 0, 3);
    EXPECT_EQ(spy.CountBy("scr_player_remote_catapult", cutter), 0u);
    EXPECT_EQ(Get(cutter, "image_speed"), 0);
    SetGlobal("stage_camx", 0);
    Hold(100, 175, 0, 2);
    EXPECT_EQ(spy.CountBy("scr_player_remote_catapult", cutter), 2u);
    int running = 0;
    for (const auto& a : spy.CallsBy("scr_sfx", cutter)) running += a.at(0).real() == 107;
    // The spy also covers the three panning frames, so a total of 2 means that the cutter was
    // silent during them.
    EXPECT_EQ(running, 2);
}

}  // namespace
