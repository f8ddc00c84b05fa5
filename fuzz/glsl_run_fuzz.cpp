// Fuzz target: the texts of a run of passes drawn as one, from a vertex and a
// pixel program's texts (split at the input's first zero byte) as two passes
// of the blends the input's size picks.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/gpu/gl/gl_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    std::string vertex, pixel;
    Fuzz_TwoTexts(data, size, &vertex, &pixel);
    const GlBlendKind first = static_cast<GlBlendKind>(1 + size % 3);
    const GlBlendKind second = size % 11 == 0 ? GlBlendKind::Other : static_cast<GlBlendKind>(1 + size / 3 % 3);
    GlRunTexts texts;
    const bool made = GlShader_RunTexts({{&vertex, &pixel, first}, {&vertex, &pixel, second}}, &texts);
    if (made != !texts.pixel.empty() || made != !texts.vertex.empty()) std::abort();
    if (made && (first == GlBlendKind::Other || second == GlBlendKind::Other)) std::abort();
    // The joined texts open with their own version and call both passes' mains.
    if (made && (texts.pixel.compare(0, 17, "#version 330 core") != 0 ||
                 texts.vertex.find(GlShader_RunName(1, "main") + "();") == std::string::npos))
        std::abort();
    size_t pass = 0;
    std::string name;
    if (GlShader_RunPassOf(pixel, &pass, &name) && (name.empty() || pass > 99)) std::abort();
    return 0;
}
