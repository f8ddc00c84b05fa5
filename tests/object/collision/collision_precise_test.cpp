// Per-pixel collision tests: pairs of precise masks in both modes, one mask
// against points, rectangles, segments and ellipses, mirrored and turned
// masks, and scales that must not reach a conversion or a division.
#include <limits>
#include <string>
#include <vector>

#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/instance.h"
#include "tests/object/collision/collision_fixture.h"

namespace {

// Checks per-pixel collision answers against four small masks whose set pixels are known, so each
// expected hit can be worked out by hand. The fixture registers the masks as sprites before each
// test. Tests then either place instances and ask the instance-level queries, or take a mask view
// and call the mask functions directly with position, scale and angle. Many tests repeat under
// both compatibility settings, because the two modes sample pairs of masks differently.
constexpr int32_t kDiamond = 10;  // 8 x 8 precise diamond
constexpr int32_t kFull = 11;     // 16 x 16 precise, no bitmap
constexpr int32_t kColumn = 12;   // 8 x 8 precise, only column 0 set
constexpr int32_t kDot = 13;      // 1 x 1 precise, set

// Kept so that the flat segment test can derive its expected answers from the same rows that the
// diamond sprite is built from.
const std::vector<std::string> kDiamondRows = DiamondMask().rows;

class CollisionPreciseTest : public CollisionTest {
protected:
    void SetUp() override {
        CollisionTest::SetUp();
        AddMaskSprite(kDiamond, DiamondMask());
        // Size and rows keep their defaults here: 16 x 16 and no rows, which gives a precise mask
        // without a bitmap.
        TestMaskSprite full;
        full.kind = COLLISION_KIND_PRECISE;
        AddMaskSprite(kFull, full);
        // Starts from the diamond to inherit its size and precise kind; only the rows are
        // replaced.
        TestMaskSprite column = DiamondMask();
        column.rows.assign(8, "#.......");
        AddMaskSprite(kColumn, column);
        TestMaskSprite dot;
        dot.width = dot.height = 1;
        dot.kind = COLLISION_KIND_PRECISE;
        dot.rows = {"#"};
        AddMaskSprite(kDot, dot);
    }
    static CollisionMaskView View(int32_t sprite) {
        CollisionMaskView view;
        // A failed lookup marks the test as failed but does not stop it, so the view is still
        // returned.
        EXPECT_TRUE(CollisionMask_Get(sprite, 0, &view));
        return view;
    }
};

// Offsets are chosen around the diamond's clear corners. At (7, 0) column 7 of one mask meets
// column 0 of the other in the same rows, a hit. At (7, 3) the second mask's column 0 is set in
// room rows 6 and 7, while the first's column 7 is set in rows 3 and 4, so the boxes overlap
// without a hit.
TEST_F(CollisionPreciseTest, MasksCollideOnlyWhereBothHaveASetPixel) {
    struct Case {
        float bx, by;
        bool hit;
    } cases[] = {
        {0, 0, true}, {4, 4, true}, {6, 6, false}, {7, 0, true}, {7, 3, false}, {-6, 6, false}, {0, 7, true},
    };
    for (bool compat : {false, true}) {
        SetCompat(compat);
        for (const Case& c : cases) {
            CInstance* a = Make(kDiamond, 0, 0);
            CInstance* b = Make(kDiamond, c.bx, c.by);
            EXPECT_EQ(Collision_Instance(a, b, true), c.hit) << c.bx << "," << c.by << " compat " << compat;
            // The answer must not depend on which instance comes first.
            EXPECT_EQ(Collision_Instance(b, a, true), c.hit);
            Instance_DestroyOne(a);
            Instance_DestroyOne(b);
        }
    }
}

TEST_F(CollisionPreciseTest, AFrameWithoutBitmapCountsEveryPixel) {
    for (bool compat : {false, true}) {
        SetCompat(compat);
        CInstance* full = Make(kFull, 0, 0);
        CInstance* inside = Make(kDiamond, 15, 0);   // the diamond's rows 3 and 4 reach column 15
        // The overlap is room columns 14 and 15 by rows 0 and 1, which is the diamond's columns 0
        // and 1 in rows 6 and 7.
        CInstance* corner = Make(kDiamond, 14, -6);  // only its clear corner overlaps
        EXPECT_TRUE(Collision_Instance(full, inside, true)) << compat;
        EXPECT_FALSE(Collision_Instance(full, corner, true)) << compat;
        EXPECT_TRUE(Instance_CollisionPoint(full, 3, 3, true));
        Instance_DestroyOne(full);
        Instance_DestroyOne(inside);
        Instance_DestroyOne(corner);
    }
}

// Column 0 mirrored by xscale = -1 at x = 20 lands on room column 19.
TEST_F(CollisionPreciseTest, AMirroredMaskSamplesItsColumnsFromTheOtherSide) {
    for (bool compat : {false, true}) {
        SetCompat(compat);
        CInstance* a = Make(kColumn, 20, 0);
        Instance_SetImageXScale(a, -1);
        // The mirrored mask covers room columns 12 to 19, so the sweep also passes beyond both
        // ends. Whole steps are exact in float, which makes the comparison with 19 reliable.
        for (float x = 10; x <= 21; x += 1) {
            CInstance* dot = Make(kDot, x, 3);
            EXPECT_EQ(Collision_Instance(a, dot, true), x == 19) << "column " << x << " compat " << compat;
            Instance_DestroyOne(dot);
        }
        Instance_DestroyOne(a);
    }
}

// Column 0 turned by 90 degrees becomes the row just above the origin. (The
// compatibility mode maps pixel corners rather than centres, so its pair
// test sees that row one pixel lower.)
TEST_F(CollisionPreciseTest, ATurnedMaskIsSampledThroughItsRotation) {
    for (bool compat : {false, true}) {
        SetCompat(compat);
        CInstance* a = Make(kColumn, 20, 20);
        Instance_SetImageAngle(a, 90);
        // Mask pixel (0, k) lands on room pixel (20 + k, 19), so x = 20, 23 and 27 read mask rows
        // 0, 3 and 7. Room rows 18 and 15 read mask columns 1 and 4, which are clear.
        struct Case {
            float x, y;
            bool hit;
        } cases[] = {{20, 19, true}, {23, 19, true}, {27, 19, true}, {23, 15, false}, {23, 18, false}};
        for (const Case& c : cases) {
            EXPECT_EQ(Instance_CollisionPoint(a, c.x, c.y, true), c.hit) << c.x << "," << c.y;
            // Point queries must agree in both modes; only the pair test differs.
            if (compat) continue;
            CInstance* dot = Make(kDot, c.x, c.y);
            EXPECT_EQ(Collision_Instance(a, dot, true), c.hit) << c.x << "," << c.y;
            Instance_DestroyOne(dot);
        }
        Instance_DestroyOne(a);
    }
}

TEST_F(CollisionPreciseTest, APointOneBeyondTheLastColumnIsOutside) {
    const CollisionMaskView full = View(kFull);
    // Placed at x = 10, the mask's 16 columns cover 10 to 25. Point 26 would be column 16 and
    // point 9 column -1.
    EXPECT_TRUE(Mask_PrecisePoint(full, 10, 0, 1, 1, 0, 25, 3));
    EXPECT_FALSE(Mask_PrecisePoint(full, 10, 0, 1, 1, 0, 26, 3));
    EXPECT_FALSE(Mask_PrecisePoint(full, 10, 0, 1, 1, 0, 9, 3));
    const CollisionMaskView diamond = View(kDiamond);
    EXPECT_FALSE(Mask_PrecisePoint(diamond, 0, 0, 1, 1, 0, 0, 0));
    EXPECT_TRUE(Mask_PrecisePoint(diamond, 0, 0, 1, 1, 0, 3, 0));
    EXPECT_TRUE(Mask_PrecisePoint(diamond, 0, 0, 2, 2, 0, 1, 7));  // scaled: mask (0, 3)
}

TEST_F(CollisionPreciseTest, AFlatSegmentIsTestedAsAOneRowRectangle) {
    const CollisionMaskView diamond = View(kDiamond);
    const CollisionBox box{0, 0, 8, 8};
    for (int row = 0; row < 8; ++row) {
        const float y = static_cast<float>(row);
        // Both ends of the segment count, so x from 0 to 2 covers three columns.
        const bool expected = kDiamondRows[row].substr(0, 3).find('#') != std::string::npos;
        EXPECT_EQ(Mask_PreciseLine(diamond, box, 0, 0, 1, 1, 0, 0, y, 2, y), expected) << row;
        EXPECT_EQ(Mask_PreciseRectangle(diamond, box, 0, 0, 1, 1, 0, 0, y, 2, y), expected) << row;
    }
}

TEST_F(CollisionPreciseTest, ShapesMeetOnlyTheSetPixelsOfAPreciseMask) {
    for (bool compat : {false, true}) {
        SetCompat(compat);
        CInstance* a = Make(kDiamond, 0, 0);
        EXPECT_FALSE(Instance_CollisionPoint(a, 0, 0, true));
        EXPECT_TRUE(Instance_CollisionPoint(a, 0, 0, false));
        EXPECT_FALSE(Instance_CollisionRectangle(a, 0, 0, 1, 1, true));
        // Reaches the set pixel (3, 0), which the smaller rectangle above stops short of.
        EXPECT_TRUE(Instance_CollisionRectangle(a, 0, 0, 3, 3, true));
        EXPECT_FALSE(Instance_CollisionLine(a, 0, 0, 1, 1, true));
        // Runs between two clear corners, so the hit comes from pixels in the middle.
        EXPECT_TRUE(Instance_CollisionLine(a, 0, 7, 7, 0, true));
        EXPECT_TRUE(Instance_CollisionLine(a, 0, 7, 7, 0, false));
        // The ellipse overlaps the box only around the clear top left corner, hence a miss here
        // and a hit once the precise flag is off.
        EXPECT_FALSE(Instance_CollisionEllipse(a, -2, -2, 2, 2, true));
        EXPECT_TRUE(Instance_CollisionEllipse(a, -2, -2, 2, 2, false));
        EXPECT_TRUE(Instance_CollisionEllipse(a, 3, 3, 5, 5, true));
        Instance_DestroyOne(a);
    }
}

// A scale of 0 (or one that is not a number) would divide by zero or turn an
// infinity into a pixel index: every test answers false instead.
TEST_F(CollisionPreciseTest, ScalesThatCannotMapAPixelMakeTheTestsFalse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const CollisionMaskView diamond = View(kDiamond);
    // The box stays that of an unscaled mask and overlaps the shapes below, so a false answer
    // cannot be put down to boxes that miss each other.
    const CollisionBox box{0, 0, 8, 8};
    for (float scale : {0.0f, nan, inf}) {
        EXPECT_FALSE(Mask_PrecisePoint(diamond, 0, 0, scale, 1, 0, 4, 4)) << scale;
        // The angle of 30 sends the bad scale through the rotated mapping as well.
        EXPECT_FALSE(Mask_PrecisePoint(diamond, 0, 0, 1, scale, 30, 4, 4)) << scale;
        EXPECT_FALSE(Mask_PreciseRectangle(diamond, box, 0, 0, scale, 1, 0, 0, 0, 8, 8)) << scale;
        EXPECT_FALSE(Mask_PreciseEllipse(diamond, box, 0, 0, 1, scale, 0, 0, 0, 8, 8)) << scale;
        EXPECT_FALSE(Mask_PreciseLine(diamond, box, 0, 0, scale, 1, 0, 0, 1, 8, 7)) << scale;
        MaskPlacement a{&diamond, box, 0, 0, scale, 1, 0};
        MaskPlacement b{&diamond, box, 0, 0, 1, 1, 0};
        EXPECT_FALSE(Mask_PreciseCollision(a, b)) << scale;
        // Arguments are swapped so that the bad scale is also tried in second place.
        EXPECT_FALSE(Mask_PreciseCollisionCompat(b, a)) << scale;
    }
    // A tiny scale maps pixels far outside the mask.
    EXPECT_FALSE(Mask_PrecisePoint(diamond, 0, 0, 1e-30f, 1, 0, 4, 4));
    for (bool compat : {false, true}) {
        SetCompat(compat);
        CInstance* flat = Make(kDiamond, 0, 0);
        CInstance* other = Make(kDiamond, 2, 2);
        Instance_SetImageXScale(flat, 0);
        EXPECT_FALSE(Instance_CollisionPoint(flat, 0, 4, true));
        EXPECT_FALSE(Collision_Instance(flat, other, true));
        Instance_SetImageAngle(flat, 45);
        EXPECT_FALSE(Collision_Instance(flat, other, true));
        EXPECT_FALSE(Instance_CollisionLine(flat, -5, 4, 5, 3, true));
        CInstance* far = Make(kDiamond, 3e9f, 0);  // beyond whole int32 pixels
        // Floats near 3e9 are 256 apart, so 3e9f + 4 rounds back to 3e9f. The point thus sits on
        // the instance's own x, at column 0 and row 4, a set pixel: only the range of the position
        // makes this false.
        EXPECT_FALSE(Instance_CollisionPoint(far, 3e9f + 4, 4, true));
        Instance_DestroyOne(flat);
        Instance_DestroyOne(other);
        Instance_DestroyOne(far);
    }
}

TEST_F(CollisionPreciseTest, BitsBeyondAShortBitmapReadAsClear) {
    CollisionMaskView view = View(kDiamond);
    EXPECT_TRUE(view.Test(3, 7));
    // Eight pixels fill one byte per row, so 7 bytes hold rows 0 to 6.
    view.frame.size = 7;  // the last row is missing
    EXPECT_FALSE(view.Test(3, 7));
    EXPECT_TRUE(view.Test(3, 6));
    // Without a check on x, column 8 of row 3 would run into the next byte and read column 0 of
    // row 4, which is set.
    EXPECT_FALSE(view.Test(8, 3));
    EXPECT_FALSE(view.Test(-1, 3));
}

}  // namespace
