// The debugger's graphics views: the render state and the texture and
// surface lists of the game state, and the pixels of surfaces and textures
// by id, read back through the graphics layer.
#include <vector>

#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_reply_bound.h"
#include "engine/graphics/device.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/memory/memory_manager.h"

namespace {
constexpr uint32_t kRenderStateWords = 38;
constexpr uint32_t kTextureFormatRGBA8 = 6;
// The largest image one request sends (a 8192 x 8192 RGBA image).
constexpr int64_t kMaxImageBytes = int64_t{1} << 28;

// Frees a read-back block when it goes out of scope.
struct PixelBlock {
    uint8_t* bytes = nullptr;
    ~PixelBlock() {
        if (bytes != nullptr) MemoryManager::Free(bytes);
    }
};

// One image of command 18; false when it cannot be sent.
bool WriteImage(CDebugWriter& out, uint32_t id, uint32_t idKind) {
    if (GR_Gpu_Device() == nullptr || static_cast<int32_t>(id) < 0) return false;
    int32_t textureId = static_cast<int32_t>(id);
    int32_t surfaceId = -1;
    int32_t width = 0, height = 0;
    if (idKind == 0) {
        const CSurface* surface = Surface_Get(static_cast<int32_t>(id));
        if (surface == nullptr) return false;
        surfaceId = surface->id;
        textureId = surface->textureId;
        width = surface->width;
        height = surface->height;
    }
    VertexBuilder_Flush();
    TextureEntry* entry = GR_Texture_Get(textureId, false, false, true, false);
    if (entry == nullptr || entry->texture == nullptr || entry->borrowed || entry->texture->format != kTextureFormatRGBA8) {
        return false;
    }
    if (idKind != 0) GR_Gpu_TextureSize(entry->texture, &width, &height);
    const int64_t bytes = static_cast<int64_t>(width) * height * 4;
    if (width <= 0 || height <= 0 || bytes > kMaxImageBytes) return false;
    PixelBlock block{GR_Texture_ReadPixelsEx(entry->texture, 0, 0, width, height)};
    if (block.bytes == nullptr) return false;
    out.I32(textureId);
    out.I32(surfaceId);
    out.U32(static_cast<uint32_t>(width));
    out.U32(static_cast<uint32_t>(height));
    out.U32(static_cast<uint32_t>(bytes));
    out.Raw(block.bytes, static_cast<size_t>(bytes));
    return true;
}
}  // namespace

void Debug_WriteRenderState(CDebugWriter& out, bool on) {
    if (!on) {
        out.U32(0);
        return;
    }
    out.U32(kRenderStateWords);
    uint8_t states[140];
    GR_RenderStates().WriteStates(states);
    out.Raw(states, sizeof states);
    out.U32(GR_Draw_GetColour());
    out.U32(GR_Draw_GetAlphaByte());
    out.U32(0);
}

void Debug_WriteTexturesAndSurfaces(CDebugWriter& out, bool on) {
    if (!on) {
        out.U32(0);
        out.U32(0);
        return;
    }
    std::vector<int32_t> textures;
    for (int32_t id = 0; id < GR_Texture_TableSize(); ++id) {
        if (GR_Texture_Find(id) != nullptr) textures.push_back(id);
    }
    std::vector<int32_t> surfaces(static_cast<size_t>(Surface_Count()));
    surfaces.resize(static_cast<size_t>(Surface_ListIds(surfaces.data(), static_cast<int32_t>(surfaces.size()))));
    out.U32(static_cast<uint32_t>(textures.size()));
    out.U32(static_cast<uint32_t>(surfaces.size()));
    for (int32_t id : textures) out.I32(id);
    for (int32_t id : surfaces) {
        out.I32(id);
        out.I32(Surface_GetTexture(id));
    }
}

bool Debug_ReadSurfaces(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    if (!in.Count(&n, 8)) return false;
    CDebugListBound list(out, n);
    for (uint32_t k = 0; list.Next(k); ++k) {
        uint32_t id = 0, idKind = 0;
        if (!in.U32(&id) || !in.U32(&idKind)) return false;
        if (!WriteImage(out, id, idKind)) out.I32(-1);
    }
    return true;
}
