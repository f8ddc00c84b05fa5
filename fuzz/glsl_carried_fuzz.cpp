// Fuzz target: the rewrite of a vertex and a pixel program's texts so that the
// vertex program carries the pixel blocks' values (the two texts split at the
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
    GlCarriedTexts texts;
    const bool rewritten = GlShader_CarriedBlockTexts(vertex, pixel, &texts);
    if (rewritten != !texts.blocks.empty()) std::abort();
    if (!rewritten && !(texts.vertex.empty() && texts.pixel.empty())) std::abort();
    // Each block read is carried as it was declared.
    for (const std::string& block : texts.blocks)
        if (texts.vertex.find(block) == std::string::npos) std::abort();
    return 0;
}
