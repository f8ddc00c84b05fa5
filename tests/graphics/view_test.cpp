// View area, cull rectangle, frustum and matrix helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/graphics/matrix_math.h"
#include "engine/graphics/view.h"
#include "engine/object/room_provider.h"
#include "engine/room/room.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Sets 2D views, or hands over raw view and projection matrices, and checks what the view module
// derives from them: area, cull rectangle, frustum planes and viewport. Most of these live in
// global state reached through references, so a test sets the view first and reads afterwards. The
// matrices use row vectors, with the translation in elements 12 to 14. The last two tests need no
// device and check the matrix helpers alone.
class ViewTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice();
    }
    // A room point through view x projection, as normalised device x and y.
    static void Project(float x, float y, float* nx, float* ny) {
        // The point is taken at z = 0, so the third row of the product drops out. Dividing by w
        // keeps the result right for projections whose w is not 1.
        float vp[16];
        Matrix_Multiply(vp, GR_Matrix_Ref(MATRIX_VIEW), GR_Matrix_Ref(MATRIX_PROJECTION));
        const float w = x * vp[3] + y * vp[7] + vp[15];
        *nx = (x * vp[0] + y * vp[4] + vp[12]) / w;
        *ny = (x * vp[1] + y * vp[5] + vp[13]) / w;
    }
};

TEST_F(ViewTest, AnUnturnedViewCullsWithAMarginAndPutsRoomTopAtTheTop) {
    GR_SetView2D(0, 0, 640, 480, 0);
    const CullRect& c = GR_View_CullRect();
    // Without a turn the rectangle is the view grown by 0.999 on each side, so 0 to 640 becomes
    // -0.999 to 640.999.
    EXPECT_FLOAT_EQ(c.left, -0.999f);
    EXPECT_FLOAT_EQ(c.top, -0.999f);
    EXPECT_FLOAT_EQ(c.right, 640.999f);
    EXPECT_FLOAT_EQ(c.bottom, 480.999f);
    struct Case {
        float x, y, nx, ny;
    } cases[] = {{0, 0, -1, 1}, {640, 480, 1, -1}, {320, 240, 0, 0}};
    for (const Case& k : cases) {
        float nx, ny;
        Project(k.x, k.y, &nx, &ny);
        EXPECT_NEAR(nx, k.nx, 1e-5) << k.x << "," << k.y;
        EXPECT_NEAR(ny, k.ny, 1e-5) << k.x << "," << k.y;
    }
}

TEST_F(ViewTest, ATurnedViewCullsItsBoundingBoxAboutTheCentre) {
    GR_SetView2D(0, 0, 640, 480, 90);
    const CullRect& c = GR_View_CullRect();
    // A quarter turn swaps the extents: 640 by 480 about the centre 320,240 covers 80 to 560
    // across and -80 to 560 down. The 0.999 margin of the unturned view is not added here.
    EXPECT_NEAR(c.right - c.left, 480.0f, 1e-3);
    EXPECT_NEAR(c.bottom - c.top, 640.0f, 1e-3);
    EXPECT_NEAR((c.left + c.right) / 2, 320.0f, 1e-3);
    EXPECT_NEAR((c.top + c.bottom) / 2, 240.0f, 1e-3);
}

TEST_F(ViewTest, TheViewAreaComesBackFromTheMatricesOfAView) {
    struct Case {
        float x, y, w, h, angle;
    } cases[] = {{0, 0, 640, 480, 0}, {100, 50, 320, 200, 0}, {10, 20, 300, 300, 30}};
    for (const Case& k : cases) {
        GR_SetView2D(k.x, k.y, k.w, k.h, k.angle);
        // Wiped so that the values checked below can come only from the matrices and not from what
        // GR_SetView2D stored.
        GR_View_Area() = {0, 0, 0, 0, 0};
        GR_View_UpdateFromMatrices(GR_Matrix_Ref(MATRIX_VIEW), GR_Matrix_Ref(MATRIX_PROJECTION), nullptr, nullptr);
        const ViewArea& a = GR_View_Area();
        EXPECT_NEAR(a.x, k.x, 0.01) << k.angle;
        EXPECT_NEAR(a.y, k.y, 0.01) << k.angle;
        EXPECT_NEAR(a.width, k.w, 0.01);
        EXPECT_NEAR(a.height, k.h, 0.01);
    }
}

TEST_F(ViewTest, TheAngleComesFromTheImageOfTheScreenYAxis) {
    // A camera looking at (cx, cy) with its up vector turned by the angle and
    // an upright orthographic projection.
    for (float angle : {0.0f, 30.0f, 90.0f, 200.0f}) {
        const float r = angle * 3.1415927f / 180.0f;
        // The up vector is +y at angle 0 and swings towards +x as the angle grows. The camera sits
        // at z = -100 and looks along +z at 50,60.
        const float eye[3] = {50, 60, -100}, target[3] = {50, 60, 0}, up[3] = {std::sin(r), std::cos(r), 0};
        float view[16], projection[16];
        Matrix_BuildLookAt(view, eye, target, up);
        Matrix_BuildOrtho(projection, 40, 20, 1, 1000);
        GR_View_UpdateFromMatrices(view, projection, nullptr, nullptr);
        const ViewArea& a = GR_View_Area();
        // Angles come back in the range of a full turn: 200 stays 200 and does not become -160.
        EXPECT_NEAR(a.angle, angle, 0.01);
        // The area's corner is that of the unturned rectangle about the target, whatever the
        // angle: 50 - 40 / 2 = 30 and 60 - 20 / 2 = 50.
        EXPECT_NEAR(a.x, 30.0f, 0.01);
        EXPECT_NEAR(a.y, 50.0f, 0.01);
        EXPECT_NEAR(a.width, 40.0f, 0.01);
    }
}

TEST_F(ViewTest, APerspectiveProjectionMakesTheViewTheWholeRoom) {
    // The engine's own room provider is put in for this test, so that Room_SetCurrent below
    // decides which room the view sees.
    ProviderScope<IRoomProvider> rooms{Room_SetProvider, &Room_EngineProvider()};
    float view[16], projection[16];
    Matrix_Identity(view);
    Matrix_BuildPerspectiveFov(projection, 1.0f, 1.5f, 1.0f, 100.0f);
    GR_View_UpdateFromMatrices(view, projection, nullptr, nullptr);
    EXPECT_EQ(GR_View_Area().width, 1.0f);  // no room: 1 x 1
    EXPECT_EQ(GR_View_Area().height, 1.0f);
    auto room = std::make_unique<CRoom>();
    room->width = 1024;
    room->height = 768;
    Room_SetCurrent(room.get(), 0);
    GR_View_UpdateFromMatrices(view, projection, nullptr, nullptr);
    // The current room is a raw pointer to an object this test owns, so it is cleared before the
    // room is destroyed. The view keeps the size it took, which is what the checks read.
    Room_SetCurrent(nullptr, -1);
    EXPECT_EQ(GR_View_Area().width, 1024.0f);
    EXPECT_EQ(GR_View_Area().height, 768.0f);
    EXPECT_FLOAT_EQ(GR_View_CullRect().right, 1024.999f);
    EXPECT_FLOAT_EQ(GR_View_CullRect().bottom, 768.999f);
}

TEST_F(ViewTest, OnlyViewAndProjectionChangesMarkTheFrustumDirty) {
    // Fetching the frustum brings it up to date and clears the dirty mark, which gives the checks
    // below a known start.
    GR_View_GetFrustum();
    float m[16];
    Matrix_Identity(m);
    GR_Matrix_Set(MATRIX_WORLD, m);
    EXPECT_FALSE(GR_View_FrustumDirty());
    // Null for the view and projection leaves both as they are, so only the world matrix is
    // replaced and the frustum stays valid.
    GR_Matrix_SetAll(m, nullptr, nullptr);
    EXPECT_FALSE(GR_View_FrustumDirty());
    // Writing back the same projection still marks the frustum dirty: the set itself counts, and
    // the values are not compared.
    GR_Matrix_Set(MATRIX_PROJECTION, GR_Matrix_Ref(MATRIX_PROJECTION));
    EXPECT_TRUE(GR_View_FrustumDirty());
}

TEST_F(ViewTest, TheFrustumOfA2DViewBoundsItsArea) {
    GR_SetView2D(0, 0, 640, 480, 0);
    const float* planes = GR_View_GetFrustum();
    // A plane is four floats, a normal and a distance, with the normal pointing inwards: a point
    // is outside once one sum is negative. The first four planes are tried, at z = 0, so the
    // normal's z part is left out.
    auto inside = [&](float x, float y) {
        for (int p = 0; p < 4; ++p) {
            const float* pl = planes + p * 4;
            if (pl[0] * x + pl[1] * y + pl[3] < 0.0f) return false;
        }
        return true;
    };
    EXPECT_TRUE(inside(320, 240));
    EXPECT_TRUE(inside(1, 1));
    EXPECT_FALSE(inside(-5, 240));
    EXPECT_FALSE(inside(320, 490));
    // All six normals have length 1, so the sums above are true distances in room units.
    for (int p = 0; p < 6; ++p) {
        const float* pl = planes + p * 4;
        EXPECT_NEAR(std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]), 1.0f, 1e-5) << p;
    }
}

TEST_F(ViewTest, ViewportSettersRecordAndSetBothViewportAndScissor) {
    GR_SetViewport(10, 20, 100, 50);
    EXPECT_EQ(GR_View_Viewport().x, 10);
    EXPECT_EQ(GR_View_AppliedViewport().height, 50);
    // The recorder keeps the viewport and scissor with a draw, so something has to be drawn before
    // they can be read.
    VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_COLOUR, 3);
    VertexBuilder_Flush();
    const GpuDrawRecord* d = Rec().LastDraw();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->viewport.topLeftX, 10.0f);
    EXPECT_EQ(d->viewport.height, 50.0f);
    // The scissor holds edges and not a size: 10 + 100 = 110 and 20 + 50 = 70.
    EXPECT_EQ(d->scissor.right, 110);
    EXPECT_EQ(d->scissor.bottom, 70);
}

TEST(MatrixMathTest, InversionOfSingularAndRegularMatrices) {
    // The second row is all zeros, so the determinant is 0. A failed inversion must leave the
    // caller's matrix untouched, byte for byte.
    float zeroRow[16] = {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 9, 1, 2, 3};
    float copy[16];
    std::memcpy(copy, zeroRow, sizeof(copy));
    EXPECT_FALSE(Matrix_Invert(zeroRow));
    EXPECT_EQ(std::memcmp(zeroRow, copy, sizeof(copy)), 0);
    // A scale by 2, 4 and 8 with a translation of 3, 5, 7. Matrix_Invert works in place, so the
    // original is kept for the product; the inverse's translation is -1.5, -1.25, -0.875.
    float m[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 3, 5, 7, 1};
    float original[16];
    std::memcpy(original, m, sizeof(m));
    ASSERT_TRUE(Matrix_Invert(m));
    float product[16];
    Matrix_Multiply(product, original, m);
    float identity[16];
    Matrix_Identity(identity);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], identity[i], 1e-6) << i;
}

TEST(MatrixMathTest, DegenerateProjectionsAreTheIdentity) {
    float identity[16], m[16];
    Matrix_Identity(identity);
    // Each call would divide by zero: here a width of 0, then near and far both 5, then a field of
    // view of 0. The identity is written instead, compared bit for bit.
    Matrix_BuildOrtho(m, 0, 10, 1, 2);
    EXPECT_EQ(std::memcmp(m, identity, sizeof(m)), 0);
    Matrix_BuildPerspective(m, 10, 10, 5, 5);
    EXPECT_EQ(std::memcmp(m, identity, sizeof(m)), 0);
    Matrix_BuildPerspectiveFov(m, 0, 1, 1, 2);
    EXPECT_EQ(std::memcmp(m, identity, sizeof(m)), 0);
}

}  // namespace
