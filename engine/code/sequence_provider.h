// The sequence player (engine/sequence) as the code below it reaches it:
// sequence-driven sprites of instances and of sprite elements, a sprite's
// own frame sequence, the sequence list of a room, the sequence instances of
// sequence elements and their drawing and events (and the data of the event
// being delivered), and the timelines' moments and names. The sequence
// player installs its provider at start-up
// (Sequence_Install); until then, and in tests that install none, the null
// object answers: no sequence, sequence instance or timeline exists,
// nothing advances and nothing is drawn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/provider.h"

class CEvent;
class CInstance;
class CLayer;
class CLayerSequenceElement;
class CLayerSpriteElement;
class CRoom;
class CSequence;
class CSprite;
struct CullRect;
struct RValue;
struct SequenceInstanceState;

class ISequenceProvider {
public:
    // --- sequences of sprites -------------------------------------------------------
    // Reads a sprite's sequence (record at `offset`, read from offset + 4);
    // false when it cannot be read.
    virtual bool LoadSpriteSequence(CSprite* sprite, const uint8_t* file, size_t fileSize, uint32_t offset) = 0;
    // The sequence a sprite read lets go of it (the sprite is cleared): the
    // collector may free it.
    virtual void ReleaseSpriteSequence(CSequence* sequence) = 0;
    // A sprite's own frame sequence: the keyframe count of its sprite-frames
    // track (0: none), the position and length of one keyframe, and the start
    // of the first keyframe (false when none).
    virtual int32_t SpriteFrameKeyCount(int32_t sprite) = 0;
    virtual bool SpriteFrameKey(int32_t sprite, int32_t key, float* position, float* length) = 0;
    virtual bool SpriteFirstKey(int32_t sprite, float* position) = 0;
    // One animation step of a sequence-driven instance sprite (SetSequenceHead
    // included); true when the head wrapped or finished.
    virtual bool AdvanceInstanceSprite(CInstance* instance, float frameRate) = 0;
    // One animation step of a sequence-driven sprite element.
    virtual void AdvanceSpriteElement(CLayerSpriteElement* element, double gameSpeed) = 0;

    // --- rooms ------------------------------------------------------------------------
    // Hands a room's sequence list (format level 3 or more) to the sequence
    // manager; false when it cannot be read.
    virtual bool LoadRoomSequences(CRoom* room, const uint8_t* file, size_t fileSize, uint32_t listOffset) = 0;

    // --- sequence elements ------------------------------------------------------------
    // A new sequence instance for the element, its index; -1 when none can be
    // made. Sets the instance's sequence, head position and speed scale and
    // runs its create event.
    virtual int32_t CreateInstance(CLayerSequenceElement* element) = 0;
    // Runs the clean-up event of a sequence instance and frees it.
    virtual void FreeInstance(int32_t instanceIndex) = 0;
    // The state of a sequence instance by index, or null.
    virtual SequenceInstanceState* InstanceState(int32_t instanceIndex) = 0;
    // Whether a sequence asset exists; its length in frames and origin.
    virtual bool SequenceFacts(int32_t sequenceIndex, float* length, float* originX, float* originY) = 0;
    // Resolves a sequence argument (struct, name, index or reference): the
    // sequence index, or -1.
    virtual int32_t Resolve(const RValue* value) = 0;
    // Pause and resume (each does nothing in the other state).
    virtual void Pause(int32_t instanceIndex) = 0;
    virtual void Resume(int32_t instanceIndex) = 0;
    // Runs the sequence's destroy event method for an instance.
    virtual void DestroyEvent(int32_t instanceIndex) = 0;
    // The instance and the sequence as struct values (kind 6); false: none.
    virtual bool InstanceValue(int32_t instanceIndex, RValue* out) = 0;
    virtual bool SequenceValue(int32_t sequenceIndex, RValue* out) = 0;
    // Evaluates an element with pending script changes once more without
    // moving its head (the update's drawing mode).
    virtual void EvaluateForDraw(CLayerSequenceElement* element) = 0;
    // Whether the instance has an evaluated node tree to draw.
    virtual bool HasEvaluatedTree(int32_t instanceIndex) = 0;
    // Walks and draws the evaluated tracks of an instance under the current
    // world matrix (origin already applied).
    virtual void DrawTracks(const CullRect* region, CLayer* layer, CLayerSequenceElement* element,
                            int32_t instanceIndex) = 0;
    // Delivers an event (type, subtype) to the sequence instances of the
    // current room (the frame's passes).
    virtual void EventOnAll(int32_t type, int32_t subtype) = 0;
    // Map index of the data of the sequence event being delivered (-1: none).
    virtual int32_t EventDataMap() = 0;

    // --- timelines -------------------------------------------------------------------
    // The number of moments (0: no such timeline) and a moment's time.
    virtual int32_t TimelineMomentCount(int32_t timeline) = 0;
    virtual int32_t TimelineMomentTime(int32_t timeline, int32_t moment) = 0;
    // A moment: kind 0 none, 1 a compiled or bytecode code object (*code),
    // 2 a script index (*script); *time receives the moment's time.
    virtual int32_t TimelineMoment(int32_t timeline, int32_t moment, CEvent** code, int32_t* script,
                                   int32_t* time) = 0;
    // The timeline's name, or null when it does not exist.
    virtual const char* TimelineName(int32_t timeline) = 0;

protected:
    ~ISequenceProvider() = default;
};

// No sequence player: sprites and rooms carry no sequences to read (reading
// them succeeds without keeping anything), no sequence, instance or timeline
// exists, nothing advances and nothing is drawn.
class CNullSequenceProvider : public ISequenceProvider {
public:
    bool LoadSpriteSequence(CSprite*, const uint8_t*, size_t, uint32_t) override { return true; }
    void ReleaseSpriteSequence(CSequence*) override {}
    int32_t SpriteFrameKeyCount(int32_t) override { return 0; }
    bool SpriteFrameKey(int32_t, int32_t, float*, float*) override { return false; }
    bool SpriteFirstKey(int32_t, float*) override { return false; }
    bool AdvanceInstanceSprite(CInstance*, float) override { return false; }
    void AdvanceSpriteElement(CLayerSpriteElement*, double) override {}
    bool LoadRoomSequences(CRoom*, const uint8_t*, size_t, uint32_t) override { return true; }
    int32_t CreateInstance(CLayerSequenceElement*) override { return -1; }
    void FreeInstance(int32_t) override {}
    SequenceInstanceState* InstanceState(int32_t) override { return nullptr; }
    bool SequenceFacts(int32_t, float*, float*, float*) override { return false; }
    int32_t Resolve(const RValue*) override { return -1; }
    void Pause(int32_t) override {}
    void Resume(int32_t) override {}
    void DestroyEvent(int32_t) override {}
    bool InstanceValue(int32_t, RValue*) override { return false; }
    bool SequenceValue(int32_t, RValue*) override { return false; }
    void EvaluateForDraw(CLayerSequenceElement*) override {}
    bool HasEvaluatedTree(int32_t) override { return false; }
    void DrawTracks(const CullRect*, CLayer*, CLayerSequenceElement*, int32_t) override {}
    void EventOnAll(int32_t, int32_t) override {}
    int32_t EventDataMap() override { return -1; }
    int32_t TimelineMomentCount(int32_t) override { return 0; }
    int32_t TimelineMomentTime(int32_t, int32_t) override { return 0; }
    int32_t TimelineMoment(int32_t, int32_t, CEvent**, int32_t*, int32_t*) override { return 0; }
    const char* TimelineName(int32_t) override { return nullptr; }
};

// The installed provider (the null object until one is installed).
ISequenceProvider& Sequence_Provider();
// Installs a provider (null: the null object) and returns the one before.
ISequenceProvider* Sequence_SetProvider(ISequenceProvider* provider);
// True while the null object answers.
bool Sequence_ProviderIsNull();
