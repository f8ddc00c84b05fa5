// objStageEdoorInsert: the key insert panel of a key door. Every 10 steps it
// checks a player pressing up at it against its requirements (power cores,
// the reactor, harvesters) and either sets its flag with sound, flash and
// shake, or tells once per press what is missing. It draws a marker while the
// cores are there and a counter that climbs to the cores it would take.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Alarm0 is the panel's logic and Draw its display; they share keyReq, unlockid and the door flag.
// Alarm0 rearms itself, tests the player and the requirements, and passes on to Unlock or Refuse.
// Setting the flag in Unlock is what ends the checks, since the next run then takes the branch for
// an opened door. Draw works out the marker and the counter on its own from the cores held and the
// player's distance.
constexpr double kWhite = 16777215;
// Colours are packed with blue in the high byte and red in the low one: 4235519 is 0x40A0FF, so
// red 255, green 160 and blue 64.
constexpr double kOrange = 4235519;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageEdoorInsert_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    // Starts the chain of checks; Alarm0 sets the alarm again at its end.
    Builtin(self, b_alarm, 0) = 10;
    Var(self, v_unlockid) = 0;
    Var(self, v_img) = 0;
    Var(self, v_iTold) = 0;
    Var(self, v_maTex) = frame.call(fn_scr_text, 385);
    Var(self, v_incKeys) = 0;
    Var(self, v_keyReq) = 1;
    Var(self, v_needPower) = 0;
    Var(self, v_harvesterReq) = 0;
    frame.line(3);
    const CValue room = Builtin(self, b_room).get();
    // The text set above stays in place for rooms other than these two.
    if (room == CValue(rm::rm_stage_ionCity)) Var(self, v_maTex) = frame.call(fn_scr_text, 316);
    if (room == CValue(rm::rm_stage_ionLab)) Var(self, v_maTex) = frame.call(fn_scr_text, 323);
    frame.line(5);
    frame.call(fn_scrScanInit);
}

// Called from Alarm0 once cores, power and harvesters have all been accepted; it checks none of
// them itself. The caller's test of the flag keeps it from running again while the flag stays set.
void Unlock(ScriptFrame& frame, ZMObjectBase* self, const CValue& unlockid) {
    frame.line(20);
    frame.call(fn_scr_sfx, 36);
    Global(gv_stage_flash) = 1;
    frame.call(fn_scr_fx_screenshake);
    frame.line(23);
    // A map target that points at this stage is dropped once the panel is used; a target in
    // another stage is left alone.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionLab) &&
        Global(gv_mapTargetId).get() == Global(gv_stage_id).get()) {
        Global(gv_mapTargetId) = -1;
        Global(gv_mapTargetX) = 0;
        Global(gv_mapTargetY) = 0;
        frame.call(fn_scr_debug_message, "MAP TARGET RESET!");
    }
    frame.line(29);
    door_flag_set(frame, unlockid, 1);
}

// Picks the message for a failed check. The caller comes here only when cores or power are
// lacking, so the last branch, with enough cores, can only mean missing power.
void Refuse(ScriptFrame& frame, ZMObjectBase* self, bool enoughCores) {
    frame.line(32);
    const CValue keyReq = Var(self, v_keyReq).get();
    if (keyReq > CValue(1)) {
        // With keyReq at 3 the popup reads "3 ", followed by the text held in maTex.
        frame.call(fn_scr_popup, frame.call(fn_string, keyReq) + CValue(" ") + Var(self, v_maTex).get(), kWhite);
    } else if (!enoughCores) {
        frame.line(35);
        frame.call(fn_scr_dialog, Var(self, v_maTex).get(), 6);
        frame.call(fn_scrScreenshakeDistance, 200);
    } else {
        frame.line(38);
        frame.call(fn_scr_popup, "REACTOR OFFLINE", kOrange);
    }
    // Mutes further refusals until an Alarm0 run finds the player no longer pressing up at the
    // panel.
    Var(self, v_iTold) = 1;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageEdoorInsert_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.line(2);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0)) {
        if (door_flag(unlockid) > CValue(0)) {
            frame.line(4);
            // Overrides the speed set at the top of this run, so the panel rests on the frame
            // whose number is keyReq.
            Builtin(self, b_image_speed) = 0;
            Builtin(self, b_image_index) = Var(self, v_keyReq).get();
        } else {
            frame.line(7);
            const bool touching =
                frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth();
            // The reactor is asked in every run, whatever the panel needs.
            const bool reactor = frame.call(fn_scrReactorOnline) > CValue(0);
            // A panel with needPower at 0 passes whatever the reactor's state.
            const bool power = Var(self, v_needPower).get() == CValue(0) || reactor;
            frame.line(9);
            if (touching && Global(gv_move_up).get() > CValue(0) &&
                Global(gv_inventory).get() + Global(gv_pause).get() == CValue(0)) {
                const bool enoughCores = Global(gv_player_key).get() >= Var(self, v_keyReq).get();
                if (enoughCores && power) {
                    frame.line(11);
                    const CValue total = frame.call(fn_scrGetHarvestersTotal);
                    const CValue required = Var(self, v_harvesterReq).get();
                    // A harvesterReq of 0 skips this requirement.
                    if (required != CValue(0) && total < required)
                        frame.call(fn_scr_popup, frame.call(fn_string, total) + CValue(" / 4 HARVESTER OFFLINE"),
                                   kWhite);
                    else
                        Unlock(frame, self, unlockid);
                } else if (Var(self, v_iTold).get() == CValue(0)) {
                    Refuse(frame, self, enoughCores);
                }
            } else {
                frame.line(40);
                // Letting go, stepping away, or opening the inventory or pause ends the press, so
                // the next one may be answered again.
                Var(self, v_iTold) = 0;
            }
        }
    }
    frame.line(42);
    // No path above returns early, so the alarm is set again in every run; an early return added
    // above would end the checks for good.
    Builtin(self, b_alarm, 0) = 10;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageEdoorInsert_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.line(2);
    const CValue keyReq = Var(self, v_keyReq).get();
    // Panels for two to four cores have their own sprites; other values of keyReq keep the sprite
    // the instance has.
    if (keyReq > CValue(1)) {
        CValue sprite = Builtin(self, b_sprite_index).get();
        if (keyReq == CValue(4)) sprite = spr::key_insert_panel_four;
        if (keyReq == CValue(3)) sprite = spr::key_insert_panel_three;
        if (keyReq == CValue(2)) sprite = spr::key_insert_panel_two;
        if (Builtin(self, b_sprite_index).get() != sprite) Builtin(self, b_sprite_index) = sprite;
    }
    frame.line(8);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const bool inView = Global(gv_view_x).get() < x && x < Global(gv_view_xw).get() && Global(gv_view_y).get() < y &&
                        y < Global(gv_view_yh).get();
    frame.line(9);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && keyReq <= Global(gv_player_key).get() && door_flag(unlockid) == CValue(0) && inView) {
        // At 0.2 a Draw, the floor below moves the marker on one frame every 5 Draws. A stop or
        // pause holds it on its frame.
        if (Global(gv_stop).get() + Global(gv_pause).get() == CValue(0)) Var(self, v_img) += 0.2;
        // The marker rises with the number of cores, to clear taller panels: keyReq 1 puts it 60
        // px above y, and keyReq 4 puts it 84.
        frame.call(fn_draw_sprite, spr::marker, frame.call(fn_floor, Var(self, v_img).get()), x,
                   y - (CValue(52) + CValue(8) * keyReq));
    }
    frame.line(13);
    // The target stays 0 when the player is far or the panel is out of view, so the counter sinks
    // back the same way it climbed.
    CValue target = 0;
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(133) && inView)
        target = frame.call(fn_clamp, Global(gv_player_key).get(), 0, keyReq);
    frame.line(15);
    // Covers a tenth of the remaining gap in each Draw. From 0 towards 3 it goes 0.3, 0.57, 0.813,
    // and the rounded frame shows 3 at the 18th Draw.
    Var(self, v_incKeys) = frame.call(fn_lerp, Var(self, v_incKeys).get(), target, 0.1);
    frame.line(16);
    frame.call(fn_draw_sprite, spr::key_insert_panel, frame.call(fn_round, Var(self, v_incKeys).get()), x, y);
    frame.line(17);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objStageEdoorInsert", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objStageEdoorInsert", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objStageEdoorInsert", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
