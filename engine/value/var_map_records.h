// Making and deleting objects' variable maps: the maps of instances made and
// freed every frame (the collector thread frees them) reuse their records.
#pragma once

#include "engine/value/object_base.h"

// An empty variable map.
CVarMap* VarMap_New();
// Deletes a map of VarMap_New (null: nothing).
void VarMap_Delete(CVarMap* map);
