// o_face2: a placed face that animates slowly for as long as its room lasts.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_face2_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.05;
}

GameEvent g_create("o_face2", EVENT_CREATE, 0, &Create);

}  // namespace
