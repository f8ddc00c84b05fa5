// Programs whose vertex stage carries the pixel stage's block values: a
// software rasteriser loads a block member in a pixel program lane by lane
// with a range check, where an input it interpolates costs two multiply-adds.
#include <cstring>
#include <string>
#include <vector>

#include "platform/gpu/gl/gl_objects.h"

namespace {

// Draws that took a twin carrying block values (all devices; tests read it).
uint64_t g_carriedDraws = 0;
bool g_carriedOn = true;

constexpr int32_t kLargestExactInteger = 1 << 24;

// Whether every member at `floats` is known, its floats finite, normal or
// +0.0 and its integers within +-2^24: the values an interpolated input gives
// back unchanged.
bool CarriableValues(const std::vector<GlProgram::BlockFloats>& floats, const GpuRef<IGpuBuffer> (&buffers)[2][14]) {
    if (floats.empty()) return false;
    for (const GlProgram::BlockFloats& f : floats) {
        const uint32_t stage = f.binding / 16, slot = f.binding % 16;
        if (stage >= 2 || slot >= 14 || f.offset < 0) return false;
        const auto* buffer = static_cast<const CGlBuffer*>(buffers[stage][slot].Get());
        if (buffer == nullptr || !buffer->constantsKnown) return false;
        const size_t at = static_cast<size_t>(f.offset);
        if (at + 4 * static_cast<size_t>(f.count) > buffer->constants.size()) return false;
        for (GLint k = 0; k < f.count; ++k) {
            uint32_t bits = 0;
            std::memcpy(&bits, buffer->constants.data() + at + 4 * static_cast<size_t>(k), 4);
            const uint32_t exponent = (bits >> 23) & 0xFFu;
            // Every int or uint up to 2^24 in size is a float exactly.
            const int32_t value = static_cast<int32_t>(bits);
            if (f.kind == 'u') {
                if (bits > static_cast<uint32_t>(kLargestExactInteger)) return false;
            } else if (f.kind == 'i') {
                if (value > kLargestExactInteger || value < -kLargestExactInteger) return false;
            } else if (bits != 0 && (exponent == 0 || exponent == 0xFFu)) {
                return false;
            }
        }
    }
    return true;
}

// The twin of `chosen` whose vertex program carries the pixel blocks' values, or null.
GlProgram* MakeCarried(CGlShared& shared, const CGlVertexShader& vs, const CGlPixelShader& ps, const GlProgram* base,
                       const GlProgram* chosen) {
    std::string pixelText = ps.source;
    if (chosen->zeroMask != 0) {
        std::vector<std::string> names;
        for (size_t i = 0; i < base->zeroInputs.size(); ++i)
            if (chosen->zeroMask & (1u << i)) names.push_back(base->zeroInputs[i].name);
        pixelText = GlShader_FoldZeroInputs(ps.source, names);
    }
    GlCarriedTexts texts;
    if (!GlShader_CarriedBlockTexts(vs.source, pixelText, &texts)) return nullptr;
    const GlFunctions& gl = shared.gl;
    GLuint vertex = 0, pixel = 0;
    auto* twin = new GlProgram;
    twin->vertexSerial = vs.serial;
    twin->pixelSerial = ps.serial;
    twin->zeroMask = chosen->zeroMask;
    twin->carriesBlocks = true;
    twin->pixelBlocks = texts.blocks;
    twin->vertexText = texts.vertex;
    twin->pixelText = texts.pixel;
    shared.programs.push_back(twin);
    // A twin that does not compile or link stays unlinked: the draw takes `chosen`.
    if (GlShader_Compile(shared, GL_VERTEX_SHADER, texts.vertex.data(), texts.vertex.size(), &vertex) &&
        GlShader_Compile(shared, GL_FRAGMENT_SHADER, texts.pixel.data(), texts.pixel.size(), &pixel))
        GlProgram_Link(shared, twin, vertex, pixel, vs.inputs);
    if (vertex != 0) gl.DeleteShader(vertex);
    if (pixel != 0) gl.DeleteShader(pixel);
    shared.DrainErrors();
    return twin->linked ? twin : nullptr;
}

}  // namespace

GlProgram* GlProgram_WithCarriedBlocks(CGlShared& shared, const CGlVertexShader& vs, const CGlPixelShader& ps,
                                       GlProgram* base, GlProgram* chosen, const GpuRef<IGpuBuffer> (&buffers)[2][14]) {
    if (!g_carriedOn || chosen == nullptr || vs.source.empty() || ps.source.empty()) return chosen;
    if (!CarriableValues(base->blockFloats, buffers)) return chosen;
    if (!chosen->carriedTried) {
        chosen->carriedTried = true;
        chosen->carried = MakeCarried(shared, vs, ps, base, chosen);
    }
    if (chosen->carried == nullptr) return chosen;
    ++g_carriedDraws;
    return chosen->carried;
}

uint64_t GlProgram_CarriedDraws() { return g_carriedDraws; }
void GlProgram_SetCarriedBlocks(bool on) { g_carriedOn = on; }
