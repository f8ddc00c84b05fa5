// o_stage_neon: a neon sign in a pale tone whose light flickers; it freezes, light and all, during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"
#include "game/fx/neon_sign.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_neon_Create_0, self, other);
    neon_sign::Light(frame, self, frame.call(fn_make_colour_hsv, 227, 20, 96));
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_neon_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0)) {
        neon_sign::Flicker(frame, self);
        Builtin(self, b_image_speed) = neon_sign::kImageSpeed;
    } else {
        Builtin(self, b_image_speed) = 0;
    }
}

GameEvent g_create("o_stage_neon", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_neon", EVENT_STEP, 0, &Step);

}  // namespace
