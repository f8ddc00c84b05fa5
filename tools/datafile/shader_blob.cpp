// Shader stage blobs: building the container, and the light reading of GLSL
// text the packing tool needs (vertex inputs, slot suffixes).
#include "tools/datafile/shader_blob.h"

#include <cctype>
#include <stdexcept>

namespace datafile {

namespace {

// Builds a binary container for a shader stage and scans GLSL text for the data that describes it.
// ShaderBlob_Build reserves a header and tables, appends names and code behind them, and patches
// the offsets in through Put32. The scanners first run StripComments, so they see neither comments
// nor preprocessor lines. Vertex inputs then pass statement by statement through ReadDeclaration,
// while uniforms are read from a token list, with ShaderBlob_SplitSlot taking the slot from the
// name. Put32 stores the low byte first and throws where a value would not fit in 32 bits.
void Put32(std::vector<uint8_t>& out, size_t at, uint64_t value) {
    if (value > 0xFFFFFFFFull) throw std::length_error("shader blob over 4 GiB");
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Appends a name to the blob's text area; the offset, 0 for an empty name.
uint32_t AddName(std::vector<uint8_t>& out, const std::string& name) {
    // The header fills the start of the blob, so 0 cannot be the offset of a stored name. Names
    // are not shared: equal ones are stored again.
    if (name.empty()) return 0;
    const size_t at = out.size();
    if (at > 0xFFFFFFFFull) throw std::length_error("shader blob over 4 GiB");
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    return static_cast<uint32_t>(at);
}

// Removes comments and preprocessor lines.
std::string StripComments(const std::string& s) {
    std::string out;
    bool lineStart = true;
    for (size_t i = 0; i < s.size(); ++i) {
        // A # counts only when nothing but white space precedes it on the line. The skip stops at
        // the newline, which the loop step then passes, so one newline is put back in its place.
        if (s.compare(i, 2, "//") == 0 || (lineStart && s[i] == '#')) {
            while (i < s.size() && s[i] != '\n') ++i;
            out.push_back('\n');
            lineStart = true;
            continue;
        }
        if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            // end + 1 is the closing slash, which the loop step passes. A block comment that is
            // never closed runs to the end of the text.
            i = end == std::string::npos ? s.size() : end + 1;
            // The space keeps the words on either side of the comment from joining into one token.
            out.push_back(' ');
            continue;
        }
        if (s[i] == '\n') {
            lineStart = true;
        } else if (!std::isspace(static_cast<unsigned char>(s[i]))) {
            lineStart = false;
        }
        out.push_back(s[i]);
    }
    return out;
}

// Splits text into words and single punctuation marks: vec3 a[2] gives vec3, a, [, 2 and ].
std::vector<std::string> Tokens(const std::string& statement) {
    std::vector<std::string> tokens;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) tokens.push_back(current);
        current.clear();
    };
    for (char c : statement) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            current.push_back(c);
        } else {
            flush();
            if (!std::isspace(static_cast<unsigned char>(c))) tokens.emplace_back(1, c);
        }
    }
    flush();
    return tokens;
}

void ReadDeclaration(const std::string& statement, std::vector<ShaderBlobInput>* out) {
    std::vector<std::string> t = Tokens(statement);
    size_t i = 0;
    // Parentheses are counted, so a nested pair does not end the qualifier early.
    if (i < t.size() && t[i] == "layout") {  // layout( ... )
        int depth = 0;
        for (++i; i < t.size(); ++i) {
            if (t[i] == "(") ++depth;
            if (t[i] == ")" && --depth == 0) {
                ++i;
                break;
            }
        }
    }
    while (i < t.size() && (t[i] == "flat" || t[i] == "smooth" || t[i] == "noperspective" || t[i] == "centroid")) ++i;
    // After the qualifiers there must be in, a type and at least one more token. Uniforms, outputs
    // and function prototypes drop out here.
    if (i + 2 >= t.size() || t[i] != "in") return;
    ++i;  // the type follows; then names separated by commas (array sizes skipped)
    for (size_t k = i + 1; k < t.size(); ++k) {
        const std::string& name = t[k];
        if (name == "," || name == "[" || name == "]" || name == "(" || name == ")") continue;
        if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') continue;
        // Drops an array size given as a name; a size in digits has already failed the check
        // above.
        if (k > 0 && t[k - 1] == "[") continue;
        // The prefix and the trailing digits are split off: in_TextureCoord1 becomes TEXTURECOORD
        // with index 1, and in_Position becomes POSITION with index 0.
        std::string base = name.compare(0, 3, "in_") == 0 ? name.substr(3) : name;
        size_t end = base.size();
        while (end > 0 && std::isdigit(static_cast<unsigned char>(base[end - 1]))) --end;
        ShaderBlobInput input;
        for (size_t c = 0; c < end; ++c) input.semantic.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(base[c]))));
        // A name with only digits after the prefix, such as in_0, leaves no semantic to store.
        if (input.semantic.empty()) continue;
        // At most four digits are parsed, which keeps std::stoul in range for a long run of
        // digits.
        input.index = end < base.size() ? static_cast<uint32_t>(std::stoul(base.substr(end).substr(0, 4))) : 0;
        out->push_back(input);
    }
}

}  // namespace

// The tables have fixed record sizes, so their positions are known before any name is added.
// Records are addressed by index and not by pointer, because appending a name may move the buffer.
std::vector<uint8_t> ShaderBlob_Build(const ShaderBlob& blob) {
    std::vector<uint8_t> out(kShaderBlobHeaderSize, 0);
    const uint64_t bufferTable = out.size();
    out.resize(out.size() + 20 * blob.buffers.size());
    const uint64_t variableTable = out.size();
    out.resize(out.size() + 32 * blob.variables.size());
    const uint64_t samplerTable = out.size();
    out.resize(out.size() + 12 * blob.samplers.size());
    // The fourth table has no records: its count in the header is 0 and it shares its position
    // with the input table.
    const uint64_t fourthTable = out.size();
    const uint64_t inputTable = out.size();
    out.resize(out.size() + 20 * blob.inputs.size());
    for (size_t i = 0; i < blob.buffers.size(); ++i) {
        const ShaderBlobBuffer& b = blob.buffers[i];
        const size_t r = bufferTable + 20 * i;
        Put32(out, r, AddName(out, b.name));
        Put32(out, r + 4, b.slot);
        // Bytes 8 to 15 of the record are not written and stay zero from the resize.
        Put32(out, r + 0x10, b.size);
    }
    for (size_t i = 0; i < blob.variables.size(); ++i) {
        const ShaderBlobVariable& v = blob.variables[i];
        const size_t r = variableTable + 32 * i;
        Put32(out, r, AddName(out, v.name));
        // Together with the name offset these seven words fill the 32-byte record.
        const uint32_t fields[7] = {v.buffer, v.offset, v.size, v.type, v.columns, v.rows, v.elements};
        for (int f = 0; f < 7; ++f) Put32(out, r + 4 + 4 * f, fields[f]);
    }
    for (size_t i = 0; i < blob.samplers.size(); ++i) {
        const size_t r = samplerTable + 12 * i;
        Put32(out, r, AddName(out, blob.samplers[i].name));
        Put32(out, r + 4, blob.samplers[i].slot);
    }
    for (size_t i = 0; i < blob.inputs.size(); ++i) {
        const size_t r = inputTable + 20 * i;
        Put32(out, r, AddName(out, blob.inputs[i].semantic));
        Put32(out, r + 4, blob.inputs[i].index);
    }
    while (out.size() % 4 != 0) out.push_back(0);
    // Names can end at any byte; the padding before this line puts the code on a multiple of 4.
    const uint64_t code = out.size();
    out.insert(out.end(), blob.code.begin(), blob.code.end());
    while (out.size() % 4 != 0) out.push_back(0);
    // Filled in last, since the code offset depends on the length of all names. The code size is
    // the one without padding.
    const uint64_t header[13] = {blob.header,  blob.buffers.size(), blob.variables.size(), blob.samplers.size(),
                                 0,            blob.inputs.size(),  blob.code.size(),      bufferTable,
                                 variableTable, samplerTable,       fourthTable,           inputTable,
                                 code};
    for (int i = 0; i < 13; ++i) Put32(out, 4 * static_cast<size_t>(i), header[i]);
    // The offsets may fit in 32 bits while the end of the code does not, so the total is tested as
    // well.
    if (out.size() > 0xFFFFFFFFull) throw std::length_error("shader blob over 4 GiB");
    return out;
}

// Stores the message as its bytes and a closing zero, with none of the header or tables of
// ShaderBlob_Build.
std::vector<uint8_t> ShaderBlob_ErrorText(const std::string& text) {
    std::vector<uint8_t> out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

// Gathers text outside braces up to a semicolon and hands it to ReadDeclaration. An opening brace
// discards what was gathered, so the parameters of a function definition are not taken for inputs.
std::vector<ShaderBlobInput> ShaderBlob_ScanVertexInputs(const std::string& source) {
    const std::string text = StripComments(source);
    std::vector<ShaderBlobInput> inputs;
    std::string statement;
    int depth = 0;
    for (char c : text) {
        if (c == '{') {
            if (depth++ == 0) statement.clear();
        } else if (c == '}') {
            // The depth test keeps a stray closing brace from driving the count below zero.
            if (depth > 0 && --depth == 0) statement.clear();
        } else if (depth == 0) {
            if (c == ';') {
                ReadDeclaration(statement, &inputs);
                statement.clear();
            } else {
                statement.push_back(c);
            }
        }
    }
    return inputs;
}

// Appends sampler2D uniforms and uniform blocks to the blob without clearing what it already
// holds. Those without a valid slot suffix are skipped.
void ShaderBlob_ScanUniforms(const std::string& source, ShaderBlob* blob) {
    const std::string text = StripComments(source);
    std::vector<std::string> tokens;
    std::string token;
    // Tokens split at spaces and at the punctuation of declarations.
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == ';' || c == '(' || c == ')' ||
            c == ',') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
            if (!std::isspace(static_cast<unsigned char>(c))) tokens.push_back(std::string(1, c));
        } else {
            token.push_back(c);
        }
    }
    if (!token.empty()) tokens.push_back(token);
    auto width = [](const std::string& type) -> uint32_t {
        if (type == "float") return 1;
        if (type == "vec2") return 2;
        if (type == "vec3") return 3;
        if (type == "vec4") return 4;
        return 0;
    };
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i] != "uniform") continue;
        std::string base;
        uint32_t slot = 0;
        if (tokens[i + 1] == "sampler2D") {
            if (ShaderBlob_SplitSlot(tokens[i + 2], 's', &base, &slot)) blob->samplers.push_back({base, slot});
            continue;
        }
        if (tokens[i + 2] != "{" || !ShaderBlob_SplitSlot(tokens[i + 1], 'b', &base, &slot)) continue;
        // Index of the buffer that is pushed after the member loop; the variables refer to it
        // before it exists.
        const uint32_t buffer = static_cast<uint32_t>(blob->buffers.size());
        uint32_t offset = 0;
        size_t j = i + 3;
        // Members are read as triples of type, name and semicolon, and a member of another form
        // ends the block.
        for (; j + 2 < tokens.size() && tokens[j] != "}"; j += 3) {
            const uint32_t columns = width(tokens[j]);
            if (columns == 0 || tokens[j + 2] != ";") break;
            const uint32_t align = columns == 1 ? 4 : columns == 2 ? 8 : 16;
            // A vec2 after one float moves from offset 4 to (4 + 7) / 8 * 8 = 8. A float after a
            // vec3 stays at 12 and fills the rest of that 16-byte row.
            offset = (offset + align - 1) / align * align;
            blob->variables.push_back({tokens[j + 1], buffer, offset, 4 * columns, kShaderTypeFloat, columns, 1, 0});
            offset += 4 * columns;
        }
        // The size is rounded up to a multiple of 16: 20 bytes become 32.
        blob->buffers.push_back({base, slot, (offset + 15) / 16 * 16});
        // Resumes behind the members just read; the loop step passes the token at j.
        i = j;
    }
}

// Splits a slot suffix off a name: Tex_s12 with letter s gives base Tex and slot 12. On failure
// base holds the whole name and slot is 0.
bool ShaderBlob_SplitSlot(const std::string& name, char letter, std::string* base, uint32_t* slot) {
    *base = name;
    *slot = 0;
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    const size_t digits = name.size() - end;
    // The limit of two digits keeps std::stoul in range, and end < 3 demands at least one
    // character before the underscore.
    if (digits == 0 || digits > 2 || end < 3 || name[end - 1] != letter || name[end - 2] != '_') return false;
    const uint32_t value = static_cast<uint32_t>(std::stoul(name.substr(end)));
    // Slots run from 0 to 31, so Tex_s32 is refused.
    if (value > 31) return false;
    *base = name.substr(0, end - 2);
    *slot = value;
    return true;
}

}  // namespace datafile
