// Surface records and the script-level surface target stack.
#include "engine/graphics/surface.h"

#include <map>
#include <memory>

#include "engine/core/error.h"
#include "engine/graphics/device.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"

namespace {

struct SurfaceStackEntry {
    ViewportRect viewport{};
    ViewArea area{};
    int32_t cameraId = -1;
    int32_t slots[4] = {-1, -1, -1, -1};
    bool noCull = false;  // sprite drawing's no-cull flag when pushed
};

std::map<int32_t, std::unique_ptr<CSurface>> g_surfaces;
int32_t g_nextId = 0;
int32_t g_applicationId = -1;
int32_t g_applicationWidth = 0, g_applicationHeight = 0;
bool g_depthEnabled = true;
int32_t g_slots[4] = {-1, -1, -1, -1};
SurfaceStackEntry g_stack[SURFACE_STACK_SIZE];
int32_t g_depth = 0;

bool SlotsDiffer(const SurfaceStackEntry& entry) {
    for (int slot = 3; slot >= 0; --slot) {
        if (entry.slots[slot] != g_slots[slot]) return true;
    }
    return false;
}

}  // namespace

int32_t& Surface_ApplicationId() { return g_applicationId; }
bool Surface_DepthEnabled() { return g_depthEnabled; }
void Surface_SetDepthEnabled(bool on) { g_depthEnabled = on; }
int32_t Surface_StackDepth() { return g_depth; }

bool Surface_IsValidFormat(uint32_t format) {
    return format == 6 || (format >= 9 && format <= 15);
}

const char* Surface_FormatName(uint32_t format) {
    switch (format) {
        case 6: return "surface_rgba8unorm";
        case 9: return "surface_r16float";
        case 10: return "surface_r32float";
        case 11: return "surface_rgba4unorm";
        case 12: return "surface_r8unorm";
        case 13: return "surface_rg8unorm";
        case 14: return "surface_rgba16float";
        case 15: return "surface_rgba32float";
        default: return "surface_unknown";
    }
}

CSurface* Surface_Get(int32_t id) {
    auto it = g_surfaces.find(id);
    return it != g_surfaces.end() ? it->second.get() : nullptr;
}

int32_t Surface_Count() { return static_cast<int32_t>(g_surfaces.size()); }

int32_t Surface_ListIds(int32_t* out, int32_t capacity) {
    int32_t n = 0;
    for (auto it = g_surfaces.begin(); it != g_surfaces.end() && n < capacity; ++it) out[n++] = it->first;
    return n;
}

bool Surface_Exists(int32_t id) { return Surface_Get(id) != nullptr; }

int32_t Surface_Create(int32_t width, int32_t height, int32_t id, uint32_t format) {
    CSurface* surface = nullptr;
    if (id == -1) {
        while (Surface_Get(g_nextId) != nullptr) ++g_nextId;
        id = g_nextId++;
        auto record = std::make_unique<CSurface>();
        record->id = id;
        surface = record.get();
        g_surfaces[id] = std::move(record);
    } else {
        surface = Surface_Get(id);
        if (surface == nullptr) return -1;
    }
    const int32_t texture = GR_Texture_CreateEmpty(width, height, true, format);
    if (texture >= 0 && width > 0 && height > 0) {
        surface->textureId = texture;
        surface->width = width;
        surface->height = height;
        if (id == g_applicationId) g_applicationWidth = width, g_applicationHeight = height;
        return id;
    }
    if (texture >= 0) GR_Texture_Free(texture);
    if (id == g_applicationId) g_applicationWidth = g_applicationHeight = 1;
    g_surfaces.erase(id);
    return -1;
}

CSurface* Surface_ReleaseTexture(int32_t id) {
    CSurface* surface = Surface_Get(id);
    if (surface == nullptr) return nullptr;
    for (int32_t slot : g_slots) {
        if (slot == id) {
            Surface_PopTarget();
            break;
        }
    }
    GR_Texture_Free(surface->textureId);
    return surface;
}

void Surface_Free(int32_t id, bool force) {
    if (id == g_applicationId && !force) return;
    if (Surface_Get(id) == nullptr) return;
    VertexBuilder_Flush();
    Surface_ReleaseTexture(id);
    g_surfaces.erase(id);
}

void Surface_FreeAll() {
    std::vector<int32_t> ids;
    for (auto& [id, surface] : g_surfaces) ids.push_back(id);
    for (int32_t id : ids) Surface_ReleaseTexture(id);
    g_surfaces.clear();
    g_applicationId = SURFACE_FREED_APPLICATION_ID;
}

bool Surface_Resize(int32_t id, int32_t width, int32_t height) {
    if (Surface_IsOnStack(id)) {
        ReportError("Surface in use via surface_set_target(). It can not be resized until it has been removed from the surface stack.");
        return false;
    }
    CSurface* surface = Surface_Get(id);
    if (surface == nullptr) return false;
    VertexBuilder_Flush();
    Surface_ReleaseTexture(id);
    surface->textureId = -1;
    surface->width = 0;
    if (id == g_applicationId) g_applicationWidth = g_applicationHeight = 1;
    return Surface_Create(width, height, id, 6) >= 0;
}

int32_t Surface_GetWidth(int32_t id) {
    if (id == g_applicationId) return g_applicationWidth;
    const CSurface* s = Surface_Get(id);
    return s != nullptr ? s->width : -1;
}

int32_t Surface_GetHeight(int32_t id) {
    if (id == g_applicationId) return g_applicationHeight;
    const CSurface* s = Surface_Get(id);
    return s != nullptr ? s->height : -1;
}

int32_t Surface_GetTexture(int32_t id) {
    const CSurface* s = Surface_Get(id);
    return s != nullptr ? s->textureId : -1;
}

uint32_t Surface_GetFormat(int32_t id) {
    const CSurface* s = Surface_Get(id);
    const TextureEntry* e = s != nullptr ? GR_Texture_Find(s->textureId) : nullptr;
    return e != nullptr && e->texture != nullptr ? e->texture->format : 0;
}

bool Surface_IsOnStack(int32_t id) {
    for (int32_t i = 0; i < g_depth; ++i) {
        for (int32_t slot : g_stack[i].slots) {
            if (slot == id) return true;
        }
    }
    for (int32_t slot : g_slots) {
        if (slot == id) return true;
    }
    return false;
}

int32_t Surface_GetTarget() { return g_slots[0]; }
int32_t Surface_GetTargetExt(int32_t slot) { return slot >= 0 && slot < 4 ? g_slots[slot] : -1; }

bool Surface_PushTarget(int32_t slot, int32_t id) {
    if (slot < 0 || slot > 3) return false;
    const bool changes = id != g_slots[slot];
    if (changes) {
        if (GR_Gpu_Device() == nullptr) return false;
        VertexBuilder_Flush();
    }
    CSurface* surface = Surface_Get(id);
    if (surface == nullptr) {
        ReportError("Trying to set a surface target that does not exist.");
        return false;
    }
    GpuTexture* texture = GR_Texture_GetGpu(surface->textureId);
    if (texture == nullptr) return false;
    if (slot != 0) {
        if (!changes) return true;
        g_slots[slot] = id;
        return GR_Gpu_SetRenderTarget(slot, texture);
    }
    if (g_depth >= SURFACE_STACK_SIZE) {
        ReportError("Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
        return false;
    }
    SurfaceStackEntry& entry = g_stack[g_depth];
    entry.viewport = GR_View_Viewport();
    entry.area = GR_View_Area();
    entry.cameraId = -1;
    for (int i = 0; i < 4; ++i) entry.slots[i] = g_slots[i];
    entry.noCull = GR_View_NoCull();
    ++g_depth;
    if (!changes) return true;
    if (!GR_Gpu_PushTargets()) {
        // The entry just stacked is taken back, so the stacks stay balanced.
        --g_depth;
        ReportError("surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
        return false;
    }
    if (!GR_Gpu_SetRenderTarget(0, texture)) {
        GR_Gpu_PopTargets();
        --g_depth;
        return false;
    }
    GR_View_Viewport() = {0, 0, surface->width, surface->height};
    GR_SetViewportAndScissor(0, 0, surface->width, surface->height);
    GR_SetView2D(0.0f, 0.0f, static_cast<float>(surface->width), static_cast<float>(surface->height), 0.0f);
    g_slots[0] = id;
    return true;
}

bool Surface_PopTarget() {
    if (g_depth <= 0) {
        ReportError("Unbalanced surface stack. you are trying to pop a surface that has not been set.");
        return false;
    }
    const SurfaceStackEntry& entry = g_stack[g_depth - 1];
    const bool changed = SlotsDiffer(entry);
    if (changed) {
        if (GR_Gpu_Device() == nullptr) return false;
        VertexBuilder_Flush();
        if (!GR_Gpu_PopTargets()) return false;
    }
    --g_depth;
    for (int i = 0; i < 4; ++i) g_slots[i] = entry.slots[i];
    if (changed) {
        GR_View_Viewport() = entry.viewport;
        GR_SetViewportAndScissor(entry.viewport.x, entry.viewport.y, entry.viewport.width, entry.viewport.height);
        GR_SetView2D(entry.area.x, entry.area.y, entry.area.width, entry.area.height, entry.area.angle);
    }
    GR_View_SetNoCull(entry.noCull);
    return true;
}

void Surface_ResetForTests() {
    g_surfaces.clear();
    g_nextId = 0;
    g_applicationId = -1;
    g_applicationWidth = g_applicationHeight = 0;
    g_depthEnabled = true;
    for (int32_t& slot : g_slots) slot = -1;
    g_depth = 0;
}
