// scr_stage_puzzle4(tier): the four-button rule. The solution solves the
// calling element; its beginnings and any single press are left alone;
// anything else is cleared, releasing the element, with the fail sound only
// for strings longer than two characters.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"
#include "game/stage/movers/puzzle_rules.h"
#include "game/stage/movers/puzzle_sequence.h"

namespace {

bool Accepted(std::string_view s) {
    return s == kPuzzleSolution4.substr(0, 3) || s == kPuzzleSolution4.substr(0, 2) || s == "4" || s == "3" ||
           s == "2" || s == "1";
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_puzzle4, self, other, argc, args);
    const CValue tier = frame.arg(0);
    if (!puzzle_tier_valid(tier)) return frame.ret();
    const CValue sequence = puzzle_sequence(tier);
    const std::string_view s = sequence.isString() ? std::string_view(sequence.text()) : std::string_view();
    frame.line(1);
    if (s == kPuzzleSolution4) {
        frame.call(fn_scr_sfx, 36);
        Var(self, v_solved) = 1;
        return frame.ret();
    }
    frame.line(2);
    if (Accepted(s) || Var(self, v_solved).get() == CValue(1)) return frame.ret();
    frame.line(3);
    if (s.size() > 2) {
        frame.call(fn_scr_debugmsg, sequence);
        frame.call(fn_scr_sfx, 10);
    }
    puzzle_sequence_set(tier, "");
    Var(self, v_pressed) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_puzzle4, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_puzzle4) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_stage_puzzle4", &Script);
GameGlobalScript g_file("scr_stage_puzzle4", 10, &FileInit);

}  // namespace
