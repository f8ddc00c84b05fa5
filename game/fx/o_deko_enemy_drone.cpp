// o_deko_enemy_drone: a dormant drone in the background, animating at its own slow pace.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_enemy_drone_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.1, 0.2);
}

GameEvent g_create("o_deko_enemy_drone", EVENT_CREATE, 0, &Create);

}  // namespace
