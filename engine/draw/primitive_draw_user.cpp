// The user primitive: vertices collected between draw_primitive_begin and
// draw_primitive_end, submitted as one reservation of the chosen kind.
#include <cstring>

#include "engine/assets/texture_page.h"
#include "engine/core/error.h"
#include "engine/draw/draw_state.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"

namespace {

// Texture values below this are texture ids; at or above it, addresses of
// texture-page entries.
constexpr int64_t kFirstEntryValue = 16385;

using UserPrimitive = DrawState::UserPrimitive;

UserPrimitive& Primitive() { return Draw_State().primitive; }

// Adds one finished vertex, taking the depth in force at this moment, so a depth change between
// calls shows in the primitive. Vertices beyond the limit are dropped without an error.
void Append(float x, float y, float u, float v, uint32_t colour) {
    UserPrimitive& p = Primitive();
    if (p.count >= PRIMITIVE_MAX_VERTICES) return;
    p.vertices[p.count++] = {u, v, colour, x, y, GR_GetDepth()};
}

// Turns coordinates relative to a page entry into coordinates on its whole page. With cropWidth
// 64, entry x 128 and page width 512, u = 0.5 becomes (32 + 128) / 512 = 0.3125. Without an entry
// or a known page size the values pass through unchanged.
void MapUV(float* u, float* v) {
    const UserPrimitive& p = Primitive();
    if (!p.hasEntry || p.pageWidth <= 0 || p.pageHeight <= 0) return;
    *u = (*u * static_cast<float>(p.entry.cropWidth) + static_cast<float>(p.entry.x)) / static_cast<float>(p.pageWidth);
    *v = (*v * static_cast<float>(p.entry.cropHeight) + static_cast<float>(p.entry.y)) /
         static_cast<float>(p.pageHeight);
}

// Leftover vertices of a list do not count, so 7 vertices make 2 triangles. Strips and fans with
// too few vertices give zero or less, which is why GR_Primitive_End tests for less than 1.
int32_t PrimitiveCount(int32_t kind, int32_t n) {
    switch (kind) {
        case PRIM_POINTLIST: return n;
        case PRIM_LINELIST: return n / 2;
        case PRIM_LINESTRIP: return n - 1;
        case PRIM_TRIANGLELIST: return n / 3;
        case PRIM_TRIANGLESTRIP:
        case PRIM_TRIANGLEFAN: return n - 2;
        default: return 0;
    }
}

// The GPU texture of the primitive's texture id, made ready; the white
// texture when it has none or it is not available, so that the vertices
// draw in their plain colours like every other untextured shape.
GpuTexture* PrimitiveTexture() {
    const int32_t id = Primitive().texture;
    if (id < 0) return GR_WhiteTexture();
    TextureDrawView view;
    if (!GR_Texture_PreparedView(id, &view) || view.texture == nullptr) {
        return GR_WhiteTexture();
    }
    return view.texture;
}

}  // namespace

// Starts a new primitive in the shared draw state, discarding vertices collected before. The reset
// comes before the texture is examined, so after a refused texture the primitive is empty and
// untextured.
bool GR_Primitive_Begin(int32_t kind, int64_t texture) {
    UserPrimitive& p = Primitive();
    p.kind = kind;
    p.count = 0;
    p.hasEntry = false;
    p.texture = -1;
    p.pageWidth = p.pageHeight = 0;
    if (texture == -1) return true;
    if (texture >= 0 && texture < kFirstEntryValue) {
        const int32_t id = static_cast<int32_t>(texture);
        // An id that cannot be prepared goes on to the error below; it is never tried as an entry
        // address.
        if (GR_Texture_Prepare(id, false, false, false, true)) {
            p.texture = id;
            return true;
        }
    } else if (TPageEntry_IsKnown(reinterpret_cast<const void*>(static_cast<uintptr_t>(texture)))) {
        // Reached only once the address is recognised as a page entry. The entry is copied, so the
        // vertex calls that follow read the copy and not the original.
        std::memcpy(&p.entry, reinterpret_cast<const void*>(static_cast<uintptr_t>(texture)), sizeof(TPageEntry));
        p.hasEntry = true;
        p.texture = static_cast<uint16_t>(p.entry.texture);
        TextureDrawView view;
        // A failure here is not an error: the page size stays 0 and MapUV then leaves the
        // coordinates alone.
        if (GR_Texture_View(p.texture, &view)) {
            p.pageWidth = view.requestedWidth;
            p.pageHeight = view.requestedHeight;
        }
        return true;
    }
    ReportError("Illegal texture supplied.");
    return false;
}

// The current draw colour is read per vertex, so changing it between calls gives a blend across
// the shape.
void GR_Primitive_Vertex(float x, float y) { Append(x, y, 0.0f, 0.0f, GR_Draw_GetColour()); }

void GR_Primitive_VertexColour(float x, float y, uint32_t colour, float alpha) {
    Append(x, y, 0.0f, 0.0f, Alpha_ToByte(alpha) << 24 | (colour & 0xFFFFFF));
}

void GR_Primitive_VertexTexture(float x, float y, float u, float v) {
    // Mapping has to happen before the vertex is stored, because GR_Primitive_End copies the
    // vertices out as they are.
    MapUV(&u, &v);
    Append(x, y, u, v, GR_Draw_GetColour());
}

void GR_Primitive_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha) {
    MapUV(&u, &v);
    Append(x, y, u, v, Alpha_ToByte(alpha) << 24 | (colour & 0xFFFFFF));
}

void GR_Primitive_End() {
    const UserPrimitive& p = Primitive();
    // An unknown kind is accepted by GR_Primitive_Begin and ends up drawing nothing here.
    if (p.kind < PRIM_POINTLIST || p.kind > PRIM_TRIANGLEFAN) return;
    if (PrimitiveCount(p.kind, p.count) < 1) return;
    void* out = VertexBuilder_Alloc(p.kind, PrimitiveTexture(), VERTEX_FORMAT_TEXTURED, p.count);
    // A raw copy, so the collected vertices must keep exactly the layout of VertexTextured. The
    // count is not cleared, and GR_Primitive_VertexCount keeps reporting it until the next begin.
    std::memcpy(out, p.vertices, sizeof(VertexTextured) * static_cast<size_t>(p.count));
}

int32_t GR_Primitive_VertexCount() { return Primitive().count; }
