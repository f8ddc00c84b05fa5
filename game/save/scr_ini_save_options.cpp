// scr_ini_save_options(): writes the options file's 60 keys (section "opt")
// into the open ini: controls, window, volumes, language, effects, the play
// statistics, the ending records, the achievement progress, the best times
// and the dead zone. It writes into the open ini only: its callers report the
// save once the file is written.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/options_keys.h"
#include "game/save/save_ini.h"

namespace {

using save::Entry;
using save::WriteReal;

using options_keys::kSection;

RValue ScrIniSaveOptions(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_save_options, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scrAchievementCompare);
    frame.line(2);
    for (const options_keys::Key& k : options_keys::Keys())
        WriteReal(frame, kSection, k.key, save::Entry0(frame, *k.global));
    frame.line(3);
    WriteReal(frame, kSection, "ccheck24", Entry(frame, v_ending, 2));
    WriteReal(frame, kSection, "ccheck23", Entry(frame, v_ending, 1));
    WriteReal(frame, kSection, "ccheck22", Entry(frame, v_ending, 0));
    WriteReal(frame, kSection, "ccheck21b", Entry(frame, v_achievements, 23));
    WriteReal(frame, kSection, "ccheck21a", Entry(frame, v_achievements, 22));
    for (int32_t n = 21; n >= 1; --n) WriteReal(frame, kSection, save::Key("ccheck", n), Entry(frame, v_achievements, n));
    frame.line(4);
    Global(gv_achievements)[0] = 0;
    frame.line(5);
    for (int32_t k = 3; k >= 0; --k) WriteReal(frame, kSection, save::Key("tcsb", k), Entry(frame, v_time_best, k));
    WriteReal(frame, kSection, "deadzone", Global(gv_deadzone).get());
    return frame.ret();
}

GameScript g_script("scr_ini_save_options", &ScrIniSaveOptions);

}  // namespace
