// The inventory in a running stage: picked-up items, the slots of the first
// two tabs made by the controller's own steps, and the close.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

class InventoryGameRunTest : public RunningGameTest {};

TEST_F(InventoryGameRunTest, SlotsAppearInTheEleventhStepAndTheControlObjectLeavesOnClose) {
    Enter(rm::rm_stage_test);
    CallBuiltin("random_set_seed", {67});
    EXPECT_EQ(CallScript("scr_inv_add", {7, 0}).real(), 11);
    EXPECT_EQ(CallScript("scr_inv_add", {7, 0}).real(), 11);
    EXPECT_EQ(CallScript("scr_inv_add", {21, 2}).real(), 12);
    SetGlobal("inventory", 1);
    Run(10);
    EXPECT_EQ(InstanceCount(obj::o_invslot), 0);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_invslot), 35);
    EXPECT_EQ(InstanceCount(obj::o_control_inv), 1);
    SetGlobal("inventory", 2);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_invslot), 35 + 88);
    SetGlobal("inventory", 0);
    Run(2);
    EXPECT_EQ(InstanceCount(obj::o_control_inv), 0);
}

}  // namespace
