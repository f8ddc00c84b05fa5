// The tokens of a GLSL text, as the program-text rewrites read them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct GlslToken {
    std::string text;  // an identifier, a number or one character of punctuation
    size_t begin, end;
    bool identifier;
};

bool Glsl_IsIdentifierStart(char c);
bool Glsl_IsIdentifierChar(char c);

// The tokens of a GLSL text; comments and preprocessor lines give none.
std::vector<GlslToken> Glsl_Tokens(const std::string& s);
