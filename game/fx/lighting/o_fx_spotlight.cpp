// o_fx_spotlight: a pulsing aqua light; it steps and draws as its parent does.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_fx_spotlight_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_target_alpha) = 0.8;
    Var(self, v_target_dimme) = 0.2;
    Var(self, v_target_flagg) = 0;
    Var(self, v_target_motion) = 1;
    frame.line(3);
    Var(self, v_target_inc) = frame.call(fn_random_range, 0.002, 0.01);
    Var(self, v_target_dec) = frame.call(fn_random_range, 0.002, 0.01);
    frame.line(4);
    Var(self, v_blendcolor) = 16777215;
    Builtin(self, b_image_blend) = 16776960;
}

GameEvent g_create("o_fx_spotlight", EVENT_CREATE, 0, &Create);

}  // namespace
