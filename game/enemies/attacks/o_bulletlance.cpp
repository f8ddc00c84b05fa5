// o_bulletlance: the lance. It flies straight, tests for contact at its 31st
// step and every 7th after, pierces 2 contacts and one more per hard level,
// hurts the player by twice the bullet damage at each test on the player, and
// is nearly stopped by the shield, which wears it down test by test.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/enemy_shot.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/round_shot.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletlance_Create_0, self, other);
    frame.line(1);
    EnemyShot_InitFlight(self, CValue(2) + Global(gv_hardmode).get());
    frame.line(8);
    frame.call(fn_scr_sfx, 119);
    frame.line(9);
    EnemyShot_CreateLight(frame, self, 4235519, 4);
    frame.line(10);
    frame.call(fn_scr_stop_init);
}

void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(11);
    EnemyShot_FizzleOnEnemies(frame, self);
    frame.line(15);
    const EnemyShotContact contact = EnemyShot_Touch(frame, self);
    const bool laser = RoundShot_TouchesLaser(frame, self);
    frame.line(18);
    if (contact.hit || laser) {
        if (contact.shield) Builtin(self, b_speed) = 0.1;
        frame.line(20);
        RoundShot_UsePenetration(self);
        frame.line(24);
        if (contact.player) frame.call(fn_scr_hpup, -(Global(gv_dmg_bullet).get() * CValue(2)));
    }
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletlance_Step_0, self, other);
    frame.line(1);
    if (!EnemyShot_BeginStep(frame, self)) return;
    frame.line(4);
    EnemyShot_FlyOn(frame, self);
    frame.line(7);
    if (!EnemyShot_InGrace(self)) {
        Contact(frame, self);
        Var(self, v_checkcd) = 6;
    }
    frame.line(28);
    if (EnemyShot_Ending(self)) {
        EnemyShot_Impact(frame, self, obj::shot_impact);
        EnemyShot_Destroy(frame, self);
    }
}

GameEvent g_create("o_bulletlance", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletlance", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
