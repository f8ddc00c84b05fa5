// Object_Install: hooks the object table, event dispatch and with-iteration
// into the engine's seams (chunk loaders, with-statements of compiled code,
// error texts, start-up steps, the game variables' broadcast).
#include "engine/code/calling.h"
#include "engine/code/error_context.h"
#include "engine/code/game_variables.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/with_iteration.h"
#include "engine/value/instance.h"

namespace {

bool Eligible(ZMObjectBase* target) {
    if (target == nullptr) return false;
    if (target->m_kind != OBJECT_KIND_INSTANCE) return true;
    return Instance_IsLive(static_cast<CInstance*>(target));
}

// The live instances of a with-statement's target, in the order met.
int32_t CollectInstances(int32_t target, ZMObjectBase** out, int32_t capacity) {
    int32_t count = 0;
    for (WithIterator it(target, nullptr, nullptr, false); ZMObjectBase* found = it.Current(); it.Next()) {
        if (!Eligible(found) || found->m_kind != OBJECT_KIND_INSTANCE) continue;
        if (count < capacity && out != nullptr) out[count] = found;
        ++count;
    }
    return count;
}

// Start of every main pass: a data file without objects leaves none behind.
void ResetAssets() { Object_InitTable(); }

}  // namespace

void Object_Install() {
    ChunkLoaders_Register(ChunkTag("OBJT"), nullptr, Object_LoadChunk);
    DataFile_HookLists().resetAssets.Add(ResetAssets);
    CallingServices& calling = Code_CallingServices();
    calling.collectInstances = CollectInstances;
    calling.objectExists = Object_Exists;
    GameVariables_Services().performEventAll = Event_PerformAll;
    Event_ResetDispatch();
}

// The instances go before the objects whose lists hold them: those of the id
// table are deleted, the rest (left to the collector) let go of their object.
void Object_ShutDown() {
    Instance_DeleteAll();
    Instance_DetachAllFromObjects();
    Object_FreeAll();
    ObjectLists_Free();
}
