// o_fx_explosion_dmgblu: the fast blue explosion of the drilling enemy, with
// small explosions by the detail level.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/explosion_minis.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Combines the shared explosion init and draw scripts with a faster animation and a number of
// small explosions taken straight from the detail level, so level 4 asks for four.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_dmgblu_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_init);
    frame.line(2);
    // Set after the init, so 1.5 stands whatever speed the init may have chosen.
    Builtin(self, b_image_speed) = 1.5;
    frame.line(3);
    explosion_make_minis(frame, self, Global(gv_details).get().toInt64());
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_dmgblu_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_draw);
}

GameEvent g_create("o_fx_explosion_dmgblu", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_explosion_dmgblu", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
