// 4x4 matrix helpers of the drawing code: sixteen floats in row order, used
// with row vectors (translation in elements 12 to 14).
#pragma once

void Matrix_Identity(float out[16]);
// out = a x b; out may alias a or b.
void Matrix_Multiply(float out[16], const float a[16], const float b[16]);
// The same product for callers that accumulate into the left operand
// (out = out x b); out may alias a or b here too.
void Matrix_MultiplyInto(float out[16], const float a[16], const float b[16]);
// Rotation about z by `degrees` (through the float 0.017453292): c, -s in
// the first row, s, c in the second.
void Matrix_BuildRotationZ(float out[16], float degrees);
// Left-handed look-at matrix for row vectors.
void Matrix_BuildLookAt(float out[16], const float eye[3], const float target[3], const float up[3]);
// Orthographic and perspective projections; the identity when a size is 0 or
// the near and far planes coincide.
void Matrix_BuildOrtho(float out[16], float width, float height, float znear, float zfar);
void Matrix_BuildPerspective(float out[16], float width, float height, float znear, float zfar);
void Matrix_BuildPerspectiveFov(float out[16], float fov, float aspect, float znear, float zfar);
// In-place inverse by the adjugate; false (matrix unchanged) when singular.
bool Matrix_Invert(float m[16]);
