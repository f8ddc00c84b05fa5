// Installs the data structures' provider and the tables through which lower
// layers reach them, and registers every data-structure and JSON builtin.
#pragma once

#include <cstdint>

#include "engine/file/async_request.h"

class IDataStructureProvider;

// The data structures' provider (engine/code/ds_provider.h).
IDataStructureProvider& DS_EngineProvider();
// Installs that provider and fills the
// motion-grid and collision-list tables.
void DataStructures_Install();

// The one-entry event record that names an existing map: posted, the
// event's map is that one, destroyed after delivery.
AsyncEventMap DsMap_AsyncEventRecord(int32_t map);
// Queues an event with its map (Async_PostEvent); the ds_map of that index
// (one the map names) is destroyed after delivery.
void Async_PostEventWithMap(AsyncEventMap map, int32_t mapIndex, int32_t subtype);

// Every ds_*, json_* and secure-map builtin.
void DS_RegisterAllBuiltins();
