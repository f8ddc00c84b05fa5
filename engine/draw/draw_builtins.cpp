// draw_* builtins of the draw state, clearing, shapes and the user primitive.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/frame_settings.h"
#include "engine/draw/draw_builtins.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/object/path.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// Releases whatever the result slot holds before writing the number. RValue_InitReal alone would
// overwrite an earlier reference value without releasing it, so the order of the two calls
// matters.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// Script numbers are narrowed to float here, which holds whole numbers exactly only up to
// 16777216. An argument of 16777217 reaches the draw call as 16777216.
float F(Args a, int i) { return Arg_GetFloat(a, i); }
// Colours are read as signed 32-bit integers and reinterpreted bit for bit, so an argument of -1
// becomes 0xFFFFFFFF. Nothing is masked here. A caller that needs the top byte in a certain state
// has to set or clear it itself.
uint32_t C(Args a, int i) { return static_cast<uint32_t>(Arg_GetInt32(a, i)); }
bool B(Args a, int i) { return Arg_GetBool(a, i); }

// --- state ----------------------------------------------------------------------------------

BUILTIN(F_DrawSetColour) {
    // The pattern of nearly every builtin below: arguments are read only after GB_ArgCount has
    // accepted their number. Otherwise the call does nothing, and the args array is not indexed
    // beyond its end.
    if (GB_ArgCount(argc, 1)) GR_Draw_SetColour(C(args, 0));
}
// The mask drops the top byte, so a script sees the 24 colour bits alone: a stored 0xFF0000FF
// comes back as 255.
BUILTIN(F_DrawGetColour) { SetReal(result, GR_Draw_GetColour() & 0xFFFFFF); }
BUILTIN(F_DrawSetAlpha) {
    if (GB_ArgCount(argc, 1)) GR_Draw_SetAlpha(F(args, 0));
}
BUILTIN(F_DrawGetAlpha) { SetReal(result, GR_Draw_GetAlpha()); }
BUILTIN(F_DrawSetCirclePrecision) {
    if (GB_ArgCount(argc, 1)) GR_Draw_SetCirclePrecision(Arg_GetInt32(args, 0));
}
BUILTIN(F_DrawGetCirclePrecision) {
    SetReal(result, GR_Draw_GetCirclePrecision());
}
BUILTIN(F_DrawEnableDrawEvent) {
    // Changes the frame settings directly and not a drawing module. Draw_EventEnabled reads the
    // same field, so the new value holds from its next call.
    if (GB_ArgCount(argc, 1)) Run_FrameSettings().automaticDrawing = B(args, 0);
}
BUILTIN(F_DrawEnableSwfAA) {
    if (GB_ArgCount(argc, 1)) Draw_SetSwfAA(B(args, 0));
}
BUILTIN(F_DrawSetSwfAALevel) {
    if (GB_ArgCount(argc, 1)) Draw_SetSwfAALevel(F(args, 0));
}
BUILTIN(F_DrawGetSwfAALevel) { SetReal(result, Draw_SwfAALevel()); }
BUILTIN(F_DrawEnableSkeletonBlendModes) {
    if (!GB_ArgCount(argc, 1)) return;
    Draw_SetSkeletonBlendModes(B(args, 0));
    // The result is a constant -1 and not the previous setting. It is written only when the
    // argument count was accepted.
    SetReal(result, -1.0);
}
BUILTIN(F_DrawGetEnableSkeletonBlendModes) {
    // Reports the switch as a real number, 1 or 0, and not as a boolean value.
    SetReal(result, Draw_SkeletonBlendModes() ? 1.0 : 0.0);
}
BUILTIN(F_ShaderEnableCornerId) {
    if (GB_ArgCount(argc, 1)) GR_Draw_SetCornerId(B(args, 0));
}

// --- clearing -------------------------------------------------------------------------------

BUILTIN(F_DrawClear) {
    // Forces the top byte to 0xFF, so the clear is opaque whatever the script put there: 0x0000FF
    // becomes 0xFF0000FF. draw_clear_alpha is the variant that takes an alpha.
    if (GB_ArgCount(argc, 1)) GR_Draw_Clear(C(args, 0) | 0xFF000000u);
}
BUILTIN(F_DrawClearAlpha) {
    // Alpha travels as a float of its own, and the colour is handed on without a forced top byte.
    if (GB_ArgCount(argc, 2)) GR_Draw_ClearAlpha(C(args, 0), F(args, 1));
}

// --- shapes -------------------------------------------------------------------------------------

BUILTIN(F_DrawPoint) {
    if (GB_ArgCount(argc, 2)) GR_Draw_Point(F(args, 0), F(args, 1));
}
BUILTIN(F_DrawPointColour) {
    // The colour is passed with the call and the stored draw colour is not set here. The other
    // colour variants of the shapes work the same way.
    if (GB_ArgCount(argc, 3)) GR_Draw_PointColour(F(args, 0), F(args, 1), C(args, 2));
}
BUILTIN(F_DrawLine) {
    if (GB_ArgCount(argc, 4)) GR_Draw_Line(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
BUILTIN(F_DrawLineColour) {
    if (!GB_ArgCount(argc, 6)) return;
    // Two colours follow the four coordinates. With six arguments the check is an early return,
    // which keeps the long call on a line of its own.
    GR_Draw_LineColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5));
}
BUILTIN(F_DrawLineWidth) {
    if (GB_ArgCount(argc, 5)) GR_Draw_LineWidth(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
BUILTIN(F_DrawLineWidthColour) {
    if (!GB_ArgCount(argc, 7)) return;
    GR_Draw_LineWidthColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), C(args, 6));
}
BUILTIN(F_DrawRectangle) {
    if (GB_ArgCount(argc, 5)) GR_Draw_Rectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4));
}
BUILTIN(F_DrawRectangleColour) {
    if (!GB_ArgCount(argc, 9)) return;
    // Arguments 4 to 7 are four separate colours, and the flag moves from index 4 in the plain
    // rectangle to index 8.
    GR_Draw_RectangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), C(args, 6),
                            C(args, 7), B(args, 8));
}
BUILTIN(F_DrawRoundRect) {
    if (!GB_ArgCount(argc, 5)) return;
    // The plain form fixes both corner sizes at 10. draw_roundrect_ext calls the same function
    // with arguments 4 and 5 in their place.
    GR_Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10.0f, 10.0f, B(args, 4));
}
BUILTIN(F_DrawRoundRectColour) {
    if (!GB_ArgCount(argc, 7)) return;
    GR_Draw_RoundRectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10.0f, 10.0f, C(args, 4), C(args, 5),
                            B(args, 6));
}
BUILTIN(F_DrawRoundRectExt) {
    if (!GB_ArgCount(argc, 7)) return;
    // The flag is read as a number and compared with zero, not through the boolean reader: 0.3
    // counts as true, while 0 and -1 count as false. The plain triangle does the same, but their
    // colour variants use B.
    GR_Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6) > 0.0f);
}
BUILTIN(F_DrawRoundRectColourExt) {
    if (!GB_ArgCount(argc, 9)) return;
    GR_Draw_RoundRectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                            C(args, 7), B(args, 8));
}
BUILTIN(F_DrawTriangle) {
    if (!GB_ArgCount(argc, 7)) return;
    // As in draw_roundrect_ext, only a value above zero turns the flag on.
    GR_Draw_Triangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6) > 0.0f);
}
BUILTIN(F_DrawTriangleColour) {
    if (!GB_ArgCount(argc, 10)) return;
    GR_Draw_TriangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                           C(args, 7), C(args, 8), B(args, 9));
}
BUILTIN(F_DrawCircle) {
    if (GB_ArgCount(argc, 4)) GR_Draw_Circle(F(args, 0), F(args, 1), F(args, 2), B(args, 3));
}
BUILTIN(F_DrawCircleColour) {
    if (!GB_ArgCount(argc, 6)) return;
    // Two colours are passed, at indices 3 and 4. The circle has one radius, so they come one
    // place earlier than in the ellipse variant, which has four coordinates.
    GR_Draw_CircleColour(F(args, 0), F(args, 1), F(args, 2), C(args, 3), C(args, 4), B(args, 5));
}
BUILTIN(F_DrawEllipse) {
    if (GB_ArgCount(argc, 5)) GR_Draw_Ellipse(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4));
}
BUILTIN(F_DrawEllipseColour) {
    if (!GB_ArgCount(argc, 7)) return;
    GR_Draw_EllipseColourAlpha(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), B(args, 6));
}
BUILTIN(F_DrawArrow) {
    if (GB_ArgCount(argc, 5)) GR_Draw_Arrow(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
BUILTIN(F_DrawButton) {
    if (GB_ArgCount(argc, 5)) GR_Draw_Button(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4));
}
BUILTIN(F_DrawHealthbar) {
    if (!GB_ArgCount(argc, 11)) return;
    // Both end colours are read once into locals because each is needed twice: for itself and for
    // the mix below.
    const uint32_t minimum = C(args, 6), maximum = C(args, 7);
    // The script gives only two bar colours, and the third, passed between them, is their mix at
    // 0.5. Argument 5 is a separate colour that takes no part in the mix, and argument 8 is read
    // as an integer.
    GR_Draw_Healthbar(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), minimum,
                      GR_Colour_Mix(minimum, maximum, 0.5f), maximum, Arg_GetInt32(args, 8), B(args, 9), B(args, 10));
}

// A path as lines through its curve: at its own coordinates when absolute,
// else moved so that its first point lies at (x, y).
BUILTIN(F_DrawPath) {
    if (!GB_ArgCount(argc, 4)) return;
    // The look-up may give null, but the check waits until the other arguments have been read, so
    // a problem in reading those comes up before the missing path is reported.
    const CPath* path = Path_Get(Arg_GetInt32(args, 0));
    const float x = F(args, 1), y = F(args, 2);
    const bool absolute = B(args, 3);
    if (path == nullptr) {
        ReportError("Trying to drawn non-existing path.");
        return;
    }
    const std::vector<PathCurvePoint>& curve = path->Curve();
    // Must come before the offsets, which read curve[0]. A path without curve points draws nothing
    // and reports nothing.
    if (curve.empty()) return;
    // Example: with a first point of (100, 50) and a target of (20, 30) the offsets are -80 and
    // -20, so a curve point at (150, 70) is drawn at (70, 50). An absolute path ignores x and y
    // altogether.
    const float dx = absolute ? 0.0f : x - curve[0].x;
    const float dy = absolute ? 0.0f : y - curve[0].y;
    // Starts at 1 because each step joins a point to the one before it: n points give n - 1 lines,
    // and a single point gives none. No line is added from the last point back to the first; a
    // closed outline has to be closed in the curve points themselves.
    for (size_t i = 1; i < curve.size(); ++i) {
        GR_Draw_Line(curve[i - 1].x + dx, curve[i - 1].y + dy, curve[i].x + dx, curve[i].y + dy);
    }
}

// --- user primitive ------------------------------------------------------------------------

BUILTIN(F_DrawPrimitiveBegin) {
    // The -1 stands where the textured variant passes its texture argument, so both builtins share
    // one begin function.
    if (GB_ArgCount(argc, 1)) GR_Primitive_Begin(Arg_GetInt32(args, 0), -1);
}
BUILTIN(F_DrawPrimitiveBeginTexture) {
    // The texture argument may be a pointer or an integer, hence the special reader. The first
    // argument is a plain integer in both forms.
    if (GB_ArgCount(argc, 2)) GR_Primitive_Begin(Arg_GetInt32(args, 0), Arg_GetPointerOrInt(args, 1));
}
// Takes no arguments and checks none. The vertex builtins below hand over one vertex per call, so
// scripts place them between a begin call and this one.
BUILTIN(F_DrawPrimitiveEnd) { GR_Primitive_End(); }
BUILTIN(F_DrawVertex) {
    if (GB_ArgCount(argc, 2)) GR_Primitive_Vertex(F(args, 0), F(args, 1));
}
BUILTIN(F_DrawVertexColour) {
    // Each vertex has its own colour and alpha. The alpha is a separate float argument and is not
    // taken from the colour's top byte.
    if (GB_ArgCount(argc, 4)) GR_Primitive_VertexColour(F(args, 0), F(args, 1), C(args, 2), F(args, 3));
}
BUILTIN(F_DrawVertexTexture) {
    if (GB_ArgCount(argc, 4)) GR_Primitive_VertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
BUILTIN(F_DrawVertexTextureColour) {
    if (!GB_ArgCount(argc, 6)) return;
    // Order of arguments: position, texture coordinates, colour, alpha. The colour therefore sits
    // at index 4 here but at index 2 in draw_vertex_colour.
    GR_Primitive_VertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), F(args, 5));
}

}  // namespace

void DrawBuiltins_RegisterState() {
    // The number in each row has to agree with the count the function itself passes to
    // GB_ArgCount, so change both together. The color and colour spellings are two rows with one
    // function.
    static const BuiltinEntry kEntries[] = {
        {"draw_enable_drawevent", F_DrawEnableDrawEvent, 1},
        {"draw_set_color", F_DrawSetColour, 1},
        {"draw_set_colour", F_DrawSetColour, 1},
        {"draw_set_alpha", F_DrawSetAlpha, 1},
        {"draw_get_color", F_DrawGetColour, 0},
        {"draw_get_colour", F_DrawGetColour, 0},
        {"draw_get_alpha", F_DrawGetAlpha, 0},
        {"shader_enable_corner_id", F_ShaderEnableCornerId, 1},
        {"draw_enable_skeleton_blendmodes", F_DrawEnableSkeletonBlendModes, 1},
        {"draw_get_enable_skeleton_blendmodes", F_DrawGetEnableSkeletonBlendModes, 0},
        {"draw_enable_swf_aa", F_DrawEnableSwfAA, 1},
        {"draw_set_swf_aa_level", F_DrawSetSwfAALevel, 1},
        {"draw_get_swf_aa_level", F_DrawGetSwfAALevel, 0},
    };
    RegisterBuiltins(kEntries);
}

void DrawBuiltins_RegisterPrimitives() {
    // Holds the clearing, shape, path, circle precision and user primitive functions. A function
    // that has a color and a colour spelling needs both rows, or scripts using the other spelling
    // will not find it.
    static const BuiltinEntry kEntries[] = {
        {"draw_clear", F_DrawClear, 1},
        {"draw_clear_alpha", F_DrawClearAlpha, 2},
        {"draw_point", F_DrawPoint, 2},
        {"draw_line", F_DrawLine, 4},
        {"draw_line_width", F_DrawLineWidth, 5},
        {"draw_rectangle", F_DrawRectangle, 5},
        {"draw_roundrect", F_DrawRoundRect, 5},
        {"draw_roundrect_ext", F_DrawRoundRectExt, 7},
        {"draw_triangle", F_DrawTriangle, 7},
        {"draw_circle", F_DrawCircle, 4},
        {"draw_ellipse", F_DrawEllipse, 5},
        {"draw_arrow", F_DrawArrow, 5},
        {"draw_button", F_DrawButton, 5},
        {"draw_healthbar", F_DrawHealthbar, 11},
        {"draw_path", F_DrawPath, 4},
        {"draw_point_color", F_DrawPointColour, 3},
        {"draw_point_colour", F_DrawPointColour, 3},
        {"draw_line_color", F_DrawLineColour, 6},
        {"draw_line_colour", F_DrawLineColour, 6},
        {"draw_line_width_color", F_DrawLineWidthColour, 7},
        {"draw_line_width_colour", F_DrawLineWidthColour, 7},
        {"draw_rectangle_color", F_DrawRectangleColour, 9},
        {"draw_rectangle_colour", F_DrawRectangleColour, 9},
        {"draw_roundrect_color", F_DrawRoundRectColour, 7},
        {"draw_roundrect_colour", F_DrawRoundRectColour, 7},
        {"draw_roundrect_color_ext", F_DrawRoundRectColourExt, 9},
        {"draw_roundrect_colour_ext", F_DrawRoundRectColourExt, 9},
        {"draw_triangle_color", F_DrawTriangleColour, 10},
        {"draw_triangle_colour", F_DrawTriangleColour, 10},
        {"draw_circle_color", F_DrawCircleColour, 6},
        {"draw_circle_colour", F_DrawCircleColour, 6},
        {"draw_ellipse_color", F_DrawEllipseColour, 7},
        {"draw_ellipse_colour", F_DrawEllipseColour, 7},
        {"draw_get_circle_precision", F_DrawGetCirclePrecision, 0},
        {"draw_set_circle_precision", F_DrawSetCirclePrecision, 1},
        {"draw_primitive_begin", F_DrawPrimitiveBegin, 1},
        {"draw_primitive_begin_texture", F_DrawPrimitiveBeginTexture, 2},
        {"draw_primitive_end", F_DrawPrimitiveEnd, 0},
        {"draw_vertex", F_DrawVertex, 2},
        {"draw_vertex_color", F_DrawVertexColour, 4},
        {"draw_vertex_colour", F_DrawVertexColour, 4},
        {"draw_vertex_texture", F_DrawVertexTexture, 4},
        {"draw_vertex_texture_color", F_DrawVertexTextureColour, 6},
        {"draw_vertex_texture_colour", F_DrawVertexTextureColour, 6},
    };
    RegisterBuiltins(kEntries);
}

bool Draw_EventEnabled() { return Run_FrameSettings().automaticDrawing; }

// Registers the groups of drawing functions one after another and sets the starting draw state
// last. The registration context must already hold the right version2 value when this runs,
// because it is read once, here.
void DrawBuiltins_Register() {
    DrawBuiltins_RegisterState();
    DrawBuiltins_RegisterPixelReads();
    DrawBuiltins_RegisterPrimitives();
    DrawBuiltins_RegisterSprites();
    Colour_RegisterBuiltins();
    Light_RegisterBuiltins();
    // For other data neither the colour nor the alpha is touched, so whatever the graphics code
    // already holds stays in force.
    if (Function_GetRegistrationContext().version2) {
        GR_Draw_SetColour(0xFFFFFF);
        GR_Draw_SetAlpha(1.0f);
    }
}
