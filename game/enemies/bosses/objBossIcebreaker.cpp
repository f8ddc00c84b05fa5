// objBossIcebreaker: the icebreaker. It carries a saw blade and a top part at
// its right-hand end, launches volleys of vertical rockets once it drives
// (never while one of them is still up), and throws off explosions along its
// body as it is destroyed. The common enemy step moves it by its movement
// script; the common enemy draw shows it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// Where the parts ride on the boss.
constexpr double kSpikeX = 218, kSpikeY = 14;
constexpr double kTopX = 210, kTopY = -20;
// Frames between volley checks at the lowest difficulty, and the cut per level.
constexpr double kRocketWait = 240;
constexpr double kRocketWaitCut = 20;
// Explosions that keep coming every frame near the end stop at this many.
constexpr double kExplosionCap = 8;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossIcebreaker_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.call(fn_scr_boss_init);
    frame.line(3);
    Var(self, v_rocketCd) = 0;
    frame.line(4);
    frame.call(fn_scr_debug_message, "ICEBREAKER CREATED!");
    frame.line(5);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue behind = ReadBuiltin(self, b_depth) + CValue(100);
    Var(self, v_mySpike) = frame.call(fn_scr_create_depth, x + CValue(kSpikeX), y + CValue(kSpikeY), behind,
                                      obj::o_stage_spikes);
    Var(self, v_myTop) = frame.call(fn_scr_create_depth, x + CValue(kTopX), y + CValue(kTopY), behind, obj::icebreaker_top);
}

void Rockets(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    if (ReadVar(self, v_rocketCd) > CValue(0)) {
        Var(self, v_rocketCd) -= 1;
        return;
    }
    if (frame.call(fn_instance_number, obj::o_bossrocket_v) == CValue(0)) {
        frame.line(13);
        const CValue x = ReadBuiltin(self, b_x);
        const CValue y = ReadBuiltin(self, b_y);
        const CValue front = ReadBuiltin(self, b_depth) - CValue(100);
        frame.call(fn_scr_create_depth, x - CValue(16), y - CValue(32), front, obj::o_bossrocket_v);
        frame.call(fn_scr_create_depth, x + CValue(8), y - CValue(32), front, obj::o_bossrocket_v);
        frame.call(fn_scr_create_depth, x + CValue(32), y - CValue(32), front, obj::o_bossrocket_v);
        frame.call(fn_scr_create_depth, x + CValue(220), y - CValue(16), front, obj::lob_rocket);
    }
    frame.line(18);
    Var(self, v_rocketCd) =
        CValue(kRocketWait) - CValue(kRocketWaitCut) * (Global(gv_hardmode).get() + Global(gv_hardcore).get());
}

void Carry(const CValue& part, const CValue& x, const CValue& y) {
    ZMObjectBase* instance = BossInstance(part);
    if (!instance) return;
    Builtin(instance, b_x) = x;
    Builtin(instance, b_y) = y;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossIcebreaker_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    if (ReadVar(self, v_phase) > CValue(1)) Rockets(frame, self);
    frame.line(20);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    Carry(ReadVar(self, v_mySpike), x + CValue(kSpikeX), y + CValue(kSpikeY));
    Carry(ReadVar(self, v_myTop), x + CValue(kTopX), y + CValue(kTopY));
}

// A pair of explosions, one along each half of the body.
void Explosions(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.call(fn_instance_create_depth, x + frame.call(fn_irandom_range, -220, 0),
               y + frame.call(fn_irandom_range, -32, 32), -400, obj::o_fx_explosion);
    frame.call(fn_instance_create_depth, x + frame.call(fn_irandom_range, 0, 220),
               y + frame.call(fn_irandom_range, -32, 32), -400, obj::o_fx_explosion);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossIcebreaker_Draw_0, self, other);
    frame.line(1);
    const CValue hpmax = ReadVar(self, v_hpmax);
    if (ReadVar(self, v_hp) < hpmax * CValue(0.4) && frame.call(fn_irandom, 100) > CValue(98)) Explosions(frame, self);
    frame.line(4);
    if (ReadVar(self, v_hp) < hpmax * CValue(0.2) && frame.call(fn_irandom, 100) > CValue(98)) Explosions(frame, self);
    frame.line(7);
    if (ReadVar(self, v_hp) <= hpmax * CValue(0.1) &&
        frame.call(fn_instance_number, obj::o_fx_explosion) < CValue(kExplosionCap))
        Explosions(frame, self);
    frame.line(10);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_create("objBossIcebreaker", EVENT_CREATE, 0, &Create);
GameEvent g_step("objBossIcebreaker", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objBossIcebreaker", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
