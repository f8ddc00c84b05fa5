// scr_controls_reset(): creates the owner's sampled key and mouse states and
// its per-device pad state arrays (device numbers 0 to 32) at rest: 0, and 1
// for gp_center. The block, switch and back inputs, which the start-up does
// not create, are cleared too, so that every reader finds them.
#include "engine/code/script_api.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Per-device pad arrays, gp_center (rest value 1) apart.
const GameVariable g_padArrays[] = {
    GameVariable("gpabut"),   GameVariable("gpbbut"),   GameVariable("gpr"),     GameVariable("gpl"),
    GameVariable("gpd"),      GameVariable("gpu"),      GameVariable("gpdpr"),   GameVariable("gpdpl"),
    GameVariable("gpdpu"),    GameVariable("gpdpd"),    GameVariable("gpb1"),    GameVariable("gpp1"),
    GameVariable("gpb3"),     GameVariable("gpp3"),     GameVariable("gpb4"),    GameVariable("gpp4"),
    GameVariable("gpb2"),     GameVariable("gpp2"),     GameVariable("gpe"),     GameVariable("gprt"),
    GameVariable("gplt"),     GameVariable("gprtp"),    GameVariable("gpltp"),   GameVariable("gprb"),
    GameVariable("gplb"),     GameVariable("gplbh"),    GameVariable("gpstart"), GameVariable("gpselect"),
    GameVariable("gpselect_hold"), GameVariable("gpstickr"), GameVariable("gpstickl"), GameVariable("gprbh"),
    GameVariable("gprl"),     GameVariable("gprr"),     GameVariable("gpru"),    GameVariable("gprd")};

// Sampled key and mouse states.
const GameVariable g_states[] = {
    GameVariable("kpr"),  GameVariable("kpl"),  GameVariable("kpu"),   GameVariable("kpd"),   GameVariable("kpb"),
    GameVariable("kpt"),  GameVariable("kpx"),  GameVariable("kplt"),  GameVariable("kpltp"), GameVariable("kblock"),
    GameVariable("kpa"),  GameVariable("kpah"), GameVariable("kbyz"),  GameVariable("kpinv"), GameVariable("kpk"),
    GameVariable("kpe"),  GameVariable("kbn1"), GameVariable("kbn2"),  GameVariable("kbn3"),  GameVariable("kbn4"),
    GameVariable("mpb"),  GameVariable("mpbr"), GameVariable("mpp"),   GameVariable("mwd"),   GameVariable("mwu")};

constexpr int32_t kDevices = 33;

RValue ScrControlsReset(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_controls_reset, self, other, argc, args);
    frame.line(1);
    for (int32_t i = kDevices - 1; i >= 0; --i) {
        for (const GameVariable& array : g_padArrays) Var(self, array)[i] = 0;
        Var(self, v_gp_center)[i] = 1;
    }
    frame.line(2);
    for (const GameVariable& state : g_states) Var(self, state) = 0;
    frame.line(3);
    Global(gv_move_block) = 0;
    Global(gv_move_switch) = 0;
    Global(gv_move_back) = 0;
    Global(gv_move_switch_hold) = 0;
    Global(gv_move_switch_down) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_controls_reset, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_controls_reset) = Method_New(&ScrControlsReset);
    return frame.ret();
}

GameScript g_script("scr_controls_reset", &ScrControlsReset);
GameGlobalScript g_file("scr_controls_reset", 10, &FileInit);

}  // namespace
