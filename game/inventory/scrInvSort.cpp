// scrInvSort(type): sorts bag rows 11-35 by item id (types 0 descending, 1
// ascending), quality (2, 3) or amount (4, 5), equal keys keeping their order,
// then closes the gaps. Whole rows move; other types only close the gaps.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// The comparison of one sort type: key column, and +1 ascending / -1 descending.
template <int32_t Column, int32_t Direction>
RValue Compare(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    // The sign of the result sets the order: descending ids 20 and 43 give 43 - 20 = 23, which
    // puts 43 first. Equal keys give 0.
    ScriptFrame frame(fr_tsk_Script_scrInvSort_compare, self, other, argc, args);
    const CValue& a = frame.arg(0);
    const CValue& b = frame.arg(1);
    const CValue difference = Direction > 0 ? a[Column] - b[Column] : b[Column] - a[Column];
    return frame.ret(difference);
}

// The index is the sort type, so the order of entries must not change. Column 2 holds the id, 4
// the quality and 3 the amount.
constexpr CompiledScriptFunction kCompare[6] = {&Compare<2, -1>, &Compare<2, 1>, &Compare<4, -1>,
                                                &Compare<4, 1>,  &Compare<3, -1>, &Compare<3, 1>};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvSort, self, other, argc, args);
    const CValue& type = frame.arg(0);
    frame.line(1);
    {
        const CValue grid = Global(gv_invdata).get();
        CValue copy;
        // Bag rows 11 to 35 become entries 0 to 24 of a separate list, so the grid stays untouched
        // while sorting.
        for (int32_t k = 24; k >= 0; --k) copy[k] = grid[kInvFirstBag + k];
        Var(self, v_invCopy) = copy;
    }
    frame.line(2);
    // A type outside 0 to 5 matches no comparison, and the rows go back below in their old order.
    for (int32_t t = 0; t < 6; ++t)
        if (type == CValue(t)) frame.call(fn_array_sort, Var(self, v_invCopy).get(), Method_New(kCompare[t]));
    frame.line(3);
    const CValue sorted = Var(self, v_invCopy).get();
    for (int32_t k = 0; k < 25; ++k) Global(gv_invdata)[kInvFirstBag + k] = sorted[k];
    frame.line(4);
    // The first call moves items and also returns how many more passes to run: a result of 3 makes
    // four calls in all.
    const CValue passes = frame.call(fn_scr_inv_slotmove_global);
    for (int32_t pass = passes.toInt(); pass > 0; --pass) frame.call(fn_scr_inv_slotmove_global);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvSort, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvSort) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvSort", &Script);
GameGlobalScript g_file("scrInvSort", 10, &FileInit);

}  // namespace
