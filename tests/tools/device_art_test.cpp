// Stage devices: the production machines work through a cycle and come back
// to where they began; the jaw trap is flat while open and stands tall in the
// frames it harms; the alarm's last frame is dark; a display case's glass
// fades and the item it shows sits inside the glass; a difficulty sign shows
// one mark a level; arrows, wind and scan lines move the way they say.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/device_art.h"

namespace {
namespace device_art_test {

using committed_content::PaintedPixels;
using committed_content::RowWidth;
using committed_content::TopRow;
using content::Picture;

Picture Device(const std::string& kind, int32_t w, int32_t h, int32_t frame = 0, int32_t frames = 1) {
    Picture p;
    EXPECT_TRUE(content::Art_DeviceFrame(kind, w, h, frame, frames, &p)) << kind;
    return p;
}

TEST(DeviceArtTest, KindsAreKnownAndOthersAreNot) {
    for (const char* kind : {"production:0", "production:1", "production:2", "lift:side", "sewer", "exittop",
                             "exitarrow:right", "exitarrow:down", "vrexit", "dashfield", "dashburst", "turbine",
                             "wind", "alarm", "vitrine", "difficulty", "hangspike", "turnbar", "turnbar:frozen",
                             "trap", "trap:frozen"})
        EXPECT_TRUE(content::Art_IsDeviceKind(kind)) << kind;
    for (const char* kind : {"production:3", "production:", "exitarrow:up", "trap:", "lift", ""})
        EXPECT_FALSE(content::Art_IsDeviceKind(kind)) << kind;
}

TEST(DeviceArtTest, MachinesWorkThroughOneCycle) {
    for (const char* kind : {"production:0", "production:1", "production:2"}) {
        SCOPED_TRACE(kind);
        const Picture start = Device(kind, 16, 16, 0, 16);
        EXPECT_NE(start.rgba, Device(kind, 16, 16, 8, 16).rgba) << "it moves within the cycle";
        EXPECT_EQ(start.rgba, Device(kind, 16, 16, 16, 16).rgba) << "and is back where it began";
    }
    for (const char* kind : {"turbine", "dashfield", "vrexit", "sewer"}) {
        SCOPED_TRACE(kind);
        EXPECT_NE(Device(kind, 32, 32, 0, 4).rgba, Device(kind, 32, 32, 1, 4).rgba);
        EXPECT_EQ(Device(kind, 32, 32, 0, 4).rgba, Device(kind, 32, 32, 4, 4).rgba);
    }
}

TEST(DeviceArtTest, TheTrapStandsTallExactlyWhileItIsShut) {
    const int32_t flat = TopRow(Device("trap", 16, 16, 0, 24));
    EXPECT_GE(flat, 16 - 6) << "open, the jaws lie along the base";
    for (int32_t f = content::kTrapShutFrom; f <= content::kTrapShutTo; ++f)
        EXPECT_LE(TopRow(Device("trap", 16, 16, f, 24)), 4) << f;
    EXPECT_GT(TopRow(Device("trap", 16, 16, 1, 24)), TopRow(Device("trap", 16, 16, 2, 24)));
    EXPECT_GT(TopRow(Device("trap", 16, 16, 23, 24)), TopRow(Device("trap", 16, 16, content::kTrapShutTo, 24)));
    EXPECT_GE(TopRow(Device("trap:frozen", 16, 16)), 16 - 8) << "the frozen trap is iced open";
    // The frozen bar is drawn over the turning bar with its angle: the same outline, iced.
    const Picture bar = Device("turnbar", 64, 16), iced = Device("turnbar:frozen", 64, 16);
    EXPECT_NE(bar.rgba, iced.rgba);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(bar.Alpha(x, y), iced.Alpha(x, y)) << x << "," << y;
    const content::SpriteRow& turning = committed_content::SpriteRows().at(4725);
    committed_content::ExpectPlacement(committed_content::SpriteRows().at(468), turning.width, turning.height,
                                       turning.xOrigin, turning.yOrigin);
}

TEST(DeviceArtTest, LampsCasesAndSignsShowTheirState) {
    // The alarm's beam turns over frames 0-7; the last frame is dark.
    const Picture dark = Device("alarm", 16, 16, 8, 9);
    for (int32_t f = 0; f < 8; ++f) {
        EXPECT_NE(Device("alarm", 16, 16, f, 9).rgba, dark.rgba) << f;
        EXPECT_NE(Device("alarm", 16, 16, f, 9).rgba, Device("alarm", 16, 16, (f + 1) % 8, 9).rgba) << f;
    }
    // The case's glass fades frame by frame, and is gone at the last.
    int32_t painted = PaintedPixels(Device("vitrine", 32, 32, 0, 10));
    for (int32_t f = 1; f < 10; ++f) {
        const Picture p = Device("vitrine", 32, 32, f, 10);
        EXPECT_LE(PaintedPixels(p), painted) << f;
        EXPECT_LT(p.Alpha(3, 10), Device("vitrine", 32, 32, f - 1, 10).Alpha(3, 10)) << f;
        painted = PaintedPixels(p);
    }
    EXPECT_EQ(Device("vitrine", 32, 32, 9, 10).Alpha(3, 10), 0);
    // A difficulty sign: one more mark a frame.
    auto marks = [](const Picture& p) {
        auto isMark = [&](int32_t x) {
            const uint32_t c = p.At(x, p.height / 2);
            return c == 0xFFC040FFu || c == 0xFF4020FFu;
        };
        int32_t runs = 0;
        for (int32_t x = 0; x < p.width; ++x) runs += isMark(x) && (x == 0 || !isMark(x - 1));
        return runs;
    };
    for (int32_t f = 1; f <= 6; ++f) EXPECT_EQ(marks(Device("difficulty", 32, 32, f, 7)), f) << f;
    EXPECT_NE(Device("difficulty", 32, 32, 0, 7).rgba, Device("difficulty", 32, 32, 1, 7).rgba);
}

TEST(DeviceArtTest, ArrowsSpikesWindAndScansPointTheWayTheySay) {
    // The arrows' heads narrow towards where they point.
    const Picture right = Device("exitarrow:right", 16, 16);
    auto columnHeight = [&](int32_t x) {
        int32_t n = 0;
        for (int32_t y = 0; y < 16; ++y) n += right.Alpha(x, y) != 0;
        return n;
    };
    EXPECT_GT(columnHeight(9), columnHeight(13));
    const Picture down = Device("exitarrow:down", 16, 16);
    EXPECT_GT(RowWidth(down, 9), RowWidth(down, 13));
    // The hanging spike is widest at its mount and narrows down to its tip.
    const Picture spike = Device("hangspike", 16, 16);
    EXPECT_GT(RowWidth(spike, 3), RowWidth(spike, 14));
    EXPECT_GT(RowWidth(spike, 15), 0);
    // Wind climbs a quarter of the picture a frame.
    const Picture w0 = Device("wind", 32, 64, 0, 4), w1 = Device("wind", 32, 64, 1, 4);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(w0.At(x, y), w1.At(x, (y + 64 - 16) % 64)) << x << "," << y;
    // The virtual world's scan line climbs from the bottom.
    auto scanRow = [](const Picture& p) {
        for (int32_t y = 1; y < p.height - 1; ++y)
            if (p.At(p.width / 2, y) == 0xE0FFFFFFu) return y;
        return -1;
    };
    EXPECT_GT(scanRow(Device("vrexit", 32, 32, 0, 4)), scanRow(Device("vrexit", 32, 32, 1, 4)));
}

// The case in the game data shows the burst pistol's icon (drawn centred at
// the case's origin) inside its glass, above the pedestal.
TEST(DeviceArtTest, TheCommittedCaseHoldsItsItemInsideTheGlass) {
    using committed_content::PaintedBox;
    constexpr int32_t kCase = 7004, kItemIcons = 1018, kBurstPistol = 61;
    const committed_content::Box pedestal = PaintedBox(kCase, 0, 0, 0, true);
    const committed_content::Box glass = PaintedBox(kCase, 0, 0, 0);
    const committed_content::Box icon = PaintedBox(kItemIcons, kBurstPistol, 0, 0);
    ASSERT_FALSE(icon.Empty());
    EXPECT_LE(icon.bottom, pedestal.top) << "the icon stands above the pedestal";
    EXPECT_GE(icon.top, glass.top);
    EXPECT_GE(icon.left, glass.left);
    EXPECT_LE(icon.right, glass.right);
    const content::SpriteRow& row = committed_content::SpriteRows().at(kCase);
    EXPECT_EQ(glass.bottom, row.height - row.yOrigin) << "the case stands on its bottom row";
}

}  // namespace device_art_test
}  // namespace
