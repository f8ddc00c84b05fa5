// The matrix builtins (build, multiply, transform, get and set the renderer's
// matrices) and the script matrix stack; the registration of the "3D.."
// category, which also takes the GPU state builtins.
#include <cmath>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/view.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// The highest depth a push may reach. The top of the stack is entries[depth], so the base matrix
// sits at index 0 and is not counted as a push.
constexpr int kStackDepthMax = GraphicsState::kMatrixStackDepthMax;
// Pi / 180: an angle of 90 degrees becomes about 1.5708 radians. Scripts pass degrees, while
// std::cos and Matrix_BuildPerspectiveFov work in radians.
constexpr float kDegToRad = 0.017453292f;

// The stack lives in the shared graphics state, so the builtins below keep nothing of their own
// between calls.
GraphicsState::MatrixStack& Stack() { return Graphics_State().matrixStack; }

// Gives null for every kind but an array, which lets callers report a wrong type apart from a
// wrong size. The kind has to be tested before arr is read.
RefArray* ArrayOf(const RValue* value) {
    return RValue_Kind(value) == VALUE_ARRAY ? value->arr : nullptr;
}

// The 16 elements of a matrix array (numbers directly, other kinds converted).
void ReadMatrix(const RefArray* array, float out[16]) {
    // Reads 16 elements without looking at the length, so every caller passes the array through
    // IsMatrixArray first.
    for (int i = 0; i < 16; ++i) {
        const RValue* e = &array->m_elements[i];
        out[i] = static_cast<float>(RValue_Kind(e) == VALUE_REAL ? e->real : RValue_ToReal(e));
    }
}

// The length must be exactly 16; a longer array is refused as well as a shorter one. Null is
// accepted as input and answered with false.
bool IsMatrixArray(const RefArray* array) {
    return array != nullptr && array->m_elements != nullptr && array->m_length == 16;
}

// Scripts hold numbers as doubles, so the floats are widened into a temporary block before the
// result array is set from it.
void ReturnMatrix(RValue* result, const float m[16]) {
    double values[16];
    for (int i = 0; i < 16; ++i) values[i] = static_cast<double>(m[i]);
    RValue_SetRealArray(result, 16, values);
}

}  // namespace

// Entries above the base keep their old values. That does no harm, because a push writes its entry
// in full before anything reads it as the top.
void MatrixStack_Reset() {
    Matrix_Identity(Stack().entries[0]);
    Stack().depth = 0;
}

// Counts the pushes above the base: 0 means that only the base entry is in use.
int32_t MatrixStack_Depth() { return Stack().depth; }

// --- renderer matrices --------------------------------------------------------------

BUILTIN(F_MatrixGet) {
    // The cast to unsigned turns a negative number into a very large one (-1 becomes 4294967295),
    // so the one comparison below refuses both ends. The derived matrices 3 and 4 are refused too.
    const uint32_t type = static_cast<uint32_t>(Arg_GetInt32(args, 0));
    if (type > 2) {
        ReportError("Illegal matrix type");
        return;
    }
    float m[16];
    GR_Matrix_Get(static_cast<int>(type), m);
    ReturnMatrix(result, m);
}

BUILTIN(F_MatrixSet) {
    // The same unsigned test as in F_MatrixGet: only view (0), projection (1) and world (2) can be
    // set, since the other two are computed from them.
    const uint32_t type = static_cast<uint32_t>(Arg_GetInt32(args, 0));
    if (type > 2) {
        ReportError("Illegal matrix type");
        return;
    }
    // Without a matrix argument there is nothing to set.
    if (argc != 2) {
        ReportError("Illegal argument type, expecting matrix");
        return;
    }
    const RefArray* array = ArrayOf(&args[1]);
    if (array == nullptr) {
        ReportError("Illegal argument type, expecting matrix");
        return;
    }
    // A value of the wrong kind was reported above; this catches arrays of another length. It must
    // come before ReadMatrix, which does not check.
    if (!IsMatrixArray(array)) {
        ReportError("Illegal matrix");
        return;
    }
    float m[16];
    ReadMatrix(array, m);
    // The world matrix has no part in the camera, so this branch alone leaves the view data
    // untouched. The other two pair the new matrix with the stored partner and update it.
    if (type == MATRIX_WORLD) {
        GR_Matrix_Set(MATRIX_WORLD, m);
    } else if (type == MATRIX_PROJECTION) {
        float view[16];
        GR_Matrix_Get(MATRIX_VIEW, view);
        GR_Matrix_Set(MATRIX_PROJECTION, m);
        GR_View_UpdateFromMatrices(view, m, nullptr, nullptr);
    } else {
        // A local copy: its second column (elements 1, 5, 9 and 13), which yields y for row
        // vectors, is negated below for the view update alone. The stored projection keeps its
        // sign.
        float projection[16];
        GR_Matrix_Get(MATRIX_PROJECTION, projection);
        // Undo the downward y axis of the renderer's 2D projections.
        for (int row = 0; row < 4; ++row) projection[row * 4 + 1] = -projection[row * 4 + 1];
        GR_Matrix_Set(MATRIX_VIEW, m);
        GR_View_UpdateFromMatrices(m, projection, nullptr, nullptr);
    }
}

// --- builders ---------------------------------------------------------------------

BUILTIN(F_MatrixBuildIdentity) {
    float m[16];
    Matrix_Identity(m);
    ReturnMatrix(result, m);
}

// The product is written out rather than multiplied up from separate matrices. A row vector meets
// the y turn first, then x, then z, then the scale. With zrot 90, scale (2, 3, 1) and the rest 0,
// the point (1, 0, 0) lands at (0, -3, 0), because out[1] is -1 * 3.
void Matrix_BuildTransform(float out[16], float x, float y, float z, float xrot, float yrot, float zrot, float xs,
                           float ys, float zs) {
    const float ax = xrot * kDegToRad, ay = yrot * kDegToRad, az = zrot * kDegToRad;
    const float cx = std::cos(ax), sx = std::sin(ax);
    const float cy = std::cos(ay), sy = std::sin(ay);
    const float cz = std::cos(az), sz = std::sin(az);
    // Each scale factor multiplies a whole column (xs in elements 0, 4 and 8), which makes it act
    // on the turned axes. Multiplying rows instead would scale before the rotation.
    out[0] = (cz * cy + sx * sy * sz) * xs;
    out[1] = (sx * sy * cz - sz * cy) * ys;
    out[2] = cx * sy * zs;
    out[3] = 0.0f;
    out[4] = cx * sz * xs;
    out[5] = cx * cz * ys;
    out[6] = -sx * zs;
    out[7] = 0.0f;
    out[8] = (sx * sz * cy - sy * cz) * xs;
    out[9] = (sx * cz * cy + sy * sz) * ys;
    out[10] = cx * cy * zs;
    out[11] = 0.0f;
    // The position is stored unscaled, so it does not depend on xs, ys or zs.
    out[12] = x;
    out[13] = y;
    out[14] = z;
    out[15] = 1.0f;
}

BUILTIN(F_MatrixBuild) {
    if (argc != 9) {
        ReportError("Illegal argument count or type");
        return;
    }
    float a[9];
    // The order is position, rotation in degrees, then scale, three numbers each.
    for (int i = 0; i < 9; ++i) a[i] = Arg_GetFloat(args, i);
    float m[16];
    Matrix_BuildTransform(m, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
    ReturnMatrix(result, m);
}

BUILTIN(F_MatrixBuildLookAt) {
    const float eye[3] = {Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2)};
    const float target[3] = {Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), Arg_GetFloat(args, 5)};
    const float up[3] = {Arg_GetFloat(args, 6), Arg_GetFloat(args, 7), Arg_GetFloat(args, 8)};
    float m[16];
    Matrix_BuildLookAt(m, eye, target, up);
    ReturnMatrix(result, m);
}

// Has no size check of its own: with a width or height of 0, or equal near and far planes,
// Matrix_BuildOrtho returns the identity and the script sees no error.
BUILTIN(F_MatrixBuildProjectionOrtho) {
    float m[16];
    Matrix_BuildOrtho(m, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
    ReturnMatrix(result, m);
}

BUILTIN(F_MatrixBuildProjectionPerspective) {
    const float width = Arg_GetFloat(args, 0), height = Arg_GetFloat(args, 1);
    const float znear = Arg_GetFloat(args, 2), zfar = Arg_GetFloat(args, 3);
    // Tested here because Matrix_BuildPerspective would quietly give the identity for a zero size.
    // Equal near and far planes are not tested and do end in that identity.
    if (width == 0.0f || height == 0.0f) {
        ReportError("matrix_build_projection_perspective() - can't have width or height of zero");
        return;
    }
    float m[16];
    Matrix_BuildPerspective(m, width, height, znear, zfar);
    ReturnMatrix(result, m);
}

BUILTIN(F_MatrixBuildProjectionPerspectiveFov) {
    const float fov = Arg_GetFloat(args, 0), aspect = Arg_GetFloat(args, 1);
    const float znear = Arg_GetFloat(args, 2), zfar = Arg_GetFloat(args, 3);
    if (fov == 0.0f || aspect == 0.0f) {
        ReportError("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
        return;
    }
    float m[16];
    // The script gives the angle in degrees and the helper wants radians: 60 becomes about 1.0472.
    Matrix_BuildPerspectiveFov(m, fov * kDegToRad, aspect, znear, zfar);
    ReturnMatrix(result, m);
}

// --- arithmetic -------------------------------------------------------------------

BUILTIN(F_MatrixMultiply) {
    // The count comes first because both arguments are read right after it.
    if (argc != 2) {
        ReportError("Illegal argument count expected 2 got %d", argc);
        return;
    }
    const RefArray* a = ArrayOf(&args[0]);
    const RefArray* b = ArrayOf(&args[1]);
    if (a == nullptr || b == nullptr) {
        ReportError("Illegal argument type expected array");
        return;
    }
    if (!IsMatrixArray(a) || !IsMatrixArray(b)) {
        ReportError("Illegal matrix expected array with 16 elements");
        return;
    }
    float ma[16], mb[16], m[16];
    ReadMatrix(a, ma);
    ReadMatrix(b, mb);
    // With row vectors the first argument takes effect first: a vertex times this product goes
    // through a, then through b.
    Matrix_Multiply(m, ma, mb);
    ReturnMatrix(result, m);
}

BUILTIN(F_MatrixTransformVertex) {
    const RefArray* array = argc >= 1 ? ArrayOf(&args[0]) : nullptr;
    // Never read past the array: anything but 16 elements is refused.
    if (array == nullptr || !IsMatrixArray(array) || argc < 4) {
        ReportError("Illegal argument type");
        return;
    }
    float m[16];
    ReadMatrix(array, m);
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2), z = Arg_GetFloat(args, 3);
    // A given w scales the translation row, so w = 0 turns a direction without moving it, and the
    // result has four elements. Without it w counts as 1 and three elements come back, with no
    // division by the resulting w.
    if (argc >= 5) {
        const float w = Arg_GetFloat(args, 4);
        const double v[4] = {m[0] * x + m[4] * y + m[8] * z + m[12] * w, m[1] * x + m[5] * y + m[9] * z + m[13] * w,
                             m[2] * x + m[6] * y + m[10] * z + m[14] * w, m[3] * x + m[7] * y + m[11] * z + m[15] * w};
        RValue_SetRealArray(result, 4, v);
        return;
    }
    const double v[3] = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                         m[2] * x + m[6] * y + m[10] * z + m[14]};
    RValue_SetRealArray(result, 3, v);
}

// --- the matrix stack ---------------------------------------------------------------

BUILTIN(F_MatrixStackPush) {
    // A pushed matrix is combined with the current top, not stored as it is. After pushing A and
    // then B onto the identity base, the top is B x A, so a vertex goes through B first and then
    // A.
    GraphicsState::MatrixStack& stack = Stack();
    if (stack.depth >= kStackDepthMax) {
        ReportError("matrix_stack_push() - stack is full");
        return;
    }
    // The argument is checked before the stack grows, so an error leaves it as it was.
    float pushed[16];
    if (argc >= 1) {
        const RefArray* array = ArrayOf(&args[0]);
        if (array == nullptr) {
            ReportError("matrix_stack_push() - argument must be matrix");
            return;
        }
        if (!IsMatrixArray(array)) {
            ReportError("matrix_stack_push() - matrix not valid");
            return;
        }
        float m[16];
        ReadMatrix(array, m);
        Matrix_Multiply(pushed, m, stack.entries[stack.depth]);
    } else {
        // A push without an argument repeats the top, so later changes can be undone by a pop.
        std::memcpy(pushed, stack.entries[stack.depth], sizeof(pushed));
    }
    ++stack.depth;
    std::memcpy(stack.entries[stack.depth], pushed, sizeof(pushed));
}

BUILTIN(F_MatrixStackPop) {
    // Popping at the base is no error: it restores the identity there, which also drops a matrix
    // put in the base by matrix_stack_set.
    if (Stack().depth <= 0) {
        MatrixStack_Reset();
        return;
    }
    --Stack().depth;
}

BUILTIN(F_MatrixStackSet) {
    const RefArray* array = argc == 1 ? ArrayOf(&args[0]) : nullptr;
    if (array == nullptr) {
        ReportError("matrix_stack_set() - expects matrix");
        return;
    }
    if (!IsMatrixArray(array)) {
        ReportError("matrix_stack_set() - Illegal matrix");
        return;
    }
    // Replaces the top without multiplying it by what lies below, unlike a push. The depth stays
    // as it is, and at depth 0 the base itself is overwritten.
    ReadMatrix(array, Stack().entries[Stack().depth]);
}

BUILTIN(F_MatrixStackClear) { MatrixStack_Reset(); }

BUILTIN(F_MatrixStackTop) {
    ReturnMatrix(result, Stack().entries[Stack().depth]);
}

BUILTIN(F_MatrixStackIsEmpty) {
    // Looks at the depth alone, so the stack counts as empty even when the base no longer holds
    // the identity.
    RValue_InitReal(result, Stack().depth == 0 ? 1.0 : 0.0);
}

// --- registration -------------------------------------------------------------------

void Matrix_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"matrix_get", F_MatrixGet, 1},
        {"matrix_set", F_MatrixSet, 2},
        {"matrix_build_identity", F_MatrixBuildIdentity, 0},
        {"matrix_build", F_MatrixBuild, 9},
        {"matrix_build_lookat", F_MatrixBuildLookAt, 9},
        {"matrix_build_projection_ortho", F_MatrixBuildProjectionOrtho, 4},
        {"matrix_build_projection_perspective", F_MatrixBuildProjectionPerspective, 4},
        {"matrix_build_projection_perspective_fov", F_MatrixBuildProjectionPerspectiveFov, 4},
        {"matrix_multiply", F_MatrixMultiply, 2},
        {"matrix_transform_vertex", F_MatrixTransformVertex, 4},
    };
    RegisterBuiltins(kEntries);
    GpuState_RegisterFlushBuiltins();
    // matrix_stack_push is entered with 0 although it accepts an optional matrix; the handler
    // tells the two cases apart by argc. In the same way matrix_transform_vertex above stands with
    // 4 and takes w as a fifth.
    static const BuiltinEntry kEntries2[] = {
        {"matrix_stack_push", F_MatrixStackPush, 0},
        {"matrix_stack_pop", F_MatrixStackPop, 0},
        {"matrix_stack_set", F_MatrixStackSet, 1},
        {"matrix_stack_clear", F_MatrixStackClear, 0},
        {"matrix_stack_top", F_MatrixStackTop, 0},
        {"matrix_stack_is_empty", F_MatrixStackIsEmpty, 0},
    };
    RegisterBuiltins(kEntries2);
    GpuState_RegisterBuiltins();
    // The light builtins of this category are registered with the colour builtins.
    MatrixStack_Reset();
}
