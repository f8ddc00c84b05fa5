// Switchable laser barriers: the switch animations and hand-overs, the open
// requests by flag, level and one-way passage, the timer under the player,
// the end panels and the enemy a late hand-over kills.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

class SwitchableLaserTest : public HazardTest {
protected:
    static constexpr double kX = 160, kY = 96;

    // Each test starts with flag 2 clear, the level at 1 and the player's position far below the
    // barrier, so that none of them opens a laser unasked.
    void SetUp() override {
        HazardTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // about here before the globals are touched.
        if (HasFatalFailure()) return;
        SetFlag(2, 0);
        PlayerAt(40, 300);
        SetGlobal("player_level", 1);
    }
    // Writes only the position globals and makes no player instance, which is enough for the
    // passage tests.
    static void PlayerAt(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    // The Create event runs inside instance_create_depth, before the scale and vars are written.
    // Create therefore sees the object's defaults, and the values given here count from the first
    // step on.
    static ZMObjectBase* Laser(int32_t object, std::initializer_list<std::pair<const char*, double>> vars = {}) {
        ZMObjectBase* l = Instance_Find(CallBuiltin("instance_create_depth", {kX, kY, 0, object}).toInt());
        Set(l, "image_xscale", 4);
        for (const auto& [name, value] : vars) SetInstanceValue(l, name, value);
        return l;
    }
    // Frames until the first live instance of `object` appears (-1 after `limit`).
    static int FramesUntil(int32_t object, int limit = 80) {
        // A frame runs before the first look, so an instance that was already live gives 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            Run(1);
            if (Live(object) > 0) return i;
        }
        return -1;
    }
};

TEST_F(SwitchableLaserTest, AFlagOpensItThroughTheSwitchOffAnimationAndClosingPlays74) {
    SetFlag(1, 1);
    ZMObjectBase* on = Laser(obj::objLaser, {{"unlockid", 1}});
    // After 20 frames the switch-off animation is showing but the barrier is still the on-laser.
    // The swap has to follow within 6 more, so in frames 21 to 26.
    Run(20);
    EXPECT_EQ(Get(on, "sprite_index"), spr::spr_1528);
    EXPECT_EQ(Live(obj::objLaserOff), 0);
    const int more = FramesUntil(obj::objLaserOff);
    EXPECT_GT(more, 0);
    EXPECT_LE(more, 6);
    // The hand-over makes a new instance of another object, so scale and unlockid must be carried
    // across and the old pointer is no longer used.
    ZMObjectBase* off = FirstInstance(obj::objLaserOff);
    EXPECT_EQ(Get(off, "depth"), 1000);
    EXPECT_EQ(Get(off, "image_xscale"), 4);
    EXPECT_EQ(Number(off, "unlockid"), 1);
    EXPECT_EQ(Live(obj::objLaser), 0);
    // Created after the opening, so only the sound of the closing is counted.
    CallSpy spy({"scr_sfx"});
    SetFlag(1, 0);
    EXPECT_GT(FramesUntil(obj::objLaser, 10), 0);
    ZMObjectBase* back = FirstInstance(obj::objLaser);
    EXPECT_EQ(Get(back, "depth"), 1100);
    EXPECT_EQ(Number(back, "unlockid"), 1);
    int sounds = 0;
    for (const auto& a : spy.Calls("scr_sfx")) sounds += a.at(0).real() == 74;
    EXPECT_EQ(sounds, 1);
}

TEST_F(SwitchableLaserTest, FlagValueTwoNeitherOpensNorRelocks) {
    SetFlag(1, 2);
    Laser(obj::objLaser, {{"unlockid", 1}});
    Run(60);
    EXPECT_EQ(Live(obj::objLaser), 1);
    // The on-laser from above is still there, so each check counts its own object only.
    Laser(obj::objLaserOff, {{"unlockid", 1}});
    Run(30);
    EXPECT_EQ(Live(obj::objLaserOff), 1);
}

// A barrier with an unlock and a lock flag is on only between the lock's flag and the
// unlock's: with both clear or both set it stays open, and never swaps back and forth.
TEST_F(SwitchableLaserTest, WithAnUnlockAndALockItIsOnOnlyWhileTheLockIsSetAndTheUnlockIsNot) {
    const struct {
        double unlock, lock;
        int32_t stays;
    } cases[] = {{0, 0, obj::objLaserOff}, {0, 1, obj::objLaser}, {1, 1, obj::objLaserOff}, {1, 0, obj::objLaserOff}};
    for (const auto& c : cases) {
        // Both starting states are tried for each pair of flags, since the result must depend on
        // the flags and not on which object was placed.
        for (int32_t placed : {obj::objLaser, obj::objLaserOff}) {
            SetFlag(3, c.unlock);
            SetFlag(4, c.lock);
            Laser(placed, {{"unlockid", 3}, {"lockid", 4}});
            int swaps = 0, live = placed;
            for (int i = 0; i < 200; ++i) {
                Run(1);
                const int32_t now = Live(obj::objLaser) > 0 ? obj::objLaser : obj::objLaserOff;
                swaps += now != live;
                live = now;
            }
            EXPECT_EQ(live, c.stays) << "unlock " << c.unlock << " lock " << c.lock << " placed " << placed;
            // A barrier placed in its final state needs no swap and one placed in the other needs
            // one. The final state alone would not reveal a barrier that keeps toggling.
            EXPECT_LE(swaps, 1) << "unlock " << c.unlock << " lock " << c.lock << " placed " << placed;
            CallBuiltin("instance_destroy", {obj::objLaser});
            CallBuiltin("instance_destroy", {obj::objLaserOff});
            Run(1);
        }
    }
}

TEST_F(SwitchableLaserTest, TheLevelRequirementOpensOnceAndIsLost) {
    SetGlobal("player_level", 3);
    Laser(obj::objLaser, {{"lvlReq", 3}, {"onOff", 1}});
    ASSERT_GT(FramesUntil(obj::objLaserOff, 30), 0);
    EXPECT_GT(FramesUntil(obj::objLaser, 400), 0) << "the cycle closes it";
    ZMObjectBase* back = FirstInstance(obj::objLaser);
    EXPECT_EQ(Number(back, "lvlReq"), 0);
    // Stops the cycle, so that the level, still at 3, is the only thing left that could open the
    // barrier in the next 60 frames.
    SetInstanceValue(back, "onOff", 0);
    Run(60);
    EXPECT_EQ(Live(obj::objLaser), 1) << "no longer opened by the level";
}

TEST_F(SwitchableLaserTest, OneWayPassageOpensLeftOfTheBarrierAndClosesBehind) {
    struct Case {
        double left, px, py;
        bool opens;
    };
    // The limit is strict: with kX 160 the player at 155 opens it and at 156 does not. Height
    // counts too, as 48 px below is already out of reach. With playerpassLeft at 1 the opening
    // side is the right one, as 165 shows.
    const Case cases[] = {
        {0, kX - 5, kY, true},  {0, kX - 4, kY, false},     {0, kX - 5, kY + 48, false},
        {1, kX + 5, kY, true},  {1, kX - 5, kY - 47, false},
    };
    for (const Case& c : cases) {
        PlayerAt(c.px, c.py);
        Laser(obj::objLaser, {{"playerpass", 1}, {"playerpassLeft", c.left}});
        EXPECT_EQ(FramesUntil(obj::objLaserOff, 30) > 0, c.opens) << c.left << " " << c.px << " " << c.py;
        for (int32_t o : {obj::objLaser, obj::objLaserOff})
            while (ZMObjectBase* i = FirstInstance(o)) {
                CallBuiltin("instance_destroy", {Get(i, "id")});
                Run(1);
            }
    }
    PlayerAt(kX - 10, kY);
    Laser(obj::objLaser, {{"playerpass", 1}, {"playerpassLeft", 1}});
    // The player is moved before any frame runs, so the barrier's steps see him only at x 190, on
    // the side that opens it.
    PlayerAt(kX + 30, kY);
    ASSERT_GT(FramesUntil(obj::objLaserOff, 30), 0);
    EXPECT_EQ(Number(FirstInstance(obj::objLaserOff), "playerpassLeft"), 1) << "the passing side goes over";
    EXPECT_EQ(FramesUntil(obj::objLaser, 30), -1) << "still on the side it opened for, the way stays open";
    // This is x 143, one pixel beyond the limit of 144.
    PlayerAt(kX - 17, kY);
    ASSERT_GT(FramesUntil(obj::objLaser, 10), 0) << "passed, it closes left of x - 16";
    EXPECT_EQ(Number(FirstInstance(obj::objLaser), "playerpassLeft"), 1);
}

TEST_F(SwitchableLaserTest, ThePlayerInsideAsksForSound100AndRunsTheTimerFourTimesAsFast) {
    ZMObjectBase* player = Spawn(100, kStand);
    ZMObjectBase* laser = Make(obj::objLaser, 100, 160);
    Set(laser, "image_xscale", 2);
    SetInstanceValue(laser, "onOffTimer", 100);
    CallSpy spy({"scrScanStep", "scr_sfx"});
    spy.Answer("scrScanStep", [](const CallSpy::Args&) { return CValue(); });  // the scanner is not under test
    RunWithPlayerAt(player, 104, 175, 10);
    // With the player inside, the timer loses 4 per frame: 100 - 10 * 4 = 60. Once he is away it
    // loses 1, so ten more frames bring it to 50.
    EXPECT_EQ(Number(laser, "onOffTimer"), 60);
    EXPECT_EQ(spy.CountBy("scr_sfx", laser), 10u);
    RunWithPlayerAt(player, 300, 175, 10);
    EXPECT_EQ(Number(laser, "onOffTimer"), 50);
}

TEST_F(SwitchableLaserTest, PanelsSitEightPixelsInsideTheLongerSide) {
    struct Case {
        double angle;
        double x1, y1, r1, x2, y2, r2;
    };
    // The beam: 16 px scaled 4 wide, 1 high: half = 32 - 8 = 24.
    const Case cases[] = {
        {0, kX - 24, kY, 0, kX + 24, kY, 180},
        {90, kX, kY + 24, 90, kX, kY - 24, 270},
        {45, kX, kY, 0, kX, kY, 180},
    };
    for (const Case& c : cases) {
        ZMObjectBase* laser = Laser(obj::objLaser);
        Set(laser, "image_angle", c.angle);
        CallSpy spy({"draw_sprite_ext"});
        Run(1);
        const auto calls = spy.CallsBy("draw_sprite_ext", laser);
        // Must hold before calls[0] and calls[1] are read. In draw_sprite_ext, arguments 2 and 3
        // are the position and 6 is the rotation.
        ASSERT_EQ(calls.size(), 2u) << c.angle;
        EXPECT_EQ(calls[0].at(0).real(), spr::spr_248);
        EXPECT_EQ(calls[0].at(1).real(), -1);
        EXPECT_EQ(calls[0].at(2).real(), c.x1) << c.angle;
        EXPECT_EQ(calls[0].at(3).real(), c.y1) << c.angle;
        EXPECT_EQ(calls[0].at(6).real(), c.r1) << c.angle;
        EXPECT_EQ(calls[1].at(2).real(), c.x2) << c.angle;
        EXPECT_EQ(calls[1].at(3).real(), c.y2) << c.angle;
        EXPECT_EQ(calls[1].at(6).real(), c.r2) << c.angle;
        CallBuiltin("instance_destroy", {Get(laser, "id")});
    }
}

TEST_F(SwitchableLaserTest, ALateHandOverKillsTheEnemyInIt) {
    ZMObjectBase* enemy = Make(obj::obj_192, kX, kY);
    SetInstanceValue(enemy, "hp", 10);
    SetGlobal("time_room", 1);
    Laser(obj::objLaser);
    // Checked before a frame has run, so it covers what creating the barrier does by itself at
    // time_room 1.
    EXPECT_EQ(Number(enemy, "hp"), 10) << "a placed barrier kills nothing";
    SetGlobal("time_room", 5);
    SetFlag(1, 1);
    Laser(obj::objLaserOff, {{"lockid", 1}});
    // The barrier placed first is still live, so the closing shows as one more than before, not as
    // a count of 1.
    const int before = Live(obj::objLaser);
    Run(10);
    ASSERT_EQ(Live(obj::objLaser), before + 1) << "the off-laser closed";
    EXPECT_EQ(Number(enemy, "hp"), 0);
}

}  // namespace
