// o_stage_bit: an unlock light; frame 1 while its flag is set (clamped to 0..1),
// the opposite with reverse.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Id and reverse start at 0, and with id 0 the Draw event leaves the frame alone and just draws
// the sprite. Once an id is set, Draw reads the flag afresh each time, so the light follows a
// change without any stored state.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bit_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_reverse) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bit_Draw_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0)) {
        const CValue flag = door_flag(unlockid);
        const CValue shown = Var(self, v_reverse).get() == CValue(0) ? flag : CValue(1) - flag;
        // Flags may exceed 1: a flag of 3 shows frame 1, and reversed it gives 1 - 3 = -2, clamped
        // to frame 0.
        Builtin(self, b_image_index) = frame.call(fn_clamp, shown, 0, 1);
    }
    frame.line(5);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_bit", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_bit", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
