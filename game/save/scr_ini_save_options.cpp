// scr_ini_save_options(): writes the options file's 60 keys (section "opt")
// into the open ini: controls, window, volumes, language, effects, the play
// statistics, the ending records, the achievement progress, the best times
// and the dead zone. It writes into the open ini only: its callers report the
// save once the file is written.
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/save_ini.h"
#include "game/script_names.h"

namespace {

using save::Entry;
using save::WriteReal;

GameVariable v_control_dpad("control_dpad");
GameVariable v_control_input("control_input");
GameVariable v_control_gptype("control_gptype");
GameVariable v_mouselook("mouselook");
GameVariable v_fullscreen("fullscreen");
GameVariable v_rumble("rumble");
GameVariable v_window_w("window_w");
GameVariable v_window_h("window_h");
GameVariable v_window_x("window_x");
GameVariable v_window_y("window_y");
GameVariable v_bgm_vol("bgm_vol");
GameVariable v_sfx_vol("sfx_vol");
GameVariable v_language("language");
GameVariable v_brightness("brightness");
GameVariable v_fx_tv("fx_tv");
GameVariable v_fx_noise("fx_noise");
GameVariable v_fx_shake("fx_shake");
GameVariable v_fx_numbers("fx_numbers");
GameVariable v_fx_shadows("fx_shadows");
GameVariable v_stats_quests("stats_quests");
GameVariable v_stats_completed("stats_completed");
GameVariable v_stats_ngpp("stats_ngpp");
GameVariable v_stats_ngp("stats_ngp");
GameVariable v_stats_runs("stats_runs");
GameVariable v_stats_loot("stats_loot");
GameVariable v_stats_bosskills("stats_bosskills");
GameVariable v_stats_died("stats_died");
GameVariable v_stats_kills("stats_kills");
GameVariable v_stats_crafting("stats_crafting");
GameVariable v_ending("ending");
GameVariable v_achievements("achievements");
GameVariable v_time_best("time_best");
GameVariable v_deadzone("deadzone");

constexpr char kSection[] = "opt";

struct Plain {
    const char* key;
    const GameVariable* value;
};

void WritePlain(ScriptFrame& frame, std::initializer_list<Plain> keys) {
    for (const Plain& p : keys) WriteReal(frame, kSection, p.key, save::Entry0(frame, *p.value));
}

RValue* ScrIniSaveOptions(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_save_options", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_scrAchievementCompare);
    frame.line(2);
    WritePlain(frame, {{"dpad", &v_control_dpad},       {"input", &v_control_input},
                       {"gptype", &v_control_gptype},   {"mouselook", &v_mouselook},
                       {"fullscreen", &v_fullscreen},   {"rumble", &v_rumble},
                       {"window_w", &v_window_w},       {"window_h", &v_window_h},
                       {"window_x", &v_window_x},       {"window_y", &v_window_y},
                       {"bgmvol", &v_bgm_vol},          {"sfxvol", &v_sfx_vol},
                       {"language", &v_language},       {"brightness", &v_brightness},
                       {"tv", &v_fx_tv},                {"noise", &v_fx_noise},
                       {"shake", &v_fx_shake},          {"numbers", &v_fx_numbers},
                       {"shadows", &v_fx_shadows},      {"checksum11", &v_stats_quests},
                       {"checksum9", &v_stats_completed}, {"checksum8", &v_stats_ngpp},
                       {"checksum7", &v_stats_ngp},     {"checksum6", &v_stats_runs},
                       {"checksum5", &v_stats_loot},    {"checksum4", &v_stats_bosskills},
                       {"checksum3", &v_stats_died},    {"checksum2", &v_stats_kills},
                       {"checksum1", &v_stats_crafting}});
    frame.line(3);
    WriteReal(frame, kSection, "ccheck24", Entry(frame, v_ending, 2));
    WriteReal(frame, kSection, "ccheck23", Entry(frame, v_ending, 1));
    WriteReal(frame, kSection, "ccheck22", Entry(frame, v_ending, 0));
    WriteReal(frame, kSection, "ccheck21b", Entry(frame, v_achievements, 23));
    WriteReal(frame, kSection, "ccheck21a", Entry(frame, v_achievements, 22));
    for (int32_t n = 21; n >= 1; --n) WriteReal(frame, kSection, save::Key("ccheck", n), Entry(frame, v_achievements, n));
    frame.line(4);
    Global(v_achievements)[0] = 0;
    frame.line(5);
    for (int32_t k = 3; k >= 0; --k) WriteReal(frame, kSection, save::Key("tcsb", k), Entry(frame, v_time_best, k));
    WriteReal(frame, kSection, "deadzone", Global(v_deadzone).get());
    return frame.ret();
}

GameScript g_script("scr_ini_save_options", &ScrIniSaveOptions);

}  // namespace
