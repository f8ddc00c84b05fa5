// Stand-in for scr_player_weapons(): places and aims the player's weapons; there are no weapons yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_player_weapons", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_player_weapons", &Script);

}  // namespace
