// o_deko_cavebg64: a cave background tile on a random still frame, with the cave stage's own sprite there.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/deko_tile.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cavebg64_Create_0, self, other);
    frame.line(1);
    deko_tile::Still(frame, self);
    Builtin(self, b_sprite_index) = Builtin(self, b_room).get() == CValue(rm::rm_stage_cave) ? spr::spr_1136 : spr::spr_1135;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cavebg64_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
}

GameEvent g_create("o_deko_cavebg64", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_cavebg64", EVENT_DRAW, 0, &Draw);

}  // namespace
