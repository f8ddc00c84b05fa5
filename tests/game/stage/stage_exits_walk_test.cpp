// Every exit that the stand-in stage rooms place at their edges is reached by walking,
// each from the arrival beside it (the player coming back from the stage beyond it):
// the side exits along the floor, the down exits through their gap in the floor, the
// up exits from the tower of one-way platforms under them. The rooms whose exits all
// lead to one neighbour bring the player in on the left whichever way it comes: there
// the walks cross the room, and the tower is climbed from the floor.
#include <gtest/gtest.h>

#include <cstring>

#include "game/rooms/stage_exit_table.h"
#include "tests/game/walk_fixture.h"

namespace {

class StageExitsWalkTest : public WalkTest {
protected:
    StageExitsWalkTest() { m_untilHandOver = true; }
};

TEST_F(StageExitsWalkTest, EveryExitIsReachedFromTheArrivalBesideIt) {
    for (const PlacedExit& exit : kStageExits) {
        const int32_t room = CallBuiltin("asset_get_index", {exit.room}).toInt();
        ASSERT_GE(room, 0) << exit.room;
        // Another exit of the room to the same neighbour: its creator may be the one that stays.
        bool shared = false;
        for (const PlacedExit& other : kStageExits)
            shared |= &other != &exit && std::strcmp(other.room, exit.room) == 0 && other.destination == exit.destination;
        EXPECT_TRUE(Walk(room, {.from = exit.destination}, exit.number, shared ? 700 : 300))
            << exit.room << " exit " << exit.number;
    }
}

}  // namespace
