// scrScanStep(): one scanner step of a scannable instance. In range, with the
// scanner selected and nothing in the way, contact with the scan pointer (or the
// player) claims the shared scan target; the bar fills 2 a step to its maximum;
// the next step records the scan id with the stage and pays energy; the step
// after shows the object's tags and opens the encyclopedia window. In the editor
// room, a built instance that the eraser touches clears its slot and goes.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/editor/editor_roles.h"
#include "game/scanner/folder_names.h"
#include "game/scanner/scan_done.h"

namespace {

constexpr int32_t kGatedRoom = rm::rm_stage_ionStart;  // room 71
constexpr int32_t kGatedObject = obj::objStageTerminalOff;         // the switched-off terminal
constexpr int32_t kTone = snd::snd_64;
constexpr double kRange = 160;
constexpr int32_t kWhite = 16777215;

// Clears scanSound even when the tone is not playing, so callers that test scanSound do not come
// back here every step.
void StopTone(ScriptFrame& frame, ZMObjectBase* self) {
    if (frame.call(fn_audio_is_playing, kTone).truth()) frame.call(fn_audio_stop_sound, kTone);
    Var(self, v_scanSound) = 0;
}

CValue ObjectName(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_object_get_name, Builtin(self, b_object_index).get());
}

// Flag 1 of the current stage's unlock row, 0 when the row is missing.
CValue StageFlag1() {
    const CValue rows = Global(gv_stage_unlock).get();
    const CValue stage = Global(gv_stage_id).get();
    // The stage is checked against the table before it is used as an index, and the row must hold
    // at least two entries before entry 1 is read.
    if (!rows.isArray() || !(stage >= CValue(0)) || stage.toInt() >= rows.length()) return CValue(0);
    const CValue row = rows[stage.toInt()];
    if (!row.isArray() || row.length() < 2) return CValue(0);
    return row[1];
}

// A missing unlock row reads as 0, so in that room it counts as closed. In other rooms the gate is
// never closed.
bool GateClosed(ZMObjectBase* self) {
    return Builtin(self, b_room).get() == CValue(kGatedRoom) && StageFlag1() == CValue(0);
}

// The report of a finished scan: the object's tags, or the lack of them.
void Report(ScriptFrame& frame, ZMObjectBase* self, const CValue& name) {
    frame.line(90);
    CValue text = "";
    const CValue words = frame.call(fn_scrWikiGetTags);
    if (frame.call(fn_asset_has_any_tag, name, words).truth()) {
        const CValue tags = frame.call(fn_asset_get_tags, name, 0);
        const int32_t n = frame.call(fn_array_length, tags).toInt();
        // The separator is left out after the last tag, so three tags read "A - B - C".
        for (int32_t i = 0; i < n; ++i) text = text + frame.call(fn_string, tags[i]) + (i < n - 1 ? " - " : "");
        if (DebugLog_On())
            frame.call(fn_scr_debugmsg, CValue("TAGS: ") + frame.call(fn_string, text) + " ISCAN: " +
                                            frame.call(fn_string, Global(gv_iScan).get()) + " DONE: " +
                                            frame.call(fn_string, Global(gv_iScanBar).get()) + " / " +
                                            frame.call(fn_string, Global(gv_iScanBarMax).get()));
    } else {
        text = "NOT ENOUGH SCANNER DATA..";
    }
    frame.call(fn_scr_popup, text, kWhite);
    // Gives up the shared target so that another instance can claim it. This one, if still
    // touched, is not claimed again because its progress is no longer 0; the gated object is the
    // exception.
    Global(gv_iScan) = -1;
    if (!GateClosed(self)) {
        Global(gv_wikiMode) = 0;
        Global(gv_canJumpToWiki) = 200;
    }
}

// Contact, claim, fill and completion (the instance is in range and unblocked).
void Scan(ScriptFrame& frame, ZMObjectBase* self, bool gated) {
    frame.line(40);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    // The player is tested with the instance shifted one unit down, so a player just below it
    // counts as touching.
    if (!frame.call(fn_place_meeting, x, y, editor_roles::kScanPointer).truth() &&
        !frame.call(fn_place_meeting, x, y + CValue(1), obj::o_player).truth()) {
        if (Var(self, v_scanSound).get() > CValue(0)) StopTone(frame, self);
        return;
    }
    frame.line(45);
    const CValue bar = Global(gv_iScanBar).get();
    // Tells whether the shared bar has stood still since this instance last came here. If it saw
    // 10 then and sees 12 now, another scan is filling the bar and must not be robbed of the
    // target. A stored 0 counts as standing still, so a first contact may claim.
    const bool stalled = Var(self, v_lastProgress).get() == CValue(0) || Var(self, v_lastProgress).get() == bar;
    // Stored only after the comparison above, which would otherwise always find the two equal.
    Var(self, v_lastProgress) = bar;
    const CValue id = Builtin(self, b_id).get();
    const CValue object = Builtin(self, b_object_index).get();
    if (Global(gv_iScan).get() != id && stalled) {
        if (Var(self, v_scanSound).get() > CValue(0)) StopTone(frame, self);
        // One of the three conditions is enough, but a gated instance cannot claim at all.
        if ((Global(gv_move_fire).get() > CValue(0) || Global(gv_iScan).get() == CValue(-1) ||
             Global(gv_aimDir).get() != CValue(990)) &&
            !gated) {
            const CValue p = frame.call(fn_scrScanGetProgress, object);
            // Objects already scanned are not claimed again, except the terminal, which may be
            // scanned repeatedly.
            if (p == CValue(0) || object == CValue(kGatedObject)) {
                Global(gv_iScan) = id;
                if (DebugLog_On())
                    frame.call(fn_scr_debugmsg, CValue("!!! ISCAN SET TO: ") + frame.call(fn_string, id) +
                                                    " OBJECT INDEX: " + frame.call(fn_string, object));
                // The bar is shared by all instances, so without this reset the new target would
                // start with the fill of the previous one.
                Global(gv_iScanBar) = 0;
                Global(gv_move_fire) = 0;
                if (DebugLog_On())
                    frame.call(fn_scr_debugmsg, CValue("RESET SCAN OBJECT - NEW ID: ") +
                                                    frame.call(fn_string, Global(gv_iScan).get()) + " " +
                                                    frame.call(fn_string, ObjectName(frame, self)));
            }
        }
    }
    // Only the owner of the target goes on. An instance that has just claimed it passes here too
    // and starts filling in the same step.
    if (Global(gv_iScan).get() != id) return;
    frame.line(60);
    CValue done = 0;
    // Without a scan table on the instance, done stays 0 for this step and the table is built
    // below for the following ones. In the loop the last matching row decides, as in scrScanGetId.
    if (frame.call(fn_variable_instance_exists, id, "scanMax").truth()) {
        const CValue names = Var(self, v_objName).get();
        const int32_t n = Var(self, v_scanMax).get().toInt();
        for (int32_t k = 0; k < n; ++k)
            if (names[k] == object) done = ScanDone_Get(CValue(k));
    } else {
        frame.call(fn_scr_editor_init);
    }
    frame.line(70);
    if (Global(gv_iScanBar).get() < Global(gv_iScanBarMax).get() && Global(gv_dialog) == "") {
        if (Var(self, v_hit).get() < CValue(0.1)) Var(self, v_hit) = 1;
        // An object that is already recorded fills the bar in one step. A new one with a maximum
        // of 100, for example, would need 50.
        if (done == CValue(0))
            Global(gv_iScanBar) += 2;
        else
            Global(gv_iScanBar) = Global(gv_iScanBarMax).get();
        frame.call(fn_scr_sfx, 6);
        Var(self, v_scanSound) = 1;
        // Completion therefore waits for a later step, when the bar is found full.
        return;
    }
    frame.line(80);
    if (Var(self, v_scanSound).get() > CValue(0)) StopTone(frame, self);
    const CValue name = ObjectName(frame, self);
    // This call builds the instance's table anew, so scanMax below belongs to the same table as
    // the id.
    const CValue vav = frame.call(fn_scrScanGetId);
    // Stays true unless this step records a new scan. After a new scan the target and the full bar
    // are left as they are, so the next step finds the entry set and comes to the report.
    bool seen = true;
    if (vav > CValue(-1) && vav < Var(self, v_scanMax).get() && ScanDone_Get(vav) == CValue(0)) {
        const CValue stage = frame.call(fn_scr_stage_getid);
        // Outside the stage table there is no stage to record: report without a reward.
        if (stage > CValue(0) && ScanDone_Set(vav, stage)) {
            seen = false;
            Global(gv_iScanLast) = vav;
            frame.call(fn_scr_sfx, 167);
            const CValue e = frame.call(fn_scr_epmod, 300);
            Global(gv_stage_flash) = 0.1;
            // The same amount, 300 as adjusted by scr_epmod, goes to both energy counters.
            Global(gv_player_energy) += e;
            Global(gv_player_energybuff) += e;
        }
    }
    if (seen) Report(frame, self, name);
}

// In the editor room a built instance that touches the eraser is erased.
void EraserCheck(ScriptFrame& frame, ZMObjectBase* self) {
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionVr)) return;
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), editor_roles::kEraser).truth())
        return;
    frame.line(100);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("*** EDITOR ERASER DETECTED! ") +
                                             frame.call(fn_string, Var(self, v_createdByPlayer).get()) + ">0 " +
                                             frame.call(fn_string, Var(self, v_createdId).get()) + " >0");
    // Only instances with both marks set were placed by the player. Others that touch the eraser
    // are left standing.
    if (Var(self, v_createdByPlayer).get() > CValue(0) && Var(self, v_createdId).get() > CValue(0)) {
        // The editor's slot is cleared by createdId while the instance still exists.
        frame.call(fn_scrEditorDelete, Var(self, v_createdId).get());
        frame.call(fn_instance_destroy);
    }
}

// Filters by view, distance and game state, then hands over to Scan. Both returns give the caller
// no value.
RValue ScrScanStep(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrScanStep, self, other, argc, args);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    // The bounds are strict, and an instance outside the view skips everything below, the eraser
    // check included.
    if (!(Global(gv_view_x).get() < x && x < Global(gv_view_xw).get() && Global(gv_view_y).get() < y &&
          y < Global(gv_view_yh).get()))
        return frame.ret();
    frame.line(5);
    // Measured to a point 12 units above the player's position, as y grows downwards.
    const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(12));
    if (d < CValue(kRange)) {
        // Needs one from each pair: usable or terminal, together with move_up or store_open.
        // Standing at something usable without pressing up does not block scanning.
        const bool busy = Global(gv_player_usable).get() + Global(gv_terminal).get() > CValue(0) &&
                          Global(gv_move_up).get() + Global(gv_store_open).get() > CValue(0);
        // The flags are added up, so any one of them being 1 is enough to block, and busy counts
        // as one more flag.
        const bool blocked = Global(gv_dialog) != "" ||
                             Global(gv_firemode).get() + Global(gv_pause).get() + Global(gv_inventory).get() +
                                     Global(gv_edit).get() + CValue(busy ? 1 : 0) >=
                                 CValue(1);
        if (!blocked) {
            frame.line(20);
            bool isNew = false;
            // haveScanned remembers a finished scan so that the lookup is not repeated. Until then
            // it runs every step, which also notices a scan made on another instance of the same
            // object.
            if (Var(self, v_haveScanned).get() == CValue(0)) {
                const CValue p = frame.call(fn_scrScanGetProgress, Builtin(self, b_object_index).get());
                if (p == CValue(0)) {
                    isNew = true;
                } else {
                    Var(self, v_haveScanned) = 1;
                    if (DebugLog_On())
                        frame.call(fn_scr_debugmsg, CValue("OBJECT ALREADY SCANNED:  ") +
                                                        frame.call(fn_string, ObjectName(frame, self)) +
                                                        "   scanProg: " + frame.call(fn_string, p));
                }
            }
            frame.line(30);
            // With skill 7 active, unscanned objects in range get a hit value of 0.3, which then
            // creeps up by 0.002 a step. isNew must be settled before this point.
            if (frame.call(fn_scr_skill_active, 7) > CValue(0) && Global(gv_player_shield).get() > CValue(0) &&
                Global(gv_player_psi).get() > Global(gv_player_psimin).get() && isNew) {
                if (Var(self, v_hit).get() == CValue(0))
                    Var(self, v_hit) = 0.3;
                else
                    Var(self, v_hit) += 0.002;
            }
            // Only the terminal itself is barred from being claimed. Other objects in that room
            // can be scanned, though Report does not open the encyclopedia while the gate is
            // closed.
            const bool gated =
                GateClosed(self) && Builtin(self, b_object_index).get() == CValue(kGatedObject);
            Scan(frame, self, gated);
        }
    }
    frame.line(99);
    // Outside the range and blocking tests, so an instance in view can be erased however far the
    // player is and whatever is open.
    EraserCheck(frame, self);
    return frame.ret();
}

GameScript g_script("scrScanStep", &ScrScanStep);

}  // namespace
