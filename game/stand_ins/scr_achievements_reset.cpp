// Stand-in for scr_achievements_reset(mode): the achievement bookkeeping of the platform
// services. With mode 1 it reads the achievement progress of the open options ini
// (section "opt": ccheck1 to ccheck21 into achievements 1 to 21, ccheck21a and
// ccheck21b into 22 and 23, default 0); otherwise there is nothing to reset while
// the platform services answer "not available".
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_ini_read_real("ini_read_real");
GameVariable v_achievements("achievements");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_achievements_reset", self, other, result, argc, argv);
    frame.line(1);
    if (frame.arg(0) != CValue(1)) return frame.ret();
    frame.line(2);
    Global(v_achievements)[23] = frame.call(fn_ini_read_real, "opt", "ccheck21b", 0);
    Global(v_achievements)[22] = frame.call(fn_ini_read_real, "opt", "ccheck21a", 0);
    for (int32_t n = 21; n >= 1; --n)
        Global(v_achievements)[n] = frame.call(fn_ini_read_real, "opt", ("ccheck" + std::to_string(n)).c_str(), 0);
    return frame.ret();
}

GameScript g_script("scr_achievements_reset", &Script);

}  // namespace
