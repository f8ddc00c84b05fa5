// Drawing the pictures of the inventory screen and its tabs.
#include "tools/content/inventory_art.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/content/interface_art.h"
#include "tools/content/label_art.h"
#include "tools/content/pictogram_art.h"

namespace content {
namespace {

// Turns a kind name, a size and a frame number into one picture of the inventory screen.
// Art_IsInventoryKind says which names are known, and Art_InventoryFrame passes each of them to
// its painter, so a new kind has to be entered in both. The painters build a fresh Picture and let
// the frame number choose what goes into it, a whole ground or only an overlay for another frame.
// They share constant colours and measures and keep no state between calls, so pictures can be
// made in any order. Colours are written 0xRRGGBBAA.
constexpr uint32_t kReady = 0x40E0E0FF;  // cyan: what can be done now (built, printed, handed in)
constexpr int32_t kScrollKnob = 8;  // the scroll bar's knob, from the top of its frame
// The constructor's rows and panel are drawn from 148 pixels in; a row ends
// 36 pixels right of that point, its name field begins 62 pixels left of it.
constexpr int32_t kConstructorOrigin = 148, kConstructorRowEnd = 36, kConstructorNameStart = -62;

// The alpha of 0x80 keeps the panels about half transparent.
constexpr uint32_t kPanelInside = 0x0C142080;
constexpr uint32_t kVerb = 0xC8D0E0FF;
constexpr uint32_t kKeyName = kArtBadge;
constexpr uint32_t kDim = 0x909AB0FF;
constexpr uint32_t kShieldGreen = 0x60C080FF;
constexpr uint32_t kShieldInside = 0x285838FF;
constexpr uint32_t kSkullRed = 0xF06060FF;
constexpr int32_t kTabs = 5;
constexpr int32_t kKarmaSteps = 10;
// Counts both the branch letters and the pips of a branch's tier; Art_Branches splits its frame
// numbers at this value.
constexpr int32_t kBranches = 4;
// The dialogue's answers: up to three rows 13 pixels apart, the last one's
// text 32 pixels below the panel's top; fewer answers take the lower rows.
constexpr int32_t kAnswerRowsMax = 3;
constexpr int32_t kAnswerPitch = 13;
// Top of the highest of three rows. The last row then starts at 4 + 2 * 13 = 30, so its text at 32
// lies 2 pixels below the row's top.
constexpr int32_t kAnswerTop = 4;

// In the order of the tabs, left to right. There must be kTabs names: a shorter list would compile
// and leave null pointers at its end.
const char* const kTabIcons[kTabs] = {"bag", "star", "hammer", "map", "quest"};

// A gamepad button: a box with its corners cut.
void PadButton(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h) {
    Art_ButtonBox(p, x, y, w, h, false);
    // The corners are cleared after the box is drawn, since the box would paint them over again.
    for (const int32_t cx : {x, x + w - 1})
        for (const int32_t cy : {y, y + h - 1}) p->Set(cx, cy, 0);
}

// One word of a hint. The text points at a string literal and is not owned; `key` picks the key
// colour instead of the verb colour.
struct Segment {
    const char* text;
    bool key;
};
using Hint = std::vector<Segment>;

// The hints' layout: the gap between words, the widest line that stays clear
// of the difficulty badge the inventory draws beside it, and the distance
// between two lines' tops.
constexpr int32_t kHintGap = 4;
// The English keyboard hint to equip just fits: 19 + 3 + 11 + 15 pixels of text and three gaps of
// 4 make 60.
constexpr int32_t kHintLine = 60;
// Five rows of letters and two clear rows below them.
constexpr int32_t kHintLinePitch = 7;

// The hints by item kind (use, equip, material), keyboard then gamepad.
const Hint& HintOf(bool german, int32_t kind, bool gamepad) {
    // Indexed by item kind, then by input. The " " segment paints nothing but takes 3 pixels and a
    // gap of its own, which sets the verb 11 pixels apart from what follows instead of 4. The
    // tables are static, so the returned reference stays valid.
    static const Hint kEnglish[3][2] = {
        {{{"USE", false}, {" ", false}, {"DEL", true}, {"DROP", false}}, {{"USE", false}, {" ", false}, {"DROP", false}}},
        {{{"EQUIP", false}, {" ", false}, {"DEL", true}, {"DROP", false}},
         {{"EQUIP", false}, {" ", false}, {"DROP", false}}},
        {{{"DEL", true}, {"DROP", false}}, {{"DROP", false}}},
    };
    static const Hint kGerman[3][2] = {
        {{{"BENUTZEN", false}, {" ", false}, {"ENTF", true}, {"ABLEGEN", false}},
         {{"BENUTZEN", false}, {" ", false}, {"ABLEGEN", false}}},
        {{{"AUSRUESTEN", false}, {" ", false}, {"ENTF", true}, {"ABLEGEN", false}},
         {{"AUSRUESTEN", false}, {" ", false}, {"ABLEGEN", false}}},
        {{{"ENTF", true}, {"ABLEGEN", false}}, {{"ABLEGEN", false}}},
    };
    // Neither index is checked here: `kind` must be 0 to 2, which Art_ActionHints ensures by
    // turning away frames outside 0 to 11.
    return (german ? kGerman : kEnglish)[kind][gamepad ? 1 : 0];
}

// "answers:N" (N 1-3): the number of answer rows; 0 for any other kind.
int32_t AnswerRows(const std::string& kind) {
    // The exact length keeps out longer names such as "answers:12"; the digit test below turns
    // "answers:0" and "answers:4" into 0 as well.
    if (kind.size() != 9 || kind.compare(0, 8, "answers:") != 0) return 0;
    const char n = kind[8];
    return n >= '1' && n <= '3' ? n - '0' : 0;
}

// A green tick in the 8 x 8 box from (x, y): done, built, installed.
void PaintTick(Picture* p, int32_t x, int32_t y) { Art_PaintPictogram(p, "tick", x, y, 0x60D060FF, 0); }

}  // namespace

bool Art_IsInventoryKind(const std::string& kind) {
    // These names repeat the ones compared in Art_InventoryFrame. A name missing here is reported
    // as unknown although it could be drawn.
    for (const char* name :
         {"panel", "closebutton", "tabbar", "sortbutton", "difficulty", "hints:en", "hints:de", "karma", "row", "tag",
          "tag:on", "skillframe", "branches", "craftcard", "newmark", "questrow", "scrollbar",
          "constructorrow", "constructorpanel", "artifactslots", "printpanel", "strengthbadge"})
        if (kind == name) return true;
    return AnswerRows(kind) > 0;
}

bool Art_InventoryFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                        Picture* out) {
    // The comparisons are exact and exclude one another, so their order doesn't matter. `out` is
    // assigned only in a branch that matches, which leaves it untouched when the result is false.
    if (kind == "panel") *out = Art_Panel(width, height);
    else if (kind == "closebutton") *out = Art_CloseButton(width, height, frame);
    else if (kind == "tabbar") *out = Art_TabBar(width, height, frame);
    else if (kind == "sortbutton") *out = Art_SortButton(width, height, frame);
    else if (kind == "difficulty") *out = Art_DifficultyMarker(width, height, frame);
    else if (kind == "hints:en" || kind == "hints:de") *out = Art_ActionHints(width, height, frame, kind == "hints:de");
    else if (kind == "karma") *out = Art_Karma(width, height, frame);
    else if (kind == "row") *out = Art_Row(width, height, frame);
    else if (kind == "skillframe") *out = Art_SkillFrame(width, height, frame);
    else if (kind == "branches") *out = Art_Branches(width, height, frame);
    else if (kind == "craftcard") *out = Art_CraftCard(width, height, frame);
    else if (kind == "newmark") *out = Art_NewMark(width, height);
    else if (kind == "strengthbadge") *out = Art_StrengthBadge(width, height, frame);
    else if (kind == "questrow") *out = Art_QuestRow(width, height, frame);
    else if (kind == "scrollbar") *out = Art_ScrollBar(width, height, frame);
    else if (kind == "constructorrow") *out = Art_ConstructorRow(width, height, frame);
    else if (kind == "constructorpanel") *out = Art_ConstructorPanel(width, height, frame);
    else if (kind == "artifactslots") *out = Art_ArtifactSlots(width, height, frame);
    else if (kind == "printpanel") *out = Art_PrintPanel(width, height, frame);
    else if (AnswerRows(kind) > 0) *out = Art_Answers(width, height, frame, AnswerRows(kind));
    else if (kind == "tag" || kind == "tag:on") *out = Art_Tag(width, height, frame, frames, kind == "tag:on");
    else return false;
    return true;
}

Picture Art_Panel(int32_t width, int32_t height) {
    Picture p(width, height);
    Art_Box(&p, 0, 0, width, height, kPanelInside, kArtButtonRim);
    return p;
}

Picture Art_StrengthBadge(int32_t width, int32_t height, int32_t frame) {
    constexpr uint32_t kHitPoint = 0x40D060FF, kLevel = 0xF0E060FF, kUnlit = 0x505860FF;
    Picture p(width, height);
    p.Fill(0, 0, width, height, 0x101820E0);
    const bool level = frame >= 4;
    // Frames 4 to 6 light 1 to 3 pips, frames 0 to 3 light 0 to 3. Frame 5, for example, gives 5 -
    // 3 = 2 gold pips. A negative frame counts as 0, and a frame above 6 lights all three.
    const int32_t lit = level ? frame - 3 : std::max(0, frame);
    // Pips are 2 pixels wide with 1 between them, at x = 1, 4 and 7, so a picture 10 wide has an
    // even margin.
    for (int32_t i = 0; i < 3; ++i) p.Fill(1 + 3 * i, 1, 2, height - 2, i < lit ? (level ? kLevel : kHitPoint) : kUnlit);
    return p;
}

Picture Art_NewMark(int32_t width, int32_t height) {
    Picture p(width, height);
    // A third of the width but at least 3 pixels, so that some badge is left inside the rim. At
    // width 24 it is 8 wide and covers x = 15 to 22, one pixel clear of the right edge.
    const int32_t size = std::max(3, width / 3);
    Art_Box(&p, width - size - 1, 1, size, size, kArtBadge, kArtRim);
    return p;
}

Picture Art_CloseButton(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const bool lit = frame == 4;
    Art_ButtonBox(&p, 0, 0, width, height, lit);
    Art_PaintPictogramCentred(&p, "cross", 0, 0, width, height, lit ? 0xFFFFFFFF : kArtLight, 0);
    return p;
}

Picture Art_TabBar(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // Rounded down: when the width is no multiple of five, the pixels left over at the right stay
    // clear.
    const int32_t tab = width / kTabs;
    if (frame == 0) {
        for (int32_t i = 0; i < kTabs; ++i) {
            Art_ButtonBox(&p, i * tab, 0, tab, height, false);
            Art_PaintPictogramCentred(&p, kTabIcons[i], i * tab, 0, tab, height, kDim, kArtButtonDark);
        }
    } else if (frame >= 1 && frame <= kTabs) {
        // Only this tab is painted and the rest stays clear, so the picture can lie over frame 0
        // without hiding the other tabs.
        const int32_t x = (frame - 1) * tab;
        Art_ButtonBox(&p, x, 0, tab, height, true);
        Art_PaintPictogramCentred(&p, kTabIcons[frame - 1], x, 0, tab, height, 0xFFFFFFFF, kArtButtonLit);
    } else if (frame == 7) {
        // Ends at the right edge of the second tab. With tabs 20 wide it covers x = 35 to 39.
        Art_Box(&p, 2 * tab - 5, 0, 5, 5, kArtBadge, kArtRim);
    }
    return p;
}

Picture Art_SortButton(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame >= 0 && frame <= 5) {
        static const char* const kLabels[] = {"ID", "QUAL", "QTY"};
        // Two frames share a label, and the odd one of the pair points up: frame 3 gives 3 / 2 =
        // 1, "QUAL", with the arrow up.
        const std::string label = kLabels[frame / 2];
        Art_ButtonBox(&p, 0, 0, width, height, false);
        // The label, 1 clear pixel and 5 for the arrow are centred as one piece. "QUAL" is 15
        // wide, so the piece is 21, and in a button 41 wide it starts at x = 10.
        const int32_t inner = Art_LabelWidth(label) + 1 + 5;
        const int32_t x = (width - inner) / 2, y = (height - 5) / 2;
        Art_PaintLabel(&p, label, x, y, kVerb);
        Art_PaintPictogram(&p, frame % 2 == 0 ? "down" : "up", x + Art_LabelWidth(label) + 1, y, kArtBadge, 0);
    } else if (frame >= 6) {
        if (frame == 6) Art_ButtonBox(&p, 0, 0, width, height, false);
        else PadButton(&p, 0, 0, width, height);
        // The two arrows take 5 + 1 + 5 = 11 pixels, hence the second one 6 to the right of the
        // first.
        const int32_t x = (width - 11) / 2, y = (height - 5) / 2;
        Art_PaintPictogram(&p, "up", x, y, kKeyName, 0);
        Art_PaintPictogram(&p, "down", x + 6, y, kKeyName, 0);
    }
    return p;
}

Picture Art_DifficultyMarker(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 1) Art_PaintPictogramCentred(&p, "skull", 0, 0, width, height, kSkullRed, 0);
    else if (frame == 0) Art_PaintPictogramCentred(&p, "shield", 0, 0, width, height, kShieldGreen, 0, kShieldInside);
    return p;
}

Picture Art_ActionHints(int32_t width, int32_t height, int32_t frame, bool german) {
    Picture p(width, height);
    if (frame < 0 || frame > 11) return p;
    // The frame packs two values: frame 9 is 9 / 4 = 2, a material, and 9 % 4 = 1, a gamepad. The
    // three gamepad inputs get the same picture.
    const Hint& hint = HintOf(german, frame / 4, frame % 4 != 0);
    // Starts one gap below zero because the loop adds a gap after each word, the last one
    // included.
    int32_t total = -kHintGap;
    for (const Segment& segment : hint) total += Art_LabelWidth(segment.text) + kHintGap;
    // One line when it fits, else the verb alone above the rest.
    std::vector<Hint> lines{hint};
    // "BENUTZEN", the space, "ENTF" and "ABLEGEN" come to 31 + 3 + 15 + 27 + 12 = 88 and are
    // split. The height test makes sure both lines fit, which also keeps the first line's y from
    // going below 0.
    if (total > kHintLine && hint.size() > 1 && height >= kHintLinePitch * 2) {
        Hint rest(hint.begin() + 1, hint.end());
        while (rest.size() > 1 && std::string(rest.front().text) == " ") rest.erase(rest.begin());
        // The spacer that followed the verb has been dropped by now, as it would indent the second
        // line. `hint` itself is a shared table and is only copied.
        lines = {Hint{hint.front()}, rest};
    }
    // The last line's top kHintLinePitch above the bottom, so every picture
    // shares it; the lines before it stand above.
    int32_t y = std::max(0, height - kHintLinePitch) - kHintLinePitch * int32_t(lines.size() - 1);
    for (const Hint& line : lines) {
        int32_t x = 0;
        for (const Segment& segment : line) {
            Art_PaintLabel(&p, segment.text, x, y, segment.key ? kKeyName : kVerb);
            x += Art_LabelWidth(segment.text) + kHintGap;
        }
        y += kHintLinePitch;
    }
    return p;
}

Picture Art_Karma(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // A frame outside 0 to 20 is held at the nearest end of the scale.
    const int32_t karma = std::clamp(frame, 0, 2 * kKarmaSteps) - kKarmaSteps;
    // White at 0, towards red below and cyan above.
    const int32_t towards = 0xF0 - (0xF0 - 0x40) * std::abs(karma) / kKarmaSteps;
    // Above 0 the red fades, which leaves cyan; below 0 green and blue fade together, which leaves
    // red.
    const uint32_t r = karma > 0 ? uint32_t(towards) : 0xF0u, gb = karma < 0 ? uint32_t(towards) : 0xF0u;
    const uint32_t colour = r << 24 | gb << 16 | gb << 8 | 0xFF;
    const int32_t r2 = std::min(width, height) * std::min(width, height);  // twice the radius, squared
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Twice the distance from the picture's middle to the pixel's middle, so that even and
            // odd sizes both stay symmetric in whole numbers: at width 8, u runs from -7 to 7.
            const int32_t u = 2 * x + 1 - width, v = 2 * y + 1 - height;
            const int32_t d2 = u * u + v * v;
            // 9 / 16 is the square of 3 / 4, so the coloured disc has three quarters of the full
            // radius and the rim takes the rest. Pixels further out stay clear.
            if (d2 <= r2 * 9 / 16) p.Set(x, y, colour);
            else if (d2 <= r2) p.Set(x, y, kArtRim);
        }
    return p;
}

Picture Art_Row(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // Frames 6 and 7 must not paint a ground, since they are drawn over a finished row. Unlisted
    // frames fall through to the plain button.
    if (frame == 1) Art_ButtonBox(&p, 0, 0, width, height, true);
    else if (frame == 6) Art_Rim(&p, 0, 0, width, height, kArtLight);
    else if (frame == 7) Art_Rim(&p, 0, 0, width, height, kArtBadge);
    else Art_ButtonBox(&p, 0, 0, width, height, false);
    return p;
}

Picture Art_QuestRow(int32_t width, int32_t height, int32_t frame) {
    // Only these two go to Art_Row, which would put a full button under any state mark and hide
    // the row beneath it.
    if (frame == 0 || frame == 1) return Art_Row(width, height, frame);
    Picture p(width, height);
    const int32_t x = 6, y = (height - 8) / 2;  // an 8 x 8 icon near the row's left end
    switch (frame) {
        case 3:  // open: an exclamation mark
            p.Fill(x + 3, y, 2, 5, kArtBadge);
            p.Fill(x + 3, y + 6, 2, 2, kArtBadge);
            break;
        case 4:  // to hand in: an arrow back to the giver
            p.Fill(x + 2, y + 3, 6, 2, kReady);
            // The arrow's head points left: its columns are 2, 4, 6 and 8 pixels high, each
            // starting one pixel higher than the last, over a shaft in the middle two rows.
            for (int32_t i = 0; i < 4; ++i) p.Fill(x + i, y + 3 - i, 1, 2 + 2 * i, kReady);
            break;
        case 5:  // done: a tick
            PaintTick(&p, x, y);
            break;
        default: break;
    }
    return p;
}

Picture Art_ScrollBar(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 0) p.Fill(0, 0, width, height, 0x303848FF);
    else if (frame == 1) p.Fill(0, 0, width, std::min(height, kScrollKnob), kArtLight);
    return p;
}

Picture Art_ConstructorRow(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // 148 + 36 = 184. The row ends there however wide the picture is, which leaves room on its
    // right for the marks of frames 4 and 5.
    const int32_t rowRight = kConstructorOrigin + kConstructorRowEnd;
    switch (frame) {
        case 0: Art_ButtonBox(&p, 0, 0, rowRight, height, false); break;
        case 1: Art_Rims(&p, 0, 0, rowRight, height, 1, kArtBadge); break;
        case 2:
        case 3: {
            const int32_t left = kConstructorOrigin + kConstructorNameStart;
            // From x = 148 - 62 = 86 to 2 pixels short of the row's end, so 96 wide, with 2 pixels
            // of the row showing above and below.
            Art_Box(&p, left, 2, rowRight - 2 - left, height - 4, kArtButtonDark, frame == 3 ? kReady : kArtButtonRim);
            break;
        }
        case 4:
        case 5: {
            // Drawn 36 pixels right of the row: a mark just past its end.
            const int32_t x = kConstructorOrigin + 4, y = (height - 8) / 2;
            if (frame == 4) {  // can be built: a plus
                p.Fill(x + 3, y, 2, 8, kReady);
                p.Fill(x, y + 3, 8, 2, kReady);
            } else {  // built: a tick
                PaintTick(&p, x, y);
            }
            break;
        }
        default: break;
    }
    return p;
}

Picture Art_ConstructorPanel(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 0) {
        Art_Box(&p, 0, 0, width, height, kPanelInside, kArtButtonRim);
    } else if (frame == 1 || frame == 2) {  // under the chosen upgrade's name
        const int32_t left = kConstructorOrigin + kConstructorNameStart;
        // Starts level with the rows' name field, at x = 86, and stops 4 pixels before the right
        // edge: 150 wide in a panel of 240.
        p.Fill(left, 17, width - 4 - left, 1, frame == 2 ? kReady : 0xF0A040FF);
    }
    return p;
}

Picture Art_ArtifactSlots(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 0) {  // the cursor, under the slot
        Art_Rims(&p, 0, 0, width, height, 2, kArtBadge);
    } else if (frame >= 1 && frame <= 10) {  // the artifact
        // Replaces the empty picture as a whole; the frame number is passed on to choose the
        // artifact.
        p = Art_Icon("artifact", width, height, frame);
    } else if (frame == 11) {  // installed: a tick in the corner
        // The tick's box is 8 wide, so it ends 3 pixels from the right edge, the same distance as
        // from the top.
        const int32_t x = width - 11, y = 3;
        PaintTick(&p, x, y);
    } else if (frame == 12 || frame == 14) {  // a blueprint, affordable or not
        Art_Rim(&p, 1, 1, width - 2, height - 2, frame == 12 ? kReady : 0xF0A040FF);
    } else if (frame == 13) {  // no blueprint yet: covered
        // The cover is slightly transparent and, like the blueprint rims, stays one pixel inside
        // the slot's edge.
        p.Fill(1, 1, width - 2, height - 2, 0x101820E0);
        Art_Rim(&p, 1, 1, width - 2, height - 2, kArtButtonRim);
    }
    return p;
}

Picture Art_PrintPanel(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 0) Art_Box(&p, 0, 0, width, height, kPanelInside, kArtButtonRim);
    else if (frame == 4) p.Fill(0, height - 6, width, 2, kReady);  // the print's progress
    else if (frame == 5) Art_Rim(&p, 0, 0, width, height, kReady);  // printing
    return p;
}

Picture Art_Tag(int32_t width, int32_t height, int32_t frame, int32_t frames, bool active) {
    Picture p(width, height);
    Art_ButtonBox(&p, 0, 0, width, height, active);
    // At least 1, so a tag with a single frame doesn't divide by zero.
    const int32_t steps = std::max(1, frames - 1);
    const int32_t inside = std::max(0, width - 2);
    // The line lies in the row just above the bottom rim. With width 42, 5 frames and frame 2 it
    // is 40 * 2 / 4 = 20 pixels long. The clamp keeps it within the tag for any frame.
    p.Fill(1, height - 2, inside * std::clamp(frame, 0, steps) / steps, 1, kArtBadge);
    return p;
}

Picture Art_SkillFrame(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 1) {
        Art_Rims(&p, 0, 0, width, height, 2, 0xFFFFFFFF);
    } else if (frame == 2) {
        Art_Rim(&p, 0, 0, width, height, 0xFFFFFFFF);
        // Marks of 2 x 2, one clear pixel in from the rim on both sides: x = 2 and 3 at the left,
        // width - 4 and width - 3 at the right.
        for (const int32_t x : {2, width - 4})
            for (const int32_t y : {2, height - 4}) p.Fill(x, y, 2, 2, 0xFFFFFFFF);
    } else {
        // Half transparent, and also what any unlisted frame gets. All three frames are white so
        // that the branch's colour can tint them.
        Art_Rim(&p, 0, 0, width, height, 0xFFFFFF80);
    }
    return p;
}

Picture Art_Branches(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // Frames below 4 are letters. Frame 4 is already a tier, the one with no pip lit, and frame 8
    // has all four lit.
    if (frame >= 0 && frame < kBranches) {
        const std::string letter(1, char('A' + frame));
        Art_PaintLabel(&p, letter, 1, (height - 5) / 2, kArtLight);
    } else if (frame >= kBranches && frame <= 2 * kBranches) {
        // Four pips right of the letter, the first `tier` lit.
        const int32_t tier = frame - kBranches;
        // The first pip is at x = 6, two clear columns past the letter, which ends at x = 3; so
        // both pictures can be drawn at the same place.
        for (int32_t i = 0; i < kBranches; ++i)
            p.Fill(6 + 3 * i, (height - 3) / 2, 2, 3, i < tier ? kArtBadge : kArtButtonRim);
    }
    return p;
}

Picture Art_CraftCard(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // Tested from the highest frame down, so each branch needs only its lower bound.
    if (frame >= 8) {
        Art_Rims(&p, 0, 0, width, height, 2, kArtBadge);
    } else if (frame >= 4) {
        p.Fill(1, 1, width - 2, height - 2, 0xFFFFFFFF);
    } else {
        Art_ButtonBox(&p, 0, 0, width, height, frame >= 2);
    }
    return p;
}

Picture Art_Answers(int32_t width, int32_t height, int32_t frame, int32_t rows) {
    Picture p(width, height);
    // The panel holds only the rows in use: the line's panel rises by a row
    // for each answer and ends above them.
    const int32_t first = kAnswerTop + kAnswerPitch * (kAnswerRowsMax - rows);
    Art_Box(&p, 0, first - 2, width, height - first + 2, kPanelInside, kArtButtonRim);
    // A frame that names no answer, such as -1, gives the panel without a highlight.
    if (frame < 0 || frame >= rows) return p;
    // One pixel less than the pitch, which leaves a gap to the next row.
    Art_ButtonBox(&p, 8, first + kAnswerPitch * frame, width - 16, kAnswerPitch - 1, true);
    return p;
}

}  // namespace content
