// A run through the GAEA PRIME stages from the World Gates' side: into the Gaea
// Portal and on to the Acid Den and the Gaea Bunker, through Gaea Camp to Harvester V
// and back down to the Gaea Bunker, and out to the Terraformer and back; then west from
// the Gaea Bunker through the Dark Forest and the Main Gate down to the Toxic Pit, and
// from the Dark Forest down to the Blind Alley and back; room after room as a player
// goes: each room is entered from the one before, shows its enemies and raises no
// script error, and its exit to the next room leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace gaea_chain_test {

class GaeaChainTest : public StageChainTest {};

TEST_F(GaeaChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"the World Gates through the Gaea Portal to the Acid Den",
         rm::rm_stage_ionBiomes,
         {rm::rm_stage_ionDark, rm::rm_stage_ionToxic}},
        {"the Acid Den back to the Gaea Portal", rm::rm_stage_ionDark, {rm::rm_stage_ionToxic, rm::rm_stage_ionDark}},
        {"the Acid Den on to the Gaea Bunker", rm::rm_stage_ionDark, {rm::rm_stage_ionToxic, rm::rm_stage_ionWild}},
        {"the Toxic Pit's way into Gaea Camp, to Harvester V and back, and down to the Gaea Bunker",
         rm::rm_stage_park,
         {rm::rm_stage_ionGaeaCity, rm::rm_stage_ionGaeaTrap, rm::rm_stage_ionGaeaCity, rm::rm_stage_ionWild}},
        {"the Gaea Portal to the Terraformer and back",
         rm::rm_stage_ionBot,
         {rm::rm_stage_ionDark, rm::rm_stage_ionBot, rm::rm_stage_ionDark}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

TEST_F(GaeaChainTest, TheWestStretchesLeadRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"the Gaea Bunker west through the Dark Forest and the Main Gate down to the Toxic Pit",
         rm::rm_stage_ionToxic,
         {rm::rm_stage_ionWild, rm::rm_stage_forest, rm::rm_stage_gateway, rm::rm_stage_park}},
        {"the Dark Forest down to the Blind Alley and back up",
         rm::rm_stage_gateway,
         {rm::rm_stage_forest, rm::rm_stage_secret2, rm::rm_stage_forest}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace gaea_chain_test
}  // namespace
