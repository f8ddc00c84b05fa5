// The slot machine's committed pictures, drawn where the machine draws them:
// the three reels sit side by side in the cabinet's window in every look, and
// a reel's strip wraps after 24 positions with a different symbol on each of
// its three stops.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/interface_art.h"

namespace {
namespace slot_machine_art_test {

const std::map<int32_t, content::SpriteRow>& Rows() { return committed_content::SpriteRows(); }

using committed_content::Frame;

constexpr int32_t kCabinets[] = {161, 277, 1572};  // idle, idle at the high stake, spinning
constexpr int32_t kReels[] = {1429, 1386};          // the strips of the two stakes

TEST(SlotMachineArtTest, TheReelsSitSideBySideInTheCabinetsWindow) {
    // The machine stands with its foot at (0, 0); reel n is drawn with its
    // top left at (-15 + 10n, -47).
    for (int32_t cabinet : kCabinets) {
        SCOPED_TRACE(cabinet);
        const content::SpriteRow& body = Rows().at(cabinet);
        committed_content::ExpectPlacement(body, 40, 64, 20, 63);
        const content::Picture picture = Frame(cabinet, 0);
        for (int32_t reel : kReels) {
            const content::SpriteRow& strip = Rows().at(reel);
            EXPECT_EQ(strip.frames, 41);
            EXPECT_EQ(strip.xOrigin, 0);
            EXPECT_EQ(strip.yOrigin, 0);
            EXPECT_EQ(strip.width, 10) << "one reel every 10 pixels, touching";
            for (int32_t n = 0; n < 3; ++n) {
                // The reel's box in the cabinet's picture: inside it, and the
                // cabinet dark under it (the window).
                const int32_t left = -15 + 10 * n + body.xOrigin, top = -47 + body.yOrigin;
                ASSERT_GE(left, 0);
                ASSERT_LE(left + strip.width, body.width);
                ASSERT_GE(top, 0);
                ASSERT_LE(top + strip.height, body.height);
                for (int32_t y = top; y < top + strip.height; ++y)
                    for (int32_t x = left; x < left + strip.width; ++x) {
                        const uint8_t* q = &picture.rgba[(size_t(y) * size_t(picture.width) + size_t(x)) * 4];
                        ASSERT_EQ(q[3], 255);
                        ASSERT_LT(q[0] + q[1] + q[2], 90) << "window at (" << x << ", " << y << ")";
                    }
            }
        }
    }
    // The lever is down while the reels spin.
    EXPECT_NE(Frame(161, 0).rgba, Frame(1572, 0).rgba);
    EXPECT_NE(Frame(161, 0).rgba, Frame(277, 0).rgba);
}

TEST(SlotMachineArtTest, TheStripWrapsAfter24PositionsAndItsStopsShowThreeSymbols) {
    for (int32_t reel : kReels) {
        SCOPED_TRACE(reel);
        // A spinning reel wraps from just under 24 to 0, and a play starts
        // by moving each reel 24 back from its stop: the same pictures.
        for (int32_t f = 0; f <= 16; ++f) EXPECT_EQ(Frame(reel, f).rgba, Frame(reel, f + 24).rgba) << f;
        EXPECT_NE(Frame(reel, 24).rgba, Frame(reel, 32).rgba);
        EXPECT_NE(Frame(reel, 32).rgba, Frame(reel, 40).rgba);
        EXPECT_NE(Frame(reel, 24).rgba, Frame(reel, 40).rgba);
        // Every position moves the strip on.
        for (int32_t f = 0; f < 40; ++f) EXPECT_NE(Frame(reel, f).rgba, Frame(reel, f + 1).rgba) << f;
    }
    // The coin and the gem are the same on both strips; the middle stop is
    // the stake's own (a hit at the low stake, an item at the high one).
    EXPECT_EQ(Frame(1429, 24).rgba.size(), Frame(1386, 24).rgba.size());
    EXPECT_NE(Frame(1429, 32).rgba, Frame(1386, 32).rgba);
}

}  // namespace slot_machine_art_test
}  // namespace
