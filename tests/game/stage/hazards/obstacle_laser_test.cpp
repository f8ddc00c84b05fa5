// Obstacle laser: waits for its flag, descends (drifting once inside the room)
// or, after an entry from room 70, rises from far below; hurts and drains psi
// on contact, stands still while stopped or loading, warns while rising below
// the view and removes itself with its light beyond the room.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// The laser waits for flag 1 without being given a flag number, so the tests set that flag
// whenever it should move. Its speed is 2 px a frame in either direction.
class ObstacleLaserTest : public HazardTest {
protected:
    static ZMObjectBase* Laser(double x, double y) {
        return Make(obj::objObstacleLaser, x, y, spr::spr_stage_sweeplaser);
    }
};

TEST_F(ObstacleLaserTest, WaitsForItsFlagThenDescendsAndLeavesBelowTheRoom) {
    ZMObjectBase* laser = Laser(0, -20);
    const double height = Get(laser, "room_height");
    // A direction of 1 makes the later drift go towards larger x, which the check after entry
    // relies on.
    SetInstanceValue(laser, "mDir", 1);
    Run(30);
    EXPECT_EQ(Get(laser, "y"), -20) << "waiting";
    EXPECT_EQ(Get(laser, "x"), 0);
    SetFlag(1, 1);
    // Ten frames at 2 px bring it from y = -20 to exactly 0, the last position at which x must
    // still be unchanged.
    Run(10);
    EXPECT_EQ(Get(laser, "y"), 0);
    EXPECT_EQ(Get(laser, "x"), 0) << "no drift above the room";
    Run(5);
    EXPECT_GT(Get(laser, "x"), 0) << "drifting once inside";
    Freeze(true);
    const double y = Get(laser, "y");
    Run(5);
    EXPECT_EQ(Get(laser, "y"), y);
    Freeze(false);
    SetGlobal("loading", 1);
    Run(5);
    EXPECT_EQ(Get(laser, "y"), y);
    SetGlobal("loading", 0);
    // Counted before the laser goes, so that the drop by one can be put down to its own light.
    const int lights = Live(obj::o_fx_light);
    // At height + 31 the laser survives one more frame, whose 2 px step takes it to height + 33.
    // It is gone on the next frame.
    Set(laser, "y", height + 31);
    Run(1);
    EXPECT_EQ(Live(obj::objObstacleLaser), 1);
    Run(1);
    EXPECT_EQ(Live(obj::objObstacleLaser), 0);
    EXPECT_EQ(Live(obj::o_fx_light), lights - 1);
}

TEST_F(ObstacleLaserTest, ContactHurtsAndDrainsUpToFourPsiPerStep) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    SetFlag(1, 1);
    for (double psi : {2.5, 0.0, 10.0}) {
        ZMObjectBase* laser = Laser(0, kStand - 8);
        CallSpy spy({"scr_hpup", "scr_player_psi"});
        // The stub keeps the player's own psi code from changing the value, so the difference seen
        // after the frame is the laser's drain.
        spy.Answer("scr_player_psi", [](const CallSpy::Args&) { return CValue(0); });  // the player's own psi rules
        SetGlobal("player_psi", psi);
        SetGlobal("player_psicd", 1000);  // no regeneration in between
        Set(player, "x", 100);
        Set(player, "y", kStand);
        // Stopping the fall keeps the beam at the player's height for the one frame that counts.
        Set(laser, "vspeed", 0);
        Run(1);
        const auto calls = spy.CallsBy("scr_hpup", laser);
        ASSERT_EQ(calls.size(), 1u) << psi;
        EXPECT_EQ(calls[0].at(0).real(), -0.5);
        // The drain goes in steps of 1, up to four, while psi is above zero. So 10 becomes 6, 2.5
        // goes through 1.5 and 0.5 to -0.5 after three steps, and 0 stays 0.
        const double expected = psi == 2.5 ? -0.5 : psi == 0 ? 0 : 6;
        EXPECT_DOUBLE_EQ(GlobalValue("player_psi").real(), expected) << psi;
        CallBuiltin("instance_destroy", {Get(laser, "id")});
        Run(1);
    }
}

TEST_F(ObstacleLaserTest, AfterRoom70ItRisesFromFarBelowWithItsWarningSign) {
    SetGlobal("stage_prev", 70);
    ZMObjectBase* laser = Laser(100, 50);
    const double height = Get(laser, "room_height");
    // The previous room matters only when the laser is made. Changing it straight afterwards shows
    // that the start position and speed of -2 are kept.
    SetGlobal("stage_prev", rm::rm_stats);
    EXPECT_EQ(Get(laser, "y"), 50 + height + 3444);
    EXPECT_EQ(Number(laser, "mySpeed"), -2);
    SetFlag(1, 1);
    Run(2);
    const double bottom = GlobalValue("view_yh").real();
    // Far below the band: no sign.
    Set(laser, "y", bottom + 600);
    Run(5);
    EXPECT_EQ(Number(laser, "myAlpha"), 0);
    Set(laser, "y", bottom + 200);
    // The sign gains 0.02 a frame, so ten frames give 0.2. The drawing check below runs an
    // eleventh frame, hence the 0.22 that the fade-out starts from.
    Run(10);
    EXPECT_NEAR(Number(laser, "myAlpha"), 0.2, 1e-9) << "fading in inside the band";
    {
        CallSpy spy({"draw_sprite_ext"});
        Run(1);
        bool sign = false;
        for (const auto& a : spy.CallsBy("draw_sprite_ext", laser))
            sign |= a.at(0).real() == spr::spr_967 && a.at(3).real() == 264;
        EXPECT_TRUE(sign);
    }
    Set(laser, "y", bottom + 30);
    // Two frames at 0.05 take 0.1 off, so the sign fades out faster than it came in.
    Run(2);
    EXPECT_NEAR(Number(laser, "myAlpha"), 0.22 - 0.1, 1e-9) << "fading out above the band";
    Set(laser, "y", -31);
    Run(1);
    EXPECT_EQ(Live(obj::objObstacleLaser), 1);
    Run(1);
    EXPECT_EQ(Live(obj::objObstacleLaser), 0);
}

}  // namespace
