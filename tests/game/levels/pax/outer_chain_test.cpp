// A run through the outer ring of the first planet, room after room as a player
// goes: each room is entered from the one before, shows its enemies and raises
// no script error, and its exit to the next room leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace outer_chain_test {

class OuterChainTest : public StageChainTest {
protected:
    // The arena's enemies come wave by wave from its spawn pads.
    OuterChainTest() { m_enemiesLater = {rm::rm_stage_arena}; }
};

TEST_F(OuterChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"the sawmill to the desert", -1, {rm::rm_stage_runaway, rm::rm_stage_run, rm::rm_stage_desert}},
        {"the Dronetek HQ to Center Road", -1, {rm::rm_stage_emperor, rm::rm_stage_bossroom, rm::rm_stage_techroad}},
        {"the Cybercomplex to the Recycler", rm::rm_stage_entrance, {rm::rm_stage_tech, rm::rm_stage_ionCorridor}},
        {"the Scout Rift to the arena", rm::rm_stage_mech, {rm::rm_stage_transit, rm::rm_stage_mech, rm::rm_stage_arena}},
        {"Harvester IV", rm::rm_stage_mech, {rm::rm_stage_ionPaxTrap}},
        {"the Mechanism to CereLab C", rm::rm_stage_ladders, {rm::rm_stage_mechanism, rm::rm_stage_ionPaxBrun}},
        {"Logistics", rm::rm_stage_production, {rm::rm_stage_platforms}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace outer_chain_test
}  // namespace
