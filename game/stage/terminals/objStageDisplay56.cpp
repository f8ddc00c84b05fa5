// objStageDisplay56: an unlock display, dark until its stage flag is set and
// lit from the frame after.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/terminals/folder_names.h"

namespace {

// Draw shows the current sprite first and only then looks at the flag, which is why the lit
// picture appears one frame late.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDisplay56_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDisplay56_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    // Set again on every draw, so the animation halts while gv_stop is nonzero and resumes by
    // itself afterwards.
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
    const CValue unlockid = Var(self, v_unlockid).get();
    // An unlockid of 0 never looks up a flag. The sprite test limits the assignment to one time,
    // and nothing here turns the display dark again.
    if (unlockid != CValue(0) && door_flag(unlockid) > CValue(0) &&
        Builtin(self, b_sprite_index).get() != CValue(spr::unlock_display_lit))
        Builtin(self, b_sprite_index) = spr::unlock_display_lit;
}

GameEvent g_create("objStageDisplay56", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageDisplay56", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
