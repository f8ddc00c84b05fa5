// objTest: a debug object that, created in room 7, fills the global test
// array and then enters room 140 afresh once a second, drawing the array's
// text there.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/test_objects/folder_names.h"

namespace {

// "(=) TEST SWAP <iInc> ROOM TO: <name of room 140>" to the debug log.
void LogSwap(ScriptFrame& frame, ZMObjectBase* self) {
    // Leaves before the text is built, so the string and room name calls are made only while the
    // log is on.
    if (!DebugLog_On()) return;
    CValue text = "(=) TEST SWAP ";
    text += frame.call(fn_string, Var(self, v_iInc).get());
    text += " ROOM TO: ";
    text += frame.call(fn_room_get_name, rm::rm_140);
    frame.call(fn_scr_debug_message, text);
}

// Create makes the first swap and sets the alarm, and Alarm0 then repeats the swap and sets itself
// again. Outside room 7 Create returns before both, so no cycle starts from there.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTest_Create_0, self, other);
    frame.line(1);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("(=) TEST CREATED IN ROOM: ") +
                                             frame.call(fn_room_get_name, Builtin(self, b_room).get()));
    frame.line(2);
    // Numbers the swap logged below as 1; the alarm adds 1 before it logs, so its first line says
    // 2.
    Var(self, v_iInc) = 1;
    frame.line(3);
    if (Builtin(self, b_room).get() != CValue(rm::rm_7)) return;
    frame.line(4);
    const char* const texts[] = {"String0", "String1", "String2", "String3", "String4", "String5"};
    // Written from the top index down, so the first write to [5] already gives the array room for
    // six entries and the others only fill it.
    for (int32_t i = 5; i >= 0; --i) Global(gv_testArray)[i] = texts[i];
    frame.line(10);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message,
                   CValue("(=) ARRAY: ") + frame.call(fn_string, Global(gv_testArray).get()));
    frame.line(11);
    LogSwap(frame, self);
    frame.line(12);
    frame.call(fn_room_goto, rm::rm_140);
    frame.line(13);
    // room_speed is the number of steps per second, so at 60 the alarm fires after 60 steps.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTest_Alarm_0, self, other);
    frame.line(1);
    // Going to the room that is already running starts it again, which is what makes each later
    // swap a fresh entry.
    frame.call(fn_room_goto, rm::rm_140);
    frame.line(2);
    Var(self, v_iInc) += 1;
    frame.line(3);
    LogSwap(frame, self);
    frame.line(4);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTest_Draw_0, self, other);
    frame.line(1);
    // A Draw event replaces the default drawing, so in other rooms the object shows nothing, not
    // even its sprite.
    if (Builtin(self, b_room).get() != CValue(rm::rm_140)) return;
    const CValue text = frame.call(fn_string, Global(gv_testArray).get());
    frame.line(2);
    // Logged for each drawn frame, unlike the swap line, which comes once per alarm.
    if (DebugLog_On()) frame.call(fn_scr_debug_message, CValue("(=) ARRAY2: ") + text);
    frame.line(3);
    frame.call(fn_draw_text_pixel, text, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 16777215, 1, 0, 2);
}

GameEvent g_create("objTest", EVENT_CREATE, 0, &Create);
GameEvent g_alarm0("objTest", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objTest", EVENT_DRAW, 0, &Draw);

}  // namespace
