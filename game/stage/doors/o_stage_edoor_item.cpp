// o_stage_edoor_item: the power core lying in a stage. Touched with fewer
// than four cores found, it sets its flags, recounts global.player_key from
// the four core flags, advances the core quests, plays its sound, asks for a
// save, shows its message and goes; with four it only goes. Near the player
// it glitches the screen; in the Outlands, entered with no core, it glows red.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Create chooses the message and, in one case, a lamp; Step watches for the player and hands a
// pickup to TakeCore, which uses both. The message lives in v_trigid and v_mytext, the lamp handle
// in v_mylight, where 0 means no lamp. Step also drives the screen glitch, whose strength depends
// on the player's distance.
constexpr double kNear = 128;

// The rooms whose message counts the cores: Dronetek HQ, Ice City, Harvester III.
bool CountingRoom(const CValue& room) {
    return room == CValue(rm::rm_stage_emperor) || room == CValue(rm::rm_stage_ionIcity) ||
           room == CValue(rm::rm_stage_ionByronTrap);
}

// Depends on the current core count, so it runs in Create and again after a pickup: with three
// cores Create picks text 417, and taking the fourth changes it to 418.
void ChooseCountMessage(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_trigid) = Global(gv_player_key).get() >= CValue(4) ? 418 : 417;
    Var(self, v_mytext) = frame.call(fn_scr_text, Var(self, v_trigid).get());
}

// A missing or short table reads as 0, not seen. Only the upper end is checked, so the index must
// not be negative.
CValue TutorialSeen(int32_t index) {
    const CValue table = Global(gv_stage_tutorial).get();
    if (!table.isArray() || index >= table.length()) return 0;
    return table[index];
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_item_Create_0, self, other);
    frame.line(1);
    // 0 in either id means there is no such flag to set, and TakeCore skips that write.
    Var(self, v_unlockid) = 0;
    Var(self, v_lid) = 0;
    frame.call(fn_scrScanInit);
    frame.line(2);
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_ionDark)) Var(self, v_unlockid) = 5;
    frame.line(3);
    Var(self, v_mylight) = 0;
    frame.line(4);
    // The default text; the room checks below replace it, so their order after this line matters.
    Var(self, v_trigid) = TutorialSeen(63) != CValue(0) ? 61 : 60;
    Var(self, v_mytext) = frame.call(fn_scr_text, Var(self, v_trigid).get());
    frame.line(5);
    if (room == CValue(rm::rm_stage_ionDark)) {
        Var(self, v_trigid) = 298;
        Var(self, v_mytext) = frame.call(fn_scr_text, 298);
    }
    frame.line(6);
    if (CountingRoom(room)) ChooseCountMessage(frame, self);
    frame.line(7);
    Builtin(self, b_image_speed) = 1;
    frame.line(8);
    // The glow is decided once, on creation; a core count that changes later does not add or
    // remove it here.
    if (room == CValue(rm::rm_stage_stone) && Global(gv_player_key).get() == CValue(0))
        Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::light, Builtin(self, b_x).get(),
                                          Builtin(self, b_y).get(), 1, 1, 255, 1, 1, 0.7, 1, 0);
}

void TakeCore(ScriptFrame& frame, ZMObjectBase* self, const CValue& room) {
    frame.line(11);
    const CValue unlockid = Var(self, v_unlockid).get();
    // Both flags are written before the recount below, which would otherwise miss this core.
    if (unlockid != CValue(0)) door_flag_set(frame, unlockid, 1);
    const CValue lid = Var(self, v_lid).get();
    if (lid != CValue(0)) door_table_set(frame, v_stage_drop, Global(gv_stage_id).get(), lid, 1);
    frame.line(13);
    // The count is replaced by the recount rather than raised by one, so it stays in line with the
    // flags.
    Global(gv_player_key) = frame.call(fn_scrGetPowerCores);
    const CValue cores = Global(gv_player_key).get();
    frame.line(14);
    // Three or more cores advance two quests, exactly two advance one, and a first core changes
    // none.
    if (cores > CValue(2)) {
        frame.call(fn_scrQuestSet, 1, 3);
        frame.call(fn_scrQuestSet, 0, 4);
    }
    if (cores == CValue(2)) frame.call(fn_scrQuestSet, 0, 15);
    frame.line(18);
    frame.call(fn_scr_sfx, 35);
    // Asked for after the flags, the count and the quests have changed, so that the save can
    // include them.
    frame.call(fn_scr_save);
    if (Var(self, v_mylight).get() != CValue(0)) frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.line(21);
    // The text chosen in Create was based on the count before this pickup.
    if (CountingRoom(room)) ChooseCountMessage(frame, self);
    frame.line(22);
    frame.call(fn_scr_dialog, Var(self, v_mytext).get(), 0);
    frame.call(fn_instance_destroy);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_item_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    const CValue room = Builtin(self, b_room).get();
    // The Energy Hub shows its core but never gives it.
    if (room != CValue(rm::rm_stage_bossroom) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        // Tests the count from before the pickup, so the fourth core is still taken with three in
        // hand.
        if (Global(gv_player_key).get() < CValue(4)) {
            TakeCore(frame, self, room);
        } else {
            frame.line(25);
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(27);
    // Holds the animation during a freeze. This and the glitch below still run in the step that
    // destroys the core, as the destroy call does not end the event.
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.line(28);
    const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
    if (d < CValue(kNear)) {
        // Strength rises from 0 at 128 px to 1 at the core's box: at 32 px, s is 1 - 32 / 128 =
        // 0.75 and the first argument is 0.15.
        const CValue s = CValue(1) - d / CValue(kNear);
        frame.call(fn_scrGlitch, CValue(0.2) * s, s);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_item_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

// The Draw End event comes after the normal Draw events, so the marker is not covered by what they
// draw.
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_edoor_item_Draw_73, self, other);
    frame.line(1);
    // Sharing the core's frame index keeps the marker in step with it, also when a freeze holds
    // the animation.
    frame.call(fn_draw_sprite, spr::marker, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
               Builtin(self, b_y).get() - CValue(25));
}

GameEvent g_create("o_stage_edoor_item", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_edoor_item", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_edoor_item", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_draw_end("o_stage_edoor_item", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);

}  // namespace
