// uls_get_light_range(light): the base radius of the light (the first instance when an object is given);
// undefined when there is none.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_get_light_range, self, other, argc, args);
    frame.line(1);
    for (ZMObjectBase* it : frame.with(frame.arg(0))) {
        frame.line(2);
        return frame.ret(Var(it, v_light_initial_radius).get());
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_get_light_range, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_get_light_range) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_get_light_range", &Script);
GameGlobalScript g_file("uls_get_light_range", 10, &FileInit);

}  // namespace
