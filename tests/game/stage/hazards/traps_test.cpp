// Snapping traps: the harm window, the snapping sound, the freeze that a new
// shot cannot refresh, and the slow opening from the frame left.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Each test sets the trap's frame or the player globals, runs whole steps and reads the result
// from the trap's variables or from a CallSpy on the harm and sound scripts.
class TrapTest : public HazardTest {
protected:
    static ZMObjectBase* Trap(double x = 100, double y = 165) { return Make(obj::o_stage_trap, x, y, spr::spr_463); }
    // Only the two position globals are written and no player instance is made, so the distance
    // can be set without any contact.
    static void PlayerAt(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
};

TEST_F(TrapTest, HarmOnlyStrictlyBetweenFramesTwoAndTwenty) {
    ZMObjectBase* player = Spawn(100, kStand);
    ZMObjectBase* trap = Trap();
    Run(1);
    Freeze(true);
    Run(1);
    for (auto [frame, hurts] : {std::pair{2.0, false}, {3.0, true}, {19.0, true}, {20.0, false}, {0.0, false}}) {
        Set(trap, "image_index", frame);
        // A new spy for each frame starts the count at zero, so the harm of frame 3 cannot leak
        // into the check of frame 20.
        CallSpy spy({"scr_hpup"});
        RunWithPlayerAt(player, 100, 175);
        EXPECT_EQ(spy.CountBy("scr_hpup", trap), hurts ? 1u : 0u) << frame;
    }
    Freeze(false);
}

TEST_F(TrapTest, ItSnapsWithSoundWhileThePlayerIsCloseAndOpensSlowly) {
    ZMObjectBase* trap = Trap(100, 100);
    // The distance runs from x + 8: 15 px away still snaps on each of the 20 steps, while 16 px
    // below ends it.
    PlayerAt(100 + 8 + 15, 100);
    CallSpy spy({"scr_sfx"});
    Run(20);
    int snaps = 0;
    for (const auto& a : spy.CallsBy("scr_sfx", trap)) snaps += a.at(0).real() == 88;
    EXPECT_EQ(snaps, 20);
    const double left = Get(trap, "image_index");
    EXPECT_GT(left, 3);
    PlayerAt(100 + 8 + 16, 100);
    Run(1);
    EXPECT_EQ(Get(trap, "image_speed"), 0);
    Run(9);
    // Ten steps take two frames off, so the trap opens by 0.2 a step. The fraction lives in imi
    // and image_index shows its floor; the 1e-9 keeps a value just under a whole number from
    // dropping a frame.
    EXPECT_NEAR(Number(trap, "imi"), left - 2, 1e-6);
    EXPECT_EQ(Get(trap, "image_index"), std::floor(left - 2 + 1e-9));
}

TEST_F(TrapTest, ACryoShotFreezesIt240StepsAndCannotRefresh) {
    SetGlobal("player_cryo", 1);
    ZMObjectBase* trap = Trap(100, 100);
    ZMObjectBase* shot = Make(obj::o_bullet_charge, 100, 100);
    Run(1);
    // The step that sets 240 also counts it down once, which leaves 239. After 100 more steps it
    // is 139.
    EXPECT_EQ(Number(trap, "freeze"), 239);
    EXPECT_EQ(Get(trap, "sprite_index"), spr::spr_464);
    Run(100);
    EXPECT_EQ(Number(trap, "freeze"), 139) << "the shot still inside does not refresh it";
    CallBuiltin("instance_destroy", {Get(shot, "id")});
    Run(139);
    EXPECT_EQ(Number(trap, "freeze"), 0);
    // The count reaches 0 one step before the normal sprite comes back.
    Run(1);
    EXPECT_EQ(Get(trap, "sprite_index"), spr::spr_463);
}

}  // namespace
