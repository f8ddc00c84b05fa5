// The current stage's unlock and drop flags, as the talking characters read
// and write them: global.stage_unlock[global.stage_id][flag] and the same of
// global.stage_drop.
#pragma once

#include "engine/code/script_api.h"
#include "game/world/world_tables.h"

inline CValue NpcStageFlag(const NameSlot& table, const NameSlot& stageId, const CValue& flag) {
    return TableCell(table, Global(stageId).get().toInt(), flag.toInt());
}

inline void NpcSetStageFlag(const NameSlot& table, const NameSlot& stageId, const CValue& flag,
                            const CValue& value) {
    SetTableCell(table, Global(stageId).get().toInt(), flag.toInt(), value);
}
