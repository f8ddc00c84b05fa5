// scr_light_destroy(light): removes a light; 0, -4 and a light already gone
// are ignored.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Filters the handle first, then enters the light and destroys it from within, so the caller
// itself stays alive. Owners may therefore pass a handle they never filled or one whose light has
// already gone.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_light_destroy, self, other, argc, args);
    frame.line(1);
    const CValue& light = frame.arg(0);
    // The tests run left to right and stop at the first failure, so the existence check is not
    // called for 0 or -4.
    if (light != CValue(0) && light != CValue(-4) && frame.call(fn_scrInstanceExists, light).truth()) {
        for (ZMObjectBase* it : frame.with(light)) {
            (void)it;
            frame.line(2);
            // Takes no target: it acts on the instance the loop has entered, which is why the loop
            // variable goes unused.
            frame.call(fn_instance_destroy);
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_light_destroy, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_light_destroy) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_light_destroy", &Script);
GameGlobalScript g_file("scr_light_destroy", 10, &FileInit);

}  // namespace
