// Stand-in for scrControlHotkeys(): the function-key pages and hotkeys; no key is read yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrControlHotkeys", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrControlHotkeys", &Script);

}  // namespace
