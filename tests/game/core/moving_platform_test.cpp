// Moving platforms: legs and rests, the side halt of horizontal platforms,
// and the world halt, landing halt and speed hold of vertical ones.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/utility_fixture.h"

namespace {

// Steps platform scripts by hand and checks the resulting speeds, positions and counters. Each
// test builds a block with a leg length and a direction, calls a script as that block and, where
// the path matters, adds the speed to the position itself. Halts are seen either as a speed of
// zero or as a trace string with one character per step. Blocks and players are destroyed between
// the cases of a loop, because the scripts look at the player and at shared globals.
class MovingPlatformTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // All the globals that could halt a platform or count as a jump start at 0, so a test
        // switches on just the one it is about.
        for (const char* name : {"stop", "pause", "inventory", "hardmode", "move_jump", "move_jump_press"})
            SetGlobal(name, 0);
    }
    // A block set up as the terrain block set-up leaves it, with a leg of
    // `length` pixels heading `dir`.
    static ZMObjectBase* Platform(double x, double y, double length, double dir) {
        ZMObjectBase* block = Make(obj::obj_184, x, y);
        for (const char* name : {"mo_dist", "noplatform", "pausecd", "iMovePlayer", "meetpla", "jumped"})
            SetInstanceValue(block, name, 0);
        SetInstanceValue(block, "mo_dist_max", length);
        // The three direction variables get the same value, so one helper serves the horizontal
        // and the vertical script alike.
        SetInstanceValue(block, "hdir", dir);
        SetInstanceValue(block, "vdir", dir);
        SetInstanceValue(block, "dir", dir);
        SetInstanceValue(block, "updowa", 60);
        // This is the wait after a world halt: the block stands for 4 more steps once the halt is
        // over.
        SetInstanceValue(block, "pausecd_init", 4);
        return block;
    }
    // One step of the platform's script, then the engine's motion of the block.
    static void Step(ZMObjectBase* block, const char* script) {
        Call(block, script);
        Set(block, "x", Get(block, "x") + Get(block, "hspeed"));
        Set(block, "y", Get(block, "y") + Get(block, "vspeed"));
    }
};

TEST_F(MovingPlatformTest, APlatformShuttlesAlongItsLegAndRestsAtEachEnd) {
    struct Case {
        const char* script;
        const char* axis;
    };
    for (const Case& c : {Case{"scr_move_dist", "x"}, Case{"scr_move_updown", "y"}}) {
        ZMObjectBase* block = Platform(100, 100, 64, 1);
        std::string trace;  // + moving forward, - back, . still
        double at = 100;
        // Two legs of 64 moves, each with a rest of 61 still steps, make 250 steps. The 3 extra
        // ones show the platform setting out again, which puts it at 103. The rest is one step
        // longer than the 60 stored in updowa.
        for (int step = 0; step < 2 * (64 + 61) + 3; ++step) {
            Step(block, c.script);
            const double now = Get(block, c.axis);
            trace += now > at ? '+' : now < at ? '-' : '.';
            // Each character compares with the position of the step before, so the reference moves
            // along with the block.
            at = now;
        }
        EXPECT_EQ(trace, std::string(64, '+') + std::string(61, '.') + std::string(64, '-') + std::string(61, '.') +
                             "+++")
            << c.script;
        EXPECT_EQ(Get(block, c.axis), 103) << c.script;
        EXPECT_EQ(Number(block, "dir"), 1) << c.script;
        // Given an object index, this removes every instance of it, which leaves the next case
        // with a single block.
        CallBuiltin("instance_destroy", {obj::obj_184});
    }
}

TEST_F(MovingPlatformTest, AHorizontalPlatformWithNoplatformHaltsForThePlayerOnItsSide) {
    struct Case {
        double noplatform;
        double playerX;
        double dir;
        bool halts;
    };
    // The block spans x 100 to 115.
    const Case cases[] = {
        {1, 84, 1, true},   {1, 84, -1, true},  {1, 118, 1, true}, {1, 118, -1, true},
        {1, 119, 1, false}, {1, 81, -1, false}, {0, 84, 1, false}, {0, 118, -1, false},
    };
    // A player beside the block halts it whichever way it is heading. On the right the reach ends
    // between 118 and 119, and with noplatform at 0 the player has no effect.
    for (const Case& c : cases) {
        ZMObjectBase* block = Platform(100, 100, 64, c.dir);
        SetInstanceValue(block, "noplatform", c.noplatform);
        // Starting at 5 puts the block in the middle of its leg, away from the turning points. A
        // running step makes it 5 + dir, so 6 or 4, and a halted one leaves 5.
        SetInstanceValue(block, "mo_dist", 5);
        Make(obj::o_player, c.playerX, 100);
        // The global is set along with the instance so that both give the same player position to
        // the script.
        SetGlobal("playerx", c.playerX);
        Call(block, "scr_move_dist");
        EXPECT_EQ(Get(block, "hspeed"), c.halts ? 0 : c.dir) << c.noplatform << " " << c.playerX << " " << c.dir;
        EXPECT_EQ(Number(block, "mo_dist"), c.halts ? 5 : 5 + c.dir) << c.noplatform << " " << c.playerX;
        CallBuiltin("instance_destroy", {obj::obj_184});
        CallBuiltin("instance_destroy", {obj::o_player});
    }
}

TEST_F(MovingPlatformTest, LandingHaltsAVerticalPlatformOnceUntilThePlayerLeaves) {
    ZMObjectBase* block = Platform(100, 100, 200, 1);
    ZMObjectBase* player = Make(obj::o_player, 100, 84);
    Set(player, "vspeed", 0);
    // The player stands `above` pixels over the platform when it takes its step.
    auto stepWithRider = [&](double above) {
        // The block may have moved in the last step, so the rider is placed anew from its current
        // position. The 16 puts the player's box right on top of the platform when above is 0.
        Set(player, "y", Get(block, "y") - 16 - above);
        Step(block, "scr_move_updown");
        return Get(block, "vspeed");
    };
    std::string trace;
    // The 12 steps split into 1 moving, 8 still and 3 moving.
    for (int i = 0; i < 12; ++i) trace += stepWithRider(0) != 0 ? 'm' : '.';
    EXPECT_EQ(trace, "m........mmm") << "moves once more, then stands 8 steps; riding on does not halt again";
    trace.clear();
    // One step with the player 9 pixels up counts as leaving and makes the next contact a new
    // landing. That landing again allows one moving step before the halt.
    trace += stepWithRider(9) != 0 ? 'm' : '.';  // off the platform, more than 8 px above
    for (int i = 0; i < 4; ++i) trace += stepWithRider(0) != 0 ? 'm' : '.';
    EXPECT_EQ(trace, "mm...") << "landing again halts it again";
}

TEST_F(MovingPlatformTest, ThePlayerOnAVerticalPlatformIsHeldToItsSpeed) {
    struct Case {
        double dir;
        double playerSpeed;
        double expected;
    };
    // The player ends with the smaller of the two speeds, where negative means upwards. Falling at
    // 3 on a platform going down at 1 becomes 1, and standing still on a rising one becomes -1,
    // but 0.5 and -2 are already below the platform's speed and stay.
    for (const Case& c : {Case{1, 3, 1}, Case{-1, 0, -1}, Case{1, 0.5, 0.5}, Case{1, 1, 1}, Case{-1, -2, -2}}) {
        ZMObjectBase* block = Platform(100, 100, 200, c.dir);
        SetInstanceValue(block, "iMovePlayer", 1);
        ZMObjectBase* player = Make(obj::o_player, 100, 90);  // overlapping the platform
        Set(player, "vspeed", c.playerSpeed);
        Call(block, "scr_move_updown");
        EXPECT_EQ(Get(player, "vspeed"), c.expected) << c.dir << " " << c.playerSpeed;
        CallBuiltin("instance_destroy", {obj::obj_184});
        CallBuiltin("instance_destroy", {obj::o_player});
    }
}

TEST_F(MovingPlatformTest, AJumpOffSkipsTheHoldFor49MovingSteps) {
    struct Case {
        bool holdJump;
        int firstHeld;  // the first step whose hold applies, 0 for none
    };
    for (const Case& c : {Case{false, 50}, Case{true, 0}}) {
        // A leg of 500 pixels is far longer than the 60 steps of the loop, so no turn or rest can
        // disturb the count.
        ZMObjectBase* block = Platform(100, 100, 500, 1);
        SetInstanceValue(block, "iMovePlayer", 1);
        ZMObjectBase* player = Make(obj::o_player, 100, 90);
        int firstHeld = 0;
        for (int step = 1; step <= 60 && firstHeld == 0; ++step) {
            // The press lasts for the first step only. Without the jump held, steps 1 to 49 skip
            // the hold and step 50 is the first to apply it; with it held, no hold appears within
            // the 60 steps.
            SetGlobal("move_jump_press", step == 1 ? 1 : 0);
            SetGlobal("move_jump", c.holdJump ? 1 : 0);
            // The speed is put back to 5 before each step, so reading 1 afterwards means that this
            // very step applied the hold.
            Set(player, "vspeed", 5);
            Set(player, "y", Get(block, "y") - 10);
            Step(block, "scr_move_updown");
            if (Get(player, "vspeed") == 1) firstHeld = step;
        }
        EXPECT_EQ(firstHeld, c.firstHeld) << "holding the jump " << c.holdJump;
        CallBuiltin("instance_destroy", {obj::obj_184});
        CallBuiltin("instance_destroy", {obj::o_player});
    }
}

TEST_F(MovingPlatformTest, AVerticalPlatformWaitsOutAWorldHaltAndFourStepsMore) {
    struct Case {
        const char* global;
        double hardmode;
        bool halts;
    };
    // The inventory halts the platform only with hardmode at 0, whereas pause halts it in both
    // modes.
    for (const Case& c : {Case{"pause", 0, true}, Case{"stop", 0, true}, Case{"inventory", 0, true},
                          Case{"inventory", 1, false}, Case{"pause", 1, true}}) {
        SetGlobal("hardmode", c.hardmode);
        ZMObjectBase* block = Platform(100, 100, 200, 1);
        for (int i = 0; i < 5; ++i) Step(block, "scr_move_updown");
        SetGlobal(c.global, 1);
        for (int i = 0; i < 10; ++i) Step(block, "scr_move_updown");
        // Five steps bring the block to 105. The ten steps that follow either leave it there or
        // carry it on to 115.
        EXPECT_EQ(Get(block, "y"), c.halts ? 105 : 115) << c.global << " hardmode " << c.hardmode;
        if (c.halts) {
            // During the halt the wait stays at its full 4 and starts to run down only after the
            // release. The distance travelled stays at 5, so the halt does not use up any of the
            // leg.
            EXPECT_EQ(Number(block, "pausecd"), 4);
            EXPECT_EQ(Number(block, "mo_dist"), 5);
        }
        SetGlobal(c.global, 0);
        std::string trace;
        for (int i = 0; i < 6; ++i) {
            Step(block, "scr_move_updown");
            trace += Get(block, "vspeed") != 0 ? 'm' : '.';
        }
        // After the release the halted block stands for 4 steps and moves on the fifth; one that
        // was never halted moves in all six.
        EXPECT_EQ(trace, c.halts ? "....mm" : "mmmmmm") << c.global << " hardmode " << c.hardmode;
        SetGlobal("hardmode", 0);
        CallBuiltin("instance_destroy", {obj::obj_184});
    }
}

}  // namespace
