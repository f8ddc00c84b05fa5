// o_fx_explosion_dmg: an explosion that shakes the screen near the player,
// with three small explosions.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/explosion_minis.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Uses the shared explosion init and draw scripts and adds a screen shake that depends on the
// player's distance at creation. Later movement of the player makes no difference.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_dmg_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_init);
    frame.line(2);
    // The limit is strict, so a distance of exactly 80 gives no shake. Farther away the global is
    // left alone, which keeps a shake that something else started.
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(80))
        Global(gv_screenshake) = 1;
    frame.line(3);
    explosion_make_minis(frame, self, 3);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_dmg_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_draw);
}

GameEvent g_create("o_fx_explosion_dmg", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_explosion_dmg", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
