// Stand-in for scr_save(): requests a game save by setting the controller's
// savenow, unless the game is suspending. No save dispatch serves it yet.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_iSuspending("iSuspending");
GameVariable v_savenow("savenow");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_save", self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_iSuspending).get() > CValue(0)) return frame.ret();
    for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_savenow) = 1;
    return frame.ret();
}

GameScript g_script("scr_save", &Script);

}  // namespace
