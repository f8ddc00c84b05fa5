// o_stage_spiderweb2: a spider web showing one of three frames.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"

namespace {

// Chooses a frame once at creation and stops the animation, so the web keeps that look.
GameFunction fn_irandom("irandom");
const BuiltinName b_image_speed("image_speed");
const BuiltinName b_image_index("image_index");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_stage_spiderweb2_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    // irandom includes its bound, so 2 yields frame 0, 1 or 2.
    Builtin(self, b_image_index) = frame.call(fn_irandom, 2);
}

GameEvent g_create("o_stage_spiderweb2", EVENT_CREATE, 0, &Create);

}  // namespace
