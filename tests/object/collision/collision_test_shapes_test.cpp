// Collision tests of instances: bounding boxes in both modes, the box stages
// of the instance and shape tests, and rotated-rectangle masks.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/object/collision/collision_test.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/mask_provider.h"
#include "tests/object/collision/collision_fixture.h"

namespace {

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The boxes' inline minimum and maximum give the library's answers bit for
// bit: signed zeros, infinities and NaN on either side included.
TEST(CollisionMinMax, GivesTheLibraryAnswers) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 2.5f, 1e-45f, -3e38f, inf, -inf, nan};
    for (float x : values) {
        for (float y : values) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            // Read through volatiles: the library calls must not be folded.
            volatile float a = x, b = y;
            const float min = std::fmin(a, b), max = std::fmax(a, b);
            if (std::isnan(min)) {
                EXPECT_TRUE(std::isnan(Collision_Min(a, b)));
            } else {
                EXPECT_EQ(Bits(Collision_Min(a, b)), Bits(min));
            }
            if (std::isnan(max)) {
                EXPECT_TRUE(std::isnan(Collision_Max(a, b)));
            } else {
                EXPECT_EQ(Bits(Collision_Max(a, b)), Bits(max));
            }
        }
    }
}

constexpr int32_t kRect = 1;     // 16 x 16 rectangle, origin (0, 0)
constexpr int32_t kRotated = 2;  // 16 x 16 rotated rectangle, origin (8, 8)

class CollisionShapeTest : public CollisionTest {
protected:
    void SetUp() override {
        CollisionTest::SetUp();
        AddMaskSprite(kRect, TestMaskSprite{});
        TestMaskSprite rotated;
        rotated.kind = COLLISION_KIND_ROTATED_RECT;
        rotated.xOrigin = 8;
        rotated.yOrigin = 8;
        AddMaskSprite(kRotated, rotated);
    }
    static CollisionBox Box(CInstance* instance) {
        Instance_RefreshBoundingBox(instance, false);
        return CollisionBox{instance->m_bboxLeft, instance->m_bboxTop, instance->m_bboxRight,
                            instance->m_bboxBottom};
    }
};

#define EXPECT_BOX(box, l, t, r, b)         \
    do {                                    \
        EXPECT_FLOAT_EQ((box).left, (l));   \
        EXPECT_FLOAT_EQ((box).top, (t));    \
        EXPECT_FLOAT_EQ((box).right, (r));  \
        EXPECT_FLOAT_EQ((box).bottom, (b)); \
    } while (0)

TEST_F(CollisionShapeTest, BoxesAreWholeInclusivePixelsOnlyInCompatibilityMode) {
    CInstance* a = Make(kRect, 10.4f, 20.6f);
    SetCompat(true);
    a->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    EXPECT_BOX(Box(a), 10, 21, 25, 36);
    SetCompat(false);
    a->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    EXPECT_BOX(Box(a), 10.4f, 20.6f, 26.4f, 36.6f);
}

TEST_F(CollisionShapeTest, MirroredAndTurnedBoxesKeepTheirEdgesInOrder) {
    CInstance* a = Make(kRect, 100, 50);
    Instance_SetImageXScale(a, -1);
    Instance_SetImageYScale(a, -2);
    EXPECT_BOX(Box(a), 84, 18, 100, 50);
    // 360 degrees takes the rotated formulas and lands on the same box.
    CInstance* b = Make(kRect, 100, 50);
    Instance_SetImageAngle(b, 360);
    const CollisionBox box = Box(b);
    EXPECT_NEAR(box.left, 100, 1e-4);
    EXPECT_NEAR(box.top, 50, 1e-4);
    EXPECT_NEAR(box.right, 116, 1e-4);
    EXPECT_NEAR(box.bottom, 66, 1e-4);
}

// A sprite with an enabled nine-slice takes its scaled box from the sprite.
TEST_F(CollisionShapeTest, ANineSliceSpriteGivesItsOwnScaledBox) {
    TestMaskSprite sliced;
    AddMaskSprite(5, sliced);
    // The fixture's masks, sprite 5 with a nine-slice box 2 and 3 pixels out.
    struct NineSliceMasks : CNullMaskProvider {
        explicit NineSliceMasks(IMaskProvider& plain) : plain(plain) {}
        bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) override {
            if (!plain.SpriteMask(sprite, out)) return false;
            out->nineSlice = sprite == 5;
            return true;
        }
        bool NineSliceBox(int32_t, float xscale, float yscale, CollisionBox* out) override {
            *out = CollisionBox{-2, -3, 16 * xscale + 2, 16 * yscale + 3};
            return true;
        }
        IMaskProvider& plain;
    } masks{Mask_Provider()};
    ProviderScope<IMaskProvider> scope{Mask_SetProvider, &masks};
    CInstance* a = Make(5, 100, 100);
    Instance_SetImageXScale(a, 2);
    const CollisionBox box = Box(a);
    EXPECT_BOX(box, 98, 97, 134, 119);
    Instance_SetImageAngle(a, 90);
    const OrientedBox turned = OrientedBox::FromInstance(a);
    EXPECT_NEAR(turned.x[0], 100 - 0.5f - 3, 1e-3);  // local (-2, -3) turned by 90 degrees
    EXPECT_NEAR(turned.y[0], 100 - 0.5f + 2, 1e-3);
}

TEST_F(CollisionShapeTest, AnInstanceWithoutSpriteSitsOnItsPositionAndNeverCollides) {
    CObject* bare = AddObject();
    CInstance* ghost = Create(bare, 30, 40);
    CInstance* wall = Make(kRect, 25, 35);
    EXPECT_BOX(Box(ghost), 30, 40, 30, 40);
    EXPECT_FALSE(Collision_Instance(ghost, wall, true));
    EXPECT_FALSE(Collision_Instance(wall, ghost, true));
    EXPECT_FALSE(Instance_CollisionPoint(ghost, 30, 40, false));
    EXPECT_FALSE(Instance_CollisionRectangle(ghost, 0, 0, 100, 100, false));
}

// Rectangle masks side by side: a at (ax, 0), b at (bx, 0), both 16 wide.
TEST_F(CollisionShapeTest, InstancePairsAgreeWithTheEdgeRulesOfEachMode) {
    struct Case {
        float ax, bx;
        bool exact, compat;
    } cases[] = {
        {0, 16, false, false},       // edges touch
        {0, 15, true, true},         // one whole pixel in common
        {0, 15.4f, true, true},      // the overlap holds a pixel centre
        {0, 15.8f, false, false},    // 15.8 to 16 holds none; compat rounds b to 16
        {-5.6f, 10.2f, false, false},  // 10.2 to 10.4
        {0, -15, true, true},
        {0, -16, false, false},
    };
    for (bool compat : {false, true}) {
        SetCompat(compat);
        for (const Case& c : cases) {
            CInstance* a = Make(kRect, c.ax, 0);
            CInstance* b = Make(kRect, c.bx, 0);
            EXPECT_EQ(Collision_Instance(a, b, true), compat ? c.compat : c.exact)
                << "a " << c.ax << " b " << c.bx << " compat " << compat;
            EXPECT_EQ(Collision_Instance(b, a, true), compat ? c.compat : c.exact);
            Instance_DestroyOne(a);
            Instance_DestroyOne(b);
        }
    }
}

TEST_F(CollisionShapeTest, DestroyedInstancesAndTheInstanceItselfDoNotCollide) {
    CInstance* a = Make(kRect, 0, 0);
    CInstance* b = Make(kRect, 4, 4);
    EXPECT_FALSE(Collision_Instance(a, a, true));
    EXPECT_TRUE(Collision_Instance(a, b, true));
    b->m_instanceFlags |= INSTANCE_FLAG_DESTRUCTION_DEFERRED;
    EXPECT_FALSE(Collision_Instance(a, b, true));
    EXPECT_FALSE(Instance_CollisionPoint(b, 5, 5, false));
}

// A 16 x 16 rectangle at (10, 20).
TEST_F(CollisionShapeTest, PointsOnTheFarEdgesAreOutsideOutsideCompatibilityMode) {
    struct Case {
        float x, y;
        bool exact, compat;
    } cases[] = {
        {10, 20, true, true},        {25.99f, 20, true, true},  {26, 25, false, false},
        {25.5f, 35.5f, true, true}, {15, 36, false, false},    {9.99f, 25, false, false},
        {15, 19.99f, false, false},
    };
    for (bool compat : {false, true}) {
        SetCompat(compat);
        CInstance* a = Make(kRect, 10, 20);
        for (const Case& c : cases) {
            EXPECT_EQ(Instance_CollisionPoint(a, c.x, c.y, true), compat ? c.compat : c.exact)
                << c.x << "," << c.y << " compat " << compat;
        }
        Instance_DestroyOne(a);
    }
}

// A 16 x 16 rectangle at (10, 20): box 10..26 x 20..36.
TEST_F(CollisionShapeTest, SegmentsAreClippedToTheBoxInEitherDirection) {
    CInstance* a = Make(kRect, 10, 20);
    struct Case {
        float x1, y1, x2, y2;
        bool hit;
    } cases[] = {
        {15, -10, 15, 50, true},    // vertical through the box: no division
        {15, 40, 15, 50, false},    // vertical below it
        {0, 22, 12, 0, false},      // crosses x = 10 above the box
        {0, 30, 12, 20, true},
        {0, 40, 40, 40, false},     // horizontal below
        {30, 10, 20, 30, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Instance_CollisionLine(a, c.x1, c.y1, c.x2, c.y2, false), c.hit) << c.x1 << "," << c.y1;
        EXPECT_EQ(Instance_CollisionLine(a, c.x2, c.y2, c.x1, c.y1, false), c.hit) << "swapped";
    }
}

// A 16 x 16 rectangle at (10, 20).
TEST_F(CollisionShapeTest, EllipsesMissTheBoxCornersTheirRectanglesReach) {
    CInstance* a = Make(kRect, 10, 20);
    EXPECT_FALSE(Instance_CollisionEllipse(a, 0, 0, 12, 22, false));
    EXPECT_TRUE(Instance_CollisionEllipse(a, 0, 0, 24, 44, false));
    EXPECT_TRUE(Instance_CollisionEllipse(a, 0, 0, 40, 50, false));
    // Rows 24.5 and 23.6 round to the same whole row: the rectangle test
    // decides (no division by the flat ellipse's zero height).
    EXPECT_TRUE(Instance_CollisionEllipse(a, 0, 24.5f, 30, 23.6f, false));
    EXPECT_FALSE(Instance_CollisionEllipse(a, 0, 40.2f, 30, 39.8f, false));
}

TEST_F(CollisionShapeTest, RectanglesNeedAPixelCentreOutsideCompatibilityMode) {
    CInstance* a = Make(kRect, 100, 100);  // 100..116
    struct Case {
        float x1, x2;
        bool exact, compat;
    } cases[] = {
        {116, 130, false, false},
        {115.6f, 130, false, true},
        {115.4f, 130, true, true},
        {90, 99.9f, false, false},
        {90, 100, false, true},
    };
    for (bool compat : {false, true}) {
        SetCompat(compat);
        a->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
        for (const Case& c : cases) {
            EXPECT_EQ(Instance_CollisionRectangle(a, c.x1, 90, c.x2, 120, false), compat ? c.compat : c.exact)
                << c.x1 << ".." << c.x2 << " compat " << compat;
        }
    }
}

// The rotated mask is a diamond around (99.5, 99.5) reaching 11.31 along the
// axes; its box is 88.69..111.31 on both axes.
TEST_F(CollisionShapeTest, RotatedRectanglesTestTheTurnedMaskInsideTheirBox) {
    CInstance* turned = Make(kRotated, 100, 100);
    Instance_SetImageAngle(turned, 45);
    CInstance* plain = Make(kRect, 92, 92);
    Instance_SetImageAngle(plain, 0);
    EXPECT_TRUE(Instance_CollisionPoint(turned, 100, 100, false));
    EXPECT_TRUE(Instance_CollisionPoint(turned, 99.5f, 110.5f, false));
    EXPECT_FALSE(Instance_CollisionPoint(turned, 90, 90, false));       // box corner, off the mask
    EXPECT_FALSE(Instance_CollisionRectangle(turned, 88, 88, 92, 92, false));
    EXPECT_TRUE(Instance_CollisionRectangle(turned, 88, 96, 92, 104, false));
    EXPECT_FALSE(Instance_CollisionLine(turned, 89, 95, 95, 89, false));
    EXPECT_TRUE(Instance_CollisionLine(turned, 89, 99, 95, 99, false));
    EXPECT_FALSE(Instance_CollisionEllipse(turned, 86, 86, 92, 92, false));
    EXPECT_TRUE(Instance_CollisionEllipse(turned, 86, 96, 92, 102, false));
    // plain covers 92..108, its corner region near (92, 92) is off the diamond,
    // but the squares overlap further in.
    EXPECT_TRUE(Collision_Instance(turned, plain, true));
    Instance_SetPosition(plain, 77, 77);  // 77..93: only the box corners meet
    EXPECT_FALSE(Collision_Instance(turned, plain, true));
    EXPECT_FALSE(Collision_Instance(plain, turned, true));
}

TEST_F(CollisionShapeTest, PointsOnTheBoundaryOfARotatedMaskAreOutside) {
    CInstance* turned = Make(kRotated, 8, 8);  // unturned: corners at -0.5 and 15.5
    EXPECT_FALSE(Instance_CollisionPoint(turned, 15.5f, 5, false));
    EXPECT_TRUE(Instance_CollisionPoint(turned, 15.4f, 5, false));
    CInstance* plain = Make(kRect, 0, 0);
    EXPECT_TRUE(Instance_CollisionPoint(plain, 15.5f, 5, false));
}

TEST_F(CollisionShapeTest, DegenerateScalesAndPositionsGiveAnswersNotFaults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CInstance* other = Make(kRect, 0, 0);
    for (float scale : {0.0f, nan, inf, 1e-30f}) {
        for (int32_t sprite : {kRect, kRotated}) {
            CInstance* a = Make(sprite, 4, 4);
            Instance_SetImageXScale(a, scale);
            Instance_SetImageAngle(a, 30);
            // Only the absence of a fault matters here.
            (void)Collision_Instance(a, other, true);
            (void)Instance_CollisionPoint(a, 4, 4, true);
            (void)Instance_CollisionLine(a, 0, 0, 10, 7, true);
            (void)Instance_CollisionEllipse(a, 0, 0, 10, 7, true);
            (void)Instance_CollisionRectangle(a, 0, 0, 10, 7, true);
            Instance_DestroyOne(a);
        }
    }
    CInstance* far = Make(kRect, 1e30f, -1e30f);
    EXPECT_FALSE(Collision_Instance(far, other, true));
    EXPECT_FALSE(Instance_CollisionPoint(far, 1e30f, -1e30f, true));
}

// A box flattened to no height (vertical scale 0) holds no pixel centre: it
// meets no instance outside compatibility mode, where its whole-pixel box
// keeps one row; a level segment along it still crosses a box it lies in.
TEST_F(CollisionShapeTest, AFlatBoxMeetsInstancesOnlyInCompatibilityMode) {
    CInstance* body = Make(kRect, 0, 0);
    CInstance* flat = Make(kRect, 4, 8);
    Instance_SetImageYScale(flat, 0);
    EXPECT_BOX(Box(flat), 4, 8, 20, 8);
    EXPECT_FALSE(Collision_Instance(flat, body, true));
    EXPECT_FALSE(Collision_Instance(body, flat, true));
    EXPECT_TRUE(Instance_CollisionLine(body, 4, 8, 20, 8, false));
    EXPECT_FALSE(Instance_CollisionLine(body, 4, 16, 20, 16, false)) << "the bottom edge is outside";
    SetCompat(true);
    flat->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    body->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    EXPECT_TRUE(Collision_Instance(flat, body, true));
    SetCompat(false);
}

TEST_F(CollisionShapeTest, OrientedBoxesAreApartWhenTheyOnlyTouch) {
    const float ax[4] = {0, 10, 10, 0}, ay[4] = {0, 0, 10, 10};
    const float bx[4] = {10, 20, 20, 10}, by[4] = {0, 0, 10, 10};
    const float cx[4] = {9, 19, 19, 9};
    const OrientedBox a = OrientedBox::FromCorners(ax, ay);
    EXPECT_FALSE(a.Overlaps(OrientedBox::FromCorners(bx, by)));
    EXPECT_TRUE(a.Overlaps(OrientedBox::FromCorners(cx, ay)));
    EXPECT_FALSE(a.OverlapsSegment(10, -5, 10, 15));
    EXPECT_TRUE(a.OverlapsSegment(-5, -5, 15, 15));
    EXPECT_FALSE(a.OverlapsSegment(-5, 4, 4, -5));  // passes the corner outside
    EXPECT_TRUE(a.OverlapsEllipse(15, 5, 6, 2));
    EXPECT_FALSE(a.OverlapsEllipse(15, 5, 5, 2));
    EXPECT_FALSE(a.ContainsPoint(10, 5));
    EXPECT_TRUE(a.ContainsPoint(9.9f, 5));
}

}  // namespace

// Every shape test refreshes a dirty box before testing against it, and a
// shape inside the box still needs a live instance with a collision sprite.
TEST_F(CollisionShapeTest, ShapeTestsUseTheFreshBoxAndNeedALiveInstanceWithASprite) {
    using ShapeTest = bool (*)(CInstance*, float, float);  // a small shape at (x, y)
    const struct {
        const char* name;
        ShapeTest test;
    } shapes[] = {
        {"point", [](CInstance* i, float x, float y) { return Instance_CollisionPoint(i, x, y, true); }},
        {"rectangle", [](CInstance* i, float x, float y) { return Instance_CollisionRectangle(i, x, y, x + 2, y + 2, true); }},
        {"line", [](CInstance* i, float x, float y) { return Instance_CollisionLine(i, x, y, x + 2, y + 2, true); }},
        {"ellipse", [](CInstance* i, float x, float y) { return Instance_CollisionEllipse(i, x - 3, y - 3, x + 3, y + 3, true); }},
    };
    CObject* bare = AddObject();
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        CInstance* a = Make(kRect, 100, 100);
        EXPECT_TRUE(shape.test(a, 104, 104));
        Instance_SetPosition(a, 300, 300);
        EXPECT_FALSE(shape.test(a, 104, 104));
        EXPECT_TRUE(shape.test(a, 304, 304));
        for (uint32_t gone : {INSTANCE_FLAG_DESTROYED, INSTANCE_FLAG_DESTRUCTION_DEFERRED}) {
            a->m_instanceFlags |= gone;
            EXPECT_FALSE(shape.test(a, 304, 304));
            a->m_instanceFlags &= ~gone;
        }
        EXPECT_TRUE(shape.test(a, 304, 304));
        CInstance* ghost = Create(bare, 200, 200);
        EXPECT_FALSE(shape.test(ghost, 200, 200));
        Instance_DestroyOne(ghost);
        Instance_DestroyOne(a);
    }
}
