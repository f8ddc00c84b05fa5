// o_stage_winoob: a difficulty sign, lit while its myid is the chosen
// difficulty (in the Sub Valve: 5 while hardcore is on, else 0), with a
// flickering glow under the lit base.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/terminals/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_winoob_Create_0, self, other);
    frame.line(1);
    Var(self, v_myid) = 0;
    Builtin(self, b_image_speed) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_winoob_Draw_0, self, other);
    frame.line(1);
    CValue value = Global(gv_noob).get();
    CValue shown = 0;
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_cavehide))
        value = frame.call(fn_sign, Global(gv_hardcore).get()) * CValue(5);
    const CValue myid = Var(self, v_myid).get();
    if (value == myid) shown = myid + CValue(1);
    frame.line(4);
    if (shown > CValue(0)) {
        Builtin(self, b_image_index) = 5;
        frame.call(fn_draw_sprite_ext, Builtin(self, b_sprite_index).get(), shown, Builtin(self, b_x).get(),
                   Builtin(self, b_y).get(), 1, 1, 0, 16777215, frame.call(fn_choose, 0.6, 0.7));
    } else {
        Builtin(self, b_image_index) = 0;
    }
    if (shown < CValue(6)) frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_winoob", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_winoob", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
