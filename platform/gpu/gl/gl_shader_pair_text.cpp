// The texts of two draws drawn as one pass: what a vertex and a pixel
// program do with their position and texture coordinate, and the program
// that shades the first draw, then the second one's texel over it (and a
// flash of one colour over that), with the 8-bit conversion and blend of a
// software rasteriser's RGBA8 target.
#include <string>
#include <vector>

#include "platform/gpu/gl/gl_objects.h"
#include "platform/gpu/gl/gl_shader_tokens.h"

namespace {

// The prefix of the names the pair's program adds to either stage.
constexpr char kPrefix[] = "vx_pair_";

bool IsIdentifier(const std::string& t) { return !t.empty() && Glsl_IsIdentifierStart(t[0]); }

// Whether tokens [k, k + n) are `words` exactly (an empty word: any identifier).
bool Matches(const std::vector<GlslToken>& t, size_t k, const std::vector<std::string>& words) {
    if (k + words.size() > t.size()) return false;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty() ? !IsIdentifier(t[k + i].text) : t[k + i].text != words[i]) return false;
    }
    return true;
}

size_t Count(const std::vector<GlslToken>& t, const std::string& word) {
    size_t n = 0;
    for (const GlslToken& token : t) n += token.text == word;
    return n;
}

// Whether the global declaration `QUALIFIER TYPE NAME;` is in the text.
bool Declares(const std::vector<GlslToken>& t, const char* qualifier, const char* type, const std::string& name) {
    for (size_t k = 0; k + 3 < t.size(); ++k)
        if (Matches(t, k, {qualifier, type, name, ";"}) && (k == 0 || t[k - 1].text == ";" || t[k - 1].text == "}"))
            return true;
    return false;
}

// The index of the token `main` of `void main ( ) {`, or npos when there is not exactly one.
size_t MainToken(const std::vector<GlslToken>& t) {
    size_t found = std::string::npos, count = 0;
    for (size_t k = 0; k + 4 < t.size(); ++k) {
        if (t[k].text != "main") continue;
        ++count;
        if (k > 0 && Matches(t, k - 1, {"void", "main", "(", ")", "{"})) found = k;
    }
    return count == 1 ? found : std::string::npos;
}

// Whether any token starts with the pair's prefix.
bool UsesPrefix(const std::vector<GlslToken>& t) {
    for (const GlslToken& token : t)
        if (token.text.compare(0, sizeof kPrefix - 1, kPrefix) == 0) return true;
    return false;
}

// Whether the tokens at `k` assign to what stands before them (`=`, `+=`,
// `++`...; not `==`).
bool Writes(const std::vector<GlslToken>& t, size_t k) {
    if (k + 1 >= t.size()) return false;
    const std::string& a = t[k].text;
    const std::string& b = t[k + 1].text;
    if (a == "=") return b != "=";
    if (a == "+" || a == "-") return b == "=" || b == a;
    return (a == "*" || a == "/" || a == "%" || a == "&" || a == "|" || a == "^") && b == "=";
}

// The text with its one `void main()` renamed to `name`.
std::string RenameMain(const std::string& text, const std::vector<GlslToken>& t, size_t mainToken, const char* name) {
    std::string out = text;
    out.replace(t[mainToken].begin, 4, name);
    return out;
}

}  // namespace

bool GlShader_PositionTransform(const std::string& vertex, GlPositionTransform* out) {
    *out = GlPositionTransform{};
    const std::vector<GlslToken> t = Glsl_Tokens(vertex);
    // gl_Position is written once from a matrix product and then has its y negated, and read nowhere else.
    if (Count(t, "gl_Position") != 3) return false;
    size_t product = std::string::npos, flip = std::string::npos;
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].text != "gl_Position") continue;
        if (Matches(t, k, {"gl_Position", "=", "vec4", "(", "", ",", "1.0", ")", "*", ""}) ||
            Matches(t, k, {"gl_Position", "=", "", "*", ""})) {
            if (product != std::string::npos) return false;
            product = k;
        } else if (Matches(t, k, {"gl_Position", ".", "y", "=", "-", "gl_Position", ".", "y", ";"})) {
            if (flip != std::string::npos) return false;
            flip = k;
        }
    }
    if (product == std::string::npos || flip == std::string::npos || flip < product) return false;
    size_t m = product + 2;
    if (t[m].text == "vec4") {
        out->position = t[product + 4].text;
        m = product + 9;
    } else {
        // `vec4 P = vec4(IN, 1.0);` before, and P not written again.
        const std::string local = t[m].text;
        bool declared = false;
        for (size_t k = 0; k + 9 < product; ++k) {
            if (Matches(t, k, {"vec4", local, "=", "vec4", "(", "", ",", "1.0", ")", ";"})) {
                if (declared) return false;
                declared = true;
                out->position = t[k + 5].text;
            }
        }
        if (!declared) return false;
        for (size_t k = 0; k + 2 < t.size(); ++k) {
            if (t[k].text != local || (k > 0 && t[k - 1].text == "vec4")) continue;
            if (Writes(t, k + 1) || (t[k + 1].text == "." && k + 3 < t.size() && Writes(t, k + 3)) ||
                t[k + 1].text == "[" || (k > 1 && (t[k - 1].text == "+" || t[k - 1].text == "-") &&
                                         t[k - 2].text == t[k - 1].text))
                return false;
        }
        m = product + 4;
    }
    out->matrix = t[m].text;
    out->element = -1;
    size_t end = m + 1;
    if (end + 2 < t.size() && t[end].text == "[") {
        const std::string& index = t[end + 1].text;
        if (index.empty() || index.size() > 3 || index.find_first_not_of("0123456789") != std::string::npos ||
            t[end + 2].text != "]")
            return false;
        out->element = std::stoi(index);
        end += 3;
    }
    if (end >= t.size() || t[end].text != ";" || !IsIdentifier(out->matrix) || out->matrix == out->position)
        return false;
    return Declares(t, "in", "vec3", out->position);
}

bool GlShader_PassedInput(const std::string& vertex, const std::string& output, std::string* input,
                          const char* type) {
    input->clear();
    const std::vector<GlslToken> t = Glsl_Tokens(vertex);
    // Declared as an output, then written once from an input of its type, and used nowhere else.
    if (Count(t, output) != 2 || !Declares(t, "out", type, output)) return false;
    for (size_t k = 0; k + 3 < t.size(); ++k) {
        if (Matches(t, k, {output, "=", "", ";"}) && Declares(t, "in", type, t[k + 2].text)) {
            *input = t[k + 2].text;
            return true;
        }
    }
    return false;
}

bool GlShader_SingleTexelPixel(const std::string& pixel, std::string* sampler, std::string* texcoord) {
    sampler->clear();
    texcoord->clear();
    const std::vector<GlslToken> t = Glsl_Tokens(pixel);
    // Nothing but the three declarations and `OUT = texture(S, V);` as the whole of main.
    std::string out, s, v;
    size_t k = 0;
    while (k < t.size() && t[k].text != "void") {
        if (Matches(t, k, {"uniform", "sampler2D", "", ";"}) && s.empty()) {
            s = t[k + 2].text;
        } else if (Matches(t, k, {"in", "vec2", "", ";"}) && v.empty()) {
            v = t[k + 2].text;
        } else if (Matches(t, k, {"out", "vec4", "", ";"}) && out.empty()) {
            out = t[k + 2].text;
        } else {
            return false;
        }
        k += 4;
    }
    if (s.empty() || v.empty() || out.empty()) return false;
    if (!Matches(t, k, {"void", "main", "(", ")", "{", out, "=", "texture", "(", s, ",", v, ")", ";", "}"}) ||
        k + 15 != t.size())
        return false;
    *sampler = s;
    *texcoord = v;
    return true;
}

bool GlShader_SingleColourPixel(const std::string& pixel, std::string* colour) {
    colour->clear();
    const std::vector<GlslToken> t = Glsl_Tokens(pixel);
    // Nothing but the two declarations and `OUT = V;` as the whole of main.
    std::string out, v;
    size_t k = 0;
    while (k < t.size() && t[k].text != "void") {
        if (Matches(t, k, {"in", "vec4", "", ";"}) && v.empty()) {
            v = t[k + 2].text;
        } else if (Matches(t, k, {"out", "vec4", "", ";"}) && out.empty()) {
            out = t[k + 2].text;
        } else {
            return false;
        }
        k += 4;
    }
    if (v.empty() || out.empty() || v == out) return false;
    if (!Matches(t, k, {"void", "main", "(", ")", "{", out, "=", v, ";", "}"}) || k + 10 != t.size()) return false;
    *colour = v;
    return true;
}

bool GlShader_PairTexts(const std::string& vertex, const std::string& pixel, const uint8_t under[4],
                        bool texelInUnitRange, bool flash, GlPairTexts* out) {
    *out = GlPairTexts{};
    const std::vector<GlslToken> vt = Glsl_Tokens(vertex), pt = Glsl_Tokens(pixel);
    if (UsesPrefix(vt) || UsesPrefix(pt)) return false;
    const size_t vertexMain = MainToken(vt), pixelMain = MainToken(pt);
    if (vertexMain == std::string::npos || pixelMain == std::string::npos) return false;
    // One colour output, declared plainly; nothing that keeps a pixel from the second draw's texel.
    std::string colour;
    for (size_t k = 0; k < pt.size(); ++k) {
        const std::string& w = pt[k].text;
        if (w == "discard" || w == "gl_FragDepth" || w == "gl_FragData" || w == "inout")
            return false;
        if (w == "out") {
            if (!colour.empty() || !Matches(pt, k, {"out", "vec4", "", ";"})) return false;
            colour = pt[k + 2].text;
        }
        // The pair's texel is sampled at the last unit.
        const std::string suffix = "_s7";
        if (w.size() > suffix.size() && w.compare(w.size() - suffix.size(), suffix.size(), suffix) == 0) return false;
    }
    if (colour.empty()) return false;

    out->vertex = RenameMain(vertex, vt, vertexMain, "vx_pair_first_main");
    out->vertex +=
        "\nin vec2 vx_pair_texcoord;\n"
        "out vec2 vx_pair_uv;\n"
        "void main() {\n"
        "    vx_pair_first_main();\n"
        "    vx_pair_uv = vx_pair_texcoord;\n"
        "}\n";
    const std::string u = "uvec4(" + std::to_string(under[0]) + "u, " + std::to_string(under[1]) + "u, " +
                          std::to_string(under[2]) + "u, " + std::to_string(under[3]) + "u)";
    out->pixel = RenameMain(pixel, pt, pixelMain, "vx_pair_first_main");
    out->pixel +=
        "\nuniform sampler2D vx_pair_texel_s7;\n"
        "in vec2 vx_pair_uv;\n"
        // The flash's bytes, red in the lowest.
        "uniform int vx_pair_flash;\n"
        // A colour's four bytes two to a word, at bits 0-7 and 16-23: (red,
        // blue) and (green, alpha), so that one multiply scales two of them.
        // `bits` are those of a value 32768 + byte / 256 (or of a NaN): their
        // upper half shifts out, their low byte is the byte.
        "uvec2 vx_pair_pack(uvec4 bits) {\n"
        "    return (bits.xy & 255u) | (bits.zw << 16u);\n"
        "}\n"
        // The bytes an RGBA8 target stores for a colour: the scaled value's
        // rounding to nearest, as the rasteriser's conversion makes it.
        "uvec2 vx_pair_bytes(vec4 c) {\n"
        "    return vx_pair_pack(floatBitsToUint(clamp(c, 0.0, 1.0) * (255.0 / 256.0) + 32768.0));\n"
        "}\n"
        // The same for a colour already within 0..1.
        "uvec2 vx_pair_unit_bytes(vec4 c) {\n"
        "    return vx_pair_pack(floatBitsToUint(c * (255.0 / 256.0) + 32768.0));\n"
        "}\n"
        // a * b / 255 rounded, as the rasteriser's 8-bit multiply gives it,
        // for both bytes of the products p = a * b (each below 65536).
        "uvec2 vx_pair_scale(uvec2 p) {\n"
        "    return ((p + ((p >> 8u) & 0x00FF00FFu) + 0x00800080u) >> 8u) & 0x00FF00FFu;\n"
        "}\n"
        // Source alpha and its inverse, on colour and alpha, added: the sum
        // never passes 255, so the rasteriser's saturation changes nothing.
        "uvec2 vx_pair_over(uvec2 s, uvec2 d) {\n"
        "    uint a = s.y >> 16u;\n"
        "    return vx_pair_scale(s * a) + vx_pair_scale(d * (255u - a));\n"
        "}\n"
        "void main() {\n"
        "    vx_pair_first_main();\n"
        "    uvec2 under = vx_pair_over(vx_pair_bytes(" + colour + "), vx_pair_pack(" + u + "));\n"
        "    uvec2 over = vx_pair_over(" + (texelInUnitRange ? "vx_pair_unit_bytes" : "vx_pair_bytes") +
        "(texture(vx_pair_texel_s7, vx_pair_uv)), under);\n" +
        (flash ? "    uint f = uint(vx_pair_flash);\n"
                 "    over = vx_pair_over(vx_pair_pack(uvec4(f, f >> 8u, f >> 16u, f >> 24u) & 255u), over);\n"
               : "") +
        "    " + colour + " = vec4(ivec4(over & 255u, over >> 16u)) * (1.0 / 255.0);\n"
        "}\n";
    return true;
}
