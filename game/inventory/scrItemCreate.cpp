// scrItemCreate(x, y, id, strength, lid): hands an item over at a point: an
// o_item at depth 200 with its id, a quality (0 lets the item settle its own)
// and, when not 0, a loot id. The item settles its quality in its first Draw.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrItemCreate, self, other, argc, args);
    const CValue& x = frame.arg(0);
    const CValue& y = frame.arg(1);
    const CValue& id = frame.arg(2);
    const CValue& strength = frame.arg(3);
    const CValue& lid = frame.arg(4);
    frame.line(1);
    const CValue inst = frame.call(fn_scr_create_depth, x, y, 200, obj::o_item);
    frame.line(2);
    if (!frame.call(fn_instance_exists, inst).truth()) return frame.ret();
    for (ZMObjectBase* item : frame.with(inst)) {
        Var(item, v_myStrength) = strength;
        frame.line(3);
        Var(item, v_myid) = id;
        frame.line(4);
        if (lid != CValue(0) && !lid.isUndefined()) Var(item, v_lid) = lid;
    }
    return frame.ret();
}

GameScript g_script("scrItemCreate", &Script);

}  // namespace
