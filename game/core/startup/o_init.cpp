// o_init: the one instance of the start-up room. Its Create event runs
// scr_init; its Step waits until the options are in and then moves on to
// the intro room; its Draw shows the two loading lines.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/startup/folder_names.h"

namespace {

// A copy created outside rm_init destroys itself here, so scr_init and its reset of the globals
// run only from the start-up room. The early return is needed because instance_destroy does not
// end the running event.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_init_Create_0, self, other);
    frame.line(1);
    Var(self, v_checkPad) = 0;
    frame.line(2);
    if (Builtin(self, b_room).get() != CValue(rm::rm_init)) {
        frame.line(3);
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(5);
    frame.call(fn_scr_init);
}

// scr_init leaves loadwait at 10, so once load_full is 1 and console_wait is 0, ten steps count it
// down to 0 and the eleventh calls room_goto. load_audio is set to 1 at the top, so it never holds
// the move back.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_init_Step_0, self, other);
    frame.line(1);
    Var(self, v_load_audio) = 1;
    frame.line(2);
    if (Var(self, v_load_audio).get() == CValue(1) && Var(self, v_load_full).get() == CValue(1) &&
        Var(self, v_console_wait).get() == CValue(0)) {
        if (Var(self, v_loadwait).get() > CValue(0)) {
            frame.line(3);
            Var(self, v_loadwait) -= 1;
        } else {
            frame.line(5);
            frame.call(fn_scr_debugmsg, "AUDIO GROUP LOADED -> GOTO INTRO!");
            frame.call(fn_room_goto, rm::rm_intro);
        }
    }
    frame.line(8);
    if (Global(gv_switch_os).get() > CValue(0) && !(frame.call(fn_gamepad_is_connected, 1) > CValue(0)) &&
        !(frame.call(fn_gamepad_is_connected, 0) > CValue(0))) {
        Var(self, v_checkPad) = 1;
        frame.call(fn_switch_controller_support_show);
        // Each step with no pad in slot 0 or 1 winds the alarm back to 60, so Alarm0 fires only
        // once a pad has appeared and the count has run out.
        Builtin(self, b_alarm, 0) = 60;
    }
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_init_Alarm_0, self, other);
    frame.line(1);
    if (Global(gv_switch_os).get() > CValue(0) && Var(self, v_checkPad).get() > CValue(0)) {
        frame.line(2);
        frame.call(fn_room_restart);
        // room_restart takes effect after the event has ended, so this line still runs.
        Var(self, v_checkPad) = 0;
    }
}

// Event 72 is the engine's async save/load event, raised when a background buffer read or write
// finishes.
void AsyncSaveLoad(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_init_Other_72, self, other);
    frame.line(1);
    frame.call(fn_scrSaveLoadAsynch);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_init_Draw_0, self, other);
    frame.line(1);
    CValue first = "Options loading...";
    if (Var(self, v_load_full).get() == CValue(1)) first = "Options init completed!";
    frame.line(2);
    CValue second = "Audio loading...";
    if (Var(self, v_load_audio).get() == CValue(1)) second = "Audio init completed!";
    frame.line(3);
    // The # parts the two lines. The position comes from scr_init as half the view size: 384 / 2 =
    // 192 and 216 / 2 = 108.
    CValue text = first;
    text += "#";
    text += second;
    frame.call(fn_draw_text_pixel, text, Global(gv_view_xw2).get(), Global(gv_view_yh2).get(), 1, 1, 16777215, 0.5, 0, 0);
}

GameEvent g_create("o_init", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_init", EVENT_STEP, 0, &Step);
GameEvent g_alarm0("o_init", EVENT_ALARM, 0, &Alarm0);
GameEvent g_async("o_init", EVENT_OTHER, 72, &AsyncSaveLoad);
GameEvent g_draw("o_init", EVENT_DRAW, 0, &Draw);

}  // namespace
