// Debugger views of the game: instances by id, structs and arrays by
// handle, and the game state (frame, globals, data-structure counts,
// instance list).
#include <vector>

#include "engine/code/code.h"
#include "engine/code/vm_frames.h"
#include "engine/code/vm_interp.h"
#include "engine/core/frame_settings.h"
#include "engine/memory/hash_map.h"
#include "engine/debug/debug_internal.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/stdlib/ds_registry.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"

namespace {
constexpr int32_t kGlobalIdBase = 100000;

// The object's own variables in slot order: (id, value) pairs that are set.
template <class Fn>
void ForEachOwnVariable(const ZMObjectBase* obj, Fn fn) {
    if (obj == nullptr) return;
    if (obj->m_yyvars != nullptr) {
        for (uint32_t id = 0; id < obj->m_capacity; ++id) {
            if (RValue_Kind(&obj->m_yyvars[id]) != VALUE_UNSET) fn(static_cast<int32_t>(id), &obj->m_yyvars[id]);
        }
    }
    if (obj->m_yyvarsMap != nullptr) {
        obj->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) {
            if (e.v != nullptr && RValue_Kind(e.v) != VALUE_UNSET) fn(e.k, e.v);
        });
    }
}

// Counted list: a placeholder patched with the number of entries.
template <class Fn>
void CountedList(CDebugWriter& out, bool on, Fn entries) {
    const size_t at = out.Tell();
    out.U32(0);
    if (!on) return;
    const uint32_t n = entries();
    out.PatchU32(at, n);
}

void WriteInstanceVariables(CDebugWriter& out, const ZMObjectBase* obj, bool on) {
    CountedList(out, on, [&] {
        uint32_t n = 0;
        ForEachOwnVariable(obj, [&](int32_t id, const RValue* value) {
            // Ids go with their names: the client maps names, not slots.
            out.I32(-1);
            out.String(Variable_GetName(nullptr, id));
            Debug_WriteValue(out, value);
            ++n;
        });
        return n;
    });
}

void WriteGlobals(CDebugWriter& out, bool on) {
    CountedList(out, on, [&] {
        uint32_t n = 0;
        ForEachOwnVariable(GC_GetGlobalObject(), [&](int32_t id, const RValue* value) {
            if (id < kGlobalIdBase) return;
            const uint32_t kind = RValue_Kind(value);
            if (kind == VALUE_OBJECT && value->obj == nullptr) return;
            if (kind == VALUE_OBJECT && (value->obj->m_kind == 3 || value->obj->m_kind == 7)) return;
            out.I32(id - kGlobalIdBase);
            Debug_WriteValue(out, value);
            ++n;
        });
        return n;
    });
}

void WriteSelfOrOther(CDebugWriter& out, ZMObjectBase* obj) {
    if (obj != nullptr && obj->m_kind == OBJECT_KIND_INSTANCE) {
        out.U32(static_cast<uint32_t>(static_cast<CInstance*>(obj)->m_id));
        return;
    }
    out.U32(0xFFFFFFFFu);
    if (obj == nullptr) {
        out.U32(VALUE_UNSET);
        return;
    }
    RValue value;
    value.obj = obj;
    value.flags = 0;
    value.kind = VALUE_OBJECT;
    Debug_WriteValue(out, &value);
}

void WriteInstanceList(CDebugWriter& out, bool on) {
    CountedList(out, on, [&] {
        uint32_t n = 0;
        CRoom* room = Room_Current();
        if (room == nullptr) return n;
        for (CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext) {
            out.U32(static_cast<uint32_t>(i->m_id));
            out.U32(static_cast<uint32_t>(i->m_objectIndex));
            ++n;
        }
        return n;
    });
}
}  // namespace

// The instance record: builtin variables, then the instance's own variables.
void Debug_WriteInstance(CDebugWriter& out, CInstance* i) {
    out.U32(static_cast<uint32_t>(i->m_id));
    out.U32(static_cast<uint32_t>(i->m_objectIndex));
    out.F32(i->m_x);
    out.F32(i->m_y);
    out.F32(i->m_direction);
    out.F32(i->m_friction);
    out.F32(i->m_gravity);
    out.F32(i->m_gravityDirection);
    out.F32(i->m_hspeed);
    out.F32(i->m_vspeed);
    out.F32(i->m_speed);
    out.F32(i->m_xprevious);
    out.F32(i->m_yprevious);
    out.U32(static_cast<uint32_t>(i->m_spriteIndex));
    out.F32(i->m_imageAlpha);
    out.F32(i->m_imageAngle);
    out.U32(i->m_imageBlend);
    out.F32(i->m_imageIndex);
    out.U32(0);  // image_number: frames of the sprite are not looked up here
    out.F32(i->m_imageSpeed);
    out.F32(i->m_imageXScale);
    out.F32(i->m_imageYScale);
    for (int32_t a = 0; a < 12; ++a) out.U32(static_cast<uint32_t>(a < INSTANCE_ALARM_COUNT ? i->m_alarm[a] : -1));
    const CPathAndTimeline* pt = i->m_pPathAndTimeline;
    if (pt != nullptr) {
        out.U32(static_cast<uint32_t>(pt->pathIndex));
        out.F32(pt->pathPosition);
        out.F32(pt->pathPositionPrevious);
        out.U32(static_cast<uint32_t>(pt->pathEndAction));
        out.F32(pt->pathScale);
        out.F32(pt->pathSpeed);
        out.F32(pt->pathOrientation);
    } else {
        out.U32(0xFFFFFFFFu);
        out.F32(0);
        out.F32(0);
        out.U32(0);
        out.F32(1.0f);
        out.F32(0);
        out.F32(0);
    }
    out.F32(i->m_xstart);
    out.F32(i->m_ystart);
    out.U32((i->m_instanceFlags & INSTANCE_FLAG_PERSISTENT) != 0 ? 1 : 0);
    out.F32(i->m_depth);
    out.U32((i->m_instanceFlags & INSTANCE_FLAG_VISIBLE) != 0 ? 1 : 0);
    out.I32(i->m_maskIndex);
    out.U32((i->m_instanceFlags & INSTANCE_FLAG_SOLID) != 0 ? 1 : 0);
    out.F32(i->m_bboxTop);
    out.F32(i->m_bboxBottom);
    out.F32(i->m_bboxLeft);
    out.F32(i->m_bboxRight);
    for (int k = 0; k < 4; ++k) out.F32(0);  // sprite size and origin
    for (int k = 0; k < 18; ++k) out.U32(0);  // physics fields: no body is read here
    if (pt != nullptr) {
        out.U32(static_cast<uint32_t>(pt->timelineIndex));
        out.U32((i->m_instanceFlags & INSTANCE_FLAG_TIMELINE_RUNNING) != 0 ? 1 : 0);
        out.F32(pt->timelineSpeed);
        out.F32(pt->timelinePosition);
    } else {
        out.U32(0xFFFFFFFFu);
        out.U32(0);
        out.F32(-1.0f);
        out.F32(-1.0f);
    }
    out.U32((i->m_instanceFlags & INSTANCE_FLAG_TIMELINE_LOOP) != 0 ? 1 : 0);
    if (Run_FrameSettings().version2) out.F32(static_cast<float>(i->m_layerId));
    RValue sequence;
    RValue_InitUndefined(&sequence);
    if (i->m_pSequenceInstance != nullptr) {
        sequence.obj = i->m_pSequenceInstance;
        sequence.kind = VALUE_OBJECT;
    }
    Debug_WriteValue(out, &sequence);
    WriteInstanceVariables(out, i, true);
}

void Debug_WriteDSCounts(CDebugWriter& out) {
    out.U32(static_cast<uint32_t>(DS_Lists().Used()));
    out.U32(static_cast<uint32_t>(DS_Stacks().Used()));
    out.U32(static_cast<uint32_t>(DS_Maps().Used()));
    out.U32(static_cast<uint32_t>(DS_Queues().Used()));
    out.U32(static_cast<uint32_t>(DS_Priorities().Used()));
    out.U32(static_cast<uint32_t>(DS_Grids().Used()));
}

bool Debug_ReadInstances(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    if (!in.Count(&n, 4)) return false;
    out.U32(n);
    for (uint32_t k = 0; k < n; ++k) {
        int32_t id = 0;
        if (!in.I32(&id)) return false;
        out.U32(static_cast<uint32_t>(id));
        CInstance* instance = id >= 0 ? Instance_Find(id) : nullptr;
        if (instance == nullptr) {
            out.U32(0);
            continue;
        }
        out.U32(1);
        Debug_WriteInstance(out, instance);
    }
    return true;
}

bool Debug_ReadStructs(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    if (!in.Count(&n, 8)) return false;
    out.U32(n);
    for (uint32_t k = 0; k < n; ++k) {
        uint64_t handle = 0;
        if (!in.U64(&handle)) return false;
        out.U64(handle);
        const RValue* held = Debug_HandleValue(handle);
        if (held == nullptr || RValue_Kind(held) != VALUE_OBJECT || held->obj == nullptr) {
            out.U32(0);
            continue;
        }
        out.U32(1);
        CountedList(out, true, [&] {
            uint32_t count = 0;
            ForEachOwnVariable(held->obj, [&](int32_t id, const RValue* value) {
                out.String(Variable_GetName(nullptr, id));
                Debug_WriteValue(out, value);
                ++count;
            });
            return count;
        });
    }
    return true;
}

bool Debug_ReadArrays(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    if (!in.Count(&n, 12)) return false;
    out.U32(n);
    for (uint32_t k = 0; k < n; ++k) {
        uint64_t handle = 0;
        int32_t unused = 0;
        if (!in.U64(&handle) || !in.I32(&unused)) return false;
        out.U64(handle);
        const RValue* held = Debug_HandleValue(handle);
        RefArray* array = held != nullptr && RValue_Kind(held) == VALUE_ARRAY ? held->arr : nullptr;
        const int32_t length = array != nullptr && array->m_elements != nullptr ? Array_GetLength(array) : 0;
        out.U32(static_cast<uint32_t>(length));
        out.U32(0);
        out.U32(static_cast<uint32_t>(length));
        for (int32_t i = 0; i < length; ++i) Debug_WriteValue(out, Array_GetItem(array, i));
    }
    return true;
}

bool Debug_ReadGameState(CDebugReader& in, CDebugWriter& out) {
    int32_t flags = 0;
    if (!in.I32(&flags)) return false;
    DebugLinkState& s = Debug_State();
    out.U32(s.paused ? 1 : 0);
    if (!s.paused) {
        WriteGlobals(out, (flags & 8) != 0);
        Debug_WriteDSCounts(out);
        WriteInstanceList(out, (flags & 1) != 0);
        return true;
    }
    out.U32(0);
    out.U64(0);
    VMExecFrame* frame = VM_CurrentFrame();
    if (frame != nullptr) {
        CCode* code = VM_FrameCode(frame);
        out.U64(Debug_CodeHandle(code != nullptr ? code->m_codeIndex : -1, 0));
        out.U32(frame->instruction);
        WriteSelfOrOther(out, frame->self);
        WriteSelfOrOther(out, frame->other);
        CountedList(out, (flags & 16) != 0, [&] {
            uint32_t count = 0;
            ForEachOwnVariable(VM_FrameLocals(frame), [&](int32_t id, const RValue* value) {
                out.I32(id);
                Debug_WriteValue(out, value);
                ++count;
            });
            return count;
        });
        ZMObjectBase* self = frame->self;
        if ((flags & 32) != 0 && self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE) {
            out.U32(1);
            Debug_WriteInstance(out, static_cast<CInstance*>(self));
        } else {
            out.U32(0);
        }
        out.U32(0xFFFFFFFFu);  // call stack: not listed
    } else {
        out.U64(0xFFFFFFFFFFFFFFFFull);
    }
    WriteGlobals(out, (flags & 8) != 0);
    Debug_WriteConsoleText(out);
    Debug_WriteDSCounts(out);
    WriteInstanceList(out, (flags & 1) != 0);
    out.U32(0);  // render state: not listed
    out.U32(0);  // textures
    out.U32(0);  // surfaces
    out.String(s.pendingError.c_str());
    s.pendingError.clear();
    return true;
}
