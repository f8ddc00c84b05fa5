// The data structures as the lower layers reach them: the data-structure
// provider (skeleton lists and maps, sequence and asynchronous event maps,
// posted event maps, GPU state maps), and the motion-grid copies and
// collision result lists.
#include "engine/stdlib/ds/ds_install.h"

#include <string>
#include <utility>

#include "engine/core/seam_fill.h"
#include "engine/code/ds_provider.h"
#include "engine/file/async_request.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/mp_grid.h"
#include "engine/stdlib/ds/ds_containers.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/convert.h"

namespace {

// The key of the one entry of an event posted with an existing map: a text
// no script key can be (it starts with a zero byte); its real is the index.
const std::string& PostedMapKey() {
    // The explicit length of 7 counts the leading zero byte plus the six characters of ds_map.
    // Built from the bare literal, the string would end at that zero byte and come out empty, and
    // AsyncMap could no longer tell a posted map from an ordinary entry.
    static const std::string key("\0ds_map", 7);
    return key;
}

bool ListExists(int32_t list) { return DS_Lists().Get(list) != nullptr; }
void ListClear(int32_t list) {
    DsLock lock;
    if (CDS_List* l = DS_Lists().Get(list)) l->Clear();
}
void ListAddString(int32_t list, const char* text) {
    DsLock lock;
    CDS_List* l = DS_Lists().Get(list);
    if (l == nullptr) return;
    RValue v;
    RValue_InitUndefined(&v);
    RValue_SetString(&v, text);
    l->Add(&v);
    // The temporary owns the string RValue_SetString gave it, so it is released once the list has
    // taken the value; the number in ListAddReal needs no release.
    RValue_FreeIfNeeded(&v);
}
void ListAddReal(int32_t list, double value) {
    DsLock lock;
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
// Returns false and leaves *out untouched when the map or the key is missing, so a caller can
// preset a default.
bool MapGetReal(int32_t map, const char* key, double* out) {
    DsLock lock;
    CDS_Map* m = DS_Maps().Get(map);
    DsMapNode* node = m ? m->FindText(key) : nullptr;
    if (node == nullptr) return false;
    RValue plain = node->value;
    // The kind word can carry mark bits such as DS_MARK_LIST above the plain kind. They are masked
    // off a local copy so the conversion sees an ordinary number and the stored value keeps its
    // mark: an entry made by MapAddList for list 5 reads as 5.
    plain.kind &= KIND_MASK;
    *out = RValue_ToReal(&plain);
    return true;
}
// Sets a key to a number or a text (replacing what it held).
void MapSet(int32_t map, const char* key, const RValue* value) {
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

// Builds a new map and returns its index; a count of zero gives an empty map. The lock spans both
// creation and filling.
int32_t MapFromEntries(const DsMapEntry* entries, int32_t count) {
    DsLock lock;
    const int32_t index = DsMap_Create();
    CDS_Map* map = DS_Maps().Get(index);
    for (int32_t i = 0; i < count; ++i) {
        // A null text selects the number. An entry marked as text passes a non-null pointer even
        // when its text is empty, so it still goes in as text.
        map->AddByName(entries[i].key, entries[i].number, entries[i].isText ? entries[i].text.c_str() : nullptr);
    }
    return index;
}

int32_t AsyncMap(const void* asyncEventMap) {
    const auto& entries = *static_cast<const AsyncEventMap*>(asyncEventMap);
    // Undoes DsMap_AsyncEventRecord: a lone entry under the posted key stands for a map that
    // already exists. A record made for map 12 gives back 12 with no new map created, or -1 if map
    // 12 has been destroyed meanwhile. Any other event is copied entry by entry into a fresh map.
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

void MapAddReal(int32_t map, const char* key, double value) {
    DsLock lock;
    if (CDS_Map* m = DS_Maps().Get(map)) m->AddByName(key, value, nullptr);
}
void MapForEach(int32_t map, void (*visit)(void*, const RValue*, RValue*), void* context) {
    DsLock lock;
    const CDS_Map* m = DS_Maps().Get(map);
    if (m == nullptr) return;
    // The next node is looked up from n after the visitor returns, so a visitor must not remove
    // the entry it is being shown. It also runs with the lock held.
    for (DsMapNode* n = m->First(); n != nullptr; n = m->Next(n)) {
        RValue plain = n->value;
        plain.kind &= KIND_MASK;
        // The visitor gets the map's own key but a mark-free copy of the value, so assigning to
        // that value does not change the entry.
        visit(context, &n->key, &plain);
    }
}

// The extension runner interface's additions: a value under a text key, a
// nested list, a value appended with its nested-map mark.
bool MapAddValue(int32_t map, const char* key, const RValue* value) {
    // False means a missing map, a null key or an add the map refused. The temporary key is
    // released whether or not the add succeeded.
    DsLock lock;
    CDS_Map* m = DS_Maps().Get(map);
    if (m == nullptr || key == nullptr) return false;
    RValue k;
    RValue_InitUndefined(&k);
    RValue_SetString(&k, key);
    const bool added = m->Add(&k, value);
    RValue_FreeIfNeeded(&k);
    return added;
}

void MapAddList(int32_t map, const char* key, int32_t list) {
    RValue marked;
    RValue_InitReal(&marked, list);
    // A nested list is stored as its index, a real, with the mark set beside the kind. Code that
    // compares the whole kind word must mask it first, as MapGetReal and MapForEach do.
    marked.kind |= DS_MARK_LIST;
    MapAddValue(map, key, &marked);
}

void ListAddValue(int32_t list, const RValue* value, bool isMap) {
    DsLock lock;
    CDS_List* l = DS_Lists().Get(list);
    if (l == nullptr) return;
    // The mark goes on a shallow copy so the caller's value stays unmarked. The copy holds no
    // reference of its own and so is not released here.
    RValue copy = *value;
    if (isMap) copy.kind |= DS_MARK_MAP;
    l->Add(&copy);
}

class CDataStructureProvider final : public IDataStructureProvider {
public:
    void Lock() override { DsMutex_Lock(); }
    void Unlock() override { DsMutex_Unlock(); }
    int32_t MapCreate() override { return DsMap_Create(); }
    // The leading :: is needed: inside the class the bare name finds the member itself, and the
    // call would recurse without end.
    bool MapExists(int32_t map) override { return ::MapExists(map); }
    void MapDestroy(int32_t map) override { DsMap_DestroyByIndex(map); }
    void MapClear(int32_t map) override { ::MapClear(map); }
    bool MapGetReal(int32_t map, const char* key, double* out) override { return ::MapGetReal(map, key, out); }
    void MapSetReal(int32_t map, const char* key, double value) override { ::MapSetReal(map, key, value); }
    void MapSetString(int32_t map, const char* key, const char* text) override { ::MapSetString(map, key, text); }
    void MapAddReal(int32_t map, const char* key, double value) override { ::MapAddReal(map, key, value); }
    void MapForEach(int32_t map, void (*visit)(void*, const RValue*, RValue*), void* context) override {
        ::MapForEach(map, visit, context);
    }
    int32_t MapFromEntries(const DsMapEntry* entries, int32_t count) override {
        return ::MapFromEntries(entries, count);
    }
    int32_t MapFromAsyncEvent(const void* asyncEventMap) override { return AsyncMap(asyncEventMap); }
    // The map travels with the event and is destroyed after its delivery.
    void PostMapEvent(int32_t map, int32_t subtype) override { Async_PostEvent(DsMap_AsyncEventRecord(map), subtype); }
    bool ListExists(int32_t list) override { return ::ListExists(list); }
    void ListClear(int32_t list) override { ::ListClear(list); }
    void ListAddString(int32_t list, const char* text) override { ::ListAddString(list, text); }
    void ListAddReal(int32_t list, double value) override { ::ListAddReal(list, value); }
    bool ListExistsOrReport(int32_t list) override { return DS_GetList(list) != nullptr; }
    void ListAppend(int32_t list, const RValue* value) override {
        if (CDS_List* l = DS_Lists().Get(list)) l->Add(value);
    }
    bool GridFromMotionGrid(const CGrid* motion, int32_t grid) override { return DsGrid_FromMotionGrid(motion, grid); }
    bool MapAddValue(int32_t map, const char* key, const RValue* value) override {
        return ::MapAddValue(map, key, value);
    }
    void MapAddList(int32_t map, const char* key, int32_t list) override { ::MapAddList(map, key, list); }
    int32_t ListCreate() override { return DsList_Create(); }
    void ListAddValue(int32_t list, const RValue* value, bool isMap) override { ::ListAddValue(list, value, isMap); }
};

// The provider has no fields; the state it works on lives in the registries, so one instance
// serves every caller.
CDataStructureProvider g_provider;

}  // namespace

// Packs a map index into a one-entry event record. AsyncMap recognises it only while it stays the
// sole entry.
AsyncEventMap DsMap_AsyncEventRecord(int32_t map) {
    AsyncEventEntry entry;
    entry.key = PostedMapKey();
    entry.real = map;
    return AsyncEventMap{entry};
}

// DsMap_DestroyByIndex and mapIndex travel along as the release step, so the caller hands over
// that map and must not destroy it as well.
void Async_PostEventWithMap(AsyncEventMap map, int32_t mapIndex, int32_t subtype) {
    Async_PostEventReleasing(std::move(map), subtype, DsMap_DestroyByIndex, mapIndex);
}

IDataStructureProvider& DS_EngineProvider() { return g_provider; }

void DataStructures_Install() {
    // The pointer stays valid after this returns because g_provider has static storage.
    DS_SetProvider(&g_provider);
}

void DS_RegisterAllBuiltins() {
    DsRegistry_RegisterBuiltins();
    DsMap_RegisterBuiltins();
    DsList_RegisterBuiltins();
    DsGrid_RegisterBuiltins();
    DsContainers_RegisterBuiltins();
    JSON_RegisterBuiltins();
}
