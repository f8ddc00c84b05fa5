// Stand-in for scr_spreadfire(): a burning hazard sets burnable blocks it touches
// alight (the fire pillars call it every burning step); its subsystem is not
// built yet. Does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_spreadfire", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_spreadfire", &Script);

}  // namespace
