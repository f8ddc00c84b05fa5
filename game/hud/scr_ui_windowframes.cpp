// scr_ui_windowframes(): the letterbox frames of a cinematic moment: black
// bands at the top and bottom of the interface that slide in while the game
// is cinematic or the controller's cinemaBlend is set, and out after it.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kBlack = 0;
constexpr double kBand = 24;
constexpr double kStep = 0.1;

RValue ScrUiWindowframes(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_windowframes, self, other, argc, args);
    frame.line(1);
    const CValue id = Builtin(self, b_id).get();
    if (!frame.call(fn_variable_instance_exists, id, "cinemaFrame").truth()) Var(self, v_cinemaFrame) = 0;
    bool on = Global(gv_cinematic).get() > CValue(0);
    if (frame.call(fn_variable_instance_exists, id, "cinemaBlend").truth())
        on = on || Var(self, v_cinemaBlend).get() > CValue(0);
    frame.line(2);
    double shown = Var(self, v_cinemaFrame).get().real();
    shown = on ? (shown + kStep > 1 ? 1 : shown + kStep) : (shown - kStep < 0 ? 0 : shown - kStep);
    if (shown < kStep / 2 && !on) shown = 0;  // no band left over from rounding
    Var(self, v_cinemaFrame) = shown;
    if (!(shown > 0)) return frame.ret();
    frame.line(3);
    const CValue w = Global(gv_setgui_w).get();
    const CValue h = Global(gv_setgui_h).get();
    const double band = kBand * shown;
    frame.call(fn_scrDrawRectangle, 0, 0, w, band, kBlack, 1);
    frame.call(fn_scrDrawRectangle, 0, h - CValue(band), w, h, kBlack, 1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_windowframes, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_windowframes) = Method_New(&ScrUiWindowframes);
    return frame.ret();
}

GameScript g_script("scr_ui_windowframes", &ScrUiWindowframes);
GameGlobalScript g_file("scr_ui_windowframes", 10, &FileInit);

}  // namespace
