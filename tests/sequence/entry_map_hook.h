// A data-structure provider for the sequence tests: each map built from
// entries goes to a function of the test, and so does each map destroyed
// when the test gives one; everything else answers as the program's
// provider does. Installed for the life of the object.
#pragma once

#include <cstdint>

#include "engine/code/ds_provider.h"
#include "tests/support/ds_provider_forward.h"

class CEntryMapHook final : public CEngineDsProviderForward {
public:
    using Make = int32_t (*)(const DsMapEntry* entries, int32_t count);
    using Destroy = void (*)(int32_t map);
    explicit CEntryMapHook(Make make, Destroy destroy = nullptr) : m_make(make), m_destroy(destroy) {}

    int32_t MapFromEntries(const DsMapEntry* entries, int32_t count) override { return m_make(entries, count); }
    void MapDestroy(int32_t map) override {
        if (m_destroy != nullptr) {
            m_destroy(map);
        } else {
            CEngineDsProviderForward::MapDestroy(map);
        }
    }

private:
    Make m_make;
    Destroy m_destroy;
    ProviderScope<IDataStructureProvider> m_scope{DS_SetProvider, this};
};
