// Instance ids and markers of the boss scripts resolved to live instances.
#include "game/enemies/boss_instances.h"

#include "engine/object/instance.h"
#include "engine/object/object.h"

// Resolves a stored id, or an object's instance list, to an instance that can be used directly,
// giving null when none is live.
ZMObjectBase* BossInstance(const CValue& id) {
    if (id.isObject()) return nullptr;
    const double number = id.real();
    // Written as a negated range so that NaN fails too; the upper bound keeps the cast to int32_t
    // in range.
    if (!(number >= INSTANCE_ID_BASE && number < 2147483647.0)) return nullptr;
    CInstance* instance = Instance_Find(static_cast<int32_t>(number));
    if (instance == nullptr || (instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) return nullptr;
    return instance;
}

ZMObjectBase* BossFirst(int32_t object) {
    const CObject* record = Object_GetByIndex(object);
    for (const CObjectInstanceNode* node = record ? record->m_instancesRecursive.first : nullptr; node;
         node = node->next)
        if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) return node->instance;
    return nullptr;
}
