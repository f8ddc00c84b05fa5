// Stand-in for scr_achievements_reset(mode): the achievement bookkeeping of the platform
// services. With mode 1 it reads the achievement progress of the open options ini
// (section "opt": ccheck1 to ccheck21 into achievements 1 to 21, ccheck21a and
// ccheck21b into 22 and 23, default 0, kept from 0 up); otherwise there is nothing to reset while
// the platform services answer "not available".
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/save_ini.h"

namespace {

// Progress counts up from 0.
constexpr save::Range kProgress{0, 1e9, false};

CValue Progress(ScriptFrame& frame, const std::string& key) { return save::ReadRealIn(frame, "opt", key, 0, kProgress); }

GameVariable v_achievements("achievements");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_achievements_reset", self, other, result, argc, argv);
    frame.line(1);
    if (frame.arg(0) != CValue(1)) return frame.ret();
    frame.line(2);
    Global(v_achievements)[23] = Progress(frame, "ccheck21b");
    Global(v_achievements)[22] = Progress(frame, "ccheck21a");
    for (int32_t n = 21; n >= 1; --n) Global(v_achievements)[n] = Progress(frame, "ccheck" + std::to_string(n));
    return frame.ret();
}

GameScript g_script("scr_achievements_reset", &Script);

}  // namespace
