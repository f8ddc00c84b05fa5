// o_stage_trigger: a marker carrying an aqua light; seen only in debug mode.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Keeps a light at a fixed spot for as long as the object exists. Create stores the light's handle
// in v_mylight and Destroy hands it back, while Draw shows the sprite only when gv_zdebug is above
// 0.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_trigger_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 2;
    Builtin(self, b_image_index) = 0;
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, 16776960);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_trigger_Destroy_0, self, other);
    frame.line(1);
    // The light is separate from this instance, so it has to be released explicitly through the
    // stored handle.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_trigger_Draw_0, self, other);
    frame.line(1);
    // Having a draw handler replaces the default drawing, so skipping this call leaves the sprite
    // hidden.
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_trigger", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_stage_trigger", EVENT_DESTROY, 0, &Destroy);
GameEvent g_draw("o_stage_trigger", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
