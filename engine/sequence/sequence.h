// Sequences and sequence instances, and the sequence manager's two slot
// tables that own them. A sequence holds its tracks, its message-event and
// moment keyframe stores and its playback settings; an instance plays a
// sequence on a room layer (through a sequence element).
//
// Both are script-visible structs (object kinds 8 and 9) owned by the
// collector: they are collector roots while they sit in the manager's tables,
// and everything they reach lives while reachable. A new entry takes the
// first empty slot; a full table doubles first (0 becomes 1). Sequences of
// the data file carry the from-data-file flag and cannot be destroyed by
// script. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/room/sequence_element.h"
#include "engine/sequence/sequence_track.h"

class CLayerSequenceElement;
class CRoom;
class TrackEvalNode;

// Loop modes.
constexpr int32_t SEQUENCE_PLAY_ONCE = 0;
constexpr int32_t SEQUENCE_LOOP = 1;
constexpr int32_t SEQUENCE_PINGPONG = 2;

// The eight event members of a sequence struct, by event number (7 is the
// broadcast message, which scripts set).
extern const char* const kSequenceEventMembers[8];

class CSequence : public CSequenceBaseClass {
public:
    CSequence();
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;

    int32_t index = 0;
    std::optional<std::string> name;
    int32_t loopMode = SEQUENCE_PLAY_ONCE;
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;  // 0 frames per second, 1 per game frame
    float length = 0.0f;
    float xOrigin = 0.0f, yOrigin = 0.0f;
    float volume = 1.0f;
    bool fromDataFile = false;
    CKeyFrameStore* messageEvents = nullptr;
    CKeyFrameStore* moments = nullptr;
    TrackList tracks;
    // Event number -> script index (filled by the loader, bound at PrepareGame).
    std::vector<std::pair<int32_t, int32_t>> eventScripts;
};

// The sequence context stack's entries at a key: the key of a binding.
using SequenceTrackPath = std::vector<CSequenceBaseClass*>;

// The sound of one audio key: its voice (-1 when none plays), the head
// direction it was started in, and the emitter made for it.
struct SequenceAudioBinding {
    int32_t voice = -1;
    int32_t direction = 1;
    int32_t emitter = -1;
};
// The instance of one instance key: an object to make an instance of
// (object >= 0) or an existing instance; owned instances were made by the
// sequence instance.
struct SequenceInstanceBinding {
    CTrackKeyBase* key = nullptr;
    int32_t object = -1;
    int32_t instance = -1;
    bool owned = false;
};

// The playback state the layer builtins change in place (sequence index,
// head and previous head, direction, speed scale, paused, finished) is the
// SequenceInstanceState part.
class CSequenceInstance : public CSequenceBaseClass, public SequenceInstanceState {
public:
    CSequenceInstance();
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    // Stops the bound sounds and frees their emitters.
    void PreFree() override;

    int32_t index = -1;
    float volume = 1.0f;
    std::map<SequenceTrackPath, SequenceAudioBinding> audioBindings;
    std::map<SequenceTrackPath, SequenceInstanceBinding> instanceBindings;
    bool bindingsPrepared = false;
    bool wrapped = false;
    int32_t elementId = -1;
    // First node of the evaluation tree, chained through the nodes' next
    // links; scripts see the chain as "activeTracks".
    TrackEvalNode* firstNode = nullptr;

    void Pause();
    void Resume();
};

// --- the sequence manager --------------------------------------------------------------------
CSequence* SequenceManager_NewSequence();
CSequenceInstance* SequenceManager_NewInstance();
// Null for a bad index or an empty slot.
CSequence* SequenceManager_GetSequence(int32_t index);
CSequenceInstance* SequenceManager_GetInstance(int32_t index);
bool SequenceManager_ContainsSequence(const ZMObjectBase* object);
// First sequence in slot order of exactly that name (unnamed skipped), or null.
CSequence* SequenceManager_FindSequence(const char* name);
// Empties the slot; the collector frees the object once unreachable.
void SequenceManager_DestroySequence(CSequence* sequence);
void SequenceManager_DestroyInstance(CSequenceInstance* instance);
int32_t SequenceManager_SequenceCapacity();
int32_t SequenceManager_SequenceCount();
int32_t SequenceManager_InstanceCapacity();
// The slots, for argument checks (null entries are empty slots).
void* const* SequenceManager_SequenceSlots();

// Takes a track out of the list it stands in (a parent's sub-tracks or a
// sequence's tracks) before it joins another.
void SequenceManager_DetachTrack(CSequenceBaseTrack* track);
// Empties a list and clears its tracks' links.
void TrackList_Unlink(TrackList& list);

// Asset hooks.
bool Sequence_Exists(int32_t index);
int32_t Sequence_FindByName(const char* name);
const char* Sequence_GetName(int32_t index);

// The sequence of a value: a sequence struct, a name, or a reference or
// index of the sequence asset kind; null when none (references of another
// kind are reported by the argument reader).
CSequence* Sequence_FromArg(RValue* args, int position);

// --- the game data file (sequence_load.cpp) ----------------------------------------------
// The SEQN chunk's main-pass loader (chunk_loaders.h signature): false, after
// a debug-console line, for a damaged chunk; the sequences read before the
// damage are taken out of the table again.
bool Sequence_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
// One sequence record at `offset` as a sequence outside the table (a
// sprite's own frame sequence); null with *fault set when it is damaged.
CSequence* Sequence_LoadRecord(const uint8_t* file, size_t fileSize, uint32_t offset, const char** fault);
// The room's placed sequences (an int32 count and that many sequence
// indices at `listOffset`; 0: none): a "Sequence" layer at depth 0 with an
// element per present sequence. False when the list leaves the file.
bool Sequence_AddRoomSequenceLayer(CRoom* room, const uint8_t* file, size_t fileSize, uint32_t listOffset);
// PrepareGame: event members and moment keys get their script methods.
bool Sequence_PrepareAll();

// --- playback (sequence_playback.cpp) ------------------------------------------------------
// Keeps the head inside the sequence by its loop mode.
void Sequence_WrapHeadPosition(const CSequence* sequence, float* head, float* direction, bool* finished,
                               bool* wrapped);
// The root transform of an instance's tree: the sequence's origin, the
// element's scale, angle and position and the layer's offset.
void Sequence_BuildRootTransform(const CSequence* sequence, const CLayerSequenceElement* element, float out[16]);
// One instance's update (update pass: draw = false) for a sequence element.
void SequenceManager_UpdateInstance(CLayerSequenceElement* element, bool draw, double gameFps);
// Every sequence element of the room.
void SequenceManager_UpdateAll(CRoom* room, double gameFps);
// Calls one event member of the instance's sequence (types 0, 1, 12, 3/0-2).
void SequenceManager_PerformInstanceEvent(CSequenceInstance* instance, int32_t type, int32_t subtype);
// Calls one event member on every playing instance of the room.
void SequenceManager_PerformEventOnAll(CRoom* room, int32_t type, int32_t subtype);

// --- events (sequence_events.cpp) ------------------------------------------------------------
// The first and last keyframe index passed going from a to b (first in
// travel order); false when none.
bool KeyframeStore_FindInRange(const CKeyFrameStore* store, float a, float b, float direction, bool inclusive,
                               float end, int32_t* first, int32_t* last);
// Up to two ranges of keyframes passed by a head movement under a loop mode
// (indices -1 when a range is unused); false when none.
bool KeyframeStore_FindCrossed(const CKeyFrameStore* store, int32_t mode, float measure, float length, float a,
                               float b, float d, int32_t first[2], int32_t last[2], bool inclusive, bool wrapped);
// Empties the pending sequence messages and moments (start of the update).
void Sequence_ClearPendingEvents();
void Sequence_CollectMessages(const CSequenceInstance* instance, const CSequence* sequence, int32_t elementId,
                              double gameFps);
void Sequence_CollectMoments(CSequenceInstance* instance, const CSequence* sequence, double gameFps);
// Delivers each pending message text as a ds_map in event_data: first to the
// room's playing sequences, then to the instances (services).
void Sequence_PostSequenceEvents();
void Sequence_PostSpriteEvents();
void Sequence_ClearSpriteEvents();
// Queues the messages of a sprite's own sequence S passed going from a to b
// (inclusive, not wrapped) under the element id.
void Sprite_QueueBroadcastMessages(const CSequence* sequence, int32_t elementId, double gameFps, float factor,
                                   float direction, float a, float b);
// Calls the method of every pending moment with its instance as self.
void Sequence_CallMoments();

// --- bindings (sequence_bindings.cpp) --------------------------------------------------------
// Makes the missing audio bindings of the track list (an emitter each).
void SequenceInstance_BindAudio(CSequenceInstance* instance, CSequenceBaseTrack* firstTrack);
// Makes the missing instance bindings, or (filter -3 or an object index)
// replaces those of the filter's keys by `replacement`: an instance id above
// 9999, else an object. New instances go on layer `layerId` (-1: depth 0).
void SequenceInstance_BindInstances(CSequenceInstance* instance, CSequenceBaseTrack* firstTrack, int32_t filter,
                                    int32_t replacement, int32_t layerId);
// Sets or clears the sequence-controlled flag of every bound instance.
void SequenceInstance_SetControl(CSequenceInstance* instance, bool on);
// Releases every bound instance (flags and link cleared), destroying those
// the sequence instance made; the bindings keep their paths without ids.
void SequenceInstance_DetachInstances(CSequenceInstance* instance);
// Stops the bound sounds and frees their emitters.
void SequenceInstance_ReleaseAudio(CSequenceInstance* instance);
// Pauses (or resumes) the bound sounds that play.
void SequenceInstance_PauseSounds(CSequenceInstance* instance, bool pause);

// --- script side ---------------------------------------------------------------------------
void Sequence_InitClass(CSequence* sequence);
void SequenceInstance_InitClass(CSequenceInstance* instance);
// The sequence_* builtins.
void Sequence_RegisterSequenceBuiltins();
// The ds_map of the broadcast message being delivered ("event_data"), -1
// outside.
int32_t Sequence_EventDataMap();
