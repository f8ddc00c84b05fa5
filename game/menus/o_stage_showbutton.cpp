// o_stage_showbutton: a stage hint showing the icon of the key or button bound
// to its action. Create gives the default action (the jump) and picks the
// icon; Draw picks again whenever the action, the input or the pad type has
// changed since, then draws the icon while the hint is shown (`showBut` 1: a
// placed hint is shown from the start, a talk button only while its owner
// shows it). A hint of a group (`unlockid`, with `unlockid2` both flags) goes
// once its group's flags are set.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

// Picks the icon and records what it was picked for; false when the pick
// destroyed the hint.
bool Pick(ScriptFrame& frame, ZMObjectBase* self) {
    frame.call(fn_scr_stage_button_init);
    if (!frame.call(fn_instance_exists, Builtin(self, b_id).get()).truth()) return false;
    Var(self, v_keytype_set) = Var(self, v_keytype).get();
    Var(self, v_kbtype_set) = Var(self, v_kbtype).get();
    Var(self, v_input_set) = Global(gv_control_input).get();
    Var(self, v_gptype_set) = Global(gv_control_gptype).get();
    return true;
}

// Whether the hint's group is done: its flag set, and its second one where it has one.
bool GroupDone(ZMObjectBase* self) {
    const CValue first = Var(self, v_unlockid).get();
    if (!(first > CValue(0)) || !(door_flag(first) > CValue(0))) return false;
    const CValue second = Var(self, v_unlockid2).get();
    return !(second > CValue(0)) || door_flag(second) > CValue(0);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_showbutton_Create_0, self, other);
    frame.line(1);
    Var(self, v_keytype) = 1;
    Var(self, v_kbtype) = 5;
    Var(self, v_showRangeDefault) = 39;
    Var(self, v_holdMax) = 40;
    for (const GameVariable* zero : {&v_unlockid, &v_unlockid2, &v_iStay, &v_showHold, &v_iHold, &v_isActive, &v_showTalk})
        Var(self, *zero) = 0;
    Var(self, v_showBut) = 1;
    frame.line(2);
    Pick(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_showbutton_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_keytype).get() != Var(self, v_keytype_set).get() ||
        Var(self, v_kbtype).get() != Var(self, v_kbtype_set).get() ||
        Global(gv_control_input).get() != Var(self, v_input_set).get() ||
        Global(gv_control_gptype).get() != Var(self, v_gptype_set).get()) {
        if (!Pick(frame, self)) return;
    }
    frame.line(2);
    if (GroupDone(self)) {
        frame.call(fn_instance_destroy);
        return;
    }
    if (Var(self, v_showBut).get() != CValue(1)) return;
    frame.call(fn_draw_sprite, Builtin(self, b_sprite_index).get(), Builtin(self, b_image_index).get(),
               Builtin(self, b_x).get(), Builtin(self, b_y).get());
}

GameEvent g_create("o_stage_showbutton", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_showbutton", EVENT_DRAW, 0, &Draw);

}  // namespace
