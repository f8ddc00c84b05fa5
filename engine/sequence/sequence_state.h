// The sequences area's one set of run-time state: the sequence, instance,
// timeline and animation-curve tables, the track ids, the change stamps,
// the events collected in a frame, the evaluation and drawing stacks and the
// prototypes of the script-visible classes. Sequence_State() reaches it;
// Sequence_ResetState() brings all of it back to its start-up state (tests,
// game end). Internal to engine/sequence: the area's .cpp files, the host's
// shut-down and tests include it, public headers do not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sequence/sequence_base.h"
#include "engine/sequence/sequence_keys.h"
#include "engine/value/gc.h"

class CAnimCurve;
class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;
class CTimeLine;
class Keyframe;

struct SequenceState {
    // Objects by index: the table owns a collector root on each.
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
    struct TimelineSlot {
        std::unique_ptr<CTimeLine> timeline;
        std::optional<std::string> name;
    };
    // A message event keyframe crossed this frame and the element it plays on.
    struct PendingMessage {
        Keyframe* keyframe;
        int32_t elementId;
    };
    // A moment keyframe crossed this frame and its instance.
    struct PendingMoment {
        Keyframe* keyframe;
        CSequenceInstance* instance;
    };
    // The saved stencil states of open text clips.
    struct TextClip {
        uint32_t saved[9];
        int32_t open = 0;
    };

    // The tables (sequence.cpp, timeline.cpp, anim_curve.cpp): filled by the
    // data file's loaders and the create builtins, emptied by the destroy
    // builtins and the reset. Slot i of the curves holds the curve of index
    // i, or null.
    SlotTable<CSequence> sequences;
    SlotTable<CSequenceInstance> instances;
    std::vector<TimelineSlot> timelines;
    std::vector<CAnimCurve*> curves;
    int32_t curveCount = 0;
    // Tracks by id (sequence_track.cpp): entered when a track is made, left
    // when it goes; the next id. The counters below are never set back:
    // objects the collector still holds keep their ids and stamps.
    std::unordered_map<int32_t, CSequenceBaseTrack*> trackIds;
    int32_t trackCounter = 0;
    // The next change stamp any sequence object takes (sequence_base.cpp).
    int32_t stampCounter = 0;

    // The events a frame's playback collected (sequence_events.cpp), called
    // and emptied by the frame; emptying keeps the storage. The ds_map of the
    // broadcast being delivered, -1 outside it.
    std::vector<PendingMessage> sequenceMessages;
    std::vector<PendingMoment> moments;
    std::vector<PendingMessage> spriteMessages;
    int32_t eventData = -1;

    // Evaluation and drawing: the sequences being evaluated inside each other
    // (sequence_eval.cpp), the clip masks being drawn (sequence_draw_clip.cpp)
    // and the text clips' saved states (sequence_draw_text.cpp).
    std::vector<CSequenceBaseClass*> contextStack;
    int32_t clipLevel = 0;
    TextClip textClip;

    // The script-visible classes' prototypes, made at the first object of
    // each class (the *_properties.cpp files).
    SequencePrototypeHolder curvePrototype, channelPrototype, pointPrototype;
    SequencePrototypeHolder sequencePrototype, instancePrototype;
    SequencePrototypeHolder trackPrototype, clipMaskPrototype, realPrototype, colourPrototype;
    SequencePrototypeHolder nodePrototype;
    SequencePrototypeHolder keyframePrototype, storePrototype;
    SequencePrototypeHolder keyPrototypes[SEQKEY_TEXT + 1];  // by key type

    SequenceState();
    ~SequenceState();
    SequenceState(const SequenceState&) = delete;
    SequenceState& operator=(const SequenceState&) = delete;
};

SequenceState& Sequence_State();

// Frees the timelines, lets go of the sequences, instances and curves, and
// forgets the track ids, the frame's events, the stacks and the prototypes.
// The track-id and change-stamp counters keep counting (see the record).
void Sequence_ResetState();
// Its table part, also run when a new data file is loaded: the timelines
// freed, the sequences, instances and curves let go of (the collector frees
// them) and the track-id map emptied.
void Sequence_ClearTables();
