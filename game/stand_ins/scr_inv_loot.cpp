// Stand-in for scr_inv_loot(item, spread, quality): drops an item pickup
// (object 798) at the caller's position, with the item number in its `myid`.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_instance_create_depth("instance_create_depth");
GameVariable v_myid("myid");
const BuiltinName b_x("x");
const BuiltinName b_y("y");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_loot", self, other, result, argc, argv);
    frame.line(1);
    const CValue item = frame.arg(0);
    const CValue pickup =
        frame.call(fn_instance_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0, obj::o_item);
    for (ZMObjectBase* p : frame.with(pickup)) Var(p, v_myid) = item;
    return frame.ret(pickup);
}

GameScript g_script("scr_inv_loot", &Script);

}  // namespace
