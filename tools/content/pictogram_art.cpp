// Pictograms as character masks: '#' the body, '-' its inside, 'o' and the
// digits its detail marks (a digit names one mark of several), '.' clear.
#include "tools/content/pictogram_art.h"

#include <cstring>

#include "tools/content/interface_art.h"

namespace content {
namespace {

// One mask with the name it is looked up by. `height` counts the strings in `rows`. No width is
// stored: Art_PictogramSize takes it from the first row and Paint runs to each row's own end, so
// the rows of a mask must be equally long to be centred correctly.
struct Pictogram {
    const char* name;
    const char* const* rows;
    int32_t height;
};

// The digits mark three dots of 2 x 2 pixels. Painted without a lit mark they all take the detail
// colour; Art_PictogramFrame lights one by its digit.
const char* const kBubble[] = {
    "..##########..",
    ".############.",
    "##############",
    "##############",
    "###11##22##33#",
    "###11##22##33#",
    "##############",
    "##############",
    ".############.",
    "..####........",
    "..###.........",
    "..##..........",
};
// Uses all three inks: '#' the edge, '-' the sheet's inside and 'o' the lines, which replace the
// inside where they stand.
const char* const kForm[] = {
    "########....",
    "#------##...",
    "#-oooo-#-#..",
    "#------####.",
    "#-oooooooo-#",
    "#----------#",
    "#-oooooooo-#",
    "#----------#",
    "#-oooooo---#",
    "#----------#",
    "############",
};
const char* const kBag[] = {
    "...###...",
    "..#...#..",
    ".#######.",
    ".#######.",
    ".###o###.",
    ".#######.",
    ".#######.",
    ".#######.",
};
const char* const kStar[] = {
    "....#....",
    "...###...",
    "#########",
    ".#######.",
    "..#####..",
    "..##.##..",
    ".##...##.",
    ".#.....#.",
};
const char* const kHammer[] = {
    "#######..",
    "#######..",
    "#######..",
    "...##....",
    "...##....",
    "...##....",
    "...##....",
    "...##....",
};
const char* const kMap[] = {
    "#########",
    "#...#...#",
    "#..ooo..#",
    "#...o...#",
    "#########",
    "#...#...#",
    "#...#...#",
    "#########",
};
const char* const kQuest[] = {
    "..###..",
    "..###..",
    "..###..",
    "..###..",
    "..###..",
    ".......",
    "..###..",
    "..###..",
};
// The '-' area shows only when the caller passes an inside colour; otherwise the shield is a
// hollow outline.
const char* const kShield[] = {
    "#######",
    "#-----#",
    "#-----#",
    "#-----#",
    ".#---#.",
    ".#---#.",
    "..#-#..",
    "...#...",
};
const char* const kSkull[] = {
    ".#####.",
    "#######",
    "#..#..#",
    "#######",
    ".##.##.",
    ".#####.",
    ".#.#.#.",
};
const char* const kCross[] = {
    "#...#",
    ".#.#.",
    "..#..",
    ".#.#.",
    "#...#",
};
const char* const kUp[] = {
    "..#..",
    ".###.",
    "#.#.#",
    "..#..",
    "..#..",
};
const char* const kDown[] = {
    "..#..",
    "..#..",
    "#.#.#",
    ".###.",
    "..#..",
};

const char* const kBolt[] = {
    "...##",
    "..##.",
    ".##..",
    "#####",
    "..##.",
    ".##..",
    "##...",
};
// The mouse pointer: its tip the top left pixel, an edge round a light inside.
const char* const kCursor[] = {
    "#.........", "##........", "#-#.......", "#--#......", "#---#.....",
    "#----#....", "#-----#...", "#------#..", "#-------#.", "#-----####",
    "#--#--#...", "#-#.#--#..", "##..#--#..", "#....#--#.", ".....####.",
};
const char* const kTick[] = {
    "........",
    ".......#",
    "......##",
    ".....##.",
    "#...##..",
    "##.##...",
    ".###....",
    "..#.....",
};
// A padlock, shut and with its shackle swung open.
const char* const kLock[] = {"..#####..", ".#.....#.", ".#.....#.", ".#.....#.", "#########",
                             "#########", "####.####", "####.####", "#########", "#########"};
const char* const kUnlock[] = {"..#####..", ".#.....#.", ".#.......", ".#.......", "#########",
                               "#########", "####.####", "####.####", "#########", "#########"};

// Deduces the height from the array's length, so adding or removing a mask row cannot leave a
// stale count behind. It takes the array by reference because a plain pointer would have lost N.
template <size_t N>
constexpr Pictogram Entry(const char* name, const char* const (&rows)[N]) {
    return {name, rows, int32_t(N)};
}

// A new mask can be found only once it is listed here. The order does not matter as long as the
// names differ, since Find returns the first match.
const Pictogram kPictograms[] = {
    Entry("bubble", kBubble), Entry("form", kForm), Entry("bag", kBag),     Entry("star", kStar),
    Entry("hammer", kHammer), Entry("map", kMap),   Entry("quest", kQuest), Entry("cross", kCross),
    Entry("up", kUp),         Entry("down", kDown), Entry("shield", kShield), Entry("skull", kSkull),
    Entry("bolt", kBolt),     Entry("cursor", kCursor), Entry("tick", kTick), Entry("lock", kLock),
    Entry("unlock", kUnlock),
};

// A linear search by exact, case-sensitive name. The result points into the static table, so it
// stays valid and must not be freed; null means the name is unknown.
const Pictogram* Find(const std::string& name) {
    for (const Pictogram& pictogram : kPictograms)
        if (name == pictogram.name) return &pictogram;
    return nullptr;
}

// The colours for one Paint call, as 0xRRGGBBAA words. Callers fill it by position in braces, so
// reordering the fields would silently swap colours.
struct Inks {
    uint32_t body, detail;
    uint32_t inside = 0;  // 0: the inside stays clear
    char lit = '\0';      // the digit mark painted in `litColour`
    uint32_t litColour = 0;
};

// Writes one pixel per mask character, with the mask's top left at (x, y). Pixels are replaced,
// not blended, and Picture::Set drops those outside the picture, so a mask may hang over an edge.
void Paint(Picture* p, const Pictogram& pictogram, int32_t x, int32_t y, const Inks& inks) {
    for (int32_t row = 0; row < pictogram.height; ++row) {
        const char* text = pictogram.rows[row];
        for (int32_t col = 0; text[col] != '\0'; ++col) {
            const char c = text[col];
            if (c == '#') p->Set(x + col, y + row, inks.body);
            else if (c == '-' && inks.inside != 0) p->Set(x + col, y + row, inks.inside);
            else if (c != '\0' && c == inks.lit) p->Set(x + col, y + row, inks.litColour);
            else if (c == 'o' || (c >= '1' && c <= '9')) p->Set(x + col, y + row, inks.detail);
        }
    }
}

constexpr uint32_t kBubbleBlue = 0x6070E8FF;
constexpr uint32_t kBubbleDot = 0x182040FF;
constexpr uint32_t kBubbleLit = 0xFFFFFFFF;
constexpr uint32_t kSheet = 0xA0A8B8FF;
constexpr uint32_t kPaper = 0xE8ECF4FF;
constexpr uint32_t kInk = 0x606878FF;

}  // namespace

bool Art_IsPictogram(const std::string& name) { return Find(name) != nullptr; }

// Takes the first row's length as the width, so "bubble" gives 14 x 12.
void Art_PictogramSize(const std::string& name, int32_t* width, int32_t* height) {
    const Pictogram* pictogram = Find(name);
    *width = pictogram ? int32_t(std::strlen(pictogram->rows[0])) : 0;
    *height = pictogram ? pictogram->height : 0;
}

// Leaves `lit` at its default, so digit marks look like any other detail. An unknown name paints
// nothing.
void Art_PaintPictogram(Picture* p, const std::string& name, int32_t x, int32_t y, uint32_t colour,
                        uint32_t detail, uint32_t inside) {
    if (const Pictogram* pictogram = Find(name)) Paint(p, *pictogram, x, y, {colour, detail, inside});
}

void Art_PaintPictogramCentred(Picture* p, const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h,
                               uint32_t colour, uint32_t detail, uint32_t inside) {
    int32_t pw = 0, ph = 0;
    Art_PictogramSize(name, &pw, &ph);
    // An odd spare pixel goes to the right or bottom: the 8 wide "tick" in a box 13 wide starts 2
    // in and leaves 3 after it. A pictogram larger than the box gets a negative offset and spills
    // over its sides, since only the picture's edges clip it.
    Art_PaintPictogram(p, name, x + (w - pw) / 2, y + (h - ph) / 2, colour, detail, inside);
}

Picture Art_PictogramFrame(const std::string& name, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const Pictogram* pictogram = Find(name);
    if (!pictogram) return p;
    int32_t pw = 0, ph = 0;
    Art_PictogramSize(name, &pw, &ph);
    const int32_t x = (width - pw) / 2, y = (height - ph) / 2;
    if (name == "bubble") {
        // Turns the frame into the digit of the mark to light: frame 2 gives '2', the middle dot.
        // Frame 0, negative frames and those above 3 light none.
        const char lit = frame >= 1 && frame <= 3 ? char('0' + frame) : '\0';
        Paint(&p, *pictogram, x, y, {kBubbleBlue, kBubbleDot, 0, lit, kBubbleLit});
    } else if (name == "form") {
        Paint(&p, *pictogram, x, y, {kSheet, kInk, kPaper});
    } else {
        // No inside colour is given here, so the '-' areas of "shield" and "cursor" stay clear.
        Paint(&p, *pictogram, x, y, {kArtLight, kInk});
    }
    return p;
}

}  // namespace content
