// o_bulletredbig: the big red shot. It tests for contact from its first step
// and ends at its first touch of the player (hurt by the bullet damage), a
// block, the shield or an energy door, and always leaves its end burst turned
// and scaled like itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/enemy_shot.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletredbig_Create_0, self, other);
    frame.line(1);
    EnemyShot_InitFlight(self, 0);
    frame.line(8);
    frame.call(fn_scr_sfx, 53);
    frame.line(9);
    EnemyShot_CreateLight(frame, self, 255, 3);
    frame.line(10);
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletredbig_Step_0, self, other);
    frame.line(1);
    if (!EnemyShot_BeginStep(frame, self)) return;
    frame.line(5);
    const EnemyShotContact contact = EnemyShot_Touch(frame, self);
    if (contact.hit) {
        frame.line(8);
        EnemyShot_Impact(frame, self, obj::shot_impact);
        if (contact.player) frame.call(fn_scr_hpup, -Global(gv_dmg_bullet).get());
        Var(self, v_iDestroy) = 1;
    }
    frame.line(13);
    EnemyShot_FlyOn(frame, self);
    frame.line(16);
    EnemyShot_InGrace(self);
    frame.line(18);
    if (EnemyShot_Ending(self)) {
        frame.line(20);
        const CValue angle = ReadBuiltin(self, b_image_angle);
        const CValue xscale = ReadBuiltin(self, b_image_xscale);
        const CValue yscale = ReadBuiltin(self, b_image_yscale);
        const CValue burst = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 20, obj::o_bulletredbigEnd);
        for (ZMObjectBase* b : frame.with(burst)) {
            Builtin(b, b_image_angle) = angle;
            Builtin(b, b_image_xscale) = xscale;
            Builtin(b, b_image_yscale) = yscale;
        }
        frame.line(26);
        EnemyShot_Destroy(frame, self);
    }
}

GameEvent g_create("o_bulletredbig", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletredbig", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
