// o_mouse: the pointer object. Its Step puts it on the mouse in room
// coordinates and keeps the pointer globals mousex and mousey there; its
// first step hands the pointer to the game (control_mouse 1).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_mouse_Step_0, self, other);
    frame.line(1);
    Builtin(self, b_x) = Builtin(self, b_mouse_x).get();
    Builtin(self, b_y) = Builtin(self, b_mouse_y).get();
    Global(gv_mousex) = Builtin(self, b_x).get();
    Global(gv_mousey) = Builtin(self, b_y).get();
    Global(gv_control_mouse) = 1;
}

GameEvent g_step("o_mouse", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
