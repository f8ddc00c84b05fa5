// A run through the central stages of the first planet beyond the Road Hunter,
// room after room as a player goes: each room is entered from the one before,
// shows its enemies and raises no script error, and its exit to the next room
// leads there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace core_chain_test {

class CoreChainTest : public StageChainTest {};

TEST_F(CoreChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const ChainStretch stretches[] = {
        {"the Sentry Tower down to the Flooded Lab", rm::rm_stage_ladders, {rm::rm_stage_tower, rm::rm_stage_lift, rm::rm_stage_lab}},
        {"the Flooded Lab down to the Sub Dock",
         rm::rm_stage_roboss,
         {rm::rm_stage_lab, rm::rm_stage_industrial, rm::rm_stage_underwater}},
        {"the Cargo Bay to the Cybercomplex", rm::rm_stage_lab, {rm::rm_stage_entrance, rm::rm_stage_tech}},
        {"Cryo Research to Logistics", rm::rm_stage_lift, {rm::rm_stage_production, rm::rm_stage_platforms}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace core_chain_test
}  // namespace
