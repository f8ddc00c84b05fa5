// Stand-in for the cryo flag `player_cryo` of the items and saves, not built
// yet: at game start the player does not own the cryo module (0), unless
// something set the flag already. The ghost reads it.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"

namespace {

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_GlobalScript_player_cryo", self, other, argc, args);
    frame.line(1);
    if (!frame.call(fn_variable_global_exists, "player_cryo").truth()) Global(gv_player_cryo) = 0;
    return frame.ret();
}

GameGlobalScript g_file("player_cryo", 10, &FileInit);

}  // namespace
