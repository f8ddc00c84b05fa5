// scr_ini_killslot(): empties the selected slot: a new-game reset, or a
// new-game-plus reset that keeps or lowers the new-game-plus level, then a
// save request so the reset state replaces the slot's contents.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace {

RValue ScrIniKillslot(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_killslot, self, other, argc, args);
    frame.line(1);
    const CValue h = Global(gv_hardmode).get();
    const bool played = Global(gv_slotIntro).get() == CValue(0);
    bool full = true;
    frame.line(2);
    if (h > CValue(1) || (h == CValue(1) && played)) {
        full = false;
        if (!played) Global(gv_hardmode) -= 1;
    }
    frame.line(3);
    frame.call(full ? fn_scr_ini_reset : fn_scr_ini_modereset);
    frame.line(4);
    frame.call(fn_scr_save);
    return frame.ret();
}

GameScript g_script("scr_ini_killslot", &ScrIniKillslot);

}  // namespace
