// Pixel programs with their zero inputs folded in: a draw whose blocks hold
// +0.0 in some single float inputs takes a variant compiled with those names
// as the literal 0.0, so a software rasteriser drops the work they switch off.
#include <cstring>
#include <string>
#include <vector>

#include "platform/gpu/gl/gl_objects.h"

namespace {

// Draws that took a variant, on every device (tests read it).
uint64_t g_foldedDraws = 0;

// The most variants one program keeps; later sets of zero inputs draw with the program as written.
constexpr size_t kMostVariants = 8;

bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

// Whether the 32-bit float at `offset` of a buffer's known bytes is +0.0.
bool HoldsPlusZero(const CGlBuffer* buffer, GLint offset) {
    if (buffer == nullptr || !buffer->constantsKnown || offset < 0) return false;
    const size_t at = static_cast<size_t>(offset);
    if (at + 4 > buffer->constants.size()) return false;
    uint32_t bits = 0;
    std::memcpy(&bits, buffer->constants.data() + at, 4);
    return bits == 0;
}

// A variant of `base` for `mask`: its pixel program compiled from the folded
// text and linked with the vertex program as the program as written is.
GlProgram* MakeVariant(CGlShared& shared, const CGlVertexShader& vs, const CGlPixelShader& ps, GlProgram* base,
                       uint32_t mask) {
    auto* variant = new GlProgram;
    variant->vertexSerial = vs.serial;
    variant->pixelSerial = ps.serial;
    variant->zeroMask = mask;
    shared.programs.push_back(variant);
    base->variants.push_back(variant);
    std::vector<std::string> names;
    for (size_t i = 0; i < base->zeroInputs.size(); ++i)
        if (mask & (1u << i)) names.push_back(base->zeroInputs[i].name);
    const std::string text = GlShader_FoldZeroInputs(ps.source, names);
    variant->vertexText = vs.source;
    variant->pixelText = text;
    GLuint pixel = 0;
    if (!GlShader_Compile(shared, GL_FRAGMENT_SHADER, text.data(), text.size(), &pixel)) return variant;
    if (!GlProgram_Link(shared, variant, vs.name, pixel, vs.inputs)) variant->linked = false;
    shared.gl.DeleteShader(pixel);
    return variant;
}

}  // namespace

std::string GlShader_FoldZeroInputs(const std::string& source, const std::vector<std::string>& names) {
    std::string out;
    out.reserve(source.size());
    size_t i = 0;
    int blockDepth = 0;         // inside the braces of a uniform block or a structure
    bool blockPending = false;  // after "uniform" or "struct", before its braces open or the declaration ends
    char previous = '\0';      // the last character that is not a blank
    while (i < source.size()) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && (source[i + 1] == '/' || source[i + 1] == '*')) {
            const size_t end = source[i + 1] == '/' ? source.find('\n', i) : source.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? source.size() : end + (source[i + 1] == '/' ? 0 : 2);
            out.append(source, i, stop - i);
            i = stop;
            continue;
        }
        if (IsIdentifierStart(c)) {
            size_t j = i;
            while (j < source.size() && IsIdentifierChar(source[j])) ++j;
            const std::string word = source.substr(i, j - i);
            bool fold = false;
            if ((word == "uniform" || word == "struct") && blockDepth == 0) {
                blockPending = true;
            } else if (blockDepth == 0 && previous != '.') {
                for (const std::string& name : names) fold = fold || name == word;
            }
            out += fold ? "0.0" : word;
            previous = word.back();
            i = j;
            continue;
        }
        if (IsIdentifierChar(c)) {
            // A number: its digits and suffixes stay as they are.
            size_t j = i;
            while (j < source.size() && (IsIdentifierChar(source[j]) || source[j] == '.')) ++j;
            out.append(source, i, j - i);
            previous = source[j - 1];
            i = j;
            continue;
        }
        if (c == '{' && (blockPending || blockDepth > 0)) ++blockDepth;
        if (c == '}' && blockDepth > 0 && --blockDepth == 0) blockPending = false;
        if (c == ';' && blockDepth == 0) blockPending = false;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') previous = c;
        out += c;
        ++i;
    }
    return out;
}

namespace {

// `base` or its variant for the block inputs that hold +0.0 now.
GlProgram* ZeroVariant(CGlShared& shared, const CGlVertexShader& vs, const CGlPixelShader& ps, GlProgram* base,
                       const GpuRef<IGpuBuffer> (&buffers)[2][14]) {
    if (base->zeroInputs.empty()) return base;
    uint32_t mask = 0;
    for (size_t i = 0; i < base->zeroInputs.size(); ++i) {
        const GlProgram::ZeroInput& input = base->zeroInputs[i];
        const uint32_t stage = input.binding / 16, slot = input.binding % 16;
        const auto* buffer = stage < 2 && slot < 14 ? static_cast<const CGlBuffer*>(buffers[stage][slot].Get()) : nullptr;
        if (HoldsPlusZero(buffer, input.offset)) mask |= 1u << i;
    }
    if (mask == 0) return base;
    GlProgram* variant = nullptr;
    for (GlProgram* made : base->variants)
        if (made->zeroMask == mask) variant = made;
    if (variant == nullptr && base->variants.size() < kMostVariants) variant = MakeVariant(shared, vs, ps, base, mask);
    if (variant == nullptr || !variant->linked) return base;
    ++g_foldedDraws;
    return variant;
}

}  // namespace

GlProgram* GlProgram_ForValues(CGlShared& shared, const CGlVertexShader& vs, const CGlPixelShader& ps,
                               GlProgram* base, const GpuRef<IGpuBuffer> (&buffers)[2][14]) {
    if (base == nullptr) return base;
    return GlProgram_WithCarriedBlocks(shared, vs, ps, base, ZeroVariant(shared, vs, ps, base, buffers), buffers);
}

uint64_t GlProgram_FoldedDraws() { return g_foldedDraws; }
