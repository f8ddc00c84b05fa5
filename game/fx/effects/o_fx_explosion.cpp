// o_fx_explosion: the common explosion, with small explosions around it
// by the detail level.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/explosion_minis.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Builds on the shared explosion scripts: Create runs their init and adds small explosions, Draw
// hands over to their draw script, and Destroy releases the light held in v_mylight.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_Create_0, self, other);
    frame.line(1);
    // Cleared before the init so that Destroy has a value to read, and so that nothing the init
    // stores there is overwritten.
    Var(self, v_mylight) = 0;
    frame.line(2);
    frame.call(fn_scr_fx_explosion_init);
    frame.line(3);
    // Half the detail level, rounded down: level 3 adds one small explosion and level 1 adds none.
    explosion_make_minis(frame, self, frame.call(fn_floor, Global(gv_details).get() * CValue(0.5)).toInt64());
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_draw);
}

GameEvent g_create("o_fx_explosion", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_explosion", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("o_fx_explosion", EVENT_DESTROY, 0, &Destroy);
}  // namespace
