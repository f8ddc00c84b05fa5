// The story screen o_story: the rooms it plays in, and the records and
// statistics steps its Draw event runs in the outro rooms.
#pragma once

#include "engine/code/script_api.h"
#include "game/asset_ids.h"

// The rooms that close a run: each counts the run and plays the outro.
inline bool StoryIsOutroRoom(const CValue& room) {
    return room == CValue(rm::rm_outro) || room == CValue(rm::rm_outro2) || room == CValue(rm::rm_outro3);
}

// An element of a per-mode table (play times, best times); 0 where the table
// has no such element, as for a mode level outside 0 to 2 read from a save.
inline CValue StoryElement(const CValue& table, int32_t index) {
    return table.isArray() && index >= 0 && index < table.length() ? table[index] : CValue(0);
}

// Once per screen in a release build: new best times and their leaderboard
// uploads.
void Story_Records(ScriptFrame& frame, ZMObjectBase* self);
// The statistics panel of the final outro room: slides in, shows the run's
// results in two columns and slides out again.
void Story_StatsPanel(ScriptFrame& frame, ZMObjectBase* self);
