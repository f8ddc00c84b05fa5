// scrUiKeys(alpha): the icon of the key the player carries, bottom right,
// while the inventory is closed or on tab 1 or 4, in a stage with no loading
// and no dialogue.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kWhite = 16777215;

RValue ScrUiKeys(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrUiKeys, self, other, argc, args);
    frame.line(1);
    const CValue tab = Global(gv_inventory).get();
    if (tab != CValue(0) && tab != CValue(1) && tab != CValue(4)) return frame.ret();
    frame.line(2);
    const CValue key = Global(gv_player_key).get();
    if (Global(gv_stage).get() > CValue(0) && Global(gv_loading).get() == CValue(0) &&
        Global(gv_dialog).get() == CValue("") && key > CValue(0))
        frame.call(fn_draw_sprite_ext, spr::key_icons, key, 344, 211, 1, 1, 0, kWhite, frame.arg(0));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrUiCollection, self, other, argc, args);
    frame.line(1);
    Global(gv_scrUiKeys) = Method_New(&ScrUiKeys);
    return frame.ret();
}

GameScript g_script("scrUiKeys", &ScrUiKeys);
GameGlobalScript g_file("scrUiCollection", 10, &FileInit);

}  // namespace
