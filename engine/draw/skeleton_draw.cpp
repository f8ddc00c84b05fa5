// Skeleton drawing: a posed skeleton into textured triangles of the vertex
// batch (colours of skeleton, slot, attachment and call; slot blend modes
// when enabled; the tint-black uniform; clipping attachments), the draw
// entry points of the sprite family and the draw_skeleton builtins, and the
// bounding polygons as lines.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/skeleton_instance.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/spine/spine_animation.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/spine/spine_skeleton.h"
#include "engine/assets/spine/spine_state.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/core/console.h"
#include "engine/core/time_source.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/skeleton_draw.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/object/instance.h"
#include "engine/value/instance.h"

namespace {

// Used to turn the draw angle from degrees into radians.
constexpr double kPi = 3.14159265358979323846;

using TintCache = DrawState::Skeleton::TintCache;

// The scratch vertices, tint cache and write counter live in the shared draw state, so they carry
// over from one skeleton draw to the next.
DrawState::Skeleton& SkeletonState() { return Draw_State().skeleton; }

// Grows the shared buffer to the next power of two, for example 9 floats to 16, and never shrinks
// it. Growing clears the contents and can move the storage, so callers fetch data() only after
// this call.
void EnsureScratch(size_t floats) {
    if (SkeletonState().scratch.size() >= floats) return;
    size_t capacity = 1;
    while (capacity < floats) capacity <<= 1;
    SkeletonState().scratch.assign(capacity, 0.0f);
}

// The GPU texture of an attachment's atlas page, or null.
GpuTexture* PageTexture(const SkAtlasRegion* region) {
    if (region == nullptr || region->page == nullptr) return nullptr;
    const auto* object = static_cast<const SkeletonPageTexture*>(region->page->rendererObject);
    if (object == nullptr) return nullptr;
    // A texture page entry takes precedence; the stored plain id is used only when there is none.
    const int32_t id = object->entry != nullptr ? TPageEntry_TextureId(object->entry) : object->textureId;
    TextureDrawView view;
    // A negative id or an unprepared texture gives null, and DrawSkeleton then skips the
    // attachment's triangles.
    if (id < 0 || !GR_Texture_PreparedView(id, &view)) return nullptr;
    return view.texture;
}

// Modes without a case of their own get the default pair, the same one DrawSkeleton starts from.
void BlendFactors(int mode, uint32_t* source, uint32_t* destination) {
    switch (mode) {
        case SK_BLEND_ADDITIVE: *source = 5; *destination = 2; return;
        case SK_BLEND_MULTIPLY: *source = 9; *destination = 6; return;
        case SK_BLEND_SCREEN: *source = 2; *destination = 4; return;
        default: *source = 5; *destination = 6; return;
    }
}

uint32_t ChannelByte(float value) {
    // The fraction is cut off, so 0.5 gives 127. Clamping keeps an out-of-range product from
    // spilling into the neighbouring channels once the byte is shifted: 1.5 gives 382 and is
    // limited to 255.
    const int v = int(value * 255.0f);
    return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// The temporary skeleton instance of a draw: the pose is built y-down.
std::unique_ptr<CSkeletonInstance> Temporary(const CSkeletonSprite* sprite) {
    // Has to precede the constructor, since the orientation is a global setting and not an
    // argument.
    SkSkeleton_SetYDown(true);
    return std::make_unique<CSkeletonInstance>(sprite);
}

}  // namespace

// Rises by one each time DrawSkeleton sends a tint to the shader; values skipped as unchanged do
// not count.
uint64_t SkeletonDraw_TintWrites() { return SkeletonState().tintWrites; }

// Walks the slots in draw order, turns each visible attachment into triangles, clips them if a
// clip is active, rotates them about (cx, cy) and appends them to the vertex batch. The skeleton
// must already be posed, because only its current state is read. The angle is in degrees, and the
// low byte of colour is red.
void CSkeletonSprite::DrawSkeleton(const SkSkeleton* skeleton, uint32_t colour, float alpha, float angle, float cx,
                                   float cy) {
    if (skeleton == nullptr) return;
    RenderStateManager& rs = GR_RenderStates();
    // Read once, so that saving, setting and restoring the blend states all follow the same
    // decision.
    const bool blendModes = Draw_SkeletonBlendModes();
    uint32_t kept[4] = {0, 0, 0, 0};
    if (blendModes) {
        kept[0] = rs.GetRenderState(RS_SRCBLEND);
        kept[1] = rs.GetRenderState(RS_DESTBLEND);
        kept[2] = rs.GetRenderState(RS_SRCBLENDALPHA);
        kept[3] = rs.GetRenderState(RS_DESTBLENDALPHA);
    }
    const float drawR = float(colour & 0xFF) / 255.0f, drawG = float((colour >> 8) & 0xFF) / 255.0f;
    const float drawB = float((colour >> 16) & 0xFF) / 255.0f;
    TintCache& tint = SkeletonState().tint;
    const CShader* shader = Shader_Pending();
    // The uniform is looked up by name only when the pending shader differs from the cached one.
    // The force flag then makes the first tint go out even if it equals the last value, which was
    // sent to another shader.
    if (shader != tint.shader) {
        tint.shader = shader;
        tint.handle = shader != nullptr ? Shader_GetUniform(shader, "qx_SpineTintBlackColour") : -1;
        tint.force = true;
    }
    // The minus sign makes positive angles turn counter-clockwise on a y-down screen. At 90
    // degrees the cosine is 0 and the sine -1, so a point 10 to the right of the pivot lands 10
    // above it.
    const double r = -double(angle) * kPi / 180.0, cosR = std::cos(r), sinR = std::sin(r);
    const float depth = GR_GetDepth();
    // Splits a region's four corners into the triangles 0-1-2 and 2-3-0.
    static const unsigned short kQuad[6] = {0, 1, 2, 2, 3, 0};

    for (const SkSlot* slot : skeleton->drawOrder) {
        const SkAttachment* attachment = slot->attachment;
        if (attachment == nullptr) {
            // The clipper must hear of empty slots too, since a clip may be set to end at one of
            // them.
            if (clipper) clipper->ClipEnd(*slot);
            continue;
        }
        if (blendModes) {
            uint32_t source = 5, destination = 6;
            BlendFactors(slot->data->blendMode, &source, &destination);
            // Colour and alpha use the same factor pair, so all four states change together and
            // all four were saved above.
            rs.SetRenderState(RS_SRCBLEND, source);
            rs.SetRenderState(RS_SRCBLENDALPHA, source);
            rs.SetRenderState(RS_DESTBLEND, destination);
            rs.SetRenderState(RS_DESTBLENDALPHA, destination);
        }
        SkColor attachmentColour;
        // These stay empty for an attachment type not handled below. Its triangle count remains 0,
        // so nothing is drawn, but the slot still reaches ClipEnd.
        const SkAtlasRegion* region = nullptr;
        const float* vertices = nullptr;
        const float* uvs = nullptr;
        const unsigned short* triangles = nullptr;
        int triangleCount = 0;
        if (attachment->type == SK_ATTACHMENT_REGION) {
            const auto* a = static_cast<const SkRegionAttachment*>(attachment);
            attachmentColour = a->color;
            region = a->region;
            // Four corners of x and y make 8 floats.
            EnsureScratch(8);
            SkRegion_ComputeWorldVertices(a, *slot->bone, SkeletonState().scratch.data(), 0, 2);
            vertices = SkeletonState().scratch.data();
            uvs = a->uvs;
            triangles = kQuad;
            triangleCount = 2;
        } else if (attachment->type == SK_ATTACHMENT_MESH) {
            const auto* a = static_cast<const SkMeshAttachment*>(attachment);
            attachmentColour = a->color;
            region = a->region;
            // The length counts floats, not vertices, so it is the buffer size needed for x and y
            // pairs.
            EnsureScratch(size_t(a->worldVerticesLength));
            SkVertex_ComputeWorldVertices(a, *slot, *skeleton, 0, a->worldVerticesLength, SkeletonState().scratch.data(), 0, 2);
            vertices = SkeletonState().scratch.data();
            uvs = a->uvs.data();
            triangles = a->triangles.data();
            // Three indices make one triangle.
            triangleCount = int(a->triangles.size() / 3);
        } else if (attachment->type == SK_ATTACHMENT_CLIPPING) {
            // Created at the first clipping attachment and kept in the sprite, so later draws
            // reuse it. Skeletons without clipping never allocate one, hence the null checks
            // around the other uses.
            if (clipper == nullptr) clipper = new SkClipper();
            clipper->ClipStart(*slot, *skeleton, static_cast<const SkClippingAttachment*>(attachment));
            // Skips the ClipEnd at the bottom of the loop, because the clip opened here is meant
            // for the slots that follow. A clipping attachment draws nothing itself.
            continue;
        }
        const SkColor& sc = skeleton->color;
        const SkColor& slotColour = slot->color;
        // Each channel is the product of its skeleton, slot, attachment and call factors, packed
        // with red lowest and alpha highest. With a slot red of 0.5 and the others at 1, the low
        // byte becomes 127.
        const uint32_t packed =
            ChannelByte(sc.r * slotColour.r * attachmentColour.r * drawR) |
            ChannelByte(sc.g * slotColour.g * attachmentColour.g * drawG) << 8 |
            ChannelByte(sc.b * slotColour.b * attachmentColour.b * drawB) << 16 |
            ChannelByte(sc.a * slotColour.a * attachmentColour.a * alpha) << 24;
        if (tint.shader != nullptr && tint.handle != -1) {
            // A slot without a dark colour sends zero for red, green and blue, so the tint of an
            // earlier slot does not carry over to it.
            const SkColor dark = slot->hasDarkColor ? slot->darkColor : SkColor{0, 0, 0, 0};
            const float value[4] = {drawR * dark.r, drawG * dark.g, drawB * dark.b, alpha};
            // Rewriting the uniform costs a flush, so it happens only when the four values differ
            // from the last ones sent or the shader has changed.
            if (tint.force || std::memcmp(value, tint.last, sizeof(value)) != 0) {
                // Triangles queued so far belong to the previous tint and must be drawn before the
                // uniform changes.
                VertexBuilder_Flush();
                std::memcpy(tint.last, value, sizeof(value));
                Shader_SetUniformFArray(tint.handle, 4, value);
                ++SkeletonState().tintWrites;
                tint.force = false;
            }
        }
        // From here the pointers refer to the clipper's own arrays instead of the scratch buffer.
        // Clipping can change the number of triangles, even to 0, so the count is taken again from
        // its index list.
        if (triangleCount > 0 && clipper != nullptr && clipper->IsClipping()) {
            clipper->ClipTriangles(vertices, triangles, triangleCount, uvs);
            vertices = clipper->clippedVertices.data();
            uvs = clipper->clippedUVs.data();
            triangles = clipper->clippedTriangles.data();
            triangleCount = int(clipper->clippedTriangles.size() / 3);
        }
        // With no triangles left, the page texture is not looked up at all.
        GpuTexture* texture = triangleCount > 0 ? PageTexture(region) : nullptr;
        if (texture != nullptr) {
            // The batch receives plain vertices without indices, so shared corners are written
            // again for each triangle: a region of 2 triangles takes 6 vertices, not 4.
            const int32_t count = triangleCount * 3;
            auto* v = static_cast<VertexTextured*>(VertexBuilder_Alloc(PRIM_TRIANGLELIST, texture, VERTEX_FORMAT_TEXTURED, count));
            if (v != nullptr) {
                for (int32_t k = 0; k < count; ++k) {
                    const int n = triangles[k];
                    // Moves the point so that the pivot is the origin; after the rotation cx and
                    // cy are added back.
                    const double px = double(vertices[2 * n]) - cx, py = double(vertices[2 * n + 1]) - cy;
                    v[k].u = uvs[2 * n];
                    v[k].v = uvs[2 * n + 1];
                    v[k].colour = packed;
                    v[k].x = float(px * cosR - py * sinR + cx);
                    v[k].y = float(px * sinR + py * cosR + cy);
                    v[k].z = depth;
                }
            }
        }
        // Called after the triangles are written, so the slot that ends a clip is itself still
        // clipped.
        if (clipper) clipper->ClipEnd(*slot);
    }
    // Closes a clip whose end slot was never reached, which would otherwise carry over into the
    // next skeleton drawn with this clipper.
    if (clipper) clipper->ClipEnd();
    if (blendModes) {
        // Puts back the four values saved on entry, so the last slot's blend mode does not affect
        // later drawing.
        rs.SetRenderState(RS_SRCBLEND, kept[0]);
        rs.SetRenderState(RS_DESTBLEND, kept[1]);
        rs.SetRenderState(RS_SRCBLENDALPHA, kept[2]);
        rs.SetRenderState(RS_DESTBLENDALPHA, kept[3]);
    }
}

void Skeleton_DrawBounds(const SkSkeletonBounds* bounds) {
    if (bounds == nullptr) return;
    auto line = [](float x1, float y1, float x2, float y2) {
        // With a shader pending, the line is built from textured vertices on a white texture, the
        // same vertex format the skeleton triangles use. Otherwise the ordinary line call does the
        // work.
        if (Shader_Pending() == nullptr) {
            GR_Draw_Line(x1, y1, x2, y2);
            return;
        }
        GpuTexture* white = GR_WhiteTexture();
        if (white == nullptr) return;
        auto* v = static_cast<VertexTextured*>(VertexBuilder_Alloc(PRIM_LINELIST, white, VERTEX_FORMAT_TEXTURED, 2));
        if (v == nullptr) return;
        const uint32_t colour = GR_Draw_GetColour();
        const float depth = GR_GetDepth();
        v[0] = VertexTextured{0, 0, colour, x1, y1, depth};
        v[1] = VertexTextured{0, 0, colour, x2, y2, depth};
    };
    // The bounding box is outlined first, as four lines, then each polygon.
    const float l = bounds->minX, t = bounds->minY, r = bounds->maxX, b = bounds->maxY;
    line(l, t, l, b);
    line(l, b, r, b);
    line(r, b, r, t);
    line(r, t, l, t);
    for (const auto& p : bounds->polygons) {
        // Points are stored as flat x, y pairs, so 8 floats are 4 points.
        const size_t n = p.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            // Joins the last point to the first: with n = 4, i = 3 gives j = 0. An empty polygon
            // never enters the loop, so there is no division by zero.
            const size_t j = (i + 1) % n;
            line(p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1]);
        }
    }
}

// --- entry points ----------------------------------------------------------------------------------

void CSkeletonSprite::Draw(float frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                           float alpha) {
    SkeletonBusyScope busy;
    // If the instance being drawn has its own skeleton animation, that state is updated and drawn,
    // so its animation and skin are kept. Otherwise DrawPose builds a temporary one with neither
    // named.
    CInstance* instance = Skeleton_DrawingInstance();
    CSkeletonInstance* state = instance ? Instance_GetSkeletonAnimation(instance) : nullptr;
    if (state != nullptr) {
        SkSkeleton_SetYDown(true);
        if (state->skeleton == nullptr) return;
        state->Update(frame, x, y, xscale, yscale, angle, instance, nullptr);
        DrawSkeleton(state->skeleton, colour, alpha, angle, state->skeleton->x, state->skeleton->y);
        // Comes after the skeleton so that the outlines are queued on top of it.
        if (state->drawCollision) Skeleton_DrawBounds(state->bounds);
        return;
    }
    DrawPose(nullptr, nullptr, frame, x, y, xscale, yscale, angle, colour, alpha, nullptr);
}

void CSkeletonSprite::DrawPose(const char* animation, const char* skin, float frame, float x, float y, float xscale,
                               float yscale, float angle, uint32_t colour, float alpha, CInstance* instance) {
    SkeletonBusyScope busy;
    SkSkeleton_SetYDown(true);
    CSkeletonInstance* state = instance ? Instance_GetSkeletonAnimation(instance) : nullptr;
    std::unique_ptr<CSkeletonInstance> temporary;
    // The unique_ptr owns the stand-alone state until the function returns, while state is just a
    // view of either that or the instance's own.
    if (state == nullptr) {
        temporary = Temporary(this);
        state = temporary.get();
    }
    const SkTrackEntry* before = state->animationState ? state->animationState->GetCurrent(0) : nullptr;
    // The animation pointer is copied now because the calls below may replace the track entry it
    // is read from.
    const SkAnimation* beforeAnimation = before ? before->animation : nullptr;
    if (animation != nullptr) {
        // When track 0 already reports the requested name, SetAnimation is not called, so drawing
        // the same pose each frame does not set the animation anew. The skin below is handled
        // alike.
        if (state->GetTrackAnimationName(0) != animation) state->SetAnimation(animation, true, nullptr);
    } else {
        state->SetAnimation(nullptr, true, nullptr);
    }
    if (skin != nullptr) {
        if (state->GetSkinName() != skin) state->SetSkin(skin);
    } else {
        state->SetSkin(nullptr);
    }
    const SkTrackEntry* after = state->animationState ? state->animationState->GetCurrent(0) : nullptr;
    // Marks the state dirty only if track 0 ended up with a different animation than it had on
    // entry; this must be settled before Update runs.
    if ((after ? after->animation : nullptr) != beforeAnimation) state->dirty = true;
    state->Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (state->skeleton) DrawSkeleton(state->skeleton, colour, alpha, angle, state->skeleton->x, state->skeleton->y);
}

void CSkeletonSprite::DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale,
                               float yscale, float angle, uint32_t colour, float alpha) {
    SkeletonBusyScope busy;
    std::unique_ptr<CSkeletonInstance> state = Temporary(this);
    if (state->skeleton == nullptr) return;
    // Animation and skin are set before the frame is worked out, since the durations are read from
    // the state they produce.
    state->SetAnimation(animation, true, nullptr);
    state->SetSkin(skin);
    const double speed = TimeSource_GetFPS();
    const SkTrackEntry* track = state->animationState->GetCurrent(0);
    const double F = track && track->animation ? track->animation->duration * speed : 0.0;
    const double duration = state->currentAnimation ? state->currentAnimation->duration : 0.0;
    // Turns seconds into the nearest frame number. A 2-second animation at 60 frames per second
    // has F = 120, so time 0.51 gives 30.6 and rounds to frame 31. Without an animation, or with a
    // zero duration, frame 0 is used and the division is avoided.
    const float frame = state->currentAnimation && duration > 0 ? float(std::floor(time / duration * F + 0.5)) : 0.0f;
    state->Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    DrawSkeleton(state->skeleton, colour, alpha, angle, state->skeleton->x, state->skeleton->y);
}

void CSkeletonSprite::DrawInstanceCopy(const CSkeletonInstance* source, const char* animation, const char* skin,
                                       float frame, float x, float y, float xscale, float yscale, float angle,
                                       uint32_t colour, float alpha) {
    if (source == nullptr) return;
    SkeletonBusyScope busy;
    SkSkeleton_SetYDown(true);
    // Works on a copy so that the new animation, skin and pose do not alter the source, which is
    // only read.
    auto copy = std::make_unique<CSkeletonInstance>();
    copy->CopyFrom(*source);
    if (copy->skeleton == nullptr) return;
    copy->SetAnimation(animation, true, nullptr);
    copy->SetSkin(skin);
    copy->Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (source->skeleton != nullptr) {
        // The attachments are carried over after the animation, skin and update, any of which
        // could replace them, so the copy shows what the source's slots hold now. A slot that is
        // empty in the source is passed with a null name.
        for (const SkSlot& slot : source->skeleton->slots) {
            const char* slotName = slot.data->name.c_str();
            copy->SetSlotAttachment(slotName, slot.attachment ? slot.attachment->name.c_str() : nullptr,
                                    slot.attachment != nullptr);
        }
    }
    DrawSkeleton(copy->skeleton, colour, alpha, angle, copy->skeleton->x, copy->skeleton->y);
}

void CSkeletonSprite::DrawCollision(const char* animation, float frame, float x, float y, float xscale, float yscale,
                                    float angle, const CSprite* sprite) {
    SkeletonBusyScope busy;
    std::unique_ptr<CSkeletonInstance> state = Temporary(this);
    if (state->skeleton == nullptr) return;
    state->SetAnimation(animation, true, nullptr);
    // The skin is left unset, and the update is given the sprite passed in. Only the resulting
    // bounds are drawn, not the skeleton's triangles.
    state->Update(frame, x, y, xscale, yscale, angle, nullptr, sprite);
    Skeleton_DrawBounds(state->bounds);
}
