// How a GLSL 330 program tells the GPU layer what Direct3D would read from
// its bytecode: the input semantics of the vertex stage and the registers of
// constant buffers and textures. Header-only so that content tools share the
// exact rules with the OpenGL back end.
//
// - Vertex inputs: `in` variables named [in_]<SEMANTIC>[<index>], the semantic
//   compared without regard to case with the input element's name, the index
//   0 when absent: `in vec3 in_Position;` is POSITION 0, `in vec2
//   in_TEXCOORD1;` is TEXCOORD 1.
// - Constant buffers: `layout(std140, row_major) uniform <Name>_b<N> {...};`
//   is constant-buffer slot N of the stage that declares it; without the
//   suffix, slot 0. The blocks of a vertex and a pixel program linked together
//   must have different names (GLSL shares block names across a program).
// - Textures: `uniform sampler2D <name>_s<N>;` reads texture slot N with
//   sampler slot N of the pixel stage; without the suffix, slot 0.
// - Every vertex program ends with `gl_Position.y = -gl_Position.y;` and uses
//   clip-space depth 0..1 (the back end sets the clip control for it).
// - Uniforms outside blocks other than samplers are not supported.
#pragma once

#include <cstdint>
#include <cstring>

// Slot from a trailing "_<letter><digits>" (letter 'b' for blocks, 's' for
// textures). True and *slot set when the name carries one; false (slot 0)
// otherwise. Slots above 31 count as no suffix.
inline bool GpuGlsl_SlotSuffix(const char* name, char letter, uint32_t* slot) {
    *slot = 0;
    if (name == nullptr) return false;
    size_t len = std::strlen(name);
    size_t end = len;
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    size_t digits = len - end;
    if (digits == 0 || digits > 2 || end < 2) return false;
    if (name[end - 1] != letter || name[end - 2] != '_') return false;
    uint32_t value = 0;
    for (size_t i = end; i < len; ++i) value = value * 10 + static_cast<uint32_t>(name[i] - '0');
    if (value > 31) return false;
    *slot = value;
    return true;
}

// Splits a vertex input's name into its semantic (written to `semantic`, at
// most `capacity` - 1 characters, upper case) and its index. False when the
// name is empty, too long or has no semantic letters.
inline bool GpuGlsl_InputSemantic(const char* name, char* semantic, size_t capacity, uint32_t* index) {
    *index = 0;
    if (name == nullptr || capacity == 0) return false;
    if (std::strncmp(name, "in_", 3) == 0) name += 3;
    size_t len = std::strlen(name);
    size_t end = len;
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    if (end == 0 || end + 1 > capacity || len - end > 4) return false;
    for (size_t i = 0; i < end; ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        semantic[i] = c;
    }
    semantic[end] = '\0';
    uint32_t value = 0;
    for (size_t i = end; i < len; ++i) value = value * 10 + static_cast<uint32_t>(name[i] - '0');
    *index = value;
    return true;
}
