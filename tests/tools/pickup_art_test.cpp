// Pickups and close-combat strikes: a pickup keeps its outline while its
// glint runs; a swing sweeps down in front of the gun; a lash reaches further
// each frame; lightning reaches right from its origin; a beam is the same in
// every row. The committed whip starts at the gun and the swings are centred
// on it.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/pickup_art.h"

namespace {
namespace pickup_art_test {

using content::Picture;

Picture Pickup(const std::string& kind, int32_t w, int32_t h, int32_t frame = 0, int32_t frames = 1) {
    Picture p;
    EXPECT_TRUE(content::Art_PickupFrame(kind, w, h, frame, frames, &p)) << kind;
    return p;
}

// The painted extent: lowest and rightmost painted row and column.
int32_t Bottom(const Picture& p) {
    for (int32_t y = p.height - 1; y >= 0; --y)
        for (int32_t x = 0; x < p.width; ++x)
            if (p.Alpha(x, y) != 0) return y;
    return -1;
}
int32_t Right(const Picture& p) {
    for (int32_t x = p.width - 1; x >= 0; --x)
        for (int32_t y = 0; y < p.height; ++y)
            if (p.Alpha(x, y) != 0) return x;
    return -1;
}
int32_t Left(const Picture& p) {
    for (int32_t x = 0; x < p.width; ++x)
        for (int32_t y = 0; y < p.height; ++y)
            if (p.Alpha(x, y) != 0) return x;
    return p.width;
}

TEST(PickupArtTest, KindsAreKnownAndOthersAreNot) {
    for (const char* kind : {"pickup:psi", "pickup:jetpack", "pickup:cryo", "pickup:flashlight", "boomerang",
                             "swing:F0A040", "whip:C070FF", "hbolt:FF4040", "beam:down:FF3020", "dashtrail:F0A040",
                             "dashfade:80E0FF"})
        EXPECT_TRUE(content::Art_IsPickupKind(kind)) << kind;
    for (const char* kind : {"pickup:", "pickup:boots", "swing:", "swing:F0A04", "whip:GGGGGG", "beam:down:", "hbolt"})
        EXPECT_FALSE(content::Art_IsPickupKind(kind)) << kind;
}

TEST(PickupArtTest, APickupKeepsItsOutlineWhileItsGlintRuns) {
    const std::string kinds[] = {"pickup:psi", "pickup:jetpack", "pickup:cryo", "pickup:flashlight"};
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        bool changed = false;
        const Picture first = Pickup(kind, 16, 16, 0, 4);
        for (int32_t f = 1; f < 4; ++f) {
            const Picture p = Pickup(kind, 16, 16, f, 4);
            changed |= p.rgba != first.rgba;
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 16; ++x)
                    ASSERT_EQ(p.Alpha(x, y), first.Alpha(x, y)) << f << ": " << x << "," << y;
        }
        EXPECT_TRUE(changed) << "the glint moves";
        for (const std::string& other : kinds)
            if (other != kind) {
                EXPECT_NE(first.rgba, Pickup(other, 16, 16, 0, 4).rgba) << other;
            }
    }
}

TEST(PickupArtTest, StrikesMoveTheWayTheyAreThrown) {
    // A swing stays in front of the gun and sweeps down frame by frame.
    int32_t bottom = -1;
    for (int32_t f = 0; f < 10; ++f) {
        const Picture p = Pickup("swing:F0A040", 24, 24, f, 10);
        EXPECT_GE(Left(p), 12) << f;
        EXPECT_GE(Bottom(p), bottom) << f;
        bottom = Bottom(p);
    }
    EXPECT_GT(bottom, 18) << "it ends below the gun";
    EXPECT_LT(Bottom(Pickup("swing:F0A040", 24, 24, 0, 10)), 12) << "and begins above it";
    // A lash starts at its left end and reaches the right end at its last frame.
    int32_t right = -1;
    for (int32_t f = 0; f < 16; ++f) {
        const Picture p = Pickup("whip:C070FF", 32, 8, f, 16);
        EXPECT_EQ(Left(p), 0) << f;
        EXPECT_GT(Right(p), right) << f;
        right = Right(p);
    }
    EXPECT_EQ(right, 31);
    // Lightning leaves the middle of the left edge and reaches across.
    for (int32_t f = 0; f < 8; ++f) {
        const Picture bolt = Pickup("hbolt:FF4040", 64, 16, f, 8);
        EXPECT_NE(bolt.Alpha(0, 8), 0) << f;
        EXPECT_GE(Right(bolt), 56) << f;
    }
    // The beam is the same in every row and brightest down its middle.
    const Picture beam = Pickup("beam:down:FF3020", 32, 16);
    for (int32_t y = 1; y < 16; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(beam.At(x, y), beam.At(x, 0));
    EXPECT_GT(beam.Alpha(16, 0), beam.Alpha(4, 0));
    // The defender's arc goes once round its core.
    EXPECT_EQ(Pickup("defender", 16, 16, 0, 20).rgba, Pickup("defender", 16, 16, 20, 20).rgba);
    EXPECT_NE(Pickup("defender", 16, 16, 0, 20).rgba, Pickup("defender", 16, 16, 10, 20).rgba);
    EXPECT_NE(Pickup("defender", 16, 16, 0, 20).Alpha(13, 8), 0) << "the arc starts on the right";
    EXPECT_EQ(Pickup("defender", 16, 16, 10, 20).Alpha(13, 8), 0) << "and is on the left half way round";
    // A rocket flying up has its nose on the top row.
    const Picture rocket = Pickup("rocket:up:FF4030", 8, 16, 0, 2);
    EXPECT_GT(committed_content::RowWidth(rocket, 1), 0);
    EXPECT_LT(committed_content::RowWidth(rocket, 1), committed_content::RowWidth(rocket, 8)) << "narrow at its nose";
    // A boomerang is back where it began after its frames.
    EXPECT_EQ(Pickup("boomerang", 16, 16, 0, 4).rgba, Pickup("boomerang", 16, 16, 4, 4).rgba);
    EXPECT_NE(Pickup("boomerang", 16, 16, 0, 4).rgba, Pickup("boomerang", 16, 16, 1, 4).rgba);
}

// A dash trail lies behind the body it follows; the closing one shortens and
// is gone by its last frame, when its end removes the trail.
TEST(PickupArtTest, TheDashTrailLiesBehindAndFadesOut) {
    for (int32_t f = 0; f < 4; ++f) {
        const Picture trail = Pickup("dashtrail:F0A040", 32, 32, f, 4);
        EXPECT_GT(committed_content::PaintedPixels(trail), 0) << f;
        EXPECT_LT(Right(trail), 16) << "behind the middle, frame " << f;
    }
    int32_t painted = 1 << 20;
    for (int32_t f = 0; f < 4; ++f) {
        const int32_t n = committed_content::PaintedPixels(Pickup("dashfade:80E0FF", 32, 32, f, 4));
        EXPECT_LT(n, painted) << f;
        painted = n;
    }
    EXPECT_EQ(painted, 0);
    // The committed trails stand on the player's feet, centred on them.
    for (int32_t index : {1169, 1265, 1374})
        committed_content::ExpectPlacement(committed_content::SpriteRows().at(index), 32, 32, 16, 31);
}

TEST(PickupArtTest, TheCommittedWhipStartsAtTheGunAndTheSwingsAreCentredOnIt) {
    constexpr int32_t kWhip = 4711, kMeleeHitBox = 4712;
    EXPECT_EQ(committed_content::SpriteRows().at(kWhip).xOrigin, 0);
    EXPECT_EQ(committed_content::PaintedBox(kWhip, 0, 0, 0).left, 0);
    // The melee swings and the psi swing's hit box, which draws itself, are
    // centred on the gun and sweep in front of it.
    for (int32_t index : {4709, 4710, kMeleeHitBox}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        committed_content::ExpectPlacement(row, 24, 24, 12, 12);
        EXPECT_EQ(row.kind.rfind("swing:", 0), 0u) << index;
        EXPECT_GE(committed_content::PaintedBox(index, row.frames - 1, 0, 0).left, 0) << index;
    }
}

}  // namespace pickup_art_test
}  // namespace
