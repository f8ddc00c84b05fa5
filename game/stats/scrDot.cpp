// scrDot(ticks, kind): adds poison (kind 0) or burn (any other kind) ticks below
// their caps, refusing an addition that would reach the cap; tells the
// controller to skip its next tick in either case.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"

namespace {

RValue ScrDot(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDot, self, other, argc, args);
    const CValue& n = frame.arg(0);
    frame.line(1);
    if (frame.arg(1) == CValue(0)) {
        frame.line(2);
        const CValue cap = CValue(8) + CValue(10) * Global(gv_hardmode).get();
        const CValue poison = Global(gv_player_poison).get();
        if (poison >= CValue(0) && poison < cap - n) Global(gv_player_poison) += n;
    } else {
        frame.line(5);
        const CValue cap = CValue(12) + CValue(8) * Global(gv_hardmode).get();
        const CValue burn = Global(gv_player_burn).get();
        if (burn >= CValue(0) && burn < cap - n) Global(gv_player_burn) += n;
    }
    frame.line(8);
    if (frame.call(fn_instance_exists, obj::o_control).truth()) Var(obj::o_control, v_dotAdded) = 1;
    return frame.ret();
}

GameScript g_script("scrDot", &ScrDot);

}  // namespace
