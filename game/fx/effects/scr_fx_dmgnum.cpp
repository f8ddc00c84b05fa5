// scr_fx_dmgnum(x, y, num, crit, psi, col): a floating damage number 16 px
// above the point, unless the detail level's cap of numbers is reached.
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Creates the number first and then writes its value and style onto the new instance. Nothing is
// returned; the caller finds the new id in its own mynum, which keeps its earlier value when the
// cap stops the call.
RValue ScrFxDmgnum(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_dmgnum, self, other, argc, args);
    frame.line(1);
    // The cap grows by 4 with each detail level: 9 numbers at level 0, 21 at level 3.
    if (frame.call(fn_instance_number, obj::o_dmgnum) >= Global(gv_details).get() * CValue(4) + CValue(9))
        return frame.ret();
    frame.line(3);
    const CValue id = frame.call(fn_scr_create_depth, frame.arg(0), frame.arg(1) - CValue(16), 0, obj::o_dmgnum);
    if (self != nullptr) Var(self, v_mynum) = id;
    // The fields belong on the new instance, not on the caller, so the id is turned into an object
    // first; if none is found, they are skipped.
    ZMObjectBase* number = Instance_Find(id.toInt());
    if (number == nullptr) return frame.ret();
    frame.line(4);
    Var(number, v_num) = frame.arg(2);
    Var(number, v_crit) = frame.arg(3);
    Var(number, v_psi) = frame.arg(4);
    Var(number, v_col) = frame.arg(5);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_dmgnum, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_dmgnum) = Method_New(&ScrFxDmgnum);
    return frame.ret();
}

GameScript g_script("scr_fx_dmgnum", &ScrFxDmgnum);
GameGlobalScript g_file("scr_fx_dmgnum", 10, &FileInit);

}  // namespace
