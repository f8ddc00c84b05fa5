// A data-structure provider for tests that answers as the program's own
// (DS_EngineProvider) does, for tests that override only what they watch.
#pragma once

#include "engine/code/ds_provider.h"
#include "engine/stdlib/ds/ds_install.h"

// Passes each data-structure call with its arguments unchanged to the provider that
// DS_EngineProvider() returns, and hands back that provider's result. It holds no maps, lists or
// locks of its own, so an id obtained here is the engine provider's own id. A test derives from
// it, overrides the methods it watches, and calls the base version from the override when the real
// effect is still wanted. Only calls made through this object reach such an override.
class CEngineDsProviderForward : public IDataStructureProvider {
public:
    // Lock and Unlock act on the same engine provider, so an override of one that does not forward
    // leaves the other without its partner.
    void Lock() override { Engine().Lock(); }
    void Unlock() override { Engine().Unlock(); }
    int32_t MapCreate() override { return Engine().MapCreate(); }
    bool MapExists(int32_t map) override { return Engine().MapExists(map); }
    void MapDestroy(int32_t map) override { Engine().MapDestroy(map); }
    void MapClear(int32_t map) override { Engine().MapClear(map); }
    bool MapGetReal(int32_t map, const char* key, double* out) override { return Engine().MapGetReal(map, key, out); }
    void MapSetReal(int32_t map, const char* key, double value) override { Engine().MapSetReal(map, key, value); }
    void MapSetString(int32_t map, const char* key, const char* text) override {
        Engine().MapSetString(map, key, text);
    }
    void MapAddReal(int32_t map, const char* key, double value) override { Engine().MapAddReal(map, key, value); }
    // The callback and its context go through unwrapped, so a test that watches single entries has
    // to pass on a visit function of its own.
    void MapForEach(int32_t map, void (*visit)(void*, const RValue*, RValue*), void* context) override {
        Engine().MapForEach(map, visit, context);
    }
    int32_t MapFromEntries(const DsMapEntry* entries, int32_t count) override {
        return Engine().MapFromEntries(entries, count);
    }
    int32_t MapFromAsyncEvent(const void* asyncEventMap) override { return Engine().MapFromAsyncEvent(asyncEventMap); }
    void PostMapEvent(int32_t map, int32_t subtype) override { Engine().PostMapEvent(map, subtype); }
    bool ListExists(int32_t list) override { return Engine().ListExists(list); }
    void ListClear(int32_t list) override { Engine().ListClear(list); }
    void ListAddString(int32_t list, const char* text) override { Engine().ListAddString(list, text); }
    void ListAddReal(int32_t list, double value) override { Engine().ListAddReal(list, value); }
    bool ListExistsOrReport(int32_t list) override { return Engine().ListExistsOrReport(list); }
    void ListAppend(int32_t list, const RValue* value) override { Engine().ListAppend(list, value); }
    bool GridFromMotionGrid(const CGrid* motion, int32_t grid) override {
        return Engine().GridFromMotionGrid(motion, grid);
    }
    bool MapAddValue(int32_t map, const char* key, const RValue* value) override {
        return Engine().MapAddValue(map, key, value);
    }
    void MapAddList(int32_t map, const char* key, int32_t list) override { Engine().MapAddList(map, key, list); }
    int32_t ListCreate() override { return Engine().ListCreate(); }
    void ListAddValue(int32_t list, const RValue* value, bool isMap) override {
        Engine().ListAddValue(list, value, isMap);
    }

private:
    // Looked up afresh on each call instead of being kept in a member, so building this object
    // does not touch the engine provider.
    static IDataStructureProvider& Engine() { return DS_EngineProvider(); }
};
