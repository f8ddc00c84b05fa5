// Sprites: the SPRT loader on writer-made files (layouts, masks, damaged
// chunks), the table, masks, boxes, cull radius and the seams it fills.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/mask_provider.h"
#include "engine/object/instance.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/value_fixture.h"

namespace {

using datafile::SpriteRecord;

// Loads sprites from files built in memory, or adds them directly through the fixture, and checks
// the fields and the geometry worked out from them. Loaded sprites point into the bytes of the
// file, so the fixture holds the file in m_file for the length of a test. The sprite table, the
// data file state and the options are global, and TearDown resets the first two so that indices
// start from 0 again.
class SpriteTest : public ValueTest {
protected:
    void TearDown() override {
        m_file.reset();
        Assets_ResetState();
        DataFile_ResetState();
        ValueTest::TearDown();
    }
    // Makes the file on first use and returns the same one afterwards, so tests that add sprites
    // directly do not build one.
    SpriteFixtureFile& File() {
        if (!m_file) m_file = std::make_unique<SpriteFixtureFile>();
        return *m_file;
    }
    std::unique_ptr<SpriteFixtureFile> m_file;
};

// Box edges are inclusive, so the default box of a 10-pixel sprite ends at 9 and covers the whole
// frame.
SpriteRecord Record(const char* name, int32_t width, int32_t height) {
    SpriteRecord r;
    r.name = std::string(name);
    r.width = width;
    r.height = height;
    r.bboxRight = width - 1;
    r.bboxBottom = height - 1;
    return r;
}

// Offset of the data of chunk `tag` in a file image.
size_t ChunkData(const std::vector<uint8_t>& bytes, const char* tag) {
    // Starts after the 8-byte header of the outer chunk. Each chunk is a 4-byte tag, a 4-byte
    // length and the data, so the next one is 8 + length further on. The condition keeps the
    // header reads inside the buffer.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        uint32_t length;
        std::memcpy(&length, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], tag, 4) == 0) return at + 8;
        at += 8 + length;
    }
    // Marks the test as failed but does not stop it; the caller carries on with offset 0.
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return v;
}
// Overwrites four bytes in place and keeps the file's size, with no range check, so at + 4 must
// lie within the buffer.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }

TEST_F(SpriteTest, LoadsEntriesFramesAndStoredMasks) {
    SpriteRecord hero = Record("spr_hero", 10, 2);
    hero.xOrigin = 4;
    hero.yOrigin = 1;
    hero.bboxLeft = 1;
    hero.bboxTop = 0;
    hero.bboxRight = 9;
    hero.bboxBottom = 1;
    hero.collisionKind = 0;
    hero.bboxMode = 2;
    hero.playbackSpeed = 12.5f;
    hero.playbackSpeedType = 1;
    // One mask for three frames.
    hero.masks = {datafile::SpriteMaskFromRows(10, {"x........x", ".xx......."})};
    SpriteRecord legacy = Record("spr_old", 3, 4);
    legacy.extended = false;
    // The second record is empty, which leaves a hole at index 1: it counts as a slot but not as a
    // sprite, and the third sprite still gets index 2.
    ASSERT_TRUE(File().Load({hero, std::nullopt, legacy}, {3, 0, 2})) << DataFile_Error();

    EXPECT_EQ(Sprite_SlotCount(), 3);
    EXPECT_EQ(Sprite_Count(), 2);
    EXPECT_FALSE(Sprite_Exists(1));
    EXPECT_STREQ(Sprite_GetName(1), "<undefined>");
    EXPECT_EQ(Sprite_Find("spr_hero"), 0);
    EXPECT_EQ(Sprite_Find("spr_old"), 2);
    EXPECT_EQ(Sprite_Find("spr_HERO"), -1);

    const CSprite* s = Sprite_Data(0);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->name, "spr_hero");
    EXPECT_EQ(s->index, 0);
    EXPECT_TRUE(s->fromDataFile);
    EXPECT_EQ(s->type, SPRITE_BITMAP);
    EXPECT_EQ(s->frameCount, 3);
    EXPECT_EQ(s->width, 10);
    EXPECT_EQ(s->xOrigin, 4);
    EXPECT_EQ(s->collisionKind, 0);
    EXPECT_EQ(s->bboxMode, 2);
    EXPECT_FLOAT_EQ(s->bbox.left, 1);
    EXPECT_FLOAT_EQ(s->bbox.right, 9);
    EXPECT_FLOAT_EQ(s->playbackSpeed, 12.5f);
    EXPECT_EQ(s->playbackSpeedType, 1);
    ASSERT_EQ(s->frameEntryCount, 3);
    for (int32_t f = 0; f < 3; ++f) {
        ASSERT_NE(s->frameEntries[f], nullptr);
        EXPECT_EQ(s->frameEntries[f]->x, f) << "frame " << f << " points at its own page entry";
        // The entries are used where they lie in the loaded file and are not copied, so they last
        // only as long as the file does.
        EXPECT_TRUE(Wad_ContainsPointer(s->frameEntries[f]));
    }
    // Frame numbers wrap both ways: -1 of 3 is frame 2, and 4 of 3 is frame 1.
    EXPECT_EQ(s->GetFrameEntry(-1), s->frameEntries[2]);
    EXPECT_EQ(s->GetFrameTexture(4), reinterpret_cast<intptr_t>(s->frameEntries[1]));
    EXPECT_EQ(s->fileMaskCount, 1);
    EXPECT_FALSE(s->separateMasks);
    EXPECT_EQ(s->GetCollisionMask(2), s->GetCollisionMask(0)) << "every frame tests the first mask";
    const uint8_t* mask = s->GetCollisionMask(1);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask[0], 0x80);
    EXPECT_EQ(mask[1], 0x40) << "pixel (9, 0) is bit 6 of byte 1";
    EXPECT_TRUE(s->MaskBit(9, 0, mask));
    EXPECT_TRUE(s->MaskBit(2, 1, mask));
    EXPECT_FALSE(s->MaskBit(3, 1, mask));
    EXPECT_FALSE(s->MaskBit(10, 0, mask)) << "outside the frame";

    const CSprite* old = Sprite_Data(2);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->frameCount, 2);
    EXPECT_EQ(old->fileMasks, nullptr);
    // The farthest corner from (0, 0) is (3, 4), and the root of 9 + 16 is exactly 5.
    EXPECT_EQ(old->cullRadius, 5) << "origin (0, 0), 3 x 4";
}

TEST_F(SpriteTest, LayoutsByEntryVersionAndMajorVersion) {
    struct Case {
        const char* name;
        bool extended;
        int32_t entryVersion;
        uint32_t majorVersion;
        int32_t frames;
        int32_t expectedFrames;
        float expectedSpeed;
    };
    const Case cases[] = {
        {"extended v1", true, 1, 2, 2, 2, 15.0f},
        {"extended v2 (sequence word)", true, 2, 2, 2, 2, 15.0f},
        {"extended v3 (nine-slice word)", true, 3, 2, 1, 1, 15.0f},
        {"legacy with count", false, 0, 2, 3, 3, 30.0f},
        {"legacy count 0 repeats the word", false, 0, 2, 0, 0, 30.0f},
        {"legacy in a version-1 file", false, 0, 1, 2, 2, 30.0f},
        // Extended entries of older files have no frame list.
        {"extended in a version-1 file", true, 1, 1, 0, 0, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRecord r = Record("spr", 4, 4);
        r.extended = c.extended;
        r.entryVersion = c.entryVersion;
        // Tells the record writer which layout to use, and has to agree with the version given to
        // Load or the entry would be written one way and read another.
        r.majorVersion2 = c.majorVersion >= 2;
        // Chosen to differ from 30, the speed a sprite has when its entry carries none, so the
        // result shows whether the stored value was read.
        r.playbackSpeed = 15.0f;
        r.masks = {std::vector<uint8_t>(4, 0xF0)};
        {
            // A block of its own, so the file is gone before the next layout is loaded.
            SpriteFixtureFile file;
            ASSERT_TRUE(file.Load({r}, {c.frames}, c.majorVersion)) << DataFile_Error();
            const CSprite* s = Sprite_Data(0);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->frameCount, c.expectedFrames);
            EXPECT_FLOAT_EQ(s->playbackSpeed, c.expectedSpeed);
            EXPECT_EQ(s->fileMaskCount, 1);
            ASSERT_NE(s->GetCollisionMask(0), nullptr);
            // Byte 3 is the last of the four one-byte rows. If the loader took the frame list to
            // be longer or shorter than it is, the mask would start in the wrong place.
            EXPECT_EQ(s->GetCollisionMask(0)[3], 0xF0) << "the mask follows the frame list";
        }
    }
}

TEST_F(SpriteTest, NineSliceRecordGivesTheSpriteItsNineSlice) {
    SpriteRecord r = Record("spr_panel", 16, 16);
    r.entryVersion = 3;
    // The four borders, the enabled flag and five tile modes numbered 0 to 4. The values differ
    // within each group, so a reader that is one word off is noticed.
    r.nineSlice = std::array<int32_t, 10>{1, 2, 3, 4, 1, 0, 1, 2, 3, 4};
    EXPECT_TRUE(File().Load({r}, {1})) << DataFile_Error();
    const CSprite* s = Sprite_Data(Sprite_Find("spr_panel"));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->nineSlice, nullptr);
    EXPECT_EQ(s->nineSlice->left, 1);
    EXPECT_EQ(s->nineSlice->top, 2);
    EXPECT_EQ(s->nineSlice->right, 3);
    EXPECT_EQ(s->nineSlice->bottom, 4);
    EXPECT_TRUE(s->nineSlice->enabled);
    EXPECT_EQ(s->nineSlice->tileMode[1], 1);
    EXPECT_EQ(s->nineSlice->tileMode[4], 4);
}

TEST_F(SpriteTest, DamagedChunksFailTheLoadWithAMessage) {
    SpriteRecord r = Record("spr", 8, 2);
    // Eight pixels fill one byte, so a mask of two rows is two bytes, one mask for each frame.
    r.masks = {std::vector<uint8_t>(2, 0xFF), std::vector<uint8_t>(2, 0xFF)};
    const std::vector<uint8_t> good = SpriteFixtureFile::Bytes({r}, {2});
    const size_t chunk = ChunkData(good, "SPRT");
    // The chunk begins with the sprite count, followed by the offsets of the entries. The offsets
    // count from the start of the file, so this one can index the buffer directly.
    const uint32_t entry = U32At(good, chunk + 4);
    // Extended entry of a version-2 file: payload at entry + 76 (frame
    // count, two frame offsets, mask count).
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    };
    // With the frame count at entry + 76, the two frame offsets lie at + 80 and + 84 and the mask
    // count at + 88. Each case changes a single 32-bit word.
    const Case cases[] = {
        {"sprite count past the chunk", chunk, 0x10000000},
        {"entry offset outside the file", chunk + 4, uint32_t(good.size() - 8)},
        {"name outside the file", entry, uint32_t(good.size() + 100)},
        {"frame count past the file", entry + 76, 0x20000000},
        {"negative frame count", entry + 76, 0xFFFFFFF0u},
        {"frame entry outside the file", entry + 80, uint32_t(good.size() - 4)},
        {"masks past the file", entry + 88, 5000},
        {"unknown sprite type", entry + 64, 7},
        {"negative width", entry + 4, 0xFFFFFFFFu},
    };
    {
        SpriteFixtureFile file;
        // The undamaged bytes must load first; otherwise the failures below could have a cause
        // other than the changed word.
        ASSERT_TRUE(file.LoadBytes(good)) << DataFile_Error();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = good;
        PutU32(bad, c.at, c.value);
        SpriteFixtureFile file;
        EXPECT_FALSE(file.LoadBytes(bad));
        EXPECT_NE(std::string(DataFile_Error()).find("SPRT"), std::string::npos) << DataFile_Error();
        // The whole table has to be empty, so sprites read before the damage was found may not
        // remain either.
        EXPECT_EQ(Sprite_SlotCount(), 0) << "a refused chunk leaves no sprites";
    }
}

TEST_F(SpriteTest, SeparateMasksWrapTheFrameIndex) {
    const int32_t index = SpriteFixture_Add({.width = 3, .height = 1, .frames = 3,
                                             .masks = {{"x.."}, {".x."}, {"..x"}}});
    const CSprite* s = Sprite_Data(index);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->separateMasks);
    // With a mask for each frame the number wraps as it does for frames: -1 of 3 selects mask 2,
    // and 4 selects mask 1.
    EXPECT_EQ(s->GetCollisionMask(-1), s->generatedMasks[2].bits) << "frame -1 selects mask 2";
    EXPECT_EQ(s->GetCollisionMask(4), s->generatedMasks[1].bits);
    EXPECT_TRUE(s->MaskBit(2, 0, s->GetCollisionMask(-1)));
    // Without a mask even a point outside the 3 x 1 frame counts as set, whereas with a mask the
    // same point would be clear. Callers have to test against the box first.
    EXPECT_TRUE(s->MaskBit(5, 5, nullptr)) << "no mask: every pixel counts";
}

TEST_F(SpriteTest, MaskBoxFollowsScaleOriginAndCompatibility) {
    const int32_t index = SpriteFixture_Add({.width = 10, .height = 8, .xOrigin = 2, .yOrigin = 3,
                                             .bboxLeft = 1, .bboxTop = 2, .bboxRight = 6, .bboxBottom = 5});
    const CSprite* s = Sprite_Data(index);
    struct Case {
        float xscale, yscale;
        bool compatibility;
        SpriteBox box;
    };
    // Edges are taken relative to the origin, and the inclusive right and bottom gain one before
    // scaling: left 1 - 2 = -1, right 6 + 1 - 2 = 5, bottom 5 + 1 - 3 = 3. At x scale -2 these
    // become 2 and -10 and change places, so left stays the smaller. In compatibility mode the
    // extra one is left out, which gives 4 and 2.
    const Case cases[] = {
        {1, 1, false, {-1, -1, 5, 3}},
        {2, 1, false, {-2, -1, 10, 3}},
        {-2, 1, false, {-10, -1, 2, 3}},   // mirrored about the origin
        {1, -1, false, {-1, -3, 5, 1}},
        {1, 1, true, {-1, -1, 4, 2}},      // right and bottom one less
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xscale << " " << c.yscale << " " << c.compatibility);
        // The options are global, so the flags are set anew in each case and the compatibility bit
        // cannot carry over.
        Options_State().flags = c.compatibility ? (kOptionDefaultFlags | (1u << OPTION_COLLISION_COMPATIBILITY))
                                                : kOptionDefaultFlags;
        const SpriteBox box = s->ComputeBBox(c.xscale, c.yscale);
        EXPECT_FLOAT_EQ(box.left, c.box.left);
        EXPECT_FLOAT_EQ(box.top, c.box.top);
        EXPECT_FLOAT_EQ(box.right, c.box.right);
        EXPECT_FLOAT_EQ(box.bottom, c.box.bottom);
    }
}

TEST_F(SpriteTest, CullRadiusIsTheFarthestCornerRoundedUp) {
    struct Case {
        int32_t w, h, xo, yo, radius;
    };
    // A 10 x 10 sprite with its origin in the middle has corners at the root of 50, about 7.07, so
    // 8. An origin of -3 lies outside the sprite: the far corner is 7 across and 4 down, the root
    // of 65 is about 8.06, and the radius is 9.
    const Case cases[] = {{3, 4, 0, 0, 5}, {3, 4, 3, 4, 5}, {10, 10, 5, 5, 8}, {1, 1, 0, 0, 2}, {4, 4, -3, 0, 9}};
    for (const Case& c : cases) {
        CSprite sprite;
        sprite.width = c.w;
        sprite.height = c.h;
        sprite.xOrigin = c.xo;
        sprite.yOrigin = c.yo;
        sprite.ComputeCullRadius();
        EXPECT_EQ(sprite.cullRadius, c.radius) << c.w << "x" << c.h << " origin " << c.xo << "," << c.yo;
    }
}

TEST_F(SpriteTest, DeletedSlotsAreNeverReused) {
    const int32_t a = SpriteFixture_Add({.name = "spr_a"});
    const int32_t b = Sprite_NewEmpty();
    EXPECT_STREQ(Sprite_GetName(b), ("__newsprite" + std::to_string(b)).c_str());
    EXPECT_TRUE(Sprite_Delete(a));
    EXPECT_FALSE(Sprite_Delete(a));
    EXPECT_FALSE(Sprite_Exists(a));
    EXPECT_EQ(Sprite_Find("spr_a"), -1);
    EXPECT_STREQ(Sprite_GetName(a), "<undefined>");
    const int32_t c = SpriteFixture_Add({.name = "spr_a"});
    // The freed index a is passed over, so a number a script still holds for the deleted sprite
    // cannot come to mean another one. The name, in contrast, may be used again and now finds the
    // new sprite.
    EXPECT_EQ(c, b + 1) << "the next index after the old count";
    EXPECT_EQ(Sprite_Find("spr_a"), c);
    EXPECT_EQ(Sprite_Count(), 2);
    EXPECT_EQ(Sprite_Data(-1), nullptr);
    EXPECT_EQ(Sprite_Data(99), nullptr);
}

TEST_F(SpriteTest, FrameTexturesAndBoundsOutOfRange) {
    const int32_t index = SpriteFixture_Add({.width = 4, .height = 6, .frames = 2});
    CSprite* s = Sprite_Data(index);
    const SpriteBox inside = s->GetFrameBounds(1);
    EXPECT_FLOAT_EQ(inside.right, 4);
    EXPECT_FLOAT_EQ(inside.bottom, 6);
    // Bounds do not wrap the frame number as textures do: frame 2 of 2 gives a box of zeros.
    const SpriteBox outside = s->GetFrameBounds(2);
    EXPECT_FLOAT_EQ(outside.right, 0);
    EXPECT_FLOAT_EQ(outside.bottom, 0);
    s->type = SPRITE_VECTOR;
    EXPECT_EQ(s->GetFrameTexture(0), -1);
    // A sprite without frames has nothing to wrap the number into, so the result is -1, as it is
    // for a vector sprite.
    CSprite empty;
    EXPECT_EQ(empty.GetFrameTexture(0), -1);
}

TEST_F(SpriteTest, WrapFrameMatchesTheFloatingModulo) {
    EXPECT_FLOAT_EQ(Math_WrapFrame(2.5f, 4), 2.5f);
    EXPECT_FLOAT_EQ(Math_WrapFrame(5.5f, 4), 1.5f);
    // A negative number counts back from the end, -1 + 4 = 3, where the plain C++ remainder would
    // stay at -1. A frame count of 0 returns the number unchanged, since nothing can be divided by
    // it.
    EXPECT_FLOAT_EQ(Math_WrapFrame(-1.0f, 4), 3.0f);
    EXPECT_FLOAT_EQ(Math_WrapFrame(-7.0f, 0), -7.0f);
}

TEST_F(SpriteTest, InstallPointsTheSeamsOfCollisionInstancesAndRooms) {
    // Sprite_Install changes global hook lists, so a copy is kept to put back at the end.
    const DataFileHookLists savedLists = DataFile_HookLists();
    // The masks' provider the start-up installs (Mask_InstallProvider).
    ProviderScope<IMaskProvider> engineMasks{Mask_SetProvider, &Mask_EngineProvider()};
    Sprite_Install();
    const int32_t index = SpriteFixture_Add({.width = 8, .height = 4, .xOrigin = 1, .frames = 5,
                                             .collisionKind = 0, .playbackSpeed = 2.0f, .playbackSpeedType = 1});
    CollisionSpriteMask mask;
    IMaskProvider& masks = Mask_Provider();
    EXPECT_TRUE(masks.SpriteMask(index, &mask));
    EXPECT_EQ(mask.frameCount, 5);
    EXPECT_EQ(mask.xOrigin, 1);
    EXPECT_FLOAT_EQ(mask.maskRight, 7);
    EXPECT_EQ(mask.collisionKind, 0);
    EXPECT_EQ(mask.width, 8);
    EXPECT_FALSE(mask.nineSlice);
    EXPECT_FALSE(masks.SpriteMask(index + 1, &mask));
    const int32_t masked = SpriteFixture_Add({.width = 9, .height = 2, .frames = 2, .masks = {{"x", "x"}, {".x"}}});
    CollisionFrameMask bits;
    ASSERT_TRUE(masks.FrameMask(masked, -1, &bits));
    // The provider passes on the sprite's own mask bits and not a copy, so they are good only
    // while the sprite keeps its masks. Frame -1 of 2 wraps to 1.
    EXPECT_EQ(bits.bits, Sprite_Data(masked)->generatedMasks[1].bits);
    // Nine pixels need two bytes per row, and two rows make four.
    EXPECT_EQ(bits.size, 4u) << "two rows of two bytes";
    // False with a null pointer means that the whole frame is solid, not that the sprite is
    // missing.
    EXPECT_FALSE(masks.FrameMask(index, 0, &bits)) << "no mask: every pixel set";
    EXPECT_EQ(bits.bits, nullptr);
    CollisionBox sliced;
    EXPECT_FALSE(masks.NineSliceBox(masked, 1, 1, &sliced));
    InstanceSpriteInfo info;
    ASSERT_TRUE(Sprite_InstanceInfo(index, &info));
    EXPECT_EQ(info.frameCount, 5);
    EXPECT_FLOAT_EQ(info.playbackSpeed, 2.0f);
    EXPECT_EQ(info.speedType, 1);
    EXPECT_FALSE(info.skeletal);
    ASSERT_NE(ChunkLoaders_Find(ChunkTag("SPRT")), nullptr);
    EXPECT_EQ(ChunkLoaders_Find(ChunkTag("SPRT"))->mainPass, Sprite_LoadChunk);
    DataFile_ResetState();
    // Put back after the reset, so whatever the reset does to the lists does not carry into later
    // tests.
    DataFile_HookLists() = savedLists;
}

}  // namespace

namespace {

TEST_F(SpriteTest, NineSliceStretchesTheMaskBox) {
    const int32_t index = SpriteFixture_Add({.width = 10, .height = 10, .bboxLeft = 1, .bboxTop = 1,
                                             .bboxRight = 8, .bboxBottom = 8});
    CSprite* s = Sprite_Data(index);
    CNineSliceData* nine = NineSlice_Create();
    // Borders of 2 on a 10-pixel sprite leave a middle of 6, the only part that stretches.
    nine->left = nine->top = nine->right = nine->bottom = 2;
    nine->enabled = true;
    s->SetNineSlice(nine);
    // Horizontally 20 wide: borders stay 2, the middle stretches to 16.
    SpriteBox box = s->ComputeBBox(2, 1);
    EXPECT_FLOAT_EQ(box.left, 1);
    EXPECT_FLOAT_EQ(box.top, 1);
    // The box ends at 8 + 1 = 9, inside the right border and 1 pixel from the edge, so at 20 wide
    // it ends at 20 - 1 = 19. Plain scaling would give 18, and 2 in place of 1 on the left.
    EXPECT_FLOAT_EQ(box.right, 19);
    EXPECT_FLOAT_EQ(box.bottom, 9);
    // A box from 0 with its far edges at size - 1 scales plainly.
    s->bbox = SpriteBox{0, 0, 8, 8};
    box = s->ComputeBBox(2, 1);
    // Plain scaling doubles the end of the box, (8 + 1) * 2 = 18, where the border rule would have
    // given 19. The y scale is 1, so the bottom stays at 9.
    EXPECT_FLOAT_EQ(box.right, 18);
    EXPECT_FLOAT_EQ(box.bottom, 9);
}

}  // namespace
