// The debug and test objects: the room walk, the crash counter, the array
// test, the projectile and the path test.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/utility_fixture.h"

namespace {

// Creates the debug and test objects by hand in chosen rooms, runs frames and compares their own
// counters with values the tests work out separately. Where an object leaves a room or ends
// itself, its instance is looked up again or its last values are copied out, since an earlier
// pointer may no longer be valid. The fake clock covers each test from start to end.
class DebugObjectTest : public UtilityTest {
protected:
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(DebugObjectTest, TheRoomWalkCountsEveryRoomUpToTheStatisticsRoomAndEndsThere) {
    // What the walk should meet before the statistics room, where it ends
    // itself as it counts it: the rooms in room order from the first (the
    // intro room plays its sequences and stays until they end); the stage
    // rooms among them; room 7 with its two kodama collectibles; and the rooms
    // that hold a boss (room 7's and those of the stage bosses).
    int rooms = 0;
    int stages = 0;
    int bossRooms = 0;
    // Follows the same room order as the walk but without entering the rooms, which gives an
    // independent count. The statistics room ends the loop before it is counted.
    for (CValue r = CValue(Get(nullptr, "room_first")); CallBuiltin("room_exists", {r}).truth();
         r = CallBuiltin("room_next", {r})) {
        if (r.toInt() == rm::rm_stats) break;
        ++rooms;
    }
    Enter(rm::rm_menu);
    CallBuiltin("instance_create_depth", {0, 0, 0, obj::objRoomTest});
    // Copies of the walker's counts, taken each frame, because the walker is gone by the time they
    // are compared.
    double counts[4] = {};
    int frames = 0;
    // Three frames a room and 60 more bound the loop, so a walk that never ends fails the checks
    // below instead of hanging.
    for (; frames < 3 * rooms + 60 && InstanceCount(obj::objRoomTest) > 0; ++frames) {
        Run(1);
        if (ZMObjectBase* walker = FirstInstance(obj::objRoomTest)) {
            const double stage = GlobalValue("stage").real();
            // A rise in countRooms marks a newly counted room. The stage and boss checks hang on
            // it, so a room the walk stays in for many frames still counts once.
            const double before = counts[0];
            counts[0] = Number(walker, "countRooms");
            if (counts[0] > before && stage > 0) ++stages;
            if (counts[0] > before && CallBuiltin("instance_number", {obj::boss}).real() > 0) ++bossRooms;
            counts[1] = Number(walker, "stagesTot");
            counts[2] = Number(walker, "kodamaTot");
            counts[3] = Number(walker, "bossTot");
            EXPECT_EQ(Number(walker, "iEnd"), 0);

        }
    }
    EXPECT_EQ(InstanceCount(obj::objRoomTest), 0) << "ended in the statistics room after " << frames << " frames";
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stats);
    EXPECT_EQ(counts[0], rooms);
    EXPECT_EQ(counts[1], stages);
    EXPECT_GT(counts[1], 0);
    EXPECT_EQ(counts[2], 1) << "two collectibles in one room count once";
    EXPECT_EQ(counts[3], bossRooms);
    EXPECT_GT(bossRooms, 1) << "the stage bosses come under the boss parent";
}

TEST_F(DebugObjectTest, TheWalkerShowsItsCountsAndStaysInTheLastRoom) {
    const int32_t last = int32_t(Get(nullptr, "room_last"));
    Enter(last);
    const CValue id = CallBuiltin("instance_create_depth", {0, 0, 0, obj::objRoomTest});
    // Creating the walker has asked for a room change; this withdraws it before a frame can carry
    // it out.
    Run_SetNewRoom(ROOM_CHANGE_NONE);  // stay here rather than go to the first room
    ZMObjectBase* walker = Instance_Find(id.toInt());
    Run(8);
    EXPECT_EQ(Run_CurrentRoomIndex(), last);
    EXPECT_EQ(Number(walker, "iEnd"), 1);
    // Nothing was walked, so all four counts are 0, and the whole text is compared with its
    // separators.
    EXPECT_EQ(InstanceValue(walker, "_allFeedback").text(), std::string("ROOMS: 0#STAGES: 0#KODAMA: 0#BOSSFIGHTS: 0"));
}

TEST_F(DebugObjectTest, TheCrashCounterCountsOnlyInItsFirstInstance) {
    struct Case {
        const char* what;
        double final;
        double crashtest;
        bool lastRoom;
        bool alive;
        double count;
        double alarm;
    };
    // Only the first one outside the last room counts itself and sets its alarm to 30. An alarm of
    // -1 is one that is not running. The crashtest global ends as 1 in every row, even where the
    // object does not survive.
    const Case cases[] = {
        {"final build", 1, 0, false, false, 0, -1},
        {"first one", 0, 0, false, true, 1, 30},
        {"first one in the last room", 0, 0, true, true, 0, -1},
        {"a later one", 0, 1, false, true, 0, -1},
    };
    for (const Case& c : cases) {
        Enter(c.lastRoom ? int32_t(Get(nullptr, "room_last")) : rm::rm_menu);
        SetGlobal("final", c.final);
        SetGlobal("crashtest", c.crashtest);
        CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_crashtest});
        EXPECT_EQ(Live(obj::o_crashtest), c.alive ? 1 : 0) << c.what;
        EXPECT_EQ(GlobalValue("crashtest").real(), 1) << c.what;
        // The counters are compared only where the object is meant to live on.
        if (ZMObjectBase* counter = FirstInstance(obj::o_crashtest); counter && c.alive) {
            EXPECT_EQ(Number(counter, "r_count"), c.count) << c.what;
            EXPECT_EQ(Get(counter, "alarm"), c.alarm) << c.what;
            Run(2);  // its drawing reads what Create set
        }
        // Clears the room's counter, so that the next row again finds just the one it creates.
        CallBuiltin("instance_destroy", {obj::o_crashtest});
    }
}

TEST_F(DebugObjectTest, TheCrashCounterCountsEvery30StepsAndLeavesFromTheLastRoom) {
    Enter(rm::rm_menu);
    SetGlobal("final", 0);
    SetGlobal("crashtest", 0);
    CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_crashtest});
    ZMObjectBase* counter = FirstInstance(obj::o_crashtest);
    // Creation counts 1 and the 30-step alarm goes off twice within 61 steps, which makes 3.
    Run(61);
    EXPECT_EQ(Number(counter, "r_count"), 3);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_menu) << "it never changes room while a next room exists";
    Enter(int32_t(Get(nullptr, "room_last")));
    CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_crashtest});
    // Looked up again, since the earlier pointer belongs to the counter of the room that was left.
    counter = FirstInstance(obj::o_crashtest);
    const BuiltinName alarm("alarm");
    // In the last room the alarm is not started by creation, so it is set by hand to go off in the
    // next step.
    Builtin(counter, alarm, 0) = 1;
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_crashtest), 0);
    // The counter leaves by giving the controller a room to skip to, so the request is read there.
    EXPECT_EQ(InstanceValue(FirstInstance(obj::o_control), "skipto").real(), rm::rm_menu);
}

TEST_F(DebugObjectTest, TheArrayTestFillsTheArrayOnlyInRoom7AndReentersRoom140EachSecond) {
    Enter(rm::rm_menu);
    CallBuiltin("instance_create_depth", {0, 0, 0, obj::objTest});
    Run(2);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_menu);
    EXPECT_EQ(Number(FirstInstance(obj::objTest), "iInc"), 1);
    // Checked before room 7 is entered, because the array is a global and would stay filled
    // afterwards.
    EXPECT_TRUE(GlobalValue("testArray").isUndefined());
    CallBuiltin("instance_destroy", {obj::objTest});

    Enter(rm::rm_7);
    CallBuiltin("instance_create_depth", {0, 0, 0, obj::objTest});
    // Read before any frame has run, so it is the object's creation that fills the array.
    const CValue array = GlobalValue("testArray");
    ASSERT_EQ(array.length(), 6);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(std::string(array[i].text()), "String" + std::to_string(i));
    Run(1);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_140);
    Run(60);
    // Entering room 140 again leaves the room index unchanged, so the rise of iInc from 1 to 2 is
    // what shows the second round.
    EXPECT_EQ(Number(FirstInstance(obj::objTest), "iInc"), 2);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_140);
}

TEST_F(DebugObjectTest, TheProjectileFliesAtSpeedOneOrDiagonallyInDebugMode) {
    for (double zdebug : {0.0, 1.0}) {
        SetGlobal("zdebug", zdebug);
        // The direction is random, so twenty shots are checked against the rule instead of one
        // against a value.
        for (int i = 0; i < 20; ++i) {
            ZMObjectBase* shot = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, obj::objProjectile}).toInt());
            const double direction = Get(shot, "direction");
            if (zdebug == 0) {
                EXPECT_NEAR(Get(shot, "speed"), 1, 1e-6);
                EXPECT_GE(direction, 0);
                EXPECT_LE(direction, 359);
                EXPECT_NEAR(direction, std::round(direction), 1e-3);
            } else {
                // One pixel a step along each axis gives a speed of the square root of 2, about
                // 1.414. The directions are then 45, 135, 225 or 315 degrees, each leaving 45 when
                // divided by 90.
                EXPECT_NEAR(Get(shot, "speed"), std::sqrt(2.0), 1e-6);
                EXPECT_NEAR(std::fmod(direction, 90), 45, 1e-3) << direction;
            }
        }
        Run(1);
        CallBuiltin("instance_destroy", {obj::objProjectile});
    }
    SetGlobal("zdebug", 0);
}

TEST_F(DebugObjectTest, ThePathTestStartsPath1OnAAndSetsItsSpeedWithTheDigits) {
    ZMObjectBase* walker = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_enemy_test}).toInt());
    EXPECT_NEAR(Get(walker, "image_speed"), 0.1, 1e-6);
    EXPECT_EQ(Number(walker, "path_run"), 0);
    Run(1);  // draws the path speed before any path has started
    // Runs only the frame of the press; the release is handed in afterwards and takes effect with
    // the next frame that runs. The checks therefore see the state right after the press.
    auto tap = [](int32_t key) {
        IO_OnKeyDown(key, 0, false);
        Run(1);
        IO_OnKeyUp(key, 0);
    };
    tap('A');
    EXPECT_EQ(Get(walker, "path_index"), pth::pth_1);
    EXPECT_EQ(Get(walker, "path_speed"), 1);
    Run(10);
    EXPECT_GT(Get(walker, "path_position"), 0);
    struct Case {
        int32_t key;
        double speed;
    };
    // The digit is not always the speed: 3 gives 0.3. The 0 comes last, because the check below
    // needs the path standing still.
    for (const Case& c : {Case{'2', 2}, Case{'3', 0.3}, Case{'1', 1}, Case{'0', 0}}) {
        tap(c.key);
        EXPECT_NEAR(Get(walker, "path_speed"), c.speed, 1e-6) << char(c.key);
    }
    const double stopped = Get(walker, "path_position");
    Run(5);
    EXPECT_EQ(Get(walker, "path_position"), stopped) << "speed 0 stops the path in place";
    // The path had moved on from 0 before it was stopped, so a smaller position can only come from
    // a restart.
    tap('A');
    EXPECT_LT(Get(walker, "path_position"), stopped) << "A restarts the path from its beginning";
}

TEST_F(DebugObjectTest, TheDrawingTestsDrawWithoutErrors) {
    for (int32_t object : {obj::o_test, obj::objReflectionTest}) {
        ZMObjectBase* shown = Make(object, 100, 100);
        Run(3);
        // Three frames bring inc to 0.03, which is 0.01 a frame from zero. The other object has no
        // value to compare and is only run.
        if (object == obj::o_test) {
            EXPECT_NEAR(Number(shown, "inc"), 0.03, 1e-9);
        }
    }
}

}  // namespace
