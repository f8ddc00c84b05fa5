// scr_ui_oxygen(): the oxygen icon at the top while the supply is neither full
// nor exhausted. The fill level is worked out but the icon keeps frame 0.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

RValue ScrUiOxygen(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_oxygen, self, other, argc, args);
    const CValue oxygen = Global(gv_player_oxygen).get();
    const CValue max = Global(gv_player_oxygen_max).get();
    frame.line(1);
    if (!(oxygen < max && oxygen > CValue(1))) return frame.ret();
    frame.line(2);
    const CValue level = frame.call(fn_clamp, oxygen / max * CValue(12), 0, 12);
    static_cast<void>(level);
    frame.line(3);
    frame.call(fn_draw_sprite, spr::oxygen_icon, 0, 156, 2);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_oxygen, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_oxygen) = Method_New(&ScrUiOxygen);
    return frame.ret();
}

GameScript g_script("scr_ui_oxygen", &ScrUiOxygen);
GameGlobalScript g_file("scr_ui_oxygen", 10, &FileInit);

}  // namespace
