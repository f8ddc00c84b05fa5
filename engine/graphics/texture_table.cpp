// The texture table: ids, entries, lookups with the fallback texture, freeing.
#include "engine/graphics/texture_table.h"

#include <memory>
#include <vector>

#include "engine/assets/texture_group.h"  // upward: textures load by the asset tables' texture groups
#include "engine/assets/texture_load_manager.h"  // upward: textures load by the asset tables' texture groups
#include "engine/assets/texture_page.h"  // upward: draws from the asset tables' texture pages
#include "engine/graphics/image_decode.h"
// A pending page borrows the default sprite's texture, which the sprite code knows.
#include "engine/assets/sprite_runtime.h"  // upward: textures of sprites made at run time
#include "engine/core/console.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"

namespace {

std::vector<std::unique_ptr<TextureEntry>> g_table;
int32_t g_fallbackId = -1;

void SetSizes(TextureEntry& e, int32_t requestedW, int32_t requestedH, int32_t actualW, int32_t actualH) {
    e.requestedWidth = static_cast<int16_t>(requestedW);
    e.requestedHeight = static_cast<int16_t>(requestedH);
    e.actualWidth = static_cast<int16_t>(actualW);
    e.actualHeight = static_cast<int16_t>(actualH);
    e.texelWidth = actualW > 0 ? 1.0f / static_cast<float>(actualW) : 0.0f;
    e.texelHeight = actualH > 0 ? 1.0f / static_cast<float>(actualH) : 0.0f;
}

int32_t Store(GpuTexture* texture, int32_t requestedW, int32_t requestedH, int32_t actualW, int32_t actualH) {
    const int32_t id = GR_Texture_AllocId();
    TextureEntry& e = *g_table[static_cast<size_t>(id)];
    e.inUse = 1;
    e.borrowed = 0;
    SetSizes(e, requestedW, requestedH, actualW, actualH);
    e.texture = texture;
    if (texture != nullptr) texture->textureId = id;
    return id;
}

}  // namespace

int32_t GR_Texture_TableSize() { return static_cast<int32_t>(g_table.size()); }

int32_t GR_Texture_AllocId() {
    for (size_t i = 0; i < g_table.size(); ++i) {
        if (!g_table[i]->inUse) {
            *g_table[i] = TextureEntry();
            return static_cast<int32_t>(i);
        }
    }
    g_table.push_back(std::make_unique<TextureEntry>());
    return static_cast<int32_t>(g_table.size() - 1);
}

int32_t GR_Texture_CreateFromData(const void* image, size_t length, bool scale) {
    if (image == nullptr) return Store(nullptr, 1, 1, 1, 1);
    TextureInfo info;
    GpuTexture* texture = GR_Gpu_CreateTexture(image, length, &info, scale);
    return Store(texture, info.width, info.height, info.width, info.height);
}

int32_t GR_Texture_Create(int32_t width, int32_t height, const void* data, size_t length, uint32_t format) {
    TextureInfo info;
    GpuTexture* texture = nullptr;
    if (width > 0 && height > 0 &&
        static_cast<uint64_t>(length) == static_cast<uint64_t>(width) * height * GR_Gpu_FormatBytesPerPixel(format)) {
        texture = GR_Gpu_CreateTextureFromPixels(data, length, width, height, &info, format);
    } else {
        texture = GR_Gpu_CreateTexture(data, length, &info, false, true);
    }
    return Store(texture, width, height, info.width, info.height);
}

int32_t GR_Texture_CreateFromImage(const void* image, size_t length) {
    TextureInfo info;
    GpuTexture* texture = GR_Gpu_CreateTexture(image, length, &info, false, true);
    return Store(texture, info.width, info.height, info.width, info.height);
}

int32_t GR_Texture_CreateEmpty(int32_t width, int32_t height, bool renderTarget, uint32_t format) {
    uint32_t flags = 0;
    if (renderTarget) flags = TEXCREATE_RENDER_TARGET | (Surface_DepthEnabled() ? TEXCREATE_DEPTH : 0);
    GpuTexture* texture = GR_Gpu_NewTexture(width, height, 0, flags, format);
    return Store(texture, width, height, texture->width, texture->height);
}

int32_t GR_Texture_CreateFromGpu(GpuTexture* texture, int32_t width, int32_t height) {
    return Store(texture, width, height, width, height);
}

int32_t GR_Texture_CreateFromAlpha(int32_t width, int32_t height, const uint8_t* alpha) {
    if (alpha == nullptr || !Image_SizeAllowed(width, height)) return -1;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0xFF);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) pixels[i * 4 + 3] = alpha[i];
    GpuTexture* texture = GR_Gpu_NewTexture(width, height, 0, 0, 6);
    const int32_t id = Store(texture, width, height, texture->width, texture->height);
    TextureEntry* e = GR_Texture_Get(id, false, true, true, true);
    if (e == nullptr || !Graphics::CopySurface(e->texture, width, height, pixels.data(), pixels.size(), 6)) {
        GR_Texture_Free(id);
        return -1;
    }
    return id;
}

TextureEntry* GR_Texture_Find(int32_t id) {
    if (id < 0 || id >= GR_Texture_TableSize() || !g_table[static_cast<size_t>(id)]->inUse) return nullptr;
    return g_table[static_cast<size_t>(id)].get();
}

namespace {

bool Ready(const TextureEntry* e) { return e->texture != nullptr && !e->borrowed; }

// The texture id of the load manager's default sprite's first frame, or -1.
int32_t DefaultSpriteTexture(const TextureLoadManager* manager) {
    return manager->defaultSprite < 0 ? -1 : Sprite_FirstFrameTexture(manager->defaultSprite);
}

// Lends the fallback's GPU texture to the entry; false when it has none ready.
bool Lend(TextureEntry* e, int32_t fallbackId, int32_t id, bool checkOnly) {
    if (fallbackId < 0 || fallbackId == id || !GR_Texture_Prepare(fallbackId, checkOnly, true, false, false)) {
        return false;
    }
    const TextureEntry* fallback = GR_Texture_Find(fallbackId);
    if (fallback == nullptr || fallback->borrowed || fallback->texture == nullptr) return false;
    e->texture = fallback->texture;
    e->borrowed = 1;
    return true;
}

}  // namespace

// Textures made at run time have no file to load from: only pages of the
// data file are loaded on demand.
bool GR_Texture_Prepare(int32_t id, bool checkOnly, bool forced, bool synchronous, bool wholeGroup) {
    TextureEntry* e = GR_Texture_Find(id);
    if (e == nullptr) return false;
    if (Ready(e)) {
        const TextureGroup* group = TextureGroup_Get(e->group);
        if (!wholeGroup || group == nullptr || group->loadType != 1 || group->loaded) return true;
    }
    TextureLoadManager* manager = TextureLoadManager_Get();
    if ((!forced && !e->internal && !manager->implicit) || e->dataIndex < 0) return checkOnly || Ready(e);
    const TextureGroup* group = TextureGroup_Get(e->group);
    if (wholeGroup && group != nullptr && group->loadType == 1) {
        if (group->loaded) return true;
        if (manager->FindGroupRequest(e->group, true) < 0) {
            manager->RunGroupRequest(e->group, true, !synchronous && manager->async);
        }
    } else if (manager->FindPendingTextureRequest(id) < 0) {
        manager->RunTextureRequest(id, true, !synchronous && manager->async);
    }
    e = GR_Texture_Find(id);
    return checkOnly || (e != nullptr && Ready(e));
}

TextureEntry* GR_Texture_Get(int32_t id, bool checkOnly, bool forced, bool synchronous, bool wholeGroup) {
    TextureEntry* e = GR_Texture_Find(id);
    if (e == nullptr) return nullptr;
    if (GR_Texture_Prepare(id, checkOnly, forced, synchronous, wholeGroup)) return e;
    e = GR_Texture_Find(id);
    if (e == nullptr) return nullptr;
    if (Ready(e)) {
        DebugConsole->Output("State error for texture %d\n", id);
        return e;
    }
    if (Lend(e, DefaultSpriteTexture(TextureLoadManager_Get()), id, true)) return e;
    if (Lend(e, g_fallbackId, id, false)) return e;
    return nullptr;
}

GpuTexture* GR_Texture_GetGpu(int32_t id) {
    TextureEntry* e = GR_Texture_Get(id, false, false, false, true);
    return e != nullptr && !e->borrowed ? e->texture : nullptr;
}

namespace {

// The entry a texture value names for the UV queries, or null.
const TextureEntry* UVEntry(int64_t value) {
    if (value >= 0 && value < GR_Texture_TableSize() && GR_Texture_Prepare(static_cast<int32_t>(value), true, false,
                                                                             false, true)) {
        return GR_Texture_Find(static_cast<int32_t>(value));
    }
    int32_t id = -1;
    const TPageEntry* entry = nullptr;
    if (Texture_ResolveValue(value, &id, &entry) != TextureValueKind::PageEntry) return nullptr;
    return GR_Texture_Find(TPageEntry_TextureId(entry));
}

}  // namespace

float GR_Texture_GetUVWidth(int64_t value) {
    const TextureEntry* e = UVEntry(value);
    return e != nullptr ? static_cast<float>(e->requestedWidth) * e->texelWidth : 1.0f;
}

float GR_Texture_GetUVHeight(int64_t value) {
    const TextureEntry* e = UVEntry(value);
    return e != nullptr ? static_cast<float>(e->requestedHeight) * e->texelHeight : 1.0f;
}

void GR_Texture_Preload(int32_t id) {
    if (GR_Texture_Prepare(id, false, false, false, true)) GR_Texture_Get(id, false, true, false, true);
}

void GR_Texture_SetPriority(int32_t id, int32_t) { GR_Texture_Get(id, false, false, false, true); }

void GR_Texture_NotifyLoaded(int32_t id) {
    const TextureEntry* e = GR_Texture_Find(id);
    if (e != nullptr) TextureGroup_UpdateStatus(e->group);
}

void GR_Texture_SetSize(int32_t id, int32_t width, int32_t height) {
    TextureEntry* e = GR_Texture_Find(id);
    if (e != nullptr) SetSizes(*e, width, height, width, height);
}

void GR_Texture_Free(int32_t id) {
    if (id < 0 || id >= GR_Texture_TableSize()) return;
    TextureEntry& e = *g_table[static_cast<size_t>(id)];
    if (e.texture != nullptr && !e.borrowed && !GR_Gpu_FreeTexture(e.texture)) return;
    e.texture = nullptr;
    if (TextureGroup* group = TextureGroup_Get(e.group)) group->loaded = false;
    e.borrowed = 0;
    if (e.dataIndex == -1) e.inUse = 0;
}

void GR_Texture_ClearTable() {
    g_table.clear();
    g_fallbackId = -1;
}

void GR_Texture_Shutdown() {
    for (int32_t id = 0; id < GR_Texture_TableSize(); ++id) GR_Texture_Free(id);
    GR_Texture_ClearTable();
    Surface_FreeAll();
}

void GR_Texture_FindFallback() {
    g_fallbackId = -1;
    const TPageEntry* entry = EmbeddedImage_Find("fallbacktexture", true);
    if (entry != nullptr) g_fallbackId = TPageEntry_TextureId(entry);
}
