// o_fx_bullethull: a spent cartridge case flying off as debris; it moves at
// the start of its drawing and then draws itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_bullethull_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_move_random_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_bullethull_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_move_random_step);
    frame.line(2);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_fx_bullethull", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_bullethull", EVENT_DRAW, 0, &Draw);

}  // namespace
