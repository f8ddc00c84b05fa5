// The Drone Tunnel is playable: with the hidden path's folded ladder open (its
// hatch pans the camera when it opens, which would stop a climb), from the Ion
// Station hatch the scripted player climbs deck B's ladder and the folded ladder
// up to the hidden path and Neon City, and from Neon City's arrival it climbs
// down both and drops through the hatch to Ion Station; from the hatch it
// crosses the floor to Harvester VI, and from Harvester VI it turns back.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kDroneTunnelWalkStage = 84;

class DroneTunnelWalkTest : public WalkTest {
protected:
    DroneTunnelWalkTest() { m_untilHandOver = true; }
    // The folded ladder's flag: the hidden path's ladder hangs open.
    static void DroneTunnelLadderOpen(double open) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kDroneTunnelWalkStage ? CValue(unlock[kDroneTunnelWalkStage]) : CValue();
        row[1] = open;
        unlock[kDroneTunnelWalkStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(DroneTunnelWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionLab, .progress = [] { DroneTunnelLadderOpen(1); }},
                     42, 900))
        << "up to Neon City";
    EXPECT_TRUE(Walk(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionCity}, 9, 900)) << "down to the Ion Station hatch";
    DroneTunnelLadderOpen(0);
    EXPECT_TRUE(Walk(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionLab}, 1, 400)) << "over the hatch to Harvester VI";
    EXPECT_TRUE(Walk(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionVantrap}, 1, 200)) << "back to Harvester VI";
}

}  // namespace
