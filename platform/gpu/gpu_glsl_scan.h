// A light reading of GLSL source for back ends without a compiler (the
// recording back end): the names of the vertex program's inputs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct GpuGlslInput {
    std::string type;  // "vec3", "uvec4"...
    std::string name;
};
// The global `in` declarations of a vertex program, in source order ("in
// vec3 in_Position;", "layout(location = 0) in vec4 in_Color;"), whether the
// program uses them or not, as Direct3D's input signature lists them.
// Comments and preprocessor lines are skipped. False when the text is not
// GLSL (no "#version" line before the first declaration).
bool GpuGlsl_ScanVertexInputs(const char* source, size_t size, std::vector<GpuGlslInput>* inputs);
