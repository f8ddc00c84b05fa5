// A run through the lower TERRA stages, room after room as a player goes: from
// Sub Access down the sewer to Ion Armory and back through Sewer Access to Root
// Vent, and from Ion Station up the Drone Tunnel to Harvester VI. Each room is
// entered from the one before, shows its enemies and raises no script error,
// and its exit to the next room leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace terra_lower_chain_test {

class TerraLowerChainTest : public StageChainTest {};

TEST_F(TerraLowerChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"Sub Access through Sewer Access to Ion Armory, back and on to Root Vent",
         rm::rm_stage_ionFall,
         {rm::rm_stage_ionDive, rm::rm_stage_ionSewer, rm::rm_stage_ionArmory, rm::rm_stage_ionSewer,
          rm::rm_stage_ionVent}},
        {"the Drone Tunnel from Ion Station to Harvester VI",
         rm::rm_stage_ionLab,
         {rm::rm_stage_ionLadders, rm::rm_stage_ionVantrap}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace terra_lower_chain_test
}  // namespace
