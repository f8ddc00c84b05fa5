// o_rain_spawn: a placement marker of rainy rooms; it removes itself at once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_rain_spawn_Create_0, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_rain_spawn", EVENT_CREATE, 0, &Create);

}  // namespace
