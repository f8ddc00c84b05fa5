// o_stage_lanceblock: a lance block of 3 points growing back every 31 frames,
// opened for good by sniper hits.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Gives the block its starting state and leaves each step to scr_lanceblock, which works on the
// instance. The points start at their maximum and the reset count at its initial value, so a new
// strength or delay has to be entered in both fields of the pair.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lanceblock_Create_0, self, other);
    frame.line(1);
    Var(self, v_hp) = 3;
    Var(self, v_hpmax) = 3;
    Var(self, v_hitcd) = 0;
    Var(self, v_resetcd) = 30;
    Var(self, v_resetcd_init) = 30;
    Var(self, v_done) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_myempty) = -1;
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lanceblock_Step_0, self, other);
    frame.line(1);
    // With image_speed at 0, the picture changes only when code writes image_index.
    frame.call(fn_scr_lanceblock);
}

GameEvent g_create("o_stage_lanceblock", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_lanceblock", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
