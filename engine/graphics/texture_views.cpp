// Views of texture records and table entries for drawing.
#include "engine/graphics/texture_internal.h"
#include "engine/graphics/texture_table.h"

// Gives drawing code the device texture, the size and the prepared view of a texture. The device
// texture is ensured on request, while sizes come from the device description when objects exist
// and from the record otherwise.
IGpuTexture2D* GR_Gpu_DeviceTexture(GpuTexture* texture) {
    if (texture == nullptr) return nullptr;
    GR_Gpu_EnsureTexture(texture, true, texture->objects != nullptr || texture->source != nullptr || !texture->cpuPixels.empty() ? 0 : -1);
    return texture->objects != nullptr ? texture->objects->texture.Get() : nullptr;
}

void GR_Gpu_TextureSize(const GpuTexture* texture, int32_t* width, int32_t* height) {
    const bool live = texture != nullptr && texture->objects != nullptr;
    *width = live ? static_cast<int32_t>(texture->objects->description.width) : (texture != nullptr ? texture->width : 0);
    *height = live ? static_cast<int32_t>(texture->objects->description.height) : (texture != nullptr ? texture->height : 0);
}

bool GR_Texture_PreparedView(int32_t id, TextureDrawView* out) {
    return GR_Texture_Prepare(id, false, false, false, true) && GR_Texture_View(id, out);
}
