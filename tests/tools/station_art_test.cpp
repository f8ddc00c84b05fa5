// Stations and traders: the store's shutter rises while it opens and falls
// while it closes, and only the open store lights its screen; the cabin's door
// slides up and is gone at the last frame; a backup station comes up as it
// starts; the charging ring closes; the hands sit at the end of a trader's arm.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/station_art.h"

namespace {
namespace station_art_test {

using content::Picture;

Picture Station(const std::string& kind, int32_t w, int32_t h, int32_t frame = 0, int32_t frames = 1) {
    Picture p;
    EXPECT_TRUE(content::Art_StationFrame(kind, w, h, frame, frames, &p)) << kind;
    return p;
}

// Pixels of one colour (0xRRGGBBAA).
int32_t Count(const Picture& p, uint32_t colour) {
    int32_t n = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) n += p.At(x, y) == colour;
    return n;
}

constexpr uint32_t kBlack = 0x000000FF, kScreen = 0x40D0F0FF;

TEST(StationArtTest, KindsAreKnownAndOthersAreNot) {
    for (const char* kind : {"store:closed", "store:opening", "store:closing", "store:open", "keeper", "keeper:dead",
                             "hands:pad", "hands:box", "hands:tool", "hands:cup", "backup:starting", "backup:on",
                             "cabin:idle", "cabin:opening", "hoverpad", "hoverpad:charged", "hoverpad:falling",
                             "hoverpad:thrust", "hoverpad:charge"})
        EXPECT_TRUE(content::Art_IsStationKind(kind)) << kind;
    for (const char* kind : {"store", "store:", "hands:", "hands:gun", "cabin", "hoverpad:"})
        EXPECT_FALSE(content::Art_IsStationKind(kind)) << kind;
}

TEST(StationArtTest, TheStoreShutterRisesAndFalls) {
    // Less of the dark screen shows under the shutter the further it is down.
    int32_t last = -1;
    for (int32_t f = 0; f < 4; ++f) {
        const int32_t open = Count(Station("store:opening", 16, 16, f, 4), kBlack);
        EXPECT_GT(open, last) << "opening, frame " << f;
        last = open;
    }
    for (int32_t f = 1; f < 4; ++f)
        EXPECT_LT(Count(Station("store:closing", 16, 16, f, 4), kBlack),
                  Count(Station("store:closing", 16, 16, f - 1, 4), kBlack)) << "closing, frame " << f;
    EXPECT_EQ(Count(Station("store:closed", 16, 16), kBlack), 0);
    EXPECT_GT(Count(Station("store:open", 16, 16), kScreen), 0) << "the open store lights its screen";
    for (const char* kind : {"store:closed", "store:opening", "store:closing"})
        EXPECT_EQ(Count(Station(kind, 16, 16, 2, 4), kScreen), 0) << kind;
}

TEST(StationArtTest, OnePassAnimationsEndWhereTheObjectsRest) {
    // The cabin rests on frame 14 of 15: the door is gone; before, it hangs from the top.
    const Picture open = Station("cabin:opening", 32, 48, 14, 15);
    const Picture shut = Station("cabin:opening", 32, 48, 0, 15);
    EXPECT_EQ(shut.rgba, Station("cabin:idle", 32, 48, 0, 4).rgba);
    EXPECT_EQ(open.At(16, 40), 0x101418FFu) << "the doorway is open at the bottom";
    const Picture half = Station("cabin:opening", 32, 48, 7, 15);
    EXPECT_NE(half.At(16, 10), 0x101418FFu) << "the door slides up, so its top part stays longest";
    EXPECT_EQ(half.At(16, 44), 0x101418FFu);
    // The backup station's screen brightens as it starts and stays up once on.
    int32_t brightness = -1;
    for (int32_t f = 0; f < 8; ++f) {
        const int32_t g = int32_t((Station("backup:starting", 16, 32, f, 8).At(8, 12) >> 16) & 0xFF);
        EXPECT_GT(g, brightness) << f;
        brightness = g;
    }
    EXPECT_EQ(Station("backup:starting", 16, 32, 7, 8).At(8, 12), Station("backup:on", 16, 32, 0, 4).At(8, 12));
    // The charging ring closes frame by frame.
    int32_t ring = -1;
    for (int32_t f = 0; f < 11; ++f) {
        const int32_t n = committed_content::PaintedPixels(Station("hoverpad:charge", 16, 16, f, 11));
        EXPECT_GE(n, ring) << f;
        ring = n;
    }
    EXPECT_GT(ring, committed_content::PaintedPixels(Station("hoverpad:charge", 16, 16, 5, 11)));
}

// The committed hands are drawn at the trader's position over its body: their
// lowest row is the end of the body's arm (the body's column 12 holds only the
// arm below the head).
TEST(StationArtTest, TheCommittedHandsSitAtTheEndOfTheTradersArm) {
    auto lowest = [](const Picture& p, int32_t x0, int32_t x1) {
        for (int32_t y = p.height - 1; y >= 0; --y)
            for (int32_t x = x0; x < x1; ++x)
                if (p.Alpha(x, y) != 0) return y;
        return -1;
    };
    for (int32_t body : {258, 379, 380}) {
        const int32_t armEnd = lowest(committed_content::Frame(body, 0), 12, 13);
        for (int32_t hands : {377, 378, 678, 1479})
            EXPECT_EQ(lowest(committed_content::Frame(hands, 0), 0, 16), armEnd) << body << ", " << hands;
    }
}

}  // namespace station_art_test
}  // namespace
