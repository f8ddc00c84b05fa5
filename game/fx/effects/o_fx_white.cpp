// o_fx_white: a faint white flash over the view that fades out in 15 steps.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Passes each event to one shared script: scr_flash_init at creation, then scr_flash_step and
// scr_flash_drw. The object sets no values of its own, so a change to the flash belongs in those
// scripts.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_white_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_flash_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_white_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_flash_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_white_Draw_0, self, other);
    frame.line(1);
    // Having a Draw event replaces the default drawing, so the instance's own sprite is not drawn
    // automatically.
    frame.call(fn_scr_flash_drw);
}

GameEvent g_create("o_fx_white", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_white", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_fx_white", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
