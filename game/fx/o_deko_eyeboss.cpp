// o_deko_eyeboss: a still boss-room ornament.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Freezes the animation at creation; with no other event registered here, the ornament keeps the
// frame it starts on unless other code changes it.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_eyeboss_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
}

GameEvent g_create("o_deko_eyeboss", EVENT_CREATE, 0, &Create);

}  // namespace
