// o_stage_hint: a hint sign, a blinking "!" over its place. With an unlockid
// it fades out (show counts down a step each draw) while its stage's link
// entry equals 1 - onOff: with onOff 0 once the link is unlocked, with 1 as
// long as it is locked; faded out it is gone and, with a lid, remembered as
// used. A hint bound to a quest (iQuest) goes while no quest slot holds the
// quest and the player has not come near it yet. The intro's hint (iIntro)
// also shows, once the steered tribble of a new game has landed, the button
// hint of the key that walks it right over the tribble, until the tribble is
// gone.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr double kShow = 30;
constexpr double kNear = 48;
constexpr double kYellow = 65535;
constexpr int32_t kFont = 11;
constexpr double kNoone = -4;
// The keyboard action that walks right; no pad button has an icon for it.
constexpr int32_t kKeyRight = 1;
constexpr int32_t kPadNone = 0;
constexpr double kGamepad = 2;
constexpr double kButtonAbove = 24;
constexpr double kButtonDepth = -50;

// The stage's collected-state entry of the hint's lid (0 when none is kept).
CValue DropEntry(ZMObjectBase* self) {
    const CValue drops = Global(gv_stage_drop).get();
    const int32_t stage = Global(gv_stage_id).get().toInt();
    const int32_t lid = Var(self, v_lid).get().toInt();
    if (!drops.isArray() || stage < 0 || stage >= drops.length()) return 0;
    const CValue row = drops[stage];
    if (!row.isArray() || lid < 0 || lid >= row.length()) return 0;
    return row[lid];
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hint_Create_0, self, other);
    frame.line(1);
    Var(self, v_onOff) = 0;
    for (const GameVariable* v : {&v_unlockid, &v_lid, &v_iQuest, &v_iIntro, &v_seen}) Var(self, *v) = 0;
    Var(self, v_show) = kShow;
    Var(self, v_introButton) = kNoone;
}

// The steered tribble once it has landed, or null.
ZMObjectBase* LandedTribble(ScriptFrame& frame) {
    if (!(Global(gv_playIntro).get() > CValue(0))) return nullptr;
    for (ZMObjectBase* tribble : frame.with(obj::objPlayerTribble))
        if (Var(tribble, v_iType).get() == CValue(0) && Var(tribble, v_landingShake).get() == CValue(0)) return tribble;
    return nullptr;
}

// The intro's button hint: made over the landed tribble (while the keyboard is in
// use, the only input with an icon for the key), kept over it, removed with it.
void IntroButton(ScriptFrame& frame, ZMObjectBase* self) {
    ZMObjectBase* tribble = LandedTribble(frame);
    const CValue button = Var(self, v_introButton).get();
    const bool shown = button != CValue(kNoone) && frame.call(fn_instance_exists, button).truth();
    if (tribble == nullptr) {
        if (shown) frame.call(fn_instance_destroy, button);
        Var(self, v_introButton) = kNoone;
        return;
    }
    const CValue x = Builtin(tribble, b_x).get();
    const CValue y = Builtin(tribble, b_y).get() - CValue(kButtonAbove);
    if (!shown) {
        if (Global(gv_control_input).get() == CValue(kGamepad)) return;
        const CValue made = frame.call(fn_instance_create_depth, x, y, kButtonDepth, obj::o_stage_showbutton);
        for (ZMObjectBase* b : frame.with(made)) {
            Var(b, v_kbtype) = kKeyRight;
            Var(b, v_keytype) = kPadNone;
        }
        Var(self, v_introButton) = made;
        return;
    }
    for (ZMObjectBase* b : frame.with(button)) {
        Builtin(b, b_x) = x;
        Builtin(b, b_y) = y;
    }
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hint_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_lid).get() != CValue(0) && DropEntry(self) == CValue(1)) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(2);
    if (Global(gv_player_exists).get() > CValue(0) &&
        frame.call(fn_point_distance, Builtin(self, b_x).get(), Builtin(self, b_y).get(), Global(gv_playerx).get(),
                   Global(gv_playery).get()) < CValue(kNear))
        Var(self, v_seen) = 1;
    frame.line(3);
    if (Var(self, v_iQuest).get() != CValue(0) && Var(self, v_seen).get() == CValue(0) &&
        frame.call(fn_scrQuestGetSlot, Var(self, v_iQuest).get()) == CValue(-1)) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(4);
    if (Var(self, v_iIntro).get() != CValue(0)) IntroButton(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hint_Draw_0, self, other);
    frame.line(1);
    const CValue link = Var(self, v_unlockid).get();
    if (link != CValue(0) &&
        frame.call(fn_scrGetUnlock, Global(gv_stage_id).get(), link) == CValue(1) - Var(self, v_onOff).get())
        Var(self, v_show) -= 1;
    frame.line(2);
    const CValue show = Var(self, v_show).get();
    if (!(show > CValue(0))) {
        frame.call(fn_scr_drop_looted);
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(3);
    const CValue alpha = show / CValue(kShow) * (CValue(0.5) + CValue(0.5) * Global(gv_blink).get());
    frame.call(fn_draw_text_pixel, "!", Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(8), 1, 1, kYellow,
               alpha, 0, kFont);
}

GameEvent g_create("o_stage_hint", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_hint", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_hint", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
