// The recurring statements of the stage rooms' instance codes: entry filters,
// the hard-mode filter, homerun-only and homerun-replaced instances, the
// always-removed units, loot rolls and closed paths given from the instance.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/code/script_api.h"

// Removes self unless global.stage_prev is one of the rooms.
void StageCode_EntryFilter(ScriptFrame& frame, std::initializer_list<int32_t> rooms);
// Removes self when global.stage_prev is one of the rooms (the first equal one decides).
void StageCode_ReverseEntryFilter(ScriptFrame& frame, std::initializer_list<int32_t> rooms);
// The same two filters with the rooms of a list.
void StageCode_EntryFilterOf(ScriptFrame& frame, std::span<const int32_t> rooms);
void StageCode_ReverseEntryFilterOf(ScriptFrame& frame, std::span<const int32_t> rooms);
// scr_hardmode_kill(level): level 0 normal mode only, 1-2 from that difficulty up, 3+ homerun only.
void StageCode_HardModeFilter(ScriptFrame& frame, int32_t level);
// Removes self when global.homerun is 0.
void StageCode_HomerunOnly(ScriptFrame& frame);
// In homerun mode, puts an instance of the object at self's x, y and depth and removes self.
void StageCode_HomerunReplace(ScriptFrame& frame, int32_t object);
// Removes self while global.allNew is above 0 (which it always is).
void StageCode_AlwaysRemoved(ScriptFrame& frame);
// lid = slot, myid = scr_inv_get_drop(min, max, kind).
void StageCode_LootRoll(ScriptFrame& frame, int32_t slot, int32_t minQuality, int32_t maxQuality, int32_t kind);

// One corner of a closed path, relative to the instance's position.
struct StagePathPoint {
    double dx, dy;
};
// points = the last index, cpo[i] = (x + dx, y + dy) for each point in order.
void StageCode_PathPoints(ScriptFrame& frame, std::initializer_list<StagePathPoint> points);
