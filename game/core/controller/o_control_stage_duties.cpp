// The controller step's duties of play inside a stage: the banner pulse,
// inventory sorting, fire-mode switching, tutorials, the arena's waves with
// their colour layers, the looping room sound and the charge-ready sound.
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/controller/o_control_stage_duties.h"

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// Indexed by the sort type before it advances, so each text names the order that follows: type 0
// shows "Sort < Stacks" and sorts by 1, and type 5 shows "Sort > Stacks" and sorts by 0. Moving an
// entry breaks that pairing.
const char* const kSortTexts[] = {"Sort < Stacks",   "Sort > Category", "Sort < Category",
                                  "Sort > Rarity",   "Sort < Rarity",   "Sort > Stacks"};

// The existence test lets callers name a layer that has no background element; then nothing
// happens.
void SetLayerShown(ScriptFrame& frame, const char* layer, bool shown) {
    const CValue element = frame.call(fn_layer_background_get_id, layer);
    if (frame.call(fn_layer_background_exists, layer, element).truth())
        frame.call(fn_layer_background_visible, element, shown);
}

}  // namespace

void ControlStep_StageDuties(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(100);
    // At 0.2 a step, about 70 steps lead from 0 to 14. The step after that raises gv_stage_anim,
    // and the next one clears it, so the pulse lasts a single step.
    if (Var(self, v_stageAnim).get() < CValue(14)) {
        Var(self, v_stageAnim) += 0.2;
        if (Var(self, v_stageAnim).get() > CValue(0)) Global(gv_stage_anim) = 0;
    } else {
        Global(gv_stage_anim) = 1;
        Var(self, v_stageAnim) = 0;
    }
    frame.line(101);
    // Counted before the test below: the 10 set by a sort lets the next one through ten steps
    // later.
    if (Global(gv_sortCd).get() > CValue(0)) Global(gv_sortCd) -= 1;
    frame.line(102);
    if (Global(gv_move_sprint_press).get() > CValue(0) && Global(gv_inventory).get() == CValue(1) &&
        Global(gv_sortCd).get() == CValue(0)) {
        const int32_t type = Var(self, v_sortType).get().toInt();
        // The range test guards the table lookup against a stored type outside 0 to 5.
        frame.call(fn_scr_popup, frame.call(fn_string, type >= 0 && type <= 5 ? kSortTexts[type] : ""), 12632256);
        // Advances before sorting, so scrInvSort gets the new type; 5 and above wrap to 0.
        Var(self, v_sortType) = type < 5 ? type + 1 : 0;
        frame.call(fn_scrInvSort, Var(self, v_sortType).get());
        Global(gv_sortCd) = 10;
    }
    frame.line(103);
    if (Global(gv_move_switch).get() > CValue(0)) frame.call(fn_scr_firemode_switch, 1);
    frame.line(104);
    if (Global(gv_move_switch_hold).get() > CValue(0)) {
        // Holding for 35 steps fills the counter and the next step acts. The counter then
        // restarts, so a key kept down acts again every 36 steps.
        if (Var(self, v_hold_switch).get() < CValue(35)) {
            Var(self, v_hold_switch) += 1;
        } else {
            // Mode 1 can be reached this way only in this room and only from mode 0. In any other
            // case the hold returns to mode 0.
            const bool toggles = Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr) &&
                                 Global(gv_firemode).get() == CValue(0);
            Global(gv_firemode) = toggles ? 1 : 0;
            Var(self, v_hold_switch) = 0;
        }
    } else {
        // Letting go discards the progress, so short presses do not add up to a hold.
        Var(self, v_hold_switch) = 0;
    }
    frame.line(105);
    if (Var(self, v_fm_switch_cd).get() > CValue(0)) Var(self, v_fm_switch_cd) -= 1;
    frame.line(106);
    if (Global(gv_move_switch_down).get() > CValue(0)) frame.call(fn_scr_firemode_switch, 0);
    frame.line(107);
    frame.call(fn_scr_control_tutorials);
}

void ControlStep_ArenaAndSounds(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue room = Builtin(self, b_room).get();
    frame.line(110);
    if (room == CValue(rm::rm_stage_arena)) {
        const bool enemies = frame.call(fn_instance_exists, obj::enemy_parent).truth();
        const int32_t stage = Global(gv_stage_id).get().toInt();
        CValue flags = Global(gv_stage_unlock).get()[stage];
        // A wave counts as beaten when no enemy is left and the stage's flag 1 is set. Until then
        // the other branch keeps the delay full.
        if (!enemies && flags[1] == CValue(1)) {
            if (Global(gv_arena).get() < CValue(10)) {
                // The break between waves: 300 steps count down to 0, and the step after that
                // advances the arena.
                if (Var(self, v_arenacd).get() > CValue(0)) {
                    Var(self, v_arenacd) -= 1;
                } else {
                    Global(gv_arena) += 1;
                    // Tested after the increase: going to 1 up to 9 plays the ordinary sound,
                    // while reaching 10 also sets flag 2. From then on the outer test stops
                    // further advances.
                    if (Global(gv_arena).get() < CValue(10)) {
                        frame.call(fn_scr_sfx, snd::snd_35);
                    } else {
                        flags[2] = 1;
                        // Stored back before scr_save below, so the finished arena is already
                        // recorded when the save runs.
                        Global(gv_stage_unlock)[stage] = flags;
                        frame.call(fn_scr_sfx, snd::snd_36);
                    }
                    frame.call(fn_scr_save);
                    // Keeps the next step from advancing again while there are still no enemies.
                    // Once enemies appear, the other branch replaces it with 300.
                    Var(self, v_arenacd) = 310;
                }
            }
            // The two colour layers are kept opposite, one shown and one hidden. Both branches set
            // both layers in each step, so the pair is right however the room was entered.
            SetLayerShown(frame, "fg_colorfx0", false);
            SetLayerShown(frame, "fg_colorfx1", true);
        } else {
            Var(self, v_arenacd) = 300;
            SetLayerShown(frame, "fg_colorfx0", true);
            SetLayerShown(frame, "fg_colorfx1", false);
        }
    }
    frame.line(111);
    if (room == CValue(rm::rm_stage_road) || room == CValue(rm::rm_stage_roboss) ||
        room == CValue(rm::rm_stage_techroad) || room == CValue(rm::rm_stage_ionRoad)) {
        if (Global(gv_pause).get() == CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_98);
        } else if (frame.call(fn_audio_is_playing, snd::snd_145).truth()) {
            frame.call(fn_audio_stop_sound, snd::snd_145);
        }
    }
    frame.line(112);
    if (Global(gv_stage).get() > CValue(0)) {
        if (Global(gv_charge).get() >= Global(gv_chargemin).get()) {
            // v_chaso is a latch that makes the sound play once per charge. With a minimum of 50,
            // reaching 50 plays it, staying above is silent, and dropping to 49 arms it again.
            if (Var(self, v_chaso).get() > CValue(0)) {
                frame.call(fn_scr_sfx, snd::snd_99);
                Var(self, v_chaso) = 0;
            }
        } else {
            Var(self, v_chaso) = 1;
        }
    }
}
