// o_deko_roadrope: a road rope animating while the game runs.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/deko_tile.h"
#include "game/fx/folder_names.h"

namespace {

// Starts the rope through deko_tile::Still and then sets its speed from gv_stop on every draw,
// just before drawing it.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_roadrope_Create_0, self, other);
    frame.line(1);
    deko_tile::Still(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_roadrope_Draw_0, self, other);
    frame.line(1);
    // This needs gv_stop to be 0 or 1: 1 - 0 runs at speed 1 and 1 - 1 holds, while 2 would give
    // -1.
    Builtin(self, b_image_speed) = CValue(1) - Global(gv_stop).get();
    frame.call(fn_draw_self);
}

GameEvent g_create("o_deko_roadrope", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_roadrope", EVENT_DRAW, 0, &Draw);

}  // namespace
