// A run through the TERRA stages from the Bit Shop to the Sky Transit, room after
// room as a player goes: each room is entered from the one before, shows its
// enemies and raises no script error, and its exit to the next room leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace terra_chain_test {

class TerraChainTest : public StageChainTest {};

TEST_F(TerraChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"the Bit Shop through World Gates to Byron Sim",
         rm::rm_stage_ionBiomes,
         {rm::rm_stage_ionStore, rm::rm_stage_ionBiomes, rm::rm_stage_ionPurple}},
        {"Kruger Lab through the Constructor to Ion Station",
         rm::rm_stage_ionPurple,
         {rm::rm_stage_ionCharger, rm::rm_stage_ionRuins, rm::rm_stage_ionLab}},
        {"Cloud Gate up to the Sky Plateau and down to the Sky Transit",
         rm::rm_stage_ionLab,
         {rm::rm_stage_ionRun, rm::rm_stage_ionCloud, rm::rm_stage_ionLift}},
        {"CereLab A", rm::rm_stage_ionCharger, {rm::rm_stage_ionBrunnen}},
        {"the Cargo Lift", -1, {rm::rm_stage_ionBoss}},
        {"the Cryo Vent", -1, {rm::rm_stage_ionLiftB}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace terra_chain_test
}  // namespace
