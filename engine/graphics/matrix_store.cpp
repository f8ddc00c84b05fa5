// The five transform matrices: setting one flushes the batch, recomputes the
// products, marks the built-in matrices constant buffer dirty and hands the
// matrices to a bound game shader.
#include "engine/graphics/matrix_store.h"

#include <cmath>
#include <cstring>

#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"

namespace {

using MatrixSet = float[5][16];
MatrixSet& Matrices() { return Graphics_State().matrices.values; }

// The largest column length of the matrix's upper 3x3: the root is taken
// once, of the largest squared length (the root keeps the order exactly).
float LargestColumnLength(const float* w) {
    float squared = 0.0f;
    for (int column = 0; column < 3; ++column) {
        const float a = w[column], b = w[4 + column], c = w[8 + column];
        // A sum of squares is never -0; NaN keeps the larger so far, as fmax does.
        const float length = a * a + b * b + c * c;
        if (length > squared) squared = length;
    }
    return std::sqrt(squared);
}

void Recompute(bool worldView) {
    MatrixSet& m = Matrices();
    Graphics_State().matrices.worldScale = LargestColumnLength(m[MATRIX_WORLD]);
    if (worldView) Matrix_Multiply(m[MATRIX_WORLD_VIEW], m[MATRIX_WORLD], m[MATRIX_VIEW]);
    Matrix_Multiply(m[MATRIX_WORLD_VIEW_PROJECTION], m[MATRIX_WORLD_VIEW], m[MATRIX_PROJECTION]);
}

void Publish(bool viewOrProjection) {
    Shader_UploadMatrices(Matrices());
    GpuStateCache_RaiseDirty(SC_DIRTY_MATRICES);
    if (viewOrProjection) GR_View_MarkFrustumDirty();
}

}  // namespace

void GR_Matrix_Get(int index, float out[16]) {
    if (index < 0 || index > 4) return;
    std::memcpy(out, Matrices()[index], sizeof(Matrices()[index]));
}

const float* GR_Matrix_Ref(int index) { return Matrices()[index < 0 || index > 4 ? 0 : index]; }

void GR_Matrix_Set(int index, const float matrix[16]) {
    if (GR_Gpu_Device() == nullptr || index < 0 || index > 2 || matrix == nullptr) return;
    VertexBuilder_Flush();
    std::memcpy(Matrices()[index], matrix, sizeof(Matrices()[index]));
    Recompute(true);
    Publish(index != MATRIX_WORLD);
}

void GR_Matrix_SetAll(const float* world, const float* view, const float* projection) {
    if (GR_Gpu_Device() == nullptr) return;
    if (world == nullptr && view == nullptr && projection == nullptr) return;
    VertexBuilder_Flush();
    MatrixSet& m = Matrices();
    if (world != nullptr) std::memcpy(m[MATRIX_WORLD], world, sizeof(m[0]));
    if (view != nullptr) std::memcpy(m[MATRIX_VIEW], view, sizeof(m[0]));
    if (projection != nullptr) std::memcpy(m[MATRIX_PROJECTION], projection, sizeof(m[0]));
    Recompute(world != nullptr || view != nullptr);
    Publish(view != nullptr || projection != nullptr);
}
