// A light reading of GLSL source: the vertex program's inputs.
#include "platform/gpu/gpu_glsl_scan.h"

#include <cctype>

namespace {
// A cursor over the half-open range [p, end). Each read is guarded by a test against end, so the
// text needs no terminating zero.
struct Scanner {
    const char* p;
    const char* end;

    void SkipSpaceAndComments() {
        while (p < end) {
            if (std::isspace(static_cast<unsigned char>(*p))) {
                ++p;
            } else if (p + 1 < end && p[0] == '/' && p[1] == '/') {
                while (p < end && *p != '\n') ++p;
            } else if (p + 1 < end && p[0] == '/' && p[1] == '*') {
                p += 2;
                while (p + 1 < end && !(p[0] == '*' && p[1] == '/')) ++p;
                // A comment that is never closed runs to the end of the text.
                p = p + 1 < end ? p + 2 : end;
            } else {
                return;
            }
        }
    }
    std::string Word() {
        const char* s = p;
        while (p < end && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')) ++p;
        return std::string(s, p);
    }
    // Counts nesting, so "(a(b)c)" is passed as one group; without a matching ')' the cursor ends
    // at end.
    void SkipParens() {  // at '('
        int depth = 0;
        while (p < end) {
            if (*p == '(') ++depth;
            if (*p == ')' && --depth == 0) { ++p; return; }
            ++p;
        }
    }
};
}  // namespace

bool GpuGlsl_ScanVertexInputs(const char* source, size_t size, std::vector<GpuGlslInput>* inputs) {
    inputs->clear();
    if (source == nullptr) return false;
    // Stop at a terminating zero inside the block.
    size_t n = 0;
    while (n < size && source[n] != '\0') ++n;
    Scanner s{source, source + n};
    bool sawVersion = false;
    int braceDepth = 0;
    while (true) {
        s.SkipSpaceAndComments();
        if (s.p >= s.end) break;
        char c = *s.p;
        if (c == '#') {
            const char* lineStart = s.p;
            while (s.p < s.end && *s.p != '\n') ++s.p;
            std::string line(lineStart, s.p);
            if (line.compare(0, 8, "#version") == 0) sawVersion = true;
            continue;
        }
        // Only comments and '#' lines may come before "#version"; any other text ends the scan.
        if (!sawVersion) return false;
        if (c == '{') { ++braceDepth; ++s.p; continue; }
        if (c == '}') { if (braceDepth > 0) --braceDepth; ++s.p; continue; }
        // Skipping whole groups keeps the `in` of a parameter list, as in "void f(in vec3 v)",
        // from being taken for an input.
        if (c == '(' ) { s.SkipParens(); continue; }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::string word = s.Word();
            // The word is consumed but ignored inside braces, so only global declarations count.
            if (braceDepth != 0) continue;
            if (word == "layout") {
                s.SkipSpaceAndComments();
                if (s.p < s.end && *s.p == '(') s.SkipParens();
                continue;
            }
            if (word != "in") continue;
            // in [qualifiers] type name ;
            std::vector<std::string> words;
            while (true) {
                s.SkipSpaceAndComments();
                if (s.p >= s.end) break;
                if (*s.p == ';' || *s.p == '[') break;
                // This test also ensures that Word() takes at least one character, so the loop
                // moves on.
                if (!(std::isalpha(static_cast<unsigned char>(*s.p)) || *s.p == '_')) break;
                words.push_back(s.Word());
            }
            // The last two words are type and name: "in highp vec4 color[2];" collects highp,
            // vec4, color and yields {vec4, color}.
            if (words.size() >= 2) inputs->push_back({words[words.size() - 2], words.back()});
            continue;
        }
        ++s.p;
    }
    return sawVersion;
}
