// objRoomTest: a debug walker that goes through every room from the first,
// three steps per room, counting rooms, stage rooms, rooms with a kodama
// collectible and rooms with a boss, and shows the counts on the interface
// layer. It ends itself in the statistics room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/test_objects/folder_names.h"

namespace {

// Two events take turns to walk the rooms: the alarm leaves for the next room, and the room start
// event there takes the census and adds to the totals. The GUI drawing turns the totals into text
// and keeps it in this variable, which the alarm logs before it leaves, so the log shows the text
// of the last drawn frame. The totals are instance variables and add up only while the same
// instance is carried from room to room.
GameVariable v_allFeedback("_allFeedback");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objRoomTest_Create_0, self, other);
    frame.line(1);
    Var(self, v_countRooms) = 0;
    frame.line(2);
    // The room change is only requested here and happens after the event, so the counters below
    // are set before the first room start event adds to them.
    frame.call(fn_room_goto, Builtin(self, b_room_first).get());
    frame.line(3);
    Builtin(self, b_alarm, 0) = 3;
    frame.line(4);
    Var(self, v_kodamaTot) = 0;
    Var(self, v_bossTot) = 0;
    Var(self, v_stagesTot) = 0;
    Var(self, v_iEnd) = 0;
    Var(self, v_checkRoom) = 0;
    frame.line(9);
    // The text the alarm logs if it fires before the first GUI drawing.
    Var(self, v_allFeedback) = "NIX";
}

void RoomStart(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objRoomTest_Other_4, self, other);
    frame.line(1);
    // Reduced to 0 or 1, so the total counts rooms and not objects: a room with three collectibles
    // adds 1, although the loop below logs three lines.
    const CValue kodama = frame.call(fn_instance_exists, obj::objKodama).truth() ? 1 : 0;
    frame.line(2);
    const CValue boss = frame.call(fn_instance_exists, obj::boss).truth() ? 1 : 0;
    frame.line(3);
    if (DebugLog_On() && kodama == CValue(1)) {
        for (ZMObjectBase* collectible : frame.with(obj::objKodama)) {
            CValue text = "*** KODAMA SPECIAL: ";
            text += frame.call(fn_string, Global(gv_stage_id).get());
            text += " ";
            text += frame.call(fn_string, Var(collectible, v_lid).get());
            frame.call(fn_scr_debug_message, text);
        }
    }
    frame.line(8);
    if (DebugLog_On() && !frame.call(fn_instance_exists, obj::light_controller).truth())
        frame.call(fn_scr_debug_message, CValue("*** ULS LIGHT CONTROLLER MISSING: ") +
                                             frame.call(fn_room_get_name, Builtin(self, b_room).get()));
    frame.line(10);
    if (DebugLog_On() && boss == CValue(1)) {
        // Only the boss nearest to this instance is logged, so a room with several gives one line.
        // Its object_index names its own object, which may be a child of the one searched for.
        const CValue nearest =
            frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::boss);
        for (ZMObjectBase* found : frame.with(nearest))
            frame.call(fn_scr_debug_message,
                       CValue("*** BOSS FOUND: ") +
                           frame.call(fn_object_get_name, Builtin(found, b_object_index).get()));
    }
    frame.line(14);
    Var(self, v_kodamaTot) += kodama;
    Var(self, v_bossTot) += boss;
    // Asks the next GUI drawing for the artifact check, which clears the flag again, so the check
    // runs once per room.
    Var(self, v_checkRoom) = 1;
    Var(self, v_countRooms) += 1;
    frame.line(18);
    if (Global(gv_stage).get() > CValue(0)) Var(self, v_stagesTot) += 1;
    frame.line(19);
    // Tested after the counting, so the statistics room is part of the totals.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stats)) frame.call(fn_instance_destroy);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objRoomTest_Alarm_0, self, other);
    frame.line(1);
    // Set before the branch, so where no next room exists the alarm still fires every three steps
    // and logs the text again.
    Builtin(self, b_alarm, 0) = 3;
    frame.line(2);
    const CValue next = frame.call(fn_room_next, Builtin(self, b_room).get());
    if (frame.call(fn_room_exists, next).truth()) {
        frame.line(3);
        if (DebugLog_On()) frame.call(fn_scr_debug_message, Var(self, v_allFeedback).get());
        frame.line(4);
        frame.call(fn_room_goto_next);
    } else {
        frame.line(6);
        if (DebugLog_On()) frame.call(fn_scr_debug_message, Var(self, v_allFeedback).get());
        frame.line(7);
        Var(self, v_iEnd) = 1;
    }
}

void DrawGui(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objRoomTest_Draw_64, self, other);
    frame.line(1);
    CValue text = "ROOMS: ";
    text += frame.call(fn_string, Var(self, v_countRooms).get());
    text += "#STAGES: ";
    text += frame.call(fn_string, Var(self, v_stagesTot).get());
    text += "#KODAMA: ";
    text += frame.call(fn_string, Var(self, v_kodamaTot).get());
    text += "#BOSSFIGHTS: ";
    text += frame.call(fn_string, Var(self, v_bossTot).get());
    // Stored with its # marks; only the drawn copy has them turned into line breaks, so the log
    // gets the whole text on one line.
    Var(self, v_allFeedback) = text;
    frame.line(2);
    frame.call(fn_draw_text_pixel, frame.call(fn_string_hash_to_newline, text), 128, 108, 1, 1, 4235519, 1, 1, 0);
    frame.line(3);
    if (Var(self, v_checkRoom).get() > CValue(0)) {
        frame.line(4);
        if (DebugLog_On() && frame.call(fn_instance_exists, obj::objItemArtifact).truth())
            frame.call(fn_scr_debug_message, CValue("******************* ARTIFACT FOUND IN : ") +
                                                 frame.call(fn_room_get_name, Builtin(self, b_room).get()));
        frame.line(6);
        Var(self, v_checkRoom) = 0;
    }
}

GameEvent g_create("objRoomTest", EVENT_CREATE, 0, &Create);
GameEvent g_roomStart("objRoomTest", EVENT_OTHER, EVENT_OTHER_ROOM_START, &RoomStart);
GameEvent g_alarm0("objRoomTest", EVENT_ALARM, 0, &Alarm0);
GameEvent g_drawGui("objRoomTest", EVENT_DRAW, EVENT_DRAW_GUI, &DrawGui);

}  // namespace
