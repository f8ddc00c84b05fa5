// The transform matrices the device draws with: view (0), projection (1),
// world (2) and the derived world-view (3) and world-view-projection (4).
#pragma once

enum MatrixIndex : int {
    MATRIX_VIEW = 0,
    MATRIX_PROJECTION = 1,
    MATRIX_WORLD = 2,
    MATRIX_WORLD_VIEW = 3,
    MATRIX_WORLD_VIEW_PROJECTION = 4,
};

void GR_Matrix_Get(int index, float out[16]);
// The stored matrix (no copy); index 0-4.
const float* GR_Matrix_Ref(int index);
// Sets view, projection or world; nothing without a device.
void GR_Matrix_Set(int index, const float matrix[16]);
// Any non-null of the three.
void GR_Matrix_SetAll(const float* world, const float* view, const float* projection);
