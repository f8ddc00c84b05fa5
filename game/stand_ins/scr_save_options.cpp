// Stand-in for scr_save_options(): asks the controller for an options save
// (saveOptions), which its step carries out.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_saveOptions("saveOptions");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_save_options", self, other, result, argc, argv);
    frame.line(1);
    for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_saveOptions) = 1;
    return frame.ret();
}

GameScript g_script("scr_save_options", &Script);

}  // namespace
