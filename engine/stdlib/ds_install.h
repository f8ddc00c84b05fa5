// Installs the data structures into the tables through which lower layers
// reach them, and registers every data-structure and JSON builtin.
#pragma once

#include <cstdint>

// Fills the data-structure entries of the skeleton, sequence, frame-pass,
// world, motion-grid, collision-list and GPU-state tables.
void DataStructures_Install();

// Posts an existing map as an asynchronous event of that subtype: the event's
// map is that one, destroyed after delivery, and the buffer (-1: none) is
// freed after delivery.
void DsMap_PostAsyncEvent(int32_t map, int32_t buffer, int32_t subtype);

// Every ds_*, json_* and secure-map builtin.
void DS_RegisterAllBuiltins();
