// Stand-in for scr_load(): requests the game load by setting the controller's loadnow,
// unless the game is suspending. No load dispatch serves it yet.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_iSuspending("iSuspending");
GameVariable v_loadnow("loadnow");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_load", self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_iSuspending).get() > CValue(0)) return frame.ret();
    for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_loadnow) = 1;
    return frame.ret();
}

GameScript g_script("scr_load", &Script);

}  // namespace
