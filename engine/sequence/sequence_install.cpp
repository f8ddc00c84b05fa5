// Sequence_Install: the chunk loaders, table resets and seams of timelines
// and animation curves.
#include "engine/sequence/sequence_install.h"

#include "engine/assets/asset_lookup.h"
#include "engine/assets/sprite.h"
#include "engine/code/error_context.h"
#include "engine/core/seam_fill.h"
#include "engine/core/time_source.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer_services.h"
#include "engine/room/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_services.h"
#include "engine/room/sequence_element.h"
#include "engine/room/sprite_element.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/asset_tags_chunk.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_draw.h"
#include "engine/sequence/sprite_sequence.h"
#include "engine/sequence/timeline.h"
#include "engine/value/gc.h"

namespace {

int32_t MomentCount(int32_t timeline) {
    const CTimeLine* t = TimeLine_Get(timeline);
    return t ? t->GetCount() : 0;
}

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
    if (action->script >= 0) {
        *script = action->script;
        return 2;
    }
    return 0;
}

const char* TimelineNameIfExists(int32_t index) { return TimeLine_Exists(index) ? TimeLine_GetName(index) : nullptr; }

// A new data file starts with empty tables.
void ResetTables() {
    TimeLine_Init();
    SequenceManager_Clear();
    AnimCurve_FreeAll();
    Tag_Reset();
}

// --- sequence elements of rooms ------------------------------------------------------------

int32_t CreateInstance(CLayerSequenceElement* element) {
    CSequenceInstance* instance = SequenceManager_NewInstance();
    if (instance == nullptr) return -1;
    instance->sequenceIndex = element->sequenceIndex;
    instance->headPosition = element->headPosition;
    instance->speedScale = element->speedScale;
    GC_WriteBarrier(instance, SequenceManager_GetSequence(instance->sequenceIndex));
    const int32_t index = instance->index;
    SequenceManager_PerformInstanceEvent(instance, 0, 0);
    return index;
}

void FreeInstance(int32_t index) {
    CSequenceInstance* instance = SequenceManager_GetInstance(index);
    if (instance == nullptr) return;
    SequenceManager_PerformInstanceEvent(instance, 12, 0);
    SequenceManager_DestroyInstance(SequenceManager_GetInstance(index));
}

SequenceInstanceState* InstanceState(int32_t index) { return SequenceManager_GetInstance(index); }

bool SequenceFacts(int32_t index, float* length, float* originX, float* originY) {
    const CSequence* sequence = SequenceManager_GetSequence(index);
    if (sequence == nullptr) return false;
    *length = sequence->length;
    *originX = sequence->xOrigin;
    *originY = sequence->yOrigin;
    return true;
}

int32_t Resolve(const RValue* value) {
    RValue copy = *value;
    const CSequence* sequence = Sequence_FromArg(&copy, 0);
    return sequence != nullptr && SequenceManager_ContainsSequence(sequence) ? sequence->index : -1;
}

void Pause(int32_t index) {
    if (CSequenceInstance* instance = SequenceManager_GetInstance(index)) instance->Pause();
}

void Resume(int32_t index) {
    if (CSequenceInstance* instance = SequenceManager_GetInstance(index)) instance->Resume();
}

void DestroyEvent(int32_t index) { SequenceManager_PerformInstanceEvent(SequenceManager_GetInstance(index), 1, 0); }

bool InstanceValue(int32_t index, RValue* out) {
    CSequenceInstance* instance = SequenceManager_GetInstance(index);
    if (instance == nullptr) return false;
    Sequence_SetObjectResult(out, instance);
    return true;
}

bool SequenceValue(int32_t index, RValue* out) {
    CSequence* sequence = SequenceManager_GetSequence(index);
    if (sequence == nullptr) return false;
    Sequence_SetObjectResult(out, sequence);
    return true;
}

void EvaluateForDraw(CLayerSequenceElement* element) {
    SequenceManager_UpdateInstance(element, true, TimeSource_GetFPS());
}

bool HasEvaluatedTree(int32_t index) {
    const CSequenceInstance* instance = SequenceManager_GetInstance(index);
    return instance != nullptr && instance->firstNode != nullptr;
}

void EventOnAll(int32_t type, int32_t subtype) { SequenceManager_PerformEventOnAll(Room_Current(), type, subtype); }

bool LoadSequenceList(CRoom* room, const uint8_t* file, size_t fileSize, uint32_t listOffset) {
    return Sequence_AddRoomSequenceLayer(room, file, fileSize, listOffset);
}

}  // namespace

void Sequence_UpdateRoom() { SequenceManager_UpdateAll(Room_Current(), TimeSource_GetFPS()); }

void Sequence_PostFrameSpriteEvents() {
    Sequence_PostSpriteEvents();
    Sequence_ClearSpriteEvents();
}

void Sequence_Install() {
    ChunkLoaders_Register(ChunkTag("TMLN"), nullptr, TimeLine_LoadChunk);
    ChunkLoaders_Register(ChunkTag("ACRV"), nullptr, AnimCurve_LoadChunk);
    ChunkLoaders_Register(ChunkTag("SEQN"), nullptr, Sequence_LoadChunk);
    ChunkLoaders_Register(ChunkTag("TAGS"), nullptr, Tag_LoadChunk);
    DataFile_HookLists().resetAssets.Add(ResetTables);
    FramePassServices& passes = FramePass_Services();
    Seam_SetIfEmpty(passes.timelineMomentCount, MomentCount);
    Seam_SetIfEmpty(passes.timelineMomentTime, MomentTime);
    Seam_SetIfEmpty(World_Services().timelineMoment, Moment);
    Seam_SetIfEmpty(Error_NameHooks().timelineName, TimelineNameIfExists);
    Seam_SetIfEmpty(passes.sequenceEventOnAll, EventOnAll);
    LayerServices& layers = Layer_Services();
    Seam_SetIfEmpty(layers.createSequenceInstance, CreateInstance);
    Seam_SetIfEmpty(layers.freeSequenceInstance, FreeInstance);
    Seam_SetIfEmpty(Room_Services().loadSequenceList, LoadSequenceList);
    SequenceElementServices& elements = SequenceElement_Services();
    Seam_SetIfEmpty(elements.instance, InstanceState);
    Seam_SetIfEmpty(elements.sequence, SequenceFacts);
    Seam_SetIfEmpty(elements.resolve, Resolve);
    Seam_SetIfEmpty(elements.pause, Pause);
    Seam_SetIfEmpty(elements.resume, Resume);
    Seam_SetIfEmpty(elements.destroyEvent, DestroyEvent);
    Seam_SetIfEmpty(elements.instanceValue, InstanceValue);
    Seam_SetIfEmpty(elements.sequenceValue, SequenceValue);
    Seam_SetIfEmpty(elements.evaluateForDraw, EvaluateForDraw);
    Seam_SetIfEmpty(elements.hasEvaluatedTree, HasEvaluatedTree);
    Seam_SetIfEmpty(elements.drawTracks, Sequence_DrawInstanceTracks);
    Seam_SetIfEmpty(Room_Services().advanceSequenceSprite, SpriteSequence_AdvanceElement);
    SpriteElementDrawServices& spriteElements = SpriteElement_DrawServices();
    Seam_SetIfEmpty(spriteElements.frameKeyCount, SpriteSequence_FrameKeyCount);
    Seam_SetIfEmpty(spriteElements.frameKey, SpriteSequence_FrameKey);
    Seam_SetIfEmpty(Sprite_Services().loadSequence, SpriteSequence_Load);
    InstanceAssetServices& instanceAssets = Instance_AssetServices();
    Seam_SetIfEmpty(instanceAssets.advanceSequenceSprite, SpriteSequence_AdvanceInstance);
    Seam_SetIfEmpty(instanceAssets.sequenceFirstKey, SpriteSequence_FirstKey);
}

void Sequence_RegisterBuiltins() {
    TimeLine_RegisterBuiltins();
    AnimCurve_RegisterBuiltins();
    Sequence_RegisterSequenceBuiltins();
}

void Sequence_ShutDown() {
    TimeLine_FreeAll();
    SequenceManager_Clear();
    AnimCurve_FreeAll();
}
