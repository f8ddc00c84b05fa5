// Shared pieces of the script-facing graphics builtins of this folder: the
// script matrix stack and the registration routines the builtin registry and
// the "Graphic.." category call.
#pragma once
#include <cstdint>

struct RValue;

// A transform for row vectors: rotation (degrees) about z, x and y, scaled
// per axis after the rotation, translated last.
void Matrix_BuildTransform(float out[16], float x, float y, float z, float xrot, float yrot, float zrot, float xs,
                           float ys, float zs);

// The script matrix stack: depth 0 with the identity as its base.
void MatrixStack_Reset();
int32_t MatrixStack_Depth();

// gpu_* builtins (registered inside Matrix_RegisterBuiltins) and draw_flush /
// draw_texture_flush.
void GpuState_RegisterBuiltins();
void GpuState_RegisterFlushBuiltins();
void GpuState_RegisterSamplerSetters();
void GpuState_RegisterSamplerGetters();
void GpuState_RegisterStateMapBuiltins();

// What gpu_get_state / gpu_set_state need of the ds_maps, filled by the data
// structures when they exist. With `create` null gpu_get_state gives -1; with
// `find` null every map index is invalid. `lock` / `unlock` take the
// data-structure lock around the whole operation (null: no lock).
struct GpuStateMapAccess {
    void (*lock)() = nullptr;
    void (*unlock)() = nullptr;
    // A new empty map, its index (or -1).
    int32_t (*create)() = nullptr;
    // The map of an index, null when there is none.
    void* (*find)(int32_t index) = nullptr;
    void (*addReal)(void* map, const char* key, double value) = nullptr;
    // Calls `visit` for every key and value in the map's own order.
    void (*forEach)(void* map, void (*visit)(void* context, const RValue* key, RValue* value), void* context) = nullptr;
};
GpuStateMapAccess& GpuState_MapAccess();

// The surface builtins of the "Graphic.." category, and screen_save /
// screen_save_part.
void Surface_RegisterBuiltins();
void ScreenCapture_RegisterBuiltins();

// Shader fast paths for compiled code: shader_set without argument values,
// and shader_set_uniform_f over an array of `argc` value pointers.
void F_ShaderSet_Direct(int32_t id);
void F_ShaderSetUniformF_Direct(int argc, RValue** values);
