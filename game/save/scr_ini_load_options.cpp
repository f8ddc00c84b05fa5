// scr_ini_load_options(): reads the options (section "opt") of the open ini
// into their globals, each missing key taking its default; sizes and places
// the window when the desktop game runs in a window; then reads the
// achievement progress and reconciles it with the platform's. Every number is
// kept in its setting's range: damage in the file reads as the default.
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/save_ini.h"
#include "game/script_names.h"

namespace {

using save::Range;
using save::ReadRealIn;

GameVariable v_console("console");
GameVariable v_xboxone("xboxone");
GameVariable v_playstation("playstation");
GameVariable v_switch_os("switch_os");
GameVariable v_def_str("def_str");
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
GameVariable v_time_best("time_best");
GameVariable v_deadzone("deadzone");

constexpr char kSection[] = "opt";

// The ranges of the settings: switches, the choices of the controls and the
// language, window sizes and places, the volume and brightness sliders (the
// volumes 0 to 1, the brightness 1 to 2), the dead zone, and the statistics,
// records and best times, which count up from 0.
constexpr Range kSwitch{0, 1, true};
constexpr Range kChoice3{0, 2, true};
constexpr Range kWindowSize{64, 16384, true};
constexpr Range kWindowPlace{-16384, 16384, true};
constexpr Range kVolume{0, 1, false};
constexpr Range kBrightness{1, 2, false};
constexpr Range kDeadzone{0, 1, false};
constexpr Range kCount{0, 1e9, false};

struct Plain {
    const char* key;
    const GameVariable* target;
    CValue fallback;
    Range range;
};

void ReadPlain(ScriptFrame& frame, std::initializer_list<Plain> keys) {
    for (const Plain& p : keys) Global(*p.target) = ReadRealIn(frame, kSection, p.key, p.fallback, p.range);
}

bool Is(const GameVariable& flag) { return Global(flag).get() == CValue(1); }

RValue* ScrIniLoadOptions(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_load_options", self, other, result, argc, argv);
    frame.line(1);
    CValue gptype = 0;
    if (Is(v_xboxone)) gptype = 0;
    if (Is(v_playstation)) gptype = 1;
    if (Is(v_switch_os)) gptype = 2;
    frame.line(2);
    ReadPlain(frame, {{"dpad", &v_control_dpad, 1, kSwitch},
                      {"input", &v_control_input, CValue(2) * Global(v_console).get(), kChoice3},
                      {"gptype", &v_control_gptype, gptype, kChoice3},
                      {"mouselook", &v_mouselook, 1, kSwitch},
                      {"fullscreen", &v_fullscreen, 1, kSwitch},
                      {"rumble", &v_rumble, 1, kSwitch},
                      {"window_w", &v_window_w, 1280, kWindowSize},
                      {"window_h", &v_window_h, 720, kWindowSize},
                      {"window_x", &v_window_x, 32, kWindowPlace},
                      {"window_y", &v_window_y, 32, kWindowPlace}});
    frame.line(3);
    if (Global(v_console).get() + Global(v_fullscreen).get() == CValue(0)) {
        frame.call(fn_window_set_size, Global(v_window_w).get(), Global(v_window_h).get());
        frame.call(fn_window_set_position, Global(v_window_x).get(), Global(v_window_y).get());
    }
    frame.line(4);
    ReadPlain(frame, {{"bgmvol", &v_bgm_vol, 1, kVolume}, {"sfxvol", &v_sfx_vol, 1, kVolume}});
    frame.line(5);
    const CValue system = Is(v_switch_os) ? frame.call(fn_switch_language_get_desired_language)
                                          : frame.call(fn_os_get_language);
    if (self != nullptr) Var(self, v_def_str) = system;
    ReadPlain(frame, {{"language", &v_language, system == CValue("de") ? 1 : 0, kSwitch}});
    frame.line(6);
    ReadPlain(frame, {{"brightness", &v_brightness, 1, kBrightness},
                      {"tv", &v_fx_tv, 1, kSwitch},
                      {"noise", &v_fx_noise, 1, kSwitch},
                      {"shake", &v_fx_shake, 1, kSwitch},
                      {"numbers", &v_fx_numbers, 1, kChoice3},
                      {"shadows", &v_fx_shadows, 1, kSwitch}});
    if (Global(v_switch_os).get() > CValue(0)) Global(v_fx_shadows) = 0;
    frame.line(7);
    ReadPlain(frame, {{"checksum11", &v_stats_quests, 0, kCount},
                      {"checksum9", &v_stats_completed, 0, kCount},
                      {"checksum8", &v_stats_ngpp, 0, kCount},
                      {"checksum7", &v_stats_ngp, 0, kCount},
                      {"checksum6", &v_stats_runs, 0, kCount},
                      {"checksum5", &v_stats_loot, 0, kCount},
                      {"checksum4", &v_stats_bosskills, 0, kCount},
                      {"checksum3", &v_stats_died, 0, kCount},
                      {"checksum2", &v_stats_kills, 0, kCount},
                      {"checksum1", &v_stats_crafting, 0, kCount}});
    for (int32_t e = 2; e >= 0; --e) Global(v_ending)[e] = ReadRealIn(frame, kSection, save::Key("ccheck", 22 + e), 0, kCount);
    for (int32_t k = 3; k >= 0; --k) Global(v_time_best)[k] = ReadRealIn(frame, kSection, save::Key("tcsb", k), 0, kCount);
    ReadPlain(frame, {{"deadzone", &v_deadzone, 0.15, kDeadzone}});
    frame.line(8);
    frame.call(fn_scr_achievements_reset, 1);
    frame.call(fn_scrAchievementCompare);
    return frame.ret();
}

GameScript g_script("scr_ini_load_options", &ScrIniLoadOptions);

}  // namespace
