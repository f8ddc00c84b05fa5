// The world map's exit bookkeeping: leaving records the exit's world point
// and projects the next room's entry 512 units on; entering places an
// unplaced room so its entry exit lies on that point, once.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/world/world_fixture.h"

namespace {

using Cells = std::vector<double>;

class ExitBookkeepingTest : public WorldTest {
protected:
    // Leaves the current stage for `destination` through an exit at (x, y).
    void Leave(double x, double y, double destination, double angle = 0) {
        ZMObjectBase* exit = Exit(x, y, angle);
        CallScriptAs(exit, "scrWorldMapSetExit", {destination});
    }
    // Enters `room` coming from `from`, the player standing at (px, py) when
    // the player is created; `exitAt` places an exit there first.
    ZMObjectBase* Arrive(int32_t room, int32_t from, double px, double py, bool exitAt = true) {
        ZMObjectBase* control = EnterStage(room);
        SetGlobal("stage_prev", from);
        SetGlobal("playerx", px);
        SetGlobal("playery", py);
        if (exitAt) Exit(px, py);
        CallScriptAs(control, "scrWorldMapIn");
        return control;
    }
    static void Place(int32_t stage, double x, double y) {
        SetAt("worldMap", stage, 1, x);
        SetAt("worldMap", stage, 2, y);
    }
};

TEST_F(ExitBookkeepingTest, LeavingRightPlacesTheNextRoomBesideTheExitOnce) {
    EnterStage(rm::rm_stage_cave);  // stage 1, PAX, 1280 x 656
    Place(1, 0, 0);
    Leave(1256, 300, 42);
    EXPECT_EQ(MapRow(1, 7, 8), (Cells{1256, 300}));
    EXPECT_EQ(MapRow(42, 5, 6), (Cells{1768, 300}));
    EXPECT_EQ(MapRow(42, 0, 2), (Cells{0, -1, -1})) << "the destination is placed only on entering";

    Arrive(rm::rm_stage_garage, rm::rm_stage_cave, 8, 300);
    EXPECT_EQ(MapRow(42, 0, 4), (Cells{4, 1760, 0, 1024, 576}));

    // A later entry through another exit keeps the origin and rewrites planet and size.
    SetAt("worldMap", 42, 0, 0);
    SetAt("worldMap", 42, 3, 0);
    SetAt("worldMap", 42, 9, 2000);
    SetAt("worldMap", 42, 10, 50);
    Arrive(rm::rm_stage_garage, rm::rm_stage_cave, 500, 8);
    EXPECT_EQ(MapRow(42, 0, 4), (Cells{4, 1760, 0, 1024, 576}));
}

TEST_F(ExitBookkeepingTest, LeavingAnUnplacedRoomAndClampingTheExit) {
    EnterStage(rm::rm_stage_cave);
    Leave(1256, 300, 42);  // right, from an unplaced room
    EXPECT_EQ(MapRow(1, 7, 8), (Cells{1255, 299}));
    EXPECT_EQ(MapRow(42, 5, 6), (Cells{1767, 299}));

    Place(1, 100, 200);
    Leave(1400, 300, 57);  // right, outside the room (1280 wide): clamped to x 1280
    EXPECT_EQ(MapRow(1, 7, 8), (Cells{1380, 500}));
    EXPECT_EQ(MapRow(57, 5, 6), (Cells{1892, 500}));

    Leave(500, 640, 57);  // down: the next room's top cells, 512 further down
    EXPECT_EQ(MapRow(1, 11, 12), (Cells{600, 840}));
    EXPECT_EQ(MapRow(57, 9, 10), (Cells{600, 1352}));
}

TEST_F(ExitBookkeepingTest, NoExitInTheRoomWritesNothingOnLeaving) {
    EnterStage(rm::rm_stage_cave);
    Place(1, 0, 0);
    const Cells before = MapRow(1);
    const Cells destination = MapRow(42);
    ZMObjectBase* control = FirstInstance(obj::o_control);
    CallScriptAs(control, "scrWorldMapSetExit", {42});
    EXPECT_EQ(MapRow(1), before);
    EXPECT_EQ(MapRow(42), destination);
}

TEST_F(ExitBookkeepingTest, EnteringFromAnotherPlanetOrWithoutAnExit) {
    // From TERRA (stage 55's room) to PAX's stage 42 with no exit: origin (0, 0).
    Arrive(rm::rm_stage_garage, rm::rm_stage_casual, 500, 300, false);
    EXPECT_EQ(MapRow(42, 0, 4), (Cells{4, 0, 0, 1024, 576}));

    // From the same planet without an exit: only the size is written.
    Arrive(rm::rm_stage_cave, rm::rm_stage_garage, 500, 300, false);
    EXPECT_EQ(MapRow(1, 0, 4), (Cells{0, -1, -1, 1280, 656}));

    // From the same planet through an exit whose cells were never written: origin at -E.
    Arrive(rm::rm_stage_cave, rm::rm_stage_garage, 8, 300);
    EXPECT_EQ(MapRow(1, 0, 4), (Cells{4, -8, -300, 1280, 656}));
}

TEST_F(ExitBookkeepingTest, RoomsOutsideTheRegistryChangeNoRow) {
    std::vector<Cells> rows;
    for (int s = 0; s <= 123; ++s) rows.push_back(MapRow(s));
    EnterStage(rm::rm_stage_ionIntro);
    ASSERT_EQ(GlobalValue("stage_id").real(), 0);
    Leave(1000, 300, 42);
    Arrive(rm::rm_stage_ionIntro, rm::rm_stage_cave, 8, 300);
    for (int s = 0; s <= 123; ++s) EXPECT_EQ(MapRow(s), rows[size_t(s)]) << s;
}

}  // namespace
