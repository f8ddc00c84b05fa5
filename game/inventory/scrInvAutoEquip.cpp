// scrInvAutoEquip(item, quality): equips a newly received item by itself: a mod
// into its fixed row when that is empty, a weapon (60 and up) into the first
// empty of rows 9, 10 and 11, with the "Gear synchronized" popup. Returns the
// chosen row (a mod's row also when taken), 0 when none.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"
#include "game/inventory/inv_kinds.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvAutoEquip, self, other, argc, args);
    const CValue& item = frame.arg(0);
    const CValue& quality = frame.arg(1);
    frame.line(1);
    int32_t row = 0;
    if (item > CValue(16) && item < CValue(44)) row = Inv_ModRow(item.real());
    if (item >= CValue(60)) {
        for (int32_t weapon : {9, 10, 11})
            if (Inv_Cell(weapon, 2) == CValue(0)) {
                row = weapon;
                break;
            }
    }
    frame.line(2);
    if (row > 0 && Inv_Cell(row, 2) == CValue(0)) {
        Inv_SetStack(row, item, 1, quality);
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 223), 16777215);
    }
    return frame.ret(row);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvAutoEquip, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvAutoEquip) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvAutoEquip", &Script);
GameGlobalScript g_file("scrInvAutoEquip", 10, &FileInit);

}  // namespace
