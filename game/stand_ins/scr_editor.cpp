// Stand-in for scr_editor(): the level editor's per-frame work; there is no editor yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_editor", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_editor", &Script);

}  // namespace
