// The boss spawners' shared rise (see boss_spawner.h).
#include "game/builtin_names.h"
#include "game/enemies/bosses/boss_spawner.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

// Drives a spawner from dormant to risen through fields kept on the instance. Init must run first,
// since the other calls read what it sets. Active gates the rise, Rise moves it one step per call,
// and Due and PlaceBoss handle the handover to the boss.
constexpr double kRed = 255;
constexpr double kRiseHeight = 72;
// From 0.1 the speed gains 0.02 a step, so it takes about 45 steps and 24 px to reach 1.
constexpr double kStartSpeed = 0.1, kTopSpeed = 1, kSpeedGain = 0.02;
constexpr double kStartSound = 56;

}  // namespace

void BossSpawner_Init(ZMObjectBase* self) {
    Builtin(self, b_image_speed) = 0;
    Var(self, v_mylight) = 0;
    Var(self, v_unlockid) = 1;
    Var(self, v_unlockid2) = 2;
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_ym) = kRiseHeight;
    Var(self, v_ys) = kStartSpeed;
    Var(self, v_spawn) = 0;
    Var(self, v_sfx) = 1;
}

bool BossSpawner_Active(ScriptFrame& frame, ZMObjectBase* self) {
    if (Global(gv_stop).get() != CValue(0)) return false;
    const CValue unlock = Global(gv_stage_unlock).get();
    const CValue stage = Global(gv_stage_id).get();
    const CValue sum = EnemyCell(unlock, stage, Var(self, v_unlockid).get()) +
                       EnemyCell(unlock, stage, Var(self, v_unlockid2).get());
    // Two slots at 1 give 2 and pass; a single slot at 1 doesn't.
    return sum > CValue(1) && !frame.call(fn_scrInstanceExists, obj::boss_hold).truth();
}

bool BossSpawner_Rise(ScriptFrame& frame, ZMObjectBase* self, double imageSpeed) {
    if (Var(self, v_sfx).get() > CValue(0)) {
        frame.call(fn_scr_sfx, kStartSound);
        Var(self, v_sfx) = 0;
    }
    Builtin(self, b_image_speed) = imageSpeed;
    // 0 stands for no light yet, so the first step creates it and later ones move it.
    if (Var(self, v_mylight).get() != CValue(0))
        frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
    else
        Var(self, v_mylight) =
            frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kRed);
    // Tested before moving: from y 200 the top is 128, which the last step may pass by a fraction.
    if (Builtin(self, b_y).get() <= Var(self, v_yy).get() - Var(self, v_ym).get()) return true;
    Builtin(self, b_y) -= Var(self, v_ys).get();
    if (Var(self, v_ys).get() < CValue(kTopSpeed)) Var(self, v_ys) += kSpeedGain;
    return false;
}

bool BossSpawner_Due(ZMObjectBase* self) { return Var(self, v_spawn).get() == CValue(1); }

void BossSpawner_PlaceBoss(ScriptFrame& frame, ZMObjectBase* self, double depth, int32_t boss) {
    // The speed steps leave y fractional, hence the rounding. Call this once per spawner, as it
    // doesn't clear spawn.
    frame.call(fn_scr_create_depth, frame.call(fn_round, Builtin(self, b_x).get()),
               frame.call(fn_round, Builtin(self, b_y).get()), depth, boss);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}
