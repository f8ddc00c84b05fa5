// objBossShipTank: a tank on the ship boss's deck. The ship carries it and
// makes it vulnerable; only then does it take part in the common enemy step.
// A badly hurt tank smokes now and then, and its destruction flashes the
// screen, sounds and ends a jetpack flight.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kSmokeBelow = 0.4;

// The smoke alarm's next interval.
CValue SmokeInterval(ScriptFrame& frame) { return frame.call(fn_irandom_range, 16, 40); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossShipTank_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_iVulnerable) = 0;
    Var(self, v_tankId) = frame.call(fn_instance_number, obj::objBossShipTank);
    frame.line(4);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("TANK INIT ID: ") + frame.call(fn_string, Var(self, v_tankId).get()) +
                                             CValue(" POS X: ") + frame.call(fn_string, Builtin(self, b_x).get()));
    frame.line(5);
    Builtin(self, b_alarm, 0) = SmokeInterval(frame);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossShipTank_Destroy_0, self, other);
    frame.line(1);
    Global(gv_stage_flash) = 1;
    frame.line(2);
    frame.call(fn_scr_sfx, 168);
    frame.line(3);
    if (Global(gv_jetpack_time).get() > CValue(0)) Global(gv_jetpack_time) = 0;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossShipTank_Alarm_0, self, other);
    frame.line(1);
    if (Var(self, v_hp).get() < Var(self, v_hpmax).get() * CValue(kSmokeBelow)) {
        const CValue x = Builtin(self, b_x).get() + frame.call(fn_irandom_range, -16, 16);
        const CValue y = Builtin(self, b_y).get() + frame.call(fn_irandom_range, -28, -4);
        const CValue effect =
            frame.call(fn_choose, obj::o_fx_explosion_mini, obj::o_fx_explosion_micro, obj::o_fx_explosion);
        frame.call(fn_scr_create_depth, x, y, -400, effect);
    }
    frame.line(3);
    Builtin(self, b_alarm, 0) = SmokeInterval(frame);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossShipTank_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_iVulnerable).get() > CValue(0)) frame.call(fn_scr_enemy_step);
    frame.line(2);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_create("objBossShipTank", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("objBossShipTank", EVENT_DESTROY, 0, &Destroy);
GameEvent g_alarm("objBossShipTank", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objBossShipTank", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
