// Clip-mask tracks of sequences: the mask's pixels mark the stencil, the
// subject draws only where every enclosing mask covers it, and the mask is
// taken off again.
#include "engine/sequence/sequence_draw_internal.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/sequence/sequence_state.h"
#include "engine/sequence/sequence_track.h"

namespace {

// Clip masks being drawn, inside each other.
int32_t& ClipLevel() { return Sequence_State().clipLevel; }

// The first sub-track of the type and its node, walking nodes as the
// evaluation made them.
CSequenceBaseTrack* FindPart(CSequenceBaseTrack* track, TrackEvalNode* nodes, int32_t type, TrackEvalNode** node) {
    *node = nullptr;
    TrackEvalNode* cursor = nodes;
    for (CSequenceBaseTrack* t = track->subTracks.first; t != nullptr; t = t->next) {
        // Same skipping rule as SequenceDraw_Tracks: these tracks have no node, so moving the
        // cursor for them would pair the part with a wrong one.
        if (SequenceDraw_IsParameterTrack(t->type) || !SequenceTrack_IsEnabled(t)) continue;
        if (t->type == type) {
            *node = cursor;
            return t;
        }
        if (cursor != nullptr) cursor = cursor->next;
    }
    return nullptr;
}

// Does for a mask or subject what the track walk leaves out: pushes the part on the context path,
// applies its matrix and walks its children. A missing part or node draws nothing.
void DrawPart(const SequenceDrawPass& pass, CSequenceBaseTrack* part, TrackEvalNode* node, CSequence* sequence,
              const SequenceDrawPosition& at) {
    if (part == nullptr || node == nullptr) return;
    SequenceContextScope scope(part);
    SequenceWorldScope world;
    world.Prepend(node->matrix);
    SequenceDraw_Tracks(pass, node->firstChild, at, part->subTracks.first, sequence);
}

// With colour and depth writes off, drawing a mask leaves only stencil marks. The alpha test
// passes only alpha above 0, so fully transparent pixels of a mask sprite do not count.
void MaskStates() {
    SequenceDraw_SetState(RS_ALPHATESTENABLE, 1);
    SequenceDraw_SetState(RS_ALPHAREF, 0);
    SequenceDraw_SetState(RS_ALPHAFUNC, kSeqCmpGreater);
    SequenceDraw_SetState(RS_COLORWRITEENABLE, 0);
    SequenceDraw_SetState(RS_ZWRITEENABLE, 0);
}

}  // namespace

void SequenceDraw_ClipMask(const SequenceDrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track,
                           CSequence* sequence, const SequenceDrawPosition& at) {
    TrackEvalNode *maskNode, *subjectNode;
    CSequenceBaseTrack* mask = FindPart(track, node->firstChild, TRACK_CLIPMASK_MASK, &maskNode);
    CSequenceBaseTrack* subject = FindPart(track, node->firstChild, TRACK_CLIPMASK_SUBJECT, &subjectNode);
    RenderStateManager& states = GR_RenderStates();
    // Only the outermost mask saves the states; the level is back at 0 by the end, where the
    // matching restore runs.
    if (ClipLevel() == 0) states.SaveStates();
    const uint32_t colourWrite = SequenceDraw_GetState(RS_COLORWRITEENABLE),
                   zWrite = SequenceDraw_GetState(RS_ZWRITEENABLE);
    const uint32_t alphaTest = SequenceDraw_GetState(RS_ALPHATESTENABLE), alphaRef = SequenceDraw_GetState(RS_ALPHAREF);
    const uint32_t alphaFunc = SequenceDraw_GetState(RS_ALPHAFUNC);
    // Mask: every level's pixels inside the mask count one up.
    MaskStates();
    SequenceDraw_SetState(RS_STENCILENABLE, 1);
    // At level 1 only pixels the outer mask raised to 1 pass, and they become 2. Where shapes of
    // one mask overlap, the second finds the pixel already raised, fails the test and cannot count
    // it twice.
    SequenceDraw_SetState(RS_STENCILFUNC, kSeqCmpEqual);
    SequenceDraw_SetState(RS_STENCILREF, static_cast<uint32_t>(ClipLevel()));
    SequenceDraw_SetState(RS_STENCILPASS, kSeqOpIncrement);
    // The level is raised while parts draw, so a clip mask inside them counts from the next value
    // and does not act as the outermost one.
    ++ClipLevel();
    DrawPart(pass, mask, maskNode, sequence, at);
    --ClipLevel();
    SequenceDraw_SetState(RS_COLORWRITEENABLE, colourWrite);
    SequenceDraw_SetState(RS_ZWRITEENABLE, zWrite);
    SequenceDraw_SetState(RS_ALPHATESTENABLE, alphaTest);
    SequenceDraw_SetState(RS_ALPHAREF, alphaRef);
    SequenceDraw_SetState(RS_ALPHAFUNC, alphaFunc);
    // Subject: only where this and every enclosing mask cover.
    SequenceDraw_SetState(RS_STENCILREF, static_cast<uint32_t>(ClipLevel() + 1));
    // The subject must leave the counts alone, as the unmask pass looks for the same value again.
    SequenceDraw_SetState(RS_STENCILPASS, kSeqOpKeep);
    ++ClipLevel();
    DrawPart(pass, subject, subjectNode, sequence, at);
    --ClipLevel();
    // Unmask: the mask's pixels count down again.
    SequenceDraw_SetState(RS_STENCILREF, static_cast<uint32_t>(ClipLevel() + 1));
    SequenceDraw_SetState(RS_STENCILPASS, kSeqOpDecrement);
    // The mask must be redrawn with the same alpha test, nodes and head as before, so that the
    // pixels counted up are the ones counted down, from level + 1 to level.
    MaskStates();
    ++ClipLevel();
    DrawPart(pass, mask, maskNode, sequence, at);
    --ClipLevel();
    if (ClipLevel() == 0) {
        states.RestoreStates(true);
    } else {
        SequenceDraw_SetState(RS_COLORWRITEENABLE, colourWrite);
        SequenceDraw_SetState(RS_ZWRITEENABLE, zWrite);
        SequenceDraw_SetState(RS_ALPHATESTENABLE, alphaTest);
        SequenceDraw_SetState(RS_ALPHAREF, alphaRef);
        SequenceDraw_SetState(RS_ALPHAFUNC, alphaFunc);
        // An inner mask hands back the stencil test its enclosing subject was drawing with: after
        // a mask at level 1, reference 1, equal, keep.
        SequenceDraw_SetState(RS_STENCILREF, static_cast<uint32_t>(ClipLevel()));
        SequenceDraw_SetState(RS_STENCILFUNC, kSeqCmpEqual);
        SequenceDraw_SetState(RS_STENCILPASS, kSeqOpKeep);
    }
}
