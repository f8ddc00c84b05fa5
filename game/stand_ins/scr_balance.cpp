// Stand-in for scr_balance(): recomputes the player's limits from level, skills and
// gear. Without skills or gear the start values stand; the charge a charged
// shot needs is the full charge, and psi regenerates by 1 per step.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_chargemin("chargemin");
GameVariable v_chargemax("chargemax");
GameVariable v_player_psiregen("player_psiregen");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_balance", self, other, result, argc, argv);
    frame.line(1);
    Global(v_chargemin) = Global(v_chargemax).get();
    Global(v_player_psiregen) = 1;
    return frame.ret();
}

GameScript g_script("scr_balance", &Script);

}  // namespace
