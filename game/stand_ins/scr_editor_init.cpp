// Stand-in for scr_editor_init(): sets the level editor's state up on the player; there is no editor yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_editor_init", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_editor_init", &Script);

}  // namespace
