// The per-stage flag tables (global.stage_unlock, global.stage_drop, global.stage_uplink) and lists as the
// doors, exits, portals and pickups read and write them: a row or column past
// the table reads 0, and a write grows the row it lands in.
#pragma once

#include "engine/code/script_api.h"

// list[index] of a global list, 0 where the list has no such entry.
CValue door_list_get(const NameSlot& list, const CValue& index);
// table[stage][id], 0 where the table has no such entry.
CValue door_table_get(const NameSlot& table, const CValue& stage, const CValue& id);
// table[stage][id] = value; a negative stage or id writes nothing.
void door_table_set(ScriptFrame& frame, const NameSlot& table, const CValue& stage, const CValue& id,
                    const CValue& value);

// global.stage_unlock[global.stage_id][id].
CValue door_flag(const CValue& id);
// global.stage_unlock[global.stage_id][id] = value.
void door_flag_set(ScriptFrame& frame, const CValue& id, const CValue& value);
// global.stage_unlock[stage][id] of a fixed stage.
CValue door_flag_of(const CValue& stage, const CValue& id);
void door_flag_set_of(ScriptFrame& frame, const CValue& stage, const CValue& id, const CValue& value);
