// The Clone Labs are playable once the terminal is hacked: from the arrival of each
// neighbour (Ion Drain, Northbridge, Thermal Gate) the scripted player walks out by
// each of the three exits.
#include <gtest/gtest.h>

// The walk fixture comes with the walk tests' own branch; until it is there, this file is empty.
#if __has_include("tests/game/walk_fixture.h")

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kCloneLabs = 65;

class CloneLabsWalkTest : public WalkTest {
protected:
    // The start lab's terminal hacked: the doors of the labs open, the shaft's plug goes.
    static void TerminalHacked() {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kCloneLabs ? CValue(unlock[kCloneLabs]) : CValue();
        row[1] = 1;
        unlock[kCloneLabs] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

// The room is wide: the upper hall alone is some 800 frames of walking.
constexpr int kFrames = 1800;

TEST_F(CloneLabsWalkTest, FromIonDrainEveryExitIsReached) {
    for (int32_t exit : {3, 9, 10})
        EXPECT_TRUE(Walk(rm::rm_stage_ionStart, {.from = rm::rm_stage_ionFall, .progress = &TerminalHacked}, exit, kFrames))
            << "to exit " << exit;
}

TEST_F(CloneLabsWalkTest, FromNorthbridgeEveryExitIsReached) {
    for (int32_t exit : {3, 9, 10})
        EXPECT_TRUE(
            Walk(rm::rm_stage_ionStart, {.from = rm::rm_stage_ionShortcut, .progress = &TerminalHacked}, exit, kFrames))
            << "to exit " << exit;
}

TEST_F(CloneLabsWalkTest, FromThermalGateEveryExitIsReached) {
    for (int32_t exit : {3, 9, 10})
        EXPECT_TRUE(Walk(rm::rm_stage_ionStart, {.from = rm::rm_stage_ionJump, .progress = &TerminalHacked}, exit, kFrames))
            << "to exit " << exit;
}

}  // namespace

#endif
