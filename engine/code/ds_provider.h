// The script data structures (engine/stdlib) as the code below them reaches
// them: the maps and lists of the extension runner interface, the objects'
// posted event maps, the frame's asynchronous-event maps,
// gesture maps, sequence event and keyframe maps, skeleton bone and slot
// maps and lists, the GPU state maps, the collision builtins' result lists
// and the motion grids' copies into grids. The data structures install their
// provider at start-up (DataStructures_Install); until then, and in tests
// that install none, the null object answers: no structure exists and none
// can be made.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/provider.h"

struct RValue;
class CGrid;

// One entry of a map made from a list: a number, or a text when isText.
struct DsMapEntry {
    DsMapEntry(const char* name, double value) : key(name), number(value) {}
    const char* key;
    double number;
    bool isText = false;
    std::string text;
};

class IDataStructureProvider {
public:
    // The data-structure lock (it may be taken again by the thread holding it).
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

    // --- maps (an index, -1 for none) --------------------------------------------
    virtual int32_t MapCreate() = 0;
    virtual bool MapExists(int32_t map) = 0;
    virtual void MapDestroy(int32_t map) = 0;
    virtual void MapClear(int32_t map) = 0;
    // The value under a key converted to a number; false when the map or the
    // key is absent.
    virtual bool MapGetReal(int32_t map, const char* key, double* out) = 0;
    // Sets a key to a number or a text, replacing what it held.
    virtual void MapSetReal(int32_t map, const char* key, double value) = 0;
    virtual void MapSetString(int32_t map, const char* key, const char* text) = 0;
    // Adds a number under a key the map does not hold yet.
    virtual void MapAddReal(int32_t map, const char* key, double value) = 0;
    // Calls `visit` for every key and value in the map's own order.
    virtual void MapForEach(int32_t map, void (*visit)(void* context, const RValue* key, RValue* value),
                            void* context) = 0;
    // A new map holding the entries in order.
    virtual int32_t MapFromEntries(const DsMapEntry* entries, int32_t count) = 0;
    // The map of an asynchronous event's pairs (an AsyncEventMap of
    // engine/io/async_request.h); for an event posted with an existing map,
    // that map.
    virtual int32_t MapFromAsyncEvent(const void* asyncEventMap) = 0;
    // Queues an asynchronous event carrying the map, which is destroyed after
    // its delivery (event_perform_async).
    virtual void PostMapEvent(int32_t map, int32_t subtype) = 0;

    // --- lists --------------------------------------------------------------------------
    virtual bool ListExists(int32_t list) = 0;
    virtual void ListClear(int32_t list) = 0;
    virtual void ListAddString(int32_t list, const char* text) = 0;
    virtual void ListAddReal(int32_t list, double value) = 0;

    // --- the collision builtins' result lists and the motion grids ---------------------
    // The list exists; reports "Data structure with index does not exist."
    // itself when it does not.
    virtual bool ListExistsOrReport(int32_t list) = 0;
    // Appends a copy of the value at the list's end.
    virtual void ListAppend(int32_t list, const RValue* value) = 0;
    // Copies the motion grid's cells into the grid; false when that grid does
    // not exist.
    virtual bool GridFromMotionGrid(const CGrid* motion, int32_t grid) = 0;

    // --- the extension runner interface's maps, lists and events ------------------------
    // Each takes the data-structure lock itself.
    // Adds a key of that value; false when there is no such map or the key is present.
    virtual bool MapAddValue(int32_t map, const char* key, const RValue* value) = 0;
    // Stores the list under the key, marked as a nested list.
    virtual void MapAddList(int32_t map, const char* key, int32_t list) = 0;
    virtual int32_t ListCreate() = 0;
    // Appends the value (marked as a nested map when `isMap`).
    virtual void ListAddValue(int32_t list, const RValue* value, bool isMap) = 0;

protected:
    ~IDataStructureProvider() = default;
};

class CNullDataStructureProvider : public IDataStructureProvider {
public:
    void Lock() override {}
    void Unlock() override {}
    int32_t MapCreate() override { return -1; }
    bool MapExists(int32_t) override { return false; }
    void MapDestroy(int32_t) override {}
    void MapClear(int32_t) override {}
    bool MapGetReal(int32_t, const char*, double*) override { return false; }
    void MapSetReal(int32_t, const char*, double) override {}
    void MapSetString(int32_t, const char*, const char*) override {}
    void MapAddReal(int32_t, const char*, double) override {}
    void MapForEach(int32_t, void (*)(void*, const RValue*, RValue*), void*) override {}
    int32_t MapFromEntries(const DsMapEntry*, int32_t) override { return -1; }
    int32_t MapFromAsyncEvent(const void*) override { return -1; }
    void PostMapEvent(int32_t, int32_t) override {}
    bool ListExists(int32_t) override { return false; }
    void ListClear(int32_t) override {}
    void ListAddString(int32_t, const char*) override {}
    void ListAddReal(int32_t, double) override {}
    bool ListExistsOrReport(int32_t list) override;
    void ListAppend(int32_t, const RValue*) override {}
    bool GridFromMotionGrid(const CGrid*, int32_t) override { return false; }
    bool MapAddValue(int32_t, const char*, const RValue*) override { return false; }
    void MapAddList(int32_t, const char*, int32_t) override {}
    int32_t ListCreate() override { return -1; }
    void ListAddValue(int32_t, const RValue*, bool) override {}
};

// The installed provider (the null object until one is installed).
IDataStructureProvider& DS_Provider();
// Installs a provider (null: the null object) and returns the one before.
IDataStructureProvider* DS_SetProvider(IDataStructureProvider* provider);
// True while the null object answers.
bool DS_ProviderIsNull();

// Holds the data-structure lock for a scope.
class CDsProviderLock {
public:
    CDsProviderLock() : m_ds(DS_Provider()) { m_ds.Lock(); }
    ~CDsProviderLock() { m_ds.Unlock(); }
    CDsProviderLock(const CDsProviderLock&) = delete;
    CDsProviderLock& operator=(const CDsProviderLock&) = delete;

private:
    IDataStructureProvider& m_ds;
};
