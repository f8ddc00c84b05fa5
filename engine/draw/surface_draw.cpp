// Surface drawing and the draw_surface builtins (see surface_draw.h).
#include "engine/draw/surface_draw.h"

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/surface.h"
#include "engine/room/room.h"
#include "engine/value/value.h"

namespace {

// Draws surfaces by turning an id into its texture and handing that to the GR_Texture_ drawers.
// The public Surface_Draw functions skip a missing surface silently, while the script builtins
// below them check the argument count, read the values and report a missing surface as an error.
// Forms without colour and alpha arguments fill them with white and the current draw alpha, except
// the plain draw, which passes neither. Angles arrive in degrees and are converted with this
// factor just before the drawer is called, so 90 becomes about 1.5708.
constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;
// Stands in as the colour for builtins that take no colour argument.
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

// Engine callers may pass an id that no longer exists; the draw is then skipped without an error.
void Surface_Draw(int32_t id, float x, float y) {
    if (Surface_Exists(id)) GR_Texture_DrawSimple(Surface_GetTexture(id), x, y);
}

void Surface_DrawExt(int32_t id, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                     float alpha) {
    if (!Surface_Exists(id)) return;
    GR_Texture_Draw(Surface_GetTexture(id), 0.0f, 0.0f, x, y, xscale, yscale, angle * kRadiansPerDegree, colour, alpha);
}

// Turns a target size into scale factors: a surface 100 wide drawn at width 250 gets an x scale of
// 2.5.
void Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha) {
    const int32_t w = Surface_GetWidth(id), h = Surface_GetHeight(id);
    // Writing the test as !(width > 0) also rejects NaN, which width <= 0 would let through. The w
    // and h tests keep the divisions below from dividing by zero.
    if (!Surface_Exists(id) || !(width > 0.0f) || !(height > 0.0f) || w <= 0 || h <= 0) return;
    GR_Texture_Draw(Surface_GetTexture(id), 0.0f, 0.0f, x, y, width / static_cast<float>(w),
                    height / static_cast<float>(h), 0.0f, colour, alpha);
}

// Reports a missing surface through its return value, so the part builtins can raise the error
// without a second lookup. The source rectangle is passed on unclipped, and the angle is fixed at
// 0.
bool Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xscale,
                      float yscale, uint32_t colour, float alpha) {
    if (!Surface_Exists(id)) return false;
    GR_Texture_DrawPart(Surface_GetTexture(id), left, top, width, height, x, y, xscale, yscale, 0.0f, colour, alpha);
    return true;
}

void Surface_DrawTiled(int32_t id, float x, float y, float xscale, float yscale, uint32_t colour, float alpha) {
    const CRoom* room = Room_Current();
    // The room supplies the area to cover, so without one there is no extent to tile over.
    if (!Surface_Exists(id) || room == nullptr) return;
    // The area runs from 0, 0 to the room's width and height, and the two true flags stand for the
    // two tiling directions. x and y shift the pattern, not the area.
    GR_Texture_DrawTiled(Surface_GetTexture(id), 0.0f, 0.0f, x, y, xscale, yscale, true, true, 0.0f, 0.0f,
                         static_cast<float>(room->width), static_cast<float>(room->height), colour, alpha);
}

// Takes a source rectangle, scale, rotation and four colours at once. c1 to c4 are passed on in
// the order given, with one alpha for the whole quad.
void Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    if (!Surface_Exists(id)) return;
    GR_Texture_DrawGeneral(Surface_GetTexture(id), left, top, width, height, x, y, xscale, yscale,
                           angle * kRadiansPerDegree, c1, c2, c3, c4, alpha);
}

namespace {

// The surface argument, or -1 after reporting a missing one.
int32_t ExistingSurface(RValue* args) {
    const int32_t id = Arg_GetInt32(args, 0);
    // Callers need only test the sign: a valid id comes back unchanged and -1 means the error has
    // already been reported, so they must not report again.
    if (Surface_Exists(id)) return id;
    ReportError("Trying to use non-existing surface.");
    return -1;
}

// Positions count from 0, and 0 is the surface id in these builtins, so the drawing values start
// at 1.
float F(RValue* args, int i) { return Arg_GetFloat(args, i); }
// Colours are read as signed integers and reinterpreted, so the bits survive: -1 becomes
// 0xFFFFFFFF.
uint32_t Colour(RValue* args, int i) { return static_cast<uint32_t>(Arg_GetInt32(args, i)); }

BUILTIN(F_DrawSurface) {
    // The count is checked before args is touched, because the reads below index it without any
    // test of their own. The same pattern opens the other builtins here.
    if (!GB_ArgCount(argc, 3)) return;
    const int32_t id = ExistingSurface(args);
    if (id >= 0) Surface_Draw(id, F(args, 1), F(args, 2));
}

BUILTIN(F_DrawSurfaceExt) {
    if (!GB_ArgCount(argc, 8)) return;
    const int32_t id = ExistingSurface(args);
    if (id >= 0) Surface_DrawExt(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Colour(args, 6), F(args, 7));
}

BUILTIN(F_DrawSurfaceStretched) {
    if (!GB_ArgCount(argc, 5)) return;
    const int32_t id = ExistingSurface(args);
    // Takes the alpha from the draw state at the time of the call; the ext form takes both colour
    // and alpha from the script instead.
    if (id >= 0) Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), kWhite, GR_Draw_GetAlpha());
}

BUILTIN(F_DrawSurfaceStretchedExt) {
    if (!GB_ArgCount(argc, 7)) return;
    const int32_t id = ExistingSurface(args);
    if (id >= 0) Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5), F(args, 6));
}

BUILTIN(F_DrawSurfacePart) {
    if (!GB_ArgCount(argc, 7)) return;
    // The existence test happens inside Surface_DrawPart, so the arguments are read even when the
    // surface turns out to be missing. Arguments 1 to 4 are the source rectangle, 5 and 6 the
    // position.
    if (!Surface_DrawPart(Arg_GetInt32(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                          F(args, 6), 1.0f, 1.0f, kWhite, GR_Draw_GetAlpha())) {
        ReportError("Trying to use non-existing surface.");
    }
}

BUILTIN(F_DrawSurfacePartExt) {
    if (!GB_ArgCount(argc, 11)) return;
    // Adds the scales at 7 and 8, the colour at 9 and the alpha at 10.
    if (!Surface_DrawPart(Arg_GetInt32(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                          F(args, 6), F(args, 7), F(args, 8), Colour(args, 9), F(args, 10))) {
        ReportError("Trying to use non-existing surface.");
    }
}

BUILTIN(F_DrawSurfaceGeneral) {
    if (!GB_ArgCount(argc, 15)) return;
    const int32_t id = ExistingSurface(args);
    if (id < 0) return;
    // Arguments 1 to 4 are the source rectangle, 5 and 6 the position, 7 and 8 the scales, 9 the
    // angle in degrees, 10 to 13 the colours and 14 the alpha.
    Surface_DrawGeneral(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                        F(args, 8), F(args, 9), Colour(args, 10), Colour(args, 11), Colour(args, 12), Colour(args, 13),
                        F(args, 14));
}

BUILTIN(F_DrawSurfaceTiled) {
    if (!GB_ArgCount(argc, 3)) return;
    const int32_t id = ExistingSurface(args);
    // Drawn at scale 1. An existing surface without a current room draws nothing and raises no
    // error.
    if (id >= 0) Surface_DrawTiled(id, F(args, 1), F(args, 2), 1.0f, 1.0f, kWhite, GR_Draw_GetAlpha());
}

BUILTIN(F_DrawSurfaceTiledExt) {
    if (!GB_ArgCount(argc, 7)) return;
    const int32_t id = ExistingSurface(args);
    if (id >= 0) Surface_DrawTiled(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5), F(args, 6));
}

}  // namespace

void SurfaceDraw_RegisterBuiltins() {
    // The counts here repeat the numbers given to GB_ArgCount in the functions, so a changed
    // signature needs both edited.
    static const BuiltinEntry kEntries[] = {
        {"draw_surface", F_DrawSurface, 3},
        {"draw_surface_ext", F_DrawSurfaceExt, 8},
        {"draw_surface_stretched", F_DrawSurfaceStretched, 5},
        {"draw_surface_stretched_ext", F_DrawSurfaceStretchedExt, 7},
        {"draw_surface_part", F_DrawSurfacePart, 7},
        {"draw_surface_part_ext", F_DrawSurfacePartExt, 11},
        {"draw_surface_general", F_DrawSurfaceGeneral, 15},
        {"draw_surface_tiled", F_DrawSurfaceTiled, 3},
        {"draw_surface_tiled_ext", F_DrawSurfaceTiledExt, 7},
    };
    RegisterBuiltins(kEntries);
}
