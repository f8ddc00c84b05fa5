// o_deko_clone: a clone tank showing a random frame of its sprite.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_clone_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
}

GameEvent g_create("o_deko_clone", EVENT_CREATE, 0, &Create);

}  // namespace
