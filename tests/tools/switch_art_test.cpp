// Switches, pads and the laser wall: a wall switch shows green only once
// pressed; a pressure button sinks frame by frame; the puzzle plate's states
// differ and a locked plate is red; the pads animate; a laser tile is the same in every row so
// that tiles stacked or stretched make one beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/switch_art.h"

namespace {
namespace switch_art_test {

using content::Picture;

bool Has(const Picture& p, uint32_t colour) { return committed_content::ColumnOf(p, colour) >= 0; }
// The brightest channel of a 0xRRGGBBAA colour.
uint32_t Brightest(uint32_t c) { return std::max({c >> 24, c >> 16 & 0xFF, c >> 8 & 0xFF}); }
// The first row with paint in column x, or the height.
int32_t TopOf(const Picture& p, int32_t x) {
    for (int32_t y = 0; y < p.height; ++y)
        if (p.Alpha(x, y) != 0) return y;
    return p.height;
}

TEST(SwitchArtTest, SwitchesShowTheirStateAndPadsAnimate) {
    for (int32_t f = 0; f < 8; ++f) {
        const Picture p = committed_content::Frame(6200, f);
        EXPECT_EQ(Has(p, content::kSwitchLampOn), f == 7) << "wall switch, frame " << f;
        EXPECT_EQ(Has(p, content::kSwitchLampOff), f != 7) << "wall switch, frame " << f;
    }
    int32_t top = -1;
    for (int32_t f = 0; f < 6; ++f) {
        const int32_t now = TopOf(committed_content::Frame(6201, f), 8);
        EXPECT_GE(now, top) << "the button sinks, frame " << f;
        top = now;
    }
    EXPECT_GT(top, TopOf(committed_content::Frame(6201, 0), 8)) << "pressed lies lower than idle";
    for (int32_t index : {6210, 6206, 6226, 269}) {
        std::set<std::vector<uint8_t>> pictures;
        const int32_t frames = committed_content::SpriteRows().at(index).frames;
        for (int32_t f = 0; f < frames; ++f) pictures.insert(committed_content::Frame(index, f).rgba);
        EXPECT_GE(pictures.size(), 3u) << index;
    }
    // The plate drawn while a puzzle is locked (frame 3 of 269) shows its red
    // lamp, not the green of a solved one.
    EXPECT_TRUE(Has(committed_content::Frame(269, 3), content::kSwitchLampOff));
    EXPECT_FALSE(Has(committed_content::Frame(269, 3), content::kSwitchLampOn));
    const Picture laser = committed_content::Frame(445, 0);
    const size_t row = size_t(laser.width) * 4;
    for (int32_t y = 1; y < laser.height; ++y)
        EXPECT_EQ(std::memcmp(&laser.rgba[0], &laser.rgba[size_t(y) * row], row), 0) << "row " << y;
    // The switchable laser's beam grows while it warms up and fades while it
    // dies, to nothing on its last frame.
    auto beam = [](int32_t index, int32_t frame) {
        const Picture p = committed_content::Frame(index, frame);
        int32_t n = 0;
        for (int32_t x = 0; x < p.width; ++x) n += p.Alpha(x, 0) != 0;
        return n;
    };
    for (int32_t index : {432, 1225, 444, 1528}) {
        const int32_t frames = committed_content::SpriteRows().at(index).frames;
        const bool warming = index == 432 || index == 1225;
        for (int32_t f = 1; f < frames; ++f)
            EXPECT_TRUE(warming ? beam(index, f) >= beam(index, f - 1) : beam(index, f) <= beam(index, f - 1))
                << index << " frame " << f;
        EXPECT_EQ(beam(index, warming ? frames - 1 : 0), beam(445, 0)) << index << ": whole at the beam's end";
        if (!warming) {
            EXPECT_EQ(beam(index, frames - 1), 0) << index;
        }
    }
    // The unlock light, the hatch's lid and the mines.
    EXPECT_FALSE(Has(committed_content::Frame(4416, 0), content::kSwitchLampOn));
    EXPECT_TRUE(Has(committed_content::Frame(4416, 1), content::kSwitchLampOn));
    int32_t lid = 99;
    for (int32_t f = 0; f < 6; ++f) {
        const int32_t now = TopOf(committed_content::Frame(6213, f), 2);
        EXPECT_LE(now, lid) << "the lid lifts, frame " << f;
        lid = now;
    }
    EXPECT_LT(lid, 4) << "upright at the end";
    EXPECT_NE(committed_content::Frame(474, 0).rgba, committed_content::Frame(475, 0).rgba);
    Picture untouched;
    EXPECT_FALSE(content::Art_SwitchFrame("switch:lever", 16, 16, 0, 1, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

// The wall screens stay dark where their code writes its texts (16 and 32
// below the top, centred), and light a lamp where it puts each of its four
// lights (40 either side of the middle, at the top and 56 below it).
TEST(SwitchArtTest, WallScreensAreDarkUnderTheirTextsAndLitAtTheirLights) {
    for (int32_t index : {364, 368}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        committed_content::ExpectPlacement(row, 96, 64, 48, 0);
        for (int32_t f = 0; f < row.frames; ++f) {
            const Picture p = committed_content::Frame(index, f);
            for (int32_t y = 14; y < 44; ++y)
                for (int32_t x = 16; x < 80; ++x) {
                    ASSERT_LT(Brightest(committed_content::Rgba(p, x, y)), 0x60u) << index << " " << x << "," << y;
                }
            for (const int32_t dx : {-40, 40})
                for (const int32_t dy : {0, 56}) {
                    const uint32_t c = committed_content::Rgba(p, row.xOrigin + dx, row.yOrigin + dy + 2);
                    EXPECT_GT(Brightest(c), 0xC0u) << index << " lamp " << dx << "," << dy;
                }
        }
    }
}

TEST(SwitchArtTest, TheTablesKeepTheirSizesAndOrigins) {
    struct Row {
        int32_t index, width, height, xOrigin, yOrigin;
    };
    for (const Row& r : {Row{6200, 16, 16, 0, 0}, Row{6201, 16, 16, 0, 0}, Row{6210, 16, 16, 0, 0},
                         Row{6206, 16, 16, 0, 0}, Row{6226, 16, 32, 8, 32}, Row{445, 16, 16, 0, 0},
                         Row{876, 16, 16, 8, 8},  Row{248, 16, 16, 8, 8},   Row{440, 16, 16, 0, 0}}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(r.index);
        EXPECT_TRUE(content::Art_IsSwitchKind(row.kind)) << r.index;
        committed_content::ExpectPlacement(row, r.width, r.height, r.xOrigin, r.yOrigin);
    }
}

}  // namespace switch_art_test
}  // namespace
