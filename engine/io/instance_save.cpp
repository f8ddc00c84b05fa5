// Saved instance records (see instance_save.h).
#include "engine/io/instance_save.h"

#include <algorithm>
#include <vector>

#include "engine/file/saved_stream.h"
#include "engine/io/value_serialise.h"
#include "engine/memory/hash_map.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/instance_variables.h"
#include "engine/value/value.h"

namespace {

// The instance's variables as (id, slot): the map's occupied entries, and the
// direct slots in use when the instance keeps its variables in a slot array
// (which the map does not list; they would otherwise be lost).
std::vector<std::pair<int32_t, RValue*>> SavedVariables(CInstance* instance) {
    // The list borrows the slots and copies no values, so it must be used before the instance's
    // variables change.
    std::vector<std::pair<int32_t, RValue*>> vars;
    if (instance->m_yyvars != nullptr) {
        for (uint32_t id = 0; id < instance->m_capacity; ++id) {
            RValue* slot = &instance->m_yyvars[id];
            // A direct slot's index is its variable id. Unset slots are left out, so the size of
            // the list is the number of records to write.
            if (RValue_Kind(slot) != VALUE_UNSET) vars.emplace_back(static_cast<int32_t>(id), slot);
        }
    }
    if (instance->m_yyvarsMap != nullptr) {
        instance->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) { vars.emplace_back(e.k, e.v); });
    }
    return vars;
}

}  // namespace

// The order and width of these writes are the format: nothing in the record names a field, and
// Instance_LoadFromBuffer reads the same sequence back. A field added, moved or resized here must
// change there too, or everything after it is read from the wrong place.
void Instance_SaveToBuffer(CInstance* i, IBuffer* buffer) {
    if ((i->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) != 0) Compute_BoundingBox(i, true);
    SavedWriter w(buffer);
    w.I32(i->m_id);
    w.U32(i->m_instanceFlags);
    w.I32(i->m_objectIndex);
    w.I32(i->m_spriteIndex);
    for (float f : {i->m_imageIndex, i->m_imageSpeed, i->m_imageXScale, i->m_imageYScale, i->m_imageAngle,
                    i->m_imageAlpha}) {
        w.F32(f);
    }
    w.U32(i->m_imageBlend);
    w.I32(i->m_maskIndex);
    for (float f : {i->m_depth, i->m_x, i->m_y, i->m_xstart, i->m_ystart, i->m_xprevious, i->m_yprevious,
                    i->m_direction, i->m_speed, i->m_friction, i->m_gravityDirection, i->m_gravity, i->m_hspeed,
                    i->m_vspeed, i->m_bboxLeft, i->m_bboxRight, i->m_bboxTop, i->m_bboxBottom}) {
        w.F32(f);
    }
    // This bit is also part of the flags word written above; on loading, this separate flag is
    // applied later and decides.
    w.Flag((i->m_instanceFlags & INSTANCE_FLAG_PERSISTENT) != 0);
    for (int32_t alarm : i->m_alarm) w.I32(alarm);
    const CPathAndTimeline* p = i->m_pPathAndTimeline;
    // The loader reads the path and timeline block only when this flag is set, so an instance
    // without one stores just the flag.
    w.Flag(p != nullptr);
    if (p != nullptr) {
        w.I32(p->pathIndex);
        for (float f : {p->pathPosition, p->pathPositionPrevious, p->pathSpeed, p->pathScale, p->pathOrientation}) {
            w.F32(f);
        }
        w.I32(p->pathEndAction);
        w.F32(p->pathStartX);
        w.F32(p->pathStartY);
        w.I32(p->timelineIndex);
        w.F32(p->timelinePrevious);
        w.F32(p->timelinePosition);
        w.F32(p->timelineSpeed);
    }
    w.I32(i->m_layerId);
    // Gathered before writing because the count has to stand ahead of the variables.
    const std::vector<std::pair<int32_t, RValue*>> vars = SavedVariables(i);
    w.I32(static_cast<int32_t>(vars.size()));
    for (const auto& [id, slot] : vars) {
        w.I32(id);
        RValue_WriteToBuffer(slot, buffer);
    }
}

// Mirrors Instance_SaveToBuffer field by field. A short record shows in r.ok, which is tested
// before the object is bound, around each variable and at the return; nothing already stored is
// rolled back.
bool Instance_LoadFromBuffer(CInstance* i, IBuffer* buffer, bool isCurrentRoom) {
    SavedReader r(buffer);
    i->m_id = r.I32();
    const uint32_t flags = r.U32();
    // The layer bit keeps the instance's present value, since entering a layer is left to the
    // caller: with the bit set in the record but clear in the instance, the result is clear.
    i->m_instanceFlags = (flags & ~INSTANCE_FLAG_ON_LAYER) | (i->m_instanceFlags & INSTANCE_FLAG_ON_LAYER);
    Instance_RecountLive(i);
    const int32_t object = r.I32();
    // Stops here so that an object index from a failed read is not bound.
    if (!r.ok) return false;
    // The last argument is true only for the current room and an instance not saved as
    // deactivated.
    Instance_SetObjectIndex(i, object, isCurrentRoom && (flags & INSTANCE_FLAG_DEACTIVATED) == 0);
    // Not in the record, so it is set here.
    i->m_skeletonFrameCount = -1.0f;
    i->m_spriteIndex = r.I32();
    for (float* f : {&i->m_imageIndex, &i->m_imageSpeed, &i->m_imageXScale, &i->m_imageYScale, &i->m_imageAngle,
                     &i->m_imageAlpha}) {
        *f = r.F32();
    }
    i->m_imageBlend = r.U32();
    i->m_maskIndex = r.I32();
    for (float* f : {&i->m_depth, &i->m_x, &i->m_y, &i->m_xstart, &i->m_ystart, &i->m_xprevious, &i->m_yprevious,
                     &i->m_direction, &i->m_speed, &i->m_friction, &i->m_gravityDirection, &i->m_gravity,
                     &i->m_hspeed, &i->m_vspeed, &i->m_bboxLeft, &i->m_bboxRight, &i->m_bboxTop, &i->m_bboxBottom}) {
        *f = r.F32();
    }
    // Position and box were stored straight into the fields, so this call comes after the last of
    // them.
    Instance_NoteMoved(i);
    if (r.Flag()) i->m_instanceFlags |= INSTANCE_FLAG_PERSISTENT;
    else i->m_instanceFlags &= ~INSTANCE_FLAG_PERSISTENT;
    for (int32_t& alarm : i->m_alarm) alarm = r.I32();
    if (r.Flag()) {
        CPathAndTimeline* p = Instance_PathState(i);
        p->pathIndex = r.I32();
        // The two path positions go through functions while the other fields are stored directly;
        // the reads still have to keep the writer's order.
        Instance_SetPathPosition(i, r.F32());
        Instance_SetPathPositionPrevious(i, r.F32());
        p->pathSpeed = r.F32();
        p->pathScale = r.F32();
        p->pathOrientation = r.F32();
        p->pathEndAction = r.I32();
        p->pathStartX = r.F32();
        p->pathStartY = r.F32();
        p->timelineIndex = r.I32();
        p->timelinePrevious = r.F32();
        p->timelinePosition = r.F32();
        p->timelineSpeed = r.F32();
    }
    i->m_layerId = r.I32();
    const int32_t count = r.Count(8);  // an id and at least a kind each
    for (int32_t n = 0; n < count && r.ok; ++n) {
        const int32_t id = r.I32();
        // The variable is looked up only after its id was read, so a record that ends here does
        // not create one under a meaningless id.
        RValue* slot = r.ok ? i->GetOrCreateVar(id) : nullptr;
        if (slot == nullptr) return false;
        // The slot may already hold a value, for instance when an id occurs twice; it is released
        // before the read overwrites it, and the later record wins.
        RValue_FreeIfNeeded(slot);
        if (!RValue_ReadFromBuffer(slot, buffer)) return false;
    }
    return r.ok;
}
