// The evaluation tree: node objects, the context stack, the tree walk, the
// parameter evaluation and the local transform.
#include "engine/sequence/sequence_eval.h"

#include <cmath>
#include <vector>

#include "engine/graphics/matrix_math.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/gc.h"
#include "engine/value/physics_provider.h"

// --- nodes ------------------------------------------------------------------------------------

TrackEvalNode::TrackEvalNode() : CSequenceBaseClass(OBJECT_KIND_EVAL_NODE) { TrackEvalNode_InitClass(this); }

// Pushes only direct links. Siblings, children and parents are reached in turn through their own
// Mark, so one marked node keeps the whole tree alive.
bool TrackEvalNode::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    if (track != nullptr) {
        GC_PushGrey(track, false, this);
        // The nested sequence counts only while the node stands for a sequence track; a pointer
        // left on a node of another kind does not keep its sequence alive.
        if (track->type == TRACK_SEQUENCE && nestedSequence != nullptr) GC_PushGrey(nestedSequence, false, this);
    }
    if (next != nullptr) GC_PushGrey(next, false, this);
    if (parent != nullptr) GC_PushGrey(parent, false, this);
    if (firstChild != nullptr) GC_PushGrey(firstChild, false, this);
    return true;
}

// --- context stack ----------------------------------------------------------------------------

namespace {

std::vector<CSequenceBaseClass*>& ContextStack() { return Sequence_State().contextStack; }

// Relies on the parameter kinds being contiguous in the track type enumeration, from TRACK_REAL to
// TRACK_STRING.
bool IsParameterTrack(const CSequenceBaseTrack* track) {
    return track->type >= TRACK_REAL && track->type <= TRACK_STRING;
}

// Channel `channel` of a real or colour track read as a real.
bool EvaluateReal(CSequenceBaseTrack* track, int32_t channel, float head, float length, float* out) {
    // The kind is judged at the end of the link chain, since a linked track takes its values from
    // there. On failure the caller's variable is left as it was.
    CSequenceBaseTrack* end = SequenceTrack_EndOfLinks(track);
    if (end == nullptr) return false;
    if (end->type == TRACK_REAL) return SequenceTrack_Evaluate(track, channel, head, length, out, nullptr);
    if (end->type != TRACK_COLOUR || !SequenceTrack_IsEnabled(end)) return false;
    return ParameterTrack_ValueAt(static_cast<CSequenceParameterTrack*>(end), channel, head, length, out);
}

// Channel 0 as a colour (r, g, b, a from 0xAABBGGRR); `fallback` when the
// track gives nothing.
void EvaluateColour(CSequenceBaseTrack* track, float head, float length, uint32_t fallback, float out[4]) {
    uint32_t c = fallback;
    CSequenceBaseTrack* end = SequenceTrack_EndOfLinks(track);
    if (end != nullptr && end->type == TRACK_COLOUR) {
        if (!SequenceTrack_Evaluate(track, 0, head, length, nullptr, &c)) c = fallback;
    } else {
        float real;
        if (EvaluateReal(track, 0, head, length, &real)) {
            // A real is truncated and read as a packed colour: 255.0 gives red 1 with green, blue
            // and alpha 0. The range test comes before the cast because converting a negative or
            // too large double to uint32_t is undefined; NaN fails it as well and gives the
            // fallback.
            const double v = std::trunc(static_cast<double>(real));
            c = v >= 0.0 && v <= 4294967295.0 ? static_cast<uint32_t>(v) : fallback;
        }
    }
    out[0] = static_cast<float>(static_cast<double>(c & 0xFFu) / 255.0);
    out[1] = static_cast<float>(static_cast<double>(c >> 8 & 0xFFu) / 255.0);
    out[2] = static_cast<float>(static_cast<double>(c >> 16 & 0xFFu) / 255.0);
    out[3] = static_cast<float>(static_cast<double>(c >> 24) / 255.0);
}

// Whether the parameter track C of the subtype has the kind it needs.
bool KindFits(int32_t subtype, const CSequenceBaseTrack* c) {
    // Colour tracks are accepted where EvaluateOne can read them by channel or as a whole colour.
    // A subtype not listed here is refused, so it never reaches EvaluateOne or sets a parameter
    // bit.
    const bool real = c->type == TRACK_REAL, colour = c->type == TRACK_COLOUR;
    switch (subtype) {
        case 8: case 9: case 10: case 14: case 15: case 16: return real || colour;
        case 5: case 6: case 7: case 17: case 18: case 20: case 21: case 22: case 23: return real;
        default: return false;
    }
}

void EvaluateOne(CSequenceBaseTrack* owner, CSequenceBaseTrack* c, float head, float length, TrackEvalNode* node) {
    // Writes the field only when the track gives a value; otherwise the node keeps what it had
    // from an earlier evaluation or from its defaults.
    auto real = [&](int32_t channel, float* field) {
        float v;
        if (EvaluateReal(c, channel, head, length, &v)) *field = v;
    };
    switch (c->subtype) {
        case 5: real(0, &node->gain); break;
        case 6: real(0, &node->pitch); break;
        case 7: real(0, &node->falloff); break;
        case 8: real(0, &node->rotation); break;
        // The fallbacks are the neutral values: 0 adds nothing, and 0xFFFFFFFF multiplies each
        // channel by 1.
        case 9: EvaluateColour(c, head, length, 0u, node->colourAdd); break;
        case 10: EvaluateColour(c, head, length, 0xFFFFFFFFu, node->colourMultiply); break;
        case 14: real(0, &node->posX), real(1, &node->posY); break;
        case 15: real(0, &node->scaleX), real(1, &node->scaleY); break;
        case 16: real(0, &node->originX), real(1, &node->originY); break;
        case 17: {
            real(0, &node->imageSpeed);
            node->overrideFlags |= EVAL_OVERRIDE_IMAGE_SPEED;
            // Cleared first, so that each early break below leaves -1, meaning no head derived
            // from the speed track.
            node->imageHead = -1.0f;
            if (owner->type != TRACK_GRAPHIC && owner->type != TRACK_INSTANCE) break;
            const CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(owner);
            const int32_t k = Keyframe_FindAt(store, head, length);
            if (k < 0 || store->keyframes[static_cast<size_t>(k)] == nullptr) break;
            auto* source = static_cast<CSequenceParameterTrack*>(SequenceTrack_EndOfLinks(c));
            float area;
            // The animation head is the area under the speed curve since the current keyframe
            // began. With a constant speed of 2, a keyframe at 10 and the head at 15, the area is
            // 10. Multiplying the current speed by the elapsed time would be wrong once the speed
            // varies.
            if (RealTrack_Integrate(source, 0, store->keyframes[static_cast<size_t>(k)]->frame, head, &area)) {
                node->imageHead = area;
            }
            break;
        }
        case 18:
            real(0, &node->imageIndex);
            node->overrideFlags |= EVAL_OVERRIDE_IMAGE_INDEX;
            break;
        case 20: real(0, &node->textValues[0]), real(1, &node->textValues[1]); break;
        case 21: real(0, &node->textValues[2]); break;
        case 22: real(0, &node->textValues[3]); break;
        case 23: real(0, &node->textValues[4]); break;
        default: break;
    }
}

// Row vectors keep the translation in the fourth row, elements 12 and 13.
void Translation(float out[16], float x, float y) {
    Matrix_Identity(out);
    out[12] = x;
    out[13] = y;
}

// The parent's values for the parameters only it set; products and sums
// for those both set. The transform carries position, rotation, scale and
// origin; text values stay the node's.
void CombineWithParent(TrackEvalNode* node, const TrackEvalNode* parent) {
    const uint32_t p = parent->ownParameters;
    // These are the bits the parent has and the node lacks, taken before the node's mask absorbs
    // the parent's. Because the merged mask stays on the node, its own children inherit from
    // further ancestors too.
    const uint32_t q = p & ~node->ownParameters;
    node->ownParameters |= p;
    auto scalar = [&](uint32_t bit, float TrackEvalNode::*field, bool sum) {
        // With a parent gain of 0.5, a node gain of 0.8 becomes 0.4, and a node without a gain of
        // its own takes 0.5. The image index is added instead: 3 under a parent with 2 gives 5.
        if ((p & bit) == 0) return;
        if ((q & bit) != 0) node->*field = parent->*field;
        else if (sum) node->*field += parent->*field;
        else node->*field *= parent->*field;
    };
    scalar(EVAL_PARAM_GAIN, &TrackEvalNode::gain, false);
    scalar(EVAL_PARAM_PITCH, &TrackEvalNode::pitch, false);
    scalar(EVAL_PARAM_FALLOFF, &TrackEvalNode::falloff, false);
    scalar(EVAL_PARAM_IMAGE_SPEED, &TrackEvalNode::imageSpeed, false);
    scalar(EVAL_PARAM_IMAGE_INDEX, &TrackEvalNode::imageIndex, true);
    for (int i = 0; i < 4; ++i) {
        if ((p & EVAL_PARAM_COLOUR_MULTIPLY) != 0) {
            node->colourMultiply[i] = (q & EVAL_PARAM_COLOUR_MULTIPLY) != 0
                                          ? parent->colourMultiply[i]
                                          : node->colourMultiply[i] * parent->colourMultiply[i];
        }
        if ((p & EVAL_PARAM_COLOUR_ADD) != 0) {
            node->colourAdd[i] = (q & EVAL_PARAM_COLOUR_ADD) != 0 ? parent->colourAdd[i]
                                                                   : node->colourAdd[i] + parent->colourAdd[i];
        }
    }
}

}  // namespace

void SequenceContext_Push(CSequenceBaseClass* object) { ContextStack().push_back(object); }

void SequenceContext_Pop() {
    // Popping an empty stack does nothing.
    if (!ContextStack().empty()) ContextStack().pop_back();
}

int32_t SequenceContext_Depth() { return static_cast<int32_t>(ContextStack().size()); }

// The pointer goes into the vector's storage, so a later push may invalidate it.
CSequenceBaseClass* const* SequenceContext_Entries() { return ContextStack().data(); }

// --- matrices ---------------------------------------------------------------------------------

void TrackEvalNode_RotationZ(float out[16], float degrees) {
    const double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    Matrix_Identity(out);
    // At 90 degrees the cosine is 0 and the sine 1, so the row vector (1, 0) turns into (0, -1),
    // which is up on a screen whose y grows downwards.
    out[0] = c;
    out[1] = -s;
    out[4] = s;
    out[5] = c;
}

void TrackEvalNode_BuildLocalMatrix(float matrix[16], float posX, float posY, float scaleX, float scaleY,
                                    float rotation, float originX, float originY) {
    float m[16], t[16];
    // The origin moves to zero first, so scale and rotation act around it. With origin (10, 0),
    // scale 2, no rotation and position (100, 50), the point (10, 0) lands on (100, 50) and (15,
    // 0) on (110, 50). The products write into one of their own inputs, which Matrix_Multiply has
    // to support.
    Translation(m, -originX, -originY);
    Matrix_Identity(t);
    t[0] = scaleX;
    t[5] = scaleY;
    Matrix_Multiply(m, m, t);
    TrackEvalNode_RotationZ(t, rotation);
    Matrix_Multiply(m, m, t);
    Translation(t, posX, posY);
    Matrix_Multiply(m, m, t);
    Matrix_Multiply(matrix, matrix, m);
}

// --- parameters -------------------------------------------------------------------------------

void TrackEvalNode_EvaluateParameters(CSequenceBaseTrack* track, float head, float length, TrackEvalNode* node,
                                      uint32_t inherited) {
    // A latched bit marks a parameter whose creation track has already been evaluated and whose
    // value stays on the node. The origin can't be latched, because it is zeroed here on each
    // evaluation and the kept value would be lost.
    uint32_t latch = node->latchMask & inherited & ~EVAL_PARAM_ORIGIN;
    node->originX = node->originY = 0.0f;
    node->ownParameters = 0;
    node->latchMask = latch;
    node->overrideFlags = 0;
    for (CSequenceBaseTrack* c = track->subTracks.first; c != nullptr; c = c->next) {
        if (!IsParameterTrack(c) || !SequenceTrack_IsEnabled(c)) continue;
        // The range test keeps the shift defined; a subtype outside 0 to 31 gets no bit.
        const uint32_t bit = c->subtype >= 0 && c->subtype < 32 ? 1u << c->subtype : 0u;
        if (c->creation) {
            // A creation track is evaluated once and then skipped while its latch holds. It
            // latches only if no earlier track in the list has set the same parameter in this
            // pass.
            if ((latch & bit) != 0) continue;
            if ((node->ownParameters & bit) == 0) latch |= bit;
        } else {
            // An ordinary track must be evaluated each time, so it releases the latch, and its
            // value replaces one that a creation track gave earlier in the list.
            latch &= ~bit;
        }
        if (c->creation && (node->ownParameters & bit) != 0) continue;
        if (!KindFits(c->subtype, c)) continue;
        EvaluateOne(track, c, head, length, node);
        node->ownParameters |= bit;
    }
    // Bits latched during the loop pass the same filter as the old ones, so a parameter the parent
    // supplies afresh does not stay latched here.
    node->latchMask = latch & inherited & ~EVAL_PARAM_ORIGIN;
}

// --- the walk ---------------------------------------------------------------------------------

void TrackEvalNode_Build(const TrackEvalContext& context, CSequence* sequence, TrackEvalNode** slot,
                         ZMObjectBase* parentObject, float world[16], CSequenceBaseTrack* parentTrack,
                         CSequenceBaseTrack* firstTrack, float head, float previousHead, float direction,
                         bool force) {
    // The owner of the list may be an object other than a node; then there are no parent values to
    // combine.
    TrackEvalNode* parentNode = parentObject != nullptr && parentObject->m_kind == OBJECT_KIND_EVAL_NODE
                                    ? static_cast<TrackEvalNode*>(parentObject)
                                    : nullptr;
    const float length = sequence != nullptr ? sequence->length : 0.0f;
    for (CSequenceBaseTrack* track = firstTrack; track != nullptr; track = track->next) {
        // A skipped track does not advance the slot, so the next enabled track uses that node.
        // Nodes thus follow the order of the tracks walked, which is why the track pointer is set
        // again below.
        if (IsParameterTrack(track) || !SequenceTrack_IsEnabled(track)) continue;
        // Keeps this track on the context stack through the appliers and the recursion, so the
        // stack holds the path from the outer track inwards. The scope pops it at the end of each
        // pass through the loop.
        SequenceContextScope scope(track);
        TrackEvalNode* node = *slot;
        if (node == nullptr) {
            node = new TrackEvalNode();
            node->parent = parentNode;
            if (parentObject != nullptr) GC_WriteBarrier(parentObject, node);
            *slot = node;
        }
        node->track = track;
        GC_WriteBarrier(node, track);

        // While the head stands still and nothing forces an update, parameters and matrix are
        // kept, including values a script wrote to the node.
        const bool changed = force || node->lastEvaluatedHead != head;
        if (changed) {
            // A latched value already contains the parent's share, so it may be kept only if the
            // parent did not set the parameter this time or has latched it as well. Otherwise the
            // node's creation track is read again and combined with the parent's new value.
            const uint32_t inherited =
                parentNode != nullptr ? ~parentNode->ownParameters | parentNode->latchMask : 0xFFFFFFFFu;
            TrackEvalNode_EvaluateParameters(track, head, length, node, inherited);
            node->lastEvaluatedHead = head;
        }
        // Runs before the matrix is built, so a transform field the applier changes on the node
        // still takes effect in this pass.
        if (track->type == TRACK_GRAPHIC) {
            Sequence_ApplyGraphicTrack(context, node, track, sequence, head, previousHead, direction, changed);
        }
        if (track->type == TRACK_SEQUENCE) {
            Sequence_ApplySequenceTrack(context, node, world, track, sequence, head, previousHead, direction, false,
                                        changed);
        }
        if (changed) {
            Matrix_Identity(node->matrix);
            TrackEvalNode_BuildLocalMatrix(node->matrix, node->posX, node->posY, node->scaleX, node->scaleY,
                                           node->rotation, node->originX, node->originY);
            if (parentNode != nullptr) {
                // The parent's matrix, already part of world, begins by subtracting the parent's
                // origin. Adding it here cancels that: with a parent origin of (10, 0), a child at
                // (0, 0) lands on the parent's position, not 10 to its left. A parent track with
                // the lowest trait bit set skips this.
                if (parentTrack == nullptr || (parentTrack->traits & 1) == 0) {
                    float t[16];
                    Translation(t, parentNode->originX, parentNode->originY);
                    Matrix_Multiply(node->matrix, node->matrix, t);
                }
                // Has to follow a fresh evaluation, since a second run on the same values would
                // multiply or add the parent's share twice.
                CombineWithParent(node, parentNode);
            }
        }
        // Siblings share the one world matrix, so it is copied here and put back at the end of the
        // loop body.
        float saved[16];
        for (int i = 0; i < 16; ++i) saved[i] = world[i];
        // With row vectors the left factor acts first: the node's local transform, then its
        // ancestors'.
        Matrix_Multiply(world, node->matrix, world);
        // The second call for the sequence track comes once world includes this node, whereas the
        // first saw only the owner's transform.
        if (track->type == TRACK_SEQUENCE) {
            Sequence_ApplySequenceTrack(context, node, world, track, sequence, head, previousHead, direction, true,
                                        changed);
        }
        // The appliers from here on run even when nothing was re-evaluated, as world may have
        // moved while the head stood still.
        if (track->type == TRACK_AUDIO) {
            Sequence_ApplyAudioTrack(node, world, track, context.instance, sequence, head, previousHead, direction);
        }
        if (track->type == TRACK_INSTANCE) {
            Sequence_ApplyInstanceTrack(node, world, track, context.element, context.instance, sequence, head);
        }
        if (track->type == TRACK_PARTICLE)
            Physics_Provider().ApplyParticleTrack(context.instance, track, sequence, head, world);
        // Passing changed as the force flag re-evaluates the children whenever this node was,
        // because their stored values contain its values.
        if (track->subTracks.first != nullptr) {
            TrackEvalNode_Build(context, sequence, &node->firstChild, node, world, track, track->subTracks.first, head,
                                previousHead, direction, changed);
        }
        for (int i = 0; i < 16; ++i) world[i] = saved[i];
        slot = &node->next;
    }
}
