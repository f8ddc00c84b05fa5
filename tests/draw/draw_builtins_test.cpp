// draw_* builtins of the draw state, shapes and user primitives: names and
// argument counts, argument readings and the errors they report.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

using DrawBuiltinsTest = DrawTest;

// Reads the number slot straight from the raw value with no check of its kind, so call it just on
// results of builtins that return a real.
double Real(const CValue& v) { return v.raw()->real; }

// Colours and PRIM_ constants travel as doubles too, which hold 32-bit integers exactly. The
// braces take an int only as a constant expression; a runtime int needs a cast, or the narrowing
// does not compile.
std::vector<CValue> Args(std::initializer_list<double> values) {
    std::vector<CValue> out;
    for (double v : values) out.emplace_back(v);
    return out;
}

// Looks up each name in the function table and compares its registered argument count. The table
// mixes the color and colour spellings, so a builtin whose count changes needs its row here
// changed as well.
TEST_F(DrawBuiltinsTest, EveryDrawingBuiltinIsRegisteredWithItsArgumentCount) {
    const struct {
        const char* name;
        int32_t args;
    } cases[] = {
        {"draw_enable_drawevent", 1}, {"draw_set_color", 1}, {"draw_set_colour", 1}, {"draw_set_alpha", 1},
        {"draw_get_color", 0}, {"draw_get_colour", 0}, {"draw_get_alpha", 0}, {"make_color_rgb", 3},
        {"make_colour_hsv", 3}, {"color_get_value", 1}, {"merge_colour", 3}, {"draw_clear", 1},
        {"draw_clear_alpha", 2}, {"draw_point", 2}, {"draw_line", 4}, {"draw_line_width", 5}, {"draw_rectangle", 5},
        {"draw_roundrect", 5}, {"draw_roundrect_ext", 7}, {"draw_triangle", 7}, {"draw_circle", 4},
        {"draw_ellipse", 5}, {"draw_arrow", 5}, {"draw_button", 5}, {"draw_healthbar", 11}, {"draw_path", 4},
        {"draw_point_color", 3}, {"draw_line_colour", 6}, {"draw_line_width_color", 7}, {"draw_rectangle_colour", 9},
        {"draw_roundrect_color", 7}, {"draw_roundrect_colour_ext", 9}, {"draw_triangle_color", 10},
        {"draw_circle_colour", 6}, {"draw_ellipse_color", 7}, {"draw_get_circle_precision", 0},
        {"draw_set_circle_precision", 1}, {"draw_primitive_begin", 1}, {"draw_primitive_begin_texture", 2},
        {"draw_primitive_end", 0}, {"draw_vertex", 2}, {"draw_vertex_colour", 4}, {"draw_vertex_texture", 4},
        {"draw_vertex_texture_color", 6}, {"draw_self", 0}, {"draw_sprite", 4}, {"draw_sprite_ext", 9},
        {"draw_sprite_pos", 11}, {"draw_sprite_stretched", 6}, {"draw_sprite_stretched_ext", 8},
        {"draw_sprite_part", 8}, {"draw_sprite_part_ext", 12}, {"draw_sprite_general", 16}, {"draw_sprite_tiled", 4},
        {"draw_sprite_tiled_ext", 8}, {"shader_enable_corner_id", 1}, {"draw_enable_skeleton_blendmodes", 1},
        {"draw_get_enable_skeleton_blendmodes", 0}, {"draw_enable_swf_aa", 1}, {"draw_set_swf_aa_level", 1},
        {"draw_get_swf_aa_level", 0}, {"draw_light_define_ambient", 1}, {"draw_light_define_direction", 5},
        {"draw_light_define_point", 6}, {"draw_light_enable", 2}, {"draw_set_lighting", 1},
        {"draw_light_get_ambient", 0}, {"draw_light_get", 1}, {"draw_get_lighting", 0}, {"draw_getpixel", 2},
        {"draw_getpixel_ext", 2},
    };
    for (const auto& c : cases) {
        const int32_t index = Function_IndexOf(c.name);
        // Stops the test on an unknown name, because the index is used for the lookup that
        // follows.
        ASSERT_GE(index, 0) << c.name;
        // Starts at a count that no row expects, so a lookup that leaves it unwritten fails the
        // comparison.
        int32_t count = -2;
        Function_GetInfo(index, nullptr, nullptr, &count);
        EXPECT_EQ(count, c.args) << c.name;
    }
    // Both spellings share one routine.
    BuiltinRoutine colour = nullptr, color = nullptr;
    Function_GetInfo(Function_IndexOf("draw_rectangle_colour"), nullptr, &colour, nullptr);
    Function_GetInfo(Function_IndexOf("draw_rectangle_color"), nullptr, &color, nullptr);
    EXPECT_EQ(colour, color);
}

// Follows one packed colour through the builtins and the two resets. Its top byte is the alpha and
// the low three bytes are the colour, and setting one part leaves the other alone.
TEST_F(DrawBuiltinsTest, VersionTwoRegistrationMakesTheDrawColourOpaqueWhite) {
    EXPECT_EQ(GR_Draw_GetColour(), 0xFFFFFFFFu);
    CallBuiltinByName("draw_set_alpha", Args({0.5}));
    CallBuiltinByName("draw_set_colour", Args({0x123456}));
    EXPECT_EQ(Real(CallBuiltinByName("draw_get_colour", {})), 0x123456);  // without the alpha
    // 0.5 is kept as a byte: 0.5 x 255 = 127.5 is cut to 127, so about 0.498 comes back. The
    // colour set after the alpha has not disturbed it.
    EXPECT_EQ(Real(CallBuiltinByName("draw_get_alpha", {})), static_cast<double>(127.0f / 255.0f));
    // The game's start colour ("@@DrawColour") is the default colour again at
    // preparation; at game end the colour returns with a full alpha.
    // What the options chunk does with "@@DrawColour".
    GR_Draw_SetDefaultColour(0x80FF0000);
    // This reset takes the default whole, its alpha of 0x80 included.
    GR_Draw_ResetToDefault();
    EXPECT_EQ(GR_Draw_GetColour(), 0x80FF0000u);
    GR_Draw_SetColour(0x123456);
    GR_Draw_SetAlpha(0.25f);
    // This reset takes just the colour bits of the default: 0x80FF0000 gives 0xFFFF0000, and
    // neither 0x123456 nor the alpha of 0.25 survives.
    GR_Draw_ResetState();
    EXPECT_EQ(GR_Draw_GetColour(), 0xFFFF0000u);
}

// Tells the readings apart by the primitive type that comes out. An outline of 0.3 lies between
// the two thresholds: draw_roundrect_ext draws a line strip for it, while draw_roundrect still
// fills. The -1 shows that draw_triangle tests for above 0, not for non-zero.
TEST_F(DrawBuiltinsTest, OutlineArgumentsAreReadAsTheirBuiltinsRead) {
    // Above 0 for draw_roundrect_ext and draw_triangle; above 0.5 for the bool readers.
    const struct {
        const char* name;
        std::vector<double> args;
        int32_t type;
    } cases[] = {
        {"draw_roundrect_ext", {0, 0, 20, 20, 5, 5, 0.3}, PRIM_LINESTRIP},
        {"draw_roundrect_ext", {0, 0, 20, 20, 5, 5, 0}, PRIM_TRIANGLEFAN},
        {"draw_triangle", {0, 0, 20, 0, 0, 20, 0.3}, PRIM_LINESTRIP},
        {"draw_triangle", {0, 0, 20, 0, 0, 20, -1}, PRIM_TRIANGLELIST},
        {"draw_roundrect", {0, 0, 20, 20, 0.3}, PRIM_TRIANGLEFAN},
        {"draw_rectangle", {0, 0, 20, 20, 0.3}, PRIM_TRIANGLEFAN},
        {"draw_rectangle", {0, 0, 20, 20, 0.6}, PRIM_POINTLIST},  // the corner points come last
    };
    for (const auto& c : cases) {
        Start();
        std::vector<CValue> args;
        for (double a : c.args) args.emplace_back(a);
        CallBuiltinByName(c.name, args);
        std::vector<EmittedBatch> all = Emitted();
        // The last batch decides the case, and back() on an empty vector is undefined, so the test
        // must stop here if nothing was drawn.
        ASSERT_FALSE(all.empty()) << c.name;
        EXPECT_EQ(all.back().type, c.type) << c.name << " outline " << c.args.back();
    }
}

// Each row gives one argument fewer than the builtin is registered with, the nearest count that
// must be refused. The expected message carries the name in the spelling used for the call.
TEST_F(DrawBuiltinsTest, TooFewArgumentsAreReportedAndNothingIsDrawn) {
    const struct {
        const char* name;
        size_t given;
    } cases[] = {{"draw_rectangle", 4}, {"draw_healthbar", 10}, {"draw_vertex_colour", 3}, {"draw_set_colour", 0},
                 {"draw_sprite_general", 15}, {"draw_light_define_direction", 4}, {"draw_circle_color", 5}};
    for (const auto& c : cases) {
        Start();
        // Parentheses matter here: they make c.given copies of 1.0, and an empty list for 0. Every
        // argument is a valid number, so the count alone can cause the report.
        std::vector<CValue> args(c.given, CValue(1.0));
        EXPECT_EQ(ReportOf([&] { CallBuiltinByName(c.name, args); }),
                  std::string(c.name) + "() - wrong number of arguments")
            << c.name;
        EXPECT_EQ(VertexTotal(), 0u) << c.name;
    }
}

TEST_F(DrawBuiltinsTest, HealthbarBuiltinMixesItsMiddleColour) {
    // Amount 25 with minimum red and maximum green: halfway between red and the even mix.
    CallBuiltinByName("draw_healthbar", Args({0, 0, 100, 10, 25, 0, 0x0000FF, 0x00FF00, 0, 0, 0}));
    // The last two zeros switch off the background and the border, which leaves the bar as the one
    // batch.
    EmittedBatch bar = Only();
    ASSERT_EQ(bar.Count(), 5u);
    // Amount 25 lies halfway between the minimum colour at 0 and the even mix at 50. With the mix
    // at 128 for red and green, red is (255 + 128) / 2 = 191.5 and green is (0 + 128) / 2 = 64.
    // The low byte is red, so these land as C0 and 40.
    EXPECT_EQ(bar.Colour(0), 0xFF0040C0u);  // red 191.5 -> 192, green 64
}

// Sets each switch through its builtin and reads it back through the matching getter or the engine
// state, including values that are not stored as given.
TEST_F(DrawBuiltinsTest, SwitchesKeepTheirValues) {
    CallBuiltinByName("draw_set_swf_aa_level", Args({5}));
    // The level is held within 0 to 1: 5 comes back as 1, and -2 below as 0.
    EXPECT_EQ(Real(CallBuiltinByName("draw_get_swf_aa_level", {})), 1.0);
    CallBuiltinByName("draw_set_swf_aa_level", Args({-2}));
    EXPECT_EQ(Real(CallBuiltinByName("draw_get_swf_aa_level", {})), 0.0);
    EXPECT_EQ(Real(CallBuiltinByName("draw_enable_skeleton_blendmodes", Args({0}))), -1.0);
    EXPECT_EQ(Real(CallBuiltinByName("draw_get_enable_skeleton_blendmodes", {})), 0.0);
    CallBuiltinByName("shader_enable_corner_id", Args({1}));
    EXPECT_TRUE(GR_Draw_GetCornerId());
    CallBuiltinByName("draw_set_circle_precision", Args({30}));
    // The precision drops to a multiple of 4, so 30 is stored as 28.
    EXPECT_EQ(Real(CallBuiltinByName("draw_get_circle_precision", {})), 28);
    CallBuiltinByName("draw_enable_drawevent", Args({0}));
    EXPECT_FALSE(Run_FrameSettings().automaticDrawing);
    // Switched on again last, so the frame settings leave this test with automatic drawing
    // enabled.
    CallBuiltinByName("draw_enable_drawevent", Args({1}));
    EXPECT_TRUE(Run_FrameSettings().automaticDrawing);
}

// Builds one triangle whose three vertices take their colour in different ways, then checks the
// single batch present after the end call.
TEST_F(DrawBuiltinsTest, UserPrimitiveBuiltinsCollectAndSubmit) {
    CallBuiltinByName("draw_set_colour", Args({0x00FF00}));
    CallBuiltinByName("draw_primitive_begin", Args({PRIM_TRIANGLELIST}));
    CallBuiltinByName("draw_vertex", Args({0, 0}));
    CallBuiltinByName("draw_vertex_colour", Args({10, 0, 0x0000FF, 0.5}));
    CallBuiltinByName("draw_vertex_texture_colour", Args({0, 10, 0.25, 0.75, 0xFF0000, 2}));
    CallBuiltinByName("draw_primitive_end", {});
    EmittedBatch b = Only();
    EXPECT_EQ(b.type, PRIM_TRIANGLELIST);
    ASSERT_EQ(b.Count(), 3u);
    // draw_vertex takes no colour argument, so this vertex has the current draw colour with its
    // full alpha.
    EXPECT_EQ(b.Colour(0), 0xFF00FF00u);
    // An alpha of 0.5 becomes 127.5, cut to 0x7F.
    EXPECT_EQ(b.Colour(1), 0x7F0000FFu);
    // An alpha of 2 is limited to full, 0xFF, and does not spill into the colour bytes.
    EXPECT_EQ(b.Colour(2), 0xFFFF0000u);
    EXPECT_EQ(b.U(2), 0.25f);  // no page entry: stored as given
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("draw_primitive_begin_texture", Args({4, 12345})); }),
              "Illegal texture supplied.");
}

// No path is created in this test, so index 99 has nothing behind it. The report is compared in
// full, so its wording must match the builtin's text exactly.
TEST_F(DrawBuiltinsTest, DrawingAMissingPathIsReported) {
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("draw_path", Args({99, 0, 0, 1})); }),
              "Trying to drawn non-existing path.");
}

}  // namespace
