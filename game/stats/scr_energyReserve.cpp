// scr_energyReserve(change): adds energy to the pool, or spends it from the
// reserve tank first and from the pool only for the rest; nothing is clamped.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"

namespace {

// Uses the sign of the argument to choose between adding and spending, and moves the amount
// between two globals, the pool and the reserve. A gain leaves the reserve alone, while a spend
// takes one of three branches by comparing the reserve, read once at the start, with the cost.
RValue ScrEnergyReserve(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_energyReserve, self, other, argc, args);
    const CValue& a = frame.arg(0);
    frame.line(1);
    const CValue r = Global(gv_player_reserve).get();
    frame.line(2);
    if (a >= CValue(0)) {
        Global(gv_player_energy) += a;
        return frame.ret();
    }
    frame.line(4);
    const CValue spend = frame.call(fn_abs, a);
    if (r <= CValue(0)) {
        // The argument is still negative here, so adding it lowers the pool.
        Global(gv_player_energy) += a;
    } else if (r > spend) {
        frame.line(7);
        Global(gv_player_reserve) = r - spend;
    } else {
        frame.line(9);
        // The difference is 0 or negative: a reserve of 30 and a cost of 50 take 20 from the pool.
        Global(gv_player_energy) += r - spend;
        Global(gv_player_reserve) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_energyReserve, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_energyReserve) = Method_New(&ScrEnergyReserve);
    return frame.ret();
}

GameScript g_script("scr_energyReserve", &ScrEnergyReserve);
GameGlobalScript g_file("scr_energyReserve", 10, &FileInit);

}  // namespace
