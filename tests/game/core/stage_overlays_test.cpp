// The controller (its inventory and pause menu), the fader and the
// stage-entry overlay of a stage room draw over the stage's own instances:
// they stand on a layer in front of the one the stage places its doors,
// ladders and enemies on. The controller stays the room's first instance, so
// its step still runs first.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

const BuiltinName b_depth("depth");

class StageOverlaysTest : public RunningGameTest {};

double DepthOf(ZMObjectBase* instance) { return Builtin(instance, b_depth).get().real(); }

TEST_F(StageOverlaysTest, TheControllerFaderAndEntryOverlayDrawOverTheStagesInstances) {
    const int32_t rooms[] = {rm::rm_stage_start, rm::rm_stage_cave, rm::rm_stage_ionStart};
    for (int32_t room : rooms) {
        SCOPED_TRACE(room);
        Enter(room);
        const CValue stageLayer = CallBuiltin("layer_get_id", {CValue("Instances")});
        ASSERT_NE(stageLayer, CValue(-1));
        const double stageDepth = CallBuiltin("layer_get_depth", {stageLayer}).real();
        for (int32_t object : {obj::o_control, obj::o_ui_black, obj::o_fx_darkness}) {
            SCOPED_TRACE(object);
            ZMObjectBase* overlay = FirstInstance(object);
            ASSERT_NE(overlay, nullptr);
            EXPECT_LT(DepthOf(overlay), stageDepth) << "drawn after the stage's instances";
        }
        // A door the stage placed draws beneath the inventory.
        if (ZMObjectBase* door = FirstInstance(obj::o_stage_door)) {
            EXPECT_LT(DepthOf(FirstInstance(obj::o_control)), DepthOf(door));
        }
        const CValue first = CallBuiltin("instance_find", {CValue(-3), CValue(0)});
        EXPECT_EQ(first, CallBuiltin("instance_find", {CValue(obj::o_control), CValue(0)}))
            << "the controller is still the first instance to step";
    }
}

}  // namespace
