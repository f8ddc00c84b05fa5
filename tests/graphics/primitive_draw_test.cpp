// Untextured shapes, the circle precision, the draw colour and alpha, and the
// user primitive, checked on the vertices they emit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/assets/texture_page.h"
#include "tests/support/draw_fixture.h"

namespace {

using PrimitiveTest = DrawTest;

// Colours handed to the draws carry 24 bits, so an expected vertex colour is this byte joined to
// them. The tests using it set no alpha themselves and depend on the draw alpha being full when
// they start.
constexpr uint32_t kOpaque = 0xFF000000u;

TEST_F(PrimitiveTest, CirclePrecisionIsAMultipleOfFourBetweenFourAndSixtyFour) {
    const struct {
        // The number asked for is held between 4 and 64 and rounded down to a multiple of four: 30
        // and 31 both become 28, while 3 and -10 are raised to 4.
        int32_t asked, kept;
    } cases[] = {{3, 4}, {-10, 4}, {4, 4}, {30, 28}, {31, 28}, {64, 64}, {100, 64}};
    for (const auto& c : cases) {
        GR_Draw_SetCirclePrecision(c.asked);
        EXPECT_EQ(GR_Draw_GetCirclePrecision(), c.kept) << c.asked;
        // Index kept is a full turn, where the cosine is 1 again, and index kept / 4 is a quarter
        // turn, where the sine is 1. For 28 those are entries 28 and 7. A table still spaced for
        // the previous precision would put both values at other indices.
        EXPECT_FLOAT_EQ(GR_Draw_CircleCos()[c.kept], 1.0f) << "table rebuilt for " << c.kept;
        EXPECT_NEAR(GR_Draw_CircleSin()[c.kept / 4], 1.0f, 1e-6f) << c.kept;
    }
    GR_Draw_ResetCirclePrecision();
    EXPECT_EQ(GR_Draw_GetCirclePrecision(), 24);
}

TEST_F(PrimitiveTest, AlphaIsKeptAsATruncatedByteOnTopOfTheColour) {
    const struct {
        float set;
        // The alpha is held within 0 to 1 and multiplied by 255, and the fraction is dropped: 0.5
        // gives 127.5, kept as 127. NaN ends as 0.
        uint32_t byte;
    } cases[] = {{1.5f, 255}, {-1.0f, 0}, {0.5f, 127}, {1.0f, 255}, {NAN, 0}};
    GR_Draw_SetColour(0x123456);
    for (const auto& c : cases) {
        GR_Draw_SetAlpha(c.set);
        EXPECT_EQ(GR_Draw_GetColour(), c.byte << 24 | 0x123456u) << c.set;
        // The alpha read back comes from the stored byte, so 0.5 returns as 127 / 255, about
        // 0.498, and not as the number that was set.
        EXPECT_EQ(GR_Draw_GetAlpha(), static_cast<float>(c.byte) / 255.0f) << c.set;
    }
    // The high byte of a colour never reaches the alpha.
    GR_Draw_SetAlpha(1.0f);
    // The 0x7F on top is discarded and the full alpha set just before stays, which is why the
    // result begins with 0xFF.
    GR_Draw_SetColour(0x7F00FF00);
    EXPECT_EQ(GR_Draw_GetColour(), 0xFF00FF00u);
}

TEST_F(PrimitiveTest, PointsAndLinesAreMovedOntoPixelCentresWithTheDrawAlpha) {
    GR_Draw_SetColour(0x0000FF);
    GR_Draw_SetAlpha(0.5f);
    GR_Draw_Point(3, 4);
    EmittedBatch point = Only();
    EXPECT_EQ(point.type, PRIM_POINTLIST);
    EXPECT_EQ(point.stride, VERTEX_FORMAT_COLOUR);
    ASSERT_EQ(point.Count(), 1u);
    // One whole unit is added to each coordinate, so (3, 4) arrives as (4, 5). The line below
    // moves in the same way.
    EXPECT_EQ(point.X(0), 4.0f);
    EXPECT_EQ(point.Y(0), 5.0f);
    EXPECT_EQ(point.Colour(0), 0x7F0000FFu);

    // The draw alpha of 0.5 outlives Start(): both ends of the line still expect 0x7F on top.
    // Their lower 24 bits come from the line's own arguments, not from the blue draw colour set
    // above.
    Start();
    GR_Draw_LineColour(0, 0, 10, 0, 0xFF0000, 0x00FF00);
    EmittedBatch line = Only();
    EXPECT_EQ(line.type, PRIM_LINELIST);
    ASSERT_EQ(line.Count(), 2u);
    EXPECT_EQ(line.X(0), 1.0f);
    EXPECT_EQ(line.Y(0), 1.0f);
    EXPECT_EQ(line.X(1), 11.0f);
    EXPECT_EQ(line.Y(1), 1.0f);
    EXPECT_EQ(line.Colour(0), 0x7FFF0000u);
    EXPECT_EQ(line.Colour(1), 0x7F00FF00u);
}

TEST_F(PrimitiveTest, ThickLinesAreQuadsAroundTheSegmentAndZeroLengthDrawsNothing) {
    GR_Draw_LineWidthColour(0, 0, 10, 0, 4, 0x000001, 0x000002);
    EmittedBatch b = Only();
    EXPECT_EQ(b.type, PRIM_TRIANGLEFAN);
    ASSERT_EQ(b.Count(), 4u);
    // The segment runs from (1, 1) to (11, 1) after the move by one. Half the width of 4 goes to
    // each side, giving y = 1 + 2 and 1 - 2. The corners go start, end, end, start, so the colours
    // read 1, 2, 2, 1.
    const float xs[] = {1, 11, 11, 1}, ys[] = {3, 3, -1, -1};
    const uint32_t colours[] = {1, 2, 2, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(b.X(i), xs[i]) << i;
        EXPECT_FLOAT_EQ(b.Y(i), ys[i]) << i;
        EXPECT_EQ(b.Colour(i), kOpaque | colours[i]) << i;
    }
    Start();
    // A segment of no length has no direction to lay its width across, so both variants emit
    // nothing. The total of 0 also relies on Start() having dropped the four vertices of the line
    // above.
    GR_Draw_LineWidth(5, 5, 5, 5, 3);
    GR_Draw_LineWidthColour(5, 5, 5, 5, 3, 0, 0);
    EXPECT_EQ(VertexTotal(), 0u);
}

TEST_F(PrimitiveTest, RectanglesCoverTheFarPixelWhicheverWayTheCornersAreGiven) {
    // Corners are sorted on each axis by itself, as the case with only x reversed shows. The near
    // edge stays where it is and the far edge moves out by 1. A whole far edge gains another 0.01
    // (9 becomes 10.01), a fractional one does not (9.5 becomes 10.5).
    const struct {
        const char* name;
        float x1, y1, x2, y2;
        float left, top, right, bottom;
    } cases[] = {
        {"in order", 0, 0, 9, 9, 0, 0, 10.01f, 10.01f},
        {"reversed", 9, 9, 0, 0, 0, 0, 10.01f, 10.01f},
        {"x reversed only", 9, 0, 0, 9, 0, 0, 10.01f, 10.01f},
        {"fractional far edges", 0, 0, 9.5f, 4.25f, 0, 0, 10.5f, 5.25f},
    };
    for (const auto& c : cases) {
        Start();
        GR_Draw_RectangleColour(c.x1, c.y1, c.x2, c.y2, 1, 2, 3, 4, false);
        EmittedBatch b = Only();
        EXPECT_EQ(b.type, PRIM_TRIANGLEFAN) << c.name;
        // The filled rectangle uses the textured vertex format although it has no texture, unlike
        // the point, which uses VERTEX_FORMAT_COLOUR.
        EXPECT_EQ(b.stride, VERTEX_FORMAT_TEXTURED) << c.name;
        ASSERT_EQ(b.Count(), 5u) << c.name;
        const float xs[] = {c.left, c.right, c.right, c.left, c.left};
        const float ys[] = {c.top, c.top, c.bottom, c.bottom, c.top};
        // Colours belong to the sorted corners, clockwise on screen from the top left, and not to
        // the order in which the corners were passed. The fifth vertex repeats the first to close
        // the fan.
        const uint32_t colours[] = {1, 2, 3, 4, 1};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(b.X(i), xs[i]) << c.name << " vertex " << i;
            EXPECT_FLOAT_EQ(b.Y(i), ys[i]) << c.name << " vertex " << i;
            EXPECT_EQ(b.Colour(i), kOpaque | colours[i]) << c.name << " vertex " << i;
        }
    }
}

TEST_F(PrimitiveTest, AnOutlinedRectangleIsAClosedStripWithItsCornerPixelsLit) {
    GR_Draw_Rectangle(0, 0, 9, 9, true);
    std::vector<EmittedBatch> all = Emitted();
    // The outline takes two batches, since a strip and a point list differ in type: five strip
    // vertices that return to the start, then one point for each corner. Point 2 is the far
    // corner, at 9 + 1 + 0.01.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].type, PRIM_LINESTRIP);
    EXPECT_EQ(all[0].Count(), 5u);
    EXPECT_EQ(all[1].type, PRIM_POINTLIST);
    ASSERT_EQ(all[1].Count(), 4u);
    EXPECT_FLOAT_EQ(all[1].X(2), 10.01f);
    EXPECT_FLOAT_EQ(all[1].Y(2), 10.01f);
}

TEST_F(PrimitiveTest, EllipsesFollowTheCirclePrecision) {
    const struct {
        int32_t precision;
        bool outline;
        int32_t type;
        // A filled shape takes three vertices per step (24 * 3 = 72, 8 * 3 = 24). An outline takes
        // one per step and one more to close it (24 + 1 = 25, 64 + 1 = 65).
        size_t vertices;
    } cases[] = {{24, false, PRIM_TRIANGLELIST, 72}, {24, true, PRIM_LINESTRIP, 25}, {8, false, PRIM_TRIANGLELIST, 24},
                 {64, true, PRIM_LINESTRIP, 65}};
    for (const auto& c : cases) {
        Start();
        GR_Draw_SetCirclePrecision(c.precision);
        GR_Draw_CircleColour(50, 40, 10, 0x0000FF, 0x00FF00, c.outline);
        EmittedBatch b = Only();
        EXPECT_EQ(b.type, c.type) << c.precision;
        ASSERT_EQ(b.Count(), c.vertices) << c.precision;
        for (size_t i = 0; i < b.Count(); ++i) {
            // Each triangle of the filled list begins with the centre, so every third vertex has
            // radius 0 and the inner colour, and the other two lie on the rim. The centre (50, 40)
            // is expected at (51, 41) because of the move by one.
            const bool centre = !c.outline && i % 3 == 0;
            const float r = std::hypot(b.X(i) - 51.0f, b.Y(i) - 41.0f);
            EXPECT_NEAR(r, centre ? 0.0f : 10.0f, 1e-4f) << c.precision << " vertex " << i;
            EXPECT_EQ(b.Colour(i), kOpaque | (centre ? 0x0000FFu : 0x00FF00u)) << c.precision << " vertex " << i;
        }
    }
    // An ellipse keeps its own radii.
    Start();
    // Four steps put the rim points on the axes, where they are easy to work out. The box 20 by 10
    // has its centre at (10, 5), moved to (11, 6), with radii 10 and 5. Point 0 is then (21, 6)
    // and point 1 is (11, 11).
    GR_Draw_SetCirclePrecision(4);
    GR_Draw_Ellipse(0, 0, 20, 10, true);
    EmittedBatch e = Only();
    ASSERT_EQ(e.Count(), 5u);
    EXPECT_FLOAT_EQ(e.X(0), 21.0f);
    EXPECT_FLOAT_EQ(e.Y(0), 6.0f);
    EXPECT_NEAR(e.X(1), 11.0f, 1e-5f);
    EXPECT_NEAR(e.Y(1), 11.0f, 1e-5f);
}

TEST_F(PrimitiveTest, RoundedRectanglesClampTheCornerToTheRectangle) {
    GR_Draw_SetCirclePrecision(8);
    // 6 wide, 20 high, corners asked 10 x 10: the corner is 6 wide.
    GR_Draw_RoundRectColour(0, 0, 6, 20, 10, 10, 0x0000FF, 0x00FF00, false);
    EmittedBatch b = Only();
    EXPECT_EQ(b.type, PRIM_TRIANGLEFAN);
    // Slot 0 is the centre and slot 13 repeats slot 1, which leaves twelve rim points for the four
    // corners.
    ASSERT_EQ(b.Count(), 14u);  // precision + 6
    // The centre lies halfway between the moved edges. In x these are 1 and 6 + 1 + 0.01, so the
    // middle is 4.005; in y they are 1 and 21.01, so it is 11.005. Unlike the plain rectangle, the
    // near edge moves by one here too.
    const float cx = 3.005f + 1.0f, cy = 10.005f + 1.0f;
    EXPECT_FLOAT_EQ(b.X(0), cx);
    EXPECT_FLOAT_EQ(b.Y(0), cy);
    EXPECT_EQ(b.Colour(0), kOpaque | 0x0000FFu);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t i = 1; i < b.Count(); ++i) {
        minX = std::min(minX, b.X(i)), maxX = std::max(maxX, b.X(i));
        minY = std::min(minY, b.Y(i)), maxY = std::max(maxY, b.Y(i));
        EXPECT_EQ(b.Colour(i), kOpaque | 0x00FF00u);
    }
    EXPECT_NEAR(minX, 1.0f, 1e-4f);
    EXPECT_NEAR(maxX, 7.01f, 1e-4f);
    EXPECT_NEAR(minY, 1.0f, 1e-4f);
    EXPECT_NEAR(maxY, 21.01f, 1e-4f);
    EXPECT_EQ(b.X(13), b.X(1));  // closed
    EXPECT_EQ(b.Y(13), b.Y(1));

    Start();
    GR_Draw_RoundRect(0, 0, 6, 20, 10, 10, true);
    EmittedBatch outline = Only();
    EXPECT_EQ(outline.type, PRIM_LINESTRIP);
    ASSERT_EQ(outline.Count(), 14u);
    // The outline keeps the 14 slots of the fill, but slot 0 holds a copy of the first rim point
    // in place of the centre. The strip's first segment therefore has no length.
    EXPECT_EQ(outline.X(0), outline.X(1));  // no spoke to the centre
    EXPECT_EQ(outline.Y(0), outline.Y(1));
}

TEST_F(PrimitiveTest, TrianglesAreListsWhenFilledAndClosedStripsWhenOutlined) {
    GR_Draw_TriangleColour(0, 0, 10, 0, 0, 10, 1, 2, 3, false);
    EmittedBatch filled = Only();
    EXPECT_EQ(filled.type, PRIM_TRIANGLELIST);
    ASSERT_EQ(filled.Count(), 3u);
    EXPECT_EQ(filled.X(1), 11.0f);
    EXPECT_EQ(filled.Y(2), 11.0f);
    Start();
    GR_Draw_TriangleColour(0, 0, 10, 0, 0, 10, 1, 2, 3, true);
    EmittedBatch outline = Only();
    EXPECT_EQ(outline.type, PRIM_LINESTRIP);
    // The fourth vertex repeats the first, with its position and its colour, so that the strip
    // closes. The filled list needs just the three corners.
    ASSERT_EQ(outline.Count(), 4u);
    EXPECT_EQ(outline.X(3), 1.0f);
    EXPECT_EQ(outline.Colour(3), kOpaque | 1u);
}

TEST_F(PrimitiveTest, ArrowHeadsAreNoLongerThanTheArrow) {
    GR_Draw_Arrow(0, 0, 4, 0, 10);  // head size cut to the length 4
    std::vector<EmittedBatch> all = Emitted();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].type, PRIM_LINELIST);
    ASSERT_EQ(all[1].Count(), 3u);
    // The tip is the arrow's end, (4, 0) moved to (5, 1). The head reaches back by its size, cut
    // from 10 to 4, so its base is at x = 1. The base spreads a third of that size, 4 / 3, to
    // either side.
    const float xs[] = {1, 5, 1}, ys[] = {1 + 4.0f / 3.0f, 1, 1 - 4.0f / 3.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(all[1].X(i), xs[i]) << i;
        EXPECT_FLOAT_EQ(all[1].Y(i), ys[i]) << i;
    }
    Start();
    // An arrow without length emits neither shaft nor head.
    GR_Draw_Arrow(3, 3, 3, 3, 10);
    EXPECT_EQ(VertexTotal(), 0u);
}

TEST_F(PrimitiveTest, ButtonsAreLitFromTheTopLeftWhenUp) {
    GR_Draw_SetColour(0x112233);
    for (bool up : {true, false}) {
        Start();
        GR_Draw_Button(0, 0, 20, 10, up);
        std::vector<uint32_t> colours;
        for (const EmittedBatch& b : Emitted()) {
            for (size_t i = 0; i < b.Count(); ++i) colours.push_back(b.Colour(i));
        }
        // Two edges of three vertices come first and the face of five comes last. Entry 0 thus
        // belongs to the first edge, entry 3 to the second and the last entry to the face.
        // Pressing swaps the two edge colours and leaves the face in the draw colour.
        ASSERT_EQ(colours.size(), 3u + 3u + 5u) << up;
        EXPECT_EQ(colours[0], kOpaque | (up ? 0xFFFFFFu : 0x808080u)) << up;
        EXPECT_EQ(colours[3], kOpaque | (up ? 0x808080u : 0xFFFFFFu)) << up;
        EXPECT_EQ(colours.back(), kOpaque | 0x112233u) << up;
    }
}

TEST_F(PrimitiveTest, HealthBarsFillFromTheirSideInTheMixedColour) {
    // Red sits in the lowest byte and green in the next one, so the expected colours below read as
    // blue, green, red from left to right.
    const uint32_t red = 0x0000FF, green = 0x00FF00;
    const uint32_t middle = GR_Colour_Mix(red, green, 0.5f);
    EXPECT_EQ(middle, 0x008080u);  // 127.5 rounds to the even 128
    // At 75 of 100 the bar keeps its starting side and gives up a quarter at the other. Directions
    // 0 and 1 start from the left and the right, 2 and 3 from the top and the bottom. An unknown
    // direction such as 9 acts like 0.
    const struct {
        int32_t direction;
        float left, top, right, bottom;
    } cases[] = {{0, 0, 0, 75, 10}, {1, 25, 0, 100, 10}, {2, 0, 0, 100, 7.5f}, {3, 0, 2.5f, 100, 10}, {9, 0, 0, 75, 10}};
    for (const auto& c : cases) {
        Start();
        GR_Draw_Healthbar(0, 0, 100, 10, 75, 0, red, middle, green, c.direction, false, false);
        EmittedBatch bar = Only();
        ASSERT_EQ(bar.Count(), 5u) << c.direction;
        EXPECT_FLOAT_EQ(bar.X(0), c.left) << c.direction;
        EXPECT_FLOAT_EQ(bar.Y(0), c.top) << c.direction;
        // The tolerance has to admit the extra 0.01 that whole far edges receive: 75 ends at
        // 76.01, whereas 7.5 ends at 8.5 exactly.
        EXPECT_NEAR(bar.X(2), c.right + 1.0f, 0.011f) << c.direction;
        EXPECT_NEAR(bar.Y(2), c.bottom + 1.0f, 0.011f) << c.direction;
        // Halfway between the middle colour and green: (64, 191.5 -> 192, 0).
        EXPECT_EQ(bar.Colour(0), kOpaque | 0x00C040u) << c.direction;
    }
    // Nothing but the back (and its border) at 0 or below.
    Start();
    GR_Draw_Healthbar(0, 0, 100, 10, -5, 0x333333, red, middle, green, 0, true, true);
    std::vector<EmittedBatch> all = Emitted();
    size_t vertices = 0;
    for (const EmittedBatch& b : all) vertices += b.Count();
    // The back is a fan of five, which makes 5 - 2 = 3 triangles and so 9 vertices. A bar drawn
    // for -5 would push the sum above 18.
    EXPECT_EQ(vertices, 9u + 5u + 4u);  // back (fan as a list), outline strip, corner points
}

TEST_F(PrimitiveTest, UserPrimitivesHoldAtMostOneThousandAndOneVertices) {
    ASSERT_TRUE(GR_Primitive_Begin(PRIM_POINTLIST, -1));
    for (int i = 0; i < 1005; ++i) GR_Primitive_Vertex(static_cast<float>(i), 0);
    // Vertices past the limit are dropped without ending the primitive. Of the 1005 given, the
    // first 1001 stay, so the last one kept has x = 1000.
    EXPECT_EQ(GR_Primitive_VertexCount(), PRIMITIVE_MAX_VERTICES);
    GR_Primitive_End();
    EmittedBatch b = Only();
    ASSERT_EQ(b.Count(), 1001u);
    EXPECT_EQ(b.X(1000), 1000.0f);  // no offset on user vertices
}

TEST_F(PrimitiveTest, UserPrimitivesSubmitEveryVertexOnlyWhenOnePrimitiveIsComplete) {
    // The count is compared with the least that makes one primitive: two for lines, three for
    // triangles. Once that is reached everything is sent, including a leftover, so a triangle list
    // of 4 submits 4 and not 3. Kinds 0 and 7 submit nothing at any count.
    const struct {
        int32_t kind;
        int vertices;
        size_t submitted;
    } cases[] = {{PRIM_TRIANGLELIST, 4, 4}, {PRIM_TRIANGLELIST, 2, 0}, {PRIM_LINELIST, 1, 0}, {PRIM_LINESTRIP, 2, 2},
                 {PRIM_TRIANGLESTRIP, 2, 0}, {PRIM_TRIANGLEFAN, 3, 3}, {0, 6, 0}, {7, 6, 0}};
    for (const auto& c : cases) {
        Start();
        GR_Primitive_Begin(c.kind, -1);
        for (int i = 0; i < c.vertices; ++i) GR_Primitive_VertexColour(static_cast<float>(i), 1, 0x0000FF, 0.5f);
        GR_Primitive_End();
        VertexBuilder_Flush();  // a fan arrives as its triangles
        std::vector<EmittedBatch> all = Emitted();
        size_t n = 0;
        for (const EmittedBatch& b : all) n += b.Count();
        // Flushing turns a fan of n vertices into n - 2 separate triangles, so the count to expect
        // is 3 * (n - 2). For the fan of 3 both counts happen to be 3.
        const size_t expected = c.kind == PRIM_TRIANGLEFAN && c.submitted > 0 ? 3 * (c.submitted - 2) : c.submitted;
        EXPECT_EQ(n, expected) << "kind " << c.kind << " with " << c.vertices;
        if (!all.empty() && all[0].Count() > 0) {
            EXPECT_EQ(all[0].Colour(0), 0x7F0000FFu);
        }
    }
}

TEST_F(PrimitiveTest, UserPrimitiveTexturesAreCheckedBeforeUse) {
    m_textures.Add(3, 64, 32);
    EXPECT_EQ(ReportOf([] { GR_Primitive_Begin(PRIM_TRIANGLELIST, 3); }), "");
    EXPECT_EQ(ReportOf([] { GR_Primitive_Begin(PRIM_TRIANGLELIST, 4); }), "Illegal texture supplied.");
    // A large number that is no known texture-page entry is refused, never read.
    EXPECT_EQ(ReportOf([] { GR_Primitive_Begin(PRIM_TRIANGLELIST, 0x7654321000); }), "Illegal texture supplied.");
    EXPECT_EQ(ReportOf([] { GR_Primitive_Begin(PRIM_TRIANGLELIST, 16384); }), "Illegal texture supplied.");

    // A known entry maps texture coordinates into its place on the page.
    auto* entry = new TPageEntry{};
    // The entry covers 32 by 16 texels at (16, 8) on texture 3, which was added above as 64 by 32.
    // Registering it is what makes its address acceptable to GR_Primitive_Begin.
    entry->x = 16, entry->y = 8, entry->w = entry->cropWidth = 32, entry->h = entry->cropHeight = 16;
    entry->texture = 3;
    TPageEntry_Register(entry);
    Start();
    EXPECT_EQ(ReportOf([&] { GR_Primitive_Begin(PRIM_POINTLIST, reinterpret_cast<intptr_t>(entry)); }), "");
    GR_Primitive_VertexTexture(0, 0, 0.5f, 1.0f);
    GR_Primitive_End();
    EmittedBatch b = Only();
    ASSERT_EQ(b.Count(), 1u);
    // Coordinates are scaled to the entry, moved to its place and divided by the page size: u =
    // (16 + 16) / 64 = 0.5 and v = (16 + 8) / 32 = 0.75.
    EXPECT_FLOAT_EQ(b.U(0), (0.5f * 32 + 16) / 64.0f);
    EXPECT_FLOAT_EQ(b.V(0), (1.0f * 16 + 8) / 32.0f);
    // The entry is taken out of the register before it is freed, so that no known address refers
    // to released memory.
    TPageEntry_Unregister(entry);
    delete entry;
}

}  // namespace
