// o_lava_front: a lava pool in front of the stage, swimmable through its hidden water body.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_lava_front_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_water_init);

}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_lava_front_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_water_draw);
}

GameEvent g_create("o_lava_front", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_lava_front", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
