// scr_drop_looted(): records that the calling one-time pickup or container of
// the current stage has been taken: global.stage_drop[stage_id][lid] = 1. An
// instance with lid 0 has no record; the stage's row grows as needed.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_drop_looted, self, other, argc, args);
    frame.line(1);
    const CValue lid = Var(self, v_lid).get();
    if (lid == CValue(0)) return frame.ret();
    const int32_t stage = Global(gv_stage_id).get().toInt();
    const int32_t index = lid.toInt();
    if (stage < 0 || index < 0) return frame.ret();
    frame.line(2);
    CVarRef drops = Global(gv_stage_drop);
    if (!drops.get().isArray()) drops = frame.call(fn_array_create, 0);
    if (!drops[stage].get().isArray()) drops[stage] = frame.call(fn_array_create, index + 1, 0);
    CValue row = drops[stage];
    row[index] = 1;
    drops[stage] = row;
    return frame.ret();
}

GameScript g_script("scr_drop_looted", &Script);

}  // namespace
