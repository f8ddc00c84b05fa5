// Reader of the rollback game state's instance block and values. A block is
// first checked whole (rollback_state_check.cpp); a damaged block is reported
// and changes nothing. Then the room is brought to it.
#include <unordered_map>

#include "engine/code/calling.h"
#include "engine/code/method_builtins.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/memory/hash_map.h"
#include "engine/net/rollback/rollback_state.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/with_iteration.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/sequence/anim_curve.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace Rollback {

namespace {

// --- the reader -------------------------------------------------------------------
// Where a value read for an instance reference that is not there yet lives.
struct Place {
    // The owner and variable id are kept instead of a slot pointer, so ResolvePendingInstances
    // looks the slot up afresh. A Place left at its defaults has neither holder nor array, and a
    // reference noted with it is passed over.
    ZMObjectBase* holder = nullptr;  // a variable of this object ...
    int32_t variable = -1;
    RefArray* array = nullptr;       // ... or an element of this array
    int32_t index = -1;
};

// An instance reference whose target could not be found while its record was being read. The
// object index serves only the error message if the second lookup fails too.
struct Pending {
    Place place;
    int32_t id;
    int32_t objectIndex;
};

// Turns the records of one block back into instances and values. One reader must serve the whole
// block, because the reference numbers in m_arrays and m_objects run across records, and the
// pending references are settled only after the last one.
class Deserializer {
public:
    explicit Deserializer(const std::vector<int32_t>* ids) {
        if (ids) m_ids = *ids;
    }

    // Nothing in a record marks its fields, so the reads must follow the exact order and widths
    // that WriteInstance puts down. A field added or dropped on one side shifts every later read,
    // up to the variables and the next record.
    void ReadInstance(ByteReader& in, CInstance* i, bool isNew) {
        const uint32_t flags = in.U32();
        // Bit 0x400 tells whether the live instance has its layer element, so it is kept from the
        // instance and never taken from the record. Saved flags 0x1 on an instance holding 0x400
        // give 0x401. LoadInstances tests the bit afterwards to decide on putting the instance
        // back on its layer.
        i->m_instanceFlags = (flags & ~0x400u) | (i->m_instanceFlags & 0x400u);
        Instance_RecountLive(i);
        const int32_t object = in.I32();
        // The object index is read in either case to keep the stream in step, but only a new
        // instance takes it. The last argument is false for a detached reader and for an instance
        // saved as deactivated.
        if (isNew) Instance_SetObjectIndex(i, object, !detached && (flags & INSTANCE_FLAG_DEACTIVATED) == 0);
        i->m_spriteIndex = in.I32();
        for (float* f : {&i->m_sequenceHead, &i->m_sequenceHeadPrevious, &i->m_sequenceHeadSpeed, &i->m_imageIndex,
                         &i->m_imageSpeed, &i->m_imageXScale, &i->m_imageYScale, &i->m_imageAngle,
                         &i->m_imageAlpha}) {
            *f = in.F32();
        }
        i->m_imageBlend = in.U32();
        i->m_maskIndex = in.I32();
        for (float* f : {&i->m_depth, &i->m_x, &i->m_y, &i->m_xstart, &i->m_ystart, &i->m_xprevious,
                         &i->m_yprevious, &i->m_direction, &i->m_speed, &i->m_friction, &i->m_gravityDirection,
                         &i->m_gravity, &i->m_hspeed, &i->m_vspeed, &i->m_bboxLeft, &i->m_bboxRight, &i->m_bboxTop,
                         &i->m_bboxBottom}) {
            *f = in.F32();
        }
        Instance_NoteMoved(i);
        // The separate persistent field has the last word over the same bit in the flags word read
        // at the start.
        if (in.I32() > 0) i->m_instanceFlags |= INSTANCE_FLAG_PERSISTENT;
        else i->m_instanceFlags &= ~INSTANCE_FLAG_PERSISTENT;
        for (int32_t& alarm : i->m_alarm) alarm = in.I32();
        // The 13 path and timeline fields are in the record only when this marker is positive;
        // otherwise the mouse-over field follows directly.
        if (in.I32() > 0) {
            CPathAndTimeline* p = Instance_PathState(i);
            p->pathIndex = in.I32();
            Instance_SetPathPosition(i, in.F32());
            Instance_SetPathPositionPrevious(i, in.F32());
            p->pathSpeed = in.F32();
            p->pathScale = in.F32();
            p->pathOrientation = in.F32();
            p->pathEndAction = in.I32();
            p->pathStartX = in.F32();
            p->pathStartY = in.F32();
            p->timelineIndex = in.I32();
            p->timelinePrevious = in.F32();
            p->timelinePosition = in.F32();
            p->timelineSpeed = in.F32();
        }
        i->m_mouseOver = in.I16();
        i->m_skeletonFrameCount = in.F32();
        // An instance that lives on holds exactly the saved variables: one
        // made after the save must not survive into the re-simulation.
        if (!isNew) ClearVariables(i);
        // While the variables are read, m_current stands for the record's own instance: ReadObject
        // resolves id -1 and the Self header to it. It is reset afterwards so that no later value
        // can bind to this instance.
        m_current = i;
        ReadVariables(in, i);
        m_current = nullptr;
    }

    // Slots are emptied to unset, not removed, and SortedVariables in the writer skips unset
    // slots, so an emptied variable is absent from the next save.
    void ClearVariables(ZMObjectBase* object) {
        auto clear = [this](RValue* slot) {
            if (!slot || RValue_Kind(slot) == VALUE_UNSET) return;
            // The curve must be noted before the release, since ForgetCurve reads the object
            // through the slot.
            ForgetCurve(slot);
            RValue_FreeIfNeeded(slot);
            RValue_InitUnset(slot);
        };
        if (object->m_yyvars) {
            for (uint32_t id = 0; id < object->m_capacity; ++id) clear(&object->m_yyvars[id]);
        }
        if (object->m_yyvarsMap) {
            // The map's slots are gathered first and emptied after the walk, so releasing a value
            // cannot disturb the map while it is being iterated. The list is a member so that its
            // storage is reused from object to object.
            m_slots.clear();
            object->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) { m_slots.push_back(e.v); });
            for (RValue* slot : m_slots) clear(slot);
        }
    }

    // Variables into the object; with no object they are read and dropped.
    void ReadVariables(ByteReader& in, ZMObjectBase* object) {
        // An entry takes at least 5 bytes: the end byte of an empty name and the 4-byte kind word
        // of a value without payload.
        const int32_t count = in.Count(5);
        for (int32_t n = 0; n < count && in.ok; ++n) {
            const std::string_view name = in.Text();
            RValue value;
            RValue_InitUndefined(&value);
            // Without an object that can take variables, the values are still read in full,
            // because the next field starts only after them. The empty Place keeps an unresolved
            // reference in such a value from being written anywhere.
            if (!object || !object->IsExtensible()) {
                ReadValue(in, &value, nullptr, Place{});
                RValue_FreeIfNeeded(&value);
                continue;
            }
            const int32_t id = VariableId(object, name, n);
            // The place names this variable, so if the value is an instance that cannot be found
            // yet, the variable holds undefined until ResolvePendingInstances fills it.
            ReadValue(in, &value, object, Place{object, id, nullptr, -1});
            RValue* slot = object->GetOrCreateVar(id);
            if (slot) {
                ForgetCurve(slot);
                MoveInto(object, slot, &value);
            }
            // After MoveInto the value is undefined and there is nothing to release; this matters
            // when no slot was obtained and the value is still owned here.
            RValue_FreeIfNeeded(&value);
        }
    }

    // The id of a variable name. Records of one object tend to list the same
    // names in the same order, so the id found for the name at the same
    // position is reused when the name matches.
    int32_t VariableId(ZMObjectBase* object, std::string_view name, int32_t position) {
        const auto at = static_cast<size_t>(position);
        // The kind is compared as well, since the id was looked up for an object of that kind.
        // Nested objects share the list: if variable 0 of an instance holds a struct with
        // variables of its own, the struct's first name replaces entry 0, and the next instance
        // looks its first name up again.
        if (at < m_names.size() && m_names[at].first == name && m_names[at].second.first == object->m_kind) {
            return m_names[at].second.second;
        }
        // The name is passed without its length, which relies on the zero byte that ends the text
        // in the block.
        const int32_t id = Variable_GetId(object, name.data());
        if (at >= m_names.size()) m_names.resize(at + 1);
        m_names[at] = {std::string(name), {object->m_kind, id}};
        return id;
    }

    // Reads one value into `out` (undefined on entry), owned by the caller.
    void ReadValue(ByteReader& in, RValue* out, ZMObjectBase* holder, const Place& place) {
        const uint32_t kindWord = in.U32();
        if (!in.ok) return;
        // The masked kind picks the payload, while most cases store the whole kind word, so bits
        // above the mask survive the round trip.
        switch (kindWord & KIND_MASK) {
            case VALUE_REAL:
            case VALUE_BOOL:
                out->real = in.F64();
                out->kind = kindWord;
                break;
            case VALUE_STRING: {
                // The text ends at its zero byte: its length is known.
                const std::string_view text = in.Text();
                out->str = RefString::CreateWithLength(text.data(), text.size());
                out->kind = VALUE_STRING;
                break;
            }
            case VALUE_ARRAY: ReadArray(in, out, holder); break;
            case VALUE_PTR:
            case VALUE_INT64:
                out->v64 = static_cast<int64_t>(in.U64());
                out->kind = kindWord;
                break;
            case VALUE_UNDEFINED:
            case VALUE_NULL: out->kind = kindWord; break;
            case VALUE_OBJECT: ReadObject(in, out, holder, place); break;
            case VALUE_INT32:
                // The whole 64-bit payload is cleared first, because the 32-bit value fills only
                // half of it.
                out->v64 = 0;
                out->v32 = in.I32();
                out->kind = kindWord;
                break;
            case VALUE_REF: {
                int32_t index = in.I32();
                // With an id list, a reference holds a position in that list. For ids {100005,
                // 100009}, a stored 1 becomes 100009. Without a list the stored number is already
                // the id. The list must therefore have the order in which SaveInstances filled it.
                if (!m_ids.empty()) {
                    if (index >= 0 && static_cast<size_t>(index) < m_ids.size()) {
                        index = m_ids[static_cast<size_t>(index)];
                    } else {
                        ReportError(
                            "Instance mapping is enabled but we tried to deserialise an out of range index. %d is "
                            "not in [0, %d].",
                            index, static_cast<int>(m_ids.size()));
                    }
                }
                // The cast to unsigned keeps a negative index from spreading its sign into the
                // upper half: -1 gives 0x04000001FFFFFFFF. The writer takes the id back out of the
                // low 32 bits.
                out->v64 = (static_cast<int64_t>(0x4000001) << 32) | static_cast<uint32_t>(index);
                out->kind = VALUE_REF;
                break;
            }
            default:
                ReportError("Invalid RValue in deserialisation.");
                out->kind = VALUE_UNDEFINED;
                break;
        }
    }

    // Restores sharing as well as contents: an Existing header yields the array already built
    // under that number, so two variables that held one array before the save hold one array
    // again.
    void ReadArray(ByteReader& in, RValue* out, ZMObjectBase*) {
        const uint8_t header = in.U8();
        int32_t refId = -1;
        switch (header) {
            case kRefNew: refId = in.I32(); break;
            case kRefUnnumbered: break;
            case kRefExisting: {
                refId = in.I32();
                auto found = m_arrays.find(refId);
                if (found == m_arrays.end()) {
                    ReportError("RefID %d has no object (malformed input?).", refId);
                    return;
                }
                RValue shared;
                shared.arr = found->second;
                shared.flags = 0;
                shared.kind = VALUE_ARRAY;
                RValue_Copy(out, &shared);
                return;
            }
            default:
                ReportError("Invalid ReferenceKind %d (malformed input?).", header);
                return;
        }
        const int32_t length = in.Count(4);
        RefArray* array = RValue_SetNewArray(out, length);
        // The array is registered before its elements are read, so an element that refers back to
        // the array finds it.
        if (header == kRefNew) m_arrays[refId] = array;
        ZMObjectBase* wrapper = array ? reinterpret_cast<ZMObjectBase*>(array->m_wrapper) : nullptr;
        for (int32_t n = 0; array && n < length && in.ok; ++n) {
            RValue element;
            RValue_InitUndefined(&element);
            // The element's place is the array and its index, which lets a missing instance be
            // filled in later just like one held by a variable.
            ReadValue(in, &element, wrapper, Place{nullptr, -1, array, n});
            MoveInto(wrapper, &array->m_elements[n], &element);
        }
    }

    void ReadObject(ByteReader& in, RValue* out, ZMObjectBase* holder, const Place& place) {
        if (in.I32() > 0) return;  // no object: undefined
        const int32_t kind = in.I32();
        if (kind == OBJECT_KIND_INSTANCE) {
            // Only the identity of an instance is stored here, never its contents, which have
            // their own record. Id -1 means the instance being read. Any other id that is not
            // found now is put on the pending list and tried once more after the last record.
            const int32_t id = in.I32();
            const int32_t objectIndex = in.I32();
            CInstance* target = id == -1 ? m_current : Instance_Find(id);
            if (target) {
                out->obj = target;
                out->flags = 0;
                out->kind = VALUE_OBJECT;
                ZMObjectBase_NoteHeld(target);
            } else {
                m_pending.push_back(Pending{place, id, objectIndex});
            }
            return;
        }
        const uint8_t header = in.U8();
        ZMObjectBase* object = nullptr;
        int32_t refId = -1;
        switch (header) {
            case kRefNew: refId = in.I32(); break;
            case kRefUnnumbered: break;
            case kRefExisting: {
                refId = in.I32();
                auto found = m_objects.find(refId);
                if (found == m_objects.end()) {
                    ReportError("RefID %d has no object (malformed input?).", refId);
                } else {
                    SetObject(out, found->second);
                }
                return;
            }
            case kRefSelf: SetObject(out, m_current); return;
            default: ReportError("Invalid ReferenceKind %d (malformed input?).", header); return;
        }
        // F_Method needs both the bound self and the function index, so the method object is made
        // only once these have been read. The self value comes first in the arguments although it
        // is stored second.
        if (kind == OBJECT_KIND_METHOD) {
            const int32_t function = in.I32();
            RValue args[2];
            RValue_InitUndefined(&args[0]);
            RValue_InitReal(&args[1], function);
            if (in.I32() > 0) ReadValue(in, &args[0], holder, Place{});
            RValue method;
            RValue_InitUndefined(&method);
            F_Method(&method, nullptr, nullptr, 2, args);
            RValue_FreeIfNeeded(&args[0]);
            if (RValue_Kind(&method) == VALUE_OBJECT) object = method.obj;
        } else {
            // An unknown kind gives null. The code below still reads the variables, and
            // ReadVariables drops them when there is no object.
            object = CreateObject(kind, holder);
            if (kind == OBJECT_KIND_ANIMCURVE) ReadCurve(in, static_cast<CAnimCurve*>(object));
            else if (kind == OBJECT_KIND_ANIMCURVE_CHANNEL) ReadCurveChannel(in, static_cast<CAnimCurveChannel*>(object));
            else if (kind == OBJECT_KIND_ANIMCURVE_POINT) ReadCurvePoint(in, static_cast<CCurvePoint*>(object));
        }
        // Registration comes before the variables so that cycles close. If struct 3 holds struct
        // 4, and a variable of 4 refers to Existing 3, the lookup must already succeed while 3 is
        // still being filled.
        if (refId >= 0 || header == kRefNew) m_objects[refId] = object;
        SetObject(out, object);
        ReadVariables(in, object);
    }

    ZMObjectBase* CreateObject(int32_t kind, ZMObjectBase* holder) {
        ZMObjectBase* object = nullptr;
        switch (kind) {
            case OBJECT_KIND_STRUCT: {
                RValue value;
                RValue_InitUndefined(&value);
                Struct_CreateValue(&value);
                object = value.obj;
                if (object) object->m_class = "___struct___";
                break;
            }
            case OBJECT_KIND_ANIMCURVE: object = AnimCurve_New(); break;
            case OBJECT_KIND_ANIMCURVE_CHANNEL: object = new CAnimCurveChannel(); break;
            case OBJECT_KIND_ANIMCURVE_POINT: object = new CCurvePoint(); break;
            default: ReportError("No idea how to create OBJECT_KIND=%d.", kind); return nullptr;
        }
        // The new object is reported to the collector as reachable from its holder as soon as it
        // exists, before any of its variables are read.
        if (object && holder) GC_WriteBarrier(holder, object);
        return object;
    }

    void ReadCurve(ByteReader& in, CAnimCurve* curve) {
        std::string name(in.Text());
        // The channel count precedes the data-file flag, and the channels follow both, as in
        // WriteObject. They are collected in a list and handed to the curve together.
        const int32_t channels = in.Count(17);
        const bool fromDataFile = in.I32() > 0;
        std::vector<CAnimCurveChannel*> list;
        for (int32_t n = 0; n < channels && in.ok; ++n) {
            auto* channel = new CAnimCurveChannel();
            ReadCurveChannel(in, channel);
            list.push_back(channel);
        }
        if (!curve) return;
        curve->name = name;
        curve->fromDataFile = fromDataFile;
        curve->SetChannels(std::move(list));
    }

    void ReadCurveChannel(ByteReader& in, CAnimCurveChannel* channel) {
        std::string name(in.Text());
        const int32_t type = in.I32();
        const int32_t iterations = in.I32();
        // A point is six 4-byte floats, hence 24 bytes for each entry.
        const int32_t count = in.Count(24);
        std::vector<CCurvePoint*> points;
        for (int32_t n = 0; n < count && in.ok; ++n) {
            auto* point = new CCurvePoint();
            ReadCurvePoint(in, point);
            points.push_back(point);
        }
        channel->name = name;
        channel->type = type;
        channel->iterations = iterations;
        channel->SetPoints(std::move(points));
    }

    static void ReadCurvePoint(ByteReader& in, CCurvePoint* p) {
        for (float* f : {&p->posx, &p->value, &p->inX, &p->inY, &p->outX, &p->outY}) *f = in.F32();
    }

    // Must run after the last record, when every instance the block brings in exists. An id that
    // is still unknown is reported and its slot stays undefined; the remaining references are
    // still handled.
    void ResolvePendingInstances() {
        for (const Pending& pending : m_pending) {
            CInstance* target = Instance_Find(pending.id);
            if (!target) {
                const char* name = Object_GetName(pending.objectIndex);
                ReportError("Couldn't find instance %d of object %d (%s) referenced in rollback data.", pending.id,
                            pending.objectIndex, name ? name : "<undefined>");
                continue;
            }
            RValue value;
            SetObject(&value, target);
            const Place& place = pending.place;
            RValue* slot = nullptr;
            ZMObjectBase* holder = place.holder;
            if (place.holder) slot = place.holder->GetOrCreateVar(place.variable);
            else if (place.array && place.index < place.array->m_length) {
                slot = &place.array->m_elements[place.index];
                holder = reinterpret_cast<ZMObjectBase*>(place.array->m_wrapper);
            }
            if (!slot) continue;
            // The copy is made with the slot's owner as the collector's context; for an array
            // element that is the array's wrapper.
            GCContextScope context(holder);
            RValue_Copy(slot, &value);
        }
        m_pending.clear();
    }

    bool detached = false;  // instances outside the room: no object lists
    // Curves (made by scripts) that variables held before being overwritten.
    std::vector<CAnimCurve*> replacedCurves;

private:
    // Moves a value read into its slot (the slot's old value released), with
    // the collector's write barrier from the holder; `value` is left undefined.
    static void MoveInto(ZMObjectBase* holder, RValue* slot, RValue* value) {
        RValue_FreeIfNeeded(slot);
        *slot = *value;
        // The bitwise copy handed over the reference, so the source is reset; otherwise a later
        // release by the caller would free what the slot now owns.
        RValue_InitUndefined(value);
        switch (slot->kind & 31) {
            case VALUE_OBJECT:
                if (slot->obj && holder) GC_WriteBarrier(holder, slot->obj);
                break;
            case VALUE_ARRAY:
                if (RefArray* array = slot->arr) {
                    // Only an array without an owner is given one, so an array already reached
                    // through another variable keeps its first owner.
                    if (array->m_owner == 0) array->m_owner = ArrayOwner_Save();
                    if (holder && array->m_wrapper) GC_WriteBarrier(holder, array->m_wrapper);
                }
                break;
            default: break;
        }
    }

    // A null object leaves `out` as it was, which the callers use to keep it undefined. The old
    // content is not released, so `out` must not own anything on entry.
    static void SetObject(RValue* out, ZMObjectBase* object) {
        if (!object) return;
        out->obj = object;
        out->flags = 0;
        out->kind = VALUE_OBJECT;
        ZMObjectBase_NoteHeld(object);
    }
    // Curves are only collected here, because values may still be read; LoadInstances destroys
    // them at the end. Curves from the data file are left out and so outlive the load.
    void ForgetCurve(const RValue* slot) {
        if (RValue_Kind(slot) != VALUE_OBJECT || !slot->obj || slot->obj->m_kind != OBJECT_KIND_ANIMCURVE) return;
        auto* curve = static_cast<CAnimCurve*>(slot->obj);
        if (!curve->fromDataFile) replacedCurves.push_back(curve);
    }

    std::vector<int32_t> m_ids;
    std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> m_names;  // name -> (object kind, id)
    // The writer numbers objects and arrays from one counter, so a number it hands out belongs to
    // just one of these two maps.
    std::unordered_map<int32_t, ZMObjectBase*> m_objects;
    std::unordered_map<int32_t, RefArray*> m_arrays;
    std::vector<Pending> m_pending;
    std::vector<RValue*> m_slots;  // map slots of the object being cleared
    CInstance* m_current = nullptr;
};

// The reader is taken as const, so the check leaves the caller's position at the start of the
// block.
bool BlockIsWhole(const ByteReader& at, const std::vector<int32_t>* ids) { return BlockSize(at, ids) > 0; }

}  // namespace

// Runs in a fixed order: check the block, match live instances to the ids, destroy the unlisted
// ones, read the records, settle pending references, then destroy replaced curves. With `checked`
// true the first step is skipped, so the caller must have checked the block itself.
bool LoadInstances(ByteReader& in, const std::vector<int32_t>* ids, bool checked) {
    if (!checked && !BlockIsWhole(in, ids)) {
        DebugConsole->Output("Rollback state is damaged; nothing was loaded.\n");
        in.ok = false;
        return false;
    }
    // The listed ids, each with its live instance once one is found.
    std::unordered_map<int32_t, CInstance*> live;
    if (ids) {
        live.reserve(ids->size());
        for (int32_t id : *ids) live.emplace(id, nullptr);
    }
    // Instances are marked during the walk and destroyed after it, so the iterator never runs over
    // a list that is changing.
    std::vector<CInstance*> doomed;
    for (WithIterator it(-3, nullptr, nullptr, false); ZMObjectBase* o = it.Current(); it.Next()) {
        if (o->m_kind != OBJECT_KIND_INSTANCE) continue;
        auto* instance = static_cast<CInstance*>(o);
        if (!(instance->m_instanceFlags & INSTANCE_FLAG_MANAGED)) continue;
        auto listed = live.find(instance->m_id);
        if (listed != live.end()) {
            // If two instances carry the same id, the first one met is used and the other is
            // neither read into nor destroyed.
            if (listed->second == nullptr) listed->second = instance;
            continue;
        }
        // An unlisted instance survives only if its destruction is deferred and its frame is not
        // past the current rollback frame. At rollback frame 120, one marked 118 stays and one
        // marked 125 is destroyed.
        const bool keep = (instance->m_instanceFlags & INSTANCE_FLAG_DESTRUCTION_DEFERRED) &&
                          instance->m_rollbackFrame <= Run_GetRollbackFrame();
        if (!keep) doomed.push_back(instance);
    }
    for (CInstance* instance : doomed) Instance_Destroy(instance, instance, -1, false, true);

    Deserializer reader(ids);
    const int32_t count = in.I32();
    CRoom* room = Room_Current();
    const int32_t internalObject = Object_InternalIndex();
    // A new instance starts at 0, 0 with the internal object, and ReadInstance then gives it its
    // real object and fields. Without a room the result is null and the loops below stop.
    auto create = [&]() -> CInstance* { return room ? Room_CreateInstance(room, 0, 0, internalObject) : nullptr; };
    // Records carry no id of their own and are matched to the list by position. An empty list with
    // a count of 3 takes the other branch and creates three new instances.
    if (ids && (!ids->empty() || count == 0)) {
        for (int32_t id : *ids) {
            auto found = live.find(id);
            if (found != live.end() && found->second != nullptr) {
                // A live instance is overwritten in place, so pointers to it held elsewhere stay
                // valid.
                CInstance* instance = found->second;
                reader.ReadInstance(in, instance, false);
                // An instance that lost its layer element goes back on its layer.
                if (room && instance->m_layerId != -1 && !(instance->m_instanceFlags & 0x400u)) {
                    CLayer* layer = Layer_Find(room, instance->m_layerId);
                    if (layer) Layer_AddInstanceToLayer(room, layer, instance);
                }
                continue;
            }
            CInstance* instance = create();
            if (!instance) break;
            reader.ReadInstance(in, instance, true);
        }
    } else {
        for (int32_t n = 0; n < count && in.ok; ++n) {
            CInstance* instance = create();
            if (!instance) break;
            reader.ReadInstance(in, instance, true);
        }
    }
    reader.ResolvePendingInstances();
    for (CAnimCurve* curve : reader.replacedCurves) {
        // A curve that two variables held is listed twice, so each entry is looked up again before
        // it is destroyed.
        if (AnimCurve_Contains(curve)) AnimCurve_Destroy(curve);
    }
    return true;
}

// The instances are made outside the room and belong to the caller, who frees them with
// DeleteDetached. Those read before a failure are already in `out` when false is returned.
bool ReadDetachedInstances(ByteReader& in, std::vector<CInstance*>* out) {
    if (!BlockIsWhole(in, nullptr)) {
        in.ok = false;
        return false;
    }
    const int32_t count = in.I32();
    Deserializer reader(nullptr);
    // Must be set before the first record, since ReadInstance consults it when it assigns the
    // object index.
    reader.detached = true;
    for (int32_t n = 0; n < count && in.ok; ++n) {
        auto* instance = new CInstance(0, 0, 0, Object_InternalIndex(), false);
        reader.ReadInstance(in, instance, true);
        out->push_back(instance);
    }
    return in.ok;
}

void DeleteDetached(std::vector<CInstance*>& instances) {
    for (CInstance* instance : instances) delete instance;
    // The list is emptied so that no deleted pointer remains and a second call does nothing.
    instances.clear();
}

bool ReadSingleValue(ByteReader& in, RValue* out) {
    // Set before the check, so the caller gets undefined even when the value is damaged. The
    // previous content is overwritten without release.
    RValue_InitUndefined(out);
    if (!ValueIsWhole(in)) {
        in.ok = false;
        return false;
    }
    // No id list is given, matching WriteSingleValue, which stores references as plain ids.
    Deserializer reader(nullptr);
    reader.ReadValue(in, out, nullptr, Place{});
    return in.ok;
}

}  // namespace Rollback
