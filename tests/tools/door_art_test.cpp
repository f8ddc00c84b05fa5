// Stage doors: a shut door is solid, as the block it is, with lamps that
// flicker on its housing only; a leaf runs from shut to open, its foot rising
// frame by frame until the way under the housing is clear; the exit gate
// opens the same way onto a glowing way through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/door_art.h"
#include "tools/content/interface_art.h"

namespace {
namespace door_art_test {

using content::Picture;

Picture DoorFrame(const std::string& kind, int32_t frame, int32_t frames) {
    Picture p;
    EXPECT_TRUE(content::Art_DoorFrame(kind, 16, 64, frame, frames, &p)) << kind;
    return p;
}

// The lowest row of the leaf between the jambs (its middle column), or -1.
int32_t LeafFoot(const Picture& p) {
    for (int32_t y = p.height - 1; y >= content::kDoorHousing; --y)
        if (p.Alpha(p.width / 2 - 2, y) != 0) return y;
    return -1;
}

TEST(DoorArtTest, AShutDoorIsSolidAndFlickersOnItsHousingOnly) {
    for (const char* kind : {"door:shut:8A5A3A:1", "door:shut:4A6A8A:2"}) {
        SCOPED_TRACE(kind);
        const Picture first = DoorFrame(kind, 0, 4);
        for (int32_t y = 0; y < first.height; ++y)
            for (int32_t x = 0; x < first.width; ++x) ASSERT_EQ(first.Alpha(x, y), 255) << x << "," << y;
        bool flickers = false;
        for (int32_t f = 1; f < 4; ++f) {
            const Picture p = DoorFrame(kind, f, 4);
            for (int32_t y = 0; y < p.height; ++y)
                for (int32_t x = 0; x < p.width; ++x) {
                    const size_t i = (size_t(y) * 16 + size_t(x)) * 4;
                    const bool same = std::equal(&p.rgba[i], &p.rgba[i] + 4, &first.rgba[i]);
                    if (y >= content::kDoorHousing) {
                        EXPECT_TRUE(same) << "frame " << f << " at " << x << "," << y;
                    }
                    flickers |= !same;
                }
        }
        EXPECT_TRUE(flickers);
    }
}

// An open door: nothing of a leaf in the way through, which is solid so it
// hides the wall behind; only its lamp changes from frame to frame.
TEST(DoorArtTest, AnOpenDoorShowsTheWayThroughUnderABlinkingLamp) {
    const std::string kind = "door:open:8A7A2A";
    const Picture first = DoorFrame(kind, 0, 4);
    const uint32_t way = first.At(8, 40);
    for (int32_t y = content::kDoorHousing; y < 64; ++y)
        for (int32_t x = content::kDoorJamb; x < 16 - content::kDoorJamb; ++x)
            ASSERT_EQ(first.At(x, y), way) << "no leaf in the way at " << x << "," << y;
    bool blinks = false;
    for (int32_t f = 1; f < 4; ++f) {
        const Picture p = DoorFrame(kind, f, 4);
        for (int32_t y = content::kDoorHousing; y < 64; ++y)
            for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(p.At(x, y), first.At(x, y)) << f << ": " << x << "," << y;
        blinks |= p.rgba != first.rgba;
    }
    EXPECT_TRUE(blinks);
    EXPECT_EQ(way & 0xFFu, 0xFFu) << "the way through hides the wall behind";
    const content::SpriteRow& row = committed_content::SpriteRows().at(4413);
    EXPECT_EQ(row.kind, kind);
    committed_content::ExpectPlacement(row, 16, 64, 0, 0);
}

TEST(DoorArtTest, ALeafRisesFromShutToOpen) {
    const std::string kind = "door:leaf:8A5A3A";
    const int32_t frames = 8;
    EXPECT_EQ(LeafFoot(DoorFrame(kind, 0, frames)), 63) << "shut: down to the floor";
    int32_t foot = 64;
    for (int32_t f = 0; f < frames - 1; ++f) {
        const int32_t now = LeafFoot(DoorFrame(kind, f, frames));
        EXPECT_LT(now, foot) << "frame " << f;
        foot = now;
    }
    const Picture open = DoorFrame(kind, frames - 1, frames);
    for (int32_t y = content::kDoorHousing; y < open.height; ++y)
        for (int32_t x = content::kDoorJamb; x < open.width - content::kDoorJamb; ++x)
            EXPECT_EQ(open.Alpha(x, y), 0) << "open: clear at " << x << "," << y;
}

// The exit gate: shut, the way through is a solid shutter; opening, the
// shutter rises frame by frame; open, the way glows through in bands that
// move, and the arch stands round it in every picture.
TEST(DoorArtTest, TheExitGateOpensOntoAGlowingWay) {
    auto gate = [](const std::string& kind, int32_t frame, int32_t frames) {
        Picture p;
        EXPECT_TRUE(content::Art_DoorFrame(kind, 32, 64, frame, frames, &p)) << kind;
        return p;
    };
    // The lowest row of shutter (opaque) in the way's middle column, or -1.
    auto shutterFoot = [](const Picture& p) {
        for (int32_t y = p.height - 1; y >= content::kGateLintel; --y)
            if (p.Alpha(p.width / 2, y) == 255) return y;
        return -1;
    };
    EXPECT_EQ(shutterFoot(gate("gate:closed", 0, 1)), 63);
    int32_t foot = 64;
    for (int32_t f = 0; f < 6; ++f) {
        const int32_t now = shutterFoot(gate("gate:opening", f, 6));
        EXPECT_LT(now, foot) << "frame " << f;
        foot = now;
    }
    EXPECT_EQ(foot, -1) << "the last frame of the opening is open";
    for (int32_t f = 0; f < 4; ++f) {
        const Picture open = gate("gate:open", f, 4);
        for (int32_t y = content::kGateLintel; y < 64; ++y) {
            ASSERT_GT(open.Alpha(16, y), 0) << "the way glows, frame " << f << " row " << y;
            ASSERT_LT(open.Alpha(16, y), 255);
            ASSERT_EQ(open.Alpha(0, y), 255) << "the left pillar";
            ASSERT_EQ(open.Alpha(31, y), 255) << "the right pillar";
        }
    }
    EXPECT_NE(gate("gate:open", 0, 4).rgba, gate("gate:open", 1, 4).rgba) << "the bands move";
    struct Row {
        int32_t index, frames;
        const char* kind;
    };
    for (const Row& r : {Row{4407, 1, "gate:closed"}, Row{252, 6, "gate:opening"}, Row{251, 4, "gate:open"}}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(r.index);
        EXPECT_EQ(row.kind, r.kind) << r.index;
        EXPECT_EQ(row.frames, r.frames) << r.index;
        committed_content::ExpectPlacement(row, 32, 64, 16, 32);
    }
}

TEST(DoorArtTest, TheDoorsOfTheTablesUseTheirKinds) {
    struct Row {
        int32_t index, frames;
        const char* kind;
    };
    for (const Row& r : {Row{4408, 4, "door:shut:8A5A3A:1"}, Row{4409, 8, "door:leaf:8A5A3A"},
                         Row{4410, 4, "door:shut:4A6A8A:2"}, Row{4411, 8, "door:leaf:4A6A8A"},
                         Row{4412, 8, "door:leaf:8A7A2A"}}) {
        SCOPED_TRACE(r.index);
        const content::SpriteRow& row = committed_content::SpriteRows().at(r.index);
        EXPECT_EQ(row.kind, r.kind);
        EXPECT_EQ(row.frames, r.frames);
        committed_content::ExpectPlacement(row, 16, 64, 0, 0);
    }
    for (const char* kind :
         {"door:shut:8A5A3A:3", "door:shut:8A5A3A", "door:leaf:8A5A3", "door:open:8A5A3", "gate:ajar", "gate:"}) {
        EXPECT_FALSE(content::Art_IsDoorKind(kind)) << kind;
        EXPECT_FALSE(content::Art_IsInterfaceKind(kind)) << kind;
    }
}

}  // namespace door_art_test
}  // namespace
