// uls_set_light_animation(light, value): sets the animation switch of every light the target denotes.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Writes the second argument as it stands into the animation variable of each instance the first
// argument resolves to. Nothing else is touched, so the light's current alpha and other values
// stay as they were at the moment of the switch. FileInit makes the same function reachable
// through a global.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_set_light_animation, self, other, argc, args);
    frame.line(1);
    for (ZMObjectBase* it : frame.with(frame.arg(0))) {
        frame.line(2);
        Var(it, v_light_animation) = frame.arg(1);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_set_light_animation, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_set_light_animation) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_set_light_animation", &Script);
GameGlobalScript g_file("uls_set_light_animation", 10, &FileInit);

}  // namespace
