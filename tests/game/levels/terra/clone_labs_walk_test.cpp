// The Clone Labs are playable once the terminal is hacked: from the arrival of each
// neighbour (Ion Drain, Northbridge, Thermal Gate) the scripted player walks out by
// each of the three exits.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kCloneLabs = 65;
// The room is wide: the upper hall alone is some 800 frames of walking.
constexpr int kFrames = 1800;

class CloneLabsWalkTest : public WalkTest {
protected:
    // The start lab's terminal hacked: the doors of the labs open.
    static void TerminalHacked() {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kCloneLabs ? CValue(unlock[kCloneLabs]) : CValue();
        row[1] = 1;
        unlock[kCloneLabs] = row;
        SetGlobal("stage_unlock", unlock);
    }
    // Arrives from the neighbour's room with the terminal hacked and walks out by the exit.
    testing::AssertionResult WalkOut(int32_t from, int32_t exit) {
        return Walk(rm::rm_stage_ionStart, {.from = from, .progress = &TerminalHacked}, exit, kFrames);
    }
};

TEST_F(CloneLabsWalkTest, FromIonDrainEveryExitIsReached) {
    for (int32_t exit : {3, 9, 10}) EXPECT_TRUE(WalkOut(rm::rm_stage_ionFall, exit)) << "to exit " << exit;
}

TEST_F(CloneLabsWalkTest, FromNorthbridgeEveryExitIsReached) {
    for (int32_t exit : {3, 9, 10}) EXPECT_TRUE(WalkOut(rm::rm_stage_ionShortcut, exit)) << "to exit " << exit;
}

TEST_F(CloneLabsWalkTest, FromThermalGateEveryExitIsReached) {
    for (int32_t exit : {3, 9, 10}) EXPECT_TRUE(WalkOut(rm::rm_stage_ionJump, exit)) << "to exit " << exit;
}

// The ladder right of the clone machine rises one piece above the shelf it serves: off
// its top the player lands on the shelf, at the closet's door, not back on the floor.
TEST_F(CloneLabsWalkTest, UpTheLadderBesideTheCloneMachineToTheShelfDoor) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionStart, {.from = rm::rm_stage_ionFall, .progress = &TerminalHacked}));
    ASSERT_TRUE(WalkTo({1206, 840, 1210, 864, -1, "the ladder's foot"}, kFrames));
    // The door is shut: the goal is the shelf's floor before it.
    Goal door = ExitGoal(RoomCode_Instance(32));
    door.left -= 8;
    door.what = "door 32";
    EXPECT_TRUE(WalkTo(door, 400));
}

}  // namespace
