// o_roomlayer: a room picture that unfolds from a thin strip to its placed
// height and fades in to its placed opacity from its first step on.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Remembers the height and opacity the picture was placed with, collapses it on the first step and
// then grows both back bit by bit. v_imset marks whether that first step has been done.
constexpr double kStartScale = 0.1;
constexpr double kGrowShare = 0.02;
constexpr double kFadeStep = 0.01;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_roomlayer_Create_0, self, other);
    frame.line(1);
    Var(self, v_imsy) = Builtin(self, b_image_yscale).get();
    Var(self, v_imsa) = Builtin(self, b_image_alpha).get();
    Var(self, v_imset) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_roomlayer_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_imset).get() == CValue(0)) {
        frame.line(2);
        // Read again because values set on the instance after Create, such as by room code, would
        // otherwise be lost.
        Var(self, v_imsy) = Builtin(self, b_image_yscale).get();
        Var(self, v_imsa) = Builtin(self, b_image_alpha).get();
        Builtin(self, b_image_yscale) = kStartScale;
        Builtin(self, b_image_alpha) = 0;
        Var(self, v_imset) = 1;
        return;
    }
    frame.line(3);
    const CValue target = Var(self, v_imsy).get();
    // Each step adds 2% of the target, and the else branch removes any overshoot. For a target of
    // 2, 48 steps of 0.04 lead from 0.1 to 2.02, and the next step sets 2. A target at or below
    // 0.1, negative ones included, is set at once.
    if (Builtin(self, b_image_yscale).get() < target)
        Builtin(self, b_image_yscale) += target * CValue(kGrowShare);
    else
        Builtin(self, b_image_yscale) = target;
    frame.line(4);
    // No clamp follows, so the opacity may end up to one 0.01 step above its target.
    if (Builtin(self, b_image_alpha).get() < Var(self, v_imsa).get()) Builtin(self, b_image_alpha) += kFadeStep;
}

GameEvent g_create("o_roomlayer", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_roomlayer", EVENT_STEP, 0, &Step);

}  // namespace
