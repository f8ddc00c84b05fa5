// A run down through the BYRON stages below Carbon Dunes, room after room as a
// player goes: The Descent, Steam Ravine, Excavation, Core Factory and Ring of
// Fire, each entered from the one before, showing its enemies and raising no
// script error, its exit to the next room leading there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace byron_deep_chain_test {

class ByronDeepChainTest : public StageChainTest {};

TEST_F(ByronDeepChainTest, TheDescentLeadsRoomByRoomDownAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"The Descent down Steam Ravine and through Excavation and Core Factory to Ring of Fire",
         rm::rm_stage_darkfire,
         {rm::rm_stage_descent, rm::rm_stage_fall, rm::rm_stage_underground, rm::rm_stage_factory,
          rm::rm_stage_ionByBoss}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace byron_deep_chain_test
}  // namespace
