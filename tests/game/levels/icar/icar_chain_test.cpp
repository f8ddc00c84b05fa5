// A run through the ICAR stages from the Icar Portal, room after room as a
// player goes: each room is entered from the one before, shows its enemies and
// raises no script error, and its exit to the next room leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace icar_chain_test {

class IcarChainTest : public StageChainTest {};

TEST_F(IcarChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"the Icar Portal down the Ice Ravine to the Dead End and back",
         rm::rm_stage_ionBiomes,
         {rm::rm_stage_ionIcar, rm::rm_stage_ionWind, rm::rm_stage_deadend, rm::rm_stage_ionWind}},
        {"from the Ice Ravine through the Icar Portal and the Frozen Lab to the Icebreaker",
         rm::rm_stage_ionWind,
         {rm::rm_stage_ionIcar, rm::rm_stage_sky, rm::rm_stage_ionIcebreaker}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace icar_chain_test
}  // namespace
