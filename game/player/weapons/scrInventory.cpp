// The global code of the script file scrInventory: binds the weapon lookups and the
// storage screen as global function variables under their names, in the file's order.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/stats/script_file.h"

namespace {

// Makes a variable and a function handle from one token, so both carry exactly the script's name.
// The table below pairs the two handles of each script, and FileInit hands the table to
// ScriptFile_Bind.
#define LOOKUP(name) GameVariable v_##name(#name); GameFunction fn_##name(#name);
// These stand before kEntries, which takes their addresses; a new script needs a line here and a
// row there.
LOOKUP(scrGetWeapon)
LOOKUP(scrGetWeaponId)
LOOKUP(scrGetWeaponExt)
LOOKUP(scrGetWeaponFiremode)
LOOKUP(scrGetWeaponStat)
LOOKUP(scrGetWeaponDamage)
LOOKUP(scrGetWeaponDps)
LOOKUP(scrGetWeaponCrit)
LOOKUP(scrGetWeaponSpecial)
LOOKUP(scrIsWeaponSelected)
LOOKUP(scrStoreDraw)
#undef LOOKUP

const ScriptFileEntry kEntries[] = {
    {&v_scrGetWeapon, &fn_scrGetWeapon},
    {&v_scrGetWeaponId, &fn_scrGetWeaponId},
    {&v_scrGetWeaponExt, &fn_scrGetWeaponExt},
    {&v_scrGetWeaponFiremode, &fn_scrGetWeaponFiremode},
    {&v_scrGetWeaponStat, &fn_scrGetWeaponStat},
    {&v_scrGetWeaponDamage, &fn_scrGetWeaponDamage},
    {&v_scrGetWeaponDps, &fn_scrGetWeaponDps},
    {&v_scrGetWeaponCrit, &fn_scrGetWeaponCrit},
    {&v_scrGetWeaponSpecial, &fn_scrGetWeaponSpecial},
    {&v_scrIsWeaponSelected, &fn_scrIsWeaponSelected},
    {&v_scrStoreDraw, &fn_scrStoreDraw},
};

// The count is taken from the table itself, so adding a row needs no change here.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInventory, self, other, argc, args);
    ScriptFile_Bind(frame, kEntries, int32_t(std::size(kEntries)));
    return frame.ret();
}

// Defined last, so the handles and the table above are initialised before this registration is
// constructed.
GameGlobalScript g_file("scrInventory", 10, &FileInit);

}  // namespace
