// Stand-in for scr_firemode_switch(direction): steps global.firemode through
// the scanner and the three weapon slots (1 forward, 0 back), 0 to 3.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_firemode("firemode");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_firemode_switch", self, other, result, argc, argv);
    frame.line(1);
    const int32_t mode = Global(v_firemode).get().toInt();
    Global(v_firemode) = frame.arg(0).truth() ? (mode + 1) % 4 : (mode + 3) % 4;
    return frame.ret();
}

GameScript g_script("scr_firemode_switch", &Script);

}  // namespace
