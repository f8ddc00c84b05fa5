// What the object lists' position and box grids read of an instance: its
// position, box edges, flags, mask skeleton, sprite and mask. Two readings
// with the same bits mean that a grid built on the first still holds for the
// instance, so a box recomputed to what it was needs no move note.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/object/instance.h"
#include "engine/value/instance.h"

struct InstanceBoxFacts {
    float values[6];  // x, y, left, top, right, bottom
    uint32_t flags;
    int32_t sprite, mask;
    const void* maskSkeleton;
};

inline InstanceBoxFacts Instance_BoxFacts(const CInstance* instance) {
    return InstanceBoxFacts{{instance->m_x, instance->m_y, instance->m_bboxLeft, instance->m_bboxTop,
                             instance->m_bboxRight, instance->m_bboxBottom},
                            instance->m_instanceFlags,
                            instance->m_spriteIndex,
                            instance->m_maskIndex,
                            instance->m_pSkeletonSecond};
}

// Bit for bit: a zero's sign or a NaN's payload counts as a change.
inline bool Instance_SameBoxFacts(const InstanceBoxFacts& a, const InstanceBoxFacts& b) {
    return std::memcmp(a.values, b.values, sizeof a.values) == 0 && a.flags == b.flags && a.sprite == b.sprite &&
           a.mask == b.mask && a.maskSkeleton == b.maskSkeleton;
}

// The note for what changed since `before`: a move, a box change, or none.
inline void Instance_NoteChangesSince(CInstance* instance, const InstanceBoxFacts& before) {
    const InstanceBoxFacts now = Instance_BoxFacts(instance);
    if (std::memcmp(now.values, before.values, 2 * sizeof(float)) != 0) {
        Instance_NoteMoved(instance);
    } else if (!Instance_SameBoxFacts(before, now)) {
        Instance_NoteBoxChanged(instance);
    }
}
