// Stand-in for scr_controls_init(): scans the gamepad slots and records the connected pads.
// No pad is read yet: the first pad's slot gp_s[0] is 9, "no pad", and
// the per-slot button arrays (the d-pad ones gpdpl/u/r/d among them) are 10
// long so that slot 9 is a valid index. No quick-bar key (kbn1-kbn4) is down.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_gp_s("gp_s");
GameVariable v_gpselect("gpselect");
GameVariable v_gpe("gpe");
GameVariable v_gpbbut("gpbbut");
GameVariable v_kpe("kpe");
GameVariable v_kpinv("kpinv");
GameVariable v_gpdpl("gpdpl");
GameVariable v_gpdpu("gpdpu");
GameVariable v_gpdpr("gpdpr");
GameVariable v_gpdpd("gpdpd");
GameVariable v_kbn1("kbn1");
GameVariable v_kbn2("kbn2");
GameVariable v_kbn3("kbn3");
GameVariable v_kbn4("kbn4");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_controls_init", self, other, result, argc, argv);
    frame.line(1);
    constexpr int32_t kNoPad = 9;
    for (int32_t slot = kNoPad; slot >= 0; --slot) {
        Var(self, v_gp_s)[slot] = kNoPad;
        Var(self, v_gpselect)[slot] = 0;
        Var(self, v_gpe)[slot] = 0;
        Var(self, v_gpbbut)[slot] = 0;
        for (const GameVariable* dpad : {&v_gpdpl, &v_gpdpu, &v_gpdpr, &v_gpdpd}) Var(self, *dpad)[slot] = 0;
    }
    Var(self, v_kpe) = 0;
    Var(self, v_kpinv) = 0;
    for (const GameVariable* key : {&v_kbn1, &v_kbn2, &v_kbn3, &v_kbn4}) Var(self, *key) = 0;
    return frame.ret();
}

GameScript g_script("scr_controls_init", &Script);

}  // namespace
