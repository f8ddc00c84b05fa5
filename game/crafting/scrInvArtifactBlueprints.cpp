// scrInvArtifactBlueprints(n, fallback): 1 when the blueprint of artifact n is
// found, 0 when not (the sign of its flag in the stage tables); the sign of
// fallback (undefined counts 0) for a number that is no artifact.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

CValue Flag(const NameSlot& table, int32_t stage, int32_t entry) {
    const CValue row = Global(table)[stage];
    return row[entry];
}

// The boots pick-up flag 0; the flags exist only once a slot has been loaded,
// and a flag never set is 0.
CValue SpikeBootsFlag() {
    const CValue boots = Global(gv_boots).get();
    return boots.isArray() && boots.length() > 0 ? boots[0] : CValue(0);
}

// The blueprint flag of artifact n (1-10).
CValue Blueprint(int32_t n) {
    switch (n) {
        case 1: return Flag(v_stage_drop, 73, 5);
        case 2: return Flag(v_stage_unlock, 6, 6);
        case 3: return Flag(v_stage_drop, 47, 11);
        case 4: return Flag(v_stage_unlock, 97, 1);
        case 5: return SpikeBootsFlag();
        case 6: return Flag(v_stage_drop, 111, 1);
        case 7: return Flag(v_stage_drop, 119, 11);
        case 8: return Flag(v_stage_drop, 121, 1);
        case 9: return Flag(v_stage_drop, 94, 3);
        default: return Flag(v_stage_unlock, 104, 5);
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvArtifactBlueprints, self, other, argc, args);
    const CValue& n = frame.arg(0);
    frame.line(1);
    CValue r = frame.arg(1).isUndefined() ? CValue(0) : frame.arg(1);
    frame.line(2);
    for (int32_t artifact = 10; artifact >= 1; --artifact)
        if (n == CValue(artifact)) {
            r = Blueprint(artifact);
            break;
        }
    frame.line(3);
    return frame.ret(frame.call(fn_sign, r));
}

GameScript g_script("scrInvArtifactBlueprints", &Script);

}  // namespace
