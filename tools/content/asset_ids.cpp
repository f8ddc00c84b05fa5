// Writing the asset constants header.
#include "tools/content/asset_ids.h"

namespace content {
namespace {

// Turns the content manifest into the text of a C++ header, one namespace of constants per asset
// type. AssetIds_Header writes the fixed opening, then has Namespace append a block per list in
// the manifest's own order.
template <class Row>
void Namespace(std::string* out, const char* name, const std::vector<Row>& rows) {
    *out += "namespace ";
    *out += name;
    *out += " {\n";
    for (const Row& row : rows) {
        *out += "inline constexpr int32_t " + row.name + " = " + std::to_string(row.index) + ";\n";
        // Row types without an alias member drop this branch at compile time. The alias is defined
        // through the main name, so it must be written after it.
        if constexpr (requires { row.alias; }) {
            if (!row.alias.empty()) *out += "inline constexpr int32_t " + row.alias + " = " + row.name + ";\n";
        }
    }
    *out += "}  // namespace ";
    *out += name;
    *out += "\n\n";
}

}  // namespace

std::string AssetIds_Header(const Manifest& m) {
    std::string out =
        "// Asset indices of the game's data file, generated from the content manifest.\n"
        "// Game code names assets only through these constants.\n"
        "#pragma once\n\n#include <cstdint>\n\n";
    Namespace(&out, "obj", m.objects);
    Namespace(&out, "rm", m.rooms);
    Namespace(&out, "spr", m.sprites);
    Namespace(&out, "snd", m.sounds);
    Namespace(&out, "fnt", m.fonts);
    Namespace(&out, "pth", m.paths);
    Namespace(&out, "ext", m.extensions);
    Namespace(&out, "seq", m.sequences);
    out += "namespace shd {\n";
    // Shaders are stored as index and shader pairs, so Namespace, which reads row.index, does not
    // fit them.
    for (const auto& [index, shader] : m.shaders)
        out += "inline constexpr int32_t " + shader.name + " = " + std::to_string(index) + ";\n";
    out += "}  // namespace shd\n";
    return out;
}

}  // namespace content
