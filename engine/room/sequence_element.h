// Sequence elements: what the layer code needs of the sequence player (which
// lives elsewhere and plugs in through SequenceElement_Services), and the
// drawing of a sequence element on its layer.
#pragma once

#include <cstdint>

class CLayer;
class CLayerSequenceElement;
struct CullRect;
struct RValue;

// The playback state of one sequence instance that the element builtins
// read and change in place.
struct SequenceInstanceState {
    int32_t sequenceIndex = -1;
    float headPosition = 0, previousHeadPosition = 0;
    float headDirection = 1;
    float speedScale = 1;
    bool paused = false;
    bool finished = false;
};

// The sequence player. Every entry may be null: then no sequence exists, no
// instance exists and nothing is drawn.
struct SequenceElementServices {
    // The state of a sequence instance by index, or null.
    SequenceInstanceState* (*instance)(int32_t instanceIndex) = nullptr;
    // Whether a sequence asset exists; its length in frames and origin.
    bool (*sequence)(int32_t sequenceIndex, float* length, float* originX, float* originY) = nullptr;
    // Resolves a sequence argument (struct, name, index or reference): the
    // sequence index, or -1.
    int32_t (*resolve)(const RValue* value) = nullptr;
    // Pause and resume (each does nothing in the other state).
    void (*pause)(int32_t instanceIndex) = nullptr;
    void (*resume)(int32_t instanceIndex) = nullptr;
    // Runs the sequence's destroy event method for an instance.
    void (*destroyEvent)(int32_t instanceIndex) = nullptr;
    // The instance and the sequence as struct values (kind 6); false: none.
    bool (*instanceValue)(int32_t instanceIndex, RValue* out) = nullptr;
    bool (*sequenceValue)(int32_t sequenceIndex, RValue* out) = nullptr;
    // Evaluates an element with pending script changes once more without
    // moving its head (the update's drawing mode).
    void (*evaluateForDraw)(CLayerSequenceElement* element) = nullptr;
    // Whether the instance has an evaluated node tree to draw.
    bool (*hasEvaluatedTree)(int32_t instanceIndex) = nullptr;
    // Walks and draws the evaluated tracks of an instance under the current
    // world matrix (origin already applied).
    void (*drawTracks)(const CullRect* region, CLayer* layer, CLayerSequenceElement* element,
                       int32_t instanceIndex) = nullptr;
};
SequenceElementServices& SequenceElement_Services();
void SequenceElementServices_Reset();

// Bits of an element's changeFlags that scripts set.
constexpr uint32_t SEQUENCE_CHANGED_ANGLE = 0x100;
constexpr uint32_t SEQUENCE_CHANGED_POSITION = 0x4000;
constexpr uint32_t SEQUENCE_CHANGED_SCALE = 0x8000;
constexpr uint32_t SEQUENCE_CHANGED_HEAD = 0x4000000;

// Draws a sequence element: places the sequence by the element's position,
// scale and angle, moves its origin to (0, 0) and draws its tracks.
void Layer_DrawSequence(const CullRect* region, CLayer* layer, CLayerSequenceElement* element);

// One keyframe span for the active-keyframe search.
struct SequenceKeySpan {
    float key = 0;
    float length = 0;
    bool stretch = false;
};
// Index of the keyframe active at head position h, or -1: binary search over
// keyframes in key order; a stretched keyframe reaches the next key (the
// last one without end); the last keyframe also counts when h equals the
// sequence length and its span ends exactly there.
int32_t Sequence_FindActiveKeyframe(const SequenceKeySpan* keys, int32_t count, float head, float sequenceLength);
// Image index of a graphic track for a frame position without a sprite
// sequence: the integer part wrapped into [0, frames).
int32_t Sequence_WrapImageIndex(float framePosition, int32_t frames);
