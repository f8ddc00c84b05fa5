// What the sequence track drawing files share: the pass and head position
// being drawn, the world-matrix scope, render-state helpers, the item colour,
// the active key, and the drawers of the track kinds kept in files of their
// own (clip masks, text). Main thread only, inside the room draw.
#pragma once

#include <cstdint>

#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/view.h"

class CLayer;
class CLayerSequenceElement;
class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;
class CTrackKeyBase;
class Keyframe;
class TrackEvalNode;
struct CullRect;

// Comparison functions and stencil operations of the render states.
constexpr uint32_t kSeqCmpEqual = 3, kSeqCmpLessEqual = 4, kSeqCmpGreater = 5;
constexpr uint32_t kSeqOpKeep = 1, kSeqOpZero = 2, kSeqOpReplace = 3, kSeqOpIncrement = 7, kSeqOpDecrement = 8;

// The element being drawn and its sequence instance.
struct SequenceDrawPass {
    const CullRect* region;
    CLayer* layer;
    CLayerSequenceElement* element;
    CSequenceInstance* instance;
};

// The head position a track list is drawn at.
struct SequenceDrawPosition {
    float head, previous, direction;
};

// Saves the world matrix on entry and puts it back on exit.
class SequenceWorldScope {
public:
    SequenceWorldScope() { GR_Matrix_Get(MATRIX_WORLD, m_saved); }
    ~SequenceWorldScope() {
        GR_Matrix_Set(MATRIX_WORLD, m_saved);
        GR_View_MarkFrustumDirty();
    }
    SequenceWorldScope(const SequenceWorldScope&) = delete;
    SequenceWorldScope& operator=(const SequenceWorldScope&) = delete;
    void Prepend(const float m[16]) {
        float world[16];
        GR_Matrix_Get(MATRIX_WORLD, world);
        Matrix_Multiply(world, m, world);
        Set(world);
    }
    static void Set(const float m[16]) {
        GR_Matrix_Set(MATRIX_WORLD, m);
        GR_View_MarkFrustumDirty();
    }

private:
    float m_saved[16];
};

inline void SequenceDraw_SetState(int id, uint32_t value) { GR_RenderStates().SetRenderState(id, value); }
inline uint32_t SequenceDraw_GetState(int id) { return GR_RenderStates().GetRenderState(id); }
// Real, colour, bool and string tracks: parameters, never drawn.
inline bool SequenceDraw_IsParameterTrack(int32_t type) { return type >= 3 && type <= 6; }

// The item colour: the element's blend channels times the node's colour
// factor (multiply plus add), clamped; the alpha likewise, at most 1.
void SequenceDraw_ItemColour(const SequenceDrawPass& pass, const TrackEvalNode* node, uint32_t* colour, float* alpha);
// The first key of the keyframe active at the head, or null; the keyframe
// and its index when wanted.
CTrackKeyBase* SequenceDraw_ActiveKey(CSequenceBaseTrack* track, const CSequence* sequence, float head,
                                      Keyframe** keyframeOut, int32_t* indexOut);
// Walks a track list alongside its evaluated nodes and draws each track.
void SequenceDraw_Tracks(const SequenceDrawPass& pass, TrackEvalNode* nodes, const SequenceDrawPosition& at,
                         CSequenceBaseTrack* first, CSequence* sequence);
// Clip-mask tracks: the subject drawn only inside the mask (stencil).
void SequenceDraw_ClipMask(const SequenceDrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track,
                           CSequence* sequence, const SequenceDrawPosition& at);
// Text tracks: the key's text laid out in paragraphs, clipped to its frame
// when it overflows.
void SequenceDraw_Text(const SequenceDrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track,
                       CSequence* sequence, const SequenceDrawPosition& at);
