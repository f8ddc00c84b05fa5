// Game shaders: the shader table loaded from the SHDR chunk, each shader's
// native side, the pending and bound shader pair and the built-in uniforms
// uploaded whenever a shader is bound.
#pragma once

#include <cstddef>
#include <cstdint>

class IGpuInputLayout;
class IGpuVertexShader;
class IGpuPixelShader;

// A game shader's device objects for one draw (opaque handles of the device
// layer; null: none).
struct NativeShaderBinding {
    IGpuVertexShader* vertexShader = nullptr;
    IGpuPixelShader* pixelShader = nullptr;
    IGpuInputLayout* layout = nullptr;
};

// One SHDR entry.
struct CShader {
    int32_t id = 0;
    const char* name = nullptr;  // into the data file
    int32_t kind = 0;            // kind word without bit 31; 1: 4x4 matrices are stored transposed
    const uint8_t* otherTargets[6] = {};  // kept, not used
    const uint8_t* vertexBlob = nullptr;  // this target's programs (or an error text, see below)
    const uint8_t* pixelBlob = nullptr;
    size_t vertexBlobSize = 0;  // bytes from the blob to the end of the data file
    size_t pixelBlobSize = 0;
    const uint8_t* extended[6] = {};  // extended part, kept, not used
    uint32_t extendedLengths[4] = {};
    int32_t attributeCount = 0;
    const char** attributeNames = nullptr;
    char* errorText = nullptr;  // null while usable
    uint8_t errorStage = 0;     // 0 vertex, 1 pixel
    int32_t nativeIndex = -1;
    // Built-in handles: 0 until created, -1 when absent.
    int32_t baseTextureSlot = 0;
    int32_t matricesHandle = 0;
    int32_t lightsDirectionHandle = 0;
    int32_t lightsPosRangeHandle = 0;
    int32_t lightsColourHandle = 0;
    int32_t ambientColourHandle = 0;
    int32_t lightingEnabledHandle = 0;
};

// Replaces the table from the SHDR chunk body; false for a chunk whose counts
// or offsets do not fit the file (the table is then left empty).
bool Shader_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
int32_t Shader_Count();
int32_t Shader_FindByName(const char* name);
// "<undefined>" for an index out of range or an empty slot.
const char* Shader_GetName(int32_t index);
// The shader whose compile error is being reported (null when none); *fragment
// tells whether its fragment stage failed.
const char* Shader_ReportingName(bool* fragment);
CShader* Shader_GetByIndex(int32_t index);
bool Shader_CreateNative(CShader* shader);

void Shader_SetPending(CShader* shader);
void Shader_Apply();
// shader_set / shader_reset (null): what was batched so far is drawn under
// the shader it was batched with, then `shader` is bound for what follows.
void Shader_Bind(CShader* shader);
CShader* Shader_Bound();
CShader* Shader_Pending();
bool Shader_Dirty();
int32_t Shader_BaseTextureStage();

// Frees the table and clears the pending and bound pair (shut-down, tests).
void Shader_FreeAll();
// Registers the SHDR loader.
void Shader_Install();
// Uploads the five matrices to the bound shader's qx_Matrices (nothing while
// none is bound).
void Shader_UploadMatrices(const float matrices[5][16]);
// The bound shader's objects for a draw in `format` (binds its constant
// buffers; the layout for that format). False: no shader is bound or the
// bound one has no native shader.
bool Shader_BindForDraw(int32_t format, NativeShaderBinding* out);
