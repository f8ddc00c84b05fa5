// o_bulletrota: the rotating shot. It starts slowly, gains 0.1 of speed a step
// up to 2, steers towards the player's height, ends at its first contact with
// two impacts and a flash, and fizzles on enemies once it has flown 30 steps.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/enemy_shot.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletrota_Create_0, self, other);
    frame.line(1);
    EnemyShot_InitFlight(self, CValue(1) + Global(gv_hardmode).get() + Global(gv_hardcore).get());
    frame.line(7);
    frame.call(fn_scr_sfx, 48);
    frame.line(8);
    if (ReadBuiltin(self, b_fps_real) > CValue(62)) frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0, obj::smoke_puff);
    frame.line(9);
    Builtin(self, b_hspeed) = -(ReadBuiltin(self, b_image_xscale) * CValue(0.1));
    frame.line(10);
    Var(self, v_blind) = frame.call(fn_irandom, 3);
    if (Var(self, v_blind).get() == CValue(1)) Builtin(self, b_vspeed) = frame.call(fn_choose, -0.1, -0.2);
    frame.line(13);
    frame.call(fn_scr_sfx, 104);
    frame.line(14);
    EnemyShot_CreateLight(frame, self, 4235519, 4);
    frame.line(15);
    frame.call(fn_scr_stop_init);
}

// Up or down by 0.02 a step towards 12 px above the player's feet, within
// +-0.3, and not while that height lies within 10 px of the shot.
void Steer(ZMObjectBase* self) {
    const CValue target = Global(gv_playery).get() - CValue(12);
    const CValue y = ReadBuiltin(self, b_y);
    if (target > y + CValue(10) && ReadBuiltin(self, b_vspeed) < CValue(0.3)) Builtin(self, b_vspeed) += 0.02;
    if (target < y - CValue(10) && ReadBuiltin(self, b_vspeed) > CValue(-0.3)) Builtin(self, b_vspeed) -= 0.02;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletrota_Step_0, self, other);
    frame.line(1);
    if (!EnemyShot_BeginStep(frame, self)) return;
    frame.line(4);
    if (ReadBuiltin(self, b_speed) < CValue(2)) Builtin(self, b_speed) += 0.1;
    frame.line(5);
    Steer(self);
    frame.line(9);
    const EnemyShotContact contact = EnemyShot_Touch(frame, self);
    if (contact.hit) {
        frame.line(11);
        const CValue x = ReadBuiltin(self, b_x);
        const CValue y = ReadBuiltin(self, b_y);
        EnemyShot_Impact(frame, self, obj::shot_impact);
        frame.call(fn_scr_create_depth, x, y, 100, obj::shot_impact);
        frame.line(13);
        const CValue flash = frame.call(fn_scr_create_depth, x, y, -400, obj::o_attack_circle);
        frame.call(fn_scr_sfx, 70);
        for (ZMObjectBase* f : frame.with(flash)) Builtin(f, b_image_speed) = 2;
        frame.line(16);
        if (contact.player) frame.call(fn_scr_hpup, -(Global(gv_dmg_bullet).get() * CValue(2)));
        Var(self, v_iDestroy) = 1;
    }
    frame.line(19);
    EnemyShot_FlyOn(frame, self);
    frame.line(22);
    if (!EnemyShot_InGrace(self)) EnemyShot_FizzleOnEnemies(frame, self);
    frame.line(28);
    if (EnemyShot_Ending(self)) EnemyShot_Destroy(frame, self);
}

GameEvent g_create("o_bulletrota", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletrota", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
