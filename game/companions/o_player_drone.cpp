// o_player_drone: the player's robot companion. It hovers behind and above the
// player and glides after it, greets in the first room, checks the planet core
// quests once, hacks the nearest terminal while it has a task, flies to coins,
// and lets the player clear its ability by holding the switch with the gun on it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/companions/companion_motion.h"
#include "game/companions/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Steers the drone once per begin step and lets the quests, the greeting, the hack and the reset
// hang on that step. BeginStep picks a target point beside the player, lets HackTask and then a
// near coin replace it, and hands the result to the shared hover and glide. The light and the
// reset test come after the glide because they need the new position. Progress is kept in instance
// variables set by Create, while the ability, the dialogue and the unlock tables are globals
// shared with the rest of the game.
constexpr double kWhite = 16777215;
constexpr double kLightColour = 16776960;
constexpr double kHover = 4;
// From one bound to the other is 8 px, so a swing takes about 80 steps at 0.1.
constexpr double kHoverStep = 0.1;
constexpr double kGlide = 0.02;
// Used twice: as the reach of the coin search and as the distance to the player below which the
// greeting is spoken.
constexpr double kNear = 256;
constexpr int32_t kHackTerminals = 1;
constexpr int32_t kCoreQuestsUnlocked = 8;

// For reading one cell of a table of rows. QuestCheck does not use it for row 73, which it has to
// change and store back.
CValue Cell(const CValue& table, int32_t row, int32_t column) {
    const CValue cells = table[row];
    return cells[column];
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_drone_Create_0, self, other);
    frame.line(1);
    Companion_Start(self);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    Var(self, v_iSaid) = 0;
    Var(self, v_doTask) = 0;
    // In GameMaker -4 is noone, so the existence test in HackTask fails until a kind of target has
    // been chosen.
    Var(self, v_tarObj) = -4;
    frame.line(15);
    Var(self, v_txtHacked) = frame.call(fn_scr_text, 307);
    // Marks the quest check as still to be done; QuestCheck sets it to 0, so it runs once for each
    // drone created.
    Var(self, v_planetQuest) = 1;
    Var(self, v_changeMode) = 0;
    Var(self, v_canReset) = 1;
    frame.line(19);
    Var(self, v_talkButton) = frame.call(fn_scr_create_depth, x, y - CValue(32), 200, obj::o_stage_showbutton);
    // The button's variables are set only if the creation gave a live instance.
    if (frame.call(fn_instance_exists, Var(self, v_talkButton).get()).truth()) {
        for (ZMObjectBase* button : frame.with(Var(self, v_talkButton).get())) {
            Var(button, v_keytype) = 3;
            Var(button, v_kbtype) = 6;
            Var(button, v_showBut) = 0;
        }
    }
    frame.line(26);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, x, y, 1, kLightColour);
    frame.line(27);
    frame.call(fn_scrScanInit);
    // The one-second tick of the storage offer's cool-down.
    frame.line(28);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_drone_Destroy_0, self, other);
    frame.line(1);
    // The light was made separately in Create and is released through the handle kept there.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_drone_Alarm_0, self, other);
    frame.line(1);
    // Anything at 0 or below is set to 0, so a fraction such as 0.5 goes to -0.5 and is back at 0
    // one tick later.
    if (Global(gv_duvTimer).get() > CValue(0))
        Global(gv_duvTimer) -= 1;
    else
        Global(gv_duvTimer) = 0;
    frame.line(3);
    // An alarm fires once, so it has to be set again for the next second. Companion_Follows is not
    // asked here, so this tick does not depend on it.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

void QuestCheck(ScriptFrame& frame, ZMObjectBase* self, const CValue& room) {
    frame.line(3);
    // A relation of 8 or more sets all three quests in any room. Below that, a room sets just its
    // own: in rm_stage_ionByron with a relation of 5, only quest 10 is set.
    const bool unlocked = Global(gv_player_relations)[7].get() >= CValue(kCoreQuestsUnlocked);
    if (room == CValue(rm::rm_stage_ionByron) || unlocked) frame.call(fn_scrQuestSet, 0, 10);
    if (room == CValue(rm::rm_stage_ionIcar) || unlocked) frame.call(fn_scrQuestSet, 0, 11);
    if (room == CValue(rm::rm_stage_start) || unlocked) frame.call(fn_scrQuestSet, 0, 12);
    frame.line(7);
    if (Global(gv_player_key).get() > CValue(2)) {
        // The row is taken out, changed and stored back as a whole. An entry that is already
        // non-zero is left alone.
        CValue flags = Global(gv_stage_unlock).get()[73];
        if (flags[5] == CValue(0)) {
            flags[5] = 1;
            Global(gv_stage_unlock)[73] = flags;
        }
        frame.call(fn_scrQuestSet, 1, 3);
    }
    frame.line(12);
    const CValue unlock = Global(gv_stage_unlock).get();
    if (Cell(unlock, 114, 3) > CValue(0)) frame.call(fn_scrQuestSet, 1, 10);
    if (Cell(Global(gv_stage_drop).get(), 112, 7) > CValue(0)) frame.call(fn_scrQuestSet, 1, 11);
    if (Cell(unlock, 40, 12) > CValue(0)) frame.call(fn_scrQuestSet, 1, 12);
    frame.line(15);
    Var(self, v_planetQuest) = 0;
}

void FirstRoomLine(ScriptFrame& frame, ZMObjectBase* self, const CValue& room) {
    frame.line(17);
    // 0 stands for nothing to say. In the first room a greeted value of 0 gives text 251 and 1
    // gives text 292, while 2 gives none.
    int32_t line = 0;
    const bool firstRoom = room == CValue(rm::rm_stage_ionStart);
    const CValue greeted = Global(gv_player_relations)[0].get();
    if (greeted == CValue(1) && firstRoom) line = 292;
    if (greeted == CValue(0) && firstRoom) line = 251;
    frame.line(20);
    // Being in any other room ends the greeting for good as far as this code goes: the value 2
    // matches neither line on a later return.
    if (!firstRoom) Global(gv_player_relations)[0] = 2;
    frame.line(21);
    // The line waits while another is on screen: said then, it would only wait in the
    // dialogue's buffer while its conversation already took over the open line's answers.
    if (firstRoom && Var(self, v_iSaid).get() == CValue(0) && line != 0 && Global(gv_dialog).get() == CValue("") &&
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(16)) <
            CValue(kNear)) {
        frame.line(22);
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, line), 0);
        // The text number also serves as the conversation number, so the two must stay equal.
        Global(gv_conversation) = line;
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_minimap) = 1;
        Var(self, v_iSaid) = 1;
    }
}

// The hack task: the nearest terminal of the task's kind becomes the target
// point, and touching it hacks it.
void HackTask(ScriptFrame& frame, ZMObjectBase* self, const CValue& room, CValue& targetX, CValue& targetY) {
    frame.line(30);
    // The task starts by itself only in the first room, with the terminal ability, and while
    // column 1 of the current stage's unlock row is still 0.
    if (room == CValue(rm::rm_stage_ionStart) && Global(gv_player_hack).get() == CValue(kHackTerminals) &&
        Cell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get().toInt(), 1) == CValue(0))
        Var(self, v_doTask) = 1;
    frame.line(32);
    if (!(Var(self, v_doTask).get() > CValue(0))) return;
    if (Global(gv_player_hack).get() == CValue(kHackTerminals)) Var(self, v_tarObj) = obj::objStageTerminal;
    frame.line(34);
    // With no such instance the target point passed in stays as it was and the task stays open for
    // a later step.
    if (!frame.call(fn_instance_exists, Var(self, v_tarObj).get()).truth()) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The nearest terminal is looked up again each step, so the target can change as the drone
    // moves.
    const CValue terminal = frame.call(fn_instance_nearest, x, y, Var(self, v_tarObj).get());
    for (ZMObjectBase* t : frame.with(terminal)) {
        targetX = Builtin(t, b_x).get();
        targetY = Builtin(t, b_y).get() - CValue(32);
    }
    frame.line(37);
    // Contact is tested where the drone stands before this step's glide, not at the target point,
    // which lies 32 px above the terminal.
    if (!frame.call(fn_place_meeting, x, y, terminal).truth()) return;
    for (ZMObjectBase* t : frame.with(terminal)) {
        Var(t, v_iUnlock) = 1;
        Var(t, v_iWin) = 1;
    }
    frame.line(42);
    if (!frame.call(fn_scrInstanceExists, obj::o_fx_ping).truth())
        frame.call(fn_scr_create_depth, x, y, 200, obj::o_fx_ping);
    frame.line(44);
    frame.call(fn_scr_popup, Var(self, v_txtHacked).get(), kWhite);
    Var(self, v_doTask) = 0;
}

// Holding the switch in scanner mode with the gun on the drone for 61 steps
// clears the drone's ability, once per touch.
void TaskReset(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(60);
    if (Global(gv_firemode).get() == CValue(0) && Global(gv_dialog).get() == CValue("") &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_weapon_gun).truth()) {
        if (Global(gv_move_switch_hold).get() > CValue(0) && Var(self, v_canReset).get() > CValue(0)) {
            frame.line(62);
            // The counter goes from 0 to 60 in 60 held steps, and the 61st takes the other branch.
            if (Var(self, v_changeMode).get() < CValue(60)) {
                Var(self, v_changeMode) += 1;
            } else {
                frame.line(65);
                frame.call(fn_scr_popup, "DUV TASK RESET COMPLETED", kWhite);
                Global(gv_stage_flash) = 0.2;
                Global(gv_player_hack) = 0;
                // Blocks a second reset until the gun leaves the drone, the mode changes or a
                // dialogue opens, which leads to the lines at the end.
                Var(self, v_canReset) = 0;
            }
        }
        // Returning here keeps the count when the switch is let go with the gun still on the
        // drone, so a later hold carries on from it.
        return;
    }
    frame.line(72);
    Var(self, v_changeMode) = 0;
    Var(self, v_canReset) = 1;
}

void BeginStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_drone_Step_1, self, other);
    frame.line(1);
    // Nothing below runs while the game is held, so the reset count and the hover pause as well.
    if (!Companion_Follows()) return;
    const CValue room = Builtin(self, b_room).get();
    frame.line(2);
    if (Global(gv_time_room).get() > CValue(2) && Global(gv_dialog).get() == CValue("") &&
        Var(self, v_planetQuest).get() > CValue(0))
        QuestCheck(frame, self, room);
    FirstRoomLine(frame, self, room);
    frame.line(28);
    // The sign of look_dir puts the point behind the player: at x 200 with look_dir 1 it is 168,
    // with -1 it is 232.
    CValue targetX = Global(gv_playerx).get() - CValue(32) * Global(gv_look_dir).get();
    CValue targetY = Global(gv_playery).get() - CValue(32);
    HackTask(frame, self, room, targetX, targetY);
    frame.line(48);
    // Searched after the hack task, so a coin in reach wins over a terminal; -1 means none was
    // found.
    const CValue coin = frame.call(fn_scrInstanceDistance, obj::o_item_coin, kNear);
    if (coin != CValue(-1)) {
        for (ZMObjectBase* c : frame.with(coin)) {
            targetX = Builtin(c, b_x).get();
            targetY = Builtin(c, b_y).get();
        }
    }
    frame.line(52);
    // The offsets must move before the glide, which adds them to the position.
    Companion_Hover(self, kHover, kHoverStep);
    frame.line(54);
    // The same mode and switch that TaskReset counts also stop the glide, so the drone does not
    // drift away from the gun meanwhile.
    const bool held =
        Global(gv_firemode).get() == CValue(0) && Global(gv_move_switch_hold).get() > CValue(0);
    Companion_Glide(frame, self, targetX, targetY, kGlide, held);
    frame.line(57);
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               1, 1, 0, 1, 0.6);
    frame.call(fn_scrScanStep);
    TaskReset(frame, self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_drone_Other_7, self, other);
    Companion_Turn(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_drone_Draw_0, self, other);
    frame.line(1);
    // Nothing else is drawn here, so the returned flag is not needed.
    Companion_Draw(frame);
}

GameEvent g_create("o_player_drone", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_player_drone", EVENT_DESTROY, 0, &Destroy);
GameEvent g_alarm("o_player_drone", EVENT_ALARM, 0, &Alarm0);
// GameMaker runs begin step events ahead of the normal step events, so those find the drone
// already moved.
GameEvent g_beginStep("o_player_drone", EVENT_STEP, EVENT_STEP_BEGIN, &BeginStep);
GameEvent g_animationEnd("o_player_drone", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_player_drone", EVENT_DRAW, 0, &Draw);

}  // namespace
