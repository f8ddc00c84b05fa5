// scr_achievements_reset(mode): mode 1 reads the achievement progress from the
// open options file (keys "ccheck1" to "ccheck21", "ccheck21a", "ccheck21b");
// any other mode clears it. The change counter (entry 0) starts again at 0.
// A stored progress that is not a number from 0 to kMostProgress is damage:
// it reads as 0, with a console line naming the key.
#include <cmath>
#include <string>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/save_ini.h"
#include "game/services/platform/folder_names.h"

namespace {

// Far above the most any rule reports (350).
constexpr double kMostProgress = 100000;

std::string ProgressKey(int32_t n) {
    if (n == 22) return "ccheck21a";
    if (n == 23) return "ccheck21b";
    return save::Key("ccheck", n);
}

CValue StoredProgress(ScriptFrame& frame, int32_t n) {
    const std::string key = ProgressKey(n);
    const CValue stored = frame.call(fn_ini_read_real, "opt", key.c_str(), 0);
    const double value = stored.real();
    if (std::isfinite(value) && value >= 0 && value <= kMostProgress) return stored;
    frame.call(fn_show_debug_message, CValue("(=) OPTIONS: ") + CValue(key.c_str()) +
                                          CValue(" holds no achievement progress; it reads as 0"));
    return 0;
}

RValue ScrAchievementsReset(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_achievements_reset, self, other, argc, args);
    const CValue mode = argc > 0 ? frame.arg(0) : CValue(0);
    frame.line(1);
    if (mode == CValue(1)) {
        for (int32_t n = 23; n >= 1; --n) Global(gv_achievements)[n] = StoredProgress(frame, n);
    } else {
        frame.line(2);
        for (int32_t n = 23; n >= 1; --n) Global(gv_achievements)[n] = 0;
    }
    frame.line(3);
    Global(gv_achievements)[0] = 0;
    return frame.ret();
}

GameScript g_script("scr_achievements_reset", &ScrAchievementsReset);

}  // namespace
