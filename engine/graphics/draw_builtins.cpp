// draw_* builtins of the draw state, clearing, shapes and the user primitive.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/frame_settings.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/object/path.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// Turns script calls of the draw_* family into calls of the GR_Draw_* and GR_Primitive_*
// functions. A handler that takes arguments first checks their number with GB_ArgCount, then reads
// them by position and passes them on; with a wrong number it returns without drawing or changing
// anything. Getters write their answer through SetReal. Colour, alpha and circle precision live
// behind the GR_Draw_* functions, while three switches stay here in g_switches and are read
// elsewhere through the Draw_* functions at the end. Handlers become reachable from scripts only
// after the two register functions have run.
void SetReal(RValue* result, double value) {
    // The release comes first because it must see the old value of the slot; after the new number
    // is written, whatever the slot held could no longer be found.
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// The initial values double as the reset state, since DrawBuiltins_ResetSwitches assigns a fresh
// object. A new switch therefore needs its default written here and nowhere else.
struct DrawSwitches {
    bool swfAA = false;
    // Stays within 0 to 1, because F_DrawSetSwfAALevel clamps before storing.
    float swfAALevel = 1.0f;
    bool skeletonBlendModes = false;
};
DrawSwitches g_switches;

float F(Args a, int i) { return Arg_GetFloat(a, i); }
// The signed value keeps its bit pattern in the cast, so -1 becomes 0xFFFFFFFF. The top byte is
// not masked here: a handler or the function it calls has to drop or replace it where only 24 bits
// of colour are wanted.
uint32_t C(Args a, int i) { return static_cast<uint32_t>(Arg_GetInt32(a, i)); }
bool B(Args a, int i) { return Arg_GetBool(a, i); }

// --- state ----------------------------------------------------------------------------------

void F_DrawSetColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 1)) GR_Draw_SetColour(C(a, 0));
}
// GR_Draw_GetColour carries the alpha in its top byte, and the mask takes it off. With colour
// 0x0000FF at full alpha the packed value is 0xFF0000FF and the script gets 255.
void F_DrawGetColour(RValue* r, ZMObjectBase*, ZMObjectBase*, int, Args) { SetReal(r, GR_Draw_GetColour() & 0xFFFFFF); }
void F_DrawSetAlpha(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 1)) GR_Draw_SetAlpha(F(a, 0));
}
// The alpha is stored as a byte, so a script may read back slightly less than it set: 0.5 is kept
// as 127 and returned as about 0.498.
void F_DrawGetAlpha(RValue* r, ZMObjectBase*, ZMObjectBase*, int, Args) { SetReal(r, GR_Draw_GetAlpha()); }
void F_DrawSetCirclePrecision(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 1)) GR_Draw_SetCirclePrecision(Arg_GetInt32(a, 0));
}
void F_DrawGetCirclePrecision(RValue* r, ZMObjectBase*, ZMObjectBase*, int, Args) {
    SetReal(r, GR_Draw_GetCirclePrecision());
}
void F_DrawEnableDrawEvent(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    // This flag lives in the frame settings and not in g_switches, so DrawBuiltins_ResetSwitches
    // leaves it as it is.
    if (GB_ArgCount(argc, 1)) Run_FrameSettings().automaticDrawing = B(a, 0);
}
void F_DrawEnableSwfAA(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 1)) g_switches.swfAA = B(a, 0);
}
void F_DrawSetSwfAALevel(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 1)) return;
    const float level = F(a, 0);
    // Clamps to the range 0 to 1: 2.5 is stored as 1 and -3 as 0. NaN fails both comparisons and
    // ends up as 0 too.
    g_switches.swfAALevel = level > 1.0f ? 1.0f : level > 0.0f ? level : 0.0f;
}
void F_DrawGetSwfAALevel(RValue* r, ZMObjectBase*, ZMObjectBase*, int, Args) { SetReal(r, g_switches.swfAALevel); }
void F_DrawEnableSkeletonBlendModes(RValue* r, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 1)) return;
    g_switches.skeletonBlendModes = B(a, 0);
    // The result is -1 whether the switch was turned on or off; the setting itself is read with
    // the matching getter. After a wrong argument count the result slot is not touched.
    SetReal(r, -1.0);
}
void F_DrawGetEnableSkeletonBlendModes(RValue* r, ZMObjectBase*, ZMObjectBase*, int, Args) {
    SetReal(r, g_switches.skeletonBlendModes ? 1.0 : 0.0);
}
void F_ShaderEnableCornerId(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    // Lasting state, not a setting for one draw: corner colours built later carry the ids until
    // the switch is turned off again.
    if (GB_ArgCount(argc, 1)) GR_Draw_SetCornerId(B(a, 0));
}

// --- clearing -------------------------------------------------------------------------------

void F_DrawClear(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    // Forces the top byte to 255, so the clear is opaque whatever the script left in those bits:
    // 0x0000FF is passed as 0xFF0000FF. A clear with another alpha goes through draw_clear_alpha.
    if (GB_ArgCount(argc, 1)) GR_Draw_Clear(C(a, 0) | 0xFF000000u);
}
void F_DrawClearAlpha(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 2)) GR_Draw_ClearAlpha(C(a, 0), F(a, 1));
}

// --- shapes -------------------------------------------------------------------------------------

void F_DrawPoint(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 2)) GR_Draw_Point(F(a, 0), F(a, 1));
}
void F_DrawPointColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 3)) GR_Draw_PointColour(F(a, 0), F(a, 1), C(a, 2));
}
void F_DrawLine(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 4)) GR_Draw_Line(F(a, 0), F(a, 1), F(a, 2), F(a, 3));
}
void F_DrawLineColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 6)) GR_Draw_LineColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), C(a, 5));
}
void F_DrawLineWidth(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 5)) GR_Draw_LineWidth(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4));
}
void F_DrawLineWidthColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 7)) GR_Draw_LineWidthColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), C(a, 5), C(a, 6));
}
void F_DrawRectangle(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 5)) GR_Draw_Rectangle(F(a, 0), F(a, 1), F(a, 2), F(a, 3), B(a, 4));
}
void F_DrawRectangleColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 9)) return;
    // The four colours in arguments 4 to 7 are passed in script order, so the meaning of each
    // position is fixed by GR_Draw_RectangleColour.
    GR_Draw_RectangleColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), C(a, 5), C(a, 6), C(a, 7), B(a, 8));
}
void F_DrawRoundRect(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    // The short form has no radius arguments and uses 10 for both; draw_roundrect_ext takes them
    // from arguments 4 and 5. The final flag thus moves from position 4 here to position 6 there.
    if (GB_ArgCount(argc, 5)) GR_Draw_RoundRect(F(a, 0), F(a, 1), F(a, 2), F(a, 3), 10.0f, 10.0f, B(a, 4));
}
void F_DrawRoundRectColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 7)) return;
    GR_Draw_RoundRectColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), 10.0f, 10.0f, C(a, 4), C(a, 5), B(a, 6));
}
void F_DrawRoundRectExt(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 7)) return;
    // The last flag is read as a number and counts as set only above zero, so 0.25 sets it while 0
    // and -1 do not. F_DrawTriangle reads its flag the same way; the colour variants of both use
    // Arg_GetBool.
    GR_Draw_RoundRect(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6) > 0.0f);
}
void F_DrawRoundRectColourExt(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 9)) return;
    GR_Draw_RoundRectColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), C(a, 7), B(a, 8));
}
void F_DrawTriangle(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 7)) return;
    GR_Draw_Triangle(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6) > 0.0f);
}
void F_DrawTriangleColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 10)) return;
    GR_Draw_TriangleColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), C(a, 7), C(a, 8), B(a, 9));
}
void F_DrawCircle(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 4)) GR_Draw_Circle(F(a, 0), F(a, 1), F(a, 2), B(a, 3));
}
void F_DrawCircleColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 6)) GR_Draw_CircleColour(F(a, 0), F(a, 1), F(a, 2), C(a, 3), C(a, 4), B(a, 5));
}
void F_DrawEllipse(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 5)) GR_Draw_Ellipse(F(a, 0), F(a, 1), F(a, 2), F(a, 3), B(a, 4));
}
void F_DrawEllipseColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 7)) return;
    GR_Draw_EllipseColourAlpha(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), C(a, 5), B(a, 6));
}
void F_DrawArrow(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 5)) GR_Draw_Arrow(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4));
}
void F_DrawButton(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 5)) GR_Draw_Button(F(a, 0), F(a, 1), F(a, 2), F(a, 3), B(a, 4));
}
void F_DrawHealthbar(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 11)) return;
    // Both end colours are read once and used twice: passed on themselves and mixed at 0.5 into
    // the middle colour, which the script has no argument for.
    const uint32_t minimum = C(a, 6), maximum = C(a, 7);
    GR_Draw_Healthbar(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), C(a, 5), minimum,
                      GR_Colour_Mix(minimum, maximum, 0.5f), maximum, Arg_GetInt32(a, 8), B(a, 9), B(a, 10));
}

// A path as lines through its curve: at its own coordinates when absolute,
// else moved so that its first point lies at (x, y).
void F_DrawPath(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 4)) return;
    // The lookup may give null, but the remaining arguments are still read before the test, so
    // their conversion happens even for a path that does not exist.
    const CPath* path = Path_Get(Arg_GetInt32(a, 0));
    const float x = F(a, 1), y = F(a, 2);
    const bool absolute = B(a, 3);
    if (path == nullptr) {
        ReportError("Trying to drawn non-existing path.");
        return;
    }
    const std::vector<PathCurvePoint>& curve = path->Curve();
    // A path without curve points draws nothing and reports nothing. The test must stay ahead of
    // the offsets below, which read curve[0].
    if (curve.empty()) return;
    // The offset is taken once from the first point and added to every point, which keeps the
    // shape. With x = 100 and a first point at 30, dx is 70, so a point at 50 is drawn at 120.
    const float dx = absolute ? 0.0f : x - curve[0].x;
    const float dy = absolute ? 0.0f : y - curve[0].y;
    // Starts at 1 because each step joins a point to the one before it: n points give n - 1 lines,
    // and a single point gives none. No line back to the start is added, so a closed outline needs
    // a curve whose last point repeats the first.
    for (size_t i = 1; i < curve.size(); ++i) {
        GR_Draw_Line(curve[i - 1].x + dx, curve[i - 1].y + dy, curve[i].x + dx, curve[i].y + dy);
    }
}

// --- user primitive ------------------------------------------------------------------------

void F_DrawPrimitiveBegin(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    // Passes -1 in the place where draw_primitive_begin_texture passes its texture.
    if (GB_ArgCount(argc, 1)) GR_Primitive_Begin(Arg_GetInt32(a, 0), -1);
}
void F_DrawPrimitiveBeginTexture(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    // The texture argument may arrive as a pointer value or as a plain number, hence a reader that
    // accepts both instead of Arg_GetInt32.
    if (GB_ArgCount(argc, 2)) GR_Primitive_Begin(Arg_GetInt32(a, 0), Arg_GetPointerOrInt(a, 1));
}
// Handlers here keep nothing between calls; the open primitive belongs to the GR_Primitive_*
// functions, so begin, vertex and end calls must reach them in that order.
void F_DrawPrimitiveEnd(RValue*, ZMObjectBase*, ZMObjectBase*, int, Args) { GR_Primitive_End(); }
void F_DrawVertex(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 2)) GR_Primitive_Vertex(F(a, 0), F(a, 1));
}
void F_DrawVertexColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    // Colour and alpha stay separate: the colour is read as an integer and the alpha as a float,
    // and they are joined only further down.
    if (GB_ArgCount(argc, 4)) GR_Primitive_VertexColour(F(a, 0), F(a, 1), C(a, 2), F(a, 3));
}
void F_DrawVertexTexture(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 4)) GR_Primitive_VertexTexture(F(a, 0), F(a, 1), F(a, 2), F(a, 3));
}
void F_DrawVertexTextureColour(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (GB_ArgCount(argc, 6)) GR_Primitive_VertexTextureColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), F(a, 5));
}


}  // namespace

void DrawBuiltins_RegisterState() {
    // The number in each entry must equal the one its handler gives to GB_ArgCount; handlers with
    // 0 make no check. Both spellings of colour point to the same handler, so a change to one
    // reaches the other.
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
    // Same rules as the state table. A new colour builtin needs two rows here, one for each
    // spelling, or scripts using the other one will not find it.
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
bool Draw_SwfAAEnabled() { return g_switches.swfAA; }
float Draw_SwfAALevel() { return g_switches.swfAALevel; }
bool Draw_SkeletonBlendModes() { return g_switches.skeletonBlendModes; }
// Restores all three switches at once. The draw event flag, the corner id switch, and the draw
// colour and alpha are kept elsewhere and stay unchanged.
void DrawBuiltins_ResetSwitches() { g_switches = DrawSwitches{}; }
