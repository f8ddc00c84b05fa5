// o_enemy_tankboss: the tank boss. Its movement drives the body and keeps the
// head and tracks on it; the object adds a freeze that costs a hit point per
// step, a pulsing light frame drawn over the body and an animated overlay. A
// won fight hands out its rewards from the Destroy event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// The body sprite's frame that holds the light layer.
constexpr double kLightFrame = 4;
constexpr double kWhite = 16777215;
constexpr double kOverlayStep = 0.05;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tankboss_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_boss_init);
    frame.line(3);
    // The movement sets the body's frame to the weapon mode every step.
    Builtin(self, b_image_speed) = 0;
    frame.line(4);
    Var(self, v_sxImx) = 0;
    Var(self, v_sxImg) = spr::tank_boss_overlay;
    Var(self, v_sxMax) = 8;
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tankboss_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_bossunlocks);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tankboss_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0) && Var(self, v_freezed).get() > CValue(0)) Var(self, v_hp) -= 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tankboss_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.call(fn_draw_sprite_ext, Builtin(self, b_sprite_index).get(), kLightFrame, x, y,
               Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Builtin(self, b_image_angle).get(), kWhite, Global(gv_blink2).get() * CValue(0.5));
    frame.line(3);
    if (Global(gv_stop).get() == CValue(0)) {
        if (Var(self, v_sxImx).get() < Var(self, v_sxMax).get())
            Var(self, v_sxImx) += kOverlayStep;
        else
            Var(self, v_sxImx) = 0;
    }
    frame.line(7);
    frame.call(fn_draw_sprite, Var(self, v_sxImg).get(), frame.call(fn_round, Var(self, v_sxImx).get()), x, y);
}

GameEvent g_create("o_enemy_tankboss", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_enemy_tankboss", EVENT_DESTROY, 0, &Destroy);
GameEvent g_step("o_enemy_tankboss", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_enemy_tankboss", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
