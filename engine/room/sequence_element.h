// Sequence elements: the playback state the layer code reads of the sequence
// player (which lives above the rooms and answers through Sequence_Provider,
// engine/code/sequence_provider.h), and the drawing of a sequence element
// on its layer.
#pragma once

#include <cstdint>

class CLayer;
class CLayerSequenceElement;
struct CullRect;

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
