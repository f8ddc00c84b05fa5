// Stand-in for scr_fx_hit(): the hit flash of the calling instance; not drawn yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_fx_hit", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_fx_hit", &Script);

}  // namespace
