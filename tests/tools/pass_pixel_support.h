// What the one-pass pixel tests share: a shader of the game's content read
// as text, seeded random bytes, and the batch's vertex layout.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/process_services.h"
#include "platform/gpu/gpu_device.h"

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

// The vertex program, the pixel program and the input layout of PassTestVertex.
inline void PassTest_Program(IGpuDevice* device, const char* vs, const char* ps, GpuRef<IGpuVertexShader>* v,
                             GpuRef<IGpuPixelShader>* p, GpuRef<IGpuInputLayout>* layout) {
    ASSERT_EQ(GPU_OK, device->CreateVertexShader(vs, std::strlen(vs), v));
    ASSERT_EQ(GPU_OK, device->CreatePixelShader(ps, std::strlen(ps), p));
    GpuInputElementDesc e[3];
    e[0].semanticName = "TEXCOORD";
    e[0].format = GpuFormat::R32G32_Float;
    e[1].semanticName = "COLOR";
    e[1].format = GpuFormat::R8G8B8A8_Unorm;
    e[1].alignedByteOffset = 8;
    e[2].semanticName = "POSITION";
    e[2].format = GpuFormat::R32G32B32_Float;
    e[2].alignedByteOffset = 12;
    ASSERT_EQ(GPU_OK, device->CreateInputLayout(e, 3, vs, std::strlen(vs), layout));
}
