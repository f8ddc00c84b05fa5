// The texture, texture-table and surface entries the drawing core calls.
#include "engine/assets/builtin_images.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/graphics_services.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_internal.h"
#include "engine/graphics/texture_table.h"

namespace {

IGpuTexture2D* EnsureDeviceTexture(D3DTexture* texture) {
    if (texture == nullptr) return nullptr;
    GR_D3D_EnsureTexture(texture, true, texture->objects != nullptr || texture->source != nullptr || !texture->cpuPixels.empty() ? 0 : -1);
    return texture->objects != nullptr ? texture->objects->texture.Get() : nullptr;
}

bool TextureView(int32_t id, TextureDrawView* out) {
    TextureEntry* e = GR_Texture_Get(id, false, false, false, true);
    if (e == nullptr) return false;
    out->texture = e->texture;
    out->requestedWidth = e->requestedWidth;
    out->requestedHeight = e->requestedHeight;
    out->texelWidth = e->texelWidth;
    out->texelHeight = e->texelHeight;
    return true;
}

}  // namespace

void GR_TextureServices_Install() {
    GraphicsServices& s = GR_Services();
    s.setTexture = GR_D3D_SetTexture;
    s.stageHasTexture = [](int stage) { return GR_D3D_StageTexture(stage) != nullptr; };
    s.resetTextureStages = GR_D3D_ResetTextureStages;
    s.screenTarget = GR_ScreenTarget;
    s.textureSize = [](const D3DTexture* t, int32_t* w, int32_t* h) {
        const bool live = t != nullptr && t->objects != nullptr;
        *w = live ? static_cast<int32_t>(t->objects->description.width) : (t != nullptr ? t->width : 0);
        *h = live ? static_cast<int32_t>(t->objects->description.height) : (t != nullptr ? t->height : 0);
    };
    s.textureFormat = [](const D3DTexture* t) { return t != nullptr ? t->format : 6u; };
    s.ensureDeviceTexture = EnsureDeviceTexture;
    s.setMaxTextureSize = GR_D3D_SetMaxTextureSize;
    s.recreateSpecialTextures = GR_D3D_RecreateSpecialTextures;
    s.freeSpecialTextures = GR_D3D_FreeSpecialTextures;
    s.recreateScreenTarget = GR_D3D_RecreateScreenTarget;
    s.releaseAllTextureObjects = GR_Texture_FlushAll;
    s.clearTextureTable = GR_Texture_ClearTable;
    s.createTexture = [](int32_t w, int32_t h, const void* pixels, int32_t length, int32_t format) {
        return GR_Texture_Create(w, h, pixels, length > 0 ? static_cast<size_t>(length) : 0, static_cast<uint32_t>(format));
    };
    s.freeTexture = GR_Texture_Free;
    s.prepareTexture = [](int32_t id) { return GR_Texture_Prepare(id, false, false, false, true); };
    s.textureView = TextureView;
    s.setTextureSize = GR_Texture_SetSize;
    s.setRenderTarget = GR_D3D_SetRenderTarget;
    s.pushTargets = GR_D3D_PushTargets;
    s.popTargets = GR_D3D_PopTargets;
    s.clear = GR_D3D_Clear;
    s.freeAllSurfaces = Surface_FreeAll;
}

void Textures_Install() {
    GR_TextureServices_Install();
    TexturePages_RegisterLoaders();
    GR_EmbeddedImages_Init();
    TextureLoadManager_Install();
}
