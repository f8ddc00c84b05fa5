// The Sky Transit is playable: each end's arrival leaves by its own station's
// exit, and a player who boards at the Ion Drain and rides leaves at the Sky
// Plateau once the cabin has arrived there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kTransitFrames = 400;
// The station's ladder climbs the room's height.
constexpr int kTransitClimbFrames = 700;
constexpr int kTransitRideFrames = 900;
constexpr int32_t kTransitWalkStage = 64;

class SkyTransitWalkTest : public WalkTest {
protected:
    SkyTransitWalkTest() { m_untilHandOver = true; }
    static double TransitFlag(int32_t k) {
        const CValue row = GlobalValue("stage_unlock")[kTransitWalkStage];
        return row.isArray() && row.length() > k ? CValue(row[k]).real() : 0;
    }
};

TEST_F(SkyTransitWalkTest, EachArrivalLeavesByItsOwnStation) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionLift, {.from = rm::rm_stage_ionFall}, 12, kTransitFrames)) << "to the Ion Drain";
    EXPECT_TRUE(Walk(rm::rm_stage_ionLift, {.from = rm::rm_stage_ionCloud}, 13, kTransitClimbFrames))
        << "up to the Sky Plateau";
}

TEST_F(SkyTransitWalkTest, TheRideFromTheIonDrainEndsAtTheSkyPlateau) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionLift, {.from = rm::rm_stage_ionFall}));
    EXPECT_EQ(TransitFlag(3), 1) << "the Ion Drain's end is open";
    EXPECT_EQ(TransitFlag(4), 0);
    const RoomPlacedInstance* lever = RoomCode_Record(7);
    ASSERT_NE(lever, nullptr);
    Goal cabin{lever->x - 16.0, lever->y - 16.0, lever->x + 16.0, lever->y + 16.0, -1, "the lever in the cabin"};
    ASSERT_TRUE(WalkTo(cabin, kTransitFrames));
    // The lever's pull sets the ride flag.
    CValue table = GlobalValue("stage_unlock");
    CValue row = table[kTransitWalkStage];
    row[1] = 1;
    table[kTransitWalkStage] = row;
    SetGlobal("stage_unlock", table);
    int frames = 0;
    while (TransitFlag(4) == 0 && frames < kTransitRideFrames) {
        Run(10);
        frames += 10;
    }
    ASSERT_EQ(TransitFlag(4), 1) << "the cabin has not arrived after " << frames << " frames";
    EXPECT_EQ(TransitFlag(3), 0) << "the Ion Drain's end is closed";
    // The station's door opens as the cabin arrives, and the camera shows it first.
    EXPECT_TRUE(WalkToCode(13, kTransitRideFrames + kTransitClimbFrames)) << "up to the Sky Plateau";
}

}  // namespace
