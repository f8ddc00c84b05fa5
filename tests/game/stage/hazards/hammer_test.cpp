// Stamping hammer: the damage by placement, mode and shield, who hears the
// stamp, the jam at frame 31, and the freeze length by difficulty.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Drives the hammer through its img variable, which holds its place in the stamping cycle, so that
// a test can begin right at the stamp, just before it or near the jam. Damage is read from
// recorded script calls, hearing from the playerx and playery globals, and freezing from the
// freeze variable. Globals such as hardmode and move_block are put back after use because they
// outlast the hammer that read them.
class HammerTest : public HazardTest {
protected:
    static ZMObjectBase* Hammer(double x, double y, double img) {
        ZMObjectBase* h = Make(obj::o_stage_hammer, x, y, spr::spr_stage_hammer);
        SetInstanceValue(h, "img", img);
        return h;
    }
    static void PlayerAt(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
};

TEST_F(HammerTest, DamageByPlacementModeAndShield) {
    ZMObjectBase* player = Spawn(100, kStand);
    struct Case {
        double yscale, angle, hardmode;
        bool frozen, shield;
        const char* script;
        double amount;
    };
    const Case cases[] = {
        {1, 0, 0, false, false, "scr_hpup", -100}, {-1, 0, 0, false, false, "scr_hpup", -10},
        {1, 90, 0, false, false, "scr_hpup", -10}, {1, 0, 0, true, false, "scr_hpup", -4},
        {1, 0, 0, false, true, "scr_psimod", -200}, {1, 0, 2, false, false, "scr_hpup", 0},
    };
    SetGlobal("player_headset", 1);
    for (const Case& c : cases) {
        SetGlobal("hardmode", c.hardmode);
        // Placed so that its turned or mirrored box covers the player.
        ZMObjectBase* hammer = Hammer(100, c.yscale < 0 ? 190 : c.angle != 0 ? 160 : 140, 8);
        Set(hammer, "image_yscale", c.yscale);
        Set(hammer, "image_angle", c.angle);
        // A nonzero freeze_time makes this hammer count as frozen, which lowers the damage from
        // 100 to 4.
        if (c.frozen) SetInstanceValue(hammer, "freeze_time", 50);
        // The shield is the player's own: raised by the block input while psi lasts.
        SetGlobal("move_block", c.shield ? 1 : 0);
        // 500 psi is more than the 200 that a shielded stamp costs, so the shield holds.
        SetGlobal("player_psi", 500);
        SetGlobal("player_hp", 500);
        CallSpy spy({"scr_hpup", "scr_psimod"});
        // Recorded, not dealt: the hit points stay as the hammer read them.
        spy.Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
        // The player is placed by hand because RunWithPlayerAt would set the hit points to 100,
        // and this test needs the 500 set above.
        Set(player, "x", 100);
        Set(player, "y", 175);
        Run(1);
        const auto calls = spy.CallsBy(c.script, hammer);
        ASSERT_EQ(calls.size(), 1u) << c.yscale << " " << c.angle << " " << c.hardmode << " " << c.shield;
        // At hardmode 2 an upright, unfrozen hammer takes all the hit points the player has, so
        // the expected amount is read from player_hp and the 0 in that row of the table is not
        // used.
        const double expected = c.hardmode >= 2 && c.yscale == 1 && c.angle == 0 && !c.frozen ? -GlobalValue("player_hp").real() : c.amount;
        EXPECT_EQ(calls[0].at(0).real(), expected) << c.yscale << " " << c.angle << " " << c.hardmode;
        // A blocked stamp is paid in psi alone, with no call for hit points.
        if (c.shield) { EXPECT_EQ(spy.CountBy("scr_hpup", hammer), 0u); }
        CallBuiltin("instance_destroy", {Get(hammer, "id")});
        SetGlobal("move_block", 0);
        SetGlobal("player_hp", 500);
        Run(1);
    }
    SetGlobal("hardmode", 0);
}

TEST_F(HammerTest, OnlyAPlayerCloseByHearsTheStamp) {
    struct Case {
        double px, py;
        bool hears;
    };
    // The hammer's box: x 184 .. 216, y 50 .. 98.
    const Case cases[] = {
        {263, 70, true}, {264, 70, false}, {200, 121, true}, {200, 122, false}, {200, 26, false},
    };
    // Both limits are strict: 48 to the side and 24 up or down. 263 is 47 from the right side at
    // 216 and hears it, 264 is 48 and does not; 121 is 23 below the bottom at 98, 122 is 24, and
    // 26 is 24 above the top at 50.
    for (const Case& c : cases) {
        PlayerAt(c.px, c.py);
        // 7.9 is just short of frame 8, so the stamp falls within the two steps run below.
        ZMObjectBase* hammer = Hammer(200, 50, 7.9);
        CallSpy spy({"scr_sfx"});
        Run(2);
        int stamps = 0;
        for (const auto& a : spy.CallsBy("scr_sfx", hammer)) stamps += a.at(0).real() == 47;
        EXPECT_EQ(stamps, c.hears ? 1 : 0) << c.px << " " << c.py;
        CallBuiltin("instance_destroy", {Get(hammer, "id")});
        Run(1);
    }
}

TEST_F(HammerTest, ADialogueJamsItAtFrame31) {
    PlayerAt(-1000, -1000);
    ZMObjectBase* hammer = Hammer(200, 50, 20);
    SetGlobal("dialog", "Hello");
    // 20 steps bring img from 20 to 31 and must leave it there for as long as the dialogue is
    // open.
    Run(20);
    EXPECT_EQ(Number(hammer, "img"), 31);
    EXPECT_EQ(Get(hammer, "image_index"), 31);
    SetGlobal("dialog", "");
    Run(1);
    // The first step after the dialogue closes moves on by 0.4.
    EXPECT_NEAR(Number(hammer, "img"), 31.4, 1e-6);
}

TEST_F(HammerTest, FreezeLengthByDifficulty) {
    SetGlobal("player_cryo", 1);
    PlayerAt(-1000, -1000);
    for (double hardmode : {0.0, 2.0}) {
        SetGlobal("hardmode", hardmode);
        ZMObjectBase* hammer = Hammer(200, 50, 0);
        ZMObjectBase* shot = Make(obj::o_bullet_charge, 200, 60);
        Run(1);
        // One step of contact is enough to freeze; a shot left in place could freeze the hammer
        // again and spoil the count.
        CallBuiltin("instance_destroy", {Get(shot, "id")});
        EXPECT_EQ(Number(hammer, "freeze"), 1);
        // Starts at 1 for the step already run above. The limit of 400 ends the loop if the hammer
        // never thaws.
        int frozen = 1;
        while (Number(hammer, "freeze") == 1 && frozen < 400) {
            Run(1);
            frozen += Number(hammer, "freeze") == 1;
        }
        // 300 steps at hardmode 0 and 300 - 100 = 200 at hardmode 2.
        EXPECT_EQ(frozen, 300 - 50 * hardmode) << hardmode;
        CallBuiltin("instance_destroy", {Get(hammer, "id")});
        Run(1);
    }
    SetGlobal("hardmode", 0);
}

}  // namespace
