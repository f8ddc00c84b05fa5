// scr_ui_minimap(alpha): the minimap window around the player, bottom right,
// while the controller's minimap is on. It waits the room's first frames
// (mapWait) for the fog to load, stays off where the controller switched it
// off, while the inventory shows its own map and while the player stands
// behind it.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// The window's centre on the interface layer.
constexpr double kX = 343;
constexpr double kY = 188;

// Whether the player's point on the view lies under the window and its frame.
bool PlayerBehind(const CValue& halfW, const CValue& halfH) {
    if (!(Global(gv_player_exists).get() > CValue(0))) return false;
    const double px = (Global(gv_playerx).get() - Global(gv_view_x).get()).real();
    const double py = (Global(gv_playery).get() - Global(gv_view_y).get()).real();
    const double w = halfW.real(), h = halfH.real();
    return px > kX - w - 4 && px < kX + w && py > kY - h - 4 && py < kY + h + 1;
}

RValue ScrUiMinimap(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_minimap, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_mapWait).get() > CValue(0)) {
        Var(self, v_mapWait) -= 1;
        return frame.ret();
    }
    frame.line(2);
    if (!(Var(self, v_minimap).get() > CValue(0))) return frame.ret();
    if (Var(self, v_disableMinimap).get() != CValue(0) || Global(gv_inventory).get() != CValue(0)) return frame.ret();
    const CValue id = Builtin(self, b_id).get();
    if (!frame.call(fn_variable_instance_exists, id, "mapData").truth() ||
        !frame.call(fn_variable_instance_exists, id, "mapFog").truth())
        return frame.ret();
    frame.line(3);
    const CValue halfW = Var(self, v_mapSizeW).get();
    const CValue halfH = Var(self, v_mapSizeH).get();
    if (PlayerBehind(halfW, halfH)) return frame.ret();
    frame.line(4);
    frame.call(fn_scrMapDraw, kX, kY, CValue(0.7) * frame.arg(0), halfW, halfH, Var(self, v_mapCorX).get(),
               Var(self, v_mapCorY).get());
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_minimap, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_minimap) = Method_New(&ScrUiMinimap);
    return frame.ret();
}

GameScript g_script("scr_ui_minimap", &ScrUiMinimap);
GameGlobalScript g_file("scr_ui_minimap", 10, &FileInit);

}  // namespace
