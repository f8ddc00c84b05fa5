// Stand-in for scrInvSort(mode): sorts the inventory grid by the mode; the
// grid holds nothing to sort yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrInvSort", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrInvSort", &Script);

}  // namespace
