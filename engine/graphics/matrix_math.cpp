// 4x4 matrix helpers: products, camera matrices and the inverse.
#include "engine/graphics/matrix_math.h"

#include <cmath>
#include <cstring>

void Matrix_Identity(float out[16]) {
    std::memset(out, 0, 16 * sizeof(float));
    // Elements 0, 5, 10 and 15 are the diagonal, each one row and one column on from the last.
    out[0] = out[5] = out[10] = out[15] = 1.0f;
}

// Element (i, j) is row i of a times column j of b. Since vectors are rows and stand on the left,
// a acts before b; swapping the operands changes the order of the transforms.
void Matrix_Multiply(float out[16], const float a[16], const float b[16]) {
    float r[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r[i * 4 + j] = a[i * 4 + 0] * b[0 * 4 + j] + a[i * 4 + 1] * b[1 * 4 + j] + a[i * 4 + 2] * b[2 * 4 + j] +
                           a[i * 4 + 3] * b[3 * 4 + j];
        }
    }
    // The product is gathered in r and copied last, because out may be a or b and writing it early
    // would spoil elements still to be read.
    std::memcpy(out, r, sizeof(r));
}

// Needs no temporary of its own, as Matrix_Multiply already finishes the product before it writes
// out.
void Matrix_MultiplyInto(float out[16], const float a[16], const float b[16]) { Matrix_Multiply(out, a, b); }

// Turns the same way as zrot in Matrix_BuildTransform: at 90 degrees the row vector (1, 0) becomes
// (0, -1).
void Matrix_BuildRotationZ(float out[16], float degrees) {
    const float radians = degrees * 0.017453292f;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    std::memset(out, 0, 16 * sizeof(float));
    out[0] = c;
    out[1] = -s;
    out[4] = s;
    out[5] = c;
    out[10] = 1.0f;
    out[15] = 1.0f;
}

namespace {

// A zero vector stays zero (a target equal to the eye, or an up vector along
// the view direction), so the matrix holds zeros rather than NaN.
void Normalise(float v[3]) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A NaN length fails this test as well, so the vector is then left as it came.
    if (len > 0.0f) {
        v[0] /= len;
        v[1] /= len;
        v[2] /= len;
    }
}

// The order of a and b matters, since swapping them negates the result. out must not be a or b:
// its first element is written while the inputs are still being read.
void Cross(float out[3], const float a[3], const float b[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

void Matrix_BuildLookAt(float out[16], const float eye[3], const float target[3], const float up[3]) {
    // The z axis points from the eye to the target, so what lies ahead of the camera gets a
    // positive z.
    float z[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    Normalise(z);
    float u[3] = {up[0], up[1], up[2]};
    Normalise(u);
    float x[3];
    // Up times forward, in this order, gives the axis to the right: up (0, 1, 0) and forward (0,
    // 0, 1) give (1, 0, 0).
    Cross(x, u, z);
    Normalise(x);
    float y[3];
    // The y axis is derived afresh instead of using u, because the given up vector need not be at
    // right angles to the view direction.
    Cross(y, z, x);
    Normalise(y);
    // The axes stand in columns, so multiplying a row vector by them takes its dot product with
    // each axis. The last row subtracts the eye's own products, which moves the eye to the origin.
    const float m[16] = {x[0], y[0], z[0], 0.0f, x[1], y[1], z[1], 0.0f, x[2], y[2], z[2], 0.0f,
                         -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1.0f};
    std::memcpy(out, m, sizeof(m));
}

void Matrix_BuildOrtho(float out[16], float width, float height, float znear, float zfar) {
    // The identity is written first so that the early return below leaves a complete matrix.
    Matrix_Identity(out);
    if (width == 0.0f || height == 0.0f || znear == zfar) return;
    std::memset(out, 0, 16 * sizeof(float));
    // x = width / 2 maps to 1. Depth runs from 0 at znear to 1 at zfar: with planes 1 and 101,
    // out[10] is 0.01 and out[14] is -0.01, so z = 1 gives 0 and z = 101 gives 1.
    out[0] = 2.0f / width;
    out[5] = 2.0f / height;
    out[10] = 1.0f / (zfar - znear);
    out[14] = znear / (znear - zfar);
    out[15] = 1.0f;
}

void Matrix_BuildPerspective(float out[16], float width, float height, float znear, float zfar) {
    Matrix_Identity(out);
    if (width == 0.0f || height == 0.0f || znear == zfar) return;
    std::memset(out, 0, 16 * sizeof(float));
    // Width and height are the size of the view at the near plane. A point at x = width / 2 and z
    // = znear yields x = znear, which is 1 once divided by w.
    out[0] = 2.0f * znear / width;
    out[5] = 2.0f * znear / height;
    out[10] = zfar / (zfar - znear);
    // Copies z into w, and element 15 stays 0, so the later division by w makes distant things
    // smaller. With planes 1 and 3, z = 3 gives (3 * 1.5 - 1.5) / 3 = 1.
    out[11] = 1.0f;
    out[14] = -znear * zfar / (zfar - znear);
}

void Matrix_BuildPerspectiveFov(float out[16], float fov, float aspect, float znear, float zfar) {
    Matrix_Identity(out);
    if (fov == 0.0f || aspect == 0.0f || znear == zfar) return;
    // fov is the full vertical angle in radians. At 90 degrees t is about 1, so with aspect 2 the
    // x scale is 0.5 and the y scale 1.
    const float t = std::tan(fov / 2.0f);
    // The identity written at the top still stands here; dividing by t would give infinity.
    if (t == 0.0f) return;
    std::memset(out, 0, 16 * sizeof(float));
    out[0] = (1.0f / t) / aspect;
    out[5] = 1.0f / t;
    out[10] = zfar / (zfar - znear);
    out[11] = 1.0f;
    out[14] = -znear * zfar / (zfar - znear);
}

bool Matrix_Invert(float m[16]) {
    float inv[16];
    // The cofactors are stored already transposed and not yet divided by the determinant. All of
    // them read m, so they are collected in inv and m is not touched until the end.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expansion along the first row: the cofactors of row 0 sit in column 0
    // of the adjugate.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Tested before the first write to m, which is what keeps the matrix intact on failure.
    if (det == 0.0f) return false;
    const float r = 1.0f / det;
    // For a diagonal of 2, 2, 2, 1 the determinant is 8 and inv[0] is 4, so m[0] becomes 0.5.
    for (int i = 0; i < 16; ++i) m[i] = inv[i] * r;
    return true;
}
