// Debugger views of the game: instances by id, structs and arrays by
// handle, and the game state (frame, call stack, globals, data-structure
// counts, instance list, render state, textures and surfaces).
#include <cstring>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/code.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/frame_settings.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_reply_bound.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debug_variables.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"

namespace {
// Answers debugger requests by writing live game data into a CDebugWriter. The fields carry mostly
// no names, so the order and width of the writes are the format, and a change here needs the same
// change in whatever reads the reply. The Debug_Read functions take a request from the reader and
// return false when it cannot be read, leaving in the writer what was already written. Instance
// records serve both the request by id and the paused game state. Debug_State().link supplies the
// paused flag, the pending error and the limit for variable ids.
constexpr int32_t kGlobalIdBase = 100000;

void WriteInstanceVariables(CDebugWriter& out, const ZMObjectBase* obj, bool on) {
    const int32_t limit = Debug_State().link.variableIdLimit;
    Debug_CountedList(out, on, [&] {
        uint32_t n = 0;
        Debug_ForEachOwnVariable(obj, [&](int32_t id, const RValue* value) {
            // Ids the game description named go as numbers; others with
            // their names.
            if (id < limit) {
                out.I32(id);
            } else {
                out.I32(-1);
                out.String(Variable_GetName(nullptr, id));
            }
            Debug_WriteValue(out, value);
            ++n;
        });
        return n;
    });
}

// The count is raised only after an entry is written, so skipped variables leave no gap between
// the patched count and the entries that follow it.
void WriteGlobals(CDebugWriter& out, bool on) {
    Debug_CountedList(out, on, [&] {
        uint32_t n = 0;
        Debug_ForEachOwnVariable(GC_GetGlobalObject(), [&](int32_t id, const RValue* value) {
            if (id < kGlobalIdBase) return;
            const uint32_t kind = RValue_Kind(value);
            // This test must stay ahead of the next one, which reads through value->obj.
            if (kind == VALUE_OBJECT && value->obj == nullptr) return;
            if (kind == VALUE_OBJECT && (value->obj->m_kind == 3 || value->obj->m_kind == 7)) return;
            // Ids go out relative to the base, so 100005 is sent as 5; smaller ids were turned
            // away above and cannot become negative here.
            out.I32(id - kGlobalIdBase);
            Debug_WriteValue(out, value);
            ++n;
        });
        return n;
    });
}

// Writes an id and object index pair for each instance on the current room's active list. Without
// a room the list is still present, with a count of 0.
void WriteInstanceList(CDebugWriter& out, bool on) {
    Debug_CountedList(out, on, [&] {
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

// A builtin variable of the instance as its getter gives it; 0 when the
// getter gives no number (or the variable is not registered).
double BuiltinNumber(CInstance* instance, const char* name) {
    const int32_t index = BuiltinVariable_Find(name);
    if (index < 0) return 0;
    RValue value;
    // The value must be initialised before the getter sees it, because it is freed below even when
    // the getter fails.
    RValue_InitUnset(&value);
    double number = 0;
    if (BuiltinVariable_Get(instance, index, ARRAY_INDEX_NONE, &value)) {
        switch (RValue_Kind(&value)) {
            case VALUE_REAL:
            // Booleans keep their value in the same double member as reals.
            case VALUE_BOOL: number = value.real; break;
            case VALUE_INT32: number = value.v32; break;
            case VALUE_INT64: number = static_cast<double>(value.v64); break;
            default: break;
        }
    }
    // A getter may hand back something other than a number, such as a string, which would leak
    // without this.
    RValue_FreeIfNeeded(&value);
    return number;
}

// The record's physics fields: the physics variables as their getters give
// them, all zero without a body.
void WritePhysics(CDebugWriter& out, CInstance* i) {
    if (i->m_pPhysicsObject == nullptr) {
        // Eighteen matches the flags and numbers written below: 7 flags and 11 floats. Zero words
        // serve for both, as a float zero has all bits clear. A field added below needs this count
        // raised too, or the rest of the record shifts.
        for (int k = 0; k < 18; ++k) out.U32(0);
        return;
    }
    // Any nonzero number becomes exactly 1.
    const auto flag = [&](const char* name) { out.U32(BuiltinNumber(i, name) != 0 ? 1 : 0); };
    const auto number = [&](const char* name) { out.F32(static_cast<float>(BuiltinNumber(i, name))); };
    flag("phy_active");
    flag("phy_fixed_rotation");
    for (const char* name : {"phy_angular_velocity", "phy_linear_velocity_x", "phy_linear_velocity_y", "phy_speed_x",
                             "phy_speed_y", "phy_position_x", "phy_position_y", "phy_rotation"}) {
        number(name);
    }
    flag("phy_bullet");
    number("phy_com_x");
    number("phy_com_y");
    flag("phy_dynamic");
    flag("phy_kinematic");
    number("phy_inertia");
    number("phy_mass");
    flag("phy_sleeping");
}

// The sprite's size and origin times the instance's scales; zeros without
// a sprite.
void WriteSpriteMeasures(CDebugWriter& out, const CInstance* i) {
    const CSprite* sprite = Sprite_Exists(i->m_spriteIndex) ? Sprite_Data(i->m_spriteIndex) : nullptr;
    if (sprite == nullptr) {
        for (int k = 0; k < 4; ++k) out.F32(0);
        return;
    }
    // The scales keep their sign, so a sprite 32 wide at an x scale of -2 is reported as -64.
    out.F32(static_cast<float>(sprite->width) * i->m_imageXScale);
    out.F32(static_cast<float>(sprite->height) * i->m_imageYScale);
    out.F32(static_cast<float>(sprite->xOrigin) * i->m_imageXScale);
    out.F32(static_cast<float>(sprite->yOrigin) * i->m_imageYScale);
}

// The set members of a struct and of the prototypes up its chain (not the
// root object prototype, prototypes without variables or method objects'
// classes); an accessor gives its current value.
void WriteStructMembers(CDebugWriter& out, ZMObjectBase* obj) {
    // Bounds the walk, so a prototype chain that loops back on itself still ends. Skipped
    // prototypes count towards the depth as well.
    constexpr int kMaxChain = 64;
    const ZMObjectBase* root = JS_GetObjectPrototype();
    Debug_CountedList(out, true, [&] {
        uint32_t count = 0;
        int depth = 0;
        for (ZMObjectBase* o = obj; o != nullptr && depth < kMaxChain; o = o->m_prototype, ++depth) {
            // The struct itself is exempt from these tests and is written even when it is the root
            // prototype or has no variables.
            if (o != obj && (o == root || (o->m_yyvars == nullptr && o->m_yyvarsMap == nullptr) ||
                             (o->m_class != nullptr && std::strcmp(o->m_class, "[[Method]]") == 0))) {
                continue;
            }
            // A name set at several levels is written once for each level, the struct's own first.
            Debug_ForEachOwnVariable(o, [&](int32_t id, const RValue* value) {
                const char* name = Variable_GetName(nullptr, id);
                out.String(name);
                if (RValue_Kind(value) == VALUE_OBJECT && value->obj != nullptr &&
                    value->obj->m_kind == OBJECT_KIND_ACCESSOR_PAIR) {
                    RValue current;
                    RValue_InitUndefined(&current);
                    // The value is asked of obj, the struct being viewed, and not of o, the
                    // prototype that may hold the accessor pair.
                    JS_GetValueDeref(obj, &current, name);
                    Debug_WriteValue(out, &current);
                    RValue_FreeIfNeeded(&current);
                } else {
                    Debug_WriteValue(out, value);
                }
                ++count;
            });
        }
        return count;
    });
}
}  // namespace

// The instance record: builtin variables, then the instance's own variables.
void Debug_WriteInstance(CDebugWriter& out, CInstance* i) {
    // Indices go out as unsigned words, so an index of -1, as for no sprite, arrives as
    // 0xFFFFFFFF.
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
    out.F32(Instance_GetImageIndex(i));
    out.U32(static_cast<uint32_t>(Double_TruncToInt32(Instance_GetImageNumber(i))));
    out.F32(i->m_imageSpeed);
    out.F32(i->m_imageXScale);
    out.F32(i->m_imageYScale);
    // The record has 12 alarm slots whatever INSTANCE_ALARM_COUNT is. The test keeps the loop
    // inside m_alarm, and slots past its end are sent as -1.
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
        // The same seven fields as above, with index -1 and scale 1, so the record keeps its
        // layout when the instance has no path data.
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
    // The flag is reduced to 0 or 1, since the masked bit itself could be any power of two.
    out.U32((i->m_instanceFlags & INSTANCE_FLAG_PERSISTENT) != 0 ? 1 : 0);
    out.F32(i->m_depth);
    out.U32((i->m_instanceFlags & INSTANCE_FLAG_VISIBLE) != 0 ? 1 : 0);
    out.I32(i->m_maskIndex);
    out.U32((i->m_instanceFlags & INSTANCE_FLAG_SOLID) != 0 ? 1 : 0);
    // The stored box may be out of date while this flag is set, so it is recomputed before the
    // four edges are read. Viewing an instance can therefore change it.
    if ((i->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) != 0) Compute_BoundingBox(i, true);
    out.F32(i->m_bboxTop);
    out.F32(i->m_bboxBottom);
    out.F32(i->m_bboxLeft);
    out.F32(i->m_bboxRight);
    WriteSpriteMeasures(out, i);
    WritePhysics(out, i);
    if (pt != nullptr) {
        out.U32(static_cast<uint32_t>(pt->timelineIndex));
        out.U32((i->m_instanceFlags & INSTANCE_FLAG_TIMELINE_RUNNING) != 0 ? 1 : 0);
        out.F32(pt->timelineSpeed);
        out.F32(pt->timelinePosition);
    } else {
        // Stands in for the four timeline fields. The loop flag follows outside the branch because
        // it is kept in the instance's own flags.
        out.U32(0xFFFFFFFFu);
        out.U32(0);
        out.F32(-1.0f);
        out.F32(-1.0f);
    }
    out.U32((i->m_instanceFlags & INSTANCE_FLAG_TIMELINE_LOOP) != 0 ? 1 : 0);
    // This field exists only under version2, so everything after it sits one float later in that
    // case.
    if (Run_FrameSettings().version2) out.F32(static_cast<float>(i->m_layerId));
    RValue sequence;
    // Without a sequence an undefined value is written, which keeps the field in place. With one,
    // the value merely borrows the instance's pointer and so is not freed afterwards.
    RValue_InitUndefined(&sequence);
    if (i->m_pSequenceInstance != nullptr) {
        sequence.obj = i->m_pSequenceInstance;
        sequence.kind = VALUE_OBJECT;
    }
    Debug_WriteValue(out, &sequence);
    WriteInstanceVariables(out, i, true);
}

void Debug_WriteDSCounts(CDebugWriter& out) {
    // Six bare counts: their position is all that tells lists, stacks, maps, queues, priorities
    // and grids apart.
    out.U32(static_cast<uint32_t>(DS_Lists().Used()));
    out.U32(static_cast<uint32_t>(DS_Stacks().Used()));
    out.U32(static_cast<uint32_t>(DS_Maps().Used()));
    out.U32(static_cast<uint32_t>(DS_Queues().Used()));
    out.U32(static_cast<uint32_t>(DS_Priorities().Used()));
    out.U32(static_cast<uint32_t>(DS_Grids().Used()));
}

bool Debug_ReadInstances(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    // Each entry of the request is one id of 4 bytes.
    if (!in.Count(&n, 4)) return false;
    CDebugListBound list(out, n);
    for (uint32_t k = 0; list.Next(k); ++k) {
        int32_t id = 0;
        if (!in.I32(&id)) return false;
        // The id is echoed before the lookup, so the reader can match each answer to its request
        // even when nothing is found.
        out.U32(static_cast<uint32_t>(id));
        CInstance* instance = id >= 0 ? Instance_Find(id) : nullptr;
        if (instance == nullptr) {
            // A 0 means no record follows. One missing instance does not fail the request; the
            // loop goes on with the next id.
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
    CDebugListBound list(out, n);
    for (uint32_t k = 0; list.Next(k); ++k) {
        uint64_t handle = 0;
        if (!in.U64(&handle)) return false;
        out.U64(handle);
        const RValue* held = Debug_HandleValue(handle);
        // An unknown handle, or one that holds something other than an object, is answered with 0
        // and the loop goes on.
        if (held == nullptr || RValue_Kind(held) != VALUE_OBJECT || held->obj == nullptr) {
            out.U32(0);
            continue;
        }
        ZMObjectBase* obj = held->obj;  // (handles may grow while members are written)
        out.U32(1);
        WriteStructMembers(out, obj);
    }
    return true;
}

bool Debug_ReadArrays(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    if (!in.Count(&n, 12)) return false;
    CDebugListBound list(out, n);
    for (uint32_t k = 0; list.Next(k); ++k) {
        uint64_t handle = 0;
        int32_t unused = 0;
        // The second number is not used but must be read, as each entry takes 12 bytes and the
        // next handle would otherwise start 4 bytes early.
        if (!in.U64(&handle) || !in.I32(&unused)) return false;
        out.U64(handle);
        const RValue* held = Debug_HandleValue(handle);
        RefArray* array = held != nullptr && RValue_Kind(held) == VALUE_ARRAY ? held->arr : nullptr;
        // A handle that gives no array is treated as length 0, so the reader sees the same answer
        // as for an empty array.
        const int32_t length = array != nullptr && array->m_elements != nullptr ? Array_GetLength(array) : 0;
        // An array of three items is written as 3, 0, 3 and then its three values.
        out.U32(static_cast<uint32_t>(length));
        out.U32(0);
        out.U32(static_cast<uint32_t>(length));
        for (int32_t i = 0; i < length; ++i) Debug_WriteValue(out, Array_GetItem(array, i));
    }
    return true;
}

// Each bit of flags switches on one part: 1 the instance list, 2 render state, 4 textures and
// surfaces, 8 globals, 16 locals, 32 the full self instance, 64 the call stack. A value of 9 asks
// for globals and the instance list. Globals and instances that are switched off still write a
// count of 0.
bool Debug_ReadGameState(CDebugReader& in, CDebugWriter& out) {
    int32_t flags = 0;
    if (!in.I32(&flags)) return false;
    DebugLinkState& s = Debug_State().link;
    out.U32(s.paused ? 1 : 0);
    // A running game gets this short form, which leaves any pending error stored for a later
    // paused reply.
    if (!s.paused) {
        WriteGlobals(out, (flags & 8) != 0);
        Debug_WriteDSCounts(out);
        WriteInstanceList(out, (flags & 1) != 0);
        return true;
    }
    Debug_WriteMemoryFigures(out);
    VMExecFrame* frame = VM_CurrentFrame();
    if (frame != nullptr) {
        CCode* code = VM_FrameCode(frame);
        out.U64(Debug_CodeHandle(code != nullptr ? code->m_codeIndex : -1, 0));
        out.U32(frame->state->instruction);
        Debug_WriteSelfOrOther(out, frame->state->self);
        Debug_WriteSelfOrOther(out, frame->state->other);
        Debug_WriteLocals(out, frame->state->locals, (flags & 16) != 0);
        ZMObjectBase* self = frame->state->self;
        // The kind test guards the cast below: self can also be an object that is no CInstance,
        // and reading instance fields from that would go past what it holds.
        if ((flags & 32) != 0 && self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE) {
            out.U32(1);
            Debug_WriteInstance(out, static_cast<CInstance*>(self));
        } else {
            out.U32(0);
        }
        Debug_WriteCallStack(out, frame, (flags & 64) != 0);
    } else {
        // All bits set in place of the code handle marks that no frame exists, and none of the
        // other frame fields follow.
        out.U64(0xFFFFFFFFFFFFFFFFull);
    }
    WriteGlobals(out, (flags & 8) != 0);
    Debug_WriteConsoleText(out);
    Debug_WriteDSCounts(out);
    WriteInstanceList(out, (flags & 1) != 0);
    Debug_WriteRenderState(out, (flags & 2) != 0);
    Debug_WriteTexturesAndSurfaces(out, (flags & 4) != 0);
    out.String(s.pendingError.c_str());
    // Cleared once written, so each error is reported in one reply only.
    s.pendingError.clear();
    return true;
}
