// scr_control_rain(): every step of play, runs the rain fill and, while it
// rains in a running stage, checks the rain sound every third step: the
// start sound once per run, later the loop whenever neither plays. Without
// rain, stopped or outside a stage the loop is stopped.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kRainLoop = 32;
constexpr double kRainStart = 33;
constexpr double kCheckEvery = 2;

RValue ScrControlRain(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_rain, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_stage_rain_create);
    frame.line(2);
    if (Global(gv_rain).get() > CValue(0) && Global(gv_stop).get() == CValue(0) && Global(gv_stage).get() > CValue(0)) {
        if (Var(self, v_raincheck).get() > CValue(0)) {
            Var(self, v_raincheck) -= 1;
            return frame.ret();
        }
        frame.line(3);
        if (Global(gv_rainsound).get() == CValue(0)) {
            if (!frame.call(fn_audio_is_playing, snd::rain_start).truth()) {
                frame.call(fn_scr_sfx, kRainStart);
                Global(gv_rainsound) = 1;
            }
        } else if (!frame.call(fn_audio_is_playing, snd::rain_start).truth() &&
                   !frame.call(fn_audio_is_playing, snd::rain).truth()) {
            frame.call(fn_scr_sfx, kRainLoop);
        }
        Var(self, v_raincheck) = kCheckEvery;
        return frame.ret();
    }
    frame.line(4);
    if (frame.call(fn_audio_is_playing, snd::rain).truth()) frame.call(fn_audio_stop_sound, snd::rain);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_rain, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_control_rain) = Method_New(&ScrControlRain);
    return frame.ret();
}

GameScript g_script("scr_control_rain", &ScrControlRain);
GameGlobalScript g_file("scr_control_rain", 10, &FileInit);

}  // namespace
