// The 4x4 matrix helpers: projections and their degenerate sizes, the look-at
// view, the z rotation, and products whose output is one of their inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/matrix_math.h"

namespace {

// Checks the matrix helpers on plain float arrays, with no device or script layer in between. The
// builders are tested through single elements or a whole expected matrix, and the products by
// comparing an aliased result with one written to a separate array.
void ExpectMatrix(const float* actual, const float* expected, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " element " << i;
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST(MatrixMath, DegenerateProjectionsAreTheIdentity) {
    float m[16];
    // The builders share one signature, so one loop serves them. The first two numbers are a width
    // and height for ortho and perspective, but an angle and an aspect for the field-of-view
    // builder.
    struct Case {
        const char* what;
        void (*build)(float*, float, float, float, float);
        float a, b, n, f;
    } cases[] = {
        {"ortho width 0", Matrix_BuildOrtho, 0, 10, 1, 100},
        {"ortho near = far", Matrix_BuildOrtho, 10, 10, 5, 5},
        {"perspective height 0", Matrix_BuildPerspective, 10, 0, 1, 100},
        {"fov 0", Matrix_BuildPerspectiveFov, 0, 1, 1, 100},
        {"aspect 0", Matrix_BuildPerspectiveFov, 1, 0, 1, 100},
    };
    for (const Case& c : cases) {
        c.build(m, c.a, c.b, c.n, c.f);
        ExpectMatrix(m, kIdentity, c.what);
    }
}

TEST(MatrixMath, ProjectionsMapDepthToZeroOne) {
    float m[16];
    Matrix_BuildPerspectiveFov(m, static_cast<float>(M_PI / 2), 1, 1, 100);
    // The angle is in radians here, while the script function takes degrees; 1 / tan(45 degrees) =
    // 1.
    EXPECT_NEAR(m[0], 1, 1e-6);
    EXPECT_NEAR(m[5], 1, 1e-6);
    EXPECT_EQ(m[11], 1);
    EXPECT_EQ(m[15], 0);
    // z = near maps to depth 0 and z = far to depth 1 (after the divide by w = z).
    EXPECT_NEAR((1 * m[10] + m[14]) / 1, 0, 1e-6);
    // Elements 10 and 14 are 100 / 99 and -100 / 99, so z = 100 gives 100, and dividing by w = 100
    // gives 1.
    EXPECT_NEAR((100 * m[10] + m[14]) / 100, 1, 1e-6);
    Matrix_BuildOrtho(m, 200, 100, 0, 10);
    EXPECT_FLOAT_EQ(m[0], 0.01f);
    EXPECT_FLOAT_EQ(m[5], 0.02f);
    EXPECT_FLOAT_EQ(10 * m[10] + m[14], 1);
}

TEST(MatrixMath, LookAtAlongZIsATranslation) {
    float m[16];
    const float eye[3] = {0, 0, -10}, target[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    Matrix_BuildLookAt(m, eye, target, up);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1};
    ExpectMatrix(m, expected, "look-at");
    const float same[3] = {0, 0, -10};
    Matrix_BuildLookAt(m, eye, same, up);
    // With the target at the eye the view direction has zero length, and normalising it unguarded
    // would divide 0 by 0.
    for (float v : m) EXPECT_FALSE(std::isnan(v)) << "a target at the eye gives no NaN";
}

TEST(MatrixMath, RotationZAndAliasedProducts) {
    float r[16];
    Matrix_BuildRotationZ(r, 90);
    EXPECT_NEAR(r[1], -1, 1e-6);
    EXPECT_NEAR(r[4], 1, 1e-6);
    EXPECT_NEAR(r[0], 0, 1e-6);
    const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    float separate[16];
    Matrix_Multiply(separate, t, r);
    float into[16];
    for (int i = 0; i < 16; ++i) into[i] = t[i];
    // The output is also the first factor, so an element written too early would corrupt the rest
    // of its row.
    Matrix_MultiplyInto(into, into, r);
    ExpectMatrix(into, separate, "out = a");
    for (int i = 0; i < 16; ++i) into[i] = r[i];
    // Here the output is the second factor, which every row of the product reads again.
    Matrix_Multiply(into, t, into);
    Matrix_Multiply(separate, t, r);
    ExpectMatrix(into, separate, "out = b");
}

}  // namespace
