// A run through the moon stages of OUTPOST 23, room after room as a player goes
// with the Gravity Boots on, the Moontrap key door open and the Enigma beaten:
// from Moon Portal across Moontrap to the Orbit Lift, and from the lift's
// temple end up through the Temple of Ai to Harvester I (the ride between the
// lift's two ends is the lift's own walk). Each room is entered from the one
// before, shows its enemies and raises no script error, and its exit to the
// next room leads there.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/asset_ids.h"
#include "tests/game/levels/chain_fixture.h"

namespace {
namespace moon_chain_test {

constexpr int32_t kMoontrapStage = 70;
constexpr int32_t kMoontrapKeyDoor = 3;
constexpr int32_t kTempleStage = 96;
constexpr int32_t kTempleBossBeaten = 1;
constexpr int32_t kArtifactRow = 94;
constexpr int32_t kGravityBoots = 10;

class MoonChainTest : public StageChainTest {
protected:
    static void Unlock(int32_t row, int32_t k) {
        CValue table = GlobalValue("stage_unlock");
        CValue cells = table[row];
        cells[k] = 1;
        table[row] = cells;
        SetGlobal("stage_unlock", table);
    }
};

TEST_F(MoonChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    Unlock(kArtifactRow, kGravityBoots);
    Unlock(kMoontrapStage, kMoontrapKeyDoor);
    Unlock(kTempleStage, kTempleBossBeaten);
    const ChainStretch stretches[] = {
        {"Moon Portal across Moontrap to the Orbit Lift",
         rm::rm_stage_ionCave,
         {rm::rm_stage_ionToggle, rm::rm_stage_ionTower, rm::rm_stage_ionLiftMoon}},
        {"the Orbit Lift's temple end up through the Temple of Ai to Harvester I",
         rm::rm_stage_ionFinale,
         {rm::rm_stage_ionLiftMoon, rm::rm_stage_ionFinale, rm::rm_stage_ionOutrap}},
    };
    for (const ChainStretch& s : stretches) {
        RunStretch(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace moon_chain_test
}  // namespace
