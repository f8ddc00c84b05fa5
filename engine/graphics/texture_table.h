// The texture table: every texture the engine draws with is an id into it.
// Entries come from the data file's texture pages, raw pixels, encoded
// images, bitmaps, alpha maps, existing GPU textures and render targets.
// The pages of the data file load on demand through the texture provider
// (engine/graphics/texture_provider.h).
#pragma once

#include <cstddef>
#include <cstdint>

struct GpuTexture;

struct TextureEntry {
    GpuTexture* texture = nullptr;  // null while not loaded
    int16_t requestedWidth = 0;
    int16_t requestedHeight = 0;
    float texelWidth = 0.0f;
    float texelHeight = 0.0f;
    int16_t actualWidth = 0;
    int16_t actualHeight = 0;
    int32_t mipLevels = 0;
    int32_t dataIndex = -1;   // position in the data file's page list; -1 run-time
    uint32_t fileNumber = 0;
    int32_t group = -1;
    int32_t loadFailed = 0;
    uint8_t inUse = 0;
    uint8_t borrowed = 0;  // the GPU texture is another entry's fallback
    uint8_t internal = 0;
};

// What quad drawing needs of an entry.
struct TextureDrawView {
    GpuTexture* texture = nullptr;  // the GPU texture record, null while not loaded
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    float texelWidth = 0.0f;   // 1 / actual width
    float texelHeight = 0.0f;  // 1 / actual height
};

int32_t GR_Texture_AllocId();
int32_t GR_Texture_CreateFromData(const void* image, size_t length, bool scale);
int32_t GR_Texture_Create(int32_t width, int32_t height, const void* data, size_t length, uint32_t format);
int32_t GR_Texture_CreateFromImage(const void* image, size_t length);
int32_t GR_Texture_CreateEmpty(int32_t width, int32_t height, bool renderTarget, uint32_t format);
int32_t GR_Texture_CreateFromGpu(GpuTexture* texture, int32_t width, int32_t height);
int32_t GR_Texture_CreateFromAlpha(int32_t width, int32_t height, const uint8_t* alpha);

bool GR_Texture_Prepare(int32_t id, bool checkOnly, bool forced, bool synchronous, bool wholeGroup);
TextureEntry* GR_Texture_Get(int32_t id, bool checkOnly, bool forced, bool synchronous, bool wholeGroup);
TextureEntry* GR_Texture_Find(int32_t id);
// GR_Texture_Get(id, false, false, false, true), the look-up of every draw.
TextureEntry* GR_Texture_DrawEntry(int32_t id);
// What quad drawing needs of the entry.
inline TextureDrawView GR_Texture_ViewOf(const TextureEntry& e) {
    return TextureDrawView{e.texture, e.requestedWidth, e.requestedHeight, e.texelWidth, e.texelHeight};
}
// GR_Texture_Get(id) as a view; false without an entry.
inline bool GR_Texture_View(int32_t id, TextureDrawView* out) {
    const TextureEntry* e = GR_Texture_DrawEntry(id);
    if (e == nullptr) return false;
    *out = GR_Texture_ViewOf(*e);
    return true;
}
// The view once GR_Texture_Prepare(id) has made the entry ready to draw;
// false while it is not.
bool GR_Texture_PreparedView(int32_t id, TextureDrawView* out);
GpuTexture* GR_Texture_GetGpu(int32_t id);
// Sets requested and actual size (texel sizes 1 / size).
void GR_Texture_SetSize(int32_t id, int32_t width, int32_t height);
int32_t GR_Texture_TableSize();

// Asks for the texture (on-demand load when allowed); the platform hooks of
// preloading and priorities do nothing here.
void GR_Texture_Preload(int32_t id);
void GR_Texture_SetPriority(int32_t id, int32_t priority);

void GR_Texture_Free(int32_t id);
void GR_Texture_ClearTable();
void GR_Texture_Shutdown();

// The texture drawn while a page is not loaded and the default sprite lends
// none (-1: none; the table forgets it when cleared).
void GR_Texture_SetFallback(int32_t id);
