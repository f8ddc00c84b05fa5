// o_anker_dirdown: a path anchor that turns a block down.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_anker_dirdown_Create_0, self, other);
    frame.line(1);
    Var(self, v_adir) = 4;
    Var(self, v_mo_dist_set) = 0;
}

GameEvent g_create("o_anker_dirdown", EVENT_CREATE, 0, &Create);

}  // namespace
