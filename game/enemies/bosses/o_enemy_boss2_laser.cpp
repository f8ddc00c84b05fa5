// o_enemy_boss2_laser: the second boss's beam. It grows to full height,
// holds for a second, and goes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// Grows the beam through its vertical scale, then lets it stand and removes it, all in Step from
// the values Create sets. From 0.1, adding 0.05 a step, it takes about 18 steps to reach full
// height, and the count of 60 starts to fall only then.
constexpr double kGrowth = 0.05;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss2_laser_Create_0, self, other);
    frame.line(1);
    Var(self, v_timeout) = 60;
    Builtin(self, b_image_speed) = 0.1;
    Builtin(self, b_image_yscale) = 0.1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss2_laser_Step_0, self, other);
    frame.line(1);
    const CValue height = Builtin(self, b_image_yscale).get();
    // One branch runs per step: 60 steps bring the count to 0, and the next one destroys the beam.
    if (height < CValue(1))
        Builtin(self, b_image_yscale) = height + CValue(kGrowth);
    else if (Var(self, v_timeout).get() > CValue(0))
        Var(self, v_timeout) -= 1;
    else
        frame.call(fn_instance_destroy);
}

GameEvent g_create("o_enemy_boss2_laser", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_boss2_laser", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
