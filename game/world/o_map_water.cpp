// o_map_water: water decoration of the map rooms, animated at a tenth of a frame per step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_map_water_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.1;
}

GameEvent g_create("o_map_water", EVENT_CREATE, 0, &Create);

}  // namespace
