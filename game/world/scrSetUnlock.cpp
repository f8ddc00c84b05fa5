// scrSetUnlock(stage, id, value): stores unlock flag id of a stage (the row
// grows as needed); an id of 0 or less changes nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/world_tables.h"

namespace {

RValue ScrSetUnlock(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrSetUnlock, self, other, argc, args);
    const CValue& id = frame.arg(1);
    frame.line(1);
    if (!(id > CValue(0))) return frame.ret();
    frame.line(2);
    SetTableCell(v_stage_unlock, frame.arg(0).toInt(), id.toInt(), frame.arg(2));
    return frame.ret();
}

GameScript g_script("scrSetUnlock", &ScrSetUnlock);

}  // namespace
