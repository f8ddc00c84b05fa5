// o_stage_num4: a number plate showing frame 0 to 4 by its num; the plates of
// the Storage Hub are drawn at 60 % opacity.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/terminals/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_num4_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_cave)) Builtin(self, b_image_alpha) = 0.6;
    Var(self, v_num) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_num4_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    Builtin(self, b_image_index) = frame.call(fn_clamp, Var(self, v_num).get(), 0, 4);
    Builtin(self, b_image_speed) = 0;
}

GameEvent g_create("o_stage_num4", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_num4", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
