// obj_slope: a large sample caster with a sloped top.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_slope_Create_0, self, other);
    frame.line(1);
    frame.call(fn_uls_collider_define_shape_custom, -128, 0, 128, -128, 128, 128, -128, 128);
}

GameEvent g_create("obj_slope", EVENT_CREATE, 0, &Create);

}  // namespace
