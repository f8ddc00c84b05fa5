// The light-and-shadow system on a run without a graphics device, where no
// shader compiles: a lit room's controller lays the flat colour layer and
// goes, its lights become sprite lights, and the room plays on. The effect
// lights made without a sprite of their creator's show the default light.
#include <gtest/gtest.h>

#include "engine/host/frame_step.h"
#include "engine/object/instance.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

class LightHeadlessTest : public UtilityTest {
protected:
    static ZMObjectBase* Make(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
};

TEST_F(LightHeadlessTest, WithoutACompiledShadowShaderTheControllerLaysTheFlatLayer) {
    Enter(rm::rm_stage_ionDark);
    SetGlobal("fx_shadows", 1);
    ASSERT_FALSE(CallBuiltin("shader_is_compiled", {shd::shd_4}).truth()) << "no device: no shader compiles";
    {
        CallSpy spy({"layer_create"});
        Make(obj::obj_uls_controller, 0, 0);
        ASSERT_EQ(spy.Count("layer_create"), 1u);
        EXPECT_STREQ(spy.Calls("layer_create")[0][1].text(), "fxColor");
    }
    EXPECT_EQ(Live(obj::obj_uls_controller), 0);
    EXPECT_EQ(Live(obj::obj_uls_shadow_renderer), 0);
    Make(obj::obj_uls_light, 200, 300);
    EXPECT_EQ(Live(obj::obj_uls_light), 0) << "replaced by a sprite light";
    Run(30);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_ionDark);
    EXPECT_EQ(Errors(), "");
}

TEST_F(LightHeadlessTest, EffectLightsMadeWithoutASpriteDrawTheDefaultLight) {
    Enter(rm::rm_stage_ionDark);
    for (int32_t object : {obj::o_fx_light, obj::o_fx_light_deko}) {
        ZMObjectBase* light = Make(object, 200, 300);
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(Get(light, "sprite_index"), spr::spr_167) << object;
    }
    Run(30);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_ionDark);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
