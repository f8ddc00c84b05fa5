// Text state, the default font, line splitting and measuring.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/font.h"
#include "engine/core/console.h"
#include "engine/draw/draw_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/vertex_state.h"
#include "engine/draw/text_draw.h"
#include "engine/value/js_number.h"

namespace {

// Turns a UTF-8 string into lines that can be measured, and keeps the font and alignments that
// text drawing uses. The splitter decodes the string into the list's buffer and ends lines in
// place by writing zeros, so a line's pointer is good only while that buffer lives unchanged.
// Width and height come from splitting into a temporary list and measuring it with the selected
// font. The state sits in the shared draw state, and an id with no font behind it leads to a
// default font made on first need.
constexpr int32_t kNoLimit = 10000000;

DrawState::Text& TextState() { return Draw_State().text; }

bool IsLineBreak(uint32_t c) { return c == 10 || c == 13; }

// The splitter's white space (0x2007 and 0xA0 are not).
bool IsWhitespace(uint32_t c) {
    return c == 0 || (c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200D) || c == 0x2028 || c == 0x2029 ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

void Text_SetFont(int32_t id) {
    if (Font_Exists(id)) {
        TextState().font = id;
        return;
    }
    // An unknown id is not stored: the default font is made at once and Text_GetFont then reports
    // -1.
    Text_DefaultFont();
    TextState().font = -1;
}

int32_t Text_GetFont() { return TextState().font; }
void Text_SetHAlign(int32_t align) { TextState().halign = align == 1 || align == 2 ? align : 0; }
void Text_SetVAlign(int32_t align) { TextState().valign = align == 1 || align == 2 ? align : 0; }
int32_t Text_GetHAlign() { return TextState().halign; }
int32_t Text_GetVAlign() { return TextState().valign; }

void Text_ResetState() {
    TextState().font = -1;
    TextState().halign = TextState().valign = 0;
    GR_Draw_ResetState();
}

// The text state owns the font and callers borrow the pointer. version2 is read only when the font
// is made, so a later change does not replace it.
CFontQX* Text_DefaultFont() {
    if (!TextState().defaultFont) {
        TextState().defaultFont.reset(GeneralInfo_State().version2 ? Font_CreateBuiltin() : Font_CreateDebugFont());
    }
    return TextState().defaultFont.get();
}

CFontQX* Text_SelectFont() {
    CFontQX* font = Font_Data(TextState().font);
    return font != nullptr ? font : Text_DefaultFont();
}

size_t UTF32_Length(const uint32_t* text) {
    size_t n = 0;
    if (text != nullptr) {
        while (text[n] != 0) ++n;
    }
    return n;
}

void Text_SplitLines(const char* text, int32_t width, TextLineList* out) {
    out->lines.clear();
    out->buffer.clear();
    if (text != nullptr) {
        for (const char* p = text; *p != 0;) out->buffer.push_back(UTF8_DecodeNext(&p));
    }
    const size_t n = out->buffer.size();
    out->buffer.push_back(0);
    if (n == 0) return;
    CFontQX* font = Text_SelectFont();
    const bool limited = width >= 0;
    const int64_t limit = limited ? width : kNoLimit;
    uint32_t* b = out->buffer.data();
    size_t s = 0, e = 0;
    uint32_t previousBreak = 0;  // the line break that ended the previous line
    while (s < n) {
        if (!limited) {
            while (e < n && !IsLineBreak(b[e])) ++e;
        } else {
            int64_t sum = 0;
            while (e < n && sum < limit && b[e] == 32) sum += font->GetCharShift(32), ++e;
            while (e < n && sum < limit && !IsLineBreak(b[e])) sum += font->GetCharShift(b[e]), ++e;
            // With a limit of 25 and shifts of 10 the sum stops at 30 after three glyphs, and
            // stepping back leaves two. A sum equal to the limit keeps its last glyph.
            if (sum > limit) --e;
        }
        // The earlier break is already overwritten with 0, hence the saved value. Two equal
        // breaks, such as LF LF, do not match here and give an empty line.
        if (e == s && e < n && previousBreak != 0 && IsLineBreak(b[e]) && b[e] != previousBreak) {
            // The second half of a CR LF or LF CR pair.
            previousBreak = 0;
            ++s;
            ++e;
            continue;
        }
        if (limited && (e >= n || !IsLineBreak(b[e]))) {
            // Not even one glyph fits. The rest of the string is dropped, while lines already
            // pushed stay in the list.
            if (e == s) {
                std::string copy(text);
                ReleaseConsole->Output("string \"%s\" with width %d - unable to fit\ncallstack - %s\n", copy.c_str(),
                                       width, "");
                return;
            }
            if (e < n && !IsWhitespace(b[e])) {
                // With shifts of 10 and a limit of 45, "ab cdef" stops at d and goes back to the
                // space, so the line is "ab". A word with no space before it is kept whole and
                // runs past the limit.
                size_t space = e - 1;
                while (space > s && b[space] != 32) --space;
                if (space > s) {
                    e = space;
                } else {
                    while (e < n && !IsWhitespace(b[e])) ++e;
                }
            }
            size_t end = e;
            while (end > s && IsWhitespace(b[end - 1])) --end;
            if (end < e) b[end] = 0;
        }
        previousBreak = e < n && IsLineBreak(b[e]) ? b[e] : 0;
        if (e < n) b[e] = 0;
        TextLine line;
        line.text = b + s;
        out->lines.push_back(line);
        s = e + 1;
        e = e + 1;
    }
}

// The sum is truncated after each step, so two glyphs of shift 7 at scale 1.5 give 10 and then 20,
// not 21. Spacing goes between characters, not after the last.
int32_t CFontQX::TextWidth(const uint32_t* text, int32_t spacing) {
    float w = 0.0f;
    for (const uint32_t* p = text; p != nullptr && *p != 0; ++p) {
        const FontGlyph* glyph = GetGlyph(*p);
        w = std::trunc(w + (glyph != nullptr ? static_cast<float>(glyph->shift) * xscale : 0.0f));
        if (p[1] != 0) w = std::trunc(w + static_cast<float>(spacing));
    }
    return static_cast<int32_t>(w);
}

int32_t CFontQX::TextHeight() const { return static_cast<int32_t>(static_cast<float>(lineHeight) * yscale); }

int32_t Text_Width(const char* text, int32_t width) {
    TextLineList list;
    Text_SplitLines(text, width, &list);
    CFontQX* font = Text_SelectFont();
    int32_t widest = 0;
    for (const TextLine& line : list.lines) widest = std::max(widest, font->TextWidth(line.text, 0));
    return widest;
}

int32_t Text_Height(const char* text, int32_t separation, int32_t width) {
    TextLineList list;
    Text_SplitLines(text, width, &list);
    if (list.lines.empty()) return 0;
    const int32_t m = Text_SelectFont()->TextHeight();
    const int32_t step = separation < 0 ? m : separation;
    // Three lines of height 20 give 60 with a negative separation and 80 with a separation of 30.
    return m + step * (list.Count() - 1);
}
