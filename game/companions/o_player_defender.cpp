// o_player_defender: a companion riding 14 px above the player. Touching an
// enemy leaves a damage marker, flashes, plays a sound and flips the drawing
// at the next animation end; then it cannot be hit for a second.
#include "engine/code/script_api.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/companions/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Keeps a defender on the player and turns contacts into hits. Step works in a fixed order: stop
// while the game is held, start the animation, move, count the cool-down, then test for contact.
// Contact goes through Struck, which raises v_washit for AnimationEnd to use up and reloads
// v_candmg for Step to count down. Create loads v_candmg too, so a new defender cannot be hit in
// its first second either.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_defender_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_angle) = 0;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_startAnim) = 0;
    Var(self, v_washit) = 0;
    // The count includes this instance, so the third defender gets 3 and starts on frame 6. It is
    // taken once, at creation.
    Var(self, v_iamNo) = frame.call(fn_instance_number, obj::o_player_defender);
    Var(self, v_candmg) = Builtin(self, b_room_speed).get();
}

// The first frame of the defender's animation by its number among the defenders.
int StartFrame(const CValue& number) {
    if (number == CValue(2)) return 13;
    if (number == CValue(3)) return 6;
    if (number == CValue(4)) return 19;
    return 0;
}

void Struck(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_hit) = 1;
    Var(self, v_washit) = 1;
    Var(self, v_candmg) = Builtin(self, b_room_speed).get();
    frame.call(fn_scr_sfx, snd::hit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_defender_Step_0, self, other);
    frame.line(1);
    if ((Global(gv_hardmode).get() == CValue(0) && Global(gv_inventory).get() != CValue(0)) ||
        Global(gv_pause).get() + Global(gv_stop).get() != CValue(0)) {
        // Clearing v_startAnim makes the animation begin again from its start frame after the
        // hold, not from where it stopped.
        Builtin(self, b_image_speed) = 0;
        Var(self, v_startAnim) = 0;
        return;
    }
    frame.line(6);
    // Defenders released together wait for the same global blink, so their start frames stay
    // apart.
    if (Var(self, v_startAnim).get() == CValue(0) && Global(gv_blink).get() == CValue(1)) {
        Builtin(self, b_image_index) = StartFrame(Var(self, v_iamNo).get());
        Builtin(self, b_image_speed) = 1;
        Var(self, v_startAnim) = 1;
    }
    frame.line(14);
    const CValue x = Global(gv_playerx).get();
    const CValue y = Global(gv_playery).get() - CValue(14);
    Builtin(self, b_x) = x;
    Builtin(self, b_y) = y;
    frame.line(16);
    // The step that counts 1 down to 0 still returns: loaded with 60, contact is tested on the
    // 61st step.
    if (Var(self, v_candmg).get() > CValue(0)) {
        Var(self, v_candmg) -= 1;
        return;
    }
    frame.line(19);
    if (frame.call(fn_place_meeting, x, y, obj::damage_area).truth()) Struck(frame, self);
    frame.line(25);
    // This test runs even when the damage area has just struck, because the cool-down was checked
    // further up.
    if (frame.call(fn_place_meeting, x, y, obj::enemy_parent).truth()) {
        const CValue frameShown = Builtin(self, b_image_index).get();
        const CValue marker = frame.call(fn_instance_create_depth, x, y, 0, obj::o_dronedmg);
        // The marker's own Create has stopped its animation, so it keeps the frame shown on
        // contact.
        for (ZMObjectBase* m : frame.with(marker)) Builtin(m, b_image_index) = frameShown;
        Struck(frame, self);
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_defender_Other_7, self, other);
    frame.line(1);
    // Clearing the flag lets one hit mirror the drawing once, not at every animation end.
    if (Var(self, v_washit).get() == CValue(1)) {
        Builtin(self, b_image_xscale) = CValue(0) - Builtin(self, b_image_xscale).get();
        Var(self, v_washit) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_defender_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_player_defender", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_player_defender", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animationEnd("o_player_defender", EVENT_OTHER, 7, &AnimationEnd);
GameEvent g_draw("o_player_defender", EVENT_DRAW, 0, &Draw);

}  // namespace
