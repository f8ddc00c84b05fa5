// o_control: the controller every room of play holds as its first instance.
// For now its Create event only marks the room as started by the controller.
#include "engine/code/script_api.h"
#include "engine/object/object.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_oneTime("oneTime");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_control_Create_0", self, other);
    frame.line(1);
    Var(self, v_oneTime) = 1;
}

GameEvent g_create("o_control", EVENT_CREATE, 0, &Create);

}  // namespace
