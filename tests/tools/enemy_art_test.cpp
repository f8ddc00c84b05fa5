// Enemy robots: each looks right, the way an unturned sprite faces, so that
// turning it looks left; a firing picture adds its flash ahead of the body;
// the knock-down sparks flicker; the common enemies of the tables use them.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/enemy_art.h"

namespace {
namespace enemy_art_test {

using committed_content::ColumnOf;
using content::Picture;

Picture EnemyFrame(const std::string& kind, int32_t frame = 0) {
    Picture p;
    EXPECT_TRUE(content::Art_EnemyFrame(kind, 16, 16, frame, &p)) << kind;
    return p;
}

TEST(EnemyArtTest, EnemiesLookRightAndFireAhead) {
    for (const char* shape : {"walker", "walkerfire", "crawler", "fly", "explorer", "explorerfire", "blaster",
                              "blasterfire", "burner", "burnerfire"}) {
        const Picture p = EnemyFrame(std::string("enemy:") + shape + ":8A6A3A");
        EXPECT_GT(ColumnOf(p, content::kEnemyEye), 8) << shape << ": the eye is on the right";
    }
    EXPECT_EQ(ColumnOf(EnemyFrame("enemy:walker:8A6A3A"), content::kEnemyFlash), -1);
    EXPECT_GT(ColumnOf(EnemyFrame("enemy:walkerfire:8A6A3A"), content::kEnemyFlash), 12) << "the muzzle's flash";
    EXPECT_EQ(ColumnOf(EnemyFrame("enemy:blaster:4A6A9A"), content::kEnemyFlash), -1);
    EXPECT_GT(ColumnOf(EnemyFrame("enemy:blasterfire:4A6A9A"), content::kEnemyFlash), 13) << "the cannon's flash";
    EXPECT_EQ(ColumnOf(EnemyFrame("enemy:burner:A05A3A"), content::kEnemyFlash), -1);
    EXPECT_GT(ColumnOf(EnemyFrame("enemy:burnerfire:A05A3A"), content::kEnemyFlash), 13) << "the nozzle's flame";
    EXPECT_NE(EnemyFrame("enemy:explorer:9A9AA8").rgba, EnemyFrame("enemy:explorerfire:9A9AA8").rgba);
    EXPECT_NE(EnemyFrame("enemy:down:6A6A70", 0).rgba, EnemyFrame("enemy:down:6A6A70", 1).rgba) << "sparks flicker";
    for (const char* kind : {"enemy:walker", "enemy:walker:8A6A3", "enemy:tank:8A6A3A", "enemies:fly:8A6A3A"}) {
        EXPECT_FALSE(content::Art_IsEnemyKind(kind)) << kind;
        Picture untouched;
        EXPECT_FALSE(content::Art_EnemyFrame(kind, 16, 16, 0, &untouched));
        EXPECT_EQ(untouched.width, 0);
    }
}

// The autogun hangs from the top row of its picture and puts its barrel out
// further as it opens; open, it flashes on every other frame.
TEST(EnemyArtTest, TheAutogunOpensAndFires) {
    auto barrel = [](int32_t index, int32_t frame) {
        return committed_content::PaintedBox(index, frame, 0, 0).bottom;
    };
    EXPECT_LT(barrel(654, 0), barrel(657, 0)) << "opening reaches lower than closed";
    EXPECT_LT(barrel(657, 0), barrel(660, 1)) << "open reaches lower still";
    EXPECT_EQ(barrel(657, 0), barrel(658, 0)) << "opening and closing meet half way";
    EXPECT_GE(ColumnOf(committed_content::Frame(660, 0), content::kEnemyFlash), 0);
    EXPECT_LT(ColumnOf(committed_content::Frame(660, 1), content::kEnemyFlash), 0);
    for (int32_t index : {654, 657, 658, 660, 713}) {
        EXPECT_EQ(committed_content::PaintedBox(index, 0, 0, 0).top, 0) << index << " hangs from its place";
        committed_content::ExpectPlacement(committed_content::SpriteRows().at(index), 16, 16, 8, 0);
    }
}

// The wheeler's spokes turn a quarter of their spacing a frame, so its four
// frames differ and the fourth leads back into the first; the spawner's core
// glows up to the middle of its eight frames and down again.
TEST(EnemyArtTest, TheWheelerTurnsAndTheSpawnerGlows) {
    for (int32_t f = 1; f < 4; ++f)
        EXPECT_NE(EnemyFrame("enemy:wheeler:9A8A5A", f).rgba, EnemyFrame("enemy:wheeler:9A8A5A", f - 1).rgba) << f;
    EXPECT_EQ(EnemyFrame("enemy:wheeler:9A8A5A", 4).rgba, EnemyFrame("enemy:wheeler:9A8A5A", 0).rgba);
    auto core = [](int32_t f) { return committed_content::Rgba(EnemyFrame("enemy:spawner:6A7A8A", f), 7, 8); };
    EXPECT_NE(core(0), core(4)) << "brightest half way";
    EXPECT_EQ(core(1), core(7)) << "and back down the same way";
    EXPECT_EQ(core(3), core(5));
}

// The walker, crawler, fly, explorer and blaster of the enemy set-up, their
// firing pictures, the wheeler, the spawner, the wrecks and the default
// knock-down keep the size and origin their code places them by; the blaster
// turns about its middle as its firing picture and its wreck do.
TEST(EnemyArtTest, TheCommonEnemiesOfTheTablesAreRobots) {
    struct Row {
        int32_t index, xOrigin, yOrigin;
    };
    for (const Row& r : {Row{607, 8, 0}, Row{677, 8, 0}, Row{670, 8, 0}, Row{604, 0, 0}, Row{596, 0, 0},
                         Row{676, 8, 0}, Row{708, 8, 0}, Row{714, 8, 8}, Row{612, 8, 0}, Row{679, 8, 0},
                         Row{716, 8, 0}, Row{593, 8, 0}, Row{642, 8, 8}, Row{1333, 8, 8}, Row{643, 8, 8},
                         Row{613, 8, 0}}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(r.index);
        EXPECT_TRUE(content::Art_IsEnemyKind(row.kind)) << r.index;
        committed_content::ExpectPlacement(row, 16, 16, r.xOrigin, r.yOrigin);
    }
}

// The rest of the enemy set-up, the guardians among them, is drawn with the
// same robots in colours of their own: flying ones as saucers, crawling ones
// low, the rest on legs, and every wreck as scrap.
TEST(EnemyArtTest, TheGuardiansAndTheRestOfTheTablesAreRobots) {
    struct Row {
        int32_t index;
        const char* shape;
    };
    for (const Row& r : {Row{185, "blaster"}, Row{1137, "explorer"}, Row{764, "explorer"}, Row{1554, "explorer"},
                         Row{867, "crawler"}, Row{727, "crawler"}, Row{625, "walker"}, Row{666, "blasterfire"},
                         Row{443, "wreck"}, Row{668, "wreck"}, Row{910, "wreck"}}) {
        const std::string& kind = committed_content::SpriteRows().at(r.index).kind;
        EXPECT_TRUE(content::Art_IsEnemyKind(kind)) << r.index << " " << kind;
        EXPECT_EQ(kind.rfind(std::string("enemy:") + r.shape + ":", 0), 0u) << r.index << " " << kind;
    }
    EXPECT_NE(committed_content::SpriteRows().at(185).kind, committed_content::SpriteRows().at(732).kind)
        << "guardians differ in colour";
}

// An enemy that changes sprites for a turn or a phase (the walker's turn, the
// ghost shell waking, awake and falling asleep, the clone's pose, the mirror
// guardian appearing, vanishing and spawning) keeps its look and its box.
TEST(EnemyArtTest, TurnsAndPhasesKeepTheEnemysLookAndBox) {
    struct Pair {
        int32_t base, other;
    };
    for (const Pair& p : {Pair{607, 1371}, Pair{673, 672}, Pair{673, 675}, Pair{673, 671}, Pair{898, 1445},
                          Pair{780, 787}, Pair{780, 1320}, Pair{774, 773}}) {
        const content::SpriteRow& base = committed_content::SpriteRows().at(p.base);
        const content::SpriteRow& other = committed_content::SpriteRows().at(p.other);
        EXPECT_EQ(other.kind, base.kind) << p.other;
        committed_content::ExpectPlacement(other, base.width, base.height, base.xOrigin, base.yOrigin);
    }
    const content::SpriteRow& frozen = committed_content::SpriteRows().at(674);
    EXPECT_TRUE(content::Art_IsEnemyKind(frozen.kind));
    EXPECT_NE(frozen.kind, committed_content::SpriteRows().at(673).kind) << "the frozen shell is iced";
}

}  // namespace enemy_art_test
}  // namespace
