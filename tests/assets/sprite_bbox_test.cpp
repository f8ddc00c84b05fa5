// Sprite boxes by box mode and collision masks made at run time: precise
// masks from frames, ellipses and diamonds in the box, the alpha tolerance,
// and the builtins that ask for them.
#include "tests/support/sprite_runtime_fixture.h"

#include "tests/support/sprite_fixture.h"

namespace {

using image_fixtures::Rgba;

class SpriteBBoxTest : public SpriteRuntimeTest {
protected:
    // Builds one string per pixel row, top to bottom, with '#' where the mask bit is set. It
    // covers the whole frame, so a bit set outside the box shows up as a mismatch too.
    static std::vector<std::string> Rows(const CSprite& s, int32_t frame) {
        std::vector<std::string> rows;
        const uint8_t* bits = s.GetCollisionMask(frame);
        for (int32_t y = 0; y < s.height; ++y) {
            std::string row;
            for (int32_t x = 0; x < s.width; ++x) row += s.MaskBit(x, y, bits) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // A 10 x 10 sprite of `frames` frames whose frame f is opaque on column f + 1
    // only (the black around it removed as background).
    int32_t Columns(int frames) {
        // The colour depends on the column alone, so row 0 can stand for every row in later
        // checks. Frame 0 fills column 1 and frame 2 column 3; more than 9 frames would need a
        // column past the right edge.
        return AddStrip(10, 10, frames, [](int f, int x, int) { return x == f + 1 ? Rgba(5, 5, 5) : Rgba(0, 0, 0, 0); }, true);
    }
};

TEST_F(SpriteBBoxTest, EllipseAndDiamondMasksFillTheBox) {
    const int32_t index = Columns(1);
    ASSERT_GE(index, 0);
    // The arguments after the index are separate masks, box mode, left, top, right, bottom, kind
    // and tolerance. Mode 1 takes the full frame, which is why the four zero edges do not shrink
    // the ellipse.
    CallBuiltinByName("sprite_collision_mask", {double(index), 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0});
    const std::vector<std::string> ellipse = {
        "...####...", ".########.", ".########.", "##########", "##########",
        "##########", "##########", ".########.", ".########.", "...####...",
    };
    EXPECT_EQ(Rows(*Sprite_Data(index), 0), ellipse);
    EXPECT_EQ(Sprite_Data(index)->collisionKind, 1);
    // Box edges are inclusive: 2 to 6 is five pixels, so the diamond is centred on column 4, row 4
    // and its rows grow 1, 3, 5 and shrink again.
    CallBuiltinByName("sprite_collision_mask", {double(index), 1.0, 2.0, 2.0, 2.0, 6.0, 6.0, 3.0, 0.0});
    const std::vector<std::string> diamond = {
        "..........", "..........", "....#.....", "...###....", "..#####...",
        "...###....", "....#.....", "..........", "..........", "..........",
    };
    EXPECT_EQ(Rows(*Sprite_Data(index), 0), diamond);
    CallBuiltinByName("sprite_collision_mask", {double(index), 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0});
    EXPECT_EQ(Sprite_Data(index)->generatedMaskCount, 0) << "rectangles need no mask";
    EXPECT_EQ(Sprite_Data(index)->collisionKind, 0);
}

TEST_F(SpriteBBoxTest, MaskRowsOfATenPixelFrameKeepTheirPaddingClear) {
    const int32_t index = AddStrip(10, 2, 1, [](int, int, int) { return Rgba(1, 1, 1); }, false);
    CallBuiltinByName("sprite_collision_mask", {double(index), 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    const CSprite* s = Sprite_Data(index);
    ASSERT_EQ(s->generatedMaskCount, 1);
    // Each row starts on a whole byte: 10 pixels take 2 bytes, so 2 rows take 4. The leftmost
    // pixel uses the highest bit, which puts pixels 8 and 9 at 0x80 + 0x40 = 0xC0.
    ASSERT_EQ(s->generatedMasks[0].byteSize, 4);
    EXPECT_EQ(s->generatedMasks[0].bits[0], 0xFF);
    EXPECT_EQ(s->generatedMasks[0].bits[1], 0xC0) << "the last 6 bits stay 0";
}

TEST_F(SpriteBBoxTest, SharedMasksAddFrameZeroToEveryFrame) {
    const int32_t index = Columns(3);
    CallBuiltinByName("sprite_collision_mask", {double(index), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    const CSprite& s = *Sprite_Data(index);
    EXPECT_EQ(s.bbox.left, 1);
    EXPECT_EQ(s.bbox.right, 3) << "automatic box over every frame";
    // With shared masks, frame 2 has its own column 3 plus column 1 of frame 0. Column 2 of frame
    // 1 stays clear, so the frames are not all merged.
    EXPECT_EQ(Rows(s, 2)[0], ".#.#......");
    CallBuiltinByName("sprite_collision_mask", {double(index), 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(Rows(*Sprite_Data(index), 2)[0], "...#......");
}

TEST_F(SpriteBBoxTest, ToleranceLimitsTheAutomaticBoxAndEntriesCropToOpaquePixels) {
    // Columns 0 and 1 are faint, 2 to 4 solid and 5 to 7 empty, so the collision box and the
    // drawing crop must come out different.
    const int32_t index = AddStrip(8, 4, 1, [](int, int x, int) {
        return x < 2 ? Rgba(9, 9, 9, 40) : x < 5 ? Rgba(9, 9, 9, 255) : Rgba(9, 9, 9, 0);
    });
    // The second pass starts from an entry that is already cropped, so a crop applied on top of a
    // crop would shift these numbers.
    for (int repeat = 0; repeat < 2; ++repeat) {
        CallBuiltinByName("sprite_collision_mask", {double(index), 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 100.0});
        const CSprite& s = *Sprite_Data(index);
        EXPECT_EQ(s.bbox.left, 2) << "alpha 40 is not above the tolerance";
        EXPECT_EQ(s.bbox.right, 4);
        const TPageEntry& e = *s.frameEntries[0];
        EXPECT_EQ(e.xOffset, 0) << "alpha 40 is still opaque for drawing";
        EXPECT_EQ(e.cropWidth, 5);
        EXPECT_EQ(e.x, 0) << "doing it again gives the same entry";
    }
    CallBuiltinByName("sprite_collision_mask", {double(index), 1.0, 2.0, -5.0, 1.0, 50.0, 2.0, 1.0, 0.0});
    EXPECT_EQ(Sprite_Data(index)->bbox.left, 0);
    EXPECT_EQ(Sprite_Data(index)->bbox.right, 7) << "a manual box is limited to the frame";
}

TEST_F(SpriteBBoxTest, BoxModesAndManualBoxes) {
    const int32_t index = Columns(1);
    const double s = index;
    CallBuiltinByName("sprite_set_bbox", {s, 1.0, 1.0, 3.0, 3.0});
    EXPECT_EQ(Sprite_Data(index)->bbox.right, 1) << "automatic mode ignores a manual box";
    CallBuiltinByName("sprite_set_bbox_mode", {s, 1.0});
    EXPECT_EQ(Sprite_Data(index)->bbox.right, 9);
    CallBuiltinByName("sprite_set_bbox_mode", {s, 7.0});
    EXPECT_EQ(Sprite_Data(index)->bboxMode, 1) << "unknown modes are ignored";
    CallBuiltinByName("sprite_set_bbox_mode", {s, 2.0});
    CallBuiltinByName("sprite_set_bbox", {s, 1.0, 2.0, 3.0, 4.0});
    EXPECT_EQ(Sprite_Data(index)->bbox.bottom, 4);
    // Going back to automatic has to find the box from the pixels again, since the manual box
    // replaced it; the right edge drops from 3 to 1.
    CallBuiltinByName("sprite_set_bbox_mode", {s, 0.0});
    EXPECT_EQ(Sprite_Data(index)->bbox.left, 1);
    EXPECT_EQ(Sprite_Data(index)->bbox.right, 1) << "automatic: the opaque column";
}

TEST_F(SpriteBBoxTest, DataFileSpritesKeepTheirStoredMasks) {
    const int32_t index = SpriteFixture_Add({.width = 4, .height = 1, .masks = {{"#..#"}}});
    // A sprite whose entries are shared with the data file is left alone.
    CSprite* s = Sprite_Data(index);
    s->ownsFrameEntries = false;
    // An ellipse normally needs a generated mask, so a count of 0 shows that the call made none
    // for this sprite.
    CallBuiltinByName("sprite_collision_mask", {double(index), 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0});
    s->ownsFrameEntries = true;
    EXPECT_EQ(s->generatedMaskCount, 0);
}

}  // namespace
