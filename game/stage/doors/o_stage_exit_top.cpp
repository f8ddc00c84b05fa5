// o_stage_exit_top: the top piece of an exit; it moves back by its height in
// the room (a thirty-second of its y), so a lower top draws behind a higher one.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_top_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_depth) = Builtin(self, b_depth).get() + Builtin(self, b_y).get() / CValue(32);
}

GameEvent g_create("o_stage_exit_top", EVENT_CREATE, 0, &Create);

}  // namespace
