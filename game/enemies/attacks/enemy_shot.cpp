// The enemy shots' shared flight (see enemy_shot.h).
#include "game/builtin_names.h"
#include "game/enemies/attacks/enemy_shot.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Carries an enemy shot from launch to end, with its state kept in the shot's own script
// variables. EnemyShot_InitFlight has to run first, since the later calls read the fields it
// fills. A step begins with EnemyShot_BeginStep and stops there when that returns false. The tests
// that follow set iDestroy to 1 rather than removing the shot, so the caller can finish its step
// before it asks EnemyShot_Ending and calls EnemyShot_Destroy.
constexpr double kGrace = 30;

}  // namespace

void EnemyShot_InitFlight(ZMObjectBase* self, const CValue& penetration) {
    Var(self, v_iDestroy) = 0;
    Var(self, v_flytrough) = 0;
    Var(self, v_ftset) = 0;
    Var(self, v_dir) = 0;
    Var(self, v_penetration) = penetration;
    Var(self, v_checkcd) = kGrace;
}

// The comparison is strict: with motionDetail 4, detail level 4 passes motion 0 and level 5 passes
// 1. The returned light goes into mylight, which EnemyShot_FlyOn and EnemyShot_Destroy read.
void EnemyShot_CreateLight(ScriptFrame& frame, ZMObjectBase* self, double colour, double motionDetail) {
    const int motion = Global(gv_details).get() > CValue(motionDetail) ? 1 : 0;
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::light, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0.6, 0.6,
                                      colour, motion, 0.4, 0.2, 0.6, 0);
}

bool EnemyShot_BeginStep(ScriptFrame& frame, ZMObjectBase* self) {
    frame.call(fn_scr_stop_handling);
    if (Attack_Frozen()) return false;
    // A shot at rest keeps the angle it last had.
    if (ReadBuiltin(self, b_speed) != CValue(0)) Builtin(self, b_image_angle) = ReadBuiltin(self, b_direction);
    return true;
}

EnemyShotContact EnemyShot_Touch(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    EnemyShotContact contact;
    // Player and shield are tested first and on their own, so both flags hold true answers; the
    // tests after them stop at the first that succeeds.
    contact.player = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    contact.shield = frame.call(fn_place_meeting, x, y, obj::player_shield).truth();
    contact.hit = contact.player || contact.shield || frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() ||
                  frame.call(fn_place_meeting, x, y, obj::o_stage_door_open).truth() || ReadBuiltin(self, b_speed) == CValue(0);
    return contact;
}

void EnemyShot_Impact(ScriptFrame& frame, ZMObjectBase* self, int32_t effect) {
    // Looks one step ahead: at x 100 with hspeed 8, the effect appears at x 108.
    frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x) + ReadBuiltin(self, b_hspeed), ReadBuiltin(self, b_y) + ReadBuiltin(self, b_vspeed), 100, effect);
}

void EnemyShot_FlyOn(ScriptFrame& frame, ZMObjectBase* self) {
    if (frame.call(fn_scr_outofroom).truth()) Var(self, v_iDestroy) = 1;
    if (frame.call(fn_scr_outofview).truth()) Var(self, v_iDestroy) = 1;
    Attack_StepLight(frame, Var(self, v_mylight).get(), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
}

bool EnemyShot_InGrace(ZMObjectBase* self) {
    // A count of 30 gives true on 30 calls and false on the 31st. It then stays at 0, so later
    // calls return false until a caller sets checkcd again.
    if (Var(self, v_checkcd).get() <= CValue(0)) return false;
    Var(self, v_checkcd) -= 1;
    return true;
}

void EnemyShot_FizzleOnEnemies(ScriptFrame& frame, ZMObjectBase* self) {
    if (!frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::enemy_parent).truth()) return;
    frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -400, obj::shot_fizzle);
    Var(self, v_iDestroy) = 1;
}

bool EnemyShot_Ending(ZMObjectBase* self) { return Var(self, v_iDestroy).get() == CValue(1); }

void EnemyShot_Destroy(ScriptFrame& frame, ZMObjectBase* self) {
    Attack_DestroyLight(frame, Var(self, v_mylight).get());
    frame.call(fn_instance_destroy);
}
