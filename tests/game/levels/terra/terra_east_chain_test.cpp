// A run through the eastern TERRA stages room after room as a player goes: from
// the Clone Labs over Northbridge to Sentinel Hub and back down to the Cryo
// Vent, out of Exo Prison to Neon City, out of Energy Flux to Ion Drain and out
// of Trader Dock to Cloud Gate. Each room is entered from the one before,
// shows its enemies and raises no script error, and its exit to the next room
// leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace terra_east_chain_test {

class TerraEastChainTest : public StageChainTest {};

TEST_F(TerraEastChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"Northbridge from the Clone Labs to Sentinel Hub and back down to the Cryo Vent",
         rm::rm_stage_ionStart,
         {rm::rm_stage_ionShortcut, rm::rm_stage_ionFloor, rm::rm_stage_ionShortcut, rm::rm_stage_ionLiftB}},
        {"Exo Prison out to Neon City", rm::rm_stage_ionCity, {rm::rm_stage_ionLaser, rm::rm_stage_ionCity}},
        {"Energy Flux down to Ion Drain", rm::rm_stage_ionFall, {rm::rm_stage_casual, rm::rm_stage_ionFall}},
        {"Trader Dock down to Cloud Gate", rm::rm_stage_ionRun, {rm::rm_stage_ionTrader, rm::rm_stage_ionRun}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace terra_east_chain_test
}  // namespace
