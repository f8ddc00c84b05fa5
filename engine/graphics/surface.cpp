// Surface records and the script-level surface target stack.
#include "engine/graphics/surface.h"

#include <map>
#include <memory>

#include "engine/core/error.h"
#include "engine/graphics/device.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"

namespace {

using SurfaceStackEntry = GraphicsState::SurfaceStackEntry;

// Keeps the records that tie a surface id to a texture and a size, and switches drawing between
// surfaces through a target stack. Creating, resizing and freeing work on the record table;
// pushing saves the four bound slots with the viewport, view area and culling flag, and popping
// puts them back. Records, stack and bound slots all live in the shared graphics state this
// accessor returns. The device binding is left to the render-target stack beneath, and a switch of
// targets flushes queued vertices first so they land on the surface they were issued for.
GraphicsState::Surfaces& Surfaces() { return Graphics_State().surfaces; }

// Compares the slots an entry saved with those bound now. Surface_PopTarget has to ask this before
// it copies the saved slots back, or the answer would be no every time.
bool SlotsDiffer(const SurfaceStackEntry& entry) {
    for (int slot = 3; slot >= 0; --slot) {
        if (entry.slots[slot] != Surfaces().slots[slot]) return true;
    }
    return false;
}

}  // namespace

int32_t& Surface_ApplicationId() { return Surfaces().applicationId; }
bool Surface_DepthEnabled() { return Surfaces().depthEnabled; }
void Surface_SetDepthEnabled(bool on) { Surfaces().depthEnabled = on; }
int32_t Surface_StackDepth() { return Surfaces().depth; }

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
    auto it = Surfaces().records.find(id);
    return it != Surfaces().records.end() ? it->second.get() : nullptr;
}

int32_t Surface_Count() { return static_cast<int32_t>(Surfaces().records.size()); }

int32_t Surface_ListIds(int32_t* out, int32_t capacity) {
    int32_t n = 0;
    const auto& records = Surfaces().records;
    for (auto it = records.begin(); it != records.end() && n < capacity; ++it) out[n++] = it->first;
    return n;
}

bool Surface_Exists(int32_t id) { return Surface_Get(id) != nullptr; }

// With id -1 a new record gets a free id. Any other id must already have a record, whose texture
// handle is simply overwritten, so the caller releases the old texture first, as Surface_Resize
// does. If the texture can't be made or a dimension is zero or less, the record is erased in both
// cases and pointers to it become invalid.
int32_t Surface_Create(int32_t width, int32_t height, int32_t id, uint32_t format) {
    CSurface* surface = nullptr;
    if (id == -1) {
        while (Surface_Get(Surfaces().nextId) != nullptr) ++Surfaces().nextId;
        // With nextId at 5 and ids 5 and 6 in use, the loop stops at 7; that id is taken and
        // nextId moves on to 8.
        id = Surfaces().nextId++;
        auto record = std::make_unique<CSurface>();
        record->id = id;
        surface = record.get();
        Surfaces().records[id] = std::move(record);
    } else {
        surface = Surface_Get(id);
        if (surface == nullptr) return -1;
    }
    const int32_t texture = GR_Texture_CreateEmpty(width, height, true, format);
    if (texture >= 0 && width > 0 && height > 0) {
        surface->textureId = texture;
        surface->width = width;
        surface->height = height;
        if (id == Surfaces().applicationId) Surfaces().applicationWidth = width, Surfaces().applicationHeight = height;
        return id;
    }
    // A texture handle can be valid while the size was refused, and no record refers to it yet, so
    // it is freed here.
    if (texture >= 0) GR_Texture_Free(texture);
    if (id == Surfaces().applicationId) Surfaces().applicationWidth = Surfaces().applicationHeight = 1;
    Surfaces().records.erase(id);
    return -1;
}

// Frees the texture but leaves the record, whose textureId then names a freed texture: callers
// must erase the record or reset the field. A surface in a bound slot has one target level popped
// first.
CSurface* Surface_ReleaseTexture(int32_t id) {
    CSurface* surface = Surface_Get(id);
    if (surface == nullptr) return nullptr;
    for (int32_t slot : Surfaces().slots) {
        if (slot == id) {
            Surface_PopTarget();
            // The pop rewrites the very slots this loop walks, so the walk ends here.
            break;
        }
    }
    GR_Texture_Free(surface->textureId);
    return surface;
}

void Surface_Free(int32_t id, bool force) {
    if (id == Surfaces().applicationId && !force) return;
    if (Surface_Get(id) == nullptr) return;
    // Queued vertices may still draw with this surface's texture, so they go out before it is
    // freed.
    VertexBuilder_Flush();
    Surface_ReleaseTexture(id);
    Surfaces().records.erase(id);
}

void Surface_FreeAll() {
    std::vector<int32_t> ids;
    for (auto& [id, surface] : Surfaces().records) ids.push_back(id);
    for (int32_t id : ids) Surface_ReleaseTexture(id);
    Surfaces().records.clear();
    Surfaces().applicationId = SURFACE_FREED_APPLICATION_ID;
}

// Refused while the surface is bound or saved on the stack, since stacked entries may hold a
// viewport and view area of the old size. The id and record survive a successful resize, but the
// texture is a new one in format 6 without the old contents. If creation fails, Surface_Create
// erases the record and the id no longer exists.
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
    if (id == Surfaces().applicationId) Surfaces().applicationWidth = Surfaces().applicationHeight = 1;
    return Surface_Create(width, height, id, 6) >= 0;
}

// The application surface's size is kept apart from its record, so this answers for its id even
// without a record. Other unknown ids give -1.
int32_t Surface_GetWidth(int32_t id) {
    if (id == Surfaces().applicationId) return Surfaces().applicationWidth;
    const CSurface* s = Surface_Get(id);
    return s != nullptr ? s->width : -1;
}

int32_t Surface_GetHeight(int32_t id) {
    if (id == Surfaces().applicationId) return Surfaces().applicationHeight;
    const CSurface* s = Surface_Get(id);
    return s != nullptr ? s->height : -1;
}

int32_t Surface_GetTexture(int32_t id) {
    const CSurface* s = Surface_Get(id);
    return s != nullptr ? s->textureId : -1;
}

// Returns 0, which is not a valid surface format, when the surface, its texture entry or the
// texture itself is absent.
uint32_t Surface_GetFormat(int32_t id) {
    const CSurface* s = Surface_Get(id);
    const TextureEntry* e = s != nullptr ? GR_Texture_Find(s->textureId) : nullptr;
    return e != nullptr && e->texture != nullptr ? e->texture->format : 0;
}

bool Surface_IsOnStack(int32_t id) {
    // Entries at or above the depth are leftovers of earlier pops and don't count.
    for (int32_t i = 0; i < Surfaces().depth; ++i) {
        for (int32_t slot : Surfaces().stack[i].slots) {
            if (slot == id) return true;
        }
    }
    for (int32_t slot : Surfaces().slots) {
        if (slot == id) return true;
    }
    return false;
}

int32_t Surface_GetTarget() { return Surfaces().slots[0]; }
int32_t Surface_GetTargetExt(int32_t slot) { return slot >= 0 && slot < 4 ? Surfaces().slots[slot] : -1; }

// Slot 0 opens a new stack level. Slots 1 to 3 are replaced in place on the current level and come
// back when that level is popped, because an entry saves all four slots.
bool Surface_PushTarget(int32_t slot, int32_t id) {
    if (slot < 0 || slot > 3) return false;
    const bool changes = id != Surfaces().slots[slot];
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
        Surfaces().slots[slot] = id;
        return GR_Gpu_SetRenderTarget(slot, texture);
    }
    if (Surfaces().depth >= SURFACE_STACK_SIZE) {
        ReportError("Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
        return false;
    }
    SurfaceStackEntry& entry = Surfaces().stack[Surfaces().depth];
    entry.viewport = GR_View_Viewport();
    entry.area = GR_View_Area();
    entry.cameraId = -1;
    for (int i = 0; i < 4; ++i) entry.slots[i] = Surfaces().slots[i];
    entry.noCull = GR_View_NoCull();
    ++Surfaces().depth;
    // Setting the surface that slot 0 already holds still stacks an entry, so the matching pop has
    // a level to take; targets, viewport and view stay as they are.
    if (!changes) return true;
    if (!GR_Gpu_PushTargets()) {
        // The entry just stacked is taken back, so the stacks stay balanced.
        --Surfaces().depth;
        ReportError("surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
        return false;
    }
    if (!GR_Gpu_SetRenderTarget(0, texture)) {
        GR_Gpu_PopTargets();
        --Surfaces().depth;
        return false;
    }
    // Viewport and view both take the surface's size: on a 320 by 200 surface, drawing coordinates
    // run from 0,0 to 320,200.
    GR_View_Viewport() = {0, 0, surface->width, surface->height};
    GR_SetViewportAndScissor(0, 0, surface->width, surface->height);
    GR_SetView2D(0.0f, 0.0f, static_cast<float>(surface->width), static_cast<float>(surface->height), 0.0f);
    Surfaces().slots[0] = id;
    return true;
}

bool Surface_PopTarget() {
    if (Surfaces().depth <= 0) {
        ReportError("Unbalanced surface stack. you are trying to pop a surface that has not been set.");
        return false;
    }
    const SurfaceStackEntry& entry = Surfaces().stack[Surfaces().depth - 1];
    const bool changed = SlotsDiffer(entry);
    if (changed) {
        if (GR_Gpu_Device() == nullptr) return false;
        VertexBuilder_Flush();
        if (!GR_Gpu_PopTargets()) return false;
    }
    // Only the count drops, so the entry stays readable for the restores below. This follows the
    // device check and the target pop because a failure there must leave the level in place.
    --Surfaces().depth;
    for (int i = 0; i < 4; ++i) Surfaces().slots[i] = entry.slots[i];
    if (changed) {
        GR_View_Viewport() = entry.viewport;
        GR_SetViewportAndScissor(entry.viewport.x, entry.viewport.y, entry.viewport.width, entry.viewport.height);
        GR_SetView2D(entry.area.x, entry.area.y, entry.area.width, entry.area.height, entry.area.angle);
    }
    GR_View_SetNoCull(entry.noCull);
    return true;
}
