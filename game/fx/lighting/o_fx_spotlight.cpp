// o_fx_spotlight: a pulsing aqua light; it steps and draws as its parent does.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"
#include "game/fx/lighting/light_pulse.h"

namespace {

constexpr LightPulseRange kPulse = {0.8, 0.2, 0.002, 0.01};
constexpr double kAqua = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_spotlight_Create_0, self, other);
    light_pulse_start(frame, self, kPulse);
    Builtin(self, b_image_blend) = kAqua;
}

GameEvent g_create("o_fx_spotlight", EVENT_CREATE, 0, &Create);

}  // namespace
