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

// Fills the drawing core's service table with the texture, table and surface routines, so that the
// core reaches them through function pointers. Most entries point straight at a routine; the small
// adapters here supply fixed look-up flags or handle null and negative arguments. Textures_Install
// is the wider entry: it fills the table first, then registers the page loaders, the embedded
// images and the load manager.
IGpuTexture2D* EnsureDeviceTexture(GpuTexture* texture) {
    if (texture == nullptr) return nullptr;
    // The last argument is 0 when the record has device objects, a source or CPU pixels to work
    // from, and -1 when it has none of them.
    GR_Gpu_EnsureTexture(texture, true, texture->objects != nullptr || texture->source != nullptr || !texture->cpuPixels.empty() ? 0 : -1);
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
    s.setTexture = GR_Gpu_SetTexture;
    s.stageHasTexture = [](int stage) { return GR_Gpu_StageTexture(stage) != nullptr; };
    s.resetTextureStages = GR_Gpu_ResetTextureStages;
    s.screenTarget = GR_ScreenTarget;
    // The device description wins over the record's own size once objects exist; a null texture
    // measures 0 by 0.
    s.textureSize = [](const GpuTexture* t, int32_t* w, int32_t* h) {
        const bool live = t != nullptr && t->objects != nullptr;
        *w = live ? static_cast<int32_t>(t->objects->description.width) : (t != nullptr ? t->width : 0);
        *h = live ? static_cast<int32_t>(t->objects->description.height) : (t != nullptr ? t->height : 0);
    };
    s.textureFormat = [](const GpuTexture* t) { return t != nullptr ? t->format : 6u; };
    s.ensureDeviceTexture = EnsureDeviceTexture;
    s.setMaxTextureSize = GR_Gpu_SetMaxTextureSize;
    s.recreateSpecialTextures = GR_Gpu_RecreateSpecialTextures;
    s.freeSpecialTextures = GR_Gpu_FreeSpecialTextures;
    s.recreateScreenTarget = GR_Gpu_RecreateScreenTarget;
    s.releaseAllTextureObjects = GR_Texture_FlushAll;
    s.clearTextureTable = GR_Texture_ClearTable;
    // A negative length becomes 0 here, because a direct cast to size_t would turn -1 into a huge
    // byte count.
    s.createTexture = [](int32_t w, int32_t h, const void* pixels, int32_t length, int32_t format) {
        return GR_Texture_Create(w, h, pixels, length > 0 ? static_cast<size_t>(length) : 0, static_cast<uint32_t>(format));
    };
    s.freeTexture = GR_Texture_Free;
    s.prepareTexture = [](int32_t id) { return GR_Texture_Prepare(id, false, false, false, true); };
    s.textureView = TextureView;
    s.setTextureSize = GR_Texture_SetSize;
    s.setRenderTarget = GR_Gpu_SetRenderTarget;
    s.pushTargets = GR_Gpu_PushTargets;
    s.popTargets = GR_Gpu_PopTargets;
    s.clear = GR_Gpu_Clear;
    s.freeAllSurfaces = Surface_FreeAll;
}

void Textures_Install() {
    GR_TextureServices_Install();
    TexturePages_RegisterLoaders();
    GR_EmbeddedImages_Init();
    TextureLoadManager_Install();
}
