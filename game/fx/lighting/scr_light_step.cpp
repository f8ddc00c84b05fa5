// scr_light_step(light, x, y): moves a light. A handle of 0 (an owner that
// never made its light) moves nothing, as in the other step scripts.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_light_step, self, other, argc, args);
    frame.line(1);
    if (!frame.call(fn_scrInstanceExists, frame.arg(0)).truth()) return frame.ret();
    frame.line(2);
    if (frame.arg(0) == CValue(0)) return frame.ret();
    for (ZMObjectBase* it : frame.with(frame.arg(0))) {
        frame.line(3);
        Builtin(it, b_x) = frame.arg(1);
        Builtin(it, b_y) = frame.arg(2);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_light_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_light_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_light_step", &Script);
GameGlobalScript g_file("scr_light_step", 10, &FileInit);

}  // namespace
