// o_stage_edoor_open: the open key door and, with a flag of its own, the
// reactor switch. Every 10 steps it looks at a player pressing up at it: with
// a power core it sets its flag and starts up (sound, flash, 12 shake pulses
// 10 steps apart; in the Reactor Zone the reactor message and EX3's relation
// after 60 steps); without one it says once that a key is needed.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_open_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_iActivated) = 0;
    Var(self, v_iStart) = 0;
    Var(self, v_iFx) = 0;
    Var(self, v_iRumble) = 12;
    Var(self, v_iSaid) = 0;
    Var(self, v_iTold) = 0;
    Builtin(self, b_alarm, 0) = 10;
    Builtin(self, b_image_speed) = 0;
    frame.line(2);
    frame.call(fn_scrScanInit);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_open_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.line(2);
    if (Var(self, v_iActivated).get() == CValue(0)) {
        const CValue unlockid = Var(self, v_unlockid).get();
        frame.line(3);
        // A switch found on is done at once; one being started runs its sequence out.
        if (unlockid != CValue(0) && door_flag(unlockid) > CValue(0) && Var(self, v_iStart).get() == CValue(0))
            Var(self, v_iActivated) = 1;
        frame.line(4);
        if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth() &&
            Global(gv_move_up).get() > CValue(0)) {
            if (Global(gv_player_key).get() > CValue(0)) {
                frame.line(6);
                if (unlockid != CValue(0) && door_flag(unlockid) == CValue(0)) {
                    Builtin(self, b_alarm, 1) = 60;
                    door_flag_set(frame, unlockid, 1);
                    if (DebugLog_On())
                        frame.call(fn_scr_debug_message,
                                   CValue("RACTOR ACTIVATE!: ") + frame.call(fn_string, door_flag(unlockid)) +
                                       CValue(" ") + frame.call(fn_string, Global(gv_stage_id).get()) + CValue(" ") +
                                       frame.call(fn_string, unlockid));
                    Var(self, v_iStart) = 1;
                }
            } else if (Var(self, v_iTold).get() == CValue(0)) {
                frame.line(14);
                frame.call(fn_scr_dialog, frame.call(fn_scr_text, 316), 0);
                Var(self, v_iTold) = 1;
            }
        }
        frame.line(18);
        if (Var(self, v_iStart).get() > CValue(0)) {
            if (Var(self, v_iFx).get() == CValue(0)) {
                frame.call(fn_scr_sfx, 36);
                Global(gv_stage_flash) = 1;
                Var(self, v_iFx) = 1;
            }
            frame.line(23);
            if (Var(self, v_iRumble).get() > CValue(0)) {
                Global(gv_screenshake) = 1;
                Var(self, v_iRumble) -= 1;
            } else {
                Var(self, v_iActivated) = 1;
            }
        }
    }
    frame.line(30);
    Builtin(self, b_alarm, 0) = 10;
}

// The reactor message of the Reactor Zone, 60 steps after the start.
void Alarm1(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_open_Alarm_1, self, other);
    frame.line(1);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionSnake) && Var(self, v_iSaid).get() == CValue(0)) {
        frame.line(2);
        Global(gv_screenshake) = 0;
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, 295), 0);
        Global(gv_player_relations)[7] = 8;
        frame.call(fn_scr_debug_message, "EX3 RELATION SET TO 8 - REACTOR ACTIVATED");
        Var(self, v_iSaid) = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_open_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_edoor_open", EVENT_CREATE, 0, &Create);
GameEvent g_alarm0("o_stage_edoor_open", EVENT_ALARM, 0, &Alarm0);
GameEvent g_alarm1("o_stage_edoor_open", EVENT_ALARM, 1, &Alarm1);
GameEvent g_draw("o_stage_edoor_open", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
