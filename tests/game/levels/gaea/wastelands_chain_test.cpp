// A run through the Wastelands' corner of GAEA PRIME as a player goes: in from the
// Main Gate, across the swamp into CereLab B, back, up the ladder to Vare Rivi and
// down again; each room is entered from the one before, shows its enemies and raises no script
// error, and its exit to the next room leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace wastelands_chain_test {

class WastelandsChainTest : public StageChainTest {};

TEST_F(WastelandsChainTest, TheMainGateLeadsThroughTheWastelandsToCereLabBAndVareRivi) {
    RunStretch({"the Main Gate into the Wastelands, on to CereLab B, back, up to Vare Rivi and back",
                rm::rm_stage_gateway,
                {rm::rm_stage_wasteland, rm::rm_stage_ionBrun2, rm::rm_stage_wasteland, rm::rm_stage_minigame,
                 rm::rm_stage_wasteland}});
}

}  // namespace wastelands_chain_test
}  // namespace
