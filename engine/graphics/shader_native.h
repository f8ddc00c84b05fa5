// The device side of game shaders: the vertex and pixel programs, the
// reflection tables read from the stage blobs, one constant buffer per
// reflected buffer with the CPU copy uniform writes go to, the uniform and
// sampler lists, the vertex inputs and a cache of input layouts per vertex
// format. Also the input-layout builder shared with the built-in programs.
//
// Stage blob (offsets relative to the blob, 32-bit little-endian): header
// word, counts of constant buffers, variables, samplers, a fourth table and
// inputs, the program size, then the offsets of the five tables and of the
// program. Records: constant buffer 20 bytes {name, slot, -, -, size};
// variable 32 bytes {name, buffer index, offset, size, type, columns, rows,
// elements}; sampler 12 bytes {name, slot, -}; input 20 bytes {semantic,
// index, -, -, -}. Names are blob offsets of zero-terminated texts (0: none).
// The program is GLSL 330 source for this target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/gpu_device.h"

struct CShader;

constexpr uint32_t SHADER_BLOB_HEADER_SIZE = 0x34;
// Type code of a float matrix uniform (4x4 ones are transposed for kind 1).
constexpr uint32_t SHADER_TYPE_FLOAT_MATRIX = 5;

struct ShaderReflection {
    uint32_t header = 0;
    uint32_t bufferCount = 0, variableCount = 0, samplerCount = 0, fourthCount = 0, inputCount = 0;
    uint32_t codeSize = 0;
    struct Buffer {
        std::unique_ptr<char[]> name;
        uint32_t slot, size;
    };
    struct Variable {
        std::unique_ptr<char[]> name;
        uint32_t buffer, offset, size, type, columns, rows, elements;
    };
    struct Sampler {
        std::unique_ptr<char[]> name;
        uint32_t slot;
    };
    struct Input {
        std::unique_ptr<char[]> semantic;
        uint32_t index;
    };
    std::vector<Buffer> buffers;
    std::vector<Variable> variables;
    std::vector<Sampler> samplers;
    std::vector<Input> inputs;
    std::vector<uint8_t> code;
};

struct ShaderConstantBuffer {
    int32_t slot = 0;
    int32_t size = 0;
    int32_t stage = 0;  // 0 vertex, 1 pixel
    std::unique_ptr<uint8_t[]> cpu;
    GpuRef<IGpuBuffer> buffer;
    uint8_t dirty = 1;
};

struct ShaderUniform {
    std::unique_ptr<char[]> name;
    uint8_t* data = nullptr;
    int32_t buffer = 0;
    int32_t offset = 0;
    int32_t size = 0;
    uint32_t type = 0;
    int32_t columns = 0;
    uint32_t rows = 0;
    uint32_t elements = 0;
};

struct ShaderSampler {
    std::unique_ptr<char[]> name;
    int32_t slot = 0;
    int32_t stage = 0;
};

struct ShaderInputElement {
    int32_t usage;
    int32_t index;
};

struct InputLayoutCacheEntry {
    int32_t format;
    GpuRef<IGpuInputLayout> layout;
};

struct NativeShader {
    GpuRef<IGpuVertexShader> vertexShader;
    GpuRef<IGpuPixelShader> pixelShader;
    // The pixel program with its colour input as exactly white, for draws of
    // white vertices under an affine transform; null where the vertex program
    // does not hand its colour on as it is (NativeShader_WhiteColourText).
    GpuRef<IGpuPixelShader> whitePixelShader;
    ShaderReflection vertexReflection, pixelReflection;
    std::vector<ShaderConstantBuffer> buffers;  // vertex stage first
    std::vector<ShaderSampler> samplers;
    std::vector<ShaderUniform> uniforms;  // handle = index
    std::vector<ShaderInputElement> inputs;
    std::vector<InputLayoutCacheEntry> layouts;
    int32_t lastLayout = -1;
};

// The pixel program `pixel` with its colour input `v_colour` defined as
// vec4(1.0) after its declaration, when the vertex program `vertex` declares
// `v_colour` as an output and only ever writes it `v_colour = in_Color;`
// (the vertex colour as it is: white vertices interpolate to exactly 1 under
// an affine transform); empty otherwise.
std::string NativeShader_WhiteColourText(const std::string& vertex, const std::string& pixel);

// Reads a stage blob of `size` available bytes; false when a count, offset or
// name does not lie inside them.
bool ShaderReflection_Parse(const uint8_t* blob, size_t size, ShaderReflection* out);

// Native index, or -1 (vertex program rejected) or -2 (pixel program rejected
// or a blob that cannot be read).
int32_t NativeShader_Create(const uint8_t* vertexBlob, size_t vertexSize, const uint8_t* pixelBlob, size_t pixelSize);
NativeShader* NativeShader_Get(int32_t index);
int32_t NativeShader_Count();
void NativeShader_ReleaseAll();
void NativeShader_RestoreAll();
// Drops every native shader (shut-down, tests).
void NativeShader_FreeAll();

void NativeShader_BindConstantBuffers(NativeShader* shader);
IGpuInputLayout* NativeShader_GetInputLayout(NativeShader* shader, int32_t format);
// The input layout of `format` for a vertex program with `inputs`, from the
// cache (remembered index first) or built and appended (a failure is cached
// as null and logged).
IGpuInputLayout* InputLayout_GetOrCreate(int32_t format, int32_t* lastUsed, std::vector<InputLayoutCacheEntry>* cache,
                                         const ShaderInputElement* inputs, int32_t inputCount, const void* code,
                                         size_t codeSize);
// Usage code of a semantic name (any unknown name, "DEPTH" too, is 4).
int32_t Shader_UsageOfSemantic(const char* name);

int32_t Shader_GetSamplerIndex(const CShader* shader, const char* name);
int32_t Shader_GetUniform(const CShader* shader, const char* name);
bool Shader_SetUniformI(int32_t handle, int32_t count, const double values[4]);
bool Shader_SetUniformF(int32_t handle, int32_t count, const double values[4]);
bool Shader_SetUniformFArray(int32_t handle, int32_t count, const float* values);
bool Shader_SetUniformIArray(int32_t handle, int32_t count, const int32_t* values);
bool Shader_SetUniformMatrix(int32_t handle, int32_t count, const float* values);
