// The render-target stack beneath the surface stack: pushing, popping and
// setting colour targets, applying them to the device, and clearing them.
#include <cstring>

#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_internal.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"

namespace {

// Keeps a stack of render-target entries, each with four colour textures and the texture whose
// depth buffer goes with them, and binds the top entry to the device. Pushing only duplicates the
// top entry; setting and popping change the stack and then go through one shared apply step, which
// falls back to the back buffer when an entry yields no view. Clearing uses the device's clear
// calls when the viewport covers the target and draws a quad otherwise. Entries hold plain
// pointers in the shared graphics state, so a texture must be struck from them before it goes
// away.
GraphicsState::Targets& Targets() { return Graphics_State().targets; }

// Clears by drawing, which the viewport confines, unlike a device clear. Matrices and render
// states are borrowed and put back, so callers see no change in them. Bit 1 of flags selects
// colour and bit 2 depth.
void ClearByQuad(uint32_t colour, float depth, uint32_t flags) {
    float saved[3][16];
    for (int i = 0; i < 3; ++i) GR_Matrix_Get(i, saved[i]);
    float identity[16];
    Matrix_Identity(identity);
    // With all three matrices at identity, the corners at -1 and 1 below are the edges of clip
    // space, so the quad fills the viewport exactly whatever its size.
    GR_Matrix_Set(MATRIX_WORLD, identity);
    GR_Matrix_Set(MATRIX_VIEW, identity);
    GR_Matrix_Set(MATRIX_PROJECTION, identity);
    GpuStateCache_Save();
    GpuStateCache_SetRenderState(8, 1);
    GpuStateCache_SetRenderState(5, 0);
    GpuStateCache_SetRenderState(12, 0);
    GpuStateCache_SetRenderState(24, (flags & 1) != 0 ? 15 : 0);
    if ((flags & 2) != 0) {
        GpuStateCache_SetRenderState(1, 1);
        GpuStateCache_SetRenderState(9, 8);
        GpuStateCache_SetRenderState(4, 1);
    } else {
        GpuStateCache_SetRenderState(1, 0);
    }
    auto* v = VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLESTRIP, nullptr, VERTEX_FORMAT_COLOUR, 4);
    const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) v[i] = {corners[i][0], corners[i][1], depth, colour};
    // Vertices are only queued until a flush, so the quad must be drawn before the saved states
    // and matrices return, or it would be drawn with those.
    VertexBuilder_Flush();
    GpuStateCache_Restore();
    for (int i = 0; i < 3; ++i) GR_Matrix_Set(i, saved[i]);
}

}  // namespace

int GR_Gpu_TargetStackTop() { return Targets().top; }
RenderTargetEntry& GR_Gpu_TargetEntry(int index) { return Targets().entries[index]; }

// Searches the whole array, not just the top entry, since a lower entry would otherwise bind the
// dead texture again after a pop. The device binding itself is not touched here.
void GR_Gpu_ForgetTarget(const GpuTexture* texture) {
    for (RenderTargetEntry& entry : Targets().entries) {
        for (GpuTexture*& colour : entry.colour) {
            if (colour == texture) colour = nullptr;
        }
        if (entry.depthOwner == texture) entry.depthOwner = nullptr;
    }
}

bool GR_Gpu_PushTargets() {
    // With 9 entries, a push succeeds while top is 0 to 7 and fails at 8, the last index.
    if (Targets().top > RENDER_TARGET_STACK_SIZE - 2) return false;
    // The new level starts with the same targets as the old one, so nothing needs binding until a
    // slot is set.
    Targets().entries[Targets().top + 1] = Targets().entries[Targets().top];
    ++Targets().top;
    return true;
}

bool GR_Gpu_PopTargets() {
    VertexBuilder_Flush();
    // The bottom entry is never removed; a pop at top 0 just binds it again.
    if (Targets().top > 0) --Targets().top;
    GR_Gpu_ApplyRenderTargets();
    return true;
}

bool GR_Gpu_SetRenderTarget(int slot, GpuTexture* texture) {
    VertexBuilder_Flush();
    if (slot < 0 || slot > 3) return false;
    RenderTargetEntry& top = Targets().entries[Targets().top];
    top.colour[slot] = texture;
    // Slot 0 also decides the depth buffer; slots 1 to 3 leave it alone. A null texture empties
    // the slot.
    if (slot == 0) top.depthOwner = texture;
    GR_Gpu_ApplyRenderTargets();
    return true;
}

void GR_Gpu_ApplyRenderTargets() {
    IGpuContext* context = GR_Gpu_Context();
    if (context == nullptr) return;
    RenderTargetEntry& top = Targets().entries[Targets().top];
    IGpuRenderTargetView* views[4] = {nullptr, nullptr, nullptr, nullptr};
    bool anyColour = false;
    for (int slot = 0; slot < 4; ++slot) {
        GpuTexture* texture = top.colour[slot];
        if (texture == nullptr) continue;
        GR_Gpu_EnsureTexture(texture, false, -1);
        GpuTextureObjects* o = texture->objects;
        if (o == nullptr) continue;
        // Drawing into a multisampled texture makes its resolved copy stale, so it is marked as
        // soon as it becomes a target.
        if ((o->flags & TEXOBJ_MULTISAMPLED) != 0) o->flags |= TEXOBJ_UNRESOLVED;
        views[slot] = o->targetView.Get();
        anyColour |= views[slot] != nullptr;
        // A texture can't be sampled while it is drawn into, so it is taken off every stage before
        // the targets are bound.
        for (int stage = 0; stage < 8; ++stage) {
            if (GR_Gpu_StageTexture(stage) == texture) GR_Gpu_BindTexture(stage, nullptr, true);
        }
    }
    IGpuDepthStencilView* depth = nullptr;
    if (top.depthOwner != nullptr) {
        GR_Gpu_EnsureTexture(top.depthOwner, false, -1);
        if (top.depthOwner->objects != nullptr) depth = top.depthOwner->objects->depthView.Get();
    }
    // The back buffer steps in only when neither colour nor depth is there; an entry with depth
    // alone stays without colour.
    if (!anyColour && depth == nullptr) {
        views[0] = GR_Gpu_BackBufferView();
        depth = GR_Gpu_BackBufferDepthView();
    }
    // All four views are passed, and the null ones unbind what an earlier entry had in those
    // slots.
    context->OMSetRenderTargets(4, views, depth);
}

namespace {

// The colour targets bound now (made on the device first), the size of the
// first (the back buffer's when none is bound) and the depth view they draw with.
struct BoundTargets {
    // Packed without gaps, and only the first count elements are set: with textures in slots 0 and
    // 2, they sit at 0 and 1 and count is 2.
    GpuTexture* colour[4];
    int count = 0;
    int32_t width = 0, height = 0;
    IGpuDepthStencilView* depthView = nullptr;
};

BoundTargets CurrentTargets() {
    BoundTargets out;
    for (GpuTexture* texture : Targets().entries[Targets().top].colour) {
        if (texture == nullptr) continue;
        GR_Gpu_EnsureTexture(texture, false, -1);
        if (texture->objects != nullptr) out.colour[out.count++] = texture;
    }
    if (out.count > 0) {
        out.width = static_cast<int32_t>(out.colour[0]->objects->description.width);
        out.height = static_cast<int32_t>(out.colour[0]->objects->description.height);
        GpuTexture* owner = Targets().entries[Targets().top].depthOwner;
        if (owner != nullptr && owner->objects != nullptr) out.depthView = owner->objects->depthView.Get();
    } else if (IGpuRenderTargetView* back = GR_Gpu_BackBufferView(); back != nullptr && back->Texture() != nullptr) {
        out.width = static_cast<int32_t>(back->Texture()->Desc().width);
        out.height = static_cast<int32_t>(back->Texture()->Desc().height);
        out.depthView = GR_Gpu_BackBufferDepthView();
    }
    return out;
}

// Needs an exact match: on a 640 by 480 target, a viewport of 640 by 480 at 0,0 passes and one of
// 320 by 480 does not.
bool CoversTarget(const ViewportRect& vp, const BoundTargets& t) {
    return vp.x == 0 && vp.y == 0 && vp.width == t.width && vp.height == t.height;
}

}  // namespace

bool GR_Gpu_ViewportIsWholeTarget() {
    if (GR_Gpu_Context() == nullptr) return false;
    const BoundTargets t = CurrentTargets();
    // The width is 0 when there is neither a colour target nor a back buffer, and an empty
    // viewport must not count as covering that.
    return t.width > 0 && CoversTarget(GR_View_AppliedViewport(), t);
}

void GR_Gpu_Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags) {
    (void)stencil;
    IGpuContext* context = GR_Gpu_Context();
    if (context == nullptr || flags == 0) return;
    const BoundTargets bound = CurrentTargets();
    GpuTexture* const* targets = bound.colour;
    const int count = bound.count;
    IGpuDepthStencilView* depthView = bound.depthView;
    const ViewportRect& vp = GR_View_AppliedViewport();
    // Device clears ignore the viewport and wipe the whole view, so they are used only if the
    // viewport spans it.
    if (CoversTarget(vp, bound)) {
        // Red is in the lowest byte: 0xFF0000FF gives 1, 0, 0, 1, which is opaque red.
        const float rgba[4] = {static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                               static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                               static_cast<float>((colour >> 24) & 0xFF) / 255.0f};
        if ((flags & 1) != 0) {
            if (count == 0 && GR_Gpu_BackBufferView() != nullptr) context->ClearRenderTargetView(GR_Gpu_BackBufferView(), rgba);
            for (int i = 0; i < count; ++i) {
                if (targets[i]->objects->targetView) context->ClearRenderTargetView(targets[i]->objects->targetView.Get(), rgba);
            }
        }
        if ((flags & 2) != 0 && depthView != nullptr) {
            context->ClearDepthStencilView(depthView, GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL, 1.0f, 0);
        }
        return;
    }
    if (count <= 1) {
        ClearByQuad(colour, depth, flags);
        return;
    }
    // Each target in turn is bound alone in slot 0 of a temporary level and gets its own quad. The
    // list in bound is a copy, so overwriting the top entry does not disturb it, and the pop binds
    // the original set again.
    GR_Gpu_PushTargets();
    for (int i = 0; i < count; ++i) {
        RenderTargetEntry& top = Targets().entries[Targets().top];
        for (int slot = 0; slot < 4; ++slot) top.colour[slot] = slot == 0 ? targets[i] : nullptr;
        GR_Gpu_ApplyRenderTargets();
        ClearByQuad(colour, depth, flags);
    }
    GR_Gpu_PopTargets();
}
