// Making and deleting objects' variable maps: the maps of instances made and
// freed every frame (the collector thread frees them) reuse their records,
// and their entry blocks by size (engine/memory/block_class_pool.h).
#pragma once

#include "engine/value/object_base.h"

// An empty variable map.
CVarMap* VarMap_New();
// Deletes a map of VarMap_New (null: nothing).
void VarMap_Delete(CVarMap* map);
// How many freed map records are kept for the next maps.
size_t VarMap_KeptRecordCount();
// Makes records until `count` maps can be made from kept ones.
void VarMap_ReserveRecords(size_t count);
// Maps deleted after a kept record before it is made into a map again (the
// address sanitizer's builds keep deleted records poisoned that long; 0
// elsewhere).
size_t VarMap_RecordReuseDelay();
