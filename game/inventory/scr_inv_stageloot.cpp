// scr_inv_stageloot(): the loot level of the current stage, 1-4, from the
// completion of the game (thresholds 7, 13 and 39 percent) raised by the hard
// mode below 39 percent; stored in global.stage_loot and returned.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_stageloot, self, other, argc, args);
    frame.line(1);
    const CValue p = frame.call(fn_scr_get_progress);
    frame.line(2);
    const CValue hard = Global(gv_hardmode).get();
    CValue level = 4;
    if (p < CValue(7))
        level = CValue(1) + hard;
    else if (p < CValue(13))
        level = CValue(2) + hard;
    else if (p < CValue(39))
        level = CValue(3) + hard;
    frame.line(3);
    Global(gv_stage_loot) = frame.call(fn_clamp, level, 1, 4);
    frame.line(4);
    return frame.ret(Global(gv_stage_loot).get());
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_stageloot, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_stageloot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_stageloot", &Script);
GameGlobalScript g_file("scr_inv_stageloot", 10, &FileInit);

}  // namespace
