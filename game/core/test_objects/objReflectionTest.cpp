// objReflectionTest: a debug object that only draws its sprite.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/test_objects/folder_names.h"

namespace {

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objReflectionTest_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
}

GameEvent g_draw("objReflectionTest", EVENT_DRAW, 0, &Draw);

}  // namespace
