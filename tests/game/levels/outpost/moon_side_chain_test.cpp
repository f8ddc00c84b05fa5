// A run from the Moon Portal into its two side stages and back, room after room
// as a player goes: CereLab D and Moon Cave are each entered from the portal,
// show their enemies and raise no script error, and their way back leads into
// the portal, which shows its enemies too.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace moon_side_chain_test {

class MoonSideChainTest : public StageChainTest {};

TEST_F(MoonSideChainTest, EachSideStageLeadsBackIntoTheMoonPortal) {
    const ChainStretch stretches[] = {
        {"up into CereLab D and back down", rm::rm_stage_ionToggle, {rm::rm_stage_ionBrunMoon, rm::rm_stage_ionToggle}},
        {"down into Moon Cave and back up", rm::rm_stage_ionToggle, {rm::rm_stage_ionCave, rm::rm_stage_ionToggle}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace moon_side_chain_test
}  // namespace
