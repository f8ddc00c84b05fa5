// The five virtual rooms are playable: from the arrival the scripted player
// walks to the way out and is sent back to the room the space belongs to (the
// Betaverse to the city whose gate the player took). Leaving VR Space CC opens
// the Main Gate's door 67, which nothing in the Main Gate opens.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

// The way out waits 90 frames after its first touch before it sends the player back.
constexpr int kBetaverseWalkFrames = 700;

class BetaverseWalkTest : public WalkTest {
protected:
    // The gate the player took into the Betaverse records its city (the way out reads it).
    testing::AssertionResult WalkOut(int32_t room, int32_t from, int32_t back) {
        testing::AssertionResult arrived =
            Arrive(room, {.from = from, .progress = [from] { SetGlobal("betaverseEntry", from); }});
        if (!arrived) return arrived;
        ZMObjectBase* exit = FirstInstance(obj::o_stage_vrexit);
        if (exit == nullptr) return testing::AssertionFailure() << "room " << room << " has no way out";
        Goal goal = ExitGoal(exit);
        goal.destination = back;
        goal.what = "the way out";
        return WalkTo(goal, kBetaverseWalkFrames);
    }
};

TEST_F(BetaverseWalkTest, EachRoomLeadsBackToItsOrigin) {
    const struct {
        const char* what;
        int32_t room, from, back;
    } walks[] = {
        {"VR Space 01 back to the Flooded Lab", rm::rm_stage_vr, rm::rm_stage_lab, rm::rm_stage_lab},
        {"VR Space CC back to the Main Gate", rm::rm_stage_vr2, rm::rm_stage_gateway, rm::rm_stage_gateway},
        {"VR Space EX back to the Cybercomplex", rm::rm_stage_vrx, rm::rm_stage_tech, rm::rm_stage_tech},
        {"Kernel EX back to the Core Factory", rm::rm_stage_vrxb, rm::rm_stage_factory, rm::rm_stage_factory},
        {"the Betaverse back to the city whose gate the player took", rm::rm_stage_ionVr, rm::rm_stage_ionByCity,
         rm::rm_stage_ionByCity},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.what);
        EXPECT_TRUE(WalkOut(w.room, w.from, w.back)) << w.what;
    }
}

TEST_F(BetaverseWalkTest, LeavingVrSpaceCcOpensTheMainGatesDoor) {
    constexpr int32_t kMainGateStage = 36, kDoorFlag = 5, kDoorCode = 67;
    ASSERT_TRUE(WalkOut(rm::rm_stage_vr2, rm::rm_stage_gateway, rm::rm_stage_gateway));
    const CValue row = GlobalValue("stage_unlock")[kMainGateStage];
    EXPECT_EQ(CValue(row[kDoorFlag]).real(), 1);
    Run(60);  // the door reads its flag every 20 frames
    EXPECT_EQ(RoomCode_Instance(kDoorCode), nullptr) << "door 67 is still closed";
}

}  // namespace
