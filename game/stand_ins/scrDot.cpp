// Stand-in for scrDot(amount, kind): adds damage over time to the player: kind 1 burn,
// otherwise poison; no caps or resistances yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_player_burn("player_burn");
GameVariable v_player_poison("player_poison");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrDot", self, other, result, argc, argv);
    frame.line(1);
    if (frame.arg(1) == CValue(1)) {
        Global(v_player_burn) += frame.arg(0);
    } else {
        Global(v_player_poison) += frame.arg(0);
    }
    return frame.ret();
}

GameScript g_script("scrDot", &Script);

}  // namespace
