// Stand-in for scr_time_decode(time, mode): the play time as clock text "h:mm:ss" (the time
// counts frames at 60 per second).
#include <cstdio>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_time_decode", self, other, result, argc, argv);
    frame.line(1);
    const int64_t seconds = frame.arg(0).toInt64() / 60;
    char text[48];
    snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
             static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return frame.ret(CValue(text));
}

GameScript g_script("scr_time_decode", &Script);

}  // namespace
