// scr_antistuck2: counts the calls that find the instance inside solid ground
// (and not inside objects 195 or 662); the eleventh counted call rescues it
// with scr_antistuck2_nocol. Leaving the ground does not reset the count.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_antistuck2, self, other, argc, args);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    if (frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() &&
        !frame.call(fn_place_meeting, x, y, obj::electric_hazard).truth() &&
        !frame.call(fn_place_meeting, x, y, obj::o_block_desert).truth()) {
        frame.line(2);
        if (Var(self, v_stucd).get() < CValue(10)) {
            Var(self, v_stucd) += 1;
        } else {
            frame.line(4);
            frame.call(fn_scr_antistuck2_nocol);
            frame.line(5);
            Var(self, v_stucd) = 0;
        }
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_antistuck2, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_antistuck2) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_antistuck2", &Script);
GameGlobalScript g_file("scr_antistuck2", 10, &FileInit);

}  // namespace
