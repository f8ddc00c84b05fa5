// The inventory's frame pictures and the pictograms: each frame shows its own
// state (a lit tab alone, a hovered button, a sort order, a difficulty), the
// action hints fit their picture in both languages, and the link buttons'
// pictograms animate as their frames say.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/content/inventory_art.h"
#include "tools/content/pictogram_art.h"

namespace {
namespace inventory_art_test {

using namespace content;

uint32_t Alpha(const Picture& p, int32_t x, int32_t y) {
    return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3];
}
bool Empty(const Picture& p) {
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (Alpha(p, x, y) != 0) return false;
    return true;
}
// The columns that hold a painted pixel, lowest and highest (-1, -1 for none).
std::pair<int32_t, int32_t> PaintedColumns(const Picture& p) {
    int32_t low = -1, high = -1;
    for (int32_t x = 0; x < p.width; ++x)
        for (int32_t y = 0; y < p.height; ++y)
            if (Alpha(p, x, y) != 0) {
                if (low < 0) low = x;
                high = x;
                break;
            }
    return {low, high};
}

TEST(InventoryArtTest, EachTabFrameLightsItsOwnTabAloneAndTheMarkerSitsOnTheSkillsTab) {
    const Picture bar = Art_TabBar(80, 16, 0);
    EXPECT_EQ(PaintedColumns(bar), std::make_pair(0, 79)) << "the bar spans all five tabs";
    std::set<std::vector<uint8_t>> tabs;
    for (int32_t tab = 1; tab <= 5; ++tab) {
        SCOPED_TRACE(tab);
        const Picture lit = Art_TabBar(80, 16, tab);
        EXPECT_EQ(PaintedColumns(lit), std::make_pair(16 * (tab - 1), 16 * tab - 1));
        tabs.insert(lit.rgba);
    }
    EXPECT_EQ(tabs.size(), 5u);
    const auto marker = PaintedColumns(Art_TabBar(80, 16, 7));
    EXPECT_GE(marker.first, 16);
    EXPECT_LE(marker.second, 31);
    for (int32_t frame : {6, 8, -1}) EXPECT_TRUE(Empty(Art_TabBar(80, 16, frame))) << frame;
}

TEST(InventoryArtTest, ButtonsShowTheirStates) {
    // The close button: the same for every input, lit under the pointer.
    const Picture close = Art_CloseButton(24, 8, 0);
    for (int32_t frame : {1, 2, 3}) EXPECT_EQ(Art_CloseButton(24, 8, frame).rgba, close.rgba) << frame;
    EXPECT_NE(Art_CloseButton(24, 8, 4).rgba, close.rgba);
    // The sort button: six orders, each its own picture; the key and the pad
    // button differ from them and from each other.
    std::set<std::vector<uint8_t>> pictures;
    for (int32_t frame = 0; frame <= 7; ++frame) pictures.insert(Art_SortButton(24, 8, frame).rgba);
    EXPECT_EQ(pictures.size(), 8u);
    EXPECT_EQ(Art_SortButton(24, 8, 7).rgba, Art_SortButton(24, 8, 9).rgba) << "every pad shows the same button";
    // Normal and harder differ; a marker is never blank.
    EXPECT_NE(Art_DifficultyMarker(16, 8, 0).rgba, Art_DifficultyMarker(16, 8, 1).rgba);
    EXPECT_FALSE(Empty(Art_DifficultyMarker(16, 8, 0)));
    EXPECT_FALSE(Empty(Art_DifficultyMarker(16, 8, 1)));
}

// Every hint's text ends inside the picture the content gives it (100
// pixels), with its last column clear and every line at most 60 wide (the
// room before the difficulty badge's shield): English on one line, German's longer
// words with the verb on a line of its own above the rest where a line would
// be wider. The keyboard's frames name a key the gamepad's do not, so each
// input has its own picture.
TEST(InventoryArtTest, ActionHintsFitTheirPictureInBothLanguages) {
    struct Language {
        bool german;
        int32_t height;
    };
    for (const Language language : {Language{false, 8}, Language{true, 14}}) {
        const bool german = language.german;
        const int32_t height = language.height;
        std::set<std::vector<uint8_t>> pictures;
        bool twoLines = false;
        for (int32_t kind : {0, 4, 8}) {
            for (int32_t input = 0; input <= 3; ++input) {
                SCOPED_TRACE(testing::Message() << (german ? "de " : "en ") << kind << "+" << input);
                const Picture p = Art_ActionHints(100, height, kind + input, german);
                const auto columns = PaintedColumns(p);
                EXPECT_EQ(columns.first, 0);
                EXPECT_LT(columns.second, 60);
                // The last line's rows are height - 7 to height - 3; a first
                // line, when there is one, 7 above.
                bool upper = false;
                for (int32_t y = 0; y < height; ++y)
                    for (int32_t x = 0; x < 100; ++x) {
                        if (Alpha(p, x, y) == 0) continue;
                        const int32_t row = y - (height - 7);
                        EXPECT_TRUE((row >= 0 && row < 5) || (row >= -7 && row < -2)) << x << "," << y;
                        upper = upper || row < 0;
                    }
                twoLines = twoLines || upper;
                pictures.insert(p.rgba);
            }
        }
        EXPECT_EQ(pictures.size(), 6u) << "three kinds, keyboard and gamepad";
        EXPECT_EQ(twoLines, german) << "only the German verbs need a line of their own";
        EXPECT_TRUE(Empty(Art_ActionHints(100, height, 12, german)));
    }
    EXPECT_NE(Art_ActionHints(100, 8, 0, false).rgba, Art_ActionHints(100, 8, 0, true).rgba);
    // A picture too low for two lines keeps one.
    const auto columns = PaintedColumns(Art_ActionHints(100, 8, 4, true));
    EXPECT_GE(columns.second, 60);
}

// Karma from -10 (frame 0) to 10 (frame 20): white at 0, red falling the
// higher the karma, green and blue falling the lower.
TEST(InventoryArtTest, TheKarmaDiscTurnsFromRedThroughWhiteToCyan) {
    const auto centre = [](int32_t frame) {
        const Picture p = Art_Karma(8, 8, frame);
        const uint8_t* c = &p.rgba[(size_t(4) * 8 + 4) * 4];
        return std::vector<int>{c[0], c[1], c[2], c[3]};
    };
    EXPECT_EQ(centre(10), (std::vector<int>{0xF0, 0xF0, 0xF0, 0xFF}));
    for (int32_t frame = 1; frame <= 20; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<int> before = centre(frame - 1), now = centre(frame);
        EXPECT_LE(now[0], before[0]);
        EXPECT_GE(now[1], before[1]);
        EXPECT_EQ(now[1], now[2]);
    }
    EXPECT_GT(centre(0)[0], centre(0)[1] + 100) << "red";
    EXPECT_GT(centre(20)[1], centre(20)[0] + 100) << "cyan";
    EXPECT_EQ(centre(-5), centre(0));
    EXPECT_EQ(centre(25), centre(20));
}

// A category tag's bottom line shows the share scanned, a quarter a frame;
// the active filter's tag is lit; a list row's hover and build marks are
// rims alone, drawn over the row.
TEST(InventoryArtTest, TagsShowTheShareScannedAndRowMarksAreRims) {
    const auto litOnBottom = [](const Picture& p) {
        int n = 0;
        for (int32_t x = 0; x < p.width; ++x) {
            const uint8_t* c = &p.rgba[(size_t(p.height - 2) * size_t(p.width) + size_t(x)) * 4];
            n += c[0] == 0xF0 && c[1] == 0xE0 && c[2] == 0x60;
        }
        return n;
    };
    for (int32_t frame = 0; frame <= 4; ++frame)
        EXPECT_EQ(litOnBottom(Art_Tag(72, 12, frame, 5, false)), 70 * frame / 4) << frame;
    EXPECT_EQ(litOnBottom(Art_Tag(72, 12, 9, 5, false)), 70) << "a share above the whole stays whole";
    EXPECT_NE(Art_Tag(72, 12, 2, 5, true).rgba, Art_Tag(72, 12, 2, 5, false).rgba);

    EXPECT_NE(Art_Row(160, 18, 1).rgba, Art_Row(160, 18, 0).rgba);
    for (int32_t frame : {6, 7}) {
        const Picture rim = Art_Row(160, 18, frame);
        EXPECT_EQ(Alpha(rim, 80, 9), 0u) << frame << ": clear inside";
        EXPECT_NE(Alpha(rim, 0, 9), 0u) << frame;
    }
    EXPECT_NE(Art_Row(160, 18, 6).rgba, Art_Row(160, 18, 7).rgba);
}

// A skill's frame lies over its icon: every state leaves the inside clear.
// A branch's tier mark lights as many of its four pips as tiers are open.
TEST(InventoryArtTest, SkillFramesLeaveTheIconSeenAndTierMarksCountTheTiers) {
    std::set<std::vector<uint8_t>> states;
    for (int32_t frame = 0; frame <= 2; ++frame) {
        const Picture p = Art_SkillFrame(16, 16, frame);
        EXPECT_EQ(Alpha(p, 8, 8), 0u) << frame;
        EXPECT_EQ(Alpha(p, 5, 8), 0u) << frame;
        states.insert(p.rgba);
    }
    EXPECT_EQ(states.size(), 3u);
    const auto litPips = [](int32_t frame) {
        const Picture p = Art_Branches(20, 8, frame);
        int n = 0;
        for (int32_t x = 0; x < p.width; ++x) {
            const uint8_t* c = &p.rgba[(size_t(3) * size_t(p.width) + size_t(x)) * 4];
            n += c[0] == 0xF0 && c[1] == 0xE0 && c[2] == 0x60;
        }
        return n / 2;  // two columns a pip
    };
    for (int32_t tier = 0; tier <= 4; ++tier) EXPECT_EQ(litPips(4 + tier), tier) << tier;
    std::set<std::vector<uint8_t>> letters;
    for (int32_t frame = 0; frame < 4; ++frame) letters.insert(Art_Branches(20, 8, frame).rgba);
    EXPECT_EQ(letters.size(), 4u);
}

// The card's tint layer is white inside (the rarity's colour tints it), the
// selection a rim over the card; the lit card differs from the plain one.
TEST(InventoryArtTest, CraftCardsHaveALitStateATintLayerAndASelectionRim) {
    const Picture tint = Art_CraftCard(44, 44, 4);
    EXPECT_EQ(tint.rgba[(size_t(22) * 44 + 22) * 4], 0xFF);
    EXPECT_EQ(Alpha(tint, 22, 22), 0xFFu);
    const Picture selection = Art_CraftCard(44, 44, 8);
    EXPECT_EQ(Alpha(selection, 22, 22), 0u);
    EXPECT_NE(Alpha(selection, 0, 22), 0u);
    EXPECT_NE(Art_CraftCard(44, 44, 2).rgba, Art_CraftCard(44, 44, 0).rgba);
}

// The dialogue writes answer i of n at 6 + 13 (i + 3 - n) pixels below the
// answer panel's top, 7 rows high: frame i lights the band round that text
// and nothing round the others.
TEST(InventoryArtTest, TheAnswerPanelLightsTheRowOfTheHighlightedAnswer) {
    const auto lit = [](const Picture& p, int32_t y) {
        const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(p.width / 2)) * 4];
        return c[0] == 0x28 && c[1] == 0x40 && c[2] == 0x70;
    };
    for (int32_t rows = 1; rows <= 3; ++rows) {
        for (int32_t frame = 0; frame < rows; ++frame) {
            SCOPED_TRACE(testing::Message() << frame << " of " << rows);
            const Picture p = Art_Answers(360, 48, frame, rows);
            for (int32_t answer = 0; answer < rows; ++answer) {
                const int32_t textTop = 6 + 13 * (answer + 3 - rows);
                for (int32_t y = textTop; y < textTop + 7; ++y) EXPECT_EQ(lit(p, y), answer == frame) << answer << " " << y;
            }
        }
        const Picture none = Art_Answers(360, 48, rows, rows);
        for (int32_t y = 0; y < 48; ++y) EXPECT_FALSE(lit(none, y)) << "no such answer: nothing lit";
        // Above the rows in use the panel is clear, for the line's panel there.
        EXPECT_EQ(Alpha(none, 180, 6 + 13 * (3 - rows) - 5), 0u);
        EXPECT_NE(Alpha(none, 180, 6 + 13 * (3 - rows)), 0u);
    }
}

TEST(InventoryArtTest, TheSpeechBubbleLightsItsDotsInTurn) {
    const Picture rest = Art_PictogramFrame("bubble", 16, 16, 0);
    EXPECT_FALSE(Empty(rest));
    std::set<std::vector<uint8_t>> lit;
    for (int32_t frame = 1; frame <= 3; ++frame) {
        const Picture p = Art_PictogramFrame("bubble", 16, 16, frame);
        EXPECT_NE(p.rgba, rest.rgba) << frame;
        lit.insert(p.rgba);
    }
    EXPECT_EQ(lit.size(), 3u);
    EXPECT_EQ(Art_PictogramFrame("bubble", 16, 16, 4).rgba, rest.rgba);
    // Centred: a 14-pixel bubble leaves one clear column on each side.
    EXPECT_EQ(PaintedColumns(rest), std::make_pair(1, 14));
    EXPECT_TRUE(Empty(Art_PictogramFrame("blob", 16, 16, 0)));
}

}  // namespace inventory_art_test
}  // namespace
