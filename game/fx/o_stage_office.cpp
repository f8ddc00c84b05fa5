// o_stage_office: a readable workstation.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Forwards creation and drawing to the two stage office scripts and keeps no state of its own. A
// change to how the workstation looks or reads belongs in those scripts; the handlers only supply
// the script frame.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_office_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stage_office_create);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_office_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stage_office_draw);
}

GameEvent g_create("o_stage_office", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_office", EVENT_DRAW, 0, &Draw);

}  // namespace
