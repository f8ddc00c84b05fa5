// Fuzz target: the readings of a vertex and a pixel program's texts for two
// draws drawn as one pass, and the pass's texts (the two texts split at the
// input's first zero byte).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/gpu/gl/gl_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    std::string vertex, pixel;
    Fuzz_TwoTexts(data, size, &vertex, &pixel);
    GlPositionTransform transform;
    if (GlShader_PositionTransform(vertex, &transform) && (transform.position.empty() || transform.matrix.empty()))
        std::abort();
    std::string sampler, texcoord, passed;
    if (GlShader_SingleTexelPixel(pixel, &sampler, &texcoord)) {
        if (sampler.empty() || texcoord.empty()) std::abort();
        if (GlShader_PassedInput(vertex, texcoord, &passed) && passed.empty()) std::abort();
    }
    std::string colour;
    if (GlShader_SingleColourPixel(pixel, &colour)) {
        if (colour.empty()) std::abort();
        if (GlShader_PassedInput(vertex, colour, &passed, "vec4") && passed.empty()) std::abort();
    }
    const uint8_t under[4] = {size > 0 ? data[0] : uint8_t(0), 0, 0, 255};
    GlPairTexts texts;
    const bool made =
        GlShader_PairTexts(vertex, pixel, under, size > 1 && (data[1] & 1) != 0, size > 1 && (data[1] & 2) != 0, &texts);
    if (made != !texts.pixel.empty() || made != !texts.vertex.empty()) std::abort();
    // Both texts keep what they were given and add a main of their own.
    if (made && (texts.pixel.find("void main()") == std::string::npos || texts.vertex.size() < vertex.size()))
        std::abort();
    return 0;
}
