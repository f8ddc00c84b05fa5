// Moving a running program's drawing onto a new device with its textures kept.
#include <memory>
#include <utility>
#include <vector>

#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"

bool GR_Gpu_SwitchDevice(void* window, int32_t width, int32_t height, uint32_t flags) {
    GR_Gpu_Shutdown();
    GraphicsState::TextureTable& table = Graphics_State().textureTable;
    std::vector<std::unique_ptr<TextureEntry>> kept = std::move(table.entries);
    const int32_t fallback = table.fallbackId;
    table.entries.clear();
    const bool ok = GR_Gpu_Init(window, width, height, flags);
    // What the start made in its empty table (the white texture) moves to
    // free ids of the kept one.
    std::vector<std::unique_ptr<TextureEntry>> made = std::move(table.entries);
    table.entries = std::move(kept);
    table.fallbackId = fallback;
    GraphicsDisplay& display = GR_Display();
    int32_t white = -1;
    for (size_t i = 0; i < made.size(); ++i) {
        if (!made[i]->inUse) continue;
        const int32_t id = GR_Texture_AllocId();
        *table.entries[static_cast<size_t>(id)] = *made[i];
        if (GpuTexture* texture = made[i]->texture) texture->textureId = id;
        if (display.whiteTextureId == static_cast<int32_t>(i)) white = id;
    }
    display.whiteTextureId = white;
    return ok;
}
