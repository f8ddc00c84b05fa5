// A run through the BYRON stages beyond the Spike Canyon, room after room as a
// player goes: each room is entered from the one before, shows its enemies and
// raises no script error, and its exit to the next room leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace byron_chain_test {

class ByronChainTest : public StageChainTest {};

TEST_F(ByronChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"the Spike Canyon through Vulcan Heat to the Outlands, back and down the Geo Notch to the Hyper Rail",
         rm::rm_stage_ionBypath,
         {rm::rm_stage_ionByup, rm::rm_stage_inside, rm::rm_stage_stone, rm::rm_stage_inside, rm::rm_stage_transfer,
          rm::rm_stage_ionRoad}},
        {"the Hyper Rail on through the Metal Abyss and the Geo Notch to the Carbon Dunes", rm::rm_stage_ionRoad,
         {rm::rm_stage_pool, rm::rm_stage_transfer, rm::rm_stage_darkfire}},
        {"the Metal Abyss through the Underground to Heat City", rm::rm_stage_pool,
         {rm::rm_stage_dungeon, rm::rm_stage_ionByCity}},
        {"the Dusty Ruins' ledge of the Underground back to the Dusty Ruins", rm::rm_stage_secret,
         {rm::rm_stage_dungeon, rm::rm_stage_secret}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace byron_chain_test
}  // namespace
