// Stand-in for scr_inv_get_amount(item, f): how many of an item the player
// holds: the amounts of the bag rows 35 down to 11 (45 down to 11 when f is
// above 0) holding the item, plus its storage count when the storage exists.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_variable_global_exists("variable_global_exists");
GameVariable v_invdata("invdata");
GameVariable v_player_storage("player_storage");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_get_amount", self, other, result, argc, argv);
    frame.line(1);
    const CValue item = frame.arg(0);
    const int32_t top = frame.arg(1) > CValue(0) ? 45 : 35;
    const CValue invdata = Global(v_invdata).get();
    CValue total(0.0);
    for (int32_t row = top; row >= 11; --row) {
        const CValue entry = invdata[row];
        if (entry[0] == item) total += entry[1];
    }
    frame.line(2);
    if (frame.call(fn_variable_global_exists, "player_storage").truth())
        total += CValue(Global(v_player_storage).get()[item.toInt()])[0];
    return frame.ret(std::move(total));
}

GameScript g_script("scr_inv_get_amount", &Script);

}  // namespace
