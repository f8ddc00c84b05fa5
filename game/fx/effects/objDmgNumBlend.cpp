// objDmgNumBlend: an enemy's damage counter; once its owner has died it
// fades out and goes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Keeps the values of a damage counter and has scrDrawDamage draw them late in the frame, in
// DrawEnd. While hp is nonzero the counter stays; at 0 DrawEnd lowers its alpha and finally
// destroys it.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDmgNumBlend_Create_0, self, other);
    frame.line(1);
    Var(self, v_danumSet) = 0;
    Var(self, v_danumShow) = 0;
    Var(self, v_danumHeight) = 0;
    Var(self, v_danumValue) = 0;
    Var(self, v_danumAlpha) = 0;
    Var(self, v_danumCount) = 0;
    // Starts nonzero because hp 0 together with alpha 0 would destroy the counter at its first
    // DrawEnd.
    Var(self, v_hp) = 1;
    Var(self, v_hpmax) = 1;
}

void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDmgNumBlend_Draw_73, self, other);
    frame.line(1);
    if (Var(self, v_hp).get() == CValue(0)) {
        if (Var(self, v_danumAlpha).get() > CValue(0)) {
            // From alpha 1 the fade takes about 100 frames.
            Var(self, v_danumAlpha) -= 0.01;
        } else {
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(6);
    frame.call(fn_scrDrawDamage);
}

GameEvent g_create("objDmgNumBlend", EVENT_CREATE, 0, &Create);
GameEvent g_draw_end("objDmgNumBlend", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);

}  // namespace
