// o_fx_message: the glitch message effect. It waits its 120 steps, then its
// glitch message starts once: two glitch bands sweep the view and the glitch
// controller bursts.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

constexpr double kWait = 120;
constexpr int32_t kBands = 2;
constexpr double kBandDepth = -80000;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_message_Create_0, self, other);
    frame.line(1);
    Var(self, v_wait) = kWait;
    Var(self, v_type) = 0;
    Var(self, v_started) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_message_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_started).get() != CValue(0)) return;
    if (Var(self, v_wait).get() > CValue(0)) {
        Var(self, v_wait) -= 1;
        return;
    }
    frame.line(2);
    for (int32_t band = 0; band < kBands; ++band)
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kBandDepth,
                   obj::o_fx_error);
    frame.call(fn_scrGlitch, 1, 1);
    Var(self, v_started) = 1;
}

GameEvent g_create("o_fx_message", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_message", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
