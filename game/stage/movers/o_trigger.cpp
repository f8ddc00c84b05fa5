// o_trigger: an invisible dialogue zone. Once armed by the rule of its id
// (and, below id 70, only while its tutorial has not been shown), the
// player walking in shows text `trigid`; some ids also set an unlock flag,
// hand out the first weapon, switch the fire mode or open the inventory.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Ids from this one up may show again on every visit.
constexpr double kStoryIds = 70;
// The first weapon handed out by id 256 into weapon slot A.
constexpr int32_t kWeaponSlotA = 8;
constexpr int kFirstWeapon = 61;

// Entry `i` of a global array, 0 past its end.
CValue Item(const NameSlot& slot, int i) {
    // A global that is not an array yet also reads as 0, as does a negative index, so callers can
    // test an entry without checking that its array exists.
    const CValue a = Global(slot).get();
    return a.isArray() && i >= 0 && i < a.length() ? a[i] : CValue(0);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_trigger_Create_0, self, other);
    frame.line(1);
    // Zero means unset here: a trigger left at trigid 0 never fires, because Draw asks for an id
    // above 0.
    for (const NameSlot* slot : {&v_trigid, &v_triggered, &v_cantrig, &v_character, &v_unlockid, &v_unlockKill,
                                 &v_showBoth, &v_questTrigger, &v_artifactReq})
        Var(self, *slot) = 0;
    frame.line(2);
    frame.call(fn_scrQuestInit);
}

// The arming rule of the trigger's id: whether it may arm now.
bool ArmingRule(ScriptFrame& frame, ZMObjectBase* self, int id) {
    const bool doubleJump = Item(v_skill, 67) > CValue(0);
    switch (id) {
        case 6:
        case 28: return !doubleJump;
        case 11: return Global(gv_scorecap).get() != CValue(0);
        case 14: {
            // Entry 0 of the unlock list is itself an array. If it is missing or too short, id 14
            // stays unarmed, whereas id 27 below arms.
            const CValue hub = Item(v_stage_unlock, 0);
            return hub.isArray() && hub.length() > 5 && hub[5] == CValue(1);
        }
        case 27: {
            const CValue hub = Item(v_stage_unlock, 0);
            return !(hub.isArray() && hub.length() > 9 && hub[9] > CValue(0));
        }
        case 30: return !(Global(gv_player_skillpoints).get() < CValue(1) || doubleJump);
        case 46: return !(Global(gv_player_skillpoints).get() < CValue(1));
        case 64: return Global(gv_homerun).get() != CValue(0);
        case 256: return !(Item(v_stage_visited, 68) > CValue(0));
        case 333: {
            const CValue quest = Var(self, v_questTrigger).get();
            // With no quest set the trigger arms at once; otherwise it arms only while the quest
            // has no progress.
            return !(quest > CValue(0) && frame.call(fn_scrQuestProgress, quest) > CValue(0));
        }
        case 334:
            // All four conditions must hold together. The weapon value is lowered by 60 before the
            // lookup, so 61 is looked up as 1.
            return Global(gv_autoAimSet).get() > CValue(0) && Global(gv_control_input).get() == CValue(1) &&
                   Global(gv_mouseactive).get() == CValue(0) &&
                   frame.call(fn_scrGetWeaponFiremode, frame.call(fn_scrGetWeapon, 0) - CValue(60)) == CValue(3);
        default: return true;  // 459 and 460 test a condition but arm either way
    }
}

// If slot A holds no array, nothing changes: neither the fire mode nor the popup follows.
void HandOutFirstWeapon(ScriptFrame& frame) {
    CValue row = Item(v_invdata, kWeaponSlotA);
    if (!row.isArray()) return;
    row[2] = kFirstWeapon;
    row[3] = 1;
    row[4] = 1;
    Global(gv_invdata)[kWeaponSlotA] = row;
    Global(gv_firemode) = 1;
    frame.call(fn_scr_popup, "BURST PISTOL ACTIVATED!", 16777215);
}

// Makes no checks of its own; Draw must have tested that the trigger is open, armed, not yet fired
// and touched by the player.
void Fire(ScriptFrame& frame, ZMObjectBase* self, const CValue& trigid) {
    const int id = trigid.toInt();
    frame.line(20);
    for (const NameSlot* slot : {&v_move_up, &v_move_down, &v_move_left, &v_move_right}) Global(*slot) = 0;
    if (id == 256 && frame.call(fn_instance_exists, obj::o_control).truth())
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_showShoot) = 380;
    frame.line(21);
    frame.call(fn_scr_dialog, frame.call(fn_scr_text, trigid), Var(self, v_character).get());
    if (id == 1) Global(gv_questa) = obj::o_item_psi;
    // Ids 23, 6 and 333 outlive this call, and without this mark Draw would fire them again while
    // the player stands in the zone.
    Var(self, v_triggered) = 1;
    frame.line(22);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && door_flag(unlockid) == CValue(0)) door_flag_set(frame, unlockid, 1);
    if (id >= 0) {
        // The new array has id + 1 entries so that index id exists: id 57 makes 58 entries, the
        // last being 57.
        if (!Global(gv_stage_tutorial).get().isArray()) Global(gv_stage_tutorial) = frame.call(fn_array_create, id + 1, 0);
        Global(gv_stage_tutorial)[id] = 1;
    }
    if (id == 57) frame.call(fn_scr_achievements, 8, 100);
    frame.line(23);
    // These ids stay alive because Alarm0 finishes their work 30 steps later; the others are done
    // here.
    if (id == 23 || id == 6 || id == 333)
        Builtin(self, b_alarm, 0) = 30;
    else
        frame.call(fn_instance_destroy);
    frame.line(24);
    // Still reached after the destroy above, since instance_destroy does not end the running
    // event.
    if (id == 256) HandOutFirstWeapon(frame);
    if (id == 261) Global(gv_firemode) = 0;
}

// Runs removal, arming and firing in that order, so a trigger can arm and fire in a single draw.
// v_cantrig is a latch: once it is 1, the arming rule is not asked again, even if its condition
// stops holding.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_trigger_Draw_0, self, other);
    const CValue trigid = Var(self, v_trigid).get();
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth() && Global(gv_loading).get() == CValue(0) &&
        Global(gv_player_exists).get() > CValue(0)) {
        frame.line(2);
        const CValue unlockKill = Var(self, v_unlockKill).get();
        const CValue unlockid = Var(self, v_unlockid).get();
        // Both flags remove the trigger once set, but unlockKill is only read, while unlockid is
        // also the flag that Fire sets.
        if ((trigid == CValue(6) && Item(v_skill, 67) > CValue(0)) ||
            (unlockKill > CValue(0) && door_flag(unlockKill) > CValue(0)) ||
            (unlockid > CValue(0) && door_flag(unlockid) > CValue(0)))
            frame.call(fn_instance_destroy);
        frame.line(3);
        // Id 69 is open only while its tutorial entry is 0, and a missing entry counts as 0. Id 70
        // is open whatever the entry says, though Fire marks it too.
        const bool open = !(trigid < CValue(kStoryIds)) || Item(v_stage_tutorial, trigid.toInt()) == CValue(0);
        if (open && Var(self, v_cantrig).get() == CValue(0)) {
            bool arm = ArmingRule(frame, self, trigid.toInt());
            const CValue artifact = Var(self, v_artifactReq).get();
            // An artifact requirement replaces the id's own rule instead of adding to it: the
            // trigger arms when the result is exactly 1, even if ArmingRule said no.
            if (artifact > CValue(0)) arm = frame.call(fn_scrInvArtifactsGet, artifact) == CValue(1);
            if (arm) Var(self, v_cantrig) = 1;
        }
        frame.line(4);
        if (open && Var(self, v_cantrig).get() != CValue(0) && Var(self, v_triggered).get() == CValue(0) &&
            trigid > CValue(0) &&
            frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
            Fire(frame, self, trigid);
        frame.line(5);
        if (trigid == CValue(463) && door_flag(6) > CValue(0)) frame.call(fn_instance_destroy);
    }
    frame.line(6);
    // Having its own draw event turns off the default drawing, so the zone appears only in this
    // debug branch, with its v_cantrig value as text.
    if (Global(gv_zdebug).get() > CValue(0)) {
        frame.call(fn_draw_self);
        frame.call(fn_draw_text_pixel, frame.call(fn_string, Var(self, v_cantrig).get()), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get(), 1, 1, 16777215, 1, 0, 0);
    }
}

// The follow-up of ids 23, 6 and 333, once the dialogue has closed.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_trigger_Alarm_0, self, other);
    const CValue trigid = Var(self, v_trigid).get();
    frame.line(1);
    // Setting showBoth skips the wait below, so id 6 goes on at its first alarm, whatever
    // gv_dialog holds.
    if (trigid == CValue(6)) Var(self, v_showBoth) = 1;
    if (!(Global(gv_dialog).get() == CValue("")) && Var(self, v_showBoth).get() != CValue(1)) {
        Builtin(self, b_alarm, 0) = 30;
        return;
    }
    frame.line(2);
    if (trigid == CValue(23)) {
        // On the run that switches the inventory to 3, the instance is kept; it is destroyed only
        // if the value was 3 already.
        if (Global(gv_inventory).get() != CValue(3)) {
            Global(gv_inventory) = 3;
            Global(gv_rido) = 6;
        } else {
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(3);
    if (trigid == CValue(6)) {
        if (Global(gv_inventory).get() != CValue(2) && Item(v_skill, 67) == CValue(0))
            Global(gv_inventory) = 2;
        else
            frame.call(fn_instance_destroy);
    }
    frame.line(4);
    const CValue quest = Var(self, v_questTrigger).get();
    // Progress is checked first so that a quest already under way is not set again.
    if (quest > CValue(0) && !(frame.call(fn_scrQuestProgress, quest) > CValue(0))) frame.call(fn_scrQuestSet, 0, quest);
}

GameEvent g_create("o_trigger", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_trigger", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_alarm("o_trigger", EVENT_ALARM, 0, &Alarm0);

}  // namespace
