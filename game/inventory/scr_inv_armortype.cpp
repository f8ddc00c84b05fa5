// scr_inv_armortype(): the torso set worn in row 4: 1-4 for items 21, 27, 33
// and 39, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Compares the item cell (column 2) of row 4 with a short list and returns the 1-based place of
// the match, while FileInit stores Script as a method value in a global.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_armortype, self, other, argc, args);
    frame.line(1);
    const CValue torso = Inv_Cell(4, 2);
    constexpr int32_t kTorsos[4] = {21, 27, 33, 39};
    // The result is 1-based but the array starts at 0: item 33 matches kTorsos[2] and returns 3.
    for (int32_t type = 1; type <= 4; ++type)
        if (torso == CValue(kTorsos[type - 1])) return frame.ret(type);
    return frame.ret(0);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_armortype, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_armortype) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_armortype", &Script);
GameGlobalScript g_file("scr_inv_armortype", 10, &FileInit);

}  // namespace
