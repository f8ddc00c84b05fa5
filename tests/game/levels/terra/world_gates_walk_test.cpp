// The World Gates are playable: from the east arrival (Byron Sim, the Reactor
// Zone) the scripted player crosses the hall to the Bit Shop, from the Bit
// Shop's arrival to Byron Sim, and from a gate's arrival out to Byron Sim. (The world gates take a
// player who holds up in them; the room code test checks their settings.)
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "game/asset_ids.h"
#include "engine/code/script_api.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kGatesFrames = 800;

class WorldGatesWalkTest : public WalkTest {
protected:
    WorldGatesWalkTest() { m_untilHandOver = true; }
};

TEST_F(WorldGatesWalkTest, TheHallIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionSnake}, 23, kGatesFrames)) << "to the Bit Shop";
    EXPECT_TRUE(Walk(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionStore}, 32, kGatesFrames)) << "to Byron Sim";
    EXPECT_TRUE(Walk(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionDark}, 32, kGatesFrames)) << "from gate 2";
}

}  // namespace

namespace {

// The three floor switches lie level with the hall's floor: entering holds none of
// them down and leaves gate 2's flag 2 alone; the player standing on one holds
// it down, and one of the three does not open the gate.
TEST_F(WorldGatesWalkTest, TheFloorSwitchesAreUpOnEntryAndGoDownUnderThePlayer) {
    constexpr int32_t kSwitches[] = {8, 11, 12};
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionLab}));
    Run(60);
    auto flag2 = [] {
        const CValue row = GlobalValue("stage_unlock")[73];
        return row.isArray() ? row[2].real() : 0;
    };
    for (int32_t n : kSwitches) {
        ZMObjectBase* plate = RoomCode_Instance(n);
        ASSERT_NE(plate, nullptr) << n;
        static const BuiltinName index("image_index");
        EXPECT_EQ(Builtin(plate, index).get().real(), 0) << "switch " << n << " is up";
    }
    EXPECT_EQ(flag2(), 0) << "gate 2 stays shut";
    ZMObjectBase* first = RoomCode_Instance(kSwitches[0]);
    Goal on = ExitGoal(first);
    on.destination = -1;
    on.top -= 8;
    on.what = "the first switch";
    ASSERT_TRUE(WalkTo(on, 300));
    Run(20);
    static const BuiltinName index("image_index");
    EXPECT_EQ(Builtin(first, index).get().real(), 1) << "down under the player";
    EXPECT_EQ(flag2(), 0) << "one switch of three";
}

}  // namespace

namespace {

// Gate 2 opens by play, keys alone: the player from the Ion Station pushes the
// west crate right onto the first switch, jumps it and the east crate, pushes
// that one left onto the second switch and stands on the third.
class WorldGatesSwitchesTest : public WalkTest {
protected:
    static double Get(ZMObjectBase* instance, const char* name) { return Builtin(instance, BuiltinName(name)).get().real(); }
    static bool Down(int32_t code) {
        ZMObjectBase* plate = RoomCode_Instance(code);
        return plate != nullptr && Get(plate, "image_index") == 1;
    }
    static double Flag2() {
        const CValue row = GlobalValue("stage_unlock")[73];
        return row.isArray() ? row[2].real() : 0;
    }
    static ZMObjectBase* Player() { return FirstInstance(obj::o_player); }
    static bool Grounded() { return Player() != nullptr && InstanceValue(Player(), "ground").real() > 0; }
    // Holds the keys until `done` holds (true) or `frames` have run (false), then lets them go.
    static bool HoldUntil(std::initializer_list<const char*> keys, int frames, const std::function<bool()>& done) {
        for (const char* key : keys) SetGlobal(key, 1);
        bool met = false;
        for (int frame = 0; frame < frames && !(met = done()); ++frame) Run(1);
        for (const char* key : keys) SetGlobal(key, 0);
        Run(1);
        return met;
    }
    // A running jump to the right, until the player lands again right of `x`.
    static bool JumpRightPast(double x) {
        return HoldUntil({"move_right", "move_jump"}, 12, [] { return !Grounded(); }) &&
               HoldUntil({"move_right"}, 60, [x] { return Grounded() && Get(Player(), "bbox_left") > x; });
    }
};

TEST_F(WorldGatesSwitchesTest, TwoCratesAndThePlayerOnTheThirdSwitchOpenGateTwo) {
    constexpr int32_t kFirst = 8, kSecond = 11, kThird = 12;
    constexpr double kEastCrateRight = 328;
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionLab}));
    Run(30);
    ASSERT_FALSE(Down(kFirst) || Down(kSecond) || Down(kThird)) << "a switch is down on entry";
    ASSERT_TRUE(HoldUntil({"move_right"}, 240, [] { return Down(kFirst); })) << "the west crate onto switch 1";
    Run(30);
    EXPECT_TRUE(Down(kFirst)) << "the crate stays on switch 1";
    ASSERT_TRUE(JumpRightPast(256)) << "over the west crate";
    ASSERT_TRUE(JumpRightPast(kEastCrateRight)) << "over the east crate";
    ASSERT_TRUE(HoldUntil({"move_left"}, 240, [] { return Down(kSecond); })) << "the east crate onto switch 2";
    EXPECT_EQ(Flag2(), 0) << "two switches of three";
    ASSERT_TRUE(HoldUntil({"move_right"}, 120, [] { return Flag2() > 0; })) << "the player onto switch 3";
    EXPECT_TRUE(Down(kFirst) && Down(kSecond) && Down(kThird));
}

}  // namespace
