// o_deko_bg: a background piece with a red light pair; once the home run is
// on it gives way to a red-lit piece far behind.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/deko_light_pair.h"
#include "game/fx/folder_names.h"

namespace {

// Sets up a decoration with two lights, keeps them in place each step, and swaps itself for
// another object when gv_homerun becomes 1. The swap ends in instance_destroy, whose Destroy event
// releases both lights, so they need no separate cleanup in Step.
constexpr double kRed = 255;
// Higher depths are drawn first, so the replacement lies behind everything with a lower depth.
constexpr double kReplacementDepth = 6000;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_bg_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_init);
    frame.line(2);
    deko_light_pair::Create(frame, self, kRed);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_bg_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_step);
    deko_light_pair::Place(frame, self);
    frame.line(2);
    if (Global(gv_homerun).get() != CValue(1)) return;
    const CValue replacement = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                          kReplacementDepth, obj::o_deko_lights_red);
    // The new instance starts with its own scale and angle, so these are copied over to make it
    // cover the same area as the piece it replaces.
    const CValue xscale = Builtin(self, b_image_xscale).get();
    const CValue yscale = Builtin(self, b_image_yscale).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    for (ZMObjectBase* piece : frame.with(replacement)) {
        Builtin(piece, b_image_xscale) = xscale;
        Builtin(piece, b_image_yscale) = yscale;
        Builtin(piece, b_image_angle) = angle;
    }
    frame.line(3);
    // Also what keeps the swap to a single replacement, as the next Step would otherwise create
    // another one.
    frame.call(fn_instance_destroy);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_bg_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_scr_light_destroy, Var(self, v_mylight2).get());
}

GameEvent g_create("o_deko_bg", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_deko_bg", EVENT_STEP, 0, &Step);
GameEvent g_destroy("o_deko_bg", EVENT_DESTROY, 0, &Destroy);

}  // namespace
