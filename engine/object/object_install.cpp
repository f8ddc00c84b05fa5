// Object_Install: hooks the object table and event dispatch into the
// engine's seams (chunk loaders, start-up steps).
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/value/instance.h"

namespace {

// Start of every main pass: a data file without objects leaves none behind.
void ResetAssets() { Object_InitTable(); }

}  // namespace

void Object_Install() {
    ChunkLoaders_Register(ChunkTag("OBJT"), nullptr, Object_LoadChunk);
    DataFile_HookLists().resetAssets.Add(ResetAssets);
    Event_ResetDispatch();
}
