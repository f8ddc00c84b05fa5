// Drawing a sequence element's evaluated tracks on its layer: sprites of
// graphic tracks, nested sequences, clip masks through the stencil, the
// instances of instance tracks and text tracks, under the world matrix the
// room draw set up for the element.
#include "engine/sequence/sequence_draw.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/core/time_source.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/text_draw.h"
#include "engine/graphics/text_paragraphs.h"
#include "engine/graphics/view.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer_types.h"
#include "engine/room/room_draw.h"
#include "engine/room/sequence_element.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/sequence/sprite_sequence.h"
#include "engine/value/instance.h"

namespace {

// Comparison functions and stencil operations of the render states.
constexpr uint32_t kCmpEqual = 3, kCmpLessEqual = 4, kCmpGreater = 5;
constexpr uint32_t kOpKeep = 1, kOpZero = 2, kOpReplace = 3, kOpIncrement = 7, kOpDecrement = 8;
// An entry of the text clip's saved states that is never written back.
constexpr uint32_t kUnset = 0xCAFEBABE;

struct DrawPass {
    const CullRect* region;
    CLayer* layer;
    CLayerSequenceElement* element;
    CSequenceInstance* instance;
};

struct Position {
    float head, previous, direction;
};

// Saves the world matrix on entry and puts it back on exit.
class WorldScope {
public:
    WorldScope() { GR_Matrix_Get(MATRIX_WORLD, m_saved); }
    ~WorldScope() {
        GR_Matrix_Set(MATRIX_WORLD, m_saved);
        GR_View_MarkFrustumDirty();
    }
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;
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

int32_t g_clipLevel = 0;

void SetState(int id, uint32_t value) { GR_RenderStates().SetRenderState(id, value); }
uint32_t GetState(int id) { return GR_RenderStates().GetRenderState(id); }

bool IsParameterTrack(const CSequenceBaseTrack* track) {
    return track->type >= TRACK_REAL && track->type <= TRACK_STRING;
}

// The item colour: the element's blend channels times the node's colour
// factor (multiply plus add), and its alpha.
void ItemColour(const DrawPass& pass, const TrackEvalNode* node, uint32_t* colour, float* alpha) {
    const uint32_t blend = static_cast<uint32_t>(pass.element->blendColour);
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const float factor = node->colourMultiply[c] + node->colourAdd[c];
        float v = static_cast<float>((blend >> (8 * c)) & 0xFF) * factor;
        v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 255.0f);
        out |= static_cast<uint32_t>(v) << (8 * c);
    }
    *colour = out;
    const float a = (node->colourMultiply[3] + node->colourAdd[3]) * pass.element->alpha;
    *alpha = std::clamp(std::isnan(a) ? 0.0f : a, 0.0f, 1.0f);
}

// The active keyframe's first key at the head, or null.
CTrackKeyBase* ActiveKey(CSequenceBaseTrack* track, const CSequence* sequence, float head, Keyframe** keyframeOut,
                         int32_t* indexOut) {
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    if (store == nullptr) return nullptr;
    const int32_t k = Keyframe_FindAt(store, head, sequence->length);
    if (k < 0) return nullptr;
    Keyframe* keyframe = store->keyframes[static_cast<size_t>(k)];
    if (keyframe == nullptr) return nullptr;
    if (keyframeOut != nullptr) *keyframeOut = keyframe;
    if (indexOut != nullptr) *indexOut = k;
    return keyframe->First();
}

// The keyframe's span: its length, or stretched to the next keyframe (the
// last to `end`).
float SpanOf(const CKeyFrameStore* store, int32_t k, float end) {
    const Keyframe* keyframe = store->keyframes[static_cast<size_t>(k)];
    if (!keyframe->stretch) return keyframe->length;
    const size_t next = static_cast<size_t>(k) + 1;
    const Keyframe* following = next < store->keyframes.size() ? store->keyframes[next] : nullptr;
    return (following != nullptr ? following->frame : end) - keyframe->frame;
}

void DrawTracks(const DrawPass& pass, TrackEvalNode* nodes, const Position& at, CSequenceBaseTrack* first,
                CSequence* sequence);

void DrawWithOrigin(const DrawPass& pass, TrackEvalNode* nodes, const Position& at, CSequence* sequence,
                    bool nested) {
    if (sequence == nullptr) return;
    if (nested || (sequence->xOrigin == 0.0f && sequence->yOrigin == 0.0f)) {
        DrawTracks(pass, nodes, at, sequence->tracks.first, sequence);
        return;
    }
    WorldScope scope;
    float t[16];
    Matrix_Identity(t);
    t[12] = -sequence->xOrigin;
    t[13] = -sequence->yOrigin;
    scope.Prepend(t);
    DrawTracks(pass, nodes, at, sequence->tracks.first, sequence);
}

float GraphicImageIndex(const CSprite* sprite, const TrackEvalNode* node, const CSequence* parent,
                        const CKeyFrameStore* store, int32_t k, const Position& at) {
    const int32_t frames = sprite->frameCount;
    if (frames < 2) return 0.0f;
    const Keyframe* keyframe = store->keyframes[static_cast<size_t>(k)];
    const float key = keyframe->frame, span = SpanOf(store, k, 3.4028235e38f);
    const float w = std::min(std::max(at.head, key), key + span) - key;
    const CSequence* own = sprite->sequence;
    double rate = 1.0;
    const double parentSpeed = parent->playbackSpeed;
    if (own != nullptr) {
        rate = own->playbackSpeedType != 0 ? own->playbackSpeed * (TimeSource_GetFPS() / parentSpeed)
                                           : own->playbackSpeed / parentSpeed;
    } else if (sprite->playbackSpeed != 0.0f) {
        rate = sprite->playbackSpeed;
        if (sprite->playbackSpeedType == 0) rate /= parentSpeed;
    }
    if (!std::isfinite(rate)) rate = 0.0;
    float position = static_cast<float>(rate * w);
    if ((node->overrideFlags & EVAL_OVERRIDE_IMAGE_SPEED) != 0 && node->imageHead >= 0.0f) {
        position = static_cast<float>(node->imageHead * rate);
    }
    if ((node->overrideFlags & EVAL_OVERRIDE_IMAGE_INDEX) != 0) {
        return std::clamp(std::trunc(node->imageIndex), 0.0f, static_cast<float>(frames - 1));
    }
    if (own != nullptr) {
        float direction = at.previous > at.head ? -1.0f : 1.0f;
        bool finished = false, wrapped = false;
        Sequence_WrapHeadPosition(own, &position, &direction, &finished, &wrapped);
        return SpriteSequence_FramesTrack(own) != nullptr ? SpriteSequence_FrameAt(own, position) : 0.0f;
    }
    return static_cast<float>(Sequence_WrapImageIndex(position, frames));
}

void DrawGraphic(const DrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track, CSequence* sequence,
                 const Position& at) {
    int32_t k = -1;
    CTrackKeyBase* key = ActiveKey(track, sequence, at.head, nullptr, &k);
    if (key == nullptr || key->keyType != SEQKEY_GRAPHIC) return;
    CSprite* sprite = Sprite_Data(static_cast<CGraphicTrackKey*>(key)->spriteIndex);
    if (sprite == nullptr) return;
    const float index = GraphicImageIndex(sprite, node, sequence, SequenceTrack_GetKeyframeStore(track), k, at);
    uint32_t colour;
    float alpha;
    ItemColour(pass, node, &colour, &alpha);
    float sx = 1.0f, sy = 1.0f;
    std::optional<WorldScope> unscaled;
    if (sprite->nineSlice != nullptr && sprite->nineSlice->enabled) {
        // Nine-slice sprites keep their slices' size: the node's scale leaves
        // the world matrix and becomes the sprite's own scale.
        const float* m = node->matrix;
        const float nx = std::sqrt(m[0] * m[0] + m[1] * m[1]), ny = std::sqrt(m[4] * m[4] + m[5] * m[5]);
        const auto unit = [](float v) { return v >= 0.999f && v <= 1.001f; };
        if ((!unit(nx) || !unit(ny)) && nx != 0.0f && ny != 0.0f) {
            sx = nx;
            sy = ny;
            unscaled.emplace();
            float world[16];
            GR_Matrix_Get(MATRIX_WORLD, world);
            world[0] /= sx, world[1] /= sx, world[4] /= sy, world[5] /= sy;
            WorldScope::Set(world);
        }
    }
    const float x = static_cast<float>(sprite->xOrigin) * sx + (pass.layer != nullptr ? pass.layer->xOffset : 0.0f);
    const float y = static_cast<float>(sprite->yOrigin) * sy + (pass.layer != nullptr ? pass.layer->yOffset : 0.0f);
    sprite->Draw(index, x, y, sx, sy, 0.0f, colour, alpha);
}

void DrawNested(const DrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track, CSequence* sequence,
                const Position& at) {
    Keyframe* keyframe = nullptr;
    int32_t k = -1;
    CTrackKeyBase* key = ActiveKey(track, sequence, at.head, &keyframe, &k);
    if (key == nullptr || key->keyType != SEQKEY_SEQUENCE) return;
    CSequence* nested = SequenceManager_GetSequence(static_cast<CSequenceTrackKey*>(key)->sequenceIndex);
    if (nested == nullptr || nested == sequence) return;
    SequenceContextScope keyframeScope(keyframe);
    SequenceContextScope keyScope(key);
    SequenceContextScope sequenceScope(nested);
    const float f = keyframe->frame;
    const float span = SpanOf(SequenceTrack_GetKeyframeStore(track), k, sequence->length);
    const float whole = std::trunc(at.head);
    if (!(f <= whole && whole < f + span)) return;
    float h = std::min(std::max(at.head, f), f + span - 1.0f) - f;
    float hp = std::min(std::max(at.previous, f), f + span - 1.0f) - f;
    float rate = 1.0f;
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
    DrawWithOrigin(pass, node->firstChild, {h, hp, direction}, nested, true);
}

// The first sub-track of the type and its node, walking nodes as the
// evaluation made them.
CSequenceBaseTrack* FindPart(CSequenceBaseTrack* track, TrackEvalNode* nodes, int32_t type, TrackEvalNode** node) {
    *node = nullptr;
    TrackEvalNode* cursor = nodes;
    for (CSequenceBaseTrack* t = track->subTracks.first; t != nullptr; t = t->next) {
        if (IsParameterTrack(t) || !SequenceTrack_IsEnabled(t)) continue;
        if (t->type == type) {
            *node = cursor;
            return t;
        }
        if (cursor != nullptr) cursor = cursor->next;
    }
    return nullptr;
}

void DrawPart(const DrawPass& pass, CSequenceBaseTrack* part, TrackEvalNode* node, CSequence* sequence,
              const Position& at) {
    if (part == nullptr || node == nullptr) return;
    SequenceContextScope scope(part);
    WorldScope world;
    world.Prepend(node->matrix);
    DrawTracks(pass, node->firstChild, at, part->subTracks.first, sequence);
}

void MaskStates() {
    SetState(RS_ALPHATESTENABLE, 1);
    SetState(RS_ALPHAREF, 0);
    SetState(RS_ALPHAFUNC, kCmpGreater);
    SetState(RS_COLORWRITEENABLE, 0);
    SetState(RS_ZWRITEENABLE, 0);
}

void DrawClipMask(const DrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track, CSequence* sequence,
                  const Position& at) {
    TrackEvalNode *maskNode, *subjectNode;
    CSequenceBaseTrack* mask = FindPart(track, node->firstChild, TRACK_CLIPMASK_MASK, &maskNode);
    CSequenceBaseTrack* subject = FindPart(track, node->firstChild, TRACK_CLIPMASK_SUBJECT, &subjectNode);
    RenderStateManager& states = GR_RenderStates();
    if (g_clipLevel == 0) states.SaveStates();
    const uint32_t colourWrite = GetState(RS_COLORWRITEENABLE), zWrite = GetState(RS_ZWRITEENABLE);
    const uint32_t alphaTest = GetState(RS_ALPHATESTENABLE), alphaRef = GetState(RS_ALPHAREF);
    const uint32_t alphaFunc = GetState(RS_ALPHAFUNC);
    // Mask: every level's pixels inside the mask count one up.
    MaskStates();
    SetState(RS_STENCILENABLE, 1);
    SetState(RS_STENCILFUNC, kCmpEqual);
    SetState(RS_STENCILREF, static_cast<uint32_t>(g_clipLevel));
    SetState(RS_STENCILPASS, kOpIncrement);
    ++g_clipLevel;
    DrawPart(pass, mask, maskNode, sequence, at);
    --g_clipLevel;
    SetState(RS_COLORWRITEENABLE, colourWrite);
    SetState(RS_ZWRITEENABLE, zWrite);
    SetState(RS_ALPHATESTENABLE, alphaTest);
    SetState(RS_ALPHAREF, alphaRef);
    SetState(RS_ALPHAFUNC, alphaFunc);
    // Subject: only where this and every enclosing mask cover.
    SetState(RS_STENCILREF, static_cast<uint32_t>(g_clipLevel + 1));
    SetState(RS_STENCILPASS, kOpKeep);
    ++g_clipLevel;
    DrawPart(pass, subject, subjectNode, sequence, at);
    --g_clipLevel;
    // Unmask: the mask's pixels count down again.
    SetState(RS_STENCILREF, static_cast<uint32_t>(g_clipLevel + 1));
    SetState(RS_STENCILPASS, kOpDecrement);
    MaskStates();
    ++g_clipLevel;
    DrawPart(pass, mask, maskNode, sequence, at);
    --g_clipLevel;
    if (g_clipLevel == 0) {
        states.RestoreStates(true);
    } else {
        SetState(RS_COLORWRITEENABLE, colourWrite);
        SetState(RS_ZWRITEENABLE, zWrite);
        SetState(RS_ALPHATESTENABLE, alphaTest);
        SetState(RS_ALPHAREF, alphaRef);
        SetState(RS_ALPHAFUNC, alphaFunc);
        SetState(RS_STENCILREF, static_cast<uint32_t>(g_clipLevel));
        SetState(RS_STENCILFUNC, kCmpEqual);
        SetState(RS_STENCILPASS, kOpKeep);
    }
}

bool DrawableInstance(const CInstance* instance) { return (instance->m_instanceFlags & 0x100013u) == 0x10u; }

void DrawBoundInstances(const DrawPass& pass, CSequenceBaseTrack* track, CSequence* sequence, const Position& at) {
    Keyframe* keyframe = nullptr;
    if (ActiveKey(track, sequence, at.head, &keyframe, nullptr) == nullptr || keyframe == nullptr) return;
    WorldScope scope;
    float identity[16];
    Matrix_Identity(identity);
    WorldScope::Set(identity);
    // Draw events may change the keyframe: walk its channels as they were.
    const KeyChannelMap channels = keyframe->channels;
    for (const auto& [channel, key] : channels) {
        (void)channel;
        if (key == nullptr) continue;
        // The path the instance was bound under: the keyframe, then the key.
        SequenceContextScope keyframeScope(keyframe);
        SequenceContextScope keyScope(key);
        const SequenceTrackPath path(SequenceContext_Entries(), SequenceContext_Entries() + SequenceContext_Depth());
        const auto found = pass.instance->instanceBindings.find(path);
        if (found == pass.instance->instanceBindings.end() || found->second.instance < 0) continue;
        CInstance* bound = Instance_Find(found->second.instance);
        if (bound == nullptr || (bound->m_instanceFlags & INSTANCE_FLAG_DRAWN_BY_SEQUENCE) == 0 ||
            !DrawableInstance(bound)) {
            continue;
        }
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

// The saved stencil states of open text clips.
struct TextClip {
    uint32_t saved[9];
    int32_t open = 0;
};
TextClip g_textClip;
constexpr int kTextClipStates[9] = {RS_STENCILREF,     RS_STENCILENABLE,  RS_STENCILFUNC,
                                    RS_STENCILPASS,    RS_COLORWRITEENABLE, RS_ZWRITEENABLE,
                                    RS_ALPHATESTENABLE, RS_ALPHAREF,       RS_ALPHAFUNC};

void TextAlphaTest() {
    if (g_textClip.saved[6] == 1) return;
    SetState(RS_ALPHATESTENABLE, 1);
    SetState(RS_ALPHAREF, 0);
    SetState(RS_ALPHAFUNC, kCmpGreater);
}

void DrawClippedText(const TextLineList& lines, float frameWidth, float frameHeight, float characterSpacing) {
    if (g_textClip.open == 0) {
        for (int i = 0; i < 9; ++i) g_textClip.saved[i] = GetState(kTextClipStates[i]);
        SetState(RS_STENCILENABLE, 1);
    }
    const int32_t before = g_textClip.open++;
    const bool only = before == 0;
    SetState(RS_STENCILREF, static_cast<uint32_t>(before + 1));
    SetState(RS_STENCILFUNC, kCmpGreater);
    SetState(RS_STENCILPASS, kOpReplace);
    SetState(RS_COLORWRITEENABLE, 0);
    SetState(RS_ZWRITEENABLE, 0);
    TextAlphaTest();
    GR_Draw_Rectangle(0, 0, frameWidth + 1, frameHeight + 1, false);
    SetState(RS_STENCILPASS, kOpIncrement);
    SetState(RS_STENCILFUNC, only ? kCmpLessEqual : kCmpEqual);
    SetState(RS_COLORWRITEENABLE, only ? g_textClip.saved[4] : 0);
    SetState(RS_ZWRITEENABLE, only ? g_textClip.saved[5] : 0);
    if (g_textClip.saved[6] != 1) {
        SetState(RS_ALPHATESTENABLE, g_textClip.saved[6]);
        SetState(RS_ALPHAREF, g_textClip.saved[7]);
        SetState(RS_ALPHAFUNC, g_textClip.saved[8]);
    }
    Text_DrawItems(0, 0, lines, characterSpacing);
    TextAlphaTest();
    SetState(RS_STENCILPASS, kOpZero);
    SetState(RS_STENCILFUNC, kCmpEqual);
    SetState(RS_COLORWRITEENABLE, 0);
    SetState(RS_ZWRITEENABLE, 0);
    GR_Draw_Rectangle(0, 0, frameWidth + 1, frameHeight + 1, false);
    --g_textClip.open;
    if (g_textClip.open == 0) {
        for (int i = 0; i < 9; ++i) {
            if (g_textClip.saved[i] != kUnset) SetState(kTextClipStates[i], g_textClip.saved[i]);
        }
    } else {
        SetState(RS_STENCILREF, static_cast<uint32_t>(g_textClip.open));
        SetState(RS_STENCILFUNC, kCmpGreater);
        SetState(RS_STENCILPASS, kOpReplace);
    }
}

void DrawText(const DrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track, CSequence* sequence,
              const Position& at) {
    CTrackKeyBase* key = ActiveKey(track, sequence, at.head, nullptr, nullptr);
    if (key == nullptr || key->keyType != SEQKEY_TEXT) return;
    const auto* text = static_cast<const CTextTrackKey*>(key);
    const int32_t font = Text_GetFont();
    const uint32_t colour = GR_Draw_GetColourRGB();
    const float alpha = GR_Draw_GetAlpha();
    uint32_t itemColour;
    float itemAlpha;
    ItemColour(pass, node, &itemColour, &itemAlpha);
    Text_SetFont(text->fontIndex);
    GR_Draw_SetColour(itemColour);
    GR_Draw_SetAlpha(itemAlpha);
    const uint32_t own = node->ownParameters;
    const bool framed = (own & EVAL_PARAM_FRAME_SIZE) != 0;
    const float frameWidth = framed ? std::trunc(node->textValues[0]) : -1.0f;
    const float frameHeight = framed ? std::trunc(node->textValues[1]) : -1.0f;
    const float characterSpacing = (own & EVAL_PARAM_CHARACTER_SPACING) != 0 ? node->textValues[2] : 0.0f;
    const float lineSpacing = (own & EVAL_PARAM_LINE_SPACING) != 0 ? node->textValues[3] : 0.0f;
    const float paragraphSpacing = (own & EVAL_PARAM_PARAGRAPH_SPACING) != 0 ? node->textValues[4] : 0.0f;
    TextLineList lines;
    float width = 0, height = 0;
    const bool wrap = text->wrap != 0;
    Text_LayoutParagraphs(text->text ? text->text->c_str() : "", &lines, static_cast<int32_t>(frameWidth),
                          static_cast<int32_t>(frameHeight), text->alignment, wrap, characterSpacing, lineSpacing,
                          paragraphSpacing, &width, &height);
    if (wrap && (width > frameWidth + 2.0f || height > frameHeight + 2.0f)) {
        DrawClippedText(lines, frameWidth, frameHeight, characterSpacing);
    } else {
        Text_DrawItems(0, 0, lines, characterSpacing);
    }
    Text_SetFont(font);
    GR_Draw_SetColour(colour);
    GR_Draw_SetAlpha(alpha);
}

void DrawTrack(const DrawPass& pass, TrackEvalNode* node, CSequenceBaseTrack* track, CSequence* sequence,
               const Position& at) {
    switch (track->type) {
        case TRACK_GRAPHIC: DrawGraphic(pass, node, track, sequence, at); break;
        case TRACK_SEQUENCE: DrawNested(pass, node, track, sequence, at); break;
        case TRACK_CLIPMASK: DrawClipMask(pass, node, track, sequence, at); break;
        case TRACK_INSTANCE: DrawBoundInstances(pass, track, sequence, at); break;
        case TRACK_TEXT: DrawText(pass, node, track, sequence, at); break;
        // Particle tracks: the particle system held for the track is drawn here.
        default: break;
    }
}

void DrawTracks(const DrawPass& pass, TrackEvalNode* nodes, const Position& at, CSequenceBaseTrack* first,
                CSequence* sequence) {
    TrackEvalNode* node = nodes;
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->next) {
        const bool parameter = IsParameterTrack(track), disabled = !SequenceTrack_IsEnabled(track);
        if (parameter || disabled) continue;
        if (!SequenceTrack_IsVisible(track)) {
            if (node != nullptr) node = node->next;
            continue;
        }
        SequenceContextScope scope(track);
        if (track->type != TRACK_CLIPMASK_MASK && track->type != TRACK_CLIPMASK_SUBJECT && node != nullptr) {
            WorldScope world;
            world.Prepend(node->matrix);
            DrawTrack(pass, node, track, sequence, at);
            if (track->subTracks.first != nullptr && track->type != TRACK_CLIPMASK && track->type != TRACK_SEQUENCE) {
                DrawTracks(pass, node->firstChild, at, track->subTracks.first, sequence);
            }
        }
        if (node != nullptr) node = node->next;
    }
}

}  // namespace

void Sequence_DrawInstanceTracks(const CullRect* region, CLayer* layer, CLayerSequenceElement* element,
                                 int32_t instanceIndex) {
    CSequenceInstance* instance = SequenceManager_GetInstance(instanceIndex);
    if (instance == nullptr || element == nullptr) return;
    CSequence* sequence = SequenceManager_GetSequence(instance->sequenceIndex);
    if (sequence == nullptr) return;
    const DrawPass pass{region, layer, element, instance};
    SequenceContextScope scope(sequence);
    DrawTracks(pass, instance->firstNode, {instance->headPosition, instance->previousHeadPosition,
                                          instance->headDirection},
               sequence->tracks.first, sequence);
}
