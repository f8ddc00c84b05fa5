// o_deko_enemy: a dormant enemy figure that animates and always faces the
// player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Sets the animation speed and the facing anew each step from the global stop flag and the
// player's x.
constexpr double kSpeed = 0.2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_enemy_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = kSpeed;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_enemy_Step_0, self, other);
    frame.line(1);
    // Only a stop value of exactly 1 holds the animation.
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(1) ? 0 : kSpeed;
    frame.line(2);
    // Overwrites the horizontal scale with 1 or -1, so a different width set elsewhere does not
    // last. At equal x the figure gets -1.
    Builtin(self, b_image_xscale) = Global(gv_playerx).get() > Builtin(self, b_x).get() ? 1 : -1;
}

GameEvent g_create("o_deko_enemy", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_deko_enemy", EVENT_STEP, 0, &Step);

}  // namespace
