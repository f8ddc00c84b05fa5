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

// The surface builtins of the "Graphic.." category, and screen_save /
// screen_save_part.
void Surface_RegisterBuiltins();
void ScreenCapture_RegisterBuiltins();

// Shader fast paths for compiled code: shader_set without argument values,
// and shader_set_uniform_f over an array of `argc` value pointers.
void F_ShaderSet_Direct(int32_t id);
void F_ShaderSetUniformF_Direct(int argc, RValue** values);
