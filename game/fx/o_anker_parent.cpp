// o_anker_parent: the parent of every anchor: path blocks find the nearest one of any kind.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_anker_parent_Create_0, self, other);
    frame.line(1);
    Var(self, v_mo_dist_set) = 0;
}

GameEvent g_create("o_anker_parent", EVENT_CREATE, 0, &Create);

}  // namespace
