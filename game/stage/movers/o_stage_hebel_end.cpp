// o_stage_hebel_end: the lever of a one-time pull, left pulled for good with its aqua light.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hebel_end_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_mylight) = frame.call(fn_scr_light_create_deko, spr::beam_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(2), 1, 16776960);
}

GameEvent g_create("o_stage_hebel_end", EVENT_CREATE, 0, &Create);

}  // namespace
