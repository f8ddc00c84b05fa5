// What the one-pass pixel tests share: a shader of the game's content read
// as text, seeded random bytes, and the batch's vertex layout.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/process_services.h"

inline std::string PassTest_ContentShader(const char* name) {
    const std::string program = Runner_GetProgramPath();
    std::ifstream in(program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS + "/shaders/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `count` bytes of a linear congruential sequence from `seed`.
inline std::vector<uint8_t> PassTest_Bytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> out(count);
    for (uint8_t& b : out) b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    return out;
}

// The batch's vertex: texture coordinate, colour, position (24 bytes).
struct PassTestVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
