// Shader stage blobs and SHDR entries for game data files.
//
// A stage blob is the container the engine reads a game shader's vertex or
// pixel program from: a 0x34-byte header (header word; counts of constant
// buffers, variables, samplers, a fourth table and inputs; program size; the
// offsets of the five tables and of the program), the tables, the names they
// refer to and the program, which for this target is GLSL 330 source. Every
// offset is relative to the blob's first byte; all numbers are 32-bit
// little-endian. Records: constant buffer {name, slot, 0, 0, size}; variable
// {name, buffer index in this stage, offset, size, type, columns, rows,
// elements (0: not an array)}; sampler {name, slot, 0}; input {semantic,
// index, 0, 0, 0}.
//
// GLSL conventions the engine's GPU layer follows (shared with the packing
// tool): a uniform block named <Name>_b<N> is constant-buffer slot N of its
// stage; `uniform sampler2D <name>_s<N>` is texture and sampler slot N;
// vertex inputs are named [in_]<SEMANTIC>[<index>].
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

// Variable type codes.
constexpr uint32_t kShaderTypeBool = 1;
constexpr uint32_t kShaderTypeInt = 2;
constexpr uint32_t kShaderTypeFloat = 3;  // scalars and vectors
constexpr uint32_t kShaderTypeUint = 4;
constexpr uint32_t kShaderTypeFloatMatrix = 5;

constexpr uint32_t kShaderBlobHeaderWord = 0x4C534C47;  // "GLSL"
constexpr uint32_t kShaderBlobHeaderSize = 0x34;

struct ShaderBlobBuffer {
    std::string name;
    uint32_t slot = 0;
    uint32_t size = 0;
};
struct ShaderBlobVariable {
    std::string name;
    uint32_t buffer = 0;  // index into this stage's buffers
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t type = kShaderTypeFloat;
    uint32_t columns = 1;
    uint32_t rows = 1;
    uint32_t elements = 0;
};
struct ShaderBlobSampler {
    std::string name;
    uint32_t slot = 0;
};
struct ShaderBlobInput {
    std::string semantic;
    uint32_t index = 0;
};

struct ShaderBlob {
    uint32_t header = kShaderBlobHeaderWord;
    std::vector<ShaderBlobBuffer> buffers;
    std::vector<ShaderBlobVariable> variables;
    std::vector<ShaderBlobSampler> samplers;
    std::vector<ShaderBlobInput> inputs;
    std::string code;  // the program text (no terminating zero is stored)
};

// The blob's bytes. Throws std::length_error when it would pass 4 GiB.
std::vector<uint8_t> ShaderBlob_Build(const ShaderBlob& blob);
// A compiler error text in a blob's place: the bytes and a zero.
std::vector<uint8_t> ShaderBlob_ErrorText(const std::string& text);

// The global `in` declarations of a GLSL vertex program in source order, as
// input semantics ("in vec3 in_Position;" is POSITION 0, "in vec2
// in_TexCoord1;" TEXCOORD 1); comments and preprocessor lines are skipped.
std::vector<ShaderBlobInput> ShaderBlob_ScanVertexInputs(const std::string& source);
// The uniform blocks named <Name>_b<N> of a GLSL program, laid out as std140
// (members float, vec2, vec3 or vec4, one per declaration), appended to
// `blob` as constant buffers and their variables; and its `uniform sampler2D
// <name>_s<N>` declarations as samplers. Comments are skipped.
void ShaderBlob_ScanUniforms(const std::string& source, ShaderBlob* blob);
// Splits a trailing "_<letter><digits>" slot suffix off a name: true with
// *base and *slot set when there is one; else *base = name and *slot = 0.
bool ShaderBlob_SplitSlot(const std::string& name, char letter, std::string* base, uint32_t* slot);

// One SHDR entry. A program given alone (the other empty) is written as that
// stage's compiler error text is: use ShaderBlob_ErrorText for it.
struct ShaderEntry {
    Text name;
    // Kind 1 makes the engine store 4x4 float matrices transposed (for
    // programs that read them column by column); the row_major blocks of the
    // conventions above want any other kind.
    uint32_t kind = 0;
    std::vector<uint8_t> vertex;  // empty: offset 0
    std::vector<uint8_t> pixel;
    std::vector<Text> attributes;
    // Writes the extended part (bit 31 of the kind word) with this version;
    // its references are written as 0.
    std::optional<uint32_t> extendedVersion;
};

// SHDR: count, entry offsets (0 for an absent entry), the entries, then the
// blobs, each on a 4-byte boundary.
void WriteShaders(DataFileWriter& writer, const std::vector<std::optional<ShaderEntry>>& entries);

}  // namespace datafile
