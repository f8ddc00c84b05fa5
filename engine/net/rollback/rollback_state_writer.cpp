// Writer of the rollback game state's instance block and values.
//
// Instance record: uint32 flags (0x400 and 0x8000 cleared), int32 object,
// int32 sprite, float32 sequence head, previous head, head speed, image index,
// image speed, x scale, y scale, angle, alpha, uint32 blend, int32 mask,
// float32 depth, x, y, xstart, ystart, xprevious, yprevious, direction, speed,
// friction, gravity direction, gravity, hspeed, vspeed, bbox left, right, top,
// bottom, int32 persistent, 12 x int32 alarms, int32 path present (+ 13 path
// and timeline fields), int16 mouse-over, float32 skeleton frame count, int32
// variable count, then (text name, value) entries in ascending variable id.
//
// Value: uint32 kind word, then by kind: real/bool float64; string text;
// array reference header (+ int32 length and elements after New or
// Unnumbered); pointer/int64 uint64; int32 int32; reference int32 (the
// position in the id list with mapping on; an unsaved instance becomes kind 5
// with no payload); struct/method an object record; other kinds nothing.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/code/method_builtins.h"
#include "engine/core/error.h"
#include "engine/net/rollback/rollback_state.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/with_iteration.h"
#include "engine/memory/hash_map.h"
#include "engine/sequence/anim_curve.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace Rollback {

namespace {

constexpr int32_t kTargetAll = -3;  // every instance
constexpr uint32_t kNotSaved = INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DESTRUCTION_DEFERRED;

using VariableList = std::vector<std::pair<int32_t, const RValue*>>;

// Set variables of an object as (id, slot), ascending by id, into `vars`.
void SortedVariables(const ZMObjectBase* object, VariableList& vars) {
    vars.clear();
    if (object->m_yyvars) {
        for (uint32_t id = 0; id < object->m_capacity; ++id) {
            const RValue* slot = &object->m_yyvars[id];
            if (RValue_Kind(slot) != VALUE_UNSET) vars.emplace_back(static_cast<int32_t>(id), slot);
        }
    }
    // The direct slots come in id order; the map's entries are sorted in.
    const auto direct = static_cast<std::ptrdiff_t>(vars.size());
    if (object->m_yyvarsMap) {
        object->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) {
            if (e.v && RValue_Kind(e.v) != VALUE_UNSET) vars.emplace_back(e.k, e.v);
        });
    }
    if (static_cast<size_t>(direct) == vars.size()) return;
    auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(vars.begin() + direct, vars.end(), byId);
    if (direct > 0) std::inplace_merge(vars.begin(), vars.begin() + direct, vars.end(), byId);
}

class Serializer {
public:
    explicit Serializer(const std::vector<CInstance*>& instances) : m_instances(instances) {}

    void WriteInstance(ByteWriter& out, CInstance* i) {
        if (i->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) Compute_BoundingBox(i, true);
        // The fixed fields are gathered and written in one piece.
        uint8_t fixed[kFixedMax];
        size_t at = 0;
        auto put = [&](auto v) {
            std::memcpy(fixed + at, &v, sizeof v);
            at += sizeof v;
        };
        put(static_cast<uint32_t>(i->m_instanceFlags & ~(INSTANCE_FLAG_ON_LAYER_BIT | INSTANCE_FLAG_IN_COLLISION_TREE)));
        put(static_cast<int32_t>(i->m_objectIndex));
        put(static_cast<int32_t>(i->m_spriteIndex));
        for (float f : {i->m_sequenceHead, i->m_sequenceHeadPrevious, i->m_sequenceHeadSpeed, i->m_imageIndex,
                        i->m_imageSpeed, i->m_imageXScale, i->m_imageYScale, i->m_imageAngle, i->m_imageAlpha}) {
            put(f);
        }
        put(static_cast<uint32_t>(i->m_imageBlend));
        put(static_cast<int32_t>(i->m_maskIndex));
        for (float f : {i->m_depth, i->m_x, i->m_y, i->m_xstart, i->m_ystart, i->m_xprevious, i->m_yprevious,
                        i->m_direction, i->m_speed, i->m_friction, i->m_gravityDirection, i->m_gravity, i->m_hspeed,
                        i->m_vspeed, i->m_bboxLeft, i->m_bboxRight, i->m_bboxTop, i->m_bboxBottom}) {
            put(f);
        }
        put(static_cast<int32_t>((i->m_instanceFlags & INSTANCE_FLAG_PERSISTENT) ? 1 : 0));
        for (int32_t alarm : i->m_alarm) put(static_cast<int32_t>(alarm));
        const CPathAndTimeline* p = i->m_pPathAndTimeline;
        put(static_cast<int32_t>(p ? 1 : 0));
        if (p) {
            put(static_cast<int32_t>(p->pathIndex));
            for (float f : {p->pathPosition, p->pathPositionPrevious, p->pathSpeed, p->pathScale, p->pathOrientation})
                put(f);
            put(static_cast<int32_t>(p->pathEndAction));
            put(static_cast<float>(p->pathStartX));
            put(static_cast<float>(p->pathStartY));
            put(static_cast<int32_t>(p->timelineIndex));
            put(static_cast<float>(p->timelinePrevious));
            put(static_cast<float>(p->timelinePosition));
            put(static_cast<float>(p->timelineSpeed));
        }
        put(static_cast<int16_t>(i->m_mouseOver));
        put(static_cast<float>(i->m_skeletonFrameCount));
        out.Raw(fixed, at);
        m_current = i;
        WriteVariables(out, i);
        m_current = nullptr;
    }

    void WriteVariables(ByteWriter& out, const ZMObjectBase* object) {
        const size_t at = out.Position();
        out.I32(0);
        // One list per nesting level, kept between objects.
        // (Nested objects may grow the list of lists: index it anew each time.)
        if (m_depth >= m_lists.size()) m_lists.resize(m_depth + 1);
        SortedVariables(object, m_lists[m_depth]);
        ++m_depth;
        int32_t count = 0;
        for (size_t n = 0; n < m_lists[m_depth - 1].size(); ++n) {
            const auto [id, slot] = m_lists[m_depth - 1][n];
            WriteName(out, id);
            WriteValue(out, slot);
            ++count;
        }
        --m_depth;
        out.PatchI32(at, count);
    }

    // A variable's name and its end byte; names are looked up once per writer.
    void WriteName(ByteWriter& out, int32_t id) {
        // Built-in ids and user ids (from their base) each have a cache.
        const bool user = id >= kVariableUserIdBase;
        const int64_t index = user ? static_cast<int64_t>(id) - kVariableUserIdBase : id;
        if (index >= 0 && index < kNameCacheSize) {
            auto& names = m_names[user ? 1 : 0];
            const auto at = static_cast<size_t>(index);
            if (at >= names.size()) names.resize(at + 1, {nullptr, 0});
            if (!names[at].first) {
                const char* name = Variable_GetName(nullptr, id);
                names[at] = {name ? name : "", name ? std::strlen(name) + 1 : 1};
            }
            out.Raw(names[at].first, names[at].second);
            return;
        }
        out.Text(Variable_GetName(nullptr, id));
    }

    void WriteValue(ByteWriter& out, const RValue* v) {
        const uint32_t kind = RValue_Kind(v);
        if (kind == VALUE_REF) {
            const auto id = static_cast<int32_t>(v->v64 & 0xFFFFFFFF);
            if (m_instances.empty()) {
                out.U32(v->kind);
                out.I32(id);
                return;
            }
            // Positions in the list are indexed on the first reference.
            if (m_positions.empty()) {
                m_positions.reserve(m_instances.size());
                for (const CInstance* instance : m_instances) {
                    m_positions.emplace(instance->m_id, static_cast<int32_t>(m_positions.size()));
                }
            }
            auto found = m_positions.find(id);
            if (found == m_positions.end()) {
                out.U32(VALUE_UNDEFINED);
                return;
            }
            out.U32(v->kind);
            out.I32(found->second);
            return;
        }
        out.U32(v->kind);
        switch (kind) {
            case VALUE_REAL:
            case VALUE_BOOL: out.F64(v->real); break;
            case VALUE_STRING: out.Text(v->str ? v->str->Text() : nullptr); break;
            case VALUE_ARRAY:
                if (!v->arr) {
                    out.U8(kRefUnnumbered);
                    out.I32(0);
                    break;
                }
                if (WriteObjectRef(out, v->arr->m_wrapper ? static_cast<const void*>(v->arr->m_wrapper)
                                                          : static_cast<const void*>(v->arr))) {
                    break;
                }
                out.I32(v->arr->m_elements ? v->arr->m_length : 0);
                for (int32_t n = 0; v->arr->m_elements && n < v->arr->m_length; ++n) WriteValue(out, &v->arr->m_elements[n]);
                break;
            case VALUE_PTR:
            case VALUE_INT64: out.U64(static_cast<uint64_t>(v->v64)); break;
            case VALUE_UNDEFINED:
            case VALUE_NULL: break;
            case VALUE_OBJECT: WriteObject(out, v->obj); break;
            case VALUE_INT32: out.I32(v->v32); break;
            default:
                ReportError("Can't serialize RValue with kind=%d (%s).", static_cast<int>(v->kind),
                            RValue_KindName(v));
                break;
        }
    }

    // True when only the header was needed (Existing or Self).
    bool WriteObjectRef(ByteWriter& out, const void* key) {
        if (m_current && key == m_current) {
            out.U8(kRefSelf);
            return true;
        }
        auto found = m_refIds.find(key);
        if (found != m_refIds.end()) {
            out.U8(kRefExisting);
            out.I32(found->second);
            return true;
        }
        out.U8(kRefNew);
        out.I32(m_nextRefId);
        m_refIds.emplace(key, m_nextRefId++);
        return false;
    }

    void WriteObject(ByteWriter& out, ZMObjectBase* object) {
        if (!object) {
            out.I32(1);
            return;
        }
        out.I32(0);
        out.I32(object->m_kind);
        if (object->m_kind == OBJECT_KIND_INSTANCE) {
            auto* instance = static_cast<CInstance*>(object);
            out.I32(instance == m_current ? -1 : instance->m_id);
            out.I32(instance->m_objectIndex);
            return;
        }
        if (WriteObjectRef(out, object)) return;
        switch (object->m_kind) {
            case OBJECT_KIND_METHOD: WriteMethod(out, object); break;
            case OBJECT_KIND_ANIMCURVE: {
                auto* curve = static_cast<CAnimCurve*>(object);
                out.Text(curve->name ? curve->name->c_str() : nullptr);
                out.I32(static_cast<int32_t>(curve->channels.size()));
                out.I32(curve->fromDataFile ? 1 : 0);
                for (CAnimCurveChannel* channel : curve->channels) WriteCurveChannel(out, channel);
                break;
            }
            case OBJECT_KIND_ANIMCURVE_CHANNEL: WriteCurveChannel(out, static_cast<CAnimCurveChannel*>(object)); break;
            case OBJECT_KIND_ANIMCURVE_POINT: WriteCurvePoint(out, static_cast<CCurvePoint*>(object)); break;
            default: break;
        }
        WriteVariables(out, object);
    }

    void WriteMethod(ByteWriter& out, ZMObjectBase* method) {
        RValue value, index, self;
        value.obj = method;
        value.flags = 0;
        value.kind = VALUE_OBJECT;
        RValue_InitUndefined(&index);
        RValue_InitUndefined(&self);
        F_MethodGetIndex(&index, nullptr, nullptr, 1, &value);
        F_MethodGetSelf(&self, nullptr, nullptr, 1, &value);
        out.I32(RValue_Kind(&index) == VALUE_REAL ? static_cast<int32_t>(index.real) : -1);
        const bool hasSelf = RValue_Kind(&self) != VALUE_UNDEFINED && RValue_Kind(&self) != VALUE_UNSET;
        out.I32(hasSelf ? 1 : 0);
        if (hasSelf) WriteValue(out, &self);
        RValue_FreeIfNeeded(&index);
        RValue_FreeIfNeeded(&self);
    }

    void WriteCurveChannel(ByteWriter& out, const CAnimCurveChannel* channel) {
        out.Text(channel && channel->name ? channel->name->c_str() : nullptr);
        out.I32(channel ? channel->type : 0);
        out.I32(channel ? channel->iterations : 0);
        out.I32(channel ? static_cast<int32_t>(channel->points.size()) : 0);
        if (channel)
            for (const CCurvePoint* point : channel->points) WriteCurvePoint(out, point);
    }

    static void WriteCurvePoint(ByteWriter& out, const CCurvePoint* p) {
        for (float f : {p ? p->posx : 0.0f, p ? p->value : 0.0f, p ? p->inX : 0.0f, p ? p->inY : 0.0f,
                        p ? p->outX : 0.0f, p ? p->outY : 0.0f}) {
            out.F32(f);
        }
    }

private:
    static constexpr uint32_t INSTANCE_FLAG_ON_LAYER_BIT = 0x400;
    // The fixed fields of a record with path state.
    static constexpr size_t kFixedMax = 4 + 4 + 4 + 9 * 4 + 4 + 4 + 18 * 4 + 4 + 12 * 4 + 4 + 13 * 4 + 2 + 4;
    const std::vector<CInstance*>& m_instances;
    std::unordered_map<int32_t, int32_t> m_positions;  // instance id -> position in the list
    std::unordered_map<const void*, int32_t> m_refIds;
    int32_t m_nextRefId = 0;
    CInstance* m_current = nullptr;
    std::vector<VariableList> m_lists;
    static constexpr int64_t kNameCacheSize = 65536;
    // Built-in and user variable names by id: text and length with its end.
    std::vector<std::pair<const char*, size_t>> m_names[2];
    size_t m_depth = 0;
};

}  // namespace

std::vector<CInstance*> ManagedInstances() {
    std::vector<CInstance*> list;
    for (WithIterator it(kTargetAll, nullptr, nullptr, false); ZMObjectBase* o = it.Current();
         it.Next()) {
        if (o->m_kind != OBJECT_KIND_INSTANCE) continue;
        auto* instance = static_cast<CInstance*>(o);
        if ((instance->m_instanceFlags & INSTANCE_FLAG_MANAGED) && !(instance->m_instanceFlags & kNotSaved)) {
            list.push_back(instance);
        }
    }
    return list;
}

bool SaveInstances(ByteWriter& out, std::vector<int32_t>* ids) {
    const std::vector<CInstance*> instances = ManagedInstances();
    if (ids) {
        ids->clear();
        for (CInstance* instance : instances) ids->push_back(instance->m_id);
    }
    Serializer writer(instances);
    out.I32(static_cast<int32_t>(instances.size()));
    for (CInstance* instance : instances) writer.WriteInstance(out, instance);
    return true;
}

void WriteSingleValue(ByteWriter& out, const RValue* value) {
    const std::vector<CInstance*> none;
    Serializer writer(none);
    writer.WriteValue(out, value);
}

}  // namespace Rollback
