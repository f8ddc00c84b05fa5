// Stand-in for scr_bgfxspd_init(): the background effect speeds of the room.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_bgfxspd_init", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_bgfxspd_init", &Script);

}  // namespace
