// o_stage_neon_purple: a purple neon sign whose light flickers, through stops too.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"
#include "game/fx/neon_sign.h"

namespace {

// Lights the sign once in Create and flickers it on each step through the shared neon_sign helper,
// without testing for a stop. The colour is 0x800080: half-strength blue and red, with no green.
constexpr double kColour = 8388736;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_neon_purple_Create_0, self, other);
    neon_sign::Light(frame, self, kColour);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_neon_purple_Step_0, self, other);
    frame.line(1);
    neon_sign::Flicker(frame, self);
}

GameEvent g_create("o_stage_neon_purple", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_neon_purple", EVENT_STEP, 0, &Step);

}  // namespace
