// scr_load(): asks the controller to load the current slot at its next step
// (loadnow); nothing without a controller or while the game is suspending.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace {

RValue ScrLoad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_load, self, other, argc, args);
    frame.line(1);
    if (Global(gv_iSuspending).get() > CValue(0)) return frame.ret();
    frame.line(2);
    if (self != nullptr && Builtin(self, b_object_index).get() == CValue(obj::o_control)) {
        Var(self, v_loadnow) = 1;
    } else if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_loadnow) = 1;
    }
    return frame.ret();
}

GameScript g_script("scr_load", &ScrLoad);

}  // namespace
