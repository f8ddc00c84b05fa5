// draw_text_pixel(text, x, y, spacing, scale, colour, alpha, align, style): the
// game's text, one glyph frame per character in fixed-width cells; "#" breaks
// the line and four characters stand for the pad's face buttons.
#include <cmath>
#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/core/utf8.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

namespace {

// Turns each character of a text into a sprite frame and draws it in a cell placed from one common
// start point. StyleOf picks the glyph sheet and cell width, and FirstLineLength supplies the
// width that alignment needs. One pass over the UTF-8 text then maps each character through
// GlyphOf, swaps button glyphs for the controller type and draws. The current room alters some
// glyphs and the line gap, and decides on the letter overlay and the closing cursor.
constexpr int32_t kGlyphUnknown = 42;
constexpr int32_t kGlyphHash = 37;
constexpr int32_t kGlyphDot = 39;
constexpr int32_t kGlyphCursor = 71;
constexpr int32_t kRoomFinal = rm::rm_outro3;
constexpr int32_t kRoomLeaderboard = rm::rm_leaderboards;
constexpr int32_t kRoomStory = rm::rm_story;

struct Style {
    int32_t sprite;
    int32_t advance;
};

// Strings and undefined are caught before real() is called and take the default style, as does a
// number without an entry, such as 2.5 or 13.
Style StyleOf(const CValue& style) {
    if (style.isString() || style.isUndefined()) return {spr::pixel_font_small, 5};
    const double s = style.real();
    if (s == 1 || s == 6 || s == 7) {
        const int32_t sprite = s == 1 ? spr::spr_979 : s == 6 ? spr::spr_180 : spr::spr_1450;
        return {sprite, 12};
    }
    // The range test must come before the cast, because converting a double that int32_t cannot
    // hold is undefined. NaN fails the test as well and ends at the default.
    switch (s >= 0 && s <= 12 && s == std::floor(s) ? int32_t(s) : -1) {
        case 2: return {spr::spr_977, 19};
        case 3: return {spr::spr_1558, 19};
        case 4: return {spr::spr_1046, 19};
        case 5: return {spr::spr_1432, 19};
        case 8: return {spr::spr_984, 5};
        case 9: return {spr::spr_1156, 5};
        case 10: return {spr::spr_1363, 5};
        case 11: return {spr::spr_352, 5};
        case 12: return {spr::pixel_font_small, 19};
        default: return {spr::pixel_font_small, 5};
    }
}

// The glyph frame of a character; the button characters give 54 to 57.
int32_t GlyphOf(uint32_t c, bool leaderboard) {
    if (c == ' ' || c == '\t') return 0;
    // Upper and lower case share frames 1 to 26, and the digits follow: 'a' and 'A' give 1, '7'
    // gives 34.
    if (c >= 'A' && c <= 'Z') return int32_t(c - 'A') + 1;
    if (c >= 'a' && c <= 'z') return int32_t(c - 'a') + 1;
    if (c >= '0' && c <= '9') return int32_t(c - '0') + 27;
    switch (c) {
        case '#': return kGlyphHash;
        case '-': return 38;
        case '.': return kGlyphDot;
        case ':': return 40;
        case '!': return 41;
        case '%': return 43;
        case '+': return 44;
        case '/': return 45;
        case '\\': return 46;
        case '_': return 47;
        case '(': case '[': return 48;
        case ')': case ']': return 49;
        case '<': return 50;
        case 0xE7: return 51;  // ç, the up direction
        case '>': return 52;
        case '&': return 53;
        // In the leaderboard room these four take the frames of B, E, L and '(' instead, so they
        // never enter the button swap in DrawTextPixel.
        case 0xE0: return leaderboard ? 2 : 54;   // à
        case 0xE9: return leaderboard ? 5 : 55;   // é
        case 0xA3: return leaderboard ? 12 : 56;  // £
        case '^': return leaderboard ? 48 : 57;
        case '\'': return 58;
        case ',': return 59;
        case 0xE4: case 0xC4: return 68;  // ä Ä
        case 0xF6: case 0xD6: return 69;  // ö Ö
        case 0xFC: case 0xDC: return 70;  // ü Ü
        case '*': return 71;
        case '=': return 72;
        default: return kGlyphUnknown;
    }
}

// Indexed by glyph - 54, so the order must match the button frames 54 to 57.
const char* const kSwitchLines[4] = {
    "** TUTORIAL BUTTON 54 STYLE CHANGE: SWITCH",
    "*** TUTORIAL BUTTON 55 STYLE CHANGE: SWITCH",
    "** TUTORIAL BUTTON 56 STYLE CHANGE: SWITCH",
    "** TUTORIAL BUTTON 57 STYLE CHANGE: SWITCH",
};

// The characters before the first "#", or all of them.
int32_t FirstLineLength(const char* text) {
    // Counts decoded characters rather than bytes, to agree with the drawing loop, which gives
    // each character one cell.
    int32_t n = 0;
    for (const char* p = text; *p;) {
        if (UTF8_GetChar(&p) == '#') break;
        ++n;
    }
    return n;
}

}  // namespace

RValue DrawTextPixel(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_draw_text_pixel, self, other, argc, args);
    frame.line(1);
    const CValue converted = frame.arg(0).isString() ? frame.arg(0) : frame.call(fn_string, frame.arg(0));
    const char* const text = converted.text();
    const CValue& spacing = frame.arg(3);
    const CValue& scale = frame.arg(4);
    const CValue& colour = frame.arg(5);
    const CValue& alpha = frame.arg(6);
    const CValue& align = frame.arg(7);
    const int32_t room = Builtin(self, b_room).get().toInt();

    frame.line(2);
    const double extraGap = room == kRoomFinal ? 2 : 0;
    frame.line(3);
    const Style style = StyleOf(frame.arg(8));
    const double advance = style.advance * spacing.real();
    frame.line(4);
    const double width = FirstLineLength(text) * advance;
    frame.line(5);
    const double top = frame.arg(2).real() - 12 * scale.real();
    frame.line(6);
    const double x = frame.arg(1).real();
    double baseX = std::floor(x);
    // Only the first line's width counts, and later lines start at the same left edge. With
    // 5-pixel cells, "AB#CDE" right-aligned on 100 starts both lines at 90. An align other than 2
    // or 0 leaves x as the left edge.
    if (align == CValue(2)) baseX = std::floor(x - width);
    else if (align == CValue(0)) baseX = std::floor(x - width / 2);
    // Equal scale and spacing put the row at y itself; y 100 with scale 2 and spacing 1 gives 88.
    const double rowY = top + 12 * spacing.real();

    frame.line(7);
    // A cellOffset of -1 means no character has been visited; the cursor test after the loop
    // relies on it.
    double lineOffset = 0, cellOffset = -1;
    int32_t column = 0;
    bool newline = false;
    const bool overlay = room == kRoomStory || room == kRoomFinal;
    const CValue gptype = Global(gv_control_gptype).get();
    const int32_t buttonStyle = gptype == CValue(2) ? 2 : gptype == CValue(1) ? 1 : 0;

    frame.line(8);
    for (const char* p = text; *p;) {
        const uint32_t c = UTF8_GetChar(&p);
        // The column is reset on the character after the '#', so the '#' itself still goes through
        // the draw call, at its old column.
        if (newline) {
            column = 0;
            newline = false;
        }
        cellOffset = column * advance;
        int32_t glyph = GlyphOf(c, room == kRoomLeaderboard);
        if (c == '#') {
            // The line step grows with the cell width, not the scale: 5-pixel cells give 7 pixels,
            // or 9 in kRoomFinal.
            lineOffset += advance + 2 + extraGap;
            newline = true;
        }
        if (glyph >= 54 && glyph <= 57) {
            // Type 2 moves frames 54-57 to 64-67 and type 1 moves them to 60-63. The message is
            // looked up before the shift, since afterwards the index would run past the four
            // entries.
            if (buttonStyle == 2) {
                frame.call(fn_scr_debugmsg, kSwitchLines[glyph - 54]);
                glyph += 10;
            } else if (buttonStyle == 1) {
                glyph += 6;
            }
        }
        const double gx = std::nearbyint(baseX + cellOffset);
        const double gy = rowY + lineOffset;
        frame.call(fn_draw_sprite_ext, style.sprite, glyph, gx, gy, scale, scale, 0, colour, alpha);
        // Covers letters, digits, '-' and '.', with overlay frame 1 for the dot and 0 for the
        // rest; the lower bound leaves out spaces, which are frame 0.
        if (overlay && c != '#' && glyph >= 1 && glyph <= kGlyphDot)
            frame.call(fn_draw_sprite_ext, spr::story_letter_overlay, glyph == kGlyphDot ? 1 : 0, gx, gy, scale, scale, 0, colour,
                       alpha);
        ++column;
    }

    frame.line(9);
    if (room == kRoomStory && cellOffset != -1) {
        // The cursor takes the cell after the last character, alternating frames as blink2
        // changes. It uses the small font at scale 1 and full alpha whatever the arguments say.
        const double cursor = kGlyphCursor + std::nearbyint(Global(gv_blink2).get().real());
        frame.call(fn_draw_sprite_ext, spr::pixel_font_small, cursor, std::nearbyint(baseX + cellOffset + advance),
                   rowY + lineOffset, 1, 1, 0, colour, 1);
    }
    return frame.ret();
}

namespace {
GameScript g_script("draw_text_pixel", &DrawTextPixel);
}  // namespace
