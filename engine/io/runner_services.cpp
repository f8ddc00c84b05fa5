// The extension runner interface's services of the data structures, buffers
// and asynchronous events.
#include "engine/io/runner_services.h"

#include <cstring>

#include "engine/code/runner_interface.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_async.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/memory/memory_manager.h"
#include "engine/stdlib/ds/ds_install.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/value.h"

namespace {

// Posts an existing map as an asynchronous event of that subtype: the event's
// map is that one, destroyed after delivery, and the buffer (-1: none) is
// freed after delivery.
void DsMap_PostAsyncEvent(int32_t map, int32_t buffer, int32_t subtype) {
    Async_PostEventWithBuffer(DsMap_AsyncEventRecord(map), buffer, subtype);
}

// Adds the key (a text) unless the map is missing or holds it already.
bool MapAdd(int32_t map, const char* key, const RValue* value) {
    // Held over both the lookup and the insertion, so code that takes the same lock cannot remove
    // the map in between.
    DsLock lock;
    CDS_Map* m = DS_Maps().Get(map);
    if (m == nullptr || key == nullptr) return false;
    RValue k;
    // Gives the key a valid empty value before a string is stored in it.
    RValue_InitUndefined(&k);
    RValue_SetString(&k, key);
    const bool added = m->Add(&k, value);
    // The temporary key is released whether or not the map took the entry.
    RValue_FreeIfNeeded(&k);
    return added;
}

void MapAddList(int32_t map, const char* key, int32_t list) {
    RValue marked;
    RValue_InitReal(&marked, list);
    // The index travels as a real with an extra bit in its kind word: list 5 is stored as 5.0 plus
    // the mark, which sets it apart from the plain number 5. The lock is taken inside MapAdd.
    marked.kind |= DS_MARK_LIST;
    MapAdd(map, key, &marked);
}

void MapClear(int32_t map) {
    DsLock lock;
    if (CDS_Map* m = DS_Maps().Get(map)) m->Clear();
}

void ListAdd(int32_t list, const RValue* value, bool isMap) {
    DsLock lock;
    CDS_List* l = DS_Lists().Get(list);
    if (l == nullptr) return;
    // The mark goes on a local copy, because the caller's value is const. Just the value structure
    // is copied here, not what it may point to.
    RValue copy = *value;
    if (isMap) copy.kind |= DS_MARK_MAP;
    l->Add(&copy);
}

void ListClear(int32_t list) {
    DsLock lock;
    if (CDS_List* l = DS_Lists().Get(list)) l->Clear();
}

// The result is an opaque handle for BufferTell and BufferData. Those two cast it back and read
// through it without a null test, so callers must check it first.
void* BufferGet(int32_t buffer) { return Buffer_Get(buffer); }
int32_t BufferTell(void* buffer) { return static_cast<IBuffer*>(buffer)->m_position; }
void* BufferData(void* buffer) { return static_cast<IBuffer*>(buffer)->m_data; }

bool BufferCopyOut(int32_t buffer, uint8_t** block, int32_t* size) {
    *block = nullptr;
    *size = 0;
    const IBuffer* b = Buffer_Get(buffer);
    if (b == nullptr) return false;
    // An empty buffer counts as success with a null block and size 0, so callers must look at the
    // result, not the block, to detect failure.
    if (b->m_usedSize <= 0) return true;
    *block = static_cast<uint8_t*>(Mem_AllocUncleared(size_t(b->m_usedSize)));
    if (*block == nullptr) return false;
    // Fills the whole block, which is why it can be allocated uncleared. The block then passes to
    // the caller.
    std::memcpy(*block, b->m_data, size_t(b->m_usedSize));
    *size = b->m_usedSize;
    return true;
}

int32_t BufferCopyIn(int32_t buffer, int32_t offset, const uint8_t* bytes, int32_t size, bool grow, bool wrap) {
    IBuffer* b = Buffer_Get(buffer);
    // Answers -1 for a missing buffer; otherwise the result of the copy is passed on.
    if (b == nullptr) return -1;
    return IBuffer_CopyFromMemory(b, bytes, size, 0, size, offset, grow, wrap, false);
}

}  // namespace

void RunnerServices_Install() {
    // Must stay a reference: the assignments below fill the interface's own table, and a copy
    // would be dropped on return.
    RunnerServices& s = RunnerInterface_Services();
    s.postEvent = DsMap_PostAsyncEvent;
    s.mapCreate = DsMap_Create;
    s.mapAdd = MapAdd;
    s.mapAddList = MapAddList;
    s.mapClear = MapClear;
    s.mapDestroy = DsMap_DestroyByIndex;
    s.listCreate = DsList_Create;
    s.listAdd = ListAdd;
    s.listClear = ListClear;
    s.bufferCreate = Buffer_Create;
    s.bufferGet = BufferGet;
    s.bufferTell = BufferTell;
    s.bufferData = BufferData;
    s.bufferCopyOut = BufferCopyOut;
    s.bufferCopyIn = BufferCopyIn;
    s.asyncIdCounter = Async_IdCounter;
}
