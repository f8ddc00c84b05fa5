// Labels in a 3x5 pixel font, and the inventory's stat labels and the
// leaderboard's tabs drawn with it.
#include "tools/content/label_art.h"

#include "tools/content/interface_art.h"

namespace content {
namespace {

// 3x5 capitals, one row a byte (bit 2 leftmost).
const uint8_t kLetters[26][5] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
    {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
    {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
    {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
    {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7},
};

// The five rows of a character's glyph, or null when the font has none, a space for instance.
// Small letters share the capitals' shapes. Art_PaintLabel takes null as a blank, while
// Art_ParseSign rejects the word.
const uint8_t* GlyphOf(char c) {
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
    if (c >= '0' && c <= '9') return Art_DigitRows(c - '0');
    return nullptr;
}

constexpr uint32_t kWhite = 0xFFFFFFFF;
// The last pixel column of the text in the right and left columns of labels.
constexpr int32_t kRightEnd = 37, kLeftEnd = 31;

struct Label {
    int32_t y;
    const char* text;
};
// Rows of the columns, in the frames' order.
const Label kRightEnglish[] = {{5, "LV"}, {21, "VIT"}, {29, "STR"}, {37, "FOC"}, {45, "AGI"}};
// Each column must keep five entries, since Art_StatLabels reaches them through a plain pointer
// and counts to 5 itself.
const Label kLeftEnglish[] = {{5, "HP"}, {13, "PSI"}, {21, "ARMOR"}, {37, "JET"}, {45, "O2"}};
const Label kRightGerman[] = {{5, "LV"}, {21, "VIT"}, {29, "STA"}, {37, "FOK"}, {45, "GES"}};
const Label kLeftGerman[] = {{5, "LP"}, {13, "PSI"}, {21, "PANZER"}, {37, "JET"}, {45, "O2"}};

// The leaderboard's boards, in the order of their tabs.
const char* const kBoardsEnglish[] = {"NORMAL", "COMPLETE", "HARD", "HARDER"};
const char* const kBoardsGerman[] = {"NORMAL", "KOMPLETT", "SCHWER", "SCHWERER"};
// Must match the length of both lists of names above, which are walked by this count.
constexpr int32_t kBoards = 4;

}  // namespace

// Each character takes 3 pixels and 1 of space, without the space after the last: "LV" is 2 * 4 -
// 1 = 7. An empty text would give -1, hence the test.
int32_t Art_LabelWidth(const std::string& text) { return text.empty() ? 0 : int32_t(text.size()) * 4 - 1; }

void Art_PaintLabel(Picture* p, const std::string& text, int32_t x, int32_t y, uint32_t colour) {
    for (char c : text) {
        if (const uint8_t* glyph = GlyphOf(c)) {
            // Bit 4 is the left column, so a row of 6 sets the first two pixels and leaves the
            // third as it was.
            for (int32_t row = 0; row < 5; ++row)
                for (int32_t col = 0; col < 3; ++col)
                    if (glyph[row] & (4 >> col)) p->Set(x + col, y + row, colour);
        }
        // Characters without a glyph move on as well, which keeps the painted text in step with
        // Art_LabelWidth.
        x += 4;
    }
}

void Art_PaintLabelCentred(Picture* p, const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                           uint32_t colour) {
    Art_PaintLabel(p, text, x + (w - Art_LabelWidth(text)) / 2, y + (h - 5) / 2, colour);
}

Picture Art_StatLabels(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame < 0 || frame > 3) return p;
    const Label* const columns[] = {kRightEnglish, kLeftEnglish, kRightGerman, kLeftGerman};
    // Even frames are the right column and odd ones the left, in either language.
    const int32_t end = frame % 2 == 0 ? kRightEnd : kLeftEnd;
    for (int32_t i = 0; i < 5; ++i) {
        const Label& label = columns[frame][i];
        // Aligned at the right: "HP" is 7 wide and starts at 31 + 1 - 7 = 25, so its last pixel
        // falls on column 31.
        Art_PaintLabel(&p, label.text, end + 1 - Art_LabelWidth(label.text), label.y, kWhite);
    }
    return p;
}

Picture Art_BoardTabs(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t tab = height / kBoards;
    if (frame >= 0 && frame < kBoards) {
        // One pixel lower than the tab's share of the height, which leaves a clear line between
        // tabs. At height 48 the buttons are 11 high and start every 12 pixels.
        for (int32_t i = 0; i < kBoards; ++i) Art_ButtonBox(&p, 0, i * tab, width, tab - 1, i == frame);
    } else if (frame == kBoards || frame == kBoards + 1) {
        const char* const* labels = frame == kBoards ? kBoardsEnglish : kBoardsGerman;
        for (int32_t i = 0; i < kBoards; ++i)
            Art_PaintLabel(&p, labels[i], (width - Art_LabelWidth(labels[i])) / 2, i * tab + (tab - 1 - 5) / 2, kWhite);
    }
    return p;
}

bool Art_ParseSign(const std::string& kind, std::string* word) {
    const std::string prefix = "sign:";
    // The prefix alone is no sign. A kind shorter than the prefix simply compares unequal.
    if (kind.compare(0, prefix.size(), prefix) != 0 || kind.size() == prefix.size()) return false;
    // Every character needs a glyph, so "sign:O2" passes while a word with a space fails; `word`
    // is written only after all have passed.
    for (char c : kind.substr(prefix.size()))
        if (!GlyphOf(c)) return false;
    *word = kind.substr(prefix.size());
    return true;
}

Picture Art_Sign(const std::string& word, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    Art_ButtonBox(&p, 0, 0, width, height, false);
    // A light in the top left corner blinks with the frames.
    if (frame % 2 == 1) p.Set(1, 1, 0x40E0E0FF);
    Art_PaintLabelCentred(&p, word, 0, 0, width, height, kWhite);
    return p;
}

}  // namespace content
