// The falling ladder piece: its sound, its fall and its end below the room.
#include <gtest/gtest.h>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

using FallingLadderTest = MoverTest;

TEST_F(FallingLadderTest, ItSoundsOnceSpeedsUpToFourAndEndsBelowTheRoom) {
    CallSpy spy({"scr_sfx"});
    ZMObjectBase* piece = Place(obj::objStageLadderFall, 40, 0, spr::spr_stage_ladder);
    // The sound is counted before any step runs, so it belongs to the creation of the piece. The
    // same count after 100 steps shows that it is not repeated.
    EXPECT_EQ(CountSound(spy, 83), 1);
    Run(100);
    EXPECT_NEAR(Get(piece, "vspeed"), 4, 1e-4) << "its top speed";
    EXPECT_EQ(CountSound(spy, 83), 1);
    const BuiltinName height("room_height");
    const double limit = Builtin(piece, height).get().real() + 32;
    // Starting at rest just above the limit, room height plus 32, the piece outlives one step and
    // is gone after the second.
    Set(piece, "vspeed", 0);
    Set(piece, "y", limit - 0.01);
    Run(1);
    EXPECT_EQ(Live(obj::objStageLadderFall), 1);
    Run(1);
    EXPECT_EQ(Live(obj::objStageLadderFall), 0);
}

TEST_F(FallingLadderTest, AFrozenPieceStillFallsButDoesNotAnimate) {
    ZMObjectBase* piece = Place(obj::objStageLadderFall, 40, 0, spr::spr_stage_ladder);
    Freeze(true);
    Run(10);
    EXPECT_EQ(Get(piece, "image_speed"), 0);
    // Ten frozen steps must add more than 0.4 of speed, so the fall goes on while the animation is
    // stopped.
    EXPECT_GT(Get(piece, "vspeed"), 0.4);
    EXPECT_GT(Get(piece, "y"), 0);
    Freeze(false);
}

}  // namespace
