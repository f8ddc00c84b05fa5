// scr_inv_get_drop_random(): a random consumable or special item for the loot
// level of the current stage, at most level 3, from level 1 up.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_get_drop_random, self, other, argc, args);
    frame.line(1);
    CValue level = Global(gv_stage_loot).get();
    if (level > CValue(3)) level = 3;
    frame.line(2);
    return frame.ret(frame.call(fn_scr_inv_get_drop, 1, level, 0));
}

GameScript g_script("scr_inv_get_drop_random", &Script);

}  // namespace
