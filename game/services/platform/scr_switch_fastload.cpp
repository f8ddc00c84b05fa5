// scr_switch_fastload(mode): sets the Switch's fast-load mode; called only on the Switch, and does nothing here.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_switch_fastload", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_switch_fastload", &Script);

}  // namespace
