// The characters: each stands on the bottom row, where its origin puts the
// ground, stays inside its picture as it bobs, and blinks in its idle frames;
// the characters of the tables use the kinds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/npc_art.h"

namespace {
namespace npc_art_test {

TEST(NpcArtTest, CharactersStandOnTheGroundAndMoveWhileIdle) {
    for (int32_t index = 7400; index <= 7412; ++index) {
        SCOPED_TRACE(index);
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        ASSERT_TRUE(content::Art_IsNpcKind(row.kind)) << row.kind;
        committed_content::ExpectPlacement(row, 16, 32, 8, 32);
        std::set<std::vector<uint8_t>> frames;
        for (int32_t f = 0; f < row.frames; ++f) {
            const committed_content::Box box = committed_content::PaintedBox(index, f, 0, 0);
            EXPECT_EQ(box.bottom, 0) << "on the ground, frame " << f;
            EXPECT_GE(box.top, -32);
            frames.insert(committed_content::Frame(index, f).rgba);
        }
        EXPECT_GE(frames.size(), 3u) << "it bobs and blinks";
    }
    content::Picture untouched;
    EXPECT_FALSE(content::Art_NpcFrame("npc:alien:4AA0A0", 16, 32, 0, &untouched));
    EXPECT_FALSE(content::Art_NpcFrame("npc:robot:4AA0A", 16, 32, 0, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

// An online player's body is a person; each held key's frame lights one lamp
// of its own and nothing else.
TEST(NpcArtTest, AnOnlinePlayerLightsOneLampAKey) {
    content::Picture body, person;
    ASSERT_TRUE(content::Art_NpcFrame("npc:online:4AA0E0", 16, 32, 0, &body));
    ASSERT_TRUE(content::Art_NpcFrame("npc:person:4AA0E0", 16, 32, 0, &person));
    EXPECT_EQ(body.rgba, person.rgba);
    std::set<std::vector<uint8_t>> lamps;
    for (int32_t key = 1; key <= 10; ++key) {
        content::Picture lamp;
        ASSERT_TRUE(content::Art_NpcFrame("npc:online:4AA0E0", 16, 32, key, &lamp));
        EXPECT_EQ(committed_content::PaintedPixels(lamp), 4) << key;
        lamps.insert(lamp.rgba);
    }
    EXPECT_EQ(lamps.size(), 10u) << "every key has a lamp of its own";
    EXPECT_TRUE(content::Art_IsNpcKind(committed_content::SpriteRows().at(8059).kind));
}

// A character under repair shows its progress over its head, full at the last
// step; the broken and repaired characters share one box, and the destroyed
// one lies on the same ground.
TEST(NpcArtTest, ARepairShowsItsProgressAndKeepsTheBox) {
    int32_t lit = -1;
    for (int32_t f = 0; f <= content::kRepairSteps; ++f) {
        content::Picture p;
        ASSERT_TRUE(content::Art_NpcFrame("npc:repair:6A6A70", 16, 32, f, &p));
        int32_t n = 0;
        for (int32_t x = 0; x < 16; ++x) n += p.At(x, 1) == 0x60F090FFu;
        EXPECT_GT(n, lit) << f;
        lit = n;
    }
    EXPECT_EQ(lit, 12) << "full at the last step";
    const content::SpriteRow& broken = committed_content::SpriteRows().at(950);
    for (int32_t index : {848, 79})
        committed_content::ExpectPlacement(committed_content::SpriteRows().at(index), broken.width, broken.height,
                                           broken.xOrigin, broken.yOrigin);
    const content::SpriteRow& destroyed = committed_content::SpriteRows().at(75);
    EXPECT_EQ(destroyed.yOrigin, destroyed.height) << "the wreck lies on the same ground";
    EXPECT_EQ(destroyed.xOrigin * 2, destroyed.width);
    EXPECT_EQ(committed_content::SpriteRows().at(848).frames, content::kRepairSteps + 1);
}

}  // namespace npc_art_test
}  // namespace
