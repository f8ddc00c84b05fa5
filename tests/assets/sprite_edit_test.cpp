// Sprites copied, merged, recoloured and saved at run time: frames read back
// from textures, nearest-neighbour scaling on merge, refusals for sprites
// from the data file, and PNG files written only inside the save area.
#include "tests/support/sprite_runtime_fixture.h"

#include "engine/assets/texture_page.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/file/file_bytes.h"
#include "tests/support/sprite_fixture.h"

namespace {

using image_fixtures::Rgba;

// Calls the sprite-editing builtins by name and then looks at the sprite table to see what they
// did. Pixels are read through Pixel, counts and sizes through Sprite_Data, and error texts
// through ReportOf. AddStrip supplies sprites whose frames have bitmaps, while TextureOnly and
// SpriteFixture_Add supply sprites without them, and several tests turn on that difference.
// Builtins take and return the sprite index as a double, so it is cast back to int32_t before the
// table is asked.
class SpriteEditTest : public SpriteRuntimeTest {
protected:
    // Goes straight to the frame's bitmap with no check, so the sprite must exist and have a
    // bitmap for that frame. A sprite from TextureOnly has to be duplicated before its pixels can
    // be read this way.
    uint32_t Pixel(int32_t index, int32_t frame, int x, int y) { return Sprite_Data(index)->bitmaps[frame]->Pixel(x, y); }
    // A sprite whose only frame lives on a texture (no bitmaps), as sprite_add_ext makes them.
    int32_t TextureOnly(int w, int h, uint32_t colour) {
        // Column 0 gets a colour of its own, so a frame read back shifted or mirrored shows at
        // pixel (0, 0) and not just a wrong fill.
        std::vector<uint8_t> pixels = image_fixtures::Pixels(w, h, [&](int x, int) { return x == 0 ? Rgba(1, 2, 3) : colour; });
        const int32_t texture = GR_Texture_Create(w, h, pixels.data(), pixels.size(), 6);
        const int32_t index = SpriteFixture_Add({.width = w, .height = h});
        CSprite* s = Sprite_Data(index);
        // The frame's entry and textureIds must name the same texture: the entry is how the frame
        // finds its pixels, the list is what the sprite holds. The array is left to the sprite;
        // the test does not free it.
        s->frameEntries[0]->texture = int16_t(texture);
        s->textureIds = new int32_t[1]{texture};
        s->textureCount = 1;
        return index;
    }
};

TEST_F(SpriteEditTest, DuplicateReadsFramesBackFromTheirTexture) {
    const int32_t source = TextureOnly(6, 3, Rgba(40, 50, 60));
    const double copy = Real("sprite_duplicate", {double(source)});
    ASSERT_GE(copy, 0);
    const CSprite* s = Sprite_Data(int32_t(copy));
    // An ASSERT, because Pixel indexes bitmaps[0] next and would read through a missing array if
    // the copy had none.
    ASSERT_EQ(s->bitmapCount, 1) << "the copy has bitmaps of its own";
    EXPECT_EQ(Pixel(int32_t(copy), 0, 0, 0), Rgba(1, 2, 3));
    EXPECT_EQ(Pixel(int32_t(copy), 0, 5, 2), Rgba(40, 50, 60));
    // The copy's frame has to use a texture other than the source's, so that the two sprites do
    // not depend on one texture.
    EXPECT_NE(TPageEntry_TextureId(s->frameEntries[0]), Sprite_Data(source)->textureIds[0]);
    EXPECT_EQ(Real("sprite_duplicate", {99.0}), -1);
}

TEST_F(SpriteEditTest, MergeScalesSourceFramesByNearestNeighbour) {
    const int32_t big = AddStrip(64, 64, 1, [](int, int, int) { return Rgba(9, 9, 9); });
    Write("bundle/small.png", Png(32, 32, [](int x, int) { return x < 16 ? Rgba(255, 0, 0) : Rgba(0, 0, 255); }));
    const int32_t small = Sprite_Add("small.png", 1, false, false, false, 0, 0, false);
    CallBuiltinByName("sprite_merge", {double(big), double(small)});
    // The merged frame is appended after the existing one and takes the destination's 64 x 64
    // size, so the source becomes frame 1.
    ASSERT_EQ(Sprite_Data(big)->frameCount, 2);
    // Stretching 32 columns to 64 makes column x read source column x / 2: 31 reads 15, the last
    // red one, and 32 reads 16, the first blue one. A blending filter would mix the two colours
    // here.
    EXPECT_EQ(Pixel(big, 1, 31, 10), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(big, 1, 32, 10), Rgba(0, 0, 255));
    EXPECT_EQ(Pixel(big, 1, 63, 63), Rgba(0, 0, 255));
}

TEST_F(SpriteEditTest, RefusalsLeaveSpritesUnchanged) {
    const int32_t fromFile = SpriteFixture_Add({.width = 4, .height = 4});
    // Setting this flag by hand is enough to make the fixture sprite count as one from the data
    // file. The other sprite is a valid source, so the refusal can come from the destination
    // alone.
    Sprite_Data(fromFile)->fromDataFile = true;
    const int32_t other = AddStrip(4, 4, 1, [](int, int, int) { return Rgba(1, 1, 1); });
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("sprite_merge", {double(fromFile), double(other)}); }),
              "sprite_merge() requires the destination sprite to have been either duplicated or loaded dynamically");
    EXPECT_EQ(Sprite_Data(fromFile)->frameCount, 1);
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("sprite_merge", {double(other), 55.0}); }),
              "Cannot merge to or from non-existing sprite");
    // The type is switched just for the next call and put back afterwards, so the sprite is later
    // used as the bitmap sprite it really is.
    Sprite_Data(other)->type = SPRITE_VECTOR;
    // The destination still carries the data-file flag, yet the report expected is about the
    // vector source.
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("sprite_assign", {double(fromFile), double(other)}); }),
              "sprite_assign: not supported for vector sprites - source sprite is a vector sprite");
    Sprite_Data(other)->type = SPRITE_BITMAP;
    // The test makes no surface for id 0, but the expected text concerns the destination, so that
    // check has to come before any complaint about the surface.
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("sprite_add_from_surface", {double(fromFile), 0.0, 0.0, 0.0, 4.0, 4.0, 0.0, 0.0}); }),
              "sprite_add_from_surface() requires the destination sprite to have been duplicated");
}

TEST_F(SpriteEditTest, AssignCopiesFramesAndAssigningToItselfChangesNothing) {
    const int32_t a = AddStrip(3, 2, 2, [](int f, int, int) { return Rgba(uint8_t(10 + f), 0, 0); });
    const int32_t b = AddStrip(5, 5, 1, [](int, int, int) { return Rgba(1, 1, 1); });
    // Destination first, source second: b goes from one 5 x 5 frame to the two 3 x 2 frames of a.
    CallBuiltinByName("sprite_assign", {double(b), double(a)});
    ASSERT_EQ(Sprite_Data(b)->frameCount, 2);
    EXPECT_EQ(Sprite_Data(b)->width, 3);
    // Red is 10 plus the frame number, so 11 shows that frame 1 came from frame 1 and the order
    // was kept.
    EXPECT_EQ(Pixel(b, 1, 0, 0), Rgba(11, 0, 0));
    EXPECT_STREQ(Sprite_GetName(b), ("__newsprite" + std::to_string(b)).c_str()) << "the destination keeps its name";
    // With source and destination the same, clearing the destination before copying would destroy
    // the frames about to be copied. Both frames and their colours must survive.
    CallBuiltinByName("sprite_assign", {double(a), double(a)});
    ASSERT_EQ(Sprite_Data(a)->frameCount, 2);
    EXPECT_EQ(Pixel(a, 1, 0, 0), Rgba(11, 0, 0));
}

TEST_F(SpriteEditTest, AlphaComesFromTheOtherSpritesBrightness) {
    const int32_t a = AddStrip(2, 1, 1, [](int, int, int) { return Rgba(200, 200, 200, 255); });
    const int32_t mask = AddStrip(2, 1, 1, [](int, int x, int) { return x == 0 ? Rgba(30, 60, 90) : Rgba(255, 255, 255); });
    CallBuiltinByName("sprite_set_alpha_from_sprite", {double(a), double(mask)});
    // Alpha is the top byte of a pixel. The expected value is the plain mean of the mask's
    // channels, (30 + 60 + 90) / 3 = 60; a luminance weighting or the largest channel would give
    // another number. It started at 255, so the change is visible.
    EXPECT_EQ(Pixel(a, 0, 0, 0) >> 24, 60u);
    EXPECT_EQ(Pixel(a, 0, 1, 0) >> 24, 255u);
}

TEST_F(SpriteEditTest, SavedFramesAreWrittenInsideTheSaveAreaOnly) {
    // Red encodes frame and column together as f * 100 + x, so one pixel tells both which frame
    // was written and whether its columns are in place.
    const int32_t index = AddStrip(3, 2, 2, [](int f, int x, int) { return Rgba(uint8_t(f * 100 + x), 7, 8); });
    // The name has a directory the test does not create, so the save has to make it.
    CallBuiltinByName("sprite_save", {double(index), 1.0, "shots/frame.png"});
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(File_ReadBytes(Path("save/shots/frame.png").string(), &bytes));
    DecodedImage image = PNG_Decode(bytes.data(), bytes.size(), false);
    ASSERT_EQ(image.width, 3);
    // Column 2 of row 1 in frame 1 gives 1 * 100 + 2 = 102.
    EXPECT_EQ(image_fixtures::PixelAt(image.pixels, 3, 2, 1), Rgba(102, 7, 8));

    CallBuiltinByName("sprite_save_strip", {double(index), "strip.png"});
    ASSERT_TRUE(File_ReadBytes(Path("save/strip.png").string(), &bytes));
    image = PNG_Decode(bytes.data(), bytes.size(), false);
    // The strip puts the two 3-pixel frames side by side, 6 columns in all. Column 4 is therefore
    // column 1 of frame 1, red 101.
    ASSERT_EQ(image.width, 6);
    EXPECT_EQ(image_fixtures::PixelAt(image.pixels, 6, 4, 0), Rgba(101, 7, 8));

    // The name climbs one level out of the save area, so a file written there would appear as
    // escaped.png beside the save folder. That is the place checked for its absence.
    CallBuiltinByName("sprite_save", {double(index), 0.0, "../escaped.png"});
    EXPECT_FALSE(std::filesystem::exists(Path("escaped.png")));
    EXPECT_NE(m_debug.Text().find("Unable to save image to \"../escaped.png\""), std::string::npos);

    // SpriteFixture_Add gives frame entries but no bitmaps. Both save builtins then log their own
    // message and leave no file behind.
    const int32_t noBitmaps = SpriteFixture_Add({.width = 2, .height = 2});
    CallBuiltinByName("sprite_save", {double(noBitmaps), 0.0, "none.png"});
    EXPECT_NE(m_debug.Text().find("sprite_save() failed - no bitmap data available"), std::string::npos);
    CallBuiltinByName("sprite_save_strip", {double(noBitmaps), "none.png"});
    EXPECT_NE(m_debug.Text().find("sprite_save_strip() failed - Missing bitmap data"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Path("save/none.png")));
}

}  // namespace

namespace {

// Adds surfaces with known contents to the editing fixture, so that captures can be compared pixel
// by pixel.
class SpriteSurfaceTest : public SpriteEditTest {
protected:
    // An rgba8 surface of w x h whose pixel (x, y) is colourAt(x, y).
    template <typename F>
    int32_t Surface(int w, int h, F colourAt) {
        const int32_t id = Surface_Create(w, h, -1, 6);
        const std::vector<uint8_t> pixels = image_fixtures::Pixels(w, h, colourAt);
        // The pixels go directly into the texture behind the surface, with no drawing involved, so
        // blending or filtering cannot alter the values. The surface must be created first, since
        // it supplies the texture.
        GR_Texture_WritePixels(pixels.data(), GR_Texture_Find(Surface_GetTexture(id))->texture, 0, 0, w, h);
        return id;
    }
};

TEST_F(SpriteSurfaceTest, SpritesAreMadeAndExtendedFromSurfaceRectangles) {
    // Red is ten times the column and green ten times the row, so a captured pixel names the
    // surface position it came from.
    const int32_t surface = Surface(8, 4, [](int x, int y) { return Rgba(uint8_t(x * 10), uint8_t(y * 10), 0); });
    const double made = Real("sprite_create_from_surface", {double(surface), 2.0, 1.0, 4.0, 2.0, 0.0, 0.0, 1.0, 1.0});
    ASSERT_TRUE(Sprite_Exists(int32_t(made)));
    const CSprite* s = Sprite_Data(int32_t(made));
    ASSERT_EQ(s->frameCount, 1);
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(s->xOrigin, 1);
    // The rectangle starts at (2, 1), so sprite pixel (0, 0) is surface pixel (2, 1) and (3, 1) is
    // (5, 2), giving red 50 and green 20.
    EXPECT_EQ(Pixel(int32_t(made), 0, 0, 0), Rgba(20, 10, 0));
    EXPECT_EQ(Pixel(int32_t(made), 0, 3, 1), Rgba(50, 20, 0));

    // A rectangle of another size is scaled to the sprite's frames.
    CallBuiltinByName("sprite_add_from_surface", {made, double(surface), 0.0, 0.0, 8.0, 4.0, 0.0, 0.0});
    ASSERT_EQ(Sprite_Data(int32_t(made))->frameCount, 2);
    EXPECT_EQ(Sprite_Data(int32_t(made))->bitmaps[1]->GetWidth(), 4);
    // The 8 x 4 rectangle shrinks by two to fit the 4 x 2 frame, so pixel (1, 0) reads surface
    // column 2, red 20.
    EXPECT_EQ(Pixel(int32_t(made), 1, 1, 0), Rgba(20, 0, 0));

    // No surface 99 exists. The returned index is valid all the same, so a caller must look at the
    // frame count to notice the failure.
    const double empty = Real("sprite_create_from_surface", {99.0, 0.0, 0.0, 4.0, 4.0, 0.0, 0.0, 0.0, 0.0});
    ASSERT_TRUE(Sprite_Exists(int32_t(empty))) << "a failed capture leaves an empty sprite";
    EXPECT_EQ(Sprite_Data(int32_t(empty))->frameCount, 0);
    // A rectangle far larger than the 8 x 4 surface also ends in a sprite without frames.
    const double huge = Real("sprite_create_from_surface", {double(surface), 0.0, 0.0, 100000.0, 100000.0, 0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(Sprite_Data(int32_t(huge))->frameCount, 0);
}

}  // namespace

namespace {

TEST_F(SpriteEditTest, DuplicateOfADataFileSpriteReadsItsTrimmedFrameBackFromThePage) {
    // An 8 x 4 page; the frame is the 2 x 4 block at page column 2, one
    // column into a 4 x 4 sprite (trimmed margins left and right).
    const std::vector<uint8_t> pixels = image_fixtures::Pixels(8, 4, [](int x, int y) { return Rgba(uint8_t(x), uint8_t(y), 200); });
    const int32_t page = GR_Texture_Create(8, 4, pixels.data(), pixels.size(), 6);
    // The block starts at page (2, 0), measures 2 x 4 and sits at offset (1, 0) in the 4 x 4
    // original. The entry is a local of the test that plays the part of one inside the data file,
    // so the sprite must not free it.
    TPageEntry entry{2, 0, 2, 4, 1, 0, 2, 4, 4, 4, int16_t(page)};
    auto* sprite = new CSprite();
    sprite->width = sprite->height = 4;
    sprite->frameCount = 1;
    sprite->frameEntries = new TPageEntry*[1]{&entry};
    sprite->frameEntryCount = 1;
    sprite->fromDataFile = true;
    const int32_t original = Sprite_Add(sprite, "spr_file");

    const int32_t copy = Sprite_Duplicate(original);
    ASSERT_GE(copy, 0);
    ASSERT_EQ(Sprite_Data(copy)->bitmapCount, 1);
    EXPECT_EQ(Sprite_Data(copy)->bitmaps[0]->GetWidth(), 4);
    EXPECT_EQ(Pixel(copy, 0, 0, 1), 0u) << "the trimmed margin is clear";
    // Sprite column x reads page column x - 1 + 2: column 1 is page column 2 and column 2 is page
    // column 3. Columns 0 and 3 lie outside the block, so they come out as 0.
    EXPECT_EQ(Pixel(copy, 0, 1, 1), Rgba(2, 1, 200));
    EXPECT_EQ(Pixel(copy, 0, 2, 3), Rgba(3, 3, 200));
    EXPECT_EQ(Pixel(copy, 0, 3, 0), 0u);
    // The copy needs entries of its own, since the original's entry belongs elsewhere and must
    // stay as it was.
    EXPECT_TRUE(Sprite_Data(copy)->ownsFrameEntries);
    EXPECT_EQ(Sprite_Data(original)->frameEntries[0], &entry) << "the original keeps the file's entry";

    // The copy accepts what the original refuses.
    const int32_t other = AddStrip(4, 4, 1, [](int, int, int) { return Rgba(1, 1, 1); });
    // An empty report means that nothing was refused: the copy did not inherit the data-file flag
    // that makes the original reject edits.
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("sprite_merge", {double(copy), double(other)}); }), "");
    EXPECT_EQ(Sprite_Data(copy)->frameCount, 2);
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("sprite_set_alpha_from_sprite", {double(original), double(other)}); }),
              "sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated");
}

}  // namespace
