// o_stage_laserwall32_deko: a harmless laser wall picture animating while
// the game runs.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Sets the running speed at creation, then recomputes it from gv_stop on every step.
constexpr double kSpeed = 0.2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_laserwall32_deko_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = kSpeed;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_laserwall32_deko_Step_0, self, other);
    frame.line(1);
    // With gv_stop at 0 this gives 1 * 0.2 = 0.2, and with 1 it gives 0. It relies on those two
    // values: 2 would yield -0.2 rather than a halt.
    Builtin(self, b_image_speed) = (CValue(1) - Global(gv_stop).get()) * CValue(kSpeed);
}

GameEvent g_create("o_stage_laserwall32_deko", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_laserwall32_deko", EVENT_STEP, 0, &Step);

}  // namespace
