// The Terraformer is playable: from the arrival by the west opening the scripted
// player steps out to the Gaea Portal; from the arena it walks out through the
// one-way laser under the gap, which holds a player coming from the entry hall.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/walk_fixture.h"

namespace {

class TerraformerWalkTest : public WalkTest {
protected:
    TerraformerWalkTest() { m_untilHandOver = true; }
};

TEST_F(TerraformerWalkTest, TheExitIsReachedFromTheArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBot, {.from = rm::rm_stage_ionDark}, 0, 200)) << "to the Gaea Portal";
}

TEST_F(TerraformerWalkTest, TheArenasOneWayLaserLetsThePlayerOutOnly) {
    constexpr double kLaserLeft = 256, kLaserRight = 272, kFloor = 543;
    const struct {
        const char* what;
        double from;
        int direction;
        bool passes;
    } ways[] = {
        {"out of the arena", kLaserRight + 48, -1, true},
        {"into the arena from the entry hall", kLaserLeft - 48, 1, false},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(Arrive(rm::rm_stage_ionBot, {.from = rm::rm_stage_ionDark}));
        ZMObjectBase* player = FirstInstance(obj::o_player);
        ASSERT_NE(player, nullptr);
        Builtin(player, b_x) = w.from;
        Builtin(player, b_y) = kFloor;
        ASSERT_TRUE(WalkToSide(w.direction, 150));
        player = FirstInstance(obj::o_player);
        ASSERT_NE(player, nullptr);
        const double x = Builtin(player, b_x).get().real();
        if (w.direction < 0)
            EXPECT_EQ(x < kLaserLeft, w.passes) << "at " << x << Trace();
        else
            EXPECT_EQ(x > kLaserRight, w.passes) << "at " << x << Trace();
    }
}

}  // namespace
