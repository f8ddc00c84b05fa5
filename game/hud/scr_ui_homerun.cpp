// scr_ui_homerun(): the run clock of the timed mode at the top centre of a
// stage, the time left as clock text; the last minute blinks red.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Draws the remaining run time as text, with colour and opacity both depending on whether less
// than a minute is left. It only reads the time; counting it down is not done here.
constexpr double kWhite = 16777215;
constexpr double kRed = 255;
// Compared directly with the remaining time, which is therefore in seconds.
constexpr double kLastMinute = 60;

RValue ScrUiHomerun(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_homerun, self, other, argc, args);
    frame.line(1);
    if (Global(gv_homerun).get() != CValue(1) || !(Global(gv_stage).get() > CValue(0))) return frame.ret();
    if (Global(gv_inventory).get() != CValue(0)) return frame.ret();
    frame.line(2);
    const CValue left = Global(gv_homerun_time).get();
    CValue text = frame.call(fn_scr_time_decode, left, 0);
    if (text == CValue("")) text = "0:00:00";
    // The comparison is strict: exactly 60 is still steady white, and anything below it turns red.
    const bool hurry = left < CValue(kLastMinute);
    // In the last minute the opacity follows the shared blink value, from 0.5 at blink 0 to 1 at
    // blink 1, so the clock never vanishes completely.
    const CValue alpha = hurry ? CValue(0.5) + Global(gv_blink).get() * CValue(0.5) : CValue(1);
    frame.call(fn_draw_text_pixel, text, 192, 40, 1, 1, hurry ? kRed : kWhite, alpha, 0, 0);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_homerun, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_homerun) = Method_New(&ScrUiHomerun);
    return frame.ret();
}

GameScript g_script("scr_ui_homerun", &ScrUiHomerun);
GameGlobalScript g_file("scr_ui_homerun", 10, &FileInit);

}  // namespace
