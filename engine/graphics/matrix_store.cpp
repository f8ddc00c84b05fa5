// The five transform matrices: setting one flushes the batch, recomputes the
// products, marks the built-in matrices constant buffer dirty and hands the
// matrices to a bound game shader.
#include "engine/graphics/matrix_store.h"

#include <cstring>

#include "engine/graphics/device.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"

namespace {

float g_matrices[5][16] = {
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
};

void Recompute(bool worldView) {
    if (worldView) Matrix_Multiply(g_matrices[MATRIX_WORLD_VIEW], g_matrices[MATRIX_WORLD], g_matrices[MATRIX_VIEW]);
    Matrix_Multiply(g_matrices[MATRIX_WORLD_VIEW_PROJECTION], g_matrices[MATRIX_WORLD_VIEW],
                    g_matrices[MATRIX_PROJECTION]);
}

void Publish(bool viewOrProjection) {
    Shader_UploadMatrices(g_matrices);
    GpuStateCache_RaiseDirty(SC_DIRTY_MATRICES);
    if (viewOrProjection) GR_View_MarkFrustumDirty();
}

}  // namespace

void GR_Matrix_Get(int index, float out[16]) {
    if (index < 0 || index > 4) return;
    std::memcpy(out, g_matrices[index], sizeof(g_matrices[index]));
}

const float* GR_Matrix_Ref(int index) { return g_matrices[index < 0 || index > 4 ? 0 : index]; }

void GR_Matrix_Set(int index, const float matrix[16]) {
    if (GR_Gpu_Device() == nullptr || index < 0 || index > 2 || matrix == nullptr) return;
    VertexBuilder_Flush();
    std::memcpy(g_matrices[index], matrix, sizeof(g_matrices[index]));
    Recompute(true);
    Publish(index != MATRIX_WORLD);
}

void GR_Matrix_SetAll(const float* world, const float* view, const float* projection) {
    if (GR_Gpu_Device() == nullptr) return;
    if (world == nullptr && view == nullptr && projection == nullptr) return;
    VertexBuilder_Flush();
    if (world != nullptr) std::memcpy(g_matrices[MATRIX_WORLD], world, sizeof(g_matrices[0]));
    if (view != nullptr) std::memcpy(g_matrices[MATRIX_VIEW], view, sizeof(g_matrices[0]));
    if (projection != nullptr) std::memcpy(g_matrices[MATRIX_PROJECTION], projection, sizeof(g_matrices[0]));
    Recompute(world != nullptr || view != nullptr);
    Publish(view != nullptr || projection != nullptr);
}

void GR_Matrix_ResetAll() {
    for (auto& m : g_matrices) Matrix_Identity(m);
    GpuStateCache_RaiseDirty(SC_DIRTY_MATRICES);
    GR_View_MarkFrustumDirty();
}
