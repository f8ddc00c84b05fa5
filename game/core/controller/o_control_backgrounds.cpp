// o_control_backgrounds: the parallax driver. It sets the parallax layers up
// once when created and draws them relative to the camera every frame.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_backgrounds_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_parallax_init);
}

void DrawBegin(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_backgrounds_Draw_72, self, other);
    frame.line(1);
    frame.call(fn_scr_parallax_draw);
}

GameEvent g_create("o_control_backgrounds", EVENT_CREATE, 0, &Create);
GameEvent g_drawBegin("o_control_backgrounds", EVENT_DRAW, EVENT_DRAW_BEGIN, &DrawBegin);

}  // namespace
