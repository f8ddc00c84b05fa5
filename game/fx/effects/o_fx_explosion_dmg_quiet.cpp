// o_fx_explosion_dmg_quiet: the quiet explosion of grenades and rockets, with
// three small explosions.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/fx/effects/explosion_minis.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_fx_explosion_dmg_quiet_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_init);
    frame.line(2);
    explosion_make_minis(frame, self, 3);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_fx_explosion_dmg_quiet_Draw_0", self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_draw);
}

GameEvent g_create("o_fx_explosion_dmg_quiet", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_explosion_dmg_quiet", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
