// o_toxic: a toxic pool that poisons the player inside it, swimmable through its hidden water body.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_toxic_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_water_init);

}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_toxic_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_water_draw);
}

GameEvent g_create("o_toxic", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_toxic", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
