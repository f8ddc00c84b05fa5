// Binding GPU textures to the eight pixel-shader stages, releasing and
// freeing records, and the two textures the device layer owns.
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/texture_internal.h"
#include "engine/graphics/vertex_builder.h"

// Defined in texture_gpu.cpp. It takes a record out of the shared list without deleting it, so
// GR_Gpu_FreeTexture calls it just before the delete; otherwise a later walk of the list would
// follow a dangling pointer.
void GR_Gpu_UnlinkTexture(GpuTexture* texture);

namespace {

constexpr int STAGE_COUNT = 8;
GraphicsState::Textures& Textures() { return Graphics_State().textures; }

// The white texture's view, made first when needed; null without one.
IGpuShaderResourceView* WhiteView() {
    // After a flush the white record still has its CPU pixels, so the call below rebuilds its
    // device objects from them. Mode 0 keeps it at a single mip level.
    if (Textures().white == nullptr) return nullptr;
    GR_Gpu_EnsureTexture(Textures().white, true, 0);
    return Textures().white->objects != nullptr ? Textures().white->objects->shaderView.Get() : nullptr;
}

void SetStageView(int stage, IGpuShaderResourceView* view) {
    if (GR_Gpu_Context() != nullptr) GR_Gpu_Context()->PSSetShaderResources(static_cast<uint32_t>(stage), 1, &view);
}

}  // namespace

GpuTexture* GR_WhiteTexture() { return Textures().white; }
GpuTexture* GR_ScreenTarget() { return Textures().screenTarget; }
GpuTexture* GR_Gpu_StageTexture(int stage) {
    return stage >= 0 && stage < STAGE_COUNT ? Textures().stages[stage] : nullptr;
}
// Counts binds of a non-null record that reached the device layer, including those that fell back
// to white. Null binds, refused binds and repeats skipped by the early return are not counted.
uint64_t GR_Gpu_BindCount() { return Textures().bindCount; }

// Builds the objects ahead of a bind and resolves a multisampled target. The mip mode comes from
// sampler 0 whatever stage the texture will use, while BindTexture reads the applied state of its
// own stage.
void GR_Gpu_PrepareTexture(GpuTexture* texture) {
    GR_Gpu_EnsureTexture(texture, true, static_cast<int>(GR_RenderStates().GetSamplerState(0, SS_MIPENABLE)));
}

void GR_Gpu_SetTextureData(GpuTexture* texture, const uint8_t* pixels, int32_t width, int32_t height) {
    GR_Gpu_EnsureTexture(texture, true, static_cast<int>(GR_RenderStates().GetSamplerState(0, SS_MIPENABLE)), pixels,
                         width, height);
}

// The render states are told first, so they receive the request even when BindTexture then turns
// it down.
void GR_Gpu_SetTexture(int stage, GpuTexture* texture) {
    GR_RenderStates().SetTexture(stage, texture);
    GR_Gpu_BindTexture(stage, texture, false);
}

void GR_Gpu_BindTexture(int stage, GpuTexture* texture, bool force) {
    if (stage < 0 || stage >= STAGE_COUNT) return;
    if (!force) {
        // A repeated bind stops here, before GR_Gpu_EnsureTexture, so a changed mip mode or a
        // pending resolve is not picked up unless `force` is set. Null is let through so that the
        // white view is set again.
        if (Textures().stages[stage] == texture && texture != nullptr) return;
        // Only the topmost pushed target is checked, and entry 0 is left out. Direct3D does not
        // allow a resource to be written as a target and read by a shader at the same time.
        if (texture != nullptr && GR_Gpu_TargetStackTop() > 0) {
            const RenderTargetEntry& top = GR_Gpu_TargetEntry(GR_Gpu_TargetStackTop());
            if (top.depthOwner == texture) {
                DebugConsole->Output("Trying to set texture that is also bound as depth buffer - bailing...\n");
                return;
            }
            for (GpuTexture* colour : top.colour) {
                if (colour == texture) {
                    DebugConsole->Output("Trying to set texture that is also bound as surface - bailing...\n");
                    return;
                }
            }
        }
    }
    if (GR_Gpu_Device() == nullptr) return;
    if (texture == nullptr) {
        Textures().stages[stage] = nullptr;
        // An empty stage samples white instead of nothing, so a shader that multiplies by the
        // texture colour leaves the other factor unchanged.
        SetStageView(stage, WhiteView());
        return;
    }
    // The stage goes from empty to textured, so its sampler is marked for sending again. The bit
    // is picked by shifting: stage 3 raises the flag three places above SC_DIRTY_SAMPLER0.
    if (Textures().stages[stage] == nullptr) GpuStateCache_RaiseDirty(SC_DIRTY_SAMPLER0 << stage);
    Textures().stages[stage] = texture;
    GR_Gpu_EnsureTexture(texture, true,
                         static_cast<int>(GR_RenderStates().GetAppliedSamplerState(stage, SS_MIPENABLE)));
    if (texture->objects != nullptr && texture->objects->shaderView) {
        SetStageView(stage, texture->objects->shaderView.Get());
    } else {
        SetStageView(stage, WhiteView());
        // The record has no view, for example because its image did not decode. Storing null keeps
        // the early return above from skipping the next request for the same texture.
        Textures().stages[stage] = nullptr;
    }
    ++Textures().bindCount;
}

void GR_Gpu_ResetTextureStages() {
    if (GR_Gpu_Device() == nullptr) return;
    IGpuShaderResourceView* white = WhiteView();
    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
        Textures().stages[stage] = nullptr;
        SetStageView(stage, white);
    }
}

// Frees the device side only: the record stays in the list and its objects can be made again on
// next use. The vertex builder and the target bookkeeping are told before the objects go.
void GR_Gpu_ReleaseTexture(GpuTexture* texture) {
    if (texture == nullptr) return;
    VertexBuilder_ForgetTexture(texture);
    GR_Gpu_ForgetTarget(texture);
    GR_Gpu_ReleaseObjects(texture);
}

bool GR_Gpu_FreeTexture(GpuTexture* texture) {
    if (texture == nullptr) return true;
    GR_RenderStates().ForgetTexture(texture);
    VertexBuilder_ForgetTexture(texture);
    // The screen target is exempt from this check, so it can be freed and remade while it is on
    // the target stack. For other records each entry is searched, from 0 up to and including the
    // top.
    if (texture != Textures().screenTarget) {
        for (int i = 0; i <= GR_Gpu_TargetStackTop(); ++i) {
            for (GpuTexture* colour : GR_Gpu_TargetEntry(i).colour) {
                if (colour == texture) {
                    ReportError("Cannot free this surface - call surface_reset_target before calling surface_free\n");
                    return false;
                }
            }
        }
    }
    GR_Gpu_ForgetTarget(texture);
    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
        if (Textures().stages[stage] != texture) continue;
        GR_RenderStates().SetTexture(stage, nullptr);
        GR_Gpu_BindTexture(stage, nullptr, false);
        // BindTexture returns before clearing the slot when there is no device, so it is cleared
        // here too. Otherwise the stage would keep a pointer to the deleted record.
        Textures().stages[stage] = nullptr;
    }
    GR_Gpu_ReleaseObjects(texture);
    if (texture == Textures().white) Textures().white = nullptr;
    if (texture == Textures().screenTarget) Textures().screenTarget = nullptr;
    GR_Gpu_UnlinkTexture(texture);
    delete texture;
    return true;
}

void GR_Texture_FlushAll(bool force) {
    // Reading `next` after the release is valid because GR_Gpu_ReleaseTexture neither unlinks nor
    // deletes the record.
    for (GpuTexture* t = GR_Gpu_TextureListHead(); t != nullptr; t = t->next) {
        if (!force && (t->flags & TEXFLAG_KEEP) != 0) continue;
        GR_Gpu_ReleaseTexture(t);
    }
}

void GR_Gpu_CreateWhiteTexture() {
    Textures().white = GR_Gpu_NewTexture(16, 16, 1, 0, 6);
    // 16 x 16 pixels of 4 bytes make 1024 bytes, and 0xFF in each gives opaque white.
    const std::vector<uint8_t> white(1024, 0xFF);
    Graphics::CopySurface(Textures().white, 16, 16, white.data(), white.size(), 6);
}

void GR_Gpu_CreateScreenTarget() {
    // Without a back buffer the target is made 1 x 1, since GR_Gpu_NewTexture would give a record
    // of size 0 no device texture.
    int32_t width = 1, height = 1;
    if (IGpuRenderTargetView* back = GR_Gpu_BackBufferView(); back != nullptr && back->Texture() != nullptr) {
        width = static_cast<int32_t>(back->Texture()->Desc().width);
        height = static_cast<int32_t>(back->Texture()->Desc().height);
    }
    Textures().screenTarget = GR_Gpu_NewTexture(width < 1 ? 1 : width, height < 1 ? 1 : height, 1,
                                                TEXCREATE_RENDER_TARGET | TEXCREATE_DEPTH | TEXCREATE_KEEP, 6);
    GR_Gpu_EnsureTexture(Textures().screenTarget, true, -1);
}

void GR_Gpu_FreeSpecialTextures() {
    // The screen target goes first: if it is bound to a stage, freeing it puts the white view
    // there, which needs the white record to be still present.
    if (Textures().screenTarget != nullptr) GR_Gpu_FreeTexture(Textures().screenTarget);
    if (Textures().white != nullptr) GR_Gpu_FreeTexture(Textures().white);
    Textures().screenTarget = Textures().white = nullptr;
}

void GR_Gpu_RecreateSpecialTextures() {
    GR_Gpu_FreeSpecialTextures();
    GR_Gpu_CreateWhiteTexture();
    GR_Gpu_CreateScreenTarget();
}

void GR_Gpu_RecreateScreenTarget() {
    if (Textures().screenTarget != nullptr) GR_Gpu_FreeTexture(Textures().screenTarget);
    Textures().screenTarget = nullptr;
    GR_Gpu_CreateScreenTarget();
}

uint32_t GR_Gpu_TextureRecordsGeneration() { return Textures().generation; }

void GR_WriteTexturedQuad(GpuTexture* texture, const float xs[4], const float ys[4], float left, float top, float right,
                          float bottom, const uint32_t colours[4]) {
    GR_WriteQuad(texture, xs, ys, left, top, right, bottom, colours);
}
