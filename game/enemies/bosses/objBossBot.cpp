// objBossBot: the bot boss. The common enemy scripts and its movement's
// phase machine do the fight; its own events keep a single bot boss, give the
// movement its counters, and draw the arms while they sit on the body (or
// glide back to it) and the energy shield while the boss cannot be hurt.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kArmsGlide = 0.05;
constexpr double kShieldFade = 0.02;
constexpr double kShieldShrink = 0.01;
constexpr double kShieldReturnScale = 1.2;
constexpr double kShieldFrameSpeed = 0.1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossBot_Create_0, self, other);
    frame.line(1);
    if (frame.call(fn_instance_number, obj::objBossBot) > CValue(1)) frame.call(fn_instance_destroy);
    frame.line(2);
    Var(self, v_iamboss) = 0;
    Var(self, v_iDir) = 0;
    Var(self, v_iPhase) = 0;
    Var(self, v_iPhaseCd) = 0;
    Var(self, v_iWait) = 60;
    Var(self, v_iFire) = 0;
    Var(self, v_iAngry) = 0;
    Var(self, v_iFireCd) = 90;
    Var(self, v_armsY) = Builtin(self, b_y).get();
    Var(self, v_armsSet) = 1;
    Var(self, v_goFire) = 0;
    Var(self, v_shieldImg) = 0;
    Var(self, v_shieldAlpha) = 0;
    Var(self, v_shieldScale) = 1;
    frame.line(16);
    frame.call(fn_scr_enemy_init);
    frame.call(fn_scr_boss_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossBot_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

// The arms: on the body, or gliding back to it once the arm enemies are gone.
void Arms(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(3);
    const bool armsOut = frame.call(fn_instance_number, obj::objBossBotArm) > CValue(0);
    const CValue y = Builtin(self, b_y).get();
    if (Global(gv_stop).get() == CValue(0) && !armsOut) {
        if (ReadVar(self, v_armsSet) != CValue(0)) {
            Var(self, v_armsY) = y;
        } else if (frame.call(fn_round, ReadVar(self, v_armsY)) < frame.call(fn_round, y)) {
            Var(self, v_armsY) = frame.call(fn_lerp, ReadVar(self, v_armsY), y, kArmsGlide);
        } else {
            Var(self, v_armsY) = y;
            Var(self, v_armsSet) = 1;
        }
    }
    frame.line(10);
    if (!armsOut)
        frame.call(fn_draw_sprite, spr::spr_445, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
                   ReadVar(self, v_armsY));
}

// The energy shield shows while the boss cannot be hurt.
void Shield(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(12);
    const CValue alpha = ReadVar(self, v_shieldAlpha);
    if (ReadVar(self, v_takeDamage) == CValue(0)) {
        if (alpha < CValue(1))
            Var(self, v_shieldAlpha) = alpha + CValue(kShieldFade);
        else
            Var(self, v_shieldAlpha) = frame.call(fn_random_range, 0.8, 1);
    } else if (alpha > CValue(0)) {
        Var(self, v_shieldAlpha) = alpha - CValue(kShieldFade);
    }
    frame.line(18);
    if (ReadVar(self, v_shieldAlpha) > CValue(0)) {
        if (ReadVar(self, v_shieldScale) > CValue(1))
            Var(self, v_shieldScale) = ReadVar(self, v_shieldScale) - CValue(kShieldShrink);
        else
            Var(self, v_shieldScale) = 1;
        if (Global(gv_stop).get() == CValue(0)) Var(self, v_shieldImg) = ReadVar(self, v_shieldImg) + CValue(kShieldFrameSpeed);
        const CValue scale = ReadVar(self, v_shieldScale);
        frame.call(fn_draw_sprite_ext, spr::spr_1570, frame.call(fn_round, ReadVar(self, v_shieldImg)),
                   Builtin(self, b_x).get(), Builtin(self, b_y).get(), scale, scale, 0, 0xFFFFFF,
                   ReadVar(self, v_shieldAlpha));
    } else {
        Var(self, v_shieldScale) = kShieldReturnScale;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossBot_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    Arms(frame, self);
    Shield(frame, self);
}

GameEvent g_create("objBossBot", EVENT_CREATE, 0, &Create);
GameEvent g_step("objBossBot", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objBossBot", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
