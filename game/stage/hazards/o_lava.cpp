// o_lava: a lava pool, the burning volume; swimmable through its hidden water
// body; shows its light setting beside it in debug mode.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Pre-Create comes before Create in GameMaker, so v_light is already 1 when scr_water_init runs.
// Create and Draw leave the pool itself to the water scripts, and Draw adds only the debug text.
void PreCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_lava_PreCreate_0, self, other);
    frame.line(1);
    // The inherited event goes first, so that a v_light set there cannot replace the 1 below.
    frame.call(fn_event_inherited);
    frame.line(2);
    Var(self, v_light) = 1;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_lava_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_water_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_lava_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_water_draw);
    frame.line(2);
    // The text comes after the water, so it lies on top, 8 px right of and below the pool's
    // position.
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text, Builtin(self, b_x).get() + CValue(8), Builtin(self, b_y).get() + CValue(8),
                   frame.call(fn_string, Var(self, v_light).get()));
}

GameEvent g_pre_create("o_lava", EVENT_PRE_CREATE, 0, &PreCreate);
GameEvent g_create("o_lava", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_lava", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
