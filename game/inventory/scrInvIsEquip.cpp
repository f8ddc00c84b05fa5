// scrInvIsEquip(item): the equipment kind of an item: 1 body mod (20-43),
// 2 weapon (60-75), 3 scanner mod (17-19), 0 not equipment.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_kinds.h"

namespace {

// Turns an item id into a small kind number by passing it to Inv_EquipKind, and stores the script
// as a method value in a global through FileInit.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvIsEquip, self, other, argc, args);
    frame.line(1);
    const CValue& id = frame.arg(0);
    // Text and undefined ids end here with 0, so real() below runs only on other values.
    if (id.isString() || id.isUndefined()) return frame.ret(0);
    return frame.ret(Inv_EquipKind(id.real()));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvIsEquip, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvIsEquip) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvIsEquip", &Script);
GameGlobalScript g_file("scrInvIsEquip", 10, &FileInit);

}  // namespace
