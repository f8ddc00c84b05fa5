// The texts of a program whose vertex stage carries the pixel stage's block
// values: the pixel program's blocks of floats read from inputs of the same
// names, the vertex program copying the members into them.
#include <string>
#include <vector>

#include "platform/gpu/gl/gl_objects.h"
#include "platform/gpu/gl/gl_shader_tokens.h"

namespace {

// The prefix of the names the rewrite adds to either stage.
constexpr char kPrefix[] = "vx_carried_";
constexpr char kWrittenMain[] = "vx_carried_written_main";

// The float type that carries a member of type `t` (integers as the floats
// of their values), or null for a type that is not carried.
const char* CarrierType(const std::string& t) {
    static const char* const kTypes[][2] = {{"float", "float"}, {"vec2", "vec2"},  {"vec3", "vec3"},   {"vec4", "vec4"},
                                            {"int", "float"},   {"ivec2", "vec2"}, {"ivec3", "vec3"},  {"ivec4", "vec4"},
                                            {"uint", "float"},  {"uvec2", "vec2"}, {"uvec3", "vec3"},  {"uvec4", "vec4"}};
    for (const auto& k : kTypes)
        if (t == k[0]) return k[1];
    return nullptr;
}

struct Member {
    std::string type, name;
};

struct Block {
    std::string name;
    size_t begin, end;  // the declaration's text, its layout qualifier included
    std::vector<Member> members;
};

// Reads `[layout(...)] uniform NAME { TYPE a, b; ... };` at token `k` with
// scalar and vector members of floats and integers; false for anything else
// (an instance name, arrays, qualified or other member types).
bool ReadBlock(const std::vector<GlslToken>& t, size_t k, Block* block, size_t* next) {
    const size_t first = k;
    if (t[k].text == "layout") {
        if (k + 1 >= t.size() || t[k + 1].text != "(") return false;
        k += 2;
        while (k < t.size() && t[k].text != ")") ++k;
        ++k;
    }
    if (k + 2 >= t.size() || t[k].text != "uniform" || !t[k + 1].identifier || t[k + 2].text != "{") return false;
    block->name = t[k + 1].text;
    block->members.clear();
    k += 3;
    while (k < t.size() && t[k].text != "}") {
        if (CarrierType(t[k].text) == nullptr) return false;
        const std::string type = t[k++].text;
        while (true) {
            if (k >= t.size() || !t[k].identifier) return false;
            block->members.push_back({type, t[k++].text});
            if (k < t.size() && t[k].text == ",") {
                ++k;
                continue;
            }
            if (k < t.size() && t[k].text == ";") break;
            return false;
        }
        ++k;
    }
    if (k + 1 >= t.size() || t[k + 1].text != ";" || block->members.empty()) return false;
    block->begin = t[first].begin;
    block->end = t[k + 1].end;
    *next = k + 2;
    return true;
}

std::string CarriedName(const Block& block, const Member& member) { return kPrefix + block.name + "_" + member.name; }

}  // namespace

bool GlShader_CarriedBlockTexts(const std::string& vertex, const std::string& pixel, GlCarriedTexts* out) {
    out->vertex.clear();
    out->pixel.clear();
    out->blocks.clear();
    if (vertex.empty() || pixel.empty()) return false;
    // The pixel program's blocks at the top level.
    const std::vector<GlslToken> pt = Glsl_Tokens(pixel);
    std::vector<Block> blocks;
    int depth = 0;
    for (size_t k = 0; k < pt.size();) {
        const std::string& x = pt[k].text;
        if (depth == 0 && (x == "layout" || x == "uniform")) {
            Block block;
            size_t next = k;
            if (ReadBlock(pt, k, &block, &next)) {
                blocks.push_back(std::move(block));
                k = next;
                continue;
            }
            // A uniform block of another kind: the program is drawn as written.
            size_t j = k;
            while (j < pt.size() && pt[j].text != ";" && pt[j].text != "{") ++j;
            if (j < pt.size() && pt[j].text == "{") return false;
        }
        if (x == "{") ++depth;
        if (x == "}") --depth;
        if (x.compare(0, sizeof kPrefix - 1, kPrefix) == 0) return false;
        ++k;
    }
    if (blocks.empty()) return false;
    // The vertex program's main, renamed so that a new main can call it and then hand the values on.
    const std::vector<GlslToken> vt = Glsl_Tokens(vertex);
    size_t mainAt = std::string::npos;
    depth = 0;
    for (size_t k = 0; k < vt.size(); ++k) {
        const std::string& x = vt[k].text;
        if (x.compare(0, sizeof kPrefix - 1, kPrefix) == 0) return false;
        for (const Block& b : blocks)
            if (x == b.name) return false;  // the vertex program has a block of that name itself
        if (x == "{") ++depth;
        if (x == "}") --depth;
        if (depth == 0 && x == "main" && k > 0 && vt[k - 1].text == "void" && k + 1 < vt.size() &&
            vt[k + 1].text == "(") {
            if (mainAt != std::string::npos) return false;
            mainAt = vt[k].begin;
        }
    }
    if (mainAt == std::string::npos) return false;

    std::string pixelText;
    size_t copied = 0;
    for (const Block& b : blocks) {
        pixelText.append(pixel, copied, b.begin - copied);
        pixelText += "\n";
        for (const Member& m : b.members)
            pixelText += std::string("noperspective in ") + CarrierType(m.type) + " " + CarriedName(b, m) + ";\n";
        for (const Member& m : b.members) {
            const bool same = m.type == CarrierType(m.type);
            pixelText += "#define " + m.name + " " + (same ? CarriedName(b, m) : m.type + "(" + CarriedName(b, m) + ")") + "\n";
        }
        copied = b.end;
    }
    pixelText.append(pixel, copied, std::string::npos);

    std::string vertexText = vertex.substr(0, mainAt) + kWrittenMain + vertex.substr(mainAt + 4);
    vertexText += "\n";
    for (const Block& b : blocks) vertexText += pixel.substr(b.begin, b.end - b.begin) + "\n";
    for (const Block& b : blocks)
        for (const Member& m : b.members)
            vertexText += std::string("noperspective out ") + CarrierType(m.type) + " " + CarriedName(b, m) + ";\n";
    vertexText += "void main() {\n    ";
    vertexText += kWrittenMain;
    vertexText += "();\n";
    for (const Block& b : blocks)
        for (const Member& m : b.members)
            vertexText += "    " + CarriedName(b, m) + " = " + CarrierType(m.type) + "(" + m.name + ");\n";
    vertexText += "}\n";

    out->vertex = std::move(vertexText);
    out->pixel = std::move(pixelText);
    for (const Block& b : blocks) out->blocks.push_back(b.name);
    return true;
}
