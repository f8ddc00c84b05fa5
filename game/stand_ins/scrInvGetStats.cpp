// Stand-in for scrInvGetStats(item, quality, mode): with mode 1 the item's stat
// value, its base value times (1 + quality / 4). Until the item table exists every
// gear item 20 to 43 has the base value 2 and any other item 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrInvGetStats", self, other, result, argc, argv);
    frame.line(1);
    const CValue& item = frame.arg(0);
    const double base = item >= CValue(20) && item <= CValue(43) ? 2 : 0;
    return frame.ret(base * (1 + frame.arg(1).real() / 4));
}

GameScript g_script("scrInvGetStats", &Script);

}  // namespace
