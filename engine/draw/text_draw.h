// Text drawing: the text state (font, alignments), the default font, the
// splitting of a UTF-8 string into lines (at line breaks and, with a width
// limit, at spaces), measuring, and the four draw_text back ends. Glyph quads
// go straight into the vertex batch. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CFontQX;

struct TextLine {
    const uint32_t* text = nullptr;  // into the list's buffer, 0-terminated
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float spaceAdvance = 0.0f;
    float width = 0.0f;
    bool lastLine = false;
    int32_t wordCount = 0;
};

struct TextLineList {
    std::vector<uint32_t> buffer;  // the decoded string, 0-terminated
    std::vector<TextLine> lines;
    int32_t Count() const { return static_cast<int32_t>(lines.size()); }
};

// --- state -------------------------------------------------------------------------
void Text_SetFont(int32_t id);
int32_t Text_GetFont();
void Text_SetHAlign(int32_t align);
void Text_SetVAlign(int32_t align);
int32_t Text_GetHAlign();
int32_t Text_GetVAlign();
// End of game: font -1, alignments 0, draw colour back to its default and
// draw alpha to 1.
void Text_ResetState();
// The font in use: the current font when it exists, else the default font
// (made on first need).
CFontQX* Text_SelectFont();
// The default font (made on first need; not in the font table).
CFontQX* Text_DefaultFont();

// --- layout and measuring ------------------------------------------------------------
// Splits with the font in use (Text_SelectFont first); width < 0: no limit.
void Text_SplitLines(const char* text, int32_t width, TextLineList* out);
int32_t Text_Height(const char* text, int32_t separation, int32_t width);
int32_t Text_Width(const char* text, int32_t width);
size_t UTF32_Length(const uint32_t* text);

// --- drawing -------------------------------------------------------------------------
void Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width);
void Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1, uint32_t c2,
                     uint32_t c3, uint32_t c4, float alpha);
void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                          float yscale, float angle);
void Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                                float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                float alpha);

// The text builtins of the graphics group (draw_text*, string_*, alignment,
// font selection) and the font getters; Graphics_RegisterBuiltins calls it.
void Text_RegisterBuiltins();
