// scr_stage_puzzle_solutions(tier): judges the tier's sequence string for the
// calling puzzle element by the rule its `elements` names, or, left at 0, by
// the four-button rule in rooms with fewer than four elements outside the
// rooms listed below and the three-button rule everywhere else.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Rooms whose puzzles follow the three-button rule whatever their count.
constexpr int32_t kThreeButtonRooms[] = {rm::rm_stage_start, 4, rm::rm_stage_roboss, 23, 17, 40};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_puzzle_solutions, self, other, argc, args);
    const CValue tier = frame.arg(0);
    const CValue elements = Var(self, v_elements).get();
    frame.line(1);
    if (elements != CValue(0)) {
        if (elements == CValue(3)) frame.call(fn_scr_stage_puzzle3, tier);
        if (elements == CValue(4)) frame.call(fn_scr_stage_puzzle4, tier);
        return frame.ret();
    }
    frame.line(2);
    const CValue count = frame.call(fn_instance_number, obj::o_stage_puzzle);
    const CValue room = Builtin(self, b_room).get();
    bool listed = false;
    for (const int32_t r : kThreeButtonRooms) listed = listed || room == CValue(r);
    if (count < CValue(4) && !listed)
        frame.call(fn_scr_stage_puzzle4, tier);
    else
        frame.call(fn_scr_stage_puzzle3, tier);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_puzzle_solutions, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_puzzle_solutions) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_stage_puzzle_solutions", &Script);
GameGlobalScript g_file("scr_stage_puzzle_solutions", 10, &FileInit);

}  // namespace
