// o_enemy_turret: a gun emplacement on a floor, ceiling or wall. It opens for
// a player near and level with it, fires along its axis while on screen,
// closes after a while without a target and dies into a wreck. The core sets
// it up, hurts it and draws it; its step is its own.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_turret.h"
#include "game/enemies/folder_names.h"

namespace {

// Steps an open turret waits without a target before it closes.
constexpr double kResetWait = 60;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_turret_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 0.1;
    Var(self, v_state) = 0;
    Var(self, v_range) = 160;
    Var(self, v_sprite) = spr::turret_closed;
    Var(self, v_downanim) = spr::turret_wreck;
    Var(self, v_iDestroy) = 0;
    Var(self, v_mylight) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_hpmax) = 16;
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Var(self, v_firecd_init) = 60;
    Var(self, v_firecd) = Var(self, v_firecd_init).get();
    Var(self, v_reset_cd) = kResetWait;
    Var(self, v_lr) = frame.call(fn_choose, -1, 1);
    frame.line(18);
    frame.call(fn_scr_stop_init);
}

// The player's shots; a turret shot down to no hit points is dying.
void Damage(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(4);
    frame.call(fn_scr_enemy_damage);
    if (Var(self, v_hp).get() <= CValue(0)) Var(self, v_iDestroy) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_turret_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_deko).get() == CValue(1)) {
        frame.call(fn_scr_enemy_deko);
        return;
    }
    frame.line(2);
    frame.call(fn_scr_stop_handling);
    frame.call(fn_scrScanStep);
    frame.line(3);
    if (Global(gv_stop).get() < CValue(1)) EnemyTurret_Work(frame, self, &Damage);
    EnemyTurret_Death(frame, self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_turret_Other_7, self, other);
    frame.line(1);
    const CValue state = Var(self, v_state).get();
    if (state == CValue(3)) {
        Var(self, v_state) = 0;
    } else if (state == CValue(2)) {
        Var(self, v_reset_cd) = kResetWait;
        Builtin(self, b_image_index) = 0;
    } else if (state == CValue(1)) {
        Var(self, v_reset_cd) = kResetWait;
        Var(self, v_state) = 2;
    } else if (state == CValue(0)) {
        Builtin(self, b_image_index) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_turret_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_turret_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

GameEvent g_create("o_enemy_turret", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_turret", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_enemy_turret", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_enemy_turret", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("o_enemy_turret", EVENT_DESTROY, 0, &Destroy);

}  // namespace
