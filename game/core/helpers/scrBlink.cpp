// scrBlink(first, second, period): the second value for one period, then
// the first for one period, by the wall clock; the period is in seconds, 1
// by default and when it is not above 0.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue ScrBlink(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrBlink, self, other, argc, args);
    frame.line(1);
    double period = 1000;
    if (frame.argc() > 2 && frame.arg(2) > CValue(0)) period = frame.arg(2).real() * 1000;
    frame.line(2);
    const double t = std::fmod(Builtin(self, b_current_time).get().real(), 2 * period);
    frame.line(3);
    return frame.ret(CValue(t) >= CValue(period) ? frame.arg(0) : frame.arg(1));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrBlink, self, other, argc, args);
    frame.line(1);
    Global(gv_scrBlink) = Method_New(&ScrBlink);
    return frame.ret();
}

GameScript g_script("scrBlink", &ScrBlink);
GameGlobalScript g_file("scrBlink", 10, &FileInit);

}  // namespace
