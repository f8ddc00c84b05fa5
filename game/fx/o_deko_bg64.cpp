// o_deko_bg64: a background tile on a random still frame.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/deko_tile.h"
#include "game/fx/folder_names.h"

namespace {

// Leaves the choice of frame to deko_tile::Still at creation and the drawing to scr_draw_self,
// with no state of its own kept here.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_bg64_Create_0, self, other);
    frame.line(1);
    deko_tile::Still(frame, self);
}

// An own Draw event replaces the engine's default drawing, so the tile appears only through this
// call.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_bg64_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
}

GameEvent g_create("o_deko_bg64", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_bg64", EVENT_DRAW, 0, &Draw);

}  // namespace
