// The texts of a run of passes drawn as one: each pass's programs with its
// names prefixed, joined into one vertex and one pixel program that blend the
// passes' colours over the target's bytes as the rasteriser's 8-bit blend does.
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/gpu/gl/gl_run.h"
#include "platform/gpu/gl/gl_shader_tokens.h"

namespace {

// Turns several draw passes into a single GLSL 330 program pair. GlShader_RunTexts sends each
// pass's two texts through PassRewrite, a single forward scan that copies the text, prefixes names
// with the pass's number and returns false on what it does not handle. Both stages use the same
// numbering, so an output of a pass's vertex text still matches the input of that name in its
// pixel text. The joined pixel main calls the passes in order and carries the target's colour as
// integers from one blend to the next. GlShader_RunPassOf splits a prefixed name back into its
// parts.
constexpr char kPrefix[] = "vx_run";

// GLSL 330's keywords, types, qualifiers and built-in functions: never renamed.
const std::unordered_set<std::string>& Reserved() {
    // Built once, on the first call. A built-in missing from this set would be renamed like a
    // pass's own name, and the joined program would no longer find it. main is left out because
    // each pass's main has to become a function of its own.
    static const std::unordered_set<std::string> words = {
        "attribute", "const", "uniform", "varying", "layout", "centroid", "flat", "smooth", "noperspective", "break",
        "continue", "do", "for", "while", "switch", "case", "default", "if", "else", "in", "out", "inout", "float",
        "int", "uint", "void", "bool", "true", "false", "invariant", "discard", "return", "mat2", "mat3", "mat4",
        "mat2x2", "mat2x3", "mat2x4", "mat3x2", "mat3x3", "mat3x4", "mat4x2", "mat4x3", "mat4x4", "vec2", "vec3",
        "vec4", "ivec2", "ivec3", "ivec4", "bvec2", "bvec3", "bvec4", "uvec2", "uvec3", "uvec4", "lowp", "mediump",
        "highp", "precision", "sampler1D", "sampler2D", "sampler3D", "samplerCube", "sampler1DShadow",
        "sampler2DShadow", "samplerCubeShadow", "sampler1DArray", "sampler2DArray", "sampler1DArrayShadow",
        "sampler2DArrayShadow", "isampler1D", "isampler2D", "isampler3D", "isamplerCube", "isampler1DArray",
        "isampler2DArray", "usampler1D", "usampler2D", "usampler3D", "usamplerCube", "usampler1DArray",
        "usampler2DArray", "sampler2DRect", "sampler2DRectShadow", "isampler2DRect", "usampler2DRect", "samplerBuffer",
        "isamplerBuffer", "usamplerBuffer", "sampler2DMS", "isampler2DMS", "usampler2DMS", "sampler2DMSArray",
        "isampler2DMSArray", "usampler2DMSArray", "struct",
        // built-in functions
        "radians", "degrees", "sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "asinh", "acosh",
        "atanh", "pow", "exp", "log", "exp2", "log2", "sqrt", "inversesqrt", "abs", "sign", "floor", "trunc", "round",
        "roundEven", "ceil", "fract", "mod", "modf", "min", "max", "clamp", "mix", "step", "smoothstep", "isnan",
        "isinf", "floatBitsToInt", "floatBitsToUint", "intBitsToFloat", "uintBitsToFloat", "length", "distance", "dot",
        "cross", "normalize", "faceforward", "reflect", "refract", "matrixCompMult", "outerProduct", "transpose",
        "determinant", "inverse", "lessThan", "lessThanEqual", "greaterThan", "greaterThanEqual", "equal", "notEqual",
        "any", "all", "not", "textureSize", "texture", "textureProj", "textureLod", "textureOffset", "texelFetch",
        "texelFetchOffset", "textureProjOffset", "textureLodOffset", "textureProjLod", "textureProjLodOffset",
        "textureGrad", "textureGradOffset", "textureProjGrad", "textureProjGradOffset", "dFdx", "dFdy", "fwidth",
        // layout qualifiers of blocks
        "std140", "shared", "packed", "row_major", "column_major"};
    return words;
}

// The built-in variables a pass may use: the position it computes, and what
// the rasteriser gives every pass alike.
bool AllowedBuiltin(const std::string& word, bool pixel) {
    // Another name beginning with gl_, such as gl_FragDepth or gl_PointSize, makes Word refuse the
    // pass.
    if (pixel) return word == "gl_FragCoord" || word == "gl_FrontFacing";
    return word == "gl_Position" || word == "gl_VertexID" || word == "gl_InstanceID";
}

// The newline is left out because Step has to see it to know where a directive may begin.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One pass's text rewritten for the run; `output` gets a pixel program's
// colour output (by its new name).
class PassRewrite {
public:
    // Keeps a reference to the text, so the string must outlive this object.
    PassRewrite(const std::string& text, size_t pass, bool pixel) : m_s(text), m_pass(pass), m_pixel(pixel) {}

    // Good for one call, since the position and the collected text are not reset. Both results are
    // written only on success; for a vertex program the output name is empty.
    bool Run(std::string* out, std::string* output) {
        while (m_i < m_s.size()) {
            if (!Step()) return false;
        }
        // Unbalanced braces or parentheses would run on into the next pass's text, or into main,
        // once the texts are joined.
        if (!m_sawVersion || m_braces != 0 || m_parens != 0) return false;
        // The run's main blends one colour per pass, so a pixel program with no output or with two
        // is refused.
        if (m_pixel && (m_output.empty() || m_outputs != 1)) return false;
        *out = std::move(m_out);
        *output = m_output;
        return true;
    }

private:
    // Consumes one piece of the text: a blank, comment, directive, word, number or single
    // character. Each branch that returns true has moved m_i forward, which is what ends Run's
    // loop.
    bool Step() {
        const char c = m_s[m_i];
        if (c == '\n') {
            m_lineStart = true;
            m_out += c;
            ++m_i;
            return true;
        }
        if (IsBlank(c)) {
            m_out += c;
            ++m_i;
            return true;
        }
        // Blanks leave m_lineStart set, so an indented # still begins a directive.
        if (c == '#' && m_lineStart) return Directive();
        m_lineStart = false;
        if (c == '/' && m_i + 1 < m_s.size() && m_s[m_i + 1] == '/') {
            while (m_i < m_s.size() && m_s[m_i] != '\n') ++m_i;
            return true;
        }
        if (c == '/' && m_i + 1 < m_s.size() && m_s[m_i + 1] == '*') {
            const size_t end = m_s.find("*/", m_i + 2);
            if (end == std::string::npos) return false;
            m_out += ' ';
            m_i = end + 2;
            return true;
        }
        // A backslash could continue a line, which this scan does not follow.
        if (c == '\\') return false;
        if (Glsl_IsIdentifierStart(c)) return Word(ReadWord());
        if (Glsl_IsIdentifierChar(c)) {
            // A number: its digits, point and suffixes as they are.
            while (m_i < m_s.size() && (Glsl_IsIdentifierChar(m_s[m_i]) || m_s[m_i] == '.')) m_out += m_s[m_i++];
            // The point of 1.0 is consumed with its digits and does not reach m_previous, so a
            // word after a number is not taken for a member.
            m_previous = '0';
            return true;
        }
        if (c == '{') ++m_braces;
        if (c == '}' && --m_braces < 0) return false;
        if (c == '(') ++m_parens;
        if (c == ')' && --m_parens < 0) return false;
        // After the output's name only the semicolon is accepted. A list, an array size or an
        // initialiser, as in out vec4 a, b; refuses the pass.
        if (c == ';' && m_pendingOutput == 3)
            m_pendingOutput = 0;
        else if (m_pendingOutput != 0)
            return false;
        m_previous = c;
        m_out += c;
        ++m_i;
        return true;
    }

    std::string ReadWord() {
        const size_t begin = m_i;
        while (m_i < m_s.size() && Glsl_IsIdentifierChar(m_s[m_i])) ++m_i;
        return m_s.substr(begin, m_i - begin);
    }

    // A preprocessor line: the version is dropped (the run's program has its
    // own), a definition renamed like the rest, anything else refused.
    bool Directive() {
        size_t end = m_s.find('\n', m_i);
        if (end == std::string::npos) end = m_s.size();
        const std::string line = m_s.substr(m_i, end - m_i);
        if (line.find('\\') != std::string::npos || line.find("/*") != std::string::npos) return false;
        // The # is cut off first because Glsl_Tokens skips a line that begins with one.
        const std::vector<GlslToken> t = Glsl_Tokens(line.substr(1));
        if (t.empty()) return false;
        if (t[0].text == "version") {
            // Accepts 330, with or without core, once and before the first word of code. The scan
            // resumes at the line's newline, which is still copied.
            if (m_sawVersion || m_wroteCode || t.size() < 2 || t[1].text != "330" || t.size() > 3 ||
                (t.size() == 3 && t[2].text != "core"))
                return false;
            m_sawVersion = true;
            m_i = end;
            return true;
        }
        if (t[0].text != "define" || t.size() < 2 || !t[1].identifier) return false;
        m_out += "#define";
        // Continues after the word define, whatever blanks stood before it. Blanks after the
        // macro's name are copied with the rest, which keeps A (x) a plain definition and A(x) one
        // with a parameter.
        m_i += line.find("define") + 6;
        m_lineStart = false;
        m_previous = ' ';
        // The rest of the line, renamed.
        m_inDefine = true;
        // The body bypasses Step, so brackets inside a definition do not count towards m_braces
        // and m_parens.
        while (m_i < end) {
            const char c = m_s[m_i];
            if (Glsl_IsIdentifierStart(c)) {
                if (!Word(ReadWord())) return false;
            } else if (Glsl_IsIdentifierChar(c)) {
                while (m_i < end && (Glsl_IsIdentifierChar(m_s[m_i]) || m_s[m_i] == '.')) m_out += m_s[m_i++];
                m_previous = '0';
            } else if (c == '/' && m_i + 1 < end && m_s[m_i + 1] == '/') {
                m_i = end;
            } else {
                if (!IsBlank(c)) m_previous = c;
                m_out += c;
                ++m_i;
            }
        }
        m_inDefine = false;
        return true;
    }

    bool Word(const std::string& w) {
        m_wroteCode = true;
        // Keeps a pass from using a name that could equal a prefixed one or one of the run's own
        // helpers.
        if (w.compare(0, sizeof kPrefix - 1, kPrefix) == 0) return false;
        // Read before m_previous is overwritten below. In color.rgb the word rgb follows a point
        // and is copied, since renaming a swizzle would break it.
        const bool member = m_previous == '.';
        m_previous = 'a';
        // A definition keeps to names and expressions: the words the rewrite
        // treats apart stay where it can see them.
        if (m_inDefine && (w == "out" || w == "discard" || w == "layout" || w == "main" || w == "inout")) return false;
        if (m_pendingOutput == 1) {
            if (w != "vec4") return false;
            m_pendingOutput = 2;
            m_out += w;
            return true;
        }
        if (m_pendingOutput == 2) {
            // In pass 1, out vec4 color; becomes vec4 vx_run1_color; and this new name is what
            // main hands to the blend.
            m_output = GlShader_RunName(m_pass, w);
            m_pendingOutput = 3;
            m_out += m_output;
            return true;
        }
        if (m_pendingOutput == 3) return false;
        if (member) {
            m_out += w;
            return true;
        }
        if (w.compare(0, 3, "gl_") == 0) {
            if (!AllowedBuiltin(w, m_pixel)) return false;
            m_out += w;
            return true;
        }
        // A structure's fields would be renamed where declared but copied where read after a
        // point, so struct is refused outright.
        if (w == "flat" || w == "centroid" || w == "inout" || w == "struct") return false;
        if (w == "layout") return Layout();
        if (m_pixel && w == "discard") {
            // A real discard would end the fragment for the whole run. The flag drops only this
            // pass's blend: the pass runs on, and main clears the flag before the next one.
            m_out += "vx_run_discarded = true";
            return true;
        }
        // An out among a function's parameters has m_parens above zero and is copied further down
        // as a reserved word.
        if (m_pixel && w == "out" && m_braces == 0 && m_parens == 0) {
            // The colour output: a plain global the run's main reads.
            ++m_outputs;
            m_pendingOutput = 1;
            return true;
        }
        if (Reserved().count(w) != 0) {
            m_out += w;
            return true;
        }
        // Functions, variables and main alike end up here: pass 0's main becomes vx_run0_main,
        // which the joined main calls.
        m_out += GlShader_RunName(m_pass, w);
        return true;
    }

    // `layout(...)`: copied, without a location, binding or index (the run's
    // program binds every input, block and sampler itself).
    bool Layout() {
        m_out += "layout";
        while (m_i < m_s.size() && IsBlank(m_s[m_i])) ++m_i;
        if (m_i >= m_s.size() || m_s[m_i] != '(') return false;
        const size_t end = m_s.find(')', m_i);
        if (end == std::string::npos) return false;
        const std::string inside = m_s.substr(m_i, end + 1 - m_i);
        // location, binding and index are not in Reserved, so their presence refuses the text,
        // while std140 is and passes.
        for (const GlslToken& t : Glsl_Tokens(inside.substr(1)))
            if (t.identifier && Reserved().count(t.text) == 0) return false;
        if (inside.find('\n') != std::string::npos) return false;
        m_out += inside;
        m_i = end + 1;
        // The whole pair of parentheses is stepped over here, so m_parens stays as it was.
        m_previous = ')';
        return true;
    }

    const std::string& m_s;
    const size_t m_pass;
    const bool m_pixel;
    size_t m_i = 0;
    std::string m_out, m_output;
    bool m_lineStart = true, m_sawVersion = false, m_wroteCode = false, m_inDefine = false;
    int m_braces = 0, m_parens = 0;
    int m_outputs = 0;
    int m_pendingOutput = 0;  // after a global `out`: 1 the type, 2 the name, 3 the `;`
    char m_previous = ' ';    // the last character written that is not a blank
};

// Names the blend function of the joined pixel program, or gives null for a kind without one, on
// which GlShader_RunTexts refuses the run.
const char* BlendText(GlBlendKind blend) {
    switch (blend) {
        case GlBlendKind::Normal: return "vx_run_normal";
        case GlBlendKind::Added: return "vx_run_added";
        case GlBlendKind::Subtracted: return "vx_run_subtracted";
        default: return nullptr;
    }
}

}  // namespace

// The digit after vx_run keeps these names apart from the run's own, which have an underscore
// there: vx_run1_tint against vx_run_target.
std::string GlShader_RunName(size_t pass, const std::string& name) {
    return std::string(kPrefix) + std::to_string(pass) + "_" + name;
}

// Undoes GlShader_RunName for passes of one or two digits: vx_run12_tint gives 12 and tint.
// vx_run_target has no digit and returns false, as do a third digit and an empty name. The results
// are untouched on failure.
bool GlShader_RunPassOf(const std::string& renamed, size_t* pass, std::string* name) {
    const size_t n = sizeof kPrefix - 1;
    if (renamed.compare(0, n, kPrefix) != 0 || renamed.size() < n + 3) return false;
    size_t k = n, value = 0;
    while (k < renamed.size() && k < n + 2 && renamed[k] >= '0' && renamed[k] <= '9')
        value = value * 10 + (renamed[k++] - '0');
    if (k == n || k >= renamed.size() || renamed[k] != '_' || k + 1 == renamed.size()) return false;
    *pass = value;
    *name = renamed.substr(k + 1);
    return true;
}

// The result is reset first and filled only at the end, so a refusal at a later pass leaves no
// half-built text in it.
bool GlShader_RunTexts(const std::vector<GlRunPassText>& passes, GlRunTexts* out) {
    *out = GlRunTexts{};
    if (passes.size() < 2 || passes.size() > kGlMostRunPasses) return false;
    std::string vertex = "#version 330 core\n";
    // With framebuffer fetch the inout target starts as the pixel's present colour and takes the
    // final one. Compilation fails where the extension is missing.
    std::string pixel =
        "#version 330 core\n"
        "#extension GL_EXT_shader_framebuffer_fetch : require\n"
        "inout vec4 vx_run_target;\n"
        "bool vx_run_discarded;\n";
    std::vector<std::string> outputs;
    for (size_t k = 0; k < passes.size(); ++k) {
        // Checked before the texts are dereferenced and before the blend's name is made into a
        // string further down.
        if (passes[k].vertex == nullptr || passes[k].pixel == nullptr || BlendText(passes[k].blend) == nullptr)
            return false;
        std::string v, p, unused, output;
        if (!PassRewrite(*passes[k].vertex, k, false).Run(&v, &unused) ||
            !PassRewrite(*passes[k].pixel, k, true).Run(&p, &output))
            return false;
        // The added newline ends a last line such as a #define, so the next pass starts on a line
        // of its own.
        vertex += "// pass " + std::to_string(k) + "\n" + v + "\n";
        pixel += "// pass " + std::to_string(k) + "\n" + p + "\n";
        outputs.push_back(output);
    }
    vertex += "void main() {\n";
    // Each pass's main may write gl_Position and the last call's value stands, so the passes have
    // to agree on their position.
    for (size_t k = 0; k < passes.size(); ++k) vertex += "    " + GlShader_RunName(k, "main") + "();\n";
    vertex += "}\n";
    // From 32768 up to 65536 a 32-bit float steps by 1/256, so adding 32768 leaves the byte in the
    // low eight bits: 1.0 becomes 32768 + 255/256 and gives 255. In the scale, 128 * 255 = 32640,
    // plus 127 and 128 is 32895, and the shift returns 128. Normal weighs the source by its alpha
    // and the target by the rest; added keeps the target whole and caps the sum at 255; subtracted
    // scales each target channel by 255 minus the source's.
    pixel +=
        // The byte an RGBA8 target stores for a colour: the scaled value's
        // rounding to nearest, as the rasteriser's conversion makes it.
        "uvec4 vx_run_bytes(vec4 c) {\n"
        "    return floatBitsToUint(clamp(c, 0.0, 1.0) * (255.0 / 256.0) + 32768.0) & 255u;\n"
        "}\n"
        // a * b / 255 rounded, as the rasteriser's 8-bit multiply gives it.
        "uvec4 vx_run_scale(uvec4 a, uvec4 b) {\n"
        "    uvec4 p = a * b;\n"
        "    return (p + (p >> 8u) + 128u) >> 8u;\n"
        "}\n"
        "uvec4 vx_run_normal(uvec4 s, uvec4 d) {\n"
        "    return min(vx_run_scale(s, s.aaaa) + vx_run_scale(d, uvec4(255u) - s.aaaa), uvec4(255u));\n"
        "}\n"
        "uvec4 vx_run_added(uvec4 s, uvec4 d) {\n"
        "    return min(vx_run_scale(s, s.aaaa) + d, uvec4(255u));\n"
        "}\n"
        "uvec4 vx_run_subtracted(uvec4 s, uvec4 d) {\n"
        "    return vx_run_scale(d, uvec4(255u) - s);\n"
        "}\n"
        "void main() {\n"
        "    uvec4 value = uvec4(vx_run_target * 255.0 + 0.5);\n";
    // value holds whole bytes between passes, so each blend starts from what an 8-bit target would
    // have stored after the one before.
    for (size_t k = 0; k < passes.size(); ++k) {
        // The flag is a global; left set, one discard would also drop the passes after it.
        pixel += "    vx_run_discarded = false;\n    " + GlShader_RunName(k, "main") + "();\n";
        pixel += "    if (!vx_run_discarded) value = " + std::string(BlendText(passes[k].blend)) + "(vx_run_bytes(" +
                 outputs[k] + "), value);\n";
    }
    pixel +=
        "    vx_run_target = vec4(value) * (1.0 / 255.0);\n"
        "}\n";
    out->vertex = std::move(vertex);
    out->pixel = std::move(pixel);
    return true;
}
