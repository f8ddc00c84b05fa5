// The instance-id index a provider hands out for with-targets given as an
// instance id, and the look-up of a live instance through it.
#pragma once

#include <cstdint>

#include "engine/memory/hash_map.h"
#include "engine/value/instance.h"

// An entry of a provider's instance-id table (its own type), and the index
// entry naming an id's first (oldest) entry and that entry's instance.
struct InstanceIdNode;
struct InstanceIdEntry {
    InstanceIdNode* node;
    CInstance* instance;
};
// The index spreads the ids over its entries: ids are given out in sequence,
// and a long run of them that stays live (a room's placed instances) would
// otherwise fill one run of neighbouring entries, which every later id that
// wraps onto it (effects coming and going) shifts or probes through whole.
using InstanceIdKey = CHashIntKey;
using InstanceIdIndex = CHashMap<int32_t, InstanceIdEntry, InstanceIdKey>;
// The instance-id index a provider answers an id's with-target from, for
// the look-up without the call: `index` maps an id to its first entry and
// is complete while *indexMissesIds is false; an instance with any of
// `notLiveFlags` set is not a target. Only a provider whose
// CollectWithTargets answers an id exactly so hands one out.
struct InstanceIdView {
    const InstanceIdIndex* index = nullptr;
    const bool* indexMissesIds = nullptr;
    uint32_t notLiveFlags = 0;
};
// The live instance an id names through the view, or null; false when the
// view cannot answer (its index misses ids).
inline bool InstanceIdView_FindLive(const InstanceIdView& view, int32_t id, CInstance** out) {
    if (*view.indexMissesIds) return false;
    const InstanceIdEntry* entry = view.index->FindValue(id);
    CInstance* instance = entry != nullptr ? entry->instance : nullptr;
    *out = instance != nullptr && instance->m_kind == OBJECT_KIND_INSTANCE &&
                   (instance->m_instanceFlags & view.notLiveFlags) == 0
               ? instance
               : nullptr;
    return true;
}
