// objBossPurple: the purple boss. Its movement's phase machine does the fight;
// its own events make the four orbiting balls, play the pose sprites the
// movement asks for once from the end of the idle cycle, make it angry on
// contact with the player (and then hurt a touching player now and then),
// and light one fire pillar below it when it lands back at its home height.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kBallDepth = 40;
constexpr double kAngerFrames = 60;
// Contact hurts when a roll of 0-100 comes out above this.
constexpr double kHurtRoll = 50;
constexpr double kCalmPhase = 3;
constexpr double kLandingPhase = 8;
constexpr double kPillarBelowHome = 128;
constexpr double kOverlayFrameSpeed = 0.1;

// One orbiting ball at the boss, `depthOffset` from the boss's depth.
CValue Ball(ScriptFrame& frame, ZMObjectBase* self, double depthOffset) {
    return frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), ReadBuiltin(self, b_depth) + CValue(depthOffset),
                      obj::objBossPurpleBalls);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossPurple_Create_0, self, other);
    frame.line(1);
    Var(self, v_iPhase) = 0;
    Var(self, v_iWait) = 60;
    Var(self, v_iFire) = 0;
    Var(self, v_iAngry) = 0;
    Var(self, v_iFireCd) = 90;
    Var(self, v_canFlame) = 0;
    Var(self, v_tImg) = 0;
    frame.line(8);
    frame.call(fn_scr_enemy_init);
    frame.line(9);
    frame.call(fn_scr_boss_init);
    frame.line(10);
    if (frame.call(fn_instance_exists, obj::objBossPurpleBalls).truth()) return;
    Ball(frame, self, -kBallDepth);
    frame.line(12);
    const CValue second = Ball(frame, self, kBallDepth);
    for (ZMObjectBase* ball : frame.with(second)) Builtin(ball, b_image_angle) = 180;
    frame.line(14);
    const CValue third = Ball(frame, self, -kBallDepth);
    for (ZMObjectBase* ball : frame.with(third)) {
        Builtin(ball, b_image_angle) = 180;
        Var(ball, v_iAngo) = -1;
    }
    frame.line(19);
    const CValue fourth = Ball(frame, self, kBallDepth);
    for (ZMObjectBase* ball : frame.with(fourth)) {
        Builtin(ball, b_image_angle) = 0;
        Var(ball, v_iAngo) = -1;
    }
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossPurple_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

// The end of a cycle: a pose gives way to the idle sprite, and the idle
// sprite to a pose the movement asked for.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossPurple_Other_7, self, other);
    frame.line(1);
    const CValue sprite = Var(self, v_sprite).get();
    if (sprite != CValue(spr::purple_boss_idle)) {
        Var(self, v_sprite) = spr::purple_boss_idle;
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
        return;
    }
    frame.line(6);
    const CValue next = Var(self, v_spriteNext).get();
    if (next != sprite && next != CValue(0)) {
        Var(self, v_sprite) = next;
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
        Var(self, v_spriteNext) = 0;
    }
}

// Contact makes a calm boss angry; an angry one (outside its ring phase) shows
// its anger, counts it down and hurts a touching player about every other frame.
void Anger(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    const bool hit = frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_player).truth();
    frame.line(2);
    if (Var(self, v_iAngry).get() == CValue(0)) {
        if (hit) Var(self, v_iAngry) = kAngerFrames;
        return;
    }
    if (Var(self, v_phase).get() == CValue(kCalmPhase)) return;
    frame.line(6);
    frame.call(fn_draw_sprite, spr::spr_602, -1, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(7);
    if (Var(self, v_iAngry).get() > CValue(0))
        Var(self, v_iAngry) -= 1;
    else
        Var(self, v_iAngry) = 0;
    frame.line(9);
    if (hit && frame.call(fn_irandom, 100) > CValue(kHurtRoll))
        frame.call(fn_scr_hpup, -(CValue(1) + Global(gv_hardmode).get() + Global(gv_hardcore).get()));
}

// Back at its home height in its landing phase it lights one pillar below
// itself, unless a pillar still stands; it arms again outside that phase.
void LandingPillar(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(18);
    if (Var(self, v_phase).get() != CValue(kLandingPhase)) {
        Var(self, v_canFlame) = 1;
        return;
    }
    const CValue yy = Var(self, v_yy).get();
    if (ReadBuiltin(self, b_y) == yy && Var(self, v_canFlame).get() == CValue(1) &&
        !frame.call(fn_instance_exists, obj::objAttackPillar2).truth()) {
        frame.line(21);
        frame.call(fn_instance_create_depth, ReadBuiltin(self, b_x), yy + CValue(kPillarBelowHome), ReadBuiltin(self, b_depth) + CValue(10),
                   obj::objAttackPillar2);
        Var(self, v_canFlame) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossPurple_Draw_0, self, other);
    Anger(frame, self);
    frame.line(14);
    if (Global(gv_stop).get() == CValue(0)) Var(self, v_tImg) += kOverlayFrameSpeed;
    frame.line(15);
    frame.call(fn_draw_sprite, spr::spr_608, frame.call(fn_floor, Var(self, v_tImg).get()), ReadBuiltin(self, b_x),
               ReadBuiltin(self, b_y));
    frame.line(16);
    frame.call(fn_scr_enemy_draw);
    LandingPillar(frame, self);
}

GameEvent g_create("objBossPurple", EVENT_CREATE, 0, &Create);
GameEvent g_step("objBossPurple", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("objBossPurple", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("objBossPurple", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
