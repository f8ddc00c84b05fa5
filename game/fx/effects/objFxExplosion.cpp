// objFxExplosion: fires nine explosions round its position, one schedule
// slot after another, after a quiet lead-in as long as the series, and goes
// after the last. A slot fires once its count reaches 0 or passes it, so a
// fractional duration ends as a whole one does.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

constexpr double kFired = -1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFxExplosion_Create_0, self, other);
    frame.line(1);
    Var(self, v_iTimer) = 200;
    Var(self, v_iExMax) = 8;
    Var(self, v_iRangeX) = 128;
    Var(self, v_iRangeY) = 128;
    Var(self, v_iExInit) = 1;
    frame.line(6);
    Var(self, v_iEx) = frame.call(fn_array_create, 9, 0);
}

// The schedule: slot k fires somewhere in the k-th eighth of the duration,
// slot 8 at its end.
void BuildSchedule(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue timer = Var(self, v_iTimer).get();
    const CValue t = timer / CValue(8);
    Var(self, v_iEx)[8] = timer;
    for (int k = 7; k >= 1; --k) {
        const int64_t low = (t * CValue(k - 1)).toInt64();
        const int64_t high = (t * CValue(k)).toInt64();
        Var(self, v_iEx)[k] = frame.call(fn_irandom_range, low, high);
    }
    Var(self, v_iEx)[0] = 0;
    Var(self, v_iExInit) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFxExplosion_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_iExInit).get() == CValue(1)) {
        BuildSchedule(frame, self);
        return;
    }
    frame.line(14);
    if (Var(self, v_iTimer).get() > CValue(0)) {
        Var(self, v_iTimer) -= 1;
        return;
    }
    frame.line(18);
    const int64_t last = Var(self, v_iExMax).get().toInt64();
    for (int64_t i = 0; i <= last; ++i) {
        const int32_t slot = static_cast<int32_t>(i);
        if (Var(self, v_iEx)[slot] > CValue(0)) Var(self, v_iEx)[slot] = Var(self, v_iEx)[slot] - CValue(1);
        const CValue left = Var(self, v_iEx)[slot];
        if (left <= CValue(0) && left > CValue(kFired)) {
            frame.line(21);
            const int64_t rx = Var(self, v_iRangeX).get().toInt64();
            const int64_t ry = Var(self, v_iRangeY).get().toInt64();
            const CValue dx = frame.call(fn_irandom_range, -rx, rx);
            const CValue dy = frame.call(fn_irandom_range, -ry, ry);
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() + dy, -400,
                       obj::o_fx_explosion);
            if (i == last)
                frame.call(fn_instance_destroy);
            else
                Var(self, v_iEx)[slot] = kFired;
        }
    }
}

GameEvent g_create("objFxExplosion", EVENT_CREATE, 0, &Create);
GameEvent g_step("objFxExplosion", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
