// Drawing a sequence element's evaluated tracks on its layer: the track
// walk, sprites of graphic tracks, nested sequences and the instances of
// instance tracks, under the world matrix the room draw set up for the
// element (clip masks and text: sequence_draw_clip.cpp, sequence_draw_text.cpp).
#include "engine/sequence/sequence_draw.h"
#include "engine/sequence/sequence_draw_internal.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/core/time_source.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/view.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer_types.h"
#include "engine/draw/room_draw.h"
#include "engine/room/sequence_element.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/sequence/sprite_sequence.h"
#include "engine/value/instance.h"
#include "engine/value/physics_provider.h"

// The item colour: the element's blend channels times the node's colour
// factor (multiply plus add), and its alpha.
void SequenceDraw_ItemColour(const SequenceDrawPass& pass, const TrackEvalNode* node, uint32_t* colour, float* alpha) {
    // Channels are packed eight bits each from the lowest byte up, so c = 0 reads and writes the
    // low byte. A channel of 200 with multiply 0.5 and add 0.25 becomes 150.
    const uint32_t blend = static_cast<uint32_t>(pass.element->blendColour);
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const float factor = node->colourMultiply[c] + node->colourAdd[c];
        float v = static_cast<float>((blend >> (8 * c)) & 0xFF) * factor;
        // clamp would let NaN through, and casting NaN or a value outside the range to an integer
        // is undefined, so NaN turns into 0 first. The cast then drops the fraction: 127.5 is
        // stored as 127.
        v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 255.0f);
        out |= static_cast<uint32_t>(v) << (8 * c);
    }
    *colour = out;
    // Alpha comes from the fourth factor and the element's own alpha; the top byte of blendColour
    // is not used.
    const float a = (node->colourMultiply[3] + node->colourAdd[3]) * pass.element->alpha;
    *alpha = std::clamp(std::isnan(a) ? 0.0f : a, 0.0f, 1.0f);
}

// The active keyframe's first key at the head, or null.
CTrackKeyBase* SequenceDraw_ActiveKey(CSequenceBaseTrack* track, const CSequence* sequence, float head,
                                      Keyframe** keyframeOut, int32_t* indexOut) {
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    if (store == nullptr) return nullptr;
    const int32_t k = Keyframe_FindAt(store, head, sequence->length);
    if (k < 0) return nullptr;
    Keyframe* keyframe = store->keyframes[static_cast<size_t>(k)];
    if (keyframe == nullptr) return nullptr;
    // Both outputs are written before the key is looked up, and stay untouched on the earlier
    // returns. Callers test the returned key before they use them.
    if (keyframeOut != nullptr) *keyframeOut = keyframe;
    if (indexOut != nullptr) *indexOut = k;
    return keyframe->First();
}

namespace {
// The keyframe's span: its length, or stretched to the next keyframe (the
// last to `end`).
float SpanOf(const CKeyFrameStore* store, int32_t k, float end) {
    const Keyframe* keyframe = store->keyframes[static_cast<size_t>(k)];
    // Without stretch the next keyframe has no say. With it, a keyframe at 10 followed by one at
    // 25 spans 15, and a last one at 10 with `end` 60 spans 50.
    if (!keyframe->stretch) return keyframe->length;
    const size_t next = static_cast<size_t>(k) + 1;
    const Keyframe* following = next < store->keyframes.size() ? store->keyframes[next] : nullptr;
    return (following != nullptr ? following->frame : end) - keyframe->frame;
}

void DrawWithOrigin(const SequenceDrawPass& pass, TrackEvalNode* nodes, const SequenceDrawPosition& at,
                    CSequence* sequence, bool nested) {
    if (sequence == nullptr) return;
    if (nested || (sequence->xOrigin == 0.0f && sequence->yOrigin == 0.0f)) {
        SequenceDraw_Tracks(pass, nodes, at, sequence->tracks.first, sequence);
        return;
    }
    SequenceWorldScope scope;
    float t[16];
    Matrix_Identity(t);
    t[12] = -sequence->xOrigin;
    t[13] = -sequence->yOrigin;
    scope.Prepend(t);
    SequenceDraw_Tracks(pass, nodes, at, sequence->tracks.first, sequence);
}

// Turns the head into an image index in steps: frames since the keyframe began, times a rate of
// images per parent frame, then wrapped by the sprite's own sequence or by its frame count.
// Overrides on the node can replace the time or the final index.
float GraphicImageIndex(const CSprite* sprite, const TrackEvalNode* node, const CSequence* parent,
                        const CKeyFrameStore* store, int32_t k, const SequenceDrawPosition& at) {
    const int32_t frames = sprite->frameCount;
    if (frames < 2) return 0.0f;
    const Keyframe* keyframe = store->keyframes[static_cast<size_t>(k)];
    // The end passed here is the largest finite float, so a stretched last keyframe has
    // practically no upper limit.
    const float key = keyframe->frame, span = SpanOf(store, k, 3.4028235e38f);
    // Time into the keyframe, held between 0 and the span: with a key at 10 and a span of 20, head
    // 17.5 gives 7.5 and head 40 gives 20.
    const float w = std::min(std::max(at.head, key), key + span) - key;
    const CSequence* own = sprite->sequence;
    double rate = 1.0;
    const double parentSpeed = parent->playbackSpeed;
    if (own != nullptr) {
        // Type 0 divides the sprite's speed by the parent's: 15 against 60 advances 0.25 images
        // per parent frame. Other types scale by the game's rate first: 0.5 at 60 FPS under a
        // parent speed of 30 gives 1.
        rate = own->playbackSpeedType != 0 ? own->playbackSpeed * (TimeSource_GetFPS() / parentSpeed)
                                           : own->playbackSpeed / parentSpeed;
    } else if (sprite->playbackSpeed != 0.0f) {
        rate = sprite->playbackSpeed;
        if (sprite->playbackSpeedType == 0) rate /= parentSpeed;
    }
    // A parent speed of 0 makes the division infinite or NaN; a rate of 0 holds the first position
    // instead of passing that on to the wrap.
    if (!std::isfinite(rate)) rate = 0.0;
    float position = static_cast<float>(rate * w);
    // The node's image head replaces the time since the keyframe but still goes through the rate.
    // A negative value leaves the keyframe time in use.
    if ((node->overrideFlags & EVAL_OVERRIDE_IMAGE_SPEED) != 0 && node->imageHead >= 0.0f) {
        position = static_cast<float>(node->imageHead * rate);
    }
    // An explicit index wins over everything computed above and is clamped, not wrapped: 7.9 on a
    // sprite of 6 frames gives 5.
    if ((node->overrideFlags & EVAL_OVERRIDE_IMAGE_INDEX) != 0) {
        return std::clamp(std::trunc(node->imageIndex), 0.0f, static_cast<float>(frames - 1));
    }
    if (own != nullptr) {
        // The wrap takes a direction, which comes from how the parent's head last moved; standing
        // still counts as forwards. Only the adjusted position is used afterwards.
        float direction = at.previous > at.head ? -1.0f : 1.0f;
        bool finished = false, wrapped = false;
        Sequence_WrapHeadPosition(own, &position, &direction, &finished, &wrapped);
        return SpriteSequence_FramesTrack(own) != nullptr ? SpriteSequence_FrameAt(own, position) : 0.0f;
    }
    return static_cast<float>(Sequence_WrapImageIndex(position, frames));
}

void DrawGraphic(const SequenceDrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track, CSequence* sequence,
                 const SequenceDrawPosition& at) {
    int32_t k = -1;
    CTrackKeyBase* key = SequenceDraw_ActiveKey(track, sequence, at.head, nullptr, &k);
    // The type test must come before the cast below, because the key is only known as its base
    // class.
    if (key == nullptr || key->keyType != SEQKEY_GRAPHIC) return;
    CSprite* sprite = Sprite_Data(static_cast<CGraphicTrackKey*>(key)->spriteIndex);
    if (sprite == nullptr) return;
    const float index = GraphicImageIndex(sprite, node, sequence, SequenceTrack_GetKeyframeStore(track), k, at);
    uint32_t colour;
    float alpha;
    SequenceDraw_ItemColour(pass, node, &colour, &alpha);
    float sx = 1.0f, sy = 1.0f;
    std::optional<SequenceWorldScope> unscaled;
    if (sprite->nineSlice != nullptr && sprite->nineSlice->enabled) {
        // Nine-slice sprites keep their slices' size: the node's scale leaves
        // the world matrix and becomes the sprite's own scale.
        const float* m = node->matrix;
        // The lengths of the matrix's first two rows are its x and y scale whatever the rotation:
        // a quarter turn at scale 2 has the row (0, 2), which still gives 2.
        const float nx = std::sqrt(m[0] * m[0] + m[1] * m[1]), ny = std::sqrt(m[4] * m[4] + m[5] * m[5]);
        const auto unit = [](float v) { return v >= 0.999f && v <= 1.001f; };
        // Scales within 0.001 of 1 skip the matrix change, and a scale of 0 must, since the world
        // matrix is divided by it below.
        if ((!unit(nx) || !unit(ny)) && nx != 0.0f && ny != 0.0f) {
            sx = nx;
            sy = ny;
            // Saves the world matrix before it is changed. The optional lives until the function
            // returns, so the matrix is put back only after the sprite is drawn.
            unscaled.emplace();
            float world[16];
            GR_Matrix_Get(MATRIX_WORLD, world);
            // Only this node's scale is divided out, so rotation and the scale of enclosing nodes
            // stay. The translation in elements 12 and 13 is untouched and keeps the sprite in
            // place.
            world[0] /= sx, world[1] /= sx, world[4] /= sy, world[5] /= sy;
            SequenceWorldScope::Set(world);
        }
    }
    // The origin grows with the scale taken from the matrix: an origin of 16 at sx 2 gives 32
    // before the layer offset is added.
    const float x = static_cast<float>(sprite->xOrigin) * sx + (pass.layer != nullptr ? pass.layer->xOffset : 0.0f);
    const float y = static_cast<float>(sprite->yOrigin) * sy + (pass.layer != nullptr ? pass.layer->yOffset : 0.0f);
    sprite->Draw(index, x, y, sx, sy, 0.0f, colour, alpha);
}

void DrawNested(const SequenceDrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track, CSequence* sequence,
                const SequenceDrawPosition& at) {
    Keyframe* keyframe = nullptr;
    int32_t k = -1;
    CTrackKeyBase* key = SequenceDraw_ActiveKey(track, sequence, at.head, &keyframe, &k);
    if (key == nullptr || key->keyType != SEQKEY_SEQUENCE) return;
    CSequence* nested = SequenceManager_GetSequence(static_cast<CSequenceTrackKey*>(key)->sequenceIndex);
    // A sequence whose key names itself would recurse without end.
    if (nested == nullptr || nested == sequence) return;
    // These three scopes extend the context path in this order and must stay open through the draw
    // below: instance tracks inside the nested sequence look up their bindings by the whole path.
    SequenceContextScope keyframeScope(keyframe);
    SequenceContextScope keyScope(key);
    SequenceContextScope sequenceScope(nested);
    const float f = keyframe->frame;
    const float span = SpanOf(SequenceTrack_GetKeyframeStore(track), k, sequence->length);
    const float whole = std::trunc(at.head);
    // The test uses the whole frame: a keyframe at 10 with span 5 shows for heads from 10 up to,
    // but not including, 15.
    if (!(f <= whole && whole < f + span)) return;
    // Heads become relative to the keyframe and stop at its last whole frame: with f 10 and span
    // 5, head 14.5 gives 4, and a previous head of 9 gives 0.
    float h = std::min(std::max(at.head, f), f + span - 1.0f) - f;
    float hp = std::min(std::max(at.previous, f), f + span - 1.0f) - f;
    float rate = 1.0f;
    // With parent type 0, nested speed 30 under parent speed 60 gives 0.5, so 4 parent frames are
    // 2 nested ones. A parent speed of 0 skips the division, keeps rate 1 and ignores the image
    // speed override.
    if (sequence->playbackSpeed != 0.0f) {
        rate = nested->playbackSpeed;
        if (sequence->playbackSpeedType == 0) rate /= sequence->playbackSpeed;
        if ((node->overrideFlags & EVAL_OVERRIDE_IMAGE_SPEED) != 0) rate *= node->imageSpeed;
    }
    h *= rate;
    hp *= rate;
    float direction = at.head < at.previous ? -1.0f : 1.0f;
    bool finished = false, wrapped = false;
    Sequence_WrapHeadPosition(nested, &h, &direction, &finished, &wrapped);
    // The nested sequence's nodes hang below this track's node, so the walk starts at firstChild
    // with the nested sequence's own track list.
    DrawWithOrigin(pass, node->firstChild, {h, hp, direction}, nested, true);
}

// Bit 0x10 must be set and bits 0x1, 0x2 and 0x100000 clear; other bits do not matter. 0x10
// passes, 0x11 fails.
bool DrawableInstance(const CInstance* instance) { return (instance->m_instanceFlags & 0x100013u) == 0x10u; }

void DrawBoundInstances(const SequenceDrawPass& pass, CSequenceBaseTrack* track, CSequence* sequence,
                        const SequenceDrawPosition& at) {
    Keyframe* keyframe = nullptr;
    if (SequenceDraw_ActiveKey(track, sequence, at.head, &keyframe, nullptr) == nullptr || keyframe == nullptr) return;
    SequenceWorldScope scope;
    float identity[16];
    Matrix_Identity(identity);
    // The track's transform is dropped while instances draw; the scope brings it back on return.
    SequenceWorldScope::Set(identity);
    // Draw events may change the keyframe: walk its channels as they were.
    const KeyChannelMap channels = keyframe->channels;
    for (const auto& [channel, key] : channels) {
        (void)channel;
        if (key == nullptr) continue;
        // The path the instance was bound under: the keyframe, then the key.
        SequenceContextScope keyframeScope(keyframe);
        SequenceContextScope keyScope(key);
        // The path is copied while both scopes are open. They close at the end of each pass, so
        // the next key starts from the same base path.
        const SequenceTrackPath path(SequenceContext_Entries(), SequenceContext_Entries() + SequenceContext_Depth());
        const auto found = pass.instance->instanceBindings.find(path);
        if (found == pass.instance->instanceBindings.end() || found->second.instance < 0) continue;
        CInstance* bound = Instance_Find(found->second.instance);
        if (bound == nullptr || (bound->m_instanceFlags & INSTANCE_FLAG_DRAWN_BY_SEQUENCE) == 0 ||
            !DrawableInstance(bound)) {
            continue;
        }
        // A draw event replaces the default sprite drawing, so an instance that has one must draw
        // its sprite itself.
        if (bound->m_pObject != nullptr && bound->m_pObject->HasEvent(EVENT_DRAW_TYPE, DRAW_EVENT_DRAW)) {
            RoomDrawState& state = RoomDraw_State();
            state.drawingInstance = bound;
            Event_Perform(bound, bound, EVENT_DRAW_TYPE, DRAW_EVENT_DRAW);
            state.drawingInstance = nullptr;
        } else if (CSprite* sprite = Sprite_Data(bound->m_spriteIndex)) {
            if ((bound->m_instanceFlags & INSTANCE_FLAG_SIMPLE_DRAW) != 0) {
                sprite->DrawInstanceSimple(bound);
            } else {
                sprite->DrawInstance(bound);
            }
        }
    }
}

// A particle track draws the particle system held for it, tinted as items are.
void DrawParticles(const SequenceDrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track, CSequence* sequence,
                   const SequenceDrawPosition& at) {
    uint32_t colour;
    float alpha;
    SequenceDraw_ItemColour(pass, node, &colour, &alpha);
    Physics_Provider().DrawParticleTrack(pass.instance, track, sequence, at.head, colour, alpha);
}

// Runs with the node's matrix already in the world matrix. Types without a case draw nothing
// themselves, but the caller still walks their sub-tracks.
void DrawTrack(const SequenceDrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track, CSequence* sequence,
               const SequenceDrawPosition& at) {
    switch (track->type) {
        case TRACK_GRAPHIC: DrawGraphic(pass, node, track, sequence, at); break;
        case TRACK_SEQUENCE: DrawNested(pass, node, track, sequence, at); break;
        case TRACK_CLIPMASK: SequenceDraw_ClipMask(pass, node, track, sequence, at); break;
        case TRACK_INSTANCE: DrawBoundInstances(pass, track, sequence, at); break;
        case TRACK_TEXT: SequenceDraw_Text(pass, node, track, sequence, at); break;
        case TRACK_PARTICLE: DrawParticles(pass, node, track, sequence, at); break;
        default: break;
    }
}

}  // namespace

void SequenceDraw_Tracks(const SequenceDrawPass& pass, TrackEvalNode* nodes, const SequenceDrawPosition& at,
                         CSequenceBaseTrack* first, CSequence* sequence) {
    TrackEvalNode* node = nodes;
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->next) {
        const bool parameter = SequenceDraw_IsParameterTrack(track->type), disabled = !SequenceTrack_IsEnabled(track);
        // Parameter and disabled tracks have no evaluated node, so the node cursor must not move
        // for them. With a graphic, a real and another graphic track, the second graphic takes the
        // second node.
        if (parameter || disabled) continue;
        if (!SequenceTrack_IsVisible(track)) {
            // A hidden track does have a node: stepping past it keeps later tracks paired with
            // theirs, while its whole subtree is skipped.
            if (node != nullptr) node = node->next;
            continue;
        }
        SequenceContextScope scope(track);
        // Mask and subject tracks are drawn by their clip-mask parent, which sets the stencil up
        // around them.
        if (track->type != TRACK_CLIPMASK_MASK && track->type != TRACK_CLIPMASK_SUBJECT && node != nullptr) {
            SequenceWorldScope world;
            world.Prepend(node->matrix);
            DrawTrack(pass, node, track, sequence, at);
            // Clip-mask and sequence tracks have already walked their children in DrawTrack.
            // Others do so here, inside the world scope, so children inherit this node's
            // transform.
            if (track->subTracks.first != nullptr && track->type != TRACK_CLIPMASK && track->type != TRACK_SEQUENCE) {
                SequenceDraw_Tracks(pass, node->firstChild, at, track->subTracks.first, sequence);
            }
        }
        if (node != nullptr) node = node->next;
    }
}

void Sequence_DrawInstanceTracks(const CullRect* region, CLayer* layer, CLayerSequenceElement* element,
                                 int32_t instanceIndex) {
    CSequenceInstance* instance = SequenceManager_GetInstance(instanceIndex);
    if (instance == nullptr || element == nullptr) return;
    CSequence* sequence = SequenceManager_GetSequence(instance->sequenceIndex);
    if (sequence == nullptr) return;
    const SequenceDrawPass pass{region, layer, element, instance};
    // The root sequence is the first entry this draw adds to the context path, ahead of the tracks
    // and keys pushed during the walk.
    SequenceContextScope scope(sequence);
    SequenceDraw_Tracks(pass, instance->firstNode,
                        {instance->headPosition, instance->previousHeadPosition, instance->headDirection},
                        sequence->tracks.first, sequence);
}
