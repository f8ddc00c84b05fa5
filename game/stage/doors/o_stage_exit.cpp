// o_stage_exit: the ordinary way out of a stage. Its gate opens once as the
// player comes within 128 px; touching it records where the player comes from
// and goes to, marks the world map's exit and raises global.stage_end, once,
// so the fader changes the room. It places an invisible exit mark when it
// leads to one of the first rooms, and reports a destination left unset.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Does its work in the Draw event: the picture, the distance test that opens the gate, the touch
// test and the hand-over. sprite_index doubles as the gate's state, going to the opening sprite in
// Draw and to the open one when that animation ends, with no way back here. HandOver passes the
// route on through global.stage_prev, stage_next and stage_end. The alarm runs apart from this and
// reads rm_menu as no destination, so a real one has to be assigned after Create.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_Create_0, self, other);
    frame.line(1);
    Var(self, v_destination) = rm::rm_menu;
    Var(self, v_move) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_workingOnIt) = 0;
    Var(self, v_eMark) = 0;
    Var(self, v_iWarning) = 0;
    frame.line(2);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get() * CValue(2);
    frame.line(3);
    Builtin(self, b_image_speed) = 1;
    frame.line(4);
    frame.call(fn_scrScanInit);
}

// The missing-destination report, once, two seconds after creation.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_Alarm_0, self, other);
    frame.line(1);
    // Re-armed before the test, so the check returns every two seconds while the exit lives; at a
    // room speed of 60 that is 120 steps. iWarning limits the report, not the checking.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get() * CValue(2);
    frame.line(2);
    if (Var(self, v_iWarning).get() == CValue(0) && Var(self, v_destination).get() == CValue(rm::rm_menu)) {
        frame.line(3);
        frame.call(fn_show_debug_message,
                   CValue("(=) EXIT DESTINATION NOT SET! :") + frame.call(fn_string, Builtin(self, b_x).get()) +
                       CValue(" ") + frame.call(fn_string, Builtin(self, b_y).get()) + CValue(" ROOM: ") +
                       frame.call(fn_string, frame.call(fn_room_get_name, Builtin(self, b_room).get())));
        Var(self, v_iWarning) = 1;
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_Other_7, self, other);
    frame.line(1);
    // The event also comes when other sprites finish a cycle, so the test lets the sound and the
    // swap happen only at the end of the opening.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::stage_exit_opening)) {
        frame.call(fn_scr_sfx, 121);
        Builtin(self, b_sprite_index) = spr::stage_exit_open;
    }
}

void HandOver(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    const CValue stage = frame.call(fn_scr_stage_getid_remote, Var(self, v_destination).get());
    // workingOnIt is not cleared in this code, so a player who stays in contact starts no second
    // hand-over. The return leaves only this helper; Draw still goes on to the exit mark.
    if (Var(self, v_workingOnIt).get() != CValue(0)) return;
    frame.line(21);
    Global(gv_stage_prev) = Builtin(self, b_room).get();
    Global(gv_stage_next) = Var(self, v_destination).get();
    frame.line(22);
    frame.call(fn_scrWorldMapSetExit, stage);
    frame.line(23);
    Global(gv_stage_end) = 1;
    frame.line(24);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message,
                   CValue("->->-> STAGE END SET TO ") + frame.call(fn_string, Global(gv_stage_end).get()) +
                       CValue(" / 1 FROM ") +
                       frame.call(fn_string, frame.call(fn_room_get_name, Global(gv_stage_prev).get())) +
                       CValue(" TO ") +
                       frame.call(fn_string, frame.call(fn_room_get_name, Global(gv_stage_next).get())));
    frame.line(25);
    Var(self, v_workingOnIt) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_Draw_0, self, other);
    frame.line(1);
    // An exit with image_alpha at 0 is disabled and not just hidden: the gate does not open, a
    // touch does nothing and no mark is placed.
    if (!(Builtin(self, b_image_alpha).get() > CValue(0))) return;
    frame.line(2);
    const CValue room = Builtin(self, b_room).get();
    // The transit room shows no exit; its exits still work.
    if (room != CValue(rm::rm_stage_ionLift)) {
        frame.call(fn_scrScanStep);
        frame.call(fn_draw_self);
        frame.call(fn_scr_fx_hit);
    }
    frame.line(4);
    // A freeze holds the opening animation where it is and skips the distance and touch tests, but
    // the mark below can still be placed.
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(7);
        Builtin(self, b_image_speed) = 1;
        const CValue id = Builtin(self, b_id).get();
        if (Global(gv_questa).get() != id && room == CValue(rm::rm_stage_ionStart) && door_flag(1) > CValue(0))
            Global(gv_questa) = id;
        frame.line(10);
        const CValue sprite = Builtin(self, b_sprite_index).get();
        // distance_to_point measures from the edge of the bounding box and not from the origin;
        // 127 px opens the gate, exactly 128 does not. Without the sprite tests the opening would
        // restart on every frame.
        if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(128) &&
            sprite != CValue(spr::stage_exit_opening) && sprite != CValue(spr::stage_exit_open)) {
            Builtin(self, b_sprite_index) = spr::stage_exit_opening;
            frame.call(fn_scr_sfx, 61);
        }
        frame.line(15);
        if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
            HandOver(frame, self);
    }
    frame.line(30);
    const CValue destination = Var(self, v_destination).get();
    // Tested here because Create ends with the default destination still in place. Room indices 1
    // to 40 get a mark, 0 and 41 do not. A destination changed after the mark is placed brings no
    // second one.
    if (Var(self, v_eMark).get() == CValue(0) && destination > CValue(0) && destination < CValue(41)) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Builtin(self, b_depth).get(), obj::o_stage_exitmark);
        Var(self, v_eMark) = 1;
    }
}

GameEvent g_create("o_stage_exit", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_exit", EVENT_ALARM, 0, &Alarm0);
GameEvent g_animation_end("o_stage_exit", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_stage_exit", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
