// o_lava_lightonly: only the glow lights of a pool, never drawn and never moving.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Uses the same water scripts as o_lava but sets v_light to 2, and only after scr_water_init has
// run: the init does not see the 2, and a value it stored there would be replaced.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_lava_lightonly_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_water_init);
    frame.line(2);
    Var(self, v_light) = 2;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_lava_lightonly_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_water_draw);
}

GameEvent g_create("o_lava_lightonly", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_lava_lightonly", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
