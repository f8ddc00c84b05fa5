// A run through the west of ICAR room by room as a player goes: from Frozen
// Cape's side along Sub Zero and across the Wildlands into Ice City, and from
// Rupture Zone down into Sub Zero; each room entered from the one before shows
// its enemies and raises no script error, and its exit to the next room leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace icar_west_chain_test {

class IcarWestChainTest : public StageChainTest {};

TEST_F(IcarWestChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"from Frozen Cape along Sub Zero and across the Wildlands to Ice City",
         rm::rm_stage_ice,
         {rm::rm_stage_ionSonic, rm::rm_stage_wildlands, rm::rm_stage_ionIcity}},
        {"from Rupture Zone down into Sub Zero", rm::rm_stage_ionSonic, {rm::rm_stage_jump, rm::rm_stage_ionSonic}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace icar_west_chain_test
}  // namespace
