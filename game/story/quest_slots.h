// The quest slots global.iQuest[0..20] as the quest scripts read them: a
// missing array, a short one or a slot that is not a number reads as empty.
#pragma once

#include "engine/code/script_api.h"

inline constexpr int32_t kQuestSlots = 21;

inline CValue QuestSlot(const NameSlot& slots, int32_t slot) {
    const CValue all = Global(slots).get();
    if (!all.isArray() || slot < 0 || slot >= all.length()) return 0;
    const CValue value = all[slot];
    if (value.isString() || value.isUndefined() || value.isArray()) return 0;
    return value;
}
