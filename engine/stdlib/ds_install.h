// Installs the data structures' provider and the tables through which lower
// layers reach them, and registers every data-structure and JSON builtin.
#pragma once

#include <cstdint>

class IDataStructureProvider;

// The data structures' provider (engine/code/ds_provider.h).
IDataStructureProvider& DS_EngineProvider();
// Installs that provider (unless a test put its own in place) and fills the
// motion-grid and collision-list tables.
void DataStructures_Install();

// Posts an existing map as an asynchronous event of that subtype: the event's
// map is that one, destroyed after delivery, and the buffer (-1: none) is
// freed after delivery.
void DsMap_PostAsyncEvent(int32_t map, int32_t buffer, int32_t subtype);

// Every ds_*, json_* and secure-map builtin.
void DS_RegisterAllBuiltins();
