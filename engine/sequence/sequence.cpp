// Sequences, sequence instances and the sequence manager's tables.
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"

#include <algorithm>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/gc.h"
#include "engine/value/physics_provider.h"
#include "engine/value/value.h"

// Creates sequences and sequence instances and keeps them in the two slot tables of the shared
// sequence state, where the other functions look them up by index, name or script argument. Memory
// belongs to the collector: the destroy functions take an object out of its table and drop its
// root, and nothing here deletes it. In between, the Mark overrides report what an object refers
// to, so a reference they leave out does not keep its target alive. Lookups answer null or -1 for
// what is not there.
const char* const kSequenceEventMembers[8] = {
    "event_create",    "event_destroy",  "event_clean_up",     "event_step",
    "event_step_begin", "event_step_end", "event_async_system", "event_broadcast_message",
};

namespace {

// Reference type of the sequence asset kind (11).
constexpr int32_t kRefTypeSequence = 0x100000B;

SequenceState::SlotTable<CSequence>& Sequences() { return Sequence_State().sequences; }
SequenceState::SlotTable<CSequenceInstance>& Instances() { return Sequence_State().instances; }

}  // namespace

// --- sequences ---------------------------------------------------------------------------

CSequence::CSequence() : CSequenceBaseClass(OBJECT_KIND_SEQUENCE) {
    Sequence_InitClass(this);
    // Every sequence gets all eight members from the start, holding -1 until something sets them.
    for (const char* member : kSequenceEventMembers) AddReal(member, -1, 0);
    messageEvents = new CKeyFrameStore(SEQKEY_MESSAGE);
    // Each store of a collector object into a field is followed by the barrier, so that a marking
    // pass already under way learns of the new reference.
    GC_WriteBarrier(this, messageEvents);
    moments = new CKeyFrameStore(SEQKEY_MOMENT);
    GC_WriteBarrier(this, moments);
}

bool CSequence::Mark(uint32_t* bitmap, int32_t bitCount) {
    // When the base class answers false the children are not pushed. Any new field that refers to
    // a collector object needs its own push below, or the object can be freed while the sequence
    // still points at it.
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
    // The sequence is held by index, not by pointer. Once its slot is emptied the lookup gives
    // null, so a playing instance does not keep a destroyed sequence alive.
    if (CSequence* sequence = Sequences().Get(sequenceIndex)) GC_PushGrey(sequence, false, this);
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
    // A second Pause does nothing, so the bound sounds are paused once per pause.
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
    // A refused add comes back as null, which callers have to check for.
    if (!Sequences().Add(sequence)) return nullptr;  // the collector frees it
    return sequence;
}

CSequenceInstance* SequenceManager_NewInstance() {
    auto* instance = new CSequenceInstance();
    if (!Instances().Add(instance)) return nullptr;
    return instance;
}

CSequence* SequenceManager_GetSequence(int32_t index) { return Sequences().Get(index); }

CSequenceInstance* SequenceManager_GetInstance(int32_t index) { return Instances().Get(index); }

bool SequenceManager_ContainsSequence(const ZMObjectBase* object) {
    // Empty slots are null, so a null argument would otherwise be found in them. The search
    // compares addresses and never reads the object, which may therefore be of any kind.
    if (object == nullptr) return false;
    return std::find(Sequences().slots.begin(), Sequences().slots.end(), object) != Sequences().slots.end();
}

CSequence* SequenceManager_FindSequence(const char* name) {
    if (name == nullptr) return nullptr;
    for (CSequence* sequence : Sequences().slots) {
        if (sequence != nullptr && sequence->name && *sequence->name == name) return sequence;
    }
    return nullptr;
}

void SequenceManager_DestroySequence(CSequence* sequence) {
    // Remove answers false for a sequence outside the table, so a second destroy leaves the roots
    // alone.
    if (sequence == nullptr || !Sequences().Remove(sequence)) return;
    GC_RemoveRoot(sequence);
}

void SequenceManager_DestroyInstance(CSequenceInstance* instance) {
    if (instance == nullptr) return;
    // Runs before the table check, so also for an instance that is in no slot.
    Physics_Provider().FreeParticleTracks(instance);
    if (!Instances().Remove(instance)) return;
    SequenceInstance_DetachInstances(instance);
    SequenceInstance_ReleaseAudio(instance);
    // Cleared only after the release, which needs the voice and emitter ids kept in the bindings.
    instance->audioBindings.clear();
    // Last, so the instance stays rooted while the calls above still work on it.
    GC_RemoveRoot(instance);
}

// Counts empty slots too: with slots 0 and 2 used out of 4 it gives 4, so a loop over indices
// still reaches slot 2.
int32_t SequenceManager_SequenceCapacity() { return static_cast<int32_t>(Sequences().slots.size()); }

int32_t SequenceManager_SequenceCount() { return Sequences().count; }

int32_t SequenceManager_InstanceCapacity() { return static_cast<int32_t>(Instances().slots.size()); }

// The pointer goes stale when the table grows, so fetch it again after adding a sequence.
void* const* SequenceManager_SequenceSlots() { return reinterpret_cast<void* const*>(Sequences().slots.data()); }

bool Sequence_Exists(int32_t index) { return Sequences().Get(index) != nullptr; }

int32_t Sequence_FindByName(const char* name) {
    const CSequence* sequence = SequenceManager_FindSequence(name);
    return sequence != nullptr ? sequence->index : -1;
}

const char* Sequence_GetName(int32_t index) {
    const CSequence* sequence = Sequences().Get(index);
    // Null means no such sequence, while an unnamed one gives an empty text.
    if (sequence == nullptr) return nullptr;
    return sequence->name ? sequence->name->c_str() : "";
}

CSequence* Sequence_FromArg(RValue* args, int position) {
    const RValue* value = &args[position];
    switch (RValue_Kind(value)) {
        case VALUE_OBJECT:
            // The table is not consulted for a struct: one already destroyed, or never in a slot,
            // is still returned. A sequence instance gives null, not the sequence it plays.
            return value->obj != nullptr && value->obj->m_kind == OBJECT_KIND_SEQUENCE
                       ? static_cast<CSequence*>(value->obj)
                       : nullptr;
        case VALUE_STRING: return SequenceManager_FindSequence(RValue_GetStringOrEmpty(value));
        default: break;
    }
    const int32_t index = Arg_GetRef(args, position, kRefTypeSequence, SequenceManager_SequenceCapacity(),
                                     SequenceManager_SequenceSlots(), true);
    return Sequences().Get(index);
}

void SequenceManager_DetachTrack(CSequenceBaseTrack* track) {
    if (track == nullptr) return;
    if (track->parent != nullptr) {
        track->parent->subTracks.Remove(track);
        track->parent = nullptr;
    }
    // A sequence's top-level tracks are not found through `parent`, so every sequence in the table
    // is asked.
    for (CSequence* sequence : Sequences().slots) {
        if (sequence != nullptr) sequence->tracks.Remove(track);
    }
    track->next = track->previous = nullptr;
}

void TrackList_Unlink(TrackList& list) {
    // Only the sibling links are reset here; `parent` keeps its value.
    for (CSequenceBaseTrack* t : list.Items()) t->next = t->previous = nullptr;
    list.Clear();
}
