// Sequences, sequence instances and the sequence manager's tables.
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"

#include <algorithm>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/sequence/anim_curve.h"
#include "engine/value/gc.h"
#include "engine/value/physics_provider.h"
#include "engine/value/value.h"

const char* const kSequenceEventMembers[8] = {
    "event_create",    "event_destroy",  "event_clean_up",     "event_step",
    "event_step_begin", "event_step_end", "event_async_system", "event_broadcast_message",
};

namespace {

// Reference type of the sequence asset kind (11).
constexpr int32_t kRefTypeSequence = 0x100000B;

template <class T>
struct SlotTable {
    std::vector<T*> slots;
    int32_t count = 0;

    // The object in the first empty slot (doubling first when full); a root.
    bool Add(T* object) {
        if (count == static_cast<int32_t>(slots.size())) slots.resize(slots.empty() ? 1 : slots.size() * 2, nullptr);
        auto empty = std::find(slots.begin(), slots.end(), nullptr);
        if (empty == slots.end()) return false;
        *empty = object;
        ++count;
        object->index = static_cast<int32_t>(empty - slots.begin());
        GC_AddRoot(object);
        return true;
    }
    T* Get(int32_t index) const {
        if (index < 0 || index >= static_cast<int32_t>(slots.size())) return nullptr;
        return slots[static_cast<size_t>(index)];
    }
    bool Remove(const T* object) {
        for (T*& slot : slots) {
            if (slot != nullptr && slot == object) {
                slot = nullptr;
                --count;
                return true;
            }
        }
        return false;
    }
    void Clear() {
        std::vector<T*> old;
        old.swap(slots);
        count = 0;
        for (T* object : old) {
            if (object != nullptr) GC_RemoveRoot(object);
        }
    }
};

SlotTable<CSequence> g_sequences;
SlotTable<CSequenceInstance> g_instances;

}  // namespace

// --- sequences ---------------------------------------------------------------------------

CSequence::CSequence() : CSequenceBaseClass(OBJECT_KIND_SEQUENCE) {
    Sequence_InitClass(this);
    for (const char* member : kSequenceEventMembers) AddReal(member, -1, 0);
    messageEvents = new CKeyFrameStore(SEQKEY_MESSAGE);
    GC_WriteBarrier(this, messageEvents);
    moments = new CKeyFrameStore(SEQKEY_MOMENT);
    GC_WriteBarrier(this, moments);
}

bool CSequence::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    if (messageEvents != nullptr) GC_PushGrey(messageEvents, false, this);
    if (moments != nullptr) GC_PushGrey(moments, false, this);
    for (CSequenceBaseTrack* track : tracks.Items()) GC_PushGrey(track, false, this);
    return true;
}

// --- instances -----------------------------------------------------------------------------

CSequenceInstance::CSequenceInstance() : CSequenceBaseClass(OBJECT_KIND_SEQUENCE_INSTANCE) {
    SequenceInstance_InitClass(this);
}

bool CSequenceInstance::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    if (CSequence* sequence = g_sequences.Get(sequenceIndex)) GC_PushGrey(sequence, false, this);
    if (firstNode != nullptr) GC_PushGrey(firstNode, false, this);
    // The objects on the bindings' paths stay while the bindings name them:
    // a freed one's address could otherwise come back as another path.
    auto markPath = [&](const SequenceTrackPath& path) {
        for (CSequenceBaseClass* object : path) {
            if (object != nullptr) GC_PushGrey(object, false, this);
        }
    };
    for (const auto& [path, binding] : audioBindings) markPath(path);
    for (const auto& [path, binding] : instanceBindings) markPath(path);
    return true;
}

// Pausing pauses the bound sounds and releases the bound instances (the
// next evaluation binds them again); resuming resumes the sounds.
void CSequenceInstance::Pause() {
    if (paused) return;
    paused = true;
    SequenceInstance_PauseSounds(this, true);
    SequenceInstance_SetControl(this, false);
}

void CSequenceInstance::Resume() {
    if (!paused) return;
    paused = false;
    SequenceInstance_PauseSounds(this, false);
}

// --- the manager ----------------------------------------------------------------------------

CSequence* SequenceManager_NewSequence() {
    auto* sequence = new CSequence();
    if (!g_sequences.Add(sequence)) return nullptr;  // the collector frees it
    return sequence;
}

CSequenceInstance* SequenceManager_NewInstance() {
    auto* instance = new CSequenceInstance();
    if (!g_instances.Add(instance)) return nullptr;
    return instance;
}

CSequence* SequenceManager_GetSequence(int32_t index) { return g_sequences.Get(index); }

CSequenceInstance* SequenceManager_GetInstance(int32_t index) { return g_instances.Get(index); }

bool SequenceManager_ContainsSequence(const ZMObjectBase* object) {
    if (object == nullptr) return false;
    return std::find(g_sequences.slots.begin(), g_sequences.slots.end(), object) != g_sequences.slots.end();
}

CSequence* SequenceManager_FindSequence(const char* name) {
    if (name == nullptr) return nullptr;
    for (CSequence* sequence : g_sequences.slots) {
        if (sequence != nullptr && sequence->name && *sequence->name == name) return sequence;
    }
    return nullptr;
}

void SequenceManager_DestroySequence(CSequence* sequence) {
    if (sequence == nullptr || !g_sequences.Remove(sequence)) return;
    GC_RemoveRoot(sequence);
}

void SequenceManager_DestroyInstance(CSequenceInstance* instance) {
    if (instance == nullptr) return;
    Physics_Provider().FreeParticleTracks(instance);
    if (!g_instances.Remove(instance)) return;
    SequenceInstance_DetachInstances(instance);
    SequenceInstance_ReleaseAudio(instance);
    instance->audioBindings.clear();
    GC_RemoveRoot(instance);
}

int32_t SequenceManager_SequenceCapacity() { return static_cast<int32_t>(g_sequences.slots.size()); }

int32_t SequenceManager_SequenceCount() { return g_sequences.count; }

int32_t SequenceManager_InstanceCapacity() { return static_cast<int32_t>(g_instances.slots.size()); }

void* const* SequenceManager_SequenceSlots() { return reinterpret_cast<void* const*>(g_sequences.slots.data()); }

void SequenceManager_Clear() {
    g_sequences.Clear();
    g_instances.Clear();
    SequenceTrack_ClearIds();
}

bool Sequence_Exists(int32_t index) { return g_sequences.Get(index) != nullptr; }

int32_t Sequence_FindByName(const char* name) {
    const CSequence* sequence = SequenceManager_FindSequence(name);
    return sequence != nullptr ? sequence->index : -1;
}

const char* Sequence_GetName(int32_t index) {
    const CSequence* sequence = g_sequences.Get(index);
    if (sequence == nullptr) return nullptr;
    return sequence->name ? sequence->name->c_str() : "";
}

CSequence* Sequence_FromArg(RValue* args, int position) {
    const RValue* value = &args[position];
    switch (RValue_Kind(value)) {
        case VALUE_OBJECT:
            return value->obj != nullptr && value->obj->m_kind == OBJECT_KIND_SEQUENCE
                       ? static_cast<CSequence*>(value->obj)
                       : nullptr;
        case VALUE_STRING: return SequenceManager_FindSequence(RValue_GetStringOrEmpty(value));
        default: break;
    }
    const int32_t index = Arg_GetRef(args, position, kRefTypeSequence, SequenceManager_SequenceCapacity(),
                                     SequenceManager_SequenceSlots(), true);
    return g_sequences.Get(index);
}

void Sequence_ResetPrototypes() {
    SequenceKeys_ResetPrototypes();
    SequenceProperties_ResetPrototypes();
    SequenceTrackProperties_ResetPrototypes();
    TrackEvalNode_ResetPrototypes();
}

void SequenceManager_DetachTrack(CSequenceBaseTrack* track) {
    if (track == nullptr) return;
    if (track->parent != nullptr) {
        track->parent->subTracks.Remove(track);
        track->parent = nullptr;
    }
    for (CSequence* sequence : g_sequences.slots) {
        if (sequence != nullptr) sequence->tracks.Remove(track);
    }
    track->next = track->previous = nullptr;
}

void TrackList_Unlink(TrackList& list) {
    for (CSequenceBaseTrack* t : list.Items()) t->next = t->previous = nullptr;
    list.Clear();
}
