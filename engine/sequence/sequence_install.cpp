// Sequence_Install: the chunk loaders, table resets and seams of timelines
// and animation curves, and the sequence player's provider.
#include "engine/sequence/sequence_install.h"

#include "engine/assets/asset_lookup.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/time_source.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/sequence_element.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/asset_tags_chunk.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_draw.h"
#include "engine/sequence/sequence_state.h"
#include "engine/sequence/sprite_sequence.h"
#include "engine/sequence/timeline.h"
#include "engine/value/gc.h"

namespace {

int32_t MomentCount(int32_t timeline) {
    const CTimeLine* t = TimeLine_Get(timeline);
    return t ? t->GetCount() : 0;
}

// A missing timeline also reads as 0, so this result alone does not tell it from a moment at time
// 0.
int32_t MomentTime(int32_t timeline, int32_t moment) {
    const CTimeLine* t = TimeLine_Get(timeline);
    return t ? t->GetMomentTime(moment) : 0;
}

// Kind 0 none, 1 a code object (*code), 2 a script (*script).
int32_t Moment(int32_t timeline, int32_t moment, CEvent** code, int32_t* script, int32_t* time) {
    const CTimeLine* t = TimeLine_Get(timeline);
    const CTimeLine::Action* action = t ? t->GetAction(moment) : nullptr;
    if (action == nullptr) return 0;
    *time = t->GetMomentTime(moment);
    if (action->event) {
        *code = action->event.get();
        return 1;
    }
    // Script index 0 is a real script; a negative index means none.
    if (action->script >= 0) {
        *script = action->script;
        return 2;
    }
    return 0;
}

const char* TimelineNameIfExists(int32_t index) { return TimeLine_Exists(index) ? TimeLine_GetName(index) : nullptr; }

// A new data file starts with empty tables.
void ResetTables() {
    Sequence_ClearTables();
    Tag_Reset();
}

// --- the provider: sprite sequences, room sequence lists, sequence elements ----------------

// The sequence player as the code below it reaches it.
class CSequenceProvider final : public ISequenceProvider {
public:
    bool LoadSpriteSequence(CSprite* sprite, const uint8_t* file, size_t fileSize, uint32_t offset) override {
        return SpriteSequence_Load(sprite, file, fileSize, offset);
    }
    // Ends the sequence's protection as a root and frees nothing itself; the memory is left to the
    // collector.
    void ReleaseSpriteSequence(CSequence* sequence) override { GC_RemoveRoot(sequence); }
    int32_t SpriteFrameKeyCount(int32_t sprite) override { return SpriteSequence_FrameKeyCount(sprite); }
    bool SpriteFrameKey(int32_t sprite, int32_t key, float* position, float* length) override {
        return SpriteSequence_FrameKey(sprite, key, position, length);
    }
    bool SpriteFirstKey(int32_t sprite, float* position) override { return SpriteSequence_FirstKey(sprite, position); }
    bool AdvanceInstanceSprite(CInstance* instance, float frameRate) override {
        return SpriteSequence_AdvanceInstance(instance, frameRate);
    }
    void AdvanceSpriteElement(CLayerSpriteElement* element, double gameSpeed) override {
        SpriteSequence_AdvanceElement(element, gameSpeed);
    }
    bool LoadRoomSequences(CRoom* room, const uint8_t* file, size_t fileSize, uint32_t listOffset) override {
        return Sequence_AddRoomSequenceLayer(room, file, fileSize, listOffset);
    }

    // Makes the running instance for a layer element and returns its index, or -1 when none could
    // be made. The element is not updated here, so the caller has to store the index.
    int32_t CreateInstance(CLayerSequenceElement* element) override {
        CSequenceInstance* instance = SequenceManager_NewInstance();
        if (instance == nullptr) return -1;
        // The element's start values go in before the event below, so that its handler already
        // sees the right sequence, head position and speed.
        instance->sequenceIndex = element->sequenceIndex;
        instance->headPosition = element->headPosition;
        instance->speedScale = element->speedScale;
        // Tells the collector that the instance now refers to this sequence.
        GC_WriteBarrier(instance, SequenceManager_GetSequence(instance->sequenceIndex));
        // Read before the event, because the handler can destroy the instance and the pointer must
        // not be used afterwards. The index returned may therefore belong to an instance that no
        // longer exists.
        const int32_t index = instance->index;
        SequenceManager_PerformInstanceEvent(instance, 0, 0);
        return index;
    }
    void FreeInstance(int32_t index) override {
        CSequenceInstance* instance = SequenceManager_GetInstance(index);
        if (instance == nullptr) return;
        // The event comes before the destruction so that the handler can still use the instance.
        SequenceManager_PerformInstanceEvent(instance, 12, 0);
        // Looked up again by index: the handler may have freed the instance, which would leave the
        // earlier pointer stale.
        SequenceManager_DestroyInstance(SequenceManager_GetInstance(index));
    }
    // The pointer is valid only while the instance lives, so it should be fetched again after
    // anything that can run script code.
    SequenceInstanceState* InstanceState(int32_t index) override { return SequenceManager_GetInstance(index); }
    // On false the three outputs keep what they held.
    bool SequenceFacts(int32_t index, float* length, float* originX, float* originY) override {
        const CSequence* sequence = SequenceManager_GetSequence(index);
        if (sequence == nullptr) return false;
        *length = sequence->length;
        *originX = sequence->xOrigin;
        *originY = sequence->yOrigin;
        return true;
    }
    // Turns a script value into a sequence index, or -1. A sequence object that the manager's
    // table does not contain also gives -1, because its index would not lead back to it.
    int32_t Resolve(const RValue* value) override {
        // The reader takes a writable argument list, so the value is handed over as a list of one
        // made from a local copy.
        RValue copy = *value;
        const CSequence* sequence = Sequence_FromArg(&copy, 0);
        return sequence != nullptr && SequenceManager_ContainsSequence(sequence) ? sequence->index : -1;
    }
    void Pause(int32_t index) override {
        if (CSequenceInstance* instance = SequenceManager_GetInstance(index)) instance->Pause();
    }
    void Resume(int32_t index) override {
        if (CSequenceInstance* instance = SequenceManager_GetInstance(index)) instance->Resume();
    }
    void DestroyEvent(int32_t index) override {
        SequenceManager_PerformInstanceEvent(SequenceManager_GetInstance(index), 1, 0);
    }
    // On false the output is untouched; otherwise its former value is released and replaced by a
    // reference to the live instance, not a snapshot.
    bool InstanceValue(int32_t index, RValue* out) override {
        CSequenceInstance* instance = SequenceManager_GetInstance(index);
        if (instance == nullptr) return false;
        Sequence_SetObjectResult(out, instance);
        return true;
    }
    bool SequenceValue(int32_t index, RValue* out) override {
        CSequence* sequence = SequenceManager_GetSequence(index);
        if (sequence == nullptr) return false;
        Sequence_SetObjectResult(out, sequence);
        return true;
    }
    // Uses the same update function with the current frame rate, for an element that has to be
    // drawn before a regular pass has evaluated it.
    void EvaluateForDraw(CLayerSequenceElement* element) override {
        SequenceManager_UpdateInstance(element, true, TimeSource_GetFPS());
    }
    // The first node serves as the sign that the tracks have been evaluated, so a missing instance
    // and one not yet evaluated both answer false.
    bool HasEvaluatedTree(int32_t index) override {
        const CSequenceInstance* instance = SequenceManager_GetInstance(index);
        return instance != nullptr && instance->firstNode != nullptr;
    }
    void DrawTracks(const CullRect* region, CLayer* layer, CLayerSequenceElement* element,
                    int32_t instanceIndex) override {
        Sequence_DrawInstanceTracks(region, layer, element, instanceIndex);
    }
    void EventOnAll(int32_t type, int32_t subtype) override {
        SequenceManager_PerformEventOnAll(Room_Current(), type, subtype);
    }
    int32_t EventDataMap() override { return Sequence_EventDataMap(); }
    int32_t TimelineMomentCount(int32_t timeline) override { return MomentCount(timeline); }
    int32_t TimelineMomentTime(int32_t timeline, int32_t moment) override { return MomentTime(timeline, moment); }
    int32_t TimelineMoment(int32_t timeline, int32_t moment, CEvent** code, int32_t* script, int32_t* time) override {
        return Moment(timeline, moment, code, script, time);
    }
    const char* TimelineName(int32_t timeline) override { return TimelineNameIfExists(timeline); }
};

// Static storage matters here: the address is handed out by Sequence_Install and
// Sequence_EngineProvider and has to stay valid for the whole run.
CSequenceProvider g_provider;

}  // namespace

ISequenceProvider& Sequence_EngineProvider() { return g_provider; }

void Sequence_UpdateRoom() { SequenceManager_UpdateAll(Room_Current(), TimeSource_GetFPS()); }

// Posting has to come first: clearing earlier would lose the messages, and not clearing would send
// them again next frame. Messages queued by the handlers are delivered by the same post, before
// the clear.
void Sequence_PostFrameSpriteEvents() {
    Sequence_PostSpriteEvents();
    Sequence_ClearSpriteEvents();
}

// Has to run before a data file is read, since the chunk loaders and the table reset take effect
// through the registrations made here.
void Sequence_Install() {
    ChunkLoaders_Register(ChunkTag("TMLN"), nullptr, TimeLine_LoadChunk);
    ChunkLoaders_Register(ChunkTag("ACRV"), nullptr, AnimCurve_LoadChunk);
    ChunkLoaders_Register(ChunkTag("SEQN"), nullptr, Sequence_LoadChunk);
    ChunkLoaders_Register(ChunkTag("TAGS"), nullptr, Tag_LoadChunk);
    DataFile_HookLists().resetAssets.Add(ResetTables);
    Sequence_SetProvider(&g_provider);
}

void Sequence_RegisterBuiltins() {
    TimeLine_RegisterBuiltins();
    AnimCurve_RegisterBuiltins();
    Sequence_RegisterSequenceBuiltins();
}

