// scr_inv_armor(n): the player's armour: the contributions of the six worn body
// mods (feet, legs, hands, arms, torso, head), raised by the best armour-mod
// skill, times 0.6 and rounded, plus the flat bonus of the best iron-skin skill.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_armor, self, other, argc, args);
    frame.line(1);
    auto learned = [&](int32_t skill) { return frame.call(fn_scr_skill_active, skill) == CValue(1); };
    const bool skin3 = learned(61), skin2 = learned(56), skin1 = learned(49);
    const bool mod3 = learned(39), mod2 = learned(34), mod1 = learned(25);
    frame.line(2);
    CValue sum = 0;
    for (int32_t row : {7, 6, 3, 2, 4, 1}) sum = sum + frame.call(fn_scrInvGetStats, Inv_Cell(row, 2), Inv_Cell(row, 4), 2);
    frame.line(3);
    const double p = mod3 ? 0.1 : mod2 ? 0.07 : mod1 ? 0.05 : 0;
    const double bonus = skin3 ? 6 : skin2 ? 4 : skin1 ? 2 : 0;
    frame.line(4);
    const CValue total = frame.call(fn_round, (sum + sum * CValue(p)) * CValue(0.6)) + CValue(bonus);
    return frame.ret(total);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_armor, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_armor) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_armor", &Script);
GameGlobalScript g_file("scr_inv_armor", 10, &FileInit);

}  // namespace
