// scrInvGetEquipBrand(item): the brand an item carries: 1-4 for the four body
// mod sets, 5-9 for the weapon families (75 has none), 10 for scanner mods, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// Checks three separate id groups in turn; they don't overlap, so the order of the tests does not
// affect the result.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvGetEquipBrand, self, other, argc, args);
    const CValue& id = frame.arg(0);
    frame.line(1);
    // Each set covers six consecutive ids: 33 lies in 32 to 37, where set is 2, and gives brand 3.
    for (int32_t set = 0; set < 4; ++set)
        if (id >= CValue(20 + 6 * set) && id <= CValue(25 + 6 * set)) return frame.ret(set + 1);
    frame.line(2);
    // Families repeat every five ids over three steps: 72 is 60 + 2 + 5 * 2, so family 2 gives
    // brand 7. The highest id reached is 74.
    for (int32_t family = 0; family < 5; ++family)
        for (int32_t step = 0; step < 3; ++step)
            if (id == CValue(60 + family + 5 * step)) return frame.ret(5 + family);
    frame.line(3);
    if (id == CValue(17) || id == CValue(18) || id == CValue(19)) return frame.ret(10);
    return frame.ret(0);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvGetEquipBrand, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvGetEquipBrand) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvGetEquipBrand", &Script);
GameGlobalScript g_file("scrInvGetEquipBrand", 10, &FileInit);

}  // namespace
