// Harvester I is playable: the player who comes from the Temple of Ai (with the
// Gravity Boots on) reaches the decision terminal and goes back to the temple by
// the one exit.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kHarvesterIFrames = 400;
// The row of the installed artifacts and the Gravity Boots' place in it.
constexpr int32_t kHarvesterIArtifactRow = 94;
constexpr int32_t kHarvesterIGravityBoots = 10;

class HarvesterIWalkTest : public WalkTest {
protected:
    HarvesterIWalkTest() { m_untilHandOver = true; }
    // The Gravity Boots on, which the moon asks for.
    static void HarvesterIBootsOn() {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kHarvesterIArtifactRow];
        row[kHarvesterIGravityBoots] = 1;
        table[kHarvesterIArtifactRow] = row;
        SetGlobal("stage_unlock", table);
    }
};

TEST_F(HarvesterIWalkTest, TheTemplesArrivalReachesTheTerminalAndGoesBack) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionOutrap, {.from = rm::rm_stage_ionFinale, .progress = &HarvesterIBootsOn}));
    ZMObjectBase* terminal = FirstInstance(obj::objStageTerminal);
    ASSERT_NE(terminal, nullptr);
    const BuiltinName bx("x"), by("y");
    const double x = Builtin(terminal, bx).get().real();
    const double y = Builtin(terminal, by).get().real();
    ASSERT_TRUE(WalkTo(Goal{x - 8, y - 16, x + 8, y, -1, "the decision terminal"}, kHarvesterIFrames));
    EXPECT_TRUE(WalkToCode(0, kHarvesterIFrames)) << "back to the Temple of Ai";
}

}  // namespace
