// The options file's key table (see options_keys.h).
#include "game/save/options_keys.h"

#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace options_keys {
namespace {

// The ranges of the settings: switches, the choices of the controls and the
// language, window sizes and places, the volume and brightness sliders (the
// volumes 0 to 1, the brightness 1 to 2), and the statistics, which count up
// from 0.
constexpr save::Range kSwitch{0, 1, true};
constexpr save::Range kChoice3{0, 2, true};
constexpr save::Range kWindowSize{64, 16384, true};
constexpr save::Range kWindowPlace{-16384, 16384, true};
constexpr save::Range kVolume{0, 1, false};
constexpr save::Range kBrightness{1, 2, false};
constexpr save::Range kCount{0, 1e9, false};

const Key kKeys[] = {
    {"dpad", &v_control_dpad, 1, kSwitch},
    {"input", &v_control_input, 0, kChoice3, Fallback::ConsoleInput},
    {"gptype", &v_control_gptype, 0, kChoice3, Fallback::PadType},
    {"mouselook", &v_mouselook, 1, kSwitch},
    {"fullscreen", &v_fullscreen, 1, kSwitch},
    {"rumble", &v_rumble, 1, kSwitch},
    {"window_w", &v_window_w, 1280, kWindowSize},
    {"window_h", &v_window_h, 720, kWindowSize},
    {"window_x", &v_window_x, 32, kWindowPlace},
    {"window_y", &v_window_y, 32, kWindowPlace},
    {"bgmvol", &v_bgm_vol, 1, kVolume},
    {"sfxvol", &v_sfx_vol, 1, kVolume},
    {"language", &v_language, 0, kSwitch, Fallback::SystemLanguage},
    {"brightness", &v_brightness, 1, kBrightness},
    {"tv", &v_fx_tv, 1, kSwitch},
    {"noise", &v_fx_noise, 1, kSwitch},
    {"shake", &v_fx_shake, 1, kSwitch},
    {"numbers", &v_fx_numbers, 1, kChoice3},
    {"shadows", &v_fx_shadows, 1, kSwitch},
    {"checksum11", &v_stats_quests, 0, kCount},
    {"checksum9", &v_stats_completed, 0, kCount},
    {"checksum8", &v_stats_ngpp, 0, kCount},
    {"checksum7", &v_stats_ngp, 0, kCount},
    {"checksum6", &v_stats_runs, 0, kCount},
    {"checksum5", &v_stats_loot, 0, kCount},
    {"checksum4", &v_stats_bosskills, 0, kCount},
    {"checksum3", &v_stats_died, 0, kCount},
    {"checksum2", &v_stats_kills, 0, kCount},
    {"checksum1", &v_stats_crafting, 0, kCount},
};

}  // namespace

std::span<const Key> Keys() { return kKeys; }

}  // namespace options_keys
