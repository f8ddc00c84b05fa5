// The sequences area's state record and its reset.
#include "engine/sequence/sequence_state.h"

#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/timeline.h"

namespace {
SequenceState g_state;
}  // namespace

SequenceState::SequenceState() = default;
SequenceState::~SequenceState() = default;

SequenceState& Sequence_State() { return g_state; }

void Sequence_ClearTables() {
    SequenceState& s = g_state;
    std::vector<SequenceState::TimelineSlot>().swap(s.timelines);
    // The collector frees what the tables held.
    s.sequences.Clear();
    s.instances.Clear();
    std::vector<CAnimCurve*> curves;
    curves.swap(s.curves);
    s.curveCount = 0;
    for (CAnimCurve* curve : curves) {
        if (curve == nullptr) continue;
        curve->index = -1;
        GC_RemoveRoot(curve);
    }
    s.trackIds.clear();
}

void Sequence_ResetState() {
    SequenceState& s = g_state;
    Sequence_ClearTables();
    // The track ids and change stamps keep counting: tracks and sequence
    // objects the collector still holds keep theirs, and a new object must
    // never take an id or stamp an older one holds.

    s.sequenceMessages.clear();
    s.moments.clear();
    s.spriteMessages.clear();
    s.eventData = -1;

    s.contextStack.clear();
    s.clipLevel = 0;
    s.textClip = SequenceState::TextClip{};

    for (SequencePrototypeHolder* holder :
         {&s.curvePrototype, &s.channelPrototype, &s.pointPrototype, &s.sequencePrototype, &s.instancePrototype,
          &s.trackPrototype, &s.clipMaskPrototype, &s.realPrototype, &s.colourPrototype, &s.nodePrototype,
          &s.keyframePrototype, &s.storePrototype}) {
        holder->Reset();
    }
    for (SequencePrototypeHolder& holder : s.keyPrototypes) holder.Reset();
}
