// o_crashtest: a debug counter: the first one created in a run counts every
// 30 steps and shows the count, the room's name and the difficulty mode in
// the middle of the view; in the last room it plays a sound, ends itself and
// asks for the menu room. With the game's final flag set it ends at once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/test_objects/folder_names.h"

namespace {

bool NextRoomExists(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_room_exists, frame.call(fn_room_next, Builtin(self, b_room).get())).truth();
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_crashtest_Create_0, self, other);
    // Set in every instance, so that the drawing of an idle one reads them too.
    Var(self, v_r_name) = frame.call(fn_room_get_name, Builtin(self, b_room).get());
    Var(self, v_r_count) = 0;
    frame.line(1);
    if (Global(gv_crashtest).get() != CValue(0)) return;
    frame.line(2);
    if (Global(gv_final).get() == CValue(1)) {
        frame.call(fn_instance_destroy);
    } else if (NextRoomExists(frame, self)) {
        frame.line(7);
        Var(self, v_r_count) = 1;
        Builtin(self, b_alarm, 0) = 30;
    }
    frame.line(11);
    Global(gv_crashtest) = 1;
}

void RoomStart(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_crashtest_Other_4, self, other);
    frame.line(1);
    Var(self, v_r_name) = frame.call(fn_room_get_name, Builtin(self, b_room).get());
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_crashtest_Alarm_0, self, other);
    frame.line(1);
    if (NextRoomExists(frame, self)) {
        frame.line(2);
        Var(self, v_r_count) += 1;
        Builtin(self, b_alarm, 0) = 30;
    } else {
        frame.line(5);
        frame.call(fn_scr_sfx, snd::snd_35);
        frame.call(fn_instance_destroy);
        frame.call(fn_scr_goto, rm::rm_menu);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_crashtest_Draw_0, self, other);
    frame.line(1);
    if (!(Global(gv_crashtest).get() > CValue(0))) return;
    CValue text = "ROOM: ";
    text += frame.call(fn_string, Var(self, v_r_count).get());
    text += " ";
    text += frame.call(fn_string, Var(self, v_r_name).get());
    text += " MODE: ";
    text += frame.call(fn_string, Global(gv_hardmode).get());
    frame.line(2);
    frame.call(fn_draw_text_pixel, text, Global(gv_view_xw2).get(), Global(gv_view_yh2).get(), 1, 1, 12632256, 0.75, 0,
               2);
}

GameEvent g_create("o_crashtest", EVENT_CREATE, 0, &Create);
GameEvent g_roomStart("o_crashtest", EVENT_OTHER, EVENT_OTHER_ROOM_START, &RoomStart);
GameEvent g_alarm0("o_crashtest", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_crashtest", EVENT_DRAW, 0, &Draw);

}  // namespace
