// o_enemy_rotaboss: the rotating boss. The common enemy scripts and its
// movement do the fight; its own events make its shield and open its entry
// dialogue once it has come fully inside the view. A boss beaten before
// removes itself in its Create.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// Margin the boss keeps from both edges of the view before it speaks.
constexpr double kViewMargin = 48;
// Frames between the checks while the boss is not yet inside the view.
constexpr double kRecheck = 2;
constexpr double kEntrySound = 72;
constexpr double kEntryText = 18;
constexpr double kSpeaker = 2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_rotaboss_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_iDestroy) = frame.call(fn_scr_boss_init);
    frame.line(3);
    if (Var(self, v_iDestroy).get() == CValue(0)) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Builtin(self, b_depth).get(), obj::o_enemy_rotaboss_shield);
        Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
    }
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_rotaboss_Alarm_0, self, other);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    if (x - CValue(kViewMargin) > Global(gv_view_x).get() && x + CValue(kViewMargin) < Global(gv_view_xw).get()) {
        frame.line(2);
        frame.call(fn_scr_sfx, kEntrySound);
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, kEntryText), kSpeaker);
    } else {
        frame.line(5);
        Builtin(self, b_alarm, 0) = kRecheck;
    }
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_rotaboss_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_rotaboss_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_create("o_enemy_rotaboss", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_enemy_rotaboss", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_enemy_rotaboss", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_enemy_rotaboss", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
