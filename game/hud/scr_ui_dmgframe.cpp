// scr_ui_dmgframe(): the low-health frame: while the player in a stage has a
// quarter of the hit points or less, red edges pulse round the interface and
// a warning beat sounds every 40 frames (the controller's auaSound counts the
// wait down).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kRed = 255;
constexpr double kEdge = 4;
// The warning beat's sound code and the frames between two beats.
constexpr int32_t kBeat = 176;
constexpr double kBeatWait = 40;

RValue ScrUiDmgframe(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_dmgframe, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_stage).get() > CValue(0)) || !(Global(gv_player_exists).get() > CValue(0))) return frame.ret();
    if (Global(gv_loading).get() != CValue(0)) return frame.ret();
    const CValue hp = Global(gv_player_hp).get();
    const CValue hpmax = Global(gv_player_hpmax).get();
    if (!(hp > CValue(0)) || !(hpmax > CValue(0)) || hp > hpmax * CValue(0.25)) return frame.ret();
    frame.line(2);
    const CValue w = Global(gv_setgui_w).get();
    const CValue h = Global(gv_setgui_h).get();
    const CValue alpha = CValue(0.25) + Global(gv_blink).get() * CValue(0.35);
    frame.call(fn_scrDrawRectangle, 0, 0, w, kEdge, kRed, alpha);
    frame.call(fn_scrDrawRectangle, 0, h - CValue(kEdge), w, h, kRed, alpha);
    frame.call(fn_scrDrawRectangle, 0, kEdge, kEdge, h - CValue(kEdge), kRed, alpha);
    frame.call(fn_scrDrawRectangle, w - CValue(kEdge), kEdge, w, h - CValue(kEdge), kRed, alpha);
    frame.line(3);
    if (Global(gv_pause).get() == CValue(0) && !(Var(self, v_auaSound).get() > CValue(0))) {
        frame.call(fn_scr_sfx, kBeat);
        Var(self, v_auaSound) = kBeatWait;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_dmgframe, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_dmgframe) = Method_New(&ScrUiDmgframe);
    return frame.ret();
}

GameScript g_script("scr_ui_dmgframe", &ScrUiDmgframe);
GameGlobalScript g_file("scr_ui_dmgframe", 10, &FileInit);

}  // namespace
