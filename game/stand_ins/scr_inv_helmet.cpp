// Stand-in for scr_inv_helmet(): the helmet sprite of the item worn in the HEAD row
// (global.invdata[1][2]): item 20 sprite 568, 26 sprite 571, 32 sprite 573, 38 sprite 574,
// any other value sprite 568.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_invdata("invdata");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_helmet", self, other, result, argc, argv);
    frame.line(1);
    const CValue item = Global(v_invdata)[1].get()[2];
    if (item == CValue(26)) return frame.ret(spr::spr_571);
    if (item == CValue(32)) return frame.ret(spr::spr_573);
    if (item == CValue(38)) return frame.ret(spr::spr_574);
    return frame.ret(spr::spr_568);
}

GameScript g_script("scr_inv_helmet", &Script);

}  // namespace
