// A run down through the BYRON stages below Carbon Dunes, room after room as a
// player goes: The Descent, Steam Ravine and Excavation, each entered from the
// one before, showing its enemies and raising no script error, its exit to the
// next room leading there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace byron_deep_chain_test {

class ByronDeepChainTest : public StageChainTest {};

TEST_F(ByronDeepChainTest, TheDescentLeadsRoomByRoomDownAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"The Descent down Steam Ravine to Excavation",
         rm::rm_stage_darkfire,
         {rm::rm_stage_descent, rm::rm_stage_fall, rm::rm_stage_underground}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace byron_deep_chain_test
}  // namespace
