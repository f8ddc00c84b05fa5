// The draw_text back ends: lines placed by the alignments, each drawn by the
// font's per-line drawer.
#include "engine/draw/text_draw.h"

#include <cmath>

#include "engine/assets/font.h"
#include "engine/graphics/vertex_state.h"

namespace {

// Lays out a string and draws it line by line. The four public functions select the current font,
// split the text at the wrap width, shift the start point for vertical alignment, then shift each
// line for horizontal alignment and pass it to the font. The plain pair works in whole pixels for
// its offsets, while the transformed pair shares one template that works in floats and rotates the
// offsets with the text. Font and alignments are read from the Text_ state at the time of the
// call.
constexpr float kPi = 3.1415927f;

// Offset of a line for the horizontal alignment (integer division toward
// zero); left-aligned lines are not measured.
int32_t AlignOffset(CFontQX* font, const uint32_t* line) {
    switch (Text_GetHAlign()) {
        case 1: return -(font->TextWidth(line, 0) / 2);
        case 2: return -font->TextWidth(line, 0);
        default: return 0;
    }
}

// Keeps fractions and applies the call's x scale: a width of 25 at scale 2 gives -25 when centred
// and -50 when right-aligned.
float AlignOffsetScaled(CFontQX* font, const uint32_t* line, float xscale) {
    switch (Text_GetHAlign()) {
        case 1: return -(static_cast<float>(font->TextWidth(line, 0)) * xscale * 0.5f);
        case 2: return -(static_cast<float>(font->TextWidth(line, 0)) * xscale);
        default: return 0.0f;
    }
}

}  // namespace

void Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width) {
    CFontQX* font = Text_SelectFont();
    TextLineList list;
    Text_SplitLines(text, width, &list);
    const int32_t m = font->TextHeight();
    // Only a negative separation falls back to the font height. Zero is honoured and puts the
    // lines on top of each other.
    const int32_t step = separation < 0 ? m : separation;
    const int32_t lines = list.Count();
    if (Text_GetVAlign() == 1) {
        // The block is one font height plus a step per further line, so the last line adds no
        // trailing gap. With m = 20, step = 30 and 3 lines it is 80 tall: middle moves up by 10 +
        // 30 = 40, bottom by 80.
        y -= static_cast<float>(m / 2 + (step * (lines - 1)) / 2);
    } else if (Text_GetVAlign() == 2) {
        y -= static_cast<float>(m + step * (lines - 1));
    }
    const uint32_t colour = GR_Draw_GetColourRGB();
    const float alpha = GR_Draw_GetAlpha();
    for (const TextLine& line : list.lines) {
        // An empty line draws nothing, yet y still advances below so blank lines keep their space.
        if (line.text[0] != 0) {
            const int32_t offset = AlignOffset(font, line.text);
            font->DrawLine(x + static_cast<float>(offset), y, line.text, colour, alpha);
        }
        y += static_cast<float>(step);
    }
}

void Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1, uint32_t c2,
                     uint32_t c3, uint32_t c4, float alpha) {
    CFontQX* font = Text_SelectFont();
    TextLineList list;
    Text_SplitLines(text, width, &list);
    const int32_t m = font->TextHeight();
    const int32_t step = separation < 0 ? m : separation;
    const int32_t lines = list.Count();
    if (Text_GetVAlign() == 1) {
        // The block here is step times lines, unlike Text_Draw. With m = 20, step = 30 and 3 lines
        // it counts 90, so middle moves up by 45 and bottom by 90. With the default separation the
        // bottom shift is the same in both; the middle one can differ by a pixel, as m = 15 with 2
        // lines gives 15 here and 14 there.
        y -= static_cast<float>((step * lines) / 2);
    } else if (Text_GetVAlign() == 2) {
        y -= static_cast<float>(step * lines);
    }
    for (const TextLine& line : list.lines) {
        if (line.text[0] != 0) {
            const int32_t offset = AlignOffset(font, line.text);
            font->DrawLineColour(x + static_cast<float>(offset), y, line.text, c1, c2, c3, c4, alpha);
        }
        y += static_cast<float>(step);
    }
}

namespace {

// The transformed back ends share everything but the drawer.
template <class DrawFn>
void DrawTransformedLines(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                          float yscale, float angle, DrawFn draw) {
    CFontQX* font = Text_SelectFont();
    TextLineList list;
    Text_SplitLines(text, width, &list);
    const float r = angle * kPi / 180.0f;
    // The text runs along (c, -s) and successive lines advance along (s, c), at right angles to
    // it. At 0 degrees lines step down; at 90 they step to the right.
    const float s = std::sin(r), c = std::cos(r);
    const int32_t m = font->TextHeight();
    const float step = static_cast<float>(separation < 0 ? m : separation);
    const float lines = static_cast<float>(list.Count());
    if (Text_GetVAlign() == 1) {
        // Moves the start back along the line-advance direction by half the block. With 4 lines,
        // step 20, scale 1 and 90 degrees, x drops by 40 and y hardly changes; the bottom case
        // moves by 80.
        x -= lines * s * yscale * step * 0.5f;
        y -= lines * c * yscale * step * 0.5f;
    } else if (Text_GetVAlign() == 2) {
        x -= lines * s * yscale * step;
        y -= lines * c * yscale * step;
    }
    for (const TextLine& line : list.lines) {
        if (line.text[0] != 0) {
            const float F = AlignOffsetScaled(font, line.text, xscale);
            // The alignment offset follows the rotated text direction. The font's own scale is
            // multiplied in only for the drawer, while the offset and line step use the call's
            // scale alone. The angle is passed on in degrees, not as r.
            draw(font, x + F * c, y - F * s, line.text, xscale * font->xscale, yscale * font->yscale, angle);
        }
        x += s * yscale * step;
        y += c * yscale * step;
    }
}

}  // namespace

void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                          float yscale, float angle) {
    // Read once before the loop, so the lines share one colour and alpha.
    const uint32_t colour = GR_Draw_GetColourRGB();
    const float alpha = GR_Draw_GetAlpha();
    // The lambda holds references to locals, which is sound because the template calls it before
    // returning and does not store it.
    DrawTransformedLines(x, y, text, separation, width, xscale, yscale, angle,
                         [&](CFontQX* font, float lx, float ly, const uint32_t* line, float sx, float sy, float a) {
                             font->DrawLineTransformed(lx, ly, line, sx, sy, a, colour, alpha);
                         });
}

void Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                                float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                float alpha) {
    // The layout matches Text_DrawTransformed; only the per-line drawer changes, and each line
    // receives the same four colours anew.
    DrawTransformedLines(x, y, text, separation, width, xscale, yscale, angle,
                         [&](CFontQX* font, float lx, float ly, const uint32_t* line, float sx, float sy, float a) {
                             font->DrawLineTransformedColour(lx, ly, line, sx, sy, a, c1, c2, c3, c4, alpha);
                         });
}
