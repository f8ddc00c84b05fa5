// o_control Alarms 0 to 6: the controller's duties that need not run every
// frame: the activation window of the Switch build, the teleport countdown
// and secret notice, the per-second upkeep, the crafting hint, the vibration
// cut-off, the scan reset and the six-second refresh.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

double Real(const CValue& v) { return v.real(); }
// The room and the listed ids are compared as CValue, so the ids can stay plain integers at the
// call. An empty list gives false.
bool RoomIsOneOf(const CValue& room, std::initializer_list<int32_t> rooms) {
    return std::any_of(rooms.begin(), rooms.end(), [&](int32_t rm) { return room == CValue(rm); });
}
CValue Item(const CValue& array, int32_t index) { return array[index]; }

// Objects that stay active wherever they are, per room.
struct KeptActive {
    int32_t room;
    // The braces in the kKept table initialise this member directly, so the ids live as long as
    // the table. Filling it from a list passed in as an argument would leave it pointing at
    // storage that is gone.
    std::initializer_list<int32_t> objects;
};

// Arms itself again at the end whether or not the window was applied, so a pass skipped by a pause
// or an excluded room only delays the next one.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Alarm_0, self, other);
    frame.line(1);
    const CValue switchBuild = Global(gv_switch_os).get();
    const CValue room = Builtin(self, b_room).get();
    frame.line(2);
    // If one of these tests fails, nothing is deactivated or activated in this pass, and instances
    // stay as the last pass left them.
    if (Var(self, v_can_init).get() == CValue(1) && switchBuild > CValue(0) && Global(gv_pause).get() == CValue(0) &&
        !RoomIsOneOf(room, {rm::rm_stage_arena, rm::rm_stage_ionLift, rm::rm_stage_ionBoss, rm::rm_stage_ionSnake,
                            rm::rm_stage_ionBytop, rm::rm_stage_ionByup, rm::rm_stage_ionFinale,
                            rm::rm_stage_ionRun, rm::rm_stage_ionBiomes}) &&
        Global(gv_iOnline).get() == CValue(0)) {
        // Everything under the culled parent goes to sleep first and the part near the view is
        // woken afterwards. In the opposite order the visible instances would end up asleep too.
        frame.call(fn_instance_deactivate_object, obj::view_culled_parent);
        // The region starts one border before the view and is two borders wider, so it sticks out
        // by 128 on both sides. A view at x 1000 with width 640 gives a start of 872 and a width
        // of 896, which ends at 1768, or 1640 + 128.
        const double border = 128;
        frame.call(fn_instance_activate_region, Real(Global(gv_view_x).get()) - border,
                   Real(Global(gv_view_y).get()) - border, Real(Global(gv_view_w).get()) + 2 * border,
                   Real(Global(gv_view_h).get()) + 2 * border, true);
        static const KeptActive kKept[] = {
            {rm::rm_stage_ionByBoss, {obj::objBossBigbot}},
            {rm::rm_stage_ionIcebreaker, {obj::objBossIcebreaker, obj::icebreaker_top}},
            {rm::rm_stage_ionIcewater, {obj::objBossFish}},
            {rm::rm_stage_ionGaeaCity, {obj::objBossLarva}},
            {rm::rm_stage_ionRoad, {obj::objBossShipTank, obj::objBossShip}},
            {rm::rm_stage_transit, {obj::objBossVisage}},
            {rm::rm_stage_wasteland, {obj::o_enemy_swampboss, obj::obj_468, obj::o_enemy_swampboss_vrdo}},
            {rm::rm_stage_tech, {obj::o_enemy_techboss}},
            {rm::rm_stage_road, {obj::o_enemy_boss2, obj::o_enemy_boss2_head, obj::o_enemy_boss2_fists, obj::o_enemy_boss2_finale}},
            {rm::rm_stage_industrial, {obj::o_enemy_boss2, obj::o_enemy_boss2_head, obj::o_enemy_boss2_fists, obj::o_enemy_boss2_finale}},
        };
        // This has to follow the deactivation above, because it wakes the listed objects again
        // even when they stand outside the region. The loop does not stop at the first match, so a
        // room may have more than one row.
        for (const KeptActive& kept : kKept) {
            if (room != CValue(kept.room)) continue;
            for (int32_t object : kept.objects) frame.call(fn_instance_activate_object, object);
        }
    }
    frame.line(20);
    // The normal wait is 29 steps when gv_html is 0, and 29 + 36 = 65 steps when it is 1.
    const CValue delay = CValue(29) + Global(gv_html).get() * CValue(36);
    CValue panning = Global(gv_stage_camx).get();
    panning += Global(gv_stage_camy).get();
    // While the camera offset is in use the window is renewed after 4 steps, so that instances
    // wake before the moving view reaches them. A positive gv_html keeps the long wait even then.
    if (panning != CValue(0) && !(Global(gv_html).get() > CValue(0))) {
        Builtin(self, b_alarm, 0) = 4;
    } else {
        Builtin(self, b_alarm, 0) = delay;
    }
}

void Alarm1(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Alarm_1, self, other);
    frame.line(1);
    if (frame.call(fn_scrInstanceExists, obj::light_controller).truth()) {
        const CValue count = frame.call(fn_instance_number, obj::light_controller);
        if (count > CValue(1))
            frame.call(fn_scr_debug_message,
                       CValue("TOO MANY LIGHT CONTROLLERS!! : TOTAL : ") + frame.call(fn_string, count));
    }
    frame.line(2);
    // The check is repeated in every pass, so the user selection is opened again for as long as
    // the check fails.
    if (Global(gv_switch_os).get() > CValue(0) && !frame.call(fn_scr_switch_users_check).truth())
        frame.call(fn_scr_switch_users_open);
    frame.line(3);
    // A value of -1 means that no teleport is pending. The room must also exist before its stage
    // is looked up.
    const CValue target = Var(self, v_iAsura).get();
    if (target != CValue(-1) && frame.call(fn_room_exists, target).truth()) {
        // The visited table is indexed by stage id and not by room id, so the target has to be
        // translated first.
        const CValue stage = frame.call(fn_scr_stage_getid_remote, target);
        if (Item(Global(gv_stage_visited).get(), stage.toInt()) > CValue(0)) {
            const CValue cd = Var(self, v_iAsuraCd).get();
            if (!(cd > CValue(2)) && cd != CValue(1)) {
                frame.call(fn_scr_goto, target);
                // Clearing the target keeps the next pass from teleporting again, and the counter
                // goes back to 3 ready for the next request.
                Var(self, v_iAsura) = -1;
                Var(self, v_iAsuraCd) = 3;
            } else {
                const std::string text = "TELEPORT IN " + std::to_string(cd.toInt());
                frame.call(fn_scr_popup, text.c_str(), 16777215);
                Var(self, v_iAsuraCd) -= 1;
            }
        } else {
            frame.call(fn_scr_debug_message, "**** ASURA ERROR: DESTINATION NOT PREVIOUSLY VISITED!");
        }
    }
    frame.line(5);
    // The flag stays set while the room is loading or has only just started, so the notice is held
    // back until it can be shown and is not lost.
    if (Global(gv_loading).get() == CValue(0) && Global(gv_time_room).get() > CValue(2) &&
        Var(self, v_secretFound).get() > CValue(0)) {
        frame.call(fn_scr_sfx, snd::snd_36);
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 132), 16776960);
        Var(self, v_secretFound) = 0;
    }
    frame.line(6);
    // Room speed is the number of steps in a second, so the alarm comes round about once a second
    // and follows a changed room speed.
    Builtin(self, b_alarm, 1) = Builtin(self, b_room_speed).get();
}

// The poison and burn ticks of one second.
void DamageOverTime(ScriptFrame& frame) {
    // One tick costs a twentieth of the maximum health plus the two difficulty values. With a
    // maximum of 100 that is 5, and with both values at 1 it is 7.
    const double d = Real(Global(gv_player_hpmax).get()) / 20 +
                     (Real(Global(gv_hardmode).get()) + Real(Global(gv_hardcore).get()));
    const bool numbers = Global(gv_fx_numbers).get() == CValue(1) || Global(gv_fx_numbers).get() == CValue(2);
    // The y axis points down, so subtracting 18 puts the number above the player's position.
    const CValue y = Global(gv_playery).get() - CValue(18);
    // A negative poison value climbs back towards 0 by one per tick and costs no health. The
    // regeneration in Alarm2 likewise treats 0 and below as not poisoned.
    if (Global(gv_player_poison).get() < CValue(0)) {
        Global(gv_player_poison) += 1;
    } else if (Global(gv_player_poison).get() > CValue(0)) {
        frame.call(fn_scr_hpup, -d);
        if (numbers) frame.call(fn_scr_fx_dmgnum, Global(gv_playerx).get(), y, d, 0, d, 65280);
        // Ending at exactly 0 keeps a fractional value from slipping into the negative branch. A
        // value of 2.5 goes to 1.5, then 0.5, then 0, which makes three damaging ticks.
        if (Global(gv_player_poison).get() > CValue(1)) {
            Global(gv_player_poison) -= 1;
        } else {
            Global(gv_player_poison) = 0;
        }
    }
    // Burn is separate from poison, so with both active a tick takes d from health twice. Burn
    // also takes d through scr_psimod.
    if (Global(gv_player_burn).get() > CValue(0)) {
        frame.call(fn_scr_psimod, -d);
        frame.call(fn_scr_hpup, -d);
        if (numbers) frame.call(fn_scr_fx_dmgnum, Global(gv_playerx).get(), y, d, 0, 0, 4235519);
        if (Global(gv_player_burn).get() > CValue(1)) {
            Global(gv_player_burn) -= 1;
        } else {
            Global(gv_player_burn) = 0;
        }
    }
}

// Sets one flag of a per-stage flag table (stage_unlock, stage_drop).
void SetStageFlag(const NameSlot& table, int32_t stage, int32_t flag, const CValue& value) {
    // The row is taken out, changed and stored back, so the result does not depend on whether the
    // row shares its storage with the table. The row must already exist.
    CValue row = Item(Global(table).get(), stage);
    row[flag] = value;
    Global(table)[stage] = row;
}

// The follow-up checks after the quest state changed: quests the story has
// moved past are closed and a missing follow-up quest is given.
void QuestFollowUps(ScriptFrame& frame) {
    auto slot = [&](int32_t quest) { return frame.call(fn_scrQuestGetSlot, quest); };
    // Slot 0 counts as held, and only a negative result means that the quest is not there.
    auto held = [](const CValue& questSlot) { return questSlot >= CValue(0); };
    frame.line(30);
    frame.call(fn_scr_debug_message, "QUEST CHECK FOR UPDATES...");
    // The slots are read once before anything is changed, so the checks below judge the state at
    // entry. Quest 4 being given further down does not alter q4, for example.
    const CValue q4 = slot(4), q3 = slot(3), q2 = slot(2), q15 = slot(15), q17 = slot(17);
    frame.line(31);
    if (held(q3) && held(q2)) {
        frame.call(fn_scr_debug_message, "!!!!!!!!!!!! CLOSING QUEST 2 !!!!!!!!!!!!");
        // The first argument is the state and the second the quest number: 1 is used here to close
        // a quest, and 0 below to give quest 4.
        frame.call(fn_scrQuestSet, 1, 2);
        frame.call(fn_scr_debug_message, CValue("!!!!!!!!!!!! GET QUEST 2 CHECK: ") + frame.call(fn_string, slot(2)));
    }
    frame.line(32);
    // Quest 4 is given only when it is missing and quest 3 has reached exactly progress 2, so a
    // player who already holds it is left alone.
    if (held(q3) && !held(q4) && frame.call(fn_scrQuestProgress, 3) == CValue(2)) {
        frame.call(fn_scrQuestSet, 0, 4);
        frame.call(fn_scr_debug_message, "SET FOLLOW UP MAIN QUEST BUGFIX");
    }
    frame.line(33);
    if (held(q17)) {
        const CValue progress = frame.call(fn_scrQuestProgress, 17);
        if (progress == CValue(1) && Item(Item(Global(gv_stage_drop).get(), 68), 12) > CValue(0)) {
            frame.call(fn_scr_debug_message, CValue("LYZZ QUEST FORCED UPDATE! ") + frame.call(fn_string, progress));
            frame.call(fn_scrQuestSet, 1, 17);
        }
    }
    frame.line(34);
    // Flag 5 of stage 73 guards this step. It is set inside, so the quest is closed once and later
    // checks pass it by, even while the key count stays above 2.
    if (held(q3) && Item(Item(Global(gv_stage_unlock).get(), 73), 5) == CValue(0) &&
        Global(gv_player_key).get() > CValue(2)) {
        SetStageFlag(gv_stage_unlock, 73, 5, 1);
        frame.call(fn_scrQuestSet, 1, 3);
        frame.call(fn_scr_debug_message, "CLOSE QUEST No. 3");
    }
    frame.line(35);
    // Equal totals are enough. No flag is tested here, so the step runs again in later checks for
    // as long as quest 15 still has a slot.
    if (held(q15) && frame.call(fn_scrBossGetTotal, 0) >= frame.call(fn_scrBossGetTotal, 1)) {
        SetStageFlag(gv_stage_unlock, 73, 6, 1);
        frame.call(fn_scrQuestSet, 1, 15);
        frame.call(fn_scr_debug_message, "CLOSE QUEST No. 15");
    }
}

// The order matters in places: the quest check runs before the quest state is compared, and damage
// over time comes before regeneration. Most steps have their own conditions, so a pause stops some
// of them and not others.
void Alarm2(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Alarm_2, self, other);
    const CValue room = Builtin(self, b_room).get();
    const bool stage = Global(gv_stage).get() > CValue(0);
    frame.line(1);
    Var(self, v_bufferBusy) = frame.call(fn_scrIsBusy);
    frame.line(2);
    if (Global(gv_inventory).get() == CValue(1)) Global(gv_armor) = frame.call(fn_scr_inv_armor, 0);
    frame.line(3);
    if (Global(gv_switch_os).get() > CValue(0)) {
        // A positive value counts the passes spent in fast loading. Starting from 1 it reaches 57
        // after 56 passes, and the pass after that switches it off.
        if (Global(gv_fastLoad).get() > CValue(0)) {
            if (Global(gv_fastLoad).get() < CValue(57)) {
                Global(gv_fastLoad) += 1;
            } else {
                frame.call(fn_scr_switch_fastload, 0);
            }
        }
        // The value is read again here, so a negative one left by the call above would already be
        // moved one step towards 0 in this pass.
        if (Global(gv_fastLoad).get() < CValue(0)) Global(gv_fastLoad) += 1;
        const bool inPlay = Global(gv_loading).get() == CValue(0) && Global(gv_inventory).get() == CValue(0) &&
                            Global(gv_dialog).get() == CValue("") && Global(gv_pause).get() == CValue(0) && stage &&
                            Global(gv_stage_end).get() == CValue(0) && Global(gv_time_room).get() > CValue(2);
        if (inPlay) {
            // The new sample weighs as much as the whole past, so a drop fades slowly. From an
            // average of 60, one sample of 50 followed by samples of 60 gives 55, 57.5, 58.75 and
            // then 59.375.
            Var(self, v_spAverage) = (Var(self, v_spAverage).get() + Builtin(self, b_fps_real).get()) / CValue(2);
            if (Var(self, v_spAverage).get() < CValue(59)) {
                // Two low passes in a row are only counted and the third one acts. It first turns
                // the minimap off and starts the count again; if the rate stays low for three more
                // passes, fast loading is requested, and again in each low pass after that.
                if (Var(self, v_spLow).get() < CValue(2)) {
                    Var(self, v_spLow) += 1;
                } else if (Var(self, v_disableMinimap).get() == CValue(0)) {
                    frame.call(fn_scr_debug_message, CValue("(=) SWITCH MINIMAP DISABLED - FPS AVERAGE: ") +
                                                         frame.call(fn_string, Var(self, v_spAverage).get()));
                    Var(self, v_disableMinimap) = 1;
                    Var(self, v_spLow) = 0;
                } else {
                    frame.call(fn_scr_switch_fastload, 1);
                }
            } else {
                // A single pass at 59 or more clears the count, so only an unbroken run of low
                // passes leads to a measure.
                Var(self, v_spLow) = 0;
            }
        } else if (Global(gv_fastLoad).get() > CValue(0)) {
            // Fast loading ends as soon as normal play stops, for instance when the inventory
            // opens, without waiting for the count to run out.
            frame.call(fn_scr_switch_fastload, 0);
        }
    }
    frame.line(4);
    if (Global(gv_inventory).get() == CValue(2)) frame.call(fn_scrTeleporterCosts);
    frame.line(5);
    if (stage) {
        frame.call(fn_scrQuestCheckSec);
        // The overlay is created again whenever it is missing during a stage. The existence test
        // keeps a second one from piling up every second.
        if (!frame.call(fn_scrInstanceExists, obj::o_ui_black).truth()) {
            const CValue fader = frame.call(fn_scr_create_depth, 0, 0, -15000, obj::o_ui_black);
            for (ZMObjectBase* black : frame.with(fader)) {
                Builtin(black, b_image_xscale) = 5;
                Builtin(black, b_image_yscale) = 5;
            }
            frame.call(fn_scr_debug_message, "CREATING o_ui_black");
        }
        Global(gv_jetpack) = frame.call(fn_scrInvArtifactsGet, 3);
    }
    frame.line(6);
    // Alarm6 sets this request every six seconds. It stays pending while a room loads or a stage
    // ends, and is cleared once it has been served.
    if (Var(self, v_updateAchievements).get() > CValue(0) && Global(gv_loading).get() == CValue(0) &&
        Global(gv_time_room).get() > CValue(2) && Global(gv_stage_end).get() == CValue(0)) {
        frame.call(fn_scrUpdateStats);
        frame.call(fn_scrUpdateAchievements);
        // Outside a stage and the stats room the send flag is kept. Sending is then tried again
        // after the next request from Alarm6.
        if (Global(gv_sendAchievements).get() > CValue(0) && (stage || room == CValue(rm::rm_stats))) {
            frame.call(fn_scrAchievementsSend);
            Global(gv_sendAchievements) = 0;
        }
        Var(self, v_updateAchievements) = 0;
    }
    frame.line(7);
    CValue busy = Global(gv_inventory).get();
    busy += Global(gv_pause).get();
    if (stage && busy == CValue(0)) {
        const CValue n = frame.call(fn_scrQuestProgress, 0);
        // The quest state is boiled down to one value and compared with the one remembered from an
        // earlier pass, so a change is noticed wherever it was made.
        if (n != Var(self, v_questUpdate).get()) {
            frame.call(fn_scr_debug_message, CValue("QUEST CHECKSUM CHANGED: ") +
                                                 frame.call(fn_string, Var(self, v_questUpdate).get()) + CValue(" : ") +
                                                 frame.call(fn_string, n));
            const CValue text = frame.call(fn_scr_text, 384);
            // A completed quest suppresses the popup for one change only. The sound, the flash and
            // the follow-up checks still happen.
            if (Var(self, v_questCompleted).get() == CValue(0)) {
                frame.call(fn_scr_popup, text, 16777215);
            } else {
                Var(self, v_questCompleted) = 0;
            }
            frame.call(fn_scr_sfx, snd::snd_172);
            Global(gv_stage_flash) = 0.1;
            Var(self, v_questUpdate) = n;
            // Resetting this makes the block below run in the same pass. If the follow-ups change
            // the quest state themselves, the next pass sees a new value and checks again, until
            // nothing changes any more.
            Var(self, v_questCheck) = 0;
            Global(gv_wikiMode) = 1;
            Global(gv_canJumpToWiki) = 200;
        }
        if (Var(self, v_questCheck).get() == CValue(0)) {
            QuestFollowUps(frame);
            Var(self, v_questCheck) = 1;
        }
    }
    frame.line(8);
    if (Global(gv_dashTalk).get() > CValue(0)) Global(gv_dashTalk) = 0;
    frame.line(9);
    if (Global(gv_inventory).get() > CValue(0) || Global(gv_pause).get() > CValue(0) ||
        Global(gv_store_open).get() > CValue(0) || Global(gv_stage).get() == CValue(0))
        frame.call(fn_scr_rumble_stop);
    frame.line(10);
    if (Global(gv_loading).get() == CValue(0) && Global(gv_pause).get() == CValue(0) &&
        Global(gv_stop).get() == CValue(0) && stage && Global(gv_dialog).get() == CValue("")) {
        // A nonzero v_dotAdded skips one damage tick and is then cleared, so the following pass
        // takes damage again.
        if (Var(self, v_dotAdded).get() == CValue(0)) {
            DamageOverTime(frame);
        } else {
            Var(self, v_dotAdded) = 0;
        }
        if (Global(gv_homerun).get() == CValue(1)) {
            // The timer loses one per pass. Once it is at 0 the screen shakes in every pass, but
            // the final fade is created only if none exists yet.
            if (Global(gv_homerun_time).get() > CValue(0)) {
                Global(gv_homerun_time) -= 1;
            } else {
                Global(gv_screenshake) = 1;
                if (!frame.call(fn_scrInstanceExists, obj::o_finalfade).truth())
                    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -9999999,
                               obj::o_finalfade);
            }
        }
        // Health regenerates only up to gv_player_hpmin. With a wait of 4, four passes count down
        // and the fifth gives the first point, then one point per pass. Poison or burn blocks the
        // healing but not the countdown.
        if (Global(gv_player_hp).get() < Global(gv_player_hpmin).get()) {
            if (Var(self, v_regencd).get() > CValue(0)) {
                Var(self, v_regencd) -= 1;
            } else if (Global(gv_player_poison).get() <= CValue(0) && Global(gv_player_burn).get() <= CValue(0)) {
                frame.call(fn_scr_hpup, 1);
            }
        } else {
            Var(self, v_regencd) = 4;
        }
        // A loss is found by comparing with the health stored at the end of the previous pass, and
        // it restarts the wait. This stands after the block above so that it overrides the wait
        // set there.
        if (Global(gv_player_hp).get() < Var(self, v_regenSet).get())
            Var(self, v_regencd) = Var(self, v_regencdInit).get();
        Var(self, v_regenSet) = Global(gv_player_hp).get();
    }
    frame.line(11);
    Global(gv_stats_fps) = Builtin(self, b_fps_real).get();
    Global(gv_killall) = 0;
    frame.line(12);
    Builtin(self, b_alarm, 2) = Builtin(self, b_room_speed).get();
}

void Alarm3(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Alarm_3, self, other);
    frame.line(1);
    // Returning here also skips the arming at the end, so this alarm does not come round again
    // unless it is set from elsewhere. Alarm4 differs: its debug entry skips only the work.
    if (Item(Var(self, v_htmlDebug).get(), 5) != CValue(0)) return;
    frame.line(2);
    // One sum stands for five states that all have to be 0. The loop goes over pointers so that
    // the slots themselves are not copied into the list.
    CValue held = Global(gv_pause).get();
    for (const NameSlot* slot : {&gv_stop, &gv_store_open, &gv_scorecap, &gv_loading}) held += Global(*slot).get();
    // Only inventory mode 2 rules the hint out, so an inventory value of 1 still allows it.
    if (held == CValue(0) && Global(gv_inventory).get() != CValue(2) && Global(gv_dialog).get() == CValue("") &&
        Global(gv_stage).get() > CValue(0) && Var(self, v_canHint).get() == CValue(1)) {
        frame.call(fn_scr_inv_cancraft);
        // The hint is used up here and does not repeat until v_canHint is set to 1 again.
        Var(self, v_canHint) = 0;
    }
    frame.line(3);
    // The garage looks again after 4 seconds, other rooms after 60. At a room speed of 60 that is
    // 240 or 3600 steps.
    const CValue seconds = Builtin(self, b_room).get() == CValue(rm::rm_stage_garage) ? CValue(4) : CValue(60);
    Builtin(self, b_alarm, 3) = Builtin(self, b_room_speed).get() * seconds;
}

void Alarm4(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Alarm_4, self, other);
    frame.line(1);
    if (Item(Var(self, v_htmlDebug).get(), 6) == CValue(0)) frame.call(fn_scr_rumble_stop);
    frame.line(2);
    Builtin(self, b_alarm, 4) = Builtin(self, b_room_speed).get();
}

// This alarm does not arm itself again, so it runs once for each time it is set. The value -1
// marks that nothing is being scanned.
void Alarm5(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Alarm_5, self, other);
    frame.line(1);
    Global(gv_iScan) = -1;
    Global(gv_iScanBar) = 0;
    frame.call(fn_scr_debug_message, "RESET SCAN - CONTROL");
}

void Alarm6(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Alarm_6, self, other);
    frame.line(1);
    frame.call(fn_scr_inv_size);
    Global(gv_armor) = frame.call(fn_scr_inv_armor, 0);
    frame.line(2);
    // This only files the request. Alarm2 does the work in its next pass that finds the game out
    // of loading and stage end.
    Var(self, v_updateAchievements) = 1;
    frame.line(3);
    CValue refresh = Global(gv_inventory).get();
    refresh += Var(self, v_oneTime).get();
    // The skills are refreshed in every pass while the inventory is open, and once more when
    // v_oneTime asks for it with the inventory closed. Outside a stage v_oneTime keeps its value
    // and waits.
    if (Global(gv_stage).get() > CValue(0) && refresh > CValue(0)) {
        frame.call(fn_scr_skills_refresh);
        Var(self, v_oneTime) = 0;
    }
    frame.line(4);
    // The flag is tested first, so once it is set the quest and count lookups are no longer made.
    // Either count is enough: more than 2 from the first or more than 0 from the second.
    if (Item(Item(Global(gv_stage_unlock).get(), 109), 7) == CValue(0) &&
        frame.call(fn_scrQuestGetSlot, 13) >= CValue(0) &&
        (frame.call(fn_scrGetKodama, 4) > CValue(2) || frame.call(fn_scrGetHarvesters, 1) > CValue(0)))
        SetStageFlag(gv_stage_unlock, 109, 7, 1);
    frame.line(5);
    Builtin(self, b_alarm, 6) = Builtin(self, b_room_speed).get() * CValue(6);
}

// The number in an entry must match the alarm slot that its function arms. With a mismatch the
// function would start another alarm and its own would not come round again.
GameEvent g_alarm0("o_control", EVENT_ALARM, 0, &Alarm0);
GameEvent g_alarm1("o_control", EVENT_ALARM, 1, &Alarm1);
GameEvent g_alarm2("o_control", EVENT_ALARM, 2, &Alarm2);
GameEvent g_alarm3("o_control", EVENT_ALARM, 3, &Alarm3);
GameEvent g_alarm4("o_control", EVENT_ALARM, 4, &Alarm4);
GameEvent g_alarm5("o_control", EVENT_ALARM, 5, &Alarm5);
GameEvent g_alarm6("o_control", EVENT_ALARM, 6, &Alarm6);

}  // namespace
