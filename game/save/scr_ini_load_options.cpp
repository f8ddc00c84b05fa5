// scr_ini_load_options(): reads the options (section "opt") of the open ini
// into their globals, each missing key taking its default; sizes and places
// the window when the desktop game runs in a window; then reads the
// achievement progress and reconciles it with the platform's. Every number is
// kept in its setting's range: damage in the file reads as the default.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/options_keys.h"
#include "game/save/save_ini.h"

namespace {

using save::Range;
using save::ReadRealIn;

using options_keys::kSection;

// The dead zone lies from 0 to 1; the records and best times count up from 0.
constexpr Range kDeadzone{0, 1, false};
constexpr Range kCount{0, 1e9, false};

bool Is(const GameVariable& flag) { return Global(flag).get() == CValue(1); }

RValue ScrIniLoadOptions(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_load_options, self, other, argc, args);
    frame.line(1);
    CValue gptype = 0;
    if (Is(v_xboxone)) gptype = 0;
    if (Is(v_playstation)) gptype = 1;
    if (Is(v_switch_os)) gptype = 2;
    frame.line(5);
    const CValue system = Is(v_switch_os) ? frame.call(fn_switch_language_get_desired_language)
                                          : frame.call(fn_os_get_language);
    if (self != nullptr) Var(self, v_def_str) = system;
    frame.line(2);
    for (const options_keys::Key& k : options_keys::Keys()) {
        CValue fallback = k.fallback;
        if (k.from == options_keys::Fallback::ConsoleInput) fallback = CValue(2) * Global(gv_console).get();
        if (k.from == options_keys::Fallback::PadType) fallback = gptype;
        if (k.from == options_keys::Fallback::SystemLanguage) fallback = system == CValue("de") ? 1 : 0;
        Global(*k.global) = ReadRealIn(frame, kSection, k.key, fallback, k.range);
    }
    frame.line(3);
    if (Global(gv_console).get() + Global(gv_fullscreen).get() == CValue(0)) {
        frame.call(fn_window_set_size, Global(gv_window_w).get(), Global(gv_window_h).get());
        frame.call(fn_window_set_position, Global(gv_window_x).get(), Global(gv_window_y).get());
    }
    frame.line(6);
    if (Global(gv_switch_os).get() > CValue(0)) Global(gv_fx_shadows) = 0;
    frame.line(7);
    for (int32_t e = 2; e >= 0; --e) Global(gv_ending)[e] = ReadRealIn(frame, kSection, save::Key("ccheck", 22 + e), 0, kCount);
    for (int32_t k = 3; k >= 0; --k) Global(gv_time_best)[k] = ReadRealIn(frame, kSection, save::Key("tcsb", k), 0, kCount);
    Global(gv_deadzone) = ReadRealIn(frame, kSection, "deadzone", 0.15, kDeadzone);
    frame.line(8);
    frame.call(fn_scr_achievements_reset, 1);
    frame.call(fn_scrAchievementCompare);
    return frame.ret();
}

GameScript g_script("scr_ini_load_options", &ScrIniLoadOptions);

}  // namespace
