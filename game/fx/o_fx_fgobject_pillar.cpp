// o_fx_fgobject_pillar: a foreground pillar in front of the stage.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Hands its work to the shared foreground scripts, one call at creation and one per step. Unlike
// o_fx_fgobject, it does not look for a foreground_remover, so the presence of one does not make
// these events destroy the pillar.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_fgobject_pillar_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fgobject_inint);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_fgobject_pillar_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fgobject_step);
}

GameEvent g_create("o_fx_fgobject_pillar", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_fgobject_pillar", EVENT_STEP, 0, &Step);

}  // namespace
