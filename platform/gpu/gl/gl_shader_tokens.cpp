// The tokens of a GLSL text, as the program-text rewrites read them.
#include "platform/gpu/gl/gl_shader_tokens.h"

// Splits a GLSL text in one forward pass into words, numbers and single characters with their
// offsets, using the two character tests to tell where a word or number ends.
bool Glsl_IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool Glsl_IsIdentifierChar(char c) { return Glsl_IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

std::vector<GlslToken> Glsl_Tokens(const std::string& s) {
    std::vector<GlslToken> out;
    size_t i = 0;
    bool lineStart = true;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' && lineStart) {
            while (i < s.size() && s[i] != '\n') i += (s[i] == '\\' && i + 1 < s.size()) ? 2 : 1;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            // A comment that is not closed swallows the rest of the text.
            i = end == std::string::npos ? s.size() : end + 2;
        } else if (Glsl_IsIdentifierChar(c)) {
            size_t j = i;
            while (j < s.size() && (Glsl_IsIdentifierChar(s[j]) || (!Glsl_IsIdentifierStart(c) && s[j] == '.'))) ++j;
            // The end offset is one past the last character. A number takes its points, so 1.5f is
            // one token while a.b is three, and 1.0e-3 splits at the minus.
            out.push_back({s.substr(i, j - i), i, j, Glsl_IsIdentifierStart(c)});
            lineStart = false;
            i = j;
        } else {
            out.push_back({std::string(1, c), i, i + 1, false});
            lineStart = false;
            ++i;
        }
    }
    return out;
}
