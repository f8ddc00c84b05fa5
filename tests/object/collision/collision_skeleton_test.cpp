// Instances whose sprite collides by skeleton, through the real collision
// code and the real skeleton runtime: boxes that follow the pose, skeletons
// against skeletons, rectangles and per-pixel masks, the shape builtins
// with and without the polygon stage, and skeleton masks.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/object/mask_provider.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "tests/support/skeleton_test_fixture.h"
#include "tests/object/collision/collision_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"

namespace {

// One bone "arm" carrying a triangular bounding box (-5, 0), (5, 0),
// (-5, 10); "slide" moves the arm 30 to the right over one second. At
// (100, 200) the triangle is (95, 200), (105, 200), (95, 190) (y down),
// its box (95, 190, 105, 200).
const char* kTriangleJson = R"({
 "skeleton": {"spine": "4.1.20", "width": 10, "height": 10},
 "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
 "slots": [{"name": "hit", "bone": "arm", "attachment": "tri"}],
 "skins": [{"name": "default", "attachments": {
   "hit": {"tri": {"type": "boundingbox", "vertexCount": 3, "vertices": [-5, 0, 5, 0, -5, 10]}}}}],
 "animations": {"slide": {"bones": {"arm": {"translate": [{"x": 0}, {"time": 1, "x": 30}]}}}}
})";

// Builds a sprite whose only collision shape is the triangle and returns its index in the sprite
// table. Several tests lean on the timing set here: at 30 frames per second, frame 15 is halfway
// through the one-second "slide", so the arm stands 15 to the right.
int32_t AddTriangleSprite(const char* name) {
    auto* sprite = new CSprite();
    sprite->type = SPRITE_SKELETAL;
    // The largest int32_t, so no frame number used in these tests comes near the count.
    sprite->frameCount = 2147483647;
    sprite->width = 10;
    sprite->height = 10;
    sprite->playbackSpeed = 30.0f;  // frames per second: frame 15 is 0.5 s
    sprite->playbackSpeedType = 0;
    sprite->collisionKind = COLLISION_KIND_SKELETON;
    auto* skeleton = new CSkeletonSprite();
    // The text is copied into vectors because the scrambling below rewrites the bytes in place,
    // which a string literal does not allow.
    std::vector<uint8_t> json(kTriangleJson, kTriangleJson + std::strlen(kTriangleJson));
    std::vector<uint8_t> atlas(SkeletonFixture_Atlas(), SkeletonFixture_Atlas() + std::strlen(SkeletonFixture_Atlas()));
    Skeleton_Scramble(json.data(), json.size());
    Skeleton_Scramble(atlas.data(), atlas.size());
    const uint32_t page[3] = {64, 32, 0};
    // EXPECT rather than ASSERT: the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. After a failed load the sprite is still registered, and the tests
    // using it fail in turn.
    EXPECT_TRUE(skeleton->LoadFromChunk(json.data(), uint32_t(json.size()), atlas.data(), uint32_t(atlas.size()),
                                        reinterpret_cast<const uint8_t*>(page), 1, sprite));
    sprite->skeleton = skeleton;
    return Sprite_Add(sprite, name);
}

// A builtin answers with an instance reference or with a plain number such as -4 for no instance.
// Both become an int32_t here, so a test can compare the result with m_id or -4 alike.
int32_t IdOf(const CValue& value) {
    if (value.kind() == VALUE_REF) return Ref_Index(value.raw()->v64);
    return static_cast<int32_t>(value.real());
}

// Adds the real skeleton runtime, the collision builtins and three sprites to the collision
// fixture: a skeletal triangle, a 16 x 16 rectangle and a fully set 4 x 4 mask. Set-up and
// tear-down mirror each other around m_seams, because skeleton states may only be freed while the
// seams are installed.
class SkeletonCollisionTest : public CollisionTest {
protected:
    void SetUp() override {
        CollisionTest::SetUp();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        // The seams install the real masks, over the real sprite table.
        m_seams = std::make_unique<SkeletonSeams>(InstanceSide::kProgram);
        // Makes the builtins reachable by name, which CallBuiltinByName needs.
        Collision_RegisterBuiltins();
        m_triangle = AddTriangleSprite("spr_triangle");
        m_rect = SpriteFixture_Add({.name = "spr_rect", .width = 16, .height = 16, .collisionKind = 0});
        m_solid = SpriteFixture_Add({.name = "spr_solid", .width = 4, .height = 4, .collisionKind = 1,
                                     .masks = {{"####", "####", "####", "####"}}});
    }
    // Runs in the reverse order of SetUp: skeleton states first, then the function table and the
    // assets, then the seams, and the base fixture last, since it still has the instances to free.
    void TearDown() override {
        // Instances of the room keep their states until the fixture frees
        // them: drop them while the skeleton seams are still in place.
        for (CInstance* i = m_room->activeInstances.head; i; i = i->m_pRoomNext) {
            Skeleton_FreeInstance(i->m_pSkeletonAnimation);
            // Cleared so that the fixture, which frees the instances later, does not find a
            // pointer to a state already freed.
            i->m_pSkeletonAnimation = nullptr;
            Skeleton_FreeInstance(i->m_pSkeletonSecond);
            i->m_pSkeletonSecond = nullptr;
        }
        Function_FreeTable();
        Assets_ResetState();
        m_seams.reset();
        Value_ResetState();
        CollisionTest::TearDown();
    }
    // Refreshes before it reads, so a test may write a plain field such as m_imageIndex and get
    // the box that belongs to it, without marking anything dirty itself.
    CollisionBox Box(CInstance* instance) {
        Instance_RefreshBoundingBox(instance, true);
        return CollisionBox{instance->m_bboxLeft, instance->m_bboxTop, instance->m_bboxRight,
                            instance->m_bboxBottom};
    }
    // Allows a small tolerance because the edges come out of bone transforms and rotations in
    // floating point.
    static void ExpectBox(const CollisionBox& box, float l, float t, float r, float b) {
        EXPECT_NEAR(box.left, l, 1e-3);
        EXPECT_NEAR(box.top, t, 1e-3);
        EXPECT_NEAR(box.right, r, 1e-3);
        EXPECT_NEAR(box.bottom, b, 1e-3);
    }

    std::unique_ptr<SkeletonSeams> m_seams;
    int32_t m_triangle = -1, m_rect = -1, m_solid = -1;
};

TEST_F(SkeletonCollisionTest, TheBoxIsThePosedPolygonsExtentAndFollowsThePose) {
    CInstance* a = Make(m_triangle, 100, 200, true);  // solid: kept in the tree
    ASSERT_TRUE(Instance_HasSkeletonMask(a));
    ExpectBox(Box(a), 95, 190, 105, 200);
    EXPECT_TRUE(a->m_instanceFlags & INSTANCE_FLAG_PRECISE) << "a skeleton gave the box";
    EXPECT_TRUE(a->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);

    // A new frame does not dirty the box; the refresh sees the pose change.
    a->m_imageIndex = 15;  // 0.5 s of "slide": the arm 15 to the right
    // Both side edges move by 15, from 95 and 105 to 110 and 120, while top and bottom stay, as
    // "slide" only translates along x.
    ExpectBox(Box(a), 110, 190, 120, 200);
    int32_t found = 0;
    // The probe 112..113 lies inside the new box 110..120 and outside the old one 95..105, so an
    // entry left at the old place would not be found. The count travels through the void pointer
    // because the callback captures nothing.
    CollisionTree_Search(CollisionBox{112, 195, 113, 196}, [](CInstance*, void* n) {
        ++*static_cast<int32_t*>(n);
        return true;
    }, &found);
    EXPECT_EQ(found, 1) << "the tree entry moved with the pose";

    Instance_SetImageAngle(a, 90);  // turned about the position
    // Still at frame 15, the triangle lies 10 to 20 right of the position and 0 to 10 above it. A
    // quarter turn puts it 10 to 20 above and 0 to 10 to the left: x 90..100, y 180..190.
    ExpectBox(Box(a), 90, 180, 100, 190);
    Instance_SetImageAngle(a, 0);
    Instance_SetPosition(a, 10, 20);
    ExpectBox(Box(a), 20, 10, 30, 20);

    // Without polygons the box is the position and the instance is not precise.
    CSkeletonInstance* state = Instance_GetSkeletonAnimation(a);
    ASSERT_NE(state, nullptr);
    // Removes the only polygon. Neither frame, angle nor position changes with it, so the state is
    // marked dirty by hand on the next line to have the box worked out again.
    state->skeleton->FindSlot("hit")->attachment = nullptr;
    state->dirty = true;
    ExpectBox(Box(a), 10, 20, 10, 20);
    EXPECT_FALSE(a->m_instanceFlags & INSTANCE_FLAG_PRECISE);
}

TEST_F(SkeletonCollisionTest, SkeletonsMeetWhenAnEdgeCrossesNotWhenOnlyTheBoxesDo) {
    // The slope of a runs from (95, 190) to (105, 200). The left edge of crossing stands at x 103
    // and cuts it at (103, 198). The triangle of boxOnly spans 103..113 by 180..190, so it meets
    // the box of a only along y 190, where a itself has just its tip at x 95.
    CInstance* a = Make(m_triangle, 100, 200);
    CInstance* crossing = Make(m_triangle, 108, 200);  // its left edge cuts our slope
    CInstance* boxOnly = Make(m_triangle, 108, 190);   // boxes touch at y 190, polygons apart
    CInstance* far = Make(m_triangle, 140, 200);
    CInstance* left = Make(m_triangle, 92, 200);       // our left edge cuts its slope
    EXPECT_TRUE(Collision_Instance(a, crossing, true));
    EXPECT_TRUE(Collision_Instance(crossing, a, true));
    EXPECT_FALSE(Collision_Instance(a, boxOnly, true));
    EXPECT_FALSE(Collision_Instance(a, far, true));

    // Each target is asked for through its own object, so the 0 for boxOnly below cannot be
    // covered up by crossing, which does meet a.
    const int32_t obj = crossing->m_pObject->m_index;
    EXPECT_EQ(CallBuiltinByName("place_meeting", {100, 200, obj}, a).real(), 1);
    EXPECT_EQ(CallBuiltinByName("place_meeting", {100, 200, boxOnly->m_pObject->m_index}, a).real(), 0);
    EXPECT_EQ(IdOf(CallBuiltinByName("instance_place", {100, 200, obj}, a)), crossing->m_id);
    // Tried at x 60 the triangle spans 55..65, well short of crossing at 103..113, so the answer
    // is -4, no instance.
    EXPECT_EQ(IdOf(CallBuiltinByName("instance_place", {60, 200, obj}, a)), -4);
    // The trial just before was at x 60; a tolerance of 0 asks for exactly the old position.
    EXPECT_NEAR(a->m_x, 100, 0) << "the trial move is put back";
    // Moving the skeleton by frame: at frame 15 a's triangle sits at 110..120.
    EXPECT_TRUE(Collision_Instance(a, left, true));
    // Only the frame is written and no box is refreshed here, so the pair test has to bring the
    // pose up to date itself.
    a->m_imageIndex = 15;
    EXPECT_FALSE(Collision_Instance(a, left, true)) << "slid away";
    // The slide ends at 120 and far begins at 135, so the two stay apart in both poses.
    EXPECT_FALSE(Collision_Instance(a, far, true));
    // Spans 113..123, so its left edge cuts the moved slope at (113, 193). The same instance would
    // have missed the unmoved triangle, which ends at 105.
    CInstance* ahead = Make(m_triangle, 118, 200);
    EXPECT_TRUE(Collision_Instance(a, ahead, true));
}

TEST_F(SkeletonCollisionTest, SkeletonsAgainstRectanglesAndPreciseMasks) {
    CInstance* a = Make(m_triangle, 100, 200);
    // The triangle's box is 95..105 by 190..200. The 4 x 4 mask at (102, 191) ends at y 195, while
    // the slope at x 102 is only reached at y 197, so it lies in the box without touching the
    // triangle. At (96, 195) the slope is already passed at y 191, so the mask's pixels are
    // inside.
    struct Case {
        int32_t sprite;
        float x, y;
        bool expected;
        const char* why;
    } cases[] = {
        {m_rect, 104, 184, true, "rectangle: the boxes decide"},
        {m_rect, 106, 184, false, "rectangle left of our right edge"},
        {m_solid, 102, 191, false, "mask inside our box, above the slope"},
        {m_solid, 96, 195, true, "mask pixels inside the triangle"},
        {m_solid, 120, 195, false, "apart"},
    };
    for (const Case& c : cases) {
        CInstance* other = Make(c.sprite, c.x, c.y);
        EXPECT_EQ(Collision_Instance(a, other, true), c.expected) << c.why;
        EXPECT_EQ(Collision_Instance(other, a, true), c.expected) << c.why << " (other first)";
        // The caller asks at its own position about the object of a, so the trial move goes
        // nowhere and instances left from earlier cases cannot give the answer.
        EXPECT_EQ(CallBuiltinByName("place_meeting", {c.x, c.y, a->m_pObject->m_index}, other).real(),
                  c.expected ? 1 : 0)
            << c.why;
    }
}

TEST_F(SkeletonCollisionTest, ShapeBuiltinsUseThePolygonsOnlyWhenPrecise) {
    // Only the caller of the builtins. Its box 0..16 is far from the shapes below, and they ask
    // for the triangle's object, so it never counts as a hit.
    CInstance* me = Make(m_rect, 0, 0);
    CInstance* a = Make(m_triangle, 100, 200);
    const int32_t obj = a->m_pObject->m_index;
    // Several shapes come twice, with the precise flag on and off, and the answer flips between
    // them. The point (104, 191) is in the box, but the slope at x 104 is at y 199, so the polygon
    // begins well below it.
    struct Case {
        const char* name;
        // The shape's coordinates come first, two for a point and four for the others, followed by
        // the object, the precise flag and a last flag that stays false.
        std::vector<CValue> args;
        bool hit;
    } cases[] = {
        {"collision_point", {96, 198, obj, true, false}, true},
        {"collision_point", {104, 191, obj, true, false}, false},  // in the box, off the triangle
        {"collision_point", {104, 191, obj, false, false}, true},
        {"collision_point", {106, 195, obj, false, false}, false},
        {"collision_rectangle", {103, 190, 105, 192, obj, true, false}, false},
        {"collision_rectangle", {103, 190, 105, 192, obj, false, false}, true},
        {"collision_rectangle", {90, 195, 97, 198, obj, true, false}, true},
        {"collision_line", {103, 189, 106, 192, obj, true, false}, false},
        {"collision_line", {103, 189, 106, 192, obj, false, false}, true},
        {"collision_line", {90, 196, 110, 196, obj, true, false}, true},
        {"collision_ellipse", {103, 190, 107, 194, obj, true, false}, false},
        {"collision_ellipse", {103, 190, 107, 194, obj, false, false}, true},
        {"collision_ellipse", {92, 194, 100, 200, obj, true, false}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdOf(CallBuiltinByName(c.name, c.args, me)), c.hit ? a->m_id : -4)
            << c.name << " " << c.args[0].real() << "," << c.args[1].real() << " prec " << c.args[4].real();
    }
}

TEST_F(SkeletonCollisionTest, AMaskSkeletonIsPosedForItsFirstFrame) {
    CInstance* a = Make(m_rect, 100, 200);
    ExpectBox(Box(a), 100, 200, 116, 216);
    EXPECT_FALSE(Instance_HasSkeletonMask(a));
    Instance_SetMaskIndex(a, m_triangle);
    ASSERT_TRUE(Instance_HasSkeletonMask(a));
    // The mask's skeleton has a state of its own in m_pSkeletonSecond; m_pSkeletonAnimation is
    // kept for the skeleton of the sprite.
    EXPECT_NE(a->m_pSkeletonSecond, nullptr);
    EXPECT_EQ(a->m_pSkeletonAnimation, nullptr) << "the rectangle sprite has no skeleton";
    ExpectBox(Box(a), 95, 190, 105, 200);
    a->m_imageIndex = 15;
    // If the mask followed the instance's frame, its box would stand at 110..120 here, as it does
    // for an instance with the skeletal sprite.
    ExpectBox(Box(a), 95, 190, 105, 200);  // the mask does not animate
    CInstance* crossing = Make(m_triangle, 108, 200);
    EXPECT_TRUE(Collision_Instance(a, crossing, true));
    Instance_SetMaskIndex(a, -1);
    ExpectBox(Box(a), 100, 200, 116, 216);
    EXPECT_EQ(a->m_pSkeletonSecond, nullptr) << "dropped with the mask";
}

// collision_point over a list long enough for its box grid: a skeletal
// member's box follows its pose on each query (a new frame does not dirty
// the box), and a member given a skeleton mask is posed by it, as the plain
// walk of the list refreshes them.
TEST_F(SkeletonCollisionTest, PointQueriesOverALongListFollowSkeletonPoses) {
    CObject* object = SpriteObject(m_rect);
    // These only make the list long. Their boxes cover y 0..16, so no probe at y 195 or 205 can
    // hit one of them.
    for (int i = 0; i < 40; ++i) Create(object, static_cast<float>(i * 20), 0);
    CInstance* dancer = Create(object, 100, 200);
    Instance_SetSpriteIndex(dancer, m_triangle);
    CInstance* masked = Create(object, 300, 200);
    // Returns the instance found at a point among those of the one shared object, or null. The
    // probes are chosen by boxes: 95..105 for the dancer and 295..305 for the masked instance,
    // both 190..200 in y.
    const auto at = [&](float x, float y) {
        return Query_CollisionPoint(nullptr, x, y, object->m_index, false, false, nullptr);
    };
    Instance_SetMaskIndex(masked, m_triangle);
    // Repeated so that later rounds run against whatever the earlier queries have built, and must
    // give the same answers.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(at(100, 195), dancer);
        // The point (305, 205) lies in the sprite's rectangle 300..316 by 200..216 but below the
        // triangle's box; (298, 195) is the other way round.
        EXPECT_EQ(at(305, 205), nullptr) << "the triangle replaced the rectangle";
        EXPECT_EQ(at(298, 195), masked);
    }
    // Nothing but the frame changes: the grid built by now must still hand
    // the dancer on.
    dancer->m_imageIndex = 15;  // the arm 15 to the right
    // At frame 15 the dancer's box is 110..120, so 115 must now hit and 100 must miss, though the
    // grid may have been filled with the old box.
    EXPECT_EQ(at(115, 195), dancer);
    EXPECT_EQ(at(100, 195), nullptr);
    EXPECT_EQ(at(115, 195), dancer);
    dancer->m_imageIndex = 0;
    EXPECT_EQ(at(100, 195), dancer);
    EXPECT_EQ(at(298, 195), masked);
}

TEST_F(SkeletonCollisionTest, ASkeletalSpriteOfAnotherKindCollidesByItsRectangle) {
    // Changes the record in the sprite table itself. Nothing puts it back, because each test adds
    // its sprites anew and tear-down resets the assets.
    Sprite_Data(m_triangle)->collisionKind = 0;
    Sprite_Data(m_triangle)->bbox = SpriteBox{0, 0, 9, 9};
    CInstance* a = Make(m_triangle, 100, 200);
    EXPECT_FALSE(Instance_HasSkeletonMask(a));
    // The sprite's bbox names whole pixels, both ends included, so the right edge is 100 + 9 + 1 =
    // 110.
    ExpectBox(Box(a), 100, 200, 110, 210);
    EXPECT_FALSE(a->m_instanceFlags & INSTANCE_FLAG_PRECISE);
}

// The real masks, with no sprite records handed out: every skeleton question
// goes through the sprite look-up.
class NoSpriteRecordsMasks final : public IMaskProvider {
public:
    // The one answer that differs from the real masks. The remaining methods pass their arguments
    // on unchanged, so any difference between two runs comes from the missing records.
    const MaskSpriteRecords* SpriteRecords() override { return nullptr; }
    bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) override { return m_real.SpriteMask(sprite, out); }
    bool FrameMask(int32_t sprite, int32_t frame, CollisionFrameMask* out) override {
        return m_real.FrameMask(sprite, frame, out);
    }
    bool NineSliceBox(int32_t sprite, float xscale, float yscale, CollisionBox* out) override {
        return m_real.NineSliceBox(sprite, xscale, yscale, out);
    }
    bool SkeletonPose(CSkeletonInstance* state, const CollisionSkeletonPose& pose) override {
        return m_real.SkeletonPose(state, pose);
    }
    bool SkeletonBox(CSkeletonInstance* state, CollisionBox* out) override { return m_real.SkeletonBox(state, out); }
    bool SkeletonPoint(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float px, float py) override {
        return m_real.SkeletonPoint(state, pose, px, py);
    }
    bool SkeletonLine(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float x1, float y1, float x2,
                      float y2) override {
        return m_real.SkeletonLine(state, pose, x1, y1, x2, y2);
    }
    bool SkeletonRectangle(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float x1, float y1, float x2,
                           float y2) override {
        return m_real.SkeletonRectangle(state, pose, x1, y1, x2, y2);
    }
    bool SkeletonEllipse(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float left, float top,
                         float right, float bottom) override {
        return m_real.SkeletonEllipse(state, pose, left, top, right, bottom);
    }
    bool SkeletonSkeleton(CSkeletonInstance* state, const CollisionSkeletonPose& pose, CSkeletonInstance* other,
                          const CollisionSkeletonPose& otherPose) override {
        return m_real.SkeletonSkeleton(state, pose, other, otherPose);
    }
    bool SkeletonMask(CSkeletonInstance* state, const CollisionSkeletonPose& pose, int32_t otherSprite,
                      int32_t otherFrame, const CollisionBox& otherBox, float otherX, float otherY, float otherXScale,
                      float otherYScale, float otherAngle) override {
        return m_real.SkeletonMask(state, pose, otherSprite, otherFrame, otherBox, otherX, otherY, otherXScale,
                                   otherYScale, otherAngle);
    }

private:
    // Bound to the engine's provider itself and not to the installed one, so calls still reach the
    // real masks while this object is installed. The reference does not own the provider.
    IMaskProvider& m_real = Mask_EngineProvider();
};

// What a box refresh and the skeleton questions leave on an instance.
struct SkeletonFacts {
    CollisionBox box;
    // The instance flags, with the result of the pair test placed in bit 31.
    uint32_t flags;
    bool maskSkeleton, animation, hasSkeletonMask;
    // Compares the edges without a tolerance: the two ways of looking up a sprite must lead to the
    // same box, not to a close one.
    bool operator==(const SkeletonFacts& o) const {
        return box.left == o.box.left && box.top == o.box.top && box.right == o.box.right &&
               box.bottom == o.box.bottom && flags == o.flags && maskSkeleton == o.maskSkeleton &&
               animation == o.animation && hasSkeletonMask == o.hasSkeletonMask;
    }
};

// Sprites and masks of every collision kind, switched and changed under a
// kept skeleton: the refresh, the skeleton questions and the collision test
// read from the sprite records answer as the sprite look-ups do.
TEST_F(SkeletonCollisionTest, SpriteRecordsAnswerAsTheSpriteLookUpForEverySpriteAndMask) {
    // Added and deleted at once, which leaves an index that was valid but has no sprite behind it.
    const int32_t gone = SpriteFixture_Add({.name = "spr_gone", .width = 4, .height = 4, .collisionKind = 3});
    ASSERT_TRUE(Sprite_Delete(gone));
    // Has the collision kind but no skeleton data. Its case expects no skeleton mask while it is
    // merely the instance's sprite, and one while it is set as the mask.
    const int32_t plainOfKind3 =
        SpriteFixture_Add({.name = "spr_plain3", .width = 8, .height = 8, .collisionKind = 3});
    using Step = std::function<void(CInstance*)>;
    // Each of these helpers returns a step that holds its arguments by value, so the case table
    // can keep the steps and run them twice.
    const auto mask = [](int32_t s) -> Step { return [s](CInstance* i) { Instance_SetMaskIndex(i, s); }; };
    const auto sprite = [](int32_t s) -> Step { return [s](CInstance* i) { Instance_SetSpriteIndex(i, s); }; };
    // Ignores the instance and edits the sprite shared by every case, which is why run restores
    // the kinds at its end.
    const auto kind = [](int32_t s, int32_t k) -> Step {
        return [s, k](CInstance*) { Sprite_Data(s)->collisionKind = k; };
    };
    // Writes the field directly, so nothing done by Instance_SetMaskIndex happens and the change
    // has to be noticed at the next refresh or question.
    const auto maskField = [](int32_t s) -> Step { return [s](CInstance* i) { i->m_maskIndex = s; }; };
    const Step frame = [](CInstance* i) { i->m_imageIndex = 15; };
    const Step move = [](CInstance* i) { Instance_SetPosition(i, 40, 60); };
    struct Case {
        const char* name;
        int32_t sprite;
        const char* skeleton;  // '1': collides by a skeleton after the start and after each step
        std::vector<Step> steps;
    } cases[] = {
        {"rectangle sprite, no mask", m_rect, "000", {move, frame}},
        {"skeleton sprite, no mask", m_triangle, "111", {frame, move}},
        {"precise sprite, skeleton mask, then a rectangle mask", m_solid, "0110",
         {mask(m_triangle), move, mask(m_rect)}},
        {"skeleton mask dropped", m_rect, "0100", {mask(m_triangle), mask(-1), frame}},
        {"skeleton mask to a deleted sprite", m_rect, "0100", {mask(m_triangle), mask(gone), move}},
        {"skeleton mask to an index past the table", m_rect, "0100", {mask(m_triangle), mask(9999), mask(-7)}},
        {"skeleton sprite under a rectangle mask", m_triangle, "10011", {mask(m_rect), frame, mask(-1), frame}},
        {"the kept mask's sprite changes its kind", m_rect, "0100", {mask(m_triangle), kind(m_triangle, 0), move}},
        {"the skeleton sprite changes its kind", m_triangle, "11001",
         {frame, kind(m_triangle, 1), move, kind(m_triangle, 3)}},
        {"a rectangle sprite turns kind 3", m_rect, "0000", {kind(m_rect, 3), move, kind(m_rect, 0)}},
        {"the mask's skeletal sprite turns kind 3", m_rect, "00011",
         {kind(m_triangle, 0), mask(m_triangle), kind(m_triangle, 3), move}},
        {"the mask written without its setter", m_rect, "0110", {maskField(m_triangle), move, maskField(m_solid)}},
        {"a sprite of kind 3 without a skeleton", plainOfKind3, "0110", {mask(plainOfKind3), move, mask(-1)}},
        {"sprite switched to and from the skeleton", m_rect, "01100",
         {sprite(m_triangle), frame, sprite(m_rect), move}},
    };
    // Plays one case on new instances under whichever provider is installed and returns one set of
    // facts for the start and one after each step.
    const auto run = [&](const Case& c) {
        std::vector<SkeletonFacts> facts;
        // Waits at the place the move step leads to. An instance made at (100, 200) starts apart
        // from it, and a rectangle moved there covers 40..56 by 60..76 and meets it, so the pair
        // test gives both answers.
        CInstance* other = Make(m_solid, 40, 60);
        CInstance* a = Make(c.sprite, 100, 200);
        const auto note = [&] {
            const CollisionBox box = Box(a);
            const bool meets = Collision_Instance(a, other, true);
            // A braced list is evaluated from left to right, so both state pointers are read
            // before Instance_HasSkeletonMask is asked and show what the refresh and the pair test
            // left.
            facts.push_back({box, a->m_instanceFlags | (meets ? 1u << 31 : 0u), a->m_pSkeletonSecond != nullptr,
                             a->m_pSkeletonAnimation != nullptr, Instance_HasSkeletonMask(a)});
        };
        note();
        for (const Step& step : c.steps) {
            step(a);
            note();
        }
        // Undoes the kind steps. Otherwise a case that ends with the triangle at kind 0 would
        // start its second run from a different sprite than its first, and the two could not be
        // compared.
        Sprite_Data(m_triangle)->collisionKind = COLLISION_KIND_SKELETON;
        Sprite_Data(m_rect)->collisionKind = 0;
        return facts;
    };
    for (const Case& c : cases) {
        // Makes sure the first run really has records to read; without them both runs would take
        // the look-up path and agree trivially.
        ASSERT_NE(Mask_SpriteRecords(), nullptr);
        const std::vector<SkeletonFacts> fromRecords = run(c);
        // Declared before the scope, so it outlives it: the earlier provider is back in place
        // before this object goes, and the next case starts with records again.
        NoSpriteRecordsMasks lookUps;
        ProviderScope<IMaskProvider> scope(Mask_SetProvider, &lookUps);
        ASSERT_EQ(Mask_SpriteRecords(), nullptr);
        const std::vector<SkeletonFacts> fromLookUps = run(c);
        ASSERT_EQ(fromRecords.size(), fromLookUps.size());
        // One digit for the start and one per step, so three steps need four digits. Checking this
        // first keeps the loop below from reading past the string.
        ASSERT_EQ(std::strlen(c.skeleton), fromLookUps.size()) << c.name;
        for (size_t k = 0; k < fromRecords.size(); ++k) {
            EXPECT_TRUE(fromRecords[k] == fromLookUps[k]) << c.name << ", after step " << k;
            // Together with the comparison above this ties both runs to the table, so they cannot
            // pass by being wrong in the same way.
            EXPECT_EQ(fromLookUps[k].hasSkeletonMask, c.skeleton[k] == '1') << c.name << ", after step " << k;
        }
    }
}

// The shape and pair tests read a collision sprite's frame count and kind
// from the sprite records: for sprites and masks of every kind, a sprite
// without frames, a deleted sprite, indexes past the table and below -1,
// turned and plain, and a sprite whose facts change under the instance,
// every answer is the one the sprite look-ups give.
TEST_F(SkeletonCollisionTest, ShapeTestsAnswerFromTheSpriteRecordsAsFromTheLookUp) {
    const int32_t gone = SpriteFixture_Add({.name = "spr_gone", .width = 8, .height = 8, .collisionKind = 0});
    ASSERT_TRUE(Sprite_Delete(gone));
    const int32_t diamond = SpriteFixture_Add(
        {.name = "spr_diamond", .width = 8, .height = 8, .collisionKind = COLLISION_KIND_PRECISE,
         .masks = {{"...##...", "..####..", ".######.", "########", "########", ".######.", "..####..", "...##..."}}});
    const int32_t turned = SpriteFixture_Add(
        {.name = "spr_turned", .width = 8, .height = 8, .xOrigin = 4, .yOrigin = 4,
         .collisionKind = COLLISION_KIND_ROTATED_RECT});
    // A sprite that exists but has no frames, unlike the deleted one and the indexes outside the
    // table.
    const int32_t empty = SpriteFixture_Add({.name = "spr_empty", .width = 8, .height = 8, .frames = 0});
    using Setup = std::function<void(CInstance*)>;
    const Setup none = [](CInstance*) {};
    const auto mask = [](int32_t s) -> Setup { return [s](CInstance* i) { Instance_SetMaskIndex(i, s); }; };
    const auto angle = [](float a) -> Setup { return [a](CInstance* i) { Instance_SetImageAngle(i, a); }; };
    // Like kind below, this changes the shared sprite while an instance already uses it; run puts
    // the values back.
    const auto frames = [](int32_t s, int32_t n) -> Setup {
        return [s, n](CInstance*) { Sprite_Data(s)->frameCount = n; };
    };
    const auto kind = [](int32_t s, int32_t k) -> Setup {
        return [s, k](CInstance*) { Sprite_Data(s)->collisionKind = k; };
    };
    struct Case {
        const char* name;
        int32_t sprite;
        std::vector<Setup> setup;
        // Keeps a case from passing on empty ground: two runs that answer false throughout would
        // agree without testing anything.
        bool collides;  // some test of the probes holds
    } cases[] = {
        {"rectangle", m_rect, {none}, true},
        {"precise diamond", diamond, {none}, true},
        {"precise diamond, turned", diamond, {angle(30)}, true},
        {"rotated rectangle, turned", turned, {angle(45)}, true},
        {"rotated rectangle, plain", turned, {none}, true},
        {"skeleton", m_triangle, {none}, true},
        {"no frames", empty, {none}, false},
        {"no sprite", -1, {none}, false},
        {"a diamond mask over a rectangle", m_rect, {mask(diamond)}, true},
        {"a mask without frames", m_rect, {mask(empty)}, false},
        {"a deleted mask", m_rect, {mask(gone)}, false},
        {"a mask past the table", m_rect, {mask(9999)}, false},
        {"a sprite below -1", -7, {none}, false},
        {"the sprite loses its frames", diamond, {frames(diamond, 0)}, false},
        {"the sprite turns rotated", diamond, {angle(20), kind(diamond, COLLISION_KIND_ROTATED_RECT)}, true},
        {"the rectangle turns precise", m_rect, {kind(m_rect, COLLISION_KIND_PRECISE)}, true},
    };
    // Applies the set-up to a new instance at (100, 100) and asks the same fixed sequence of
    // questions each time, so equal positions in two answer lists belong to the same question.
    const auto run = [&](const Case& c) {
        std::vector<bool> answers;
        CInstance* a = Make(c.sprite, 100, 100);
        for (const Setup& step : c.setup) step(a);
        CInstance* other = Make(m_solid, 0, 0);
        for (int precise = 0; precise < 2; ++precise) {
            // Steps 93, 94.5 and so on to 111, 13 values on each axis. With six questions at each
            // point and two precise settings, a run gives 13 * 13 * 6 * 2 = 2028 answers, from
            // outside the masks to well inside them.
            for (float y = 93; y <= 112; y += 1.5f) {
                for (float x = 93; x <= 112; x += 1.5f) {
                    answers.push_back(Instance_CollisionPoint(a, x, y, precise));
                    answers.push_back(Instance_CollisionRectangle(a, x, y, x + 2.5f, y + 1.5f, precise));
                    answers.push_back(Instance_CollisionLine(a, x, y, x + 4, y - 3, precise));
                    answers.push_back(Instance_CollisionEllipse(a, x - 3, y - 2, x + 3, y + 2, precise));
                    Instance_SetPosition(other, x, y);
                    // Asked in both orders, since the instance under test may come first or second
                    // and its sprite facts are read in either place.
                    answers.push_back(Collision_Instance(a, other, true));
                    answers.push_back(Collision_Instance(other, a, true));
                }
            }
        }
        Instance_SetPosition(other, 0, 0);
        // The diamond and the rectangle are the only sprites the set-ups alter. Without this the
        // second run, and the cases after it, would meet a diamond without frames or of another
        // kind.
        Sprite_Data(diamond)->frameCount = 1;
        Sprite_Data(diamond)->collisionKind = COLLISION_KIND_PRECISE;
        Sprite_Data(m_rect)->collisionKind = 0;
        return answers;
    };
    for (const Case& c : cases) {
        ASSERT_NE(Mask_SpriteRecords(), nullptr);
        const std::vector<bool> fromRecords = run(c);
        NoSpriteRecordsMasks lookUps;
        ProviderScope<IMaskProvider> scope(Mask_SetProvider, &lookUps);
        const std::vector<bool> fromLookUps = run(c);
        ASSERT_EQ(fromRecords.size(), fromLookUps.size());
        // Differences are counted rather than expected one by one, so a case that goes wrong
        // reports once and not up to 2028 times.
        size_t differ = 0, held = 0;
        for (size_t k = 0; k < fromRecords.size(); ++k) {
            differ += fromRecords[k] != fromLookUps[k];
            held += fromLookUps[k];
        }
        EXPECT_EQ(differ, 0u) << c.name;
        EXPECT_EQ(held > 0, c.collides) << c.name;
    }
}

}  // namespace
