// scr_controls_move_reset(): releases the confirm, direction, dash, fire and
// jump inputs until the next input step.
#include "engine/code/script_api.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Sets a fixed list of global movement inputs to 0 in one pass, so code reading them afterwards
// sees nothing pressed. An input must be listed here to be released; move_block, move_switch and
// move_back are not and keep their values.
const GameVariable g_inputs[] = {GameVariable("move_press"), GameVariable("move_up"),     GameVariable("move_down"),
                                 GameVariable("move_left"),  GameVariable("move_right"),  GameVariable("move_sprint"),
                                 GameVariable("move_fire"),  GameVariable("move_jump"),   GameVariable("move_jump_press")};

RValue ScrControlsMoveReset(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_controls_move_reset, self, other, argc, args);
    frame.line(1);
    // Only the globals are cleared, not the sampled pad arrays. With the directions at 0,
    // scr_controls_rido also drops its cursor lock if it runs before they are set again.
    for (const GameVariable& input : g_inputs) Global(input) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_controls_move_reset, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_controls_move_reset) = Method_New(&ScrControlsMoveReset);
    return frame.ret();
}

GameScript g_script("scr_controls_move_reset", &ScrControlsMoveReset);
GameGlobalScript g_file("scr_controls_move_reset", 10, &FileInit);

}  // namespace
