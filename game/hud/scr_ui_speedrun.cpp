// scr_ui_speedrun(): the speed-run clock: while global.speedrun is set above
// 0, the play time of the current difficulty as clock text, top left under
// the bars, in every room.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kYellow = 65535;

RValue ScrUiSpeedrun(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_speedrun, self, other, argc, args);
    frame.line(1);
    if (!frame.call(fn_variable_global_exists, "speedrun").truth() || !(Global(gv_speedrun).get() > CValue(0)))
        return frame.ret();
    frame.line(2);
    const CValue modes = Global(gv_time_mode).get();
    const int32_t mode = Global(gv_hardmode).get().toInt();
    if (!modes.isArray() || mode < 0 || mode >= modes.length()) return frame.ret();
    CValue text = frame.call(fn_scr_time_decode, modes[mode], 0);
    if (text == CValue("")) text = "0:00:00";
    frame.call(fn_draw_text_pixel, text, 8, 26, 1, 1, kYellow, 1, 1, 0);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_speedrun, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_speedrun) = Method_New(&ScrUiSpeedrun);
    return frame.ret();
}

GameScript g_script("scr_ui_speedrun", &ScrUiSpeedrun);
GameGlobalScript g_file("scr_ui_speedrun", 10, &FileInit);

}  // namespace
