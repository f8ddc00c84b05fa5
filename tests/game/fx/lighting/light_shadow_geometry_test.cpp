// Shadow geometry: caster outlines in room coordinates (custom shapes,
// circles, turning and scaling), the side test and the shadow quads that a
// caster edge writes into a light's vertex buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/lighting_fixture.h"

namespace {

// Checks caster outlines and the shadow quads built from their edges by calling the scripts
// directly and reading the results at once, without running a frame. Caster makes an instance with
// an outline, World and Local read the two halves of its corner rows, and Winding tells which way
// the outline runs. ShadowVertices sends edges through scr_castshadow into a vertex buffer and
// decodes the bytes into these records. Screen coordinates have y pointing down throughout, which
// decides the signs of turns and windings.
struct Vertex {
    float x;
    float y;
    int alpha;
};

// Doubles, so that corners can be compared exactly; the buffer's vertices are single precision.
struct Point {
    double x;
    double y;
};

class ShadowGeometryTest : public LightingTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        // Must be on before a caster is made: with shadows off a collider is gone as soon as it is
        // created.
        SetGlobal("fx_shadows", 1);
    }
    // A bare caster at (x, y) showing a 16 px square, its outline taken from that mask.
    static ZMObjectBase* Caster(double x, double y) {
        ZMObjectBase* caster = Make(obj::obj_uls_collider, x, y);
        Call(caster, "scr_define_corners");
        return caster;
    }
    // A row of corners holds the room position in items 0 and 1 and the offset from the caster's
    // place in items 2 and 3.
    static double Item(const CValue& rows, int32_t i, int32_t j) {
        const CValue row = rows[i];
        return row[j].real();
    }
    static std::vector<Point> World(ZMObjectBase* caster) {
        std::vector<Point> out;
        const CValue corners = InstanceValue(caster, "corners");
        for (int32_t i = 0; i < corners.length(); ++i) out.push_back({Item(corners, i, 0), Item(corners, i, 1)});
        return out;
    }
    // These offsets are what turning starts from, so they stay as defined while the room positions
    // change.
    static std::vector<Point> Local(ZMObjectBase* caster) {
        std::vector<Point> out;
        const CValue corners = InstanceValue(caster, "corners");
        for (int32_t i = 0; i < corners.length(); ++i) out.push_back({Item(corners, i, 2), Item(corners, i, 3)});
        return out;
    }
    // Twice the signed area on the screen: positive for clockwise outlines (y down).
    static double Winding(const std::vector<Point>& p) {
        double sum = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const Point& a = p[i];
            // The modulo joins the last corner to the first. A 64 px square run clockwise sums to
            // 2 * 64 * 64 = 8192, and an empty outline gives 0.
            const Point& b = p[(i + 1) % p.size()];
            sum += a.x * b.y - b.x * a.y;
        }
        return sum;
    }
    // Writes the shadows of edges into a fresh buffer and reads back every
    // vertex: position and the alpha byte of its colour.
    static std::vector<Vertex> ShadowVertices(std::initializer_list<std::initializer_list<CValue>> edges) {
        // Position and colour make 12 bytes a vertex: two floats and four colour bytes. The reads
        // below rely on this layout, so a change of format must change their offsets too.
        CallBuiltin("vertex_format_begin");
        CallBuiltin("vertex_format_add_position");
        CallBuiltin("vertex_format_add_color");
        const CValue format = CallBuiltin("vertex_format_end");
        const CValue buffer = CallBuiltin("vertex_create_buffer");
        CallBuiltin("vertex_begin", {buffer, format});
        for (const auto& edge : edges) {
            // Each edge must supply eight values after the buffer: an offset added to x and y, the
            // edge's two end points, the light's position and the alpha. A shorter list would make
            // the call read past the end of args.
            std::vector<CValue> args{buffer};
            args.insert(args.end(), edge.begin(), edge.end());
            CallScript("scr_castshadow",
                       {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]});
        }
        CallBuiltin("vertex_end", {buffer});
        const int count = CallBuiltin("vertex_get_number", {buffer}).toInt();
        std::vector<Vertex> out;
        // An edge that casts nothing leaves no vertices, and the result is then an empty list.
        if (count > 0) {
            const CValue bytes = CallBuiltin("buffer_create_from_vertex_buffer", {buffer, 0, 1});
            for (int i = 0; i < count; ++i) {
                Vertex v;
                // Vertex 2, for instance, starts at byte 24: x at 24, y at 28 and the alpha at 35,
                // the last of its colour bytes.
                v.x = float(CallBuiltin("buffer_peek", {bytes, i * 12, 8}).real());
                v.y = float(CallBuiltin("buffer_peek", {bytes, i * 12 + 4, 8}).real());
                v.alpha = CallBuiltin("buffer_peek", {bytes, i * 12 + 11, 1}).toInt();
                out.push_back(v);
            }
            CallBuiltin("buffer_delete", {bytes});
        }
        CallBuiltin("vertex_delete_buffer", {buffer});
        CallBuiltin("vertex_format_delete", {format});
        return out;
    }
};

TEST_F(ShadowGeometryTest, CustomOutlinesArePlacedTurnedAndScaled) {
    ZMObjectBase* caster = Caster(100, 50);
    // Eight values are four x, y pairs relative to the caster's place: (-32, -32) from (100, 50)
    // becomes (68, 18).
    Call(caster, "uls_collider_define_shape_custom", {-32, -32, 32, -32, 32, 32, -32, 32});
    const std::vector<Point> placed = World(caster);
    const Point expected[] = {{68, 18}, {132, 18}, {132, 82}, {68, 82}};
    ASSERT_EQ(placed.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(placed[i].x, expected[i].x) << i;
        EXPECT_EQ(placed[i].y, expected[i].y) << i;
    }
    EXPECT_GT(Winding(placed), 0) << "clockwise on the screen";

    // Angles turn anticlockwise on the screen, so the corner at the upper right moves to the upper
    // left. The small tolerance allows for a cosine of 90 degrees that is not quite 0.
    CallScript("uls_collider_set_angle", {Get(caster, "id"), 90});
    const std::vector<Point> turned = World(caster);
    EXPECT_NEAR(turned[1].x, 68, 2e-5) << "local (32, -32)";
    EXPECT_NEAR(turned[1].y, 18, 2e-5);
    EXPECT_NEAR(turned[2].x, 132, 2e-5) << "local (32, 32)";
    EXPECT_NEAR(turned[2].y, 18, 2e-5);
    EXPECT_EQ(Local(caster)[1].x, 32) << "local offsets stay";

    CallScript("uls_collider_set_angle", {Get(caster, "id"), 0});
    CallScript("uls_collider_set_scale", {Get(caster, "id"), -1, 1});
    EXPECT_LT(Winding(World(caster)), 0) << "a mirrored outline turns anticlockwise";
    // Scale 0 folds the outline onto the caster's place but keeps its corners.
    CallScript("uls_collider_set_scale", {Get(caster, "id"), 0, 0});
    for (const Point& p : World(caster)) {
        EXPECT_EQ(p.x, 100);
        EXPECT_EQ(p.y, 50);
    }

    // Seven values give three pairs and the 7 is dropped. A single value gives no pair, and the
    // earlier outline is replaced by an empty one.
    Call(caster, "uls_collider_define_shape_custom", {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(World(caster).size(), 3u) << "a trailing odd value is ignored";
    Call(caster, "uls_collider_define_shape_custom", {1});
    EXPECT_EQ(World(caster).size(), 0u);
}

TEST_F(ShadowGeometryTest, CircleOutlinesHaveTheirCornerCountAndRunClockwiseFromTheLeft) {
    struct Case {
        std::initializer_list<CValue> args;
        size_t corners;
    };
    // The second argument times 100 is the corner count, held between 4 and 100: 5 would give 500
    // and yields 100, 0.01 would give 1 and yields 4. Without it the circle has 20 corners.
    const Case cases[] = {
        {{10}, 20}, {{10, 1}, 100}, {{10, 5}, 100}, {{10, 0.04}, 4}, {{10, 0.01}, 4}, {{10, 0.125}, 13},
    };
    for (const Case& c : cases) {
        ZMObjectBase* caster = Caster(0, 0);
        Call(caster, "uls_collider_define_shape_circle", c.args);
        const std::vector<Point> local = Local(caster);
        ASSERT_EQ(local.size(), c.corners) << c.args.begin()[c.args.size() - 1].real();
        EXPECT_EQ(local[0].x, -10);
        EXPECT_EQ(local[0].y, 0);
        EXPECT_GT(Winding(local), 0);
    }
    ZMObjectBase* caster = Caster(0, 0);
    Call(caster, "uls_collider_define_shape_circle", {10});
    // With 20 corners the step is 18 degrees, so corner 5 is at the top. The comparison is exact:
    // the tiny remainder a cosine in radians leaves at 90 degrees would fail it.
    EXPECT_EQ(Local(caster)[5].x, 0) << "corner 5 at 90 degrees";
    EXPECT_EQ(Local(caster)[5].y, -10);
    Call(caster, "uls_collider_define_shape_circle", {10, 0.04});
    const Point quarter[] = {{-10, 0}, {0, -10}, {10, 0}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Local(caster)[i].x, quarter[i].x) << i;
        EXPECT_EQ(Local(caster)[i].y, quarter[i].y) << i;
    }
}

TEST_F(ShadowGeometryTest, ACasterTakesItsMaskAndCastsFully) {
    ZMObjectBase* caster = Caster(40, 60);
    EXPECT_EQ(Number(caster, "z_height"), 1);
    const std::vector<Point> box = World(caster);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box[0].x, 40);
    EXPECT_EQ(box[0].y, 60);
    // Corner 2 is opposite corner 0, which sits on the caster's place; the bound merely asks for a
    // box more than 10 px wide.
    EXPECT_GT(box[2].x, 50);
    EXPECT_GT(Winding(box), 0);

    SetGlobal("fx_shadows", 0);
    // The first caster is still alive, so the count is compared with its earlier value and not
    // with 0.
    const int before = Live(obj::obj_uls_collider);
    Make(obj::obj_uls_collider, 0, 0);
    EXPECT_EQ(Live(obj::obj_uls_collider), before) << "gone before its first step";
}

TEST_F(ShadowGeometryTest, TheSideTestSaysWhereTheThirdPointLies) {
    struct Case {
        double x3, y3, result;
    };
    // The line runs from (0, 0) to (1, 0). Points at x 5 and -3 lie beyond its ends and still give
    // 0, so the test is about the whole line and not the segment.
    for (const Case& c : {Case{0, 1, 1}, Case{0, -1, -1}, Case{5, 0, 0}, Case{-3, 0, 0}})
        EXPECT_EQ(CallScript("scr_signtest", {0, 0, 1, 0, c.x3, c.y3}).real(), c.result) << c.x3 << "," << c.y3;
}

TEST_F(ShadowGeometryTest, AnEdgeShadowReachesTwentyThousandPixelsBeyondIt) {
    // The light is at (0, 0), the edge runs from (10, 10) to (10, 0), and 100 is added to each
    // coordinate written.
    const std::vector<Vertex> v = ShadowVertices({{100, 10, 10, 10, 0, 0, 0, 1}});
    ASSERT_EQ(v.size(), 6u);
    // The ray through (10, 10) is diagonal, so 20000 px along it add 14142.136 to x and to y: 10 +
    // 14142.136 + 100 = 14252.136.
    const double far = 10 + 20000 / std::sqrt(2.0) + 100;
    // Two triangles form the quad: near, near, far and near, far, far, sharing the diagonal
    // between the second near point and the first far one.
    const double expected[6][2] = {{110, 110}, {110, 100}, {far, far}, {110, 100}, {far, far}, {20110, 100}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(v[i].x, expected[i][0], 0.01) << i;
        EXPECT_NEAR(v[i].y, expected[i][1], 0.01) << i;
    }
    EXPECT_NEAR(v[2].x, 14252.136, 0.01);

    struct Case {
        double alpha;
        int byte;
    };
    // Alpha is held to 0..1 and scaled to a byte with the fraction cut off: 0.5 * 255 = 127.5
    // gives 127.
    for (const Case& c : {Case{1, 255}, Case{0.5, 127}, Case{2, 255}, Case{-1, 0}}) {
        const std::vector<Vertex> shaded = ShadowVertices({{100, 10, 10, 10, 0, 0, 0, c.alpha}});
        ASSERT_EQ(shaded.size(), 6u);
        for (const Vertex& vertex : shaded) EXPECT_EQ(vertex.alpha, c.byte) << c.alpha;
    }
}

TEST_F(ShadowGeometryTest, ALightOnACornerCastsTheOtherEdgesWithoutNaN) {
    // A square's four edges seen from its own corner (10, 10): the two edges
    // through that corner are skipped, the others cast.
    const std::vector<Vertex> v = ShadowVertices({
        {100, 10, 10, 20, 10, 10, 10, 1},
        {100, 20, 10, 20, 20, 10, 10, 1},
        {100, 20, 20, 10, 20, 10, 10, 1},
        {100, 10, 20, 10, 10, 10, 10, 1},
    });
    // Two remaining edges of six vertices each. For an edge that ends at the light the ray has
    // length 0, and scaling it to a direction would divide by zero.
    EXPECT_EQ(v.size(), 12u);
    for (const Vertex& vertex : v) {
        EXPECT_TRUE(std::isfinite(vertex.x));
        EXPECT_TRUE(std::isfinite(vertex.y));
    }
}

}  // namespace
