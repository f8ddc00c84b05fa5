// The evaluation tree of a sequence instance: one node per track that does
// something on its own (parameter tracks excepted), mirroring the track tree
// and, below a sequence track, the nested sequence's tracks. Every update
// walks tracks and nodes together: parameters are evaluated at the head, the
// local transform is built, values are combined with the parent node's, and
// the node is handed to its track kind's applier. The room draw reads the
// nodes afterwards.
//
// Nodes are script-visible structs (object kind 18, "SequenceEvalNode") owned
// by the collector; the instance marks its first node, and each node marks
// its track, siblings, parent, children and nested sequence. Nodes are never
// removed: a slot filled once is reused by later builds. Main thread only.
#pragma once

#include <cstdint>

#include "engine/sequence/sequence_base.h"

class CLayerSequenceElement;
class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;

// Parameter bits (1 << subtype of the parameter track).
constexpr uint32_t EVAL_PARAM_GAIN = 0x20;
constexpr uint32_t EVAL_PARAM_PITCH = 0x40;
constexpr uint32_t EVAL_PARAM_FALLOFF = 0x80;
constexpr uint32_t EVAL_PARAM_ROTATION = 0x100;
constexpr uint32_t EVAL_PARAM_COLOUR_ADD = 0x200;
constexpr uint32_t EVAL_PARAM_COLOUR_MULTIPLY = 0x400;
constexpr uint32_t EVAL_PARAM_POSITION = 0x4000;
constexpr uint32_t EVAL_PARAM_SCALE = 0x8000;
constexpr uint32_t EVAL_PARAM_ORIGIN = 0x10000;
constexpr uint32_t EVAL_PARAM_IMAGE_SPEED = 0x20000;
constexpr uint32_t EVAL_PARAM_IMAGE_INDEX = 0x40000;
constexpr uint32_t EVAL_PARAM_FRAME_SIZE = 0x100000;
constexpr uint32_t EVAL_PARAM_CHARACTER_SPACING = 0x200000;
constexpr uint32_t EVAL_PARAM_LINE_SPACING = 0x400000;
constexpr uint32_t EVAL_PARAM_PARAGRAPH_SPACING = 0x800000;

// Override flags: set by script (origins) or by track or script (image).
constexpr uint8_t EVAL_OVERRIDE_XORIGIN = 0x1;
constexpr uint8_t EVAL_OVERRIDE_YORIGIN = 0x2;
constexpr uint8_t EVAL_OVERRIDE_IMAGE_SPEED = 0x4;
constexpr uint8_t EVAL_OVERRIDE_IMAGE_INDEX = 0x8;

class TrackEvalNode : public CSequenceBaseClass {
public:
    TrackEvalNode();
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;

    CSequenceBaseTrack* track = nullptr;
    float matrix[16] = {};  // local transform, row vectors
    float lastEvaluatedHead = -1.0f;
    uint8_t overrideFlags = 0;
    uint32_t latchMask = 0;
    uint32_t ownParameters = 0;
    float posX = 0, posY = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float colourMultiply[4] = {1, 1, 1, 1};  // r, g, b, a
    float colourAdd[4] = {0, 0, 0, 0};
    float originX = 0, originY = 0;
    float gain = 1, pitch = 1, falloff = 0;
    float imageIndex = 0, imageSpeed = 1;
    // Frames of the sprite's own animation since the current keyframe's
    // start (from the image-speed track); -1 when there is none.
    float imageHead = 0;

    // What the applier of the track kind leaves for scripts and the draw.
    int32_t spriteIndex = 0;                   // graphic
    int32_t emitterIndex = 0, voice = 0;       // audio
    int32_t instanceId = 0;                    // instance
    CSequence* nestedSequence = nullptr;       // sequence
    int32_t nestedSequenceIndex = 0;           // sequence
    float textValues[5] = {0, 0, 0, 0, 0};     // text: frame size x, y, character, line, paragraph spacing

    TrackEvalNode* next = nullptr;
    TrackEvalNode* parent = nullptr;
    TrackEvalNode* firstChild = nullptr;
};

// --- the context stack (the track path of bindings) ---------------------------------------
void SequenceContext_Push(CSequenceBaseClass* object);
void SequenceContext_Pop();
int32_t SequenceContext_Depth();
CSequenceBaseClass* const* SequenceContext_Entries();
// Pushes for the lifetime of the scope.
class SequenceContextScope {
public:
    explicit SequenceContextScope(CSequenceBaseClass* object) { SequenceContext_Push(object); }
    ~SequenceContextScope() { SequenceContext_Pop(); }
    SequenceContextScope(const SequenceContextScope&) = delete;
    SequenceContextScope& operator=(const SequenceContextScope&) = delete;
};

// What one build walks with: the element (may be null), the instance, and
// the sequence whose track list is being built.
struct TrackEvalContext {
    CLayerSequenceElement* element = nullptr;
    CSequenceInstance* instance = nullptr;
};

// Evaluates a track list into the node list at `slot`; `world` (4x4) is the
// transform of the list's owner on entry and is restored on return.
void TrackEvalNode_Build(const TrackEvalContext& context, CSequence* sequence, TrackEvalNode** slot,
                         ZMObjectBase* parentObject, float world[16], CSequenceBaseTrack* parentTrack,
                         CSequenceBaseTrack* firstTrack, float head, float previousHead, float direction, bool force);
// Evaluates the node's parameter tracks (the sub-tracks of `track`).
void TrackEvalNode_EvaluateParameters(CSequenceBaseTrack* track, float head, float length, TrackEvalNode* node,
                                      uint32_t inherited);
// matrix := matrix x T(-origin) x S(scale) x R(rotation) x T(position).
void TrackEvalNode_BuildLocalMatrix(float matrix[16], float posX, float posY, float scaleX, float scaleY,
                                    float rotation, float originX, float originY);
// Rotation about z by degrees (counter-clockwise on screen), row vectors.
void TrackEvalNode_RotationZ(float out[16], float degrees);

// The graphic step and the sequence-track steps (sequence_apply.cpp).
// The graphic step also queues the messages of the sprite's own sequence
// that its frames passed.
void Sequence_ApplyGraphicTrack(const TrackEvalContext& context, TrackEvalNode* node, CSequenceBaseTrack* track,
                                CSequence* sequence, float head, float previousHead, float direction, bool changed);
void Sequence_ApplySequenceTrack(const TrackEvalContext& context, TrackEvalNode* node, float world[16],
                                 CSequenceBaseTrack* track, CSequence* sequence, float head, float previousHead,
                                 float direction, bool evaluating, bool force);

// The tracks that act through the instance's bindings (sequence_apply_bound.cpp).
void Sequence_ApplyAudioTrack(TrackEvalNode* node, const float world[16], CSequenceBaseTrack* track,
                              CSequenceInstance* instance, CSequence* sequence, float head, float previousHead,
                              float direction);
void Sequence_ApplyInstanceTrack(TrackEvalNode* node, const float world[16], CSequenceBaseTrack* track,
                                 CLayerSequenceElement* element, CSequenceInstance* instance, CSequence* sequence,
                                 float head);

// Native class (sequence_eval_properties.cpp).
void TrackEvalNode_InitClass(TrackEvalNode* node);
