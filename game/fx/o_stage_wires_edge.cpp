// o_stage_wires_edge: the edge of hanging wires showing one of three frames.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_wires_edge_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = frame.call(fn_irandom, 2);
}

GameEvent g_create("o_stage_wires_edge", EVENT_CREATE, 0, &Create);

}  // namespace
