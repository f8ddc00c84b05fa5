// o_stage_exitmark: the invisible mark an exit places where it stands when it
// leads to one of the first rooms.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exitmark_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
}

GameEvent g_create("o_stage_exitmark", EVENT_CREATE, 0, &Create);

}  // namespace
