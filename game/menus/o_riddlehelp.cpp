// o_riddlehelp: a riddle's help; it keeps its own timing in wait, 400 steps
// from its creation.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr double kWait = 400;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_riddlehelp_Create_0, self, other);
    frame.line(1);
    Var(self, v_wait) = kWait;
}

GameEvent g_create("o_riddlehelp", EVENT_CREATE, 0, &Create);

}  // namespace
