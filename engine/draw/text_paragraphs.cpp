// Paragraph layout of text blocks: paragraphs, word wrapping, spacing and
// alignment into a TextLineList, and drawing the laid-out lines.
#include "engine/draw/text_paragraphs.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/font.h"
#include "engine/graphics/vertex_state.h"
#include "engine/value/js_number.h"

namespace {

// Lays a block of text out into lines with offsets and draws the result. The text is decoded into
// the list's buffer, cut into paragraphs there and, if wanted, wrapped into words; lines point
// into that buffer and end at zeros written over breaks and spaces. Offsets for alignment are
// filled in last, since they need the total height and the widest line. Layout and drawing each
// select the current font, so the font and character spacing must stay the same between the two.
bool IsBreak(uint32_t c) { return c == 10 || c == 13; }

// Not truncated, unlike CFontQX::TextWidth, so widths added word by word keep their fractions. A
// character without a glyph counts as 0.
float ScaledShift(CFontQX* font, uint32_t c) {
    const FontGlyph* glyph = font->GetGlyph(c);
    return glyph != nullptr ? static_cast<float>(glyph->shift) * font->xscale : 0.0f;
}

// Positions in the decoded buffer, with end exclusive. An empty paragraph has start equal to end.
struct Paragraph {
    size_t start;
    size_t end;  // the terminator's position
};

}  // namespace

float Font_TextWidthPrefix(CFontQX* font, const uint32_t* text, int32_t n, float spacing) {
    if (font == nullptr || text == nullptr || n <= 0) return 0.0f;
    float w = 0.0f;
    for (int32_t i = 0; i < n && text[i] != 0; ++i) {
        w += ScaledShift(font, text[i]);
        // The test looks past the prefix: with shifts of 10 and spacing 1, the first two
        // characters of "ab cd" measure 22, but "ab" alone 21. The wrapping code adds word widths
        // and relies on this.
        if (text[i + 1] != 0) w += spacing;
    }
    return w;
}

void Text_LayoutParagraphs(const char* text, TextLineList* list, int32_t boxWidth, int32_t boxHeight, int32_t alignment,
                           bool wrap, float characterSpacing, float lineSpacing, float paragraphSpacing,
                           float* widestOut, float* heightOut) {
    list->lines.clear();
    list->buffer.clear();
    if (text != nullptr) {
        for (const char* p = text; *p != 0;) list->buffer.push_back(UTF8_DecodeNext(&p));
    }
    const size_t n = list->buffer.size();
    list->buffer.push_back(0);
    uint32_t* b = list->buffer.data();

    // Paragraphs: every CR or LF ends one; a CR LF or LF CR pair is one break.
    std::vector<Paragraph> paragraphs;
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!IsBreak(b[i])) continue;
        paragraphs.push_back({start, i});
        // The two breaks are compared before either is overwritten. CR LF ends one paragraph,
        // while LF LF ends two, the second one empty.
        if (i + 1 < n && IsBreak(b[i + 1]) && b[i + 1] != b[i]) b[++i] = 0;
        b[paragraphs.back().end] = 0;
        start = i + 1;
    }
    // Text that ends with a break gets no extra empty paragraph.
    if (start < n) paragraphs.push_back({start, n});

    CFontQX* font = Text_SelectFont();
    const float h = static_cast<float>(font->lineHeight);
    const float sp = ScaledShift(font, 32) + characterSpacing;
    float y = 0.0f, widest = 0.0f;
    // Takes the current y, so y must be moved on only after the call.
    auto store = [&](size_t at, float width, int32_t words) {
        TextLine line;
        line.text = b + at;
        line.width = width;
        line.wordCount = words;
        line.yOffset = y;
        list->lines.push_back(line);
        widest = std::max(widest, width);
    };

    for (size_t p = 0; p < paragraphs.size(); ++p) {
        size_t i = paragraphs[p].start, end = paragraphs[p].end;
        const size_t before = list->lines.size();
        if (!wrap) {
            store(i, static_cast<float>(font->TextWidth(b + i, static_cast<int32_t>(characterSpacing))), 0);
            y += h + lineSpacing;
        } else {
            while (i < end && b[i] == 32) ++i;
            // A paragraph of nothing but spaces stores no line but still takes up its height.
            if (i == end) {
                y += h + lineSpacing + paragraphSpacing;
                continue;
            }
            size_t lineStart = i;
            float v = 0.0f;
            int32_t c = 0;
            while (i < end) {
                const size_t wordStart = i;
                while (i < end && b[i] != 32) ++i;
                // Runs of spaces after the word become one space.
                if (i + 1 < end && b[i + 1] == 32) {
                    size_t extra = 0;
                    while (i + 1 + extra < end && b[i + 1 + extra] == 32) ++extra;
                    // The count includes the terminator, so the shortened paragraph still ends in
                    // 0. In "ab   cd" three elements move from index 5 to 3. Later paragraphs stay
                    // where they are, which keeps their positions valid.
                    std::memmove(b + i + 1, b + i + 1 + extra, (end - (i + 1 + extra) + 1) * sizeof(uint32_t));
                    end -= extra;
                }
                const float ww =
                    Font_TextWidthPrefix(font, b + wordStart, static_cast<int32_t>(i - wordStart), characterSpacing);
                // With shifts of 10, no spacing and a box of 50, "ab cd ef" reaches 50 after cd.
                // ef does not fit, so the space before it becomes the terminator and ef opens the
                // next line.
                if (v + ww > static_cast<float>(boxWidth) && c > 0) {
                    b[wordStart - 1] = 0;
                    store(lineStart, v, c);
                    y += h + lineSpacing;
                    lineStart = wordStart;
                    v = ww;
                    c = 1;
                } else if (v + ww > static_cast<float>(boxWidth)) {
                    b[i] = 0;
                    store(wordStart, ww, 1);
                    y += h + lineSpacing;
                    lineStart = i + 1;
                    v = 0.0f;
                    c = 0;
                } else {
                    v = (c == 0 ? v : v + sp) + ww;
                    ++c;
                }
                if (i < end) ++i;
            }
            if (c > 0) {
                const int32_t rest = static_cast<int32_t>(UTF32_Length(b + lineStart));
                store(lineStart, Font_TextWidthPrefix(font, b + lineStart, rest, characterSpacing), c);
                y += h + lineSpacing;
            }
        }
        const bool last = wrap ? list->lines.size() > before : p + 1 == paragraphs.size();
        if (last && !list->lines.empty()) {
            list->lines.back().lastLine = true;
            y += paragraphSpacing;
        }
    }

    // Takes off the spacing added after the last line. Two wrapped one-line paragraphs of height
    // 20, with line spacing 5 and paragraph spacing 10, bring y to 70 and the height to 55.
    const float height = y - lineSpacing - paragraphSpacing;
    if (wrap) {
        const float d = static_cast<float>(boxHeight) - height;
        const int32_t vertical = alignment >> 8;
        // The bits above the low byte choose the vertical place. For text 55 high in a box of 100,
        // 2 moves it down by 45 and 1 by 22.5.
        const float shift = vertical == 2 ? d : (vertical == 1 ? d / 2.0f : 0.0f);
        if (shift != 0.0f) {
            for (TextLine& line : list->lines) line.yOffset += shift;
        }
    }
    const int32_t horizontal = alignment & 0xFF;
    for (TextLine& line : list->lines) {
        // Can be negative when a single word is wider than the box; a right or centred line then
        // starts left of it.
        const float free = (wrap ? static_cast<float>(boxWidth) : widest) - line.width;
        switch (horizontal) {
            case PARAGRAPH_RIGHT: line.xOffset = free; break;
            case PARAGRAPH_CENTRE: line.xOffset = free / 2.0f; break;
            case PARAGRAPH_JUSTIFY:
                // The last line of a paragraph keeps its normal gaps, and a single word has none
                // to widen. With 12 free and four words each gap grows by 4.
                if (!line.lastLine && line.wordCount > 1)
                    line.spaceAdvance = free / static_cast<float>(line.wordCount - 1);
                break;
            default: break;
        }
    }
    if (widestOut != nullptr) *widestOut = widest;
    if (heightOut != nullptr) *heightOut = height;
}

void Text_DrawItems(float x, float y, const TextLineList& list, float characterSpacing) {
    CFontQX* font = Text_SelectFont();
    const uint32_t colour = GR_Draw_GetColourRGB();
    const float alpha = GR_Draw_GetAlpha();
    for (const TextLine& line : list.lines) {
        // An empty line needs no drawing; its height is already in the offsets of the lines below.
        if (line.text == nullptr || line.text[0] == 0) continue;
        Font_DrawLineSpaced(font, x + line.xOffset, y + line.yOffset, line.text, colour, alpha, characterSpacing,
                            line.spaceAdvance);
    }
}
