// The Orbit Lift is playable: each end's arrival leaves by its own station's
// exit, and a player who boards at Moontrap and rides leaves at the Temple of Ai
// once the cabin has arrived there; down held at the cabin's lever starts the ride.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kOrbitLiftFrames = 400;
// The station's ladder climbs the room's height.
constexpr int kOrbitLiftClimbFrames = 700;
constexpr int kOrbitLiftRideFrames = 900;
constexpr int32_t kOrbitLiftWalkStage = 102;
// Down held at the lever until it has turned and set the ride flag.
constexpr int kOrbitLiftLeverFrames = 120;

class OrbitLiftWalkTest : public WalkTest {
protected:
    OrbitLiftWalkTest() { m_untilHandOver = true; }
    static double OrbitLiftWalkFlag(int32_t k) {
        const CValue row = GlobalValue("stage_unlock")[kOrbitLiftWalkStage];
        return row.isArray() && row.length() > k ? CValue(row[k]).real() : 0;
    }
};

TEST_F(OrbitLiftWalkTest, EachArrivalLeavesByItsOwnStation) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionLiftMoon, {.from = rm::rm_stage_ionTower}, 6, kOrbitLiftFrames)) << "to Moontrap";
    EXPECT_TRUE(Walk(rm::rm_stage_ionLiftMoon, {.from = rm::rm_stage_ionFinale}, 5, kOrbitLiftClimbFrames))
        << "up to the Temple of Ai";
}

TEST_F(OrbitLiftWalkTest, TheRideFromMoontrapEndsAtTheTemple) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionLiftMoon, {.from = rm::rm_stage_ionTower}));
    EXPECT_EQ(OrbitLiftWalkFlag(3), 1) << "the Moontrap end is open";
    EXPECT_EQ(OrbitLiftWalkFlag(4), 0);
    const RoomPlacedInstance* lever = RoomCode_Record(8);
    ASSERT_NE(lever, nullptr);
    Goal cabin{lever->x - 16.0, lever->y - 16.0, lever->x + 16.0, lever->y + 16.0, -1, "the lever in the cabin"};
    ASSERT_TRUE(WalkTo(cabin, kOrbitLiftFrames));
    // The lever's pull sets the ride flag.
    CValue table = GlobalValue("stage_unlock");
    CValue row = table[kOrbitLiftWalkStage];
    row[1] = 1;
    table[kOrbitLiftWalkStage] = row;
    SetGlobal("stage_unlock", table);
    int frames = 0;
    while (OrbitLiftWalkFlag(4) == 0 && frames < kOrbitLiftRideFrames) {
        Run(10);
        frames += 10;
    }
    ASSERT_EQ(OrbitLiftWalkFlag(4), 1) << "the cabin has not arrived after " << frames << " frames";
    EXPECT_EQ(OrbitLiftWalkFlag(3), 0) << "the Moontrap end is closed";
    EXPECT_TRUE(WalkToCode(5, kOrbitLiftRideFrames + kOrbitLiftClimbFrames)) << "up to the Temple of Ai";
}

TEST_F(OrbitLiftWalkTest, DownHeldAtTheCabinsLeverStartsTheRide) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionLiftMoon, {.from = rm::rm_stage_ionTower}));
    const RoomPlacedInstance* lever = RoomCode_Record(8);
    ASSERT_NE(lever, nullptr);
    Goal cabin{lever->x - 4.0, lever->y - 16.0, lever->x + 4.0, lever->y + 16.0, -1, "the lever in the cabin"};
    ASSERT_TRUE(WalkTo(cabin, kOrbitLiftFrames));
    for (const char* input : {"move_left", "move_right", "move_jump"}) SetGlobal(input, 0);
    SetGlobal("move_down", 1);
    int frames = 0;
    while (OrbitLiftWalkFlag(1) == 0 && frames < kOrbitLiftLeverFrames) {
        Run(1);
        ++frames;
    }
    SetGlobal("move_down", 0);
    EXPECT_EQ(OrbitLiftWalkFlag(1), 1) << "the lever did not turn in " << frames << " frames of down";
}

}  // namespace
