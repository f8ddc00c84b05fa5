// Pool decorations: the lava top that rides on its pool or goes, the toxic top
// on its pool's y, and the toxic cover's fade, also while stopped.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

class PoolCoverTest : public HazardTest {};

// The flag is set only after the top has found its pool and stored the offset 100 - 85 = 15. Had
// the pool moved earlier, another offset would be stored.
TEST_F(PoolCoverTest, ALavaTopKeepsItsOffsetWhileThePoolRises) {
    ZMObjectBase* lava = Make(obj::o_lava, 200, 100);
    Set(lava, "image_xscale", 4);
    SetInstanceValue(lava, "unlockid", 1);
    SetInstanceValue(lava, "unlockup", -20);
    ZMObjectBase* top = Make(obj::objLavaTop, 210, 85);  // 16 px high: 4 px lower it meets the pool
    Run(2);
    EXPECT_EQ(Number(top, "foundLava"), 1);
    EXPECT_EQ(Number(top, "yDif"), 15);
    SetFlag(1, 1);
    Run(100);
    // The tolerance is one frame of the pool's rise, about 0.1 px, because the top may still
    // follow the pool's previous position.
    EXPECT_NEAR(Get(top, "y"), Get(lava, "y") - 15, 0.1 + 1e-9) << "one frame behind at most";
    EXPECT_LT(Get(top, "y"), 85);
}

TEST_F(PoolCoverTest, ALavaTopWithoutLavaGoesAfterTheFirstSecond) {
    // The room time is set by hand, so the test need not wait: at 0 the top keeps searching, at 2
    // it gives up.
    SetGlobal("time_room", 0);
    Make(obj::objLavaTop, 210, 20);
    Run(5);
    EXPECT_EQ(Live(obj::objLavaTop), 1) << "still searching";
    SetGlobal("time_room", 2);
    Run(1);
    EXPECT_EQ(Live(obj::objLavaTop), 0);
}

TEST_F(PoolCoverTest, AToxicTopSitsOnItsPoolOrAtTheTop) {
    ZMObjectBase* pool = Make(obj::o_toxic, 200, 100);
    Set(pool, "image_xscale", 4);
    ZMObjectBase* on = Make(obj::objToxicTop, 210, 104);
    // This top has no pool at its x, so it goes to y = 0 and does not keep its placed 60.
    ZMObjectBase* off = Make(obj::objToxicTop, 40, 60);
    Run(2);
    EXPECT_EQ(Get(on, "y"), Get(pool, "y"));
    EXPECT_EQ(Get(off, "y"), 0);
}

TEST_F(PoolCoverTest, AHalfFadedCoverIsFullAgainTenFramesLaterEvenWhileStopped) {
    for (bool stopped : {false, true}) {
        ZMObjectBase* cover = Make(obj::objToxicHide, 200, 40);
        Set(cover, "image_alpha", 0.5);
        Freeze(stopped);
        // Half the alpha comes back in ten frames, 0.05 a frame.
        Run(10);
        EXPECT_NEAR(Get(cover, "image_alpha"), 1, 1e-6) << stopped;
        Freeze(false);
        CallBuiltin("instance_destroy", {Get(cover, "id")});
    }
    ZMObjectBase* player = Spawn(100, kStand);
    ZMObjectBase* cover = Make(obj::objToxicHide, 92, 150);
    // With the player under it the cover loses 0.02 a frame, from 1 to 0.8 in ten.
    RunWithPlayerAt(player, 100, 175, 10);
    EXPECT_NEAR(Get(cover, "image_alpha"), 0.8, 1e-6);
}

}  // namespace
