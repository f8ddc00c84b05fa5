// o_block_3216: a decoration showing one random frame of its sprite, untinted.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Picks a random look once, at creation, and holds it by stopping the animation.
constexpr int kWhite = 16777215;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_3216_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_blend) = kWhite;
    frame.line(2);
    Builtin(self, b_image_speed) = 0;
    frame.line(3);
    // irandom includes its upper bound, hence the count less one: a sprite of 4 frames gives 0 to
    // 3.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
}

GameEvent g_create("o_block_3216", EVENT_CREATE, 0, &Create);

}  // namespace
