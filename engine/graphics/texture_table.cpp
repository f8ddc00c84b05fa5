// The texture table: ids, entries, lookups with the fallback texture, freeing.
#include "engine/graphics/texture_table.h"

#include <memory>
#include <vector>

#include "engine/core/console.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/quad_lookups_internal.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_provider.h"

namespace {

GraphicsState::TextureTable& Table() { return Graphics_State().textureTable; }

// Sizes are narrowed to 16 bits for storage, but the texel sizes come from the full actual size:
// 256 gives 1/256 = 0.00390625. A size of zero or less gives 0 instead of a division by zero.
void SetSizes(TextureEntry& e, int32_t requestedW, int32_t requestedH, int32_t actualW, int32_t actualH) {
    e.requestedWidth = static_cast<int16_t>(requestedW);
    e.requestedHeight = static_cast<int16_t>(requestedH);
    e.actualWidth = static_cast<int16_t>(actualW);
    e.actualHeight = static_cast<int16_t>(actualH);
    e.texelWidth = actualW > 0 ? 1.0f / static_cast<float>(actualW) : 0.0f;
    e.texelHeight = actualH > 0 ? 1.0f / static_cast<float>(actualH) : 0.0f;
}

// Marks the entry in use at once, since GR_Texture_AllocId leaves it unclaimed. The texture may be
// null: the id is then still valid but has nothing to draw.
int32_t Store(GpuTexture* texture, int32_t requestedW, int32_t requestedH, int32_t actualW, int32_t actualH) {
    const int32_t id = GR_Texture_AllocId();
    TextureEntry& e = *Table().entries[static_cast<size_t>(id)];
    e.inUse = 1;
    e.borrowed = 0;
    SetSizes(e, requestedW, requestedH, actualW, actualH);
    e.texture = texture;
    if (texture != nullptr) texture->textureId = id;
    return id;
}

}  // namespace

int32_t GR_Texture_TableSize() { return static_cast<int32_t>(Table().entries.size()); }

// Returns the lowest free id, reset to defaults, or appends a new entry. It does not claim the id:
// a second call before inUse is set returns the same one. Entries are held by pointer, so growing
// the list does not move existing ones.
int32_t GR_Texture_AllocId() {
    for (size_t i = 0; i < Table().entries.size(); ++i) {
        if (!Table().entries[i]->inUse) {
            *Table().entries[i] = TextureEntry();
            return static_cast<int32_t>(i);
        }
    }
    Table().entries.push_back(std::make_unique<TextureEntry>());
    return static_cast<int32_t>(Table().entries.size() - 1);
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
    // Data counts as raw pixels when its length is exactly width * height * bytes per pixel, so 64
    // by 32 at 4 bytes needs 8192. Other lengths go to the image decoder. The product is taken in
    // 64 bits so that large sizes do not wrap.
    if (width > 0 && height > 0 &&
        static_cast<uint64_t>(length) == static_cast<uint64_t>(width) * height * GR_Gpu_FormatBytesPerPixel(format)) {
        texture = GR_Gpu_CreateTextureFromPixels(data, length, width, height, &info, format);
    } else {
        texture = GR_Gpu_CreateTexture(data, length, &info, false, true);
    }
    // The caller's size is kept as the requested one, while the actual size is what the creation
    // reported.
    return Store(texture, width, height, info.width, info.height);
}

int32_t GR_Texture_CreateFromImage(const void* image, size_t length) {
    TextureInfo info;
    GpuTexture* texture = GR_Gpu_CreateTexture(image, length, &info, false, true);
    return Store(texture, info.width, info.height, info.width, info.height);
}

int32_t GR_Texture_CreateEmpty(int32_t width, int32_t height, bool renderTarget, uint32_t format) {
    uint32_t flags = 0;
    // Depth is asked for just with render targets, and then only while surface depth is enabled.
    if (renderTarget) flags = TEXCREATE_RENDER_TARGET | (Surface_DepthEnabled() ? TEXCREATE_DEPTH : 0);
    GpuTexture* texture = GR_Gpu_NewTexture(width, height, 0, flags, format);
    return Store(texture, width, height, texture->width, texture->height);
}

int32_t GR_Texture_CreateFromGpu(GpuTexture* texture, int32_t width, int32_t height) {
    return Store(texture, width, height, width, height);
}

int32_t GR_Texture_CreateFromAlpha(int32_t width, int32_t height, const uint8_t* alpha) {
    if (alpha == nullptr || !Image_SizeAllowed(width, height)) return -1;
    // Starts with opaque white and replaces every fourth byte with the map's value: alpha[1] lands
    // in byte 7. The size check above comes first because it bounds this allocation.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0xFF);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) pixels[i * 4 + 3] = alpha[i];
    GpuTexture* texture = GR_Gpu_NewTexture(width, height, 0, 0, 6);
    const int32_t id = Store(texture, width, height, texture->width, texture->height);
    TextureEntry* e = GR_Texture_Get(id, false, true, true, true);
    // The id is already in the table by now, so a failed copy has to free it before -1 is
    // returned.
    if (e == nullptr || !Graphics::CopySurface(e->texture, width, height, pixels.data(), pixels.size(), 6)) {
        GR_Texture_Free(id);
        return -1;
    }
    return id;
}

TextureEntry* GR_Texture_Find(int32_t id) { return GR_TextureTable_Find(id); }

namespace {

bool Ready(const TextureEntry* e) { return GR_TextureTable_Ready(e); }

// Lends the fallback's GPU texture to the entry; false when it has none ready.
bool Lend(TextureEntry* e, int32_t fallbackId, int32_t id, bool checkOnly) {
    // An entry cannot stand in for itself. With checkOnly the preparation succeeds even while the
    // fallback is still loading, which is why its texture is tested again below.
    if (fallbackId < 0 || fallbackId == id || !GR_Texture_Prepare(fallbackId, checkOnly, true, false, false)) {
        return false;
    }
    const TextureEntry* fallback = GR_Texture_Find(fallbackId);
    // A fallback that is itself borrowing is refused, so a lent texture comes straight from the
    // entry that owns it.
    if (fallback == nullptr || fallback->borrowed || fallback->texture == nullptr) return false;
    e->texture = fallback->texture;
    // This mark keeps GR_Texture_Free from destroying the lender's texture and GR_Texture_GetGpu
    // from handing it out.
    e->borrowed = 1;
    return true;
}

}  // namespace

// Textures made at run time have no file to load from: only pages of the
// data file are loaded on demand.
bool GR_Texture_Prepare(int32_t id, bool checkOnly, bool forced, bool synchronous, bool wholeGroup) {
    TextureEntry* e = GR_Texture_Find(id);
    if (e == nullptr) return false;
    ITextureProvider& pages = Texture_Provider();
    // A ready page is not enough when the whole group is wanted: a group still pending goes on to
    // the request below.
    if (Ready(e) && (!wholeGroup || !pages.GroupPending(e->group))) return true;
    // Nothing is requested for run-time textures (dataIndex below 0), nor for ordinary pages when
    // the load is not forced and the provider does not load on demand.
    if ((!forced && !e->internal && !pages.LoadsOnDemand()) || e->dataIndex < 0) return checkOnly || Ready(e);
    // True here means that the whole group is loaded already. Otherwise a request may be under
    // way, and the entry is looked up afresh to see whether it became ready.
    if (pages.RequestLoad(id, e->group, wholeGroup, synchronous)) return true;
    e = GR_Texture_Find(id);
    return checkOnly || (e != nullptr && Ready(e));
}

TextureEntry* GR_Texture_Get(int32_t id, bool checkOnly, bool forced, bool synchronous, bool wholeGroup) {
    TextureEntry* e = GR_Texture_Find(id);
    if (e == nullptr) return nullptr;
    if (GR_Texture_Prepare(id, checkOnly, forced, synchronous, wholeGroup)) return e;
    e = GR_Texture_Find(id);
    if (e == nullptr) return nullptr;
    // GR_Texture_Prepare refuses an existing entry only after finding it not ready, so a ready one
    // here means that its state changed in between. It is logged and still returned.
    if (Ready(e)) {
        DebugConsole->Output("State error for texture %d\n", id);
        return e;
    }
    // The default sprite is tried first, then the table's fallback. If neither can lend, the
    // caller gets null and has nothing to draw.
    if (Lend(e, Texture_Provider().DefaultSpriteTexture(), id, true)) return e;
    if (Lend(e, Table().fallbackId, id, false)) return e;
    return nullptr;
}

// A ready entry of a group not waiting to load is GR_Texture_Get's answer
// without anything asked or changed: it is given at once.
TextureEntry* GR_Texture_DrawEntry(int32_t id) {
    if (TextureEntry* e = GR_Texture_ReadyDrawEntry(id)) return e;
    TextureEntry* e = GR_Texture_Find(id);
    if (e != nullptr && Ready(e) && !Texture_Provider().GroupPending(e->group)) return e;
    return GR_Texture_Get(id, false, false, false, true);
}

GpuTexture* GR_Texture_GetGpu(int32_t id) {
    TextureEntry* e = GR_Texture_Get(id, false, false, false, true);
    // A borrowed texture belongs to another entry, so it is reported as none.
    return e != nullptr && !e->borrowed ? e->texture : nullptr;
}

void GR_Texture_Preload(int32_t id) {
    if (GR_Texture_Prepare(id, false, false, false, true)) GR_Texture_Get(id, false, true, false, true);
}

void GR_Texture_SetPriority(int32_t id, int32_t) { GR_Texture_Get(id, false, false, false, true); }

void GR_Texture_SetSize(int32_t id, int32_t width, int32_t height) {
    // Changes the recorded sizes alone; the GPU texture is not resized.
    TextureEntry* e = GR_Texture_Find(id);
    if (e != nullptr) SetSizes(*e, width, height, width, height);
}

void GR_Texture_Free(int32_t id) {
    if (id < 0 || id >= GR_Texture_TableSize()) return;
    TextureEntry& e = *Table().entries[static_cast<size_t>(id)];
    // A borrowed texture is left to its lender. If the GPU side declines to free an owned one, the
    // entry stays exactly as it was.
    if (e.texture != nullptr && !e.borrowed && !GR_Gpu_FreeTexture(e.texture)) return;
    e.texture = nullptr;
    Texture_Provider().GroupUnloaded(e.group);
    e.borrowed = 0;
    // A run-time id becomes free for reuse. A data-file page keeps its id, so it can be loaded
    // again later.
    if (e.dataIndex == -1) e.inUse = 0;
}

// Ends the life of the entries, so TextureEntry pointers taken earlier must not be used
// afterwards. GPU textures are not released here, because an entry holds a plain pointer.
void GR_Texture_ClearTable() {
    Table().entries.clear();
    Table().fallbackId = -1;
}

void GR_Texture_Shutdown() {
    for (int32_t id = 0; id < GR_Texture_TableSize(); ++id) GR_Texture_Free(id);
    GR_Texture_ClearTable();
    Surface_FreeAll();
}

void GR_Texture_SetFallback(int32_t id) { Table().fallbackId = id; }
