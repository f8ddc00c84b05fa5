// Test helper: the with-targets as with-statements of compiled code see
// them: the test's own target walk and object check, the null object
// otherwise.
#pragma once

#include "engine/code/with_target_provider.h"

class WithTargetsProvider : public CNullWithTargetProvider {
public:
    using Collect = int32_t (*)(int32_t target, ZMObjectBase** out, int32_t capacity);
    using Exists = bool (*)(int32_t objectIndex);
    WithTargetsProvider(Collect collect, Exists exists = nullptr) : m_collect(collect), m_exists(exists) {}

    int32_t CollectWithTargets(int32_t target, ZMObjectBase** out, int32_t capacity) override {
        return m_collect != nullptr ? m_collect(target, out, capacity) : 0;
    }
    bool ObjectExists(int32_t objectIndex) override { return m_exists != nullptr && m_exists(objectIndex); }

private:
    Collect m_collect;
    Exists m_exists;
};
