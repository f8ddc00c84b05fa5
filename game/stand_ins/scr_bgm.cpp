// Stand-in for scr_bgm(restart, room): selects and starts the music of the room; no music
// plays yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_bgm", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_bgm", &Script);

}  // namespace
