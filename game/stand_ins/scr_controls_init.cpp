// Stand-in for scr_controls_init(): scans the gamepad slots and records the connected pads.
// No pad is read yet: the first pad's slot gp_s[0] is 9, "no pad", and
// the per-slot button arrays are 10 long so that slot 9 is a valid index.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_gp_s("gp_s");
GameVariable v_gpselect("gpselect");
GameVariable v_gpe("gpe");
GameVariable v_gpbbut("gpbbut");
GameVariable v_kpe("kpe");
GameVariable v_kpinv("kpinv");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_controls_init", self, other, result, argc, argv);
    frame.line(1);
    constexpr int32_t kNoPad = 9;
    for (int32_t slot = kNoPad; slot >= 0; --slot) {
        Var(self, v_gp_s)[slot] = kNoPad;
        Var(self, v_gpselect)[slot] = 0;
        Var(self, v_gpe)[slot] = 0;
        Var(self, v_gpbbut)[slot] = 0;
    }
    Var(self, v_kpe) = 0;
    Var(self, v_kpinv) = 0;
    return frame.ret();
}

GameScript g_script("scr_controls_init", &Script);

}  // namespace
