// o_ui_telemin_arrow: a hint arrow over a teleporter. It starts hidden and
// shows itself while its stage flags say the way is open: no flags at all; with
// an unlock id, once that unlock is set and before the disabling unlock is, and
// only while its terminal (tid) is not yet uplinked; with a terminal alone,
// while that terminal is not uplinked (or its number lies past the four
// terminals of a stage). Shown, it fades in by 0.02 a draw, and it hides again
// once its terminal is uplinked, its unlock is cleared or its disabling unlock
// is set.
#include <algorithm>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

// Terminals of a stage that can be uplinked are numbered 1 to 4.
constexpr double kLastTerminal = 4;
constexpr double kFadeIn = 0.02;

bool Set(const CValue& flag) { return flag > CValue(0); }

bool Uplinked(ZMObjectBase* self) {
    const CValue tid = ReadVar(self, v_tid);
    return tid > CValue(0) && tid <= CValue(kLastTerminal) &&
           Set(door_table_get(v_stage_uplink, Global(gv_stage_id).get(), tid));
}

bool ShowsItself(ZMObjectBase* self) {
    const CValue unlockid = ReadVar(self, v_unlockid);
    const CValue disable = ReadVar(self, v_unlockid_disable);
    const CValue tid = ReadVar(self, v_tid);
    if (unlockid + tid + disable < CValue(1)) return true;
    if (unlockid > CValue(0))
        return Set(door_flag(unlockid)) && (disable == CValue(0) || !Set(door_flag(disable))) && !Uplinked(self);
    return tid > CValue(0) && !Uplinked(self);
}

bool HidesAgain(ZMObjectBase* self) {
    const CValue unlockid = ReadVar(self, v_unlockid);
    const CValue disable = ReadVar(self, v_unlockid_disable);
    return Uplinked(self) || (unlockid > CValue(0) && !Set(door_flag(unlockid))) ||
           (disable > CValue(0) && Set(door_flag(disable)));
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_ui_telemin_arrow_Create_0, self, other);
    frame.line(1);
    Var(self, v_show) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_unlockid_disable) = 0;
    Var(self, v_tid) = 0;
    Builtin(self, b_visible) = false;
}

// The flags are read every step, so a hidden arrow (which draws nothing) still
// notices when to show.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_ui_telemin_arrow_Step_0, self, other);
    frame.line(1);
    if (ReadVar(self, v_show) == CValue(0)) {
        if (!ShowsItself(self)) return;
        Var(self, v_show) = 1;
        Builtin(self, b_image_alpha) = 0;
        Builtin(self, b_visible) = true;
    } else if (HidesAgain(self)) {
        Var(self, v_show) = 0;
        Builtin(self, b_visible) = false;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_ui_telemin_arrow_Draw_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = std::min(1.0, ReadBuiltin(self, b_image_alpha).real() + kFadeIn);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_ui_telemin_arrow", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_ui_telemin_arrow", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_ui_telemin_arrow", EVENT_DRAW, 0, &Draw);

}  // namespace
