// scr_ui_debug(): the developer overlay top left while debug mode is on: raw
// stage, service, cursor and respawn values, or at level 2 a single line with
// the debug level, difficulty and terminal flag.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Builds one string from global values and draws it with a single call at the end. Debug level 0
// draws nothing, a level above 1 gives the short status line, and the level between gives the
// detailed text. That detailed text starts differently inside and outside a stage but ends with
// the same room and spawn values.
constexpr double kWhite = 16777215;

RValue ScrUiDebug(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_debug, self, other, argc, args);
    // Turns each value into text through the script function, so that the plus signs below join
    // strings instead of adding numbers. It holds the frame by reference and must not outlive this
    // call.
    auto str = [&frame](const CValue& v) { return frame.call(fn_string, v); };
    frame.line(1);
    if (!(Global(gv_zdebug).get() > CValue(0))) return frame.ret();
    frame.line(2);
    CValue shown;
    if (Global(gv_zdebug).get() > CValue(1)) {
        frame.line(6);
        shown = CValue("  DEBUG MODE ") + str(Global(gv_zdebug).get()) + CValue(" HM: ") + str(Global(gv_hardmode).get()) +
                CValue(" TRM: ") + str(Global(gv_terminal).get());
    } else {
        CValue text;
        frame.line(3);
        if (Global(gv_stage).get() > CValue(0)) {
            // With boots 4, steam 1 and achievements 0 this reads "4 STEAM: 1 ACH: 0".
            text = str(Global(gv_boots).get()) + CValue(" STEAM: ") + str(Global(gv_steam).get()) + CValue(" ACH: ") +
                   str(Global(gv_achievements).get());
        } else {
            frame.line(4);
            // Puts the check for a live rain object beside the rain setting, so a mismatch between
            // the two can be seen.
            text = CValue("NX: ") + str(Global(gv_stage_next).get()) + CValue(" ") + str(Global(gv_stage_visited).get()) +
                   CValue("# RAIN: ") + str(frame.call(fn_instance_exists, obj::o_fx_rain)) + CValue(" / ") +
                   str(Global(gv_rain).get());
        }
        frame.line(5);
        // Appended to either opening, so the spawn position is shown both in and out of a stage.
        shown = text + CValue("##") + str(Global(gv_rido).get()) + CValue("#") + str(Global(gv_spawnx).get()) +
                CValue(" ") + str(Global(gv_spawny).get());
    }
    frame.line(7);
    frame.call(fn_draw_text_pixel, shown, 4, 16, 1, 1, kWhite, 1, 1, 0);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_debug, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_debug) = Method_New(&ScrUiDebug);
    return frame.ret();
}

GameScript g_script("scr_ui_debug", &ScrUiDebug);
GameGlobalScript g_file("scr_ui_debug", 10, &FileInit);

}  // namespace
