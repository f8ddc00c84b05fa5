// The storage global.player_storage as the crafting scripts read and write
// it: one row per item id, [0] the units held, [1] the quality kept for them.
#pragma once

#include <cstdint>

#include "engine/code/script_value.h"

// The most units one storage row holds.
inline constexpr int32_t kStorageMax = 999;

// Entry `column` of the storage row of `item`; a row outside the storage
// reports the runtime's index error.
CValue Storage_Get(int32_t item, int32_t column);
// Writes entry `column` of the row of `item`.
void Storage_Set(int32_t item, int32_t column, const CValue& value);
// The units of a row as the rules count them: a negative count from a damaged
// save holds nothing, and no row counts above kStorageMax.
double Storage_Units(int32_t item);
