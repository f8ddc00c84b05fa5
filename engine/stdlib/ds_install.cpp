// The data structures behind the lower layers' tables: skeleton lists and
// maps, sequence and asynchronous event maps, posted event maps, motion-grid
// copies, collision result lists and GPU state maps.
#include "engine/stdlib/ds_install.h"

#include <string>

#include "engine/assets/skeleton_instance.h"
#include "engine/core/seam_fill.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/io/async_request.h"  // upward: the frame hands async events over as AsyncEventMap records, made into ds_maps here
#include "engine/object/collision_query.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/mp_grid.h"
#include "engine/sequence/sequence_services.h"
#include "engine/stdlib/ds_containers.h"
#include "engine/stdlib/ds_grid.h"
#include "engine/stdlib/ds_list.h"
#include "engine/stdlib/ds_map.h"
#include "engine/stdlib/ds_registry.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/convert.h"

namespace {

// The key of the one entry of an event posted with an existing map: a text
// no script key can be (it starts with a zero byte); its real is the index.
const std::string& PostedMapKey() {
    // The length 7 is passed because the text begins with a zero byte: built from the pointer
    // alone, the string would stop there. The 7 are that byte and the six characters of ds_map.
    // The static is built once and shared by the posting side and AsyncMap, which have to compare
    // equal.
    static const std::string key("\0ds_map", 7);
    return key;
}

bool ListExists(int32_t list) { return DS_Lists().Get(list) != nullptr; }
void ListClear(int32_t list) {
    if (CDS_List* l = DS_Lists().Get(list)) l->Clear();
}
// The temporary text value is released after Add, whereas ListAddReal has nothing to release
// because a number holds no reference. Both drop the value silently when the index names no list.
void ListAddString(int32_t list, const char* text) {
    CDS_List* l = DS_Lists().Get(list);
    if (l == nullptr) return;
    RValue v;
    RValue_InitUndefined(&v);
    RValue_SetString(&v, text);
    l->Add(&v);
    RValue_FreeIfNeeded(&v);
}
void ListAddReal(int32_t list, double value) {
    CDS_List* l = DS_Lists().Get(list);
    if (l == nullptr) return;
    RValue v;
    RValue_InitReal(&v, value);
    l->Add(&v);
}

bool MapExists(int32_t map) { return DsMap_Get(map) != nullptr; }
void MapClear(int32_t map) {
    DsLock lock;
    if (CDS_Map* m = DS_Maps().Get(map)) m->Clear();
}
// Returns false and leaves *out untouched when the map or the key is missing, so the caller's
// preset value survives. A value marked as a nested list or map reads as its plain index, because
// the mark bits are masked off a copy before the conversion.
bool MapGetReal(int32_t map, const char* key, double* out) {
    DsLock lock;
    CDS_Map* m = DS_Maps().Get(map);
    DsMapNode* node = m ? m->FindText(key) : nullptr;
    if (node == nullptr) return false;
    RValue plain = node->value;
    plain.kind &= KIND_MASK;
    *out = RValue_ToReal(&plain);
    return true;
}
// Sets a key to a number or a text (replacing what it held).
void MapSet(int32_t map, const char* key, const RValue* value) {
    // The lock is held from the lookup to the end of Set, so the map pointer can't be destroyed by
    // another holder of the lock in between.
    DsLock lock;
    CDS_Map* m = DS_Maps().Get(map);
    if (m == nullptr) return;
    RValue k;
    RValue_InitUndefined(&k);
    RValue_SetString(&k, key);
    m->Set(&k, value, nullptr);
    RValue_FreeIfNeeded(&k);
}
void MapSetReal(int32_t map, const char* key, double value) {
    RValue v;
    RValue_InitReal(&v, value);
    MapSet(map, key, &v);
}
void MapSetString(int32_t map, const char* key, const char* text) {
    RValue v;
    RValue_InitUndefined(&v);
    RValue_SetString(&v, text);
    MapSet(map, key, &v);
    RValue_FreeIfNeeded(&v);
}

// Builds a new map from named entries and returns its index, which the receiver gives back through
// destroyMap. AddByName refuses a key that is already there, so the first of two entries with the
// same name wins. A count of zero gives an empty map.
int32_t SequenceMap(const SequenceMapEntry* entries, int32_t count) {
    DsLock lock;
    const int32_t index = DsMap_Create();
    CDS_Map* map = DS_Maps().Get(index);
    for (int32_t i = 0; i < count; ++i) {
        map->AddByName(entries[i].key, entries[i].number, entries[i].isText ? entries[i].text.c_str() : nullptr);
    }
    return index;
}

// Turns the entries of an event into a map index in one of two ways. Ordinary entries fill a new
// map. A single entry under PostedMapKey carries the index of an existing map: posting map 12
// arrives as real 12.0 and returns 12 with no new map made. If that map was destroyed in the
// meantime the result is -1.
int32_t AsyncMap(const void* asyncEventMap) {
    // The untyped pointer must point to an AsyncEventMap; nothing here can check it.
    const auto& entries = *static_cast<const AsyncEventMap*>(asyncEventMap);
    if (entries.size() == 1 && entries[0].key == PostedMapKey()) {
        const int32_t index = static_cast<int32_t>(entries[0].real);
        return DsMap_Get(index) != nullptr ? index : -1;
    }
    DsLock lock;
    const int32_t index = DsMap_Create();
    CDS_Map* map = DS_Maps().Get(index);
    for (const AsyncEventEntry& entry : entries) {
        map->AddByName(entry.key.c_str(), entry.real, entry.isText ? entry.text.c_str() : nullptr);
    }
    return index;
}

// event_perform_async: the map travels with the event and is destroyed
// after its delivery.
void PostMapEvent(int32_t map, int32_t subtype) { DsMap_PostAsyncEvent(map, -1, subtype); }

bool CollisionList(int32_t list) { return DS_GetList(list) != nullptr; }
void CollisionAppend(int32_t list, const RValue* value) {
    // The list is looked up again for each value, so a list destroyed between two appends just
    // loses the later ones.
    if (CDS_List* l = DS_Lists().Get(list)) l->Add(value);
}

// Hands out the raw map pointer, valid only while the map exists. GpuAddReal and GpuForEach use it
// without a null check, so the caller tests it first and keeps the mutex, offered in the same
// table, for as long as it uses the pointer.
void* GpuFindMap(int32_t index) { return DS_Maps().Get(index); }
void GpuAddReal(void* map, const char* key, double value) { static_cast<CDS_Map*>(map)->AddByName(key, value, nullptr); }
void GpuForEach(void* map, void (*visit)(void*, const RValue*, RValue*), void* context) {
    const CDS_Map* m = static_cast<CDS_Map*>(map);
    // The next node is looked up after the visit returns, so the visitor must not delete the entry
    // it is shown.
    for (DsMapNode* n = m->First(); n != nullptr; n = m->Next(n)) {
        RValue plain = n->value;
        plain.kind &= KIND_MASK;
        // The visitor gets the live key but a copy of the value without its mark bits, so writing
        // to the value does not change the map.
        visit(context, &n->key, &plain);
    }
}

}  // namespace

// Wraps the map index in a one-entry event that AsyncMap recognises on delivery. The map itself is
// not copied, so changes made before delivery are seen by the event.
void DsMap_PostAsyncEvent(int32_t map, int32_t buffer, int32_t subtype) {
    AsyncEventEntry entry;
    entry.key = PostedMapKey();
    // A double holds every 32-bit integer exactly, so the cast back in AsyncMap gives the same
    // index.
    entry.real = map;
    if (buffer >= 0) {
        Async_PostEventWithBuffer(AsyncEventMap{entry}, buffer, subtype);
    } else {
        Async_PostEvent(AsyncEventMap{entry}, subtype);
    }
}

void DataStructures_Install() {
    SkeletonServices& skeleton = Skeleton_Services();
    Seam_SetIfEmpty(skeleton.listExists, ListExists);
    Seam_SetIfEmpty(skeleton.listClear, ListClear);
    Seam_SetIfEmpty(skeleton.listAddString, ListAddString);
    Seam_SetIfEmpty(skeleton.listAddReal, ListAddReal);
    Seam_SetIfEmpty(skeleton.mapExists, MapExists);
    Seam_SetIfEmpty(skeleton.mapClear, MapClear);
    Seam_SetIfEmpty(skeleton.mapGetReal, MapGetReal);
    Seam_SetIfEmpty(skeleton.mapSetReal, MapSetReal);
    Seam_SetIfEmpty(skeleton.mapSetString, MapSetString);
    Seam_SetIfEmpty(skeleton.mapCreate, DsMap_Create);
    Seam_SetIfEmpty(skeleton.mapDestroy, DsMap_DestroyByIndex);
    // Passing on the mutex itself lets a caller hold it across several of these calls, such as a
    // lookup followed by a write.
    Seam_SetIfEmpty(skeleton.lock, DsMutex_Lock);
    Seam_SetIfEmpty(skeleton.unlock, DsMutex_Unlock);
    SequenceServices& sequences = Sequence_Services();
    Seam_SetIfEmpty(sequences.makeMap, SequenceMap);
    Seam_SetIfEmpty(sequences.destroyMap, DsMap_DestroyByIndex);
    FramePassServices& passes = FramePass_Services();
    Seam_SetIfEmpty(passes.makeAsyncMap, AsyncMap);
    // A map built by AsyncMap and a posted map end in the same destroy call, so the receiver need
    // not know which kind it was given.
    Seam_SetIfEmpty(passes.destroyAsyncMap, DsMap_DestroyByIndex);
    WorldServices& world = World_Services();
    Seam_SetIfEmpty(world.postAsyncEvent, PostMapEvent);
    Seam_SetIfEmpty(world.destroyMap, DsMap_DestroyByIndex);
    Seam_SetIfEmpty(MPGrid_Services().toDsGrid, DsGrid_FromMotionGrid);
    CollisionListServices& lists = Collision_ListServices();
    Seam_SetIfEmpty(lists.getList, CollisionList);
    Seam_SetIfEmpty(lists.append, CollisionAppend);
    GpuStateMapAccess& gpu = GpuState_MapAccess();
    Seam_SetIfEmpty(gpu.lock, DsMutex_Lock);
    Seam_SetIfEmpty(gpu.unlock, DsMutex_Unlock);
    Seam_SetIfEmpty(gpu.create, DsMap_Create);
    Seam_SetIfEmpty(gpu.find, GpuFindMap);
    Seam_SetIfEmpty(gpu.addReal, GpuAddReal);
    Seam_SetIfEmpty(gpu.forEach, GpuForEach);
}

void DS_RegisterAllBuiltins() {
    DsRegistry_RegisterBuiltins();
    DsMap_RegisterBuiltins();
    DsList_RegisterBuiltins();
    DsGrid_RegisterBuiltins();
    DsContainers_RegisterBuiltins();
    JSON_RegisterBuiltins();
}
