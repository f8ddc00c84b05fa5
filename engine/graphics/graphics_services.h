// The drawing core's calls into the graphics areas built beside it (GPU
// textures, the texture table, surfaces and render targets, game shaders).
// Each area installs its entries when it starts; a null entry does what is
// written beside it, which is what a build without that area does. The
// drawing core itself calls only the GR_Svc_* wrappers below.
#pragma once

#include <cstdint>

struct D3DTexture;
class IGpuTexture2D;

// What quad drawing needs of a texture-table entry.
struct TextureDrawView {
    D3DTexture* texture = nullptr;  // the GPU texture record, null while not loaded
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    float texelWidth = 0.0f;   // 1 / actual width
    float texelHeight = 0.0f;  // 1 / actual height
};

struct GraphicsServices {
    // --- GPU textures ---------------------------------------------------------------
    // GR_D3D_SetTexture. Null: only the render state manager's stage record.
    void (*setTexture)(int stage, D3DTexture* texture) = nullptr;
    // True while a texture is bound to the stage. Null: true.
    bool (*stageHasTexture)(int stage) = nullptr;
    // GR_D3D_ResetTextureStages. Null: nothing.
    void (*resetTextureStages)() = nullptr;
    // GR_ScreenTarget. Null: none.
    D3DTexture* (*screenTarget)() = nullptr;
    // Width and height of a GPU texture record. Null: 0 x 0.
    void (*textureSize)(const D3DTexture* texture, int32_t* width, int32_t* height) = nullptr;
    // Texture format code of a GPU texture record. Null: 6.
    uint32_t (*textureFormat)(const D3DTexture* texture) = nullptr;
    // GR_D3D_EnsureTexture(texture, resolve, current mip mode) and the device
    // texture behind the record, null when it has none.
    IGpuTexture2D* (*ensureDeviceTexture)(D3DTexture* texture) = nullptr;
    // GR_D3D_SetMaxTextureSize, GR_D3D_RecreateSpecialTextures,
    // GR_D3D_FreeSpecialTextures, GR_D3D_RecreateScreenTarget. Null: nothing.
    void (*setMaxTextureSize)() = nullptr;
    void (*recreateSpecialTextures)() = nullptr;
    void (*freeSpecialTextures)() = nullptr;
    void (*recreateScreenTarget)() = nullptr;
    // Releases every texture's device objects (force: also the kept ones).
    void (*releaseAllTextureObjects)(bool force) = nullptr;

    // --- texture table ----------------------------------------------------------------
    // GR_Texture_ClearTable. Null: nothing.
    void (*clearTextureTable)() = nullptr;
    // GR_Texture_Create(width, height, pixels, length, format): id or -1.
    int32_t (*createTexture)(int32_t width, int32_t height, const void* pixels, int32_t length, int32_t format) = nullptr;
    // GR_Texture_Free(id). Null: nothing.
    void (*freeTexture)(int32_t id) = nullptr;
    // GR_Texture_Prepare(id): true when ready to draw. Null: false.
    bool (*prepareTexture)(int32_t id) = nullptr;
    // GR_Texture_Get(id) as a view; false without an entry. Null: false.
    bool (*textureView)(int32_t id, TextureDrawView* out) = nullptr;
    // Sets an entry's requested and actual size (texel sizes 1 / size).
    void (*setTextureSize)(int32_t id, int32_t width, int32_t height) = nullptr;

    // --- surfaces and render targets --------------------------------------------------
    // GR_D3D_SetRenderTarget(slot, texture). Null: false.
    bool (*setRenderTarget)(int slot, D3DTexture* texture) = nullptr;
    // GR_D3D_PushTargets / GR_D3D_PopTargets. Null: false.
    bool (*pushTargets)() = nullptr;
    bool (*popTargets)() = nullptr;
    // GR_D3D_Clear(colour, depth, stencil, flags). Null: the device layer's
    // clear of the back buffer.
    void (*clear)(uint32_t colour, float depth, uint32_t stencil, uint32_t flags) = nullptr;
    // Surface_FreeAll. Null: nothing.
    void (*freeAllSurfaces)() = nullptr;

};

GraphicsServices& GR_Services();
void GR_ResetServices();
