// The skeletal-animation runtime on its own: atlas and skeleton JSON parsing
// (good and damaged input), world transforms of a known pose, keyframe
// interpolation, tracks with mixing, events, skins, bounds and clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/spine/spine_animation.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/spine/spine_data.h"
#include "engine/assets/spine/spine_skeleton.h"
#include "engine/assets/spine/spine_state.h"
#include "tests/support/skeleton_fixture.h"

namespace {

// Drives the skeletal runtime directly, with no sprite or data file around it. The fixture builds
// an atlas, reads skeleton data against it and creates one skeleton from that data; tests then
// pose a skeleton and compare the numbers with values worked out by hand. Tests with their own
// JSON go through the same Read, so their region names are looked up in the fixture's atlas. World
// values are current only after UpdateWorldTransform. The y direction is a global switch, which
// the fixture sets back around each test.
struct AtlasDeleter {
    void operator()(SkAtlas* a) const { SkAtlas_Dispose(a); }
};
// Lets unique_ptr release the data through the runtime's own dispose function, also when an
// assertion leaves a test early.
struct DataDeleter {
    void operator()(SkSkeletonData* d) const { SkSkeletonData_Dispose(d); }
};
struct SkeletonDeleter {
    void operator()(SkSkeleton* s) const { SkSkeleton_Dispose(s); }
};

class SpineRuntimeTest : public ::testing::Test {
protected:
    // The order matters: Read hands m_atlas to the reader, and the skeleton is created from
    // m_data. A failed ASSERT leaves SetUp at once, so later steps never see a null from an
    // earlier one.
    void SetUp() override {
        SkSkeleton_SetYDown(false);
        std::string error;
        m_atlas.reset(SkAtlas_Create(SkeletonFixture_Atlas(), std::strlen(SkeletonFixture_Atlas()), "", nullptr, &error));
        ASSERT_NE(m_atlas, nullptr) << error;
        m_data.reset(Read(SkeletonFixture_Json(), &error));
        ASSERT_NE(m_data, nullptr) << error;
        m_skeleton.reset(SkSkeleton_Create(m_data.get()));
        m_skeleton->SetSkin(m_data->defaultSkin);
        // After this the slots hold their set-up attachments, which several tests read straight
        // from slots[0] and slots[1].
        m_skeleton->SetSlotsToSetupPose();
    }
    void TearDown() override {
        // The switch outlives the skeleton, so a test that turned y down would otherwise leave it
        // on for other code in the same process.
        SkSkeleton_SetYDown(false);
    }
    // Returns data the caller must dispose, or null on failure. The error string is overwritten on
    // each call, so one string can serve several reads. The length is passed on explicitly, so a
    // zero byte inside the text doesn't shorten it.
    SkSkeletonData* Read(const std::string& json, std::string* error) {
        SkJsonReader* reader = SkJsonReader_Create(m_atlas.get());
        SkSkeletonData* data = SkJsonReader_ReadData(reader, json.data(), json.size());
        *error = reader->error;
        // The error has been copied out by now, since it belongs to the reader.
        SkJsonReader_Dispose(reader);
        return data;
    }
    // The result of FindBone is dereferenced directly, so the name must be one of the fixture's
    // bones: root, hip or arm.
    SkBone& Bone(const char* name) { return *m_skeleton->FindBone(name); }

    // Members are destroyed in reverse order: skeleton, data, atlas. Keep this declaration order,
    // so that each object goes before the one it was made from.
    std::unique_ptr<SkAtlas, AtlasDeleter> m_atlas;
    std::unique_ptr<SkSkeletonData, DataDeleter> m_data;
    std::unique_ptr<SkSkeleton, SkeletonDeleter> m_skeleton;
};

// --- atlas -------------------------------------------------------------------------------------

TEST_F(SpineRuntimeTest, AtlasGivesPagesRegionsAndTextureCoordinates) {
    ASSERT_EQ(m_atlas->pages.size(), 1u);
    EXPECT_EQ(m_atlas->pages[0]->name, "hero.png");
    EXPECT_EQ(m_atlas->pages[0]->width, 64);
    ASSERT_EQ(m_atlas->regions.size(), 2u);
    const SkAtlasRegion* head = m_atlas->FindRegion("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->x, 16);
    EXPECT_EQ(head->width, 16);
    // Texture coordinates are pixels over the page size: 16 / 64 = 0.25 at the left edge and (16 +
    // 16) / 64 = 0.5 at the right.
    EXPECT_FLOAT_EQ(head->u, 0.25f);
    EXPECT_FLOAT_EQ(head->u2, 0.5f);
    EXPECT_FLOAT_EQ(head->v2, 0.5f);
    EXPECT_EQ(head->originalWidth, 16);
}

TEST_F(SpineRuntimeTest, DamagedAtlasTextsFailWithAnError) {
    // A value that is no number ("x") and a number out of range (-4) give different errors. The
    // last text has an entry before any page name.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "Atlas has no pages"},
        {"page.png\nsize: 64\n", "Invalid page size"},
        {"page.png\nsize: 64, 64\nbody\nbounds: 1, 2, x, 4\n", "Invalid region bounds"},
        {"page.png\nsize: 64, 64\nbody\nbounds: 1, 2, 3, -4\n", "Invalid region size"},
        {"size: 64, 64\n", "Atlas entry outside a page"},
    };
    for (const auto& c : cases) {
        std::string error;
        SkAtlas* atlas = SkAtlas_Create(c.text, std::strlen(c.text), "", nullptr, &error);
        EXPECT_EQ(atlas, nullptr) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
        // When the case behaves as expected atlas is null here, so SkAtlas_Dispose has to accept
        // null.
        SkAtlas_Dispose(atlas);
    }
}

// --- skeleton JSON -----------------------------------------------------------------------------

TEST_F(SpineRuntimeTest, JsonGivesTheSkeletonsParts) {
    EXPECT_EQ(m_data->bones.size(), 3u);
    ASSERT_EQ(m_data->slots.size(), 4u);
    const SkSlotData& head = *m_data->slots[1];
    EXPECT_EQ(head.bone->name, "arm");
    EXPECT_EQ(head.blendMode, SK_BLEND_ADDITIVE);
    EXPECT_FLOAT_EQ(head.color.r, 1.0f);
    // Colour channels are two hex digits divided by 255. 80 hex is 128, which gives about 0.502
    // and not 0.5.
    EXPECT_NEAR(head.color.a, 128.0f / 255, 1e-6);
    EXPECT_TRUE(head.hasDarkColor);
    EXPECT_NEAR(head.darkColor.b, 48.0f / 255, 1e-6);
    ASSERT_EQ(m_data->skins.size(), 2u);
    // defaultSkin points at an element of skins, so it must not be disposed separately.
    EXPECT_EQ(m_data->defaultSkin, m_data->skins[0].get());
    // Attachments are looked up by slot index and a name, and that name need not be the
    // attachment's own: "head" in slot 1 finds "helmet".
    const SkAttachment* helmet = m_data->skins[1]->GetAttachment(1, "head");
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->name, "helmet");
    ASSERT_EQ(m_data->animations.size(), 2u);
    EXPECT_FLOAT_EQ(m_data->FindAnimation("walk")->duration, 1.0f);
    EXPECT_FLOAT_EQ(m_data->FindAnimation("idle")->duration, 2.0f);
    const SkEventData* step = m_data->FindEvent("step");
    ASSERT_NE(step, nullptr);
    // This is the event's default string. The event test below sees it when a key brings no string
    // of its own.
    EXPECT_EQ(step->stringValue, "default");
}

TEST_F(SpineRuntimeTest, DamagedJsonFailsWithAnErrorAndNoData) {
    const std::string good = SkeletonFixture_Json();
    // Changes the first occurrence only. If the fixture no longer contains the wording, the test
    // is marked failed and the text comes back unchanged, so the case can't pass unnoticed.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    // The cases go from text that isn't JSON, through JSON of the wrong shape, to well-formed
    // skeletons with one bad reference or value. Messages that concern a name must include it.
    const struct {
        std::string json;
        const char* error;
    } cases[] = {
        {"not json at all", "Invalid skeleton JSON"},
        {good.substr(0, good.size() / 2), "Invalid skeleton JSON"},
        {"[1, 2]", "not an object"},
        {"{}", "no bones"},
        {replaced("\"parent\": \"root\", \"y\": 10", "\"parent\": \"nobody\""), "Parent bone not found: nobody"},
        {replaced("\"bone\": \"arm\"", "\"bone\": \"leg\""), "Slot bone not found: leg"},
        {replaced("\"color\": \"ff000080\"", "\"color\": \"zz000080\""), "Invalid colour"},
        {replaced("\"y\": 10", "\"y\": \"ten\""), "is not a number"},
        {replaced("\"path\": \"body\"", "\"path\": \"cloak\""), "Region not found in atlas: cloak"},
        {replaced("{\"time\": 1, \"value\": 90}", "{\"time\": -1, \"value\": 90}"), "Keyframes out of order"},
        {replaced("\"vertexCount\": 4", "\"vertexCount\": 3"), "Invalid vertex bone count"},
        {replaced("\"name\": \"step\", \"int\": 7", "\"name\": \"jump\""), "Event not found: jump"},
        {replaced("\"type\": \"boundingbox\"", "\"type\": \"sphere\""), "Unknown attachment type: sphere"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Owned at once, so a case that parses against expectation fails the test without leaking.
        std::unique_ptr<SkSkeletonData, DataDeleter> data(Read(c.json, &error));
        EXPECT_EQ(data, nullptr) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "expected \"" << c.error << "\", got \"" << error << "\"";
    }
}

// --- posing --------------------------------------------------------------------------------------

TEST_F(SpineRuntimeTest, SetUpPoseWorldTransformsUpAndDown) {
    // World positions come from the local pose: the hip is 10 above the root, and the arm lies 10
    // along the hip's x axis, turned by 90.
    m_skeleton->UpdateWorldTransform();
    EXPECT_FLOAT_EQ(Bone("hip").worldY, 10);
    EXPECT_NEAR(Bone("arm").worldX, 10, 1e-5);
    EXPECT_NEAR(Bone("arm").worldY, 10, 1e-5);
    EXPECT_NEAR(Bone("arm").WorldRotationX(), 90, 1e-4);

    SkSkeleton_SetYDown(true);
    m_skeleton->x = 100;
    m_skeleton->y = 200;
    // Changes to the switch and to the skeleton's position show only after this second update. The
    // root is now at (100, 200), so the hip lands at 200 - 10 = 190 and the arm at x 110.
    m_skeleton->UpdateWorldTransform();
    EXPECT_NEAR(Bone("hip").worldY, 190, 1e-5) << "y grows downwards: the hip is above the root";
    EXPECT_NEAR(Bone("arm").worldX, 110, 1e-5);
    EXPECT_NEAR(Bone("arm").worldY, 190, 1e-5);
    EXPECT_NEAR(Bone("arm").WorldRotationX(), -90, 1e-4);
    float v[8];
    // Offset 0 and stride 2 pack the four corners as x, y pairs into the eight floats.
    SkRegion_ComputeWorldVertices(static_cast<const SkRegionAttachment*>(m_skeleton->slots[0].attachment), Bone("hip"),
                                  v, 0, 2);
    // The region is centred on the hip at (100, 190), with 8 to each side and 16 up and down. The
    // corners run from bottom left on screen to top left, top right and bottom right.
    const float expected[8] = {92, 206, 92, 174, 108, 174, 108, 206};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4) << i;
    float lx = 0, ly = 0;
    // The world offset from the hip is (110 - 100, 180 - 190) = (10, -10). Undoing the y flip
    // gives local (10, 10).
    Bone("hip").WorldToLocal(110, 180, &lx, &ly);
    EXPECT_NEAR(lx, 10, 1e-5);
    EXPECT_NEAR(ly, 10, 1e-5);
}

// Children at x 10 of a parent turned 90 and scaled 2, and of a parent
// mirrored in y, one per inherit mode.
TEST_F(SpineRuntimeTest, InheritModesTakeTheirPartOfTheParent) {
    const std::string json = R"({"bones": [
      {"name": "root"},
      {"name": "big", "parent": "root", "rotation": 90, "scaleX": 2, "scaleY": 2},
      {"name": "mirror", "parent": "root", "scaleY": -1},
      {"name": "normal", "parent": "big", "x": 10},
      {"name": "translation", "parent": "big", "x": 10, "transform": "onlyTranslation"},
      {"name": "unturned", "parent": "big", "x": 10, "transform": "noRotationOrReflection"},
      {"name": "unscaled", "parent": "big", "x": 10, "transform": "noScale"},
      {"name": "plain", "parent": "big", "x": 10, "transform": "noScaleOrReflection"},
      {"name": "mirroredUnscaled", "parent": "mirror", "transform": "noScale"},
      {"name": "mirroredPlain", "parent": "mirror", "transform": "noScaleOrReflection"},
      {"name": "mirroredUnturned", "parent": "mirror", "transform": "noRotationOrReflection"}
    ]})";
    std::string error;
    std::unique_ptr<SkSkeletonData, DataDeleter> data(Read(json, &error));
    ASSERT_NE(data, nullptr) << error;
    std::unique_ptr<SkSkeleton, SkeletonDeleter> skeleton(SkSkeleton_Create(data.get()));
    skeleton->UpdateWorldTransform();
    // a and c are the x and y of the bone's x axis in world space, b and d those of its y axis. A
    // parent turned 90 and scaled 2 gives 0, -2, 2, 0. "unturned" keeps the 2 without the turn,
    // "unscaled" the turn without the 2. Under the mirrored parent only plain "noScale" keeps d at
    // -1.
    const struct {
        const char* bone;
        float a, b, c, d;
    } cases[] = {
        {"normal", 0, -2, 2, 0},
        {"translation", 1, 0, 0, 1},
        {"unturned", 2, 0, 0, 2},
        {"unscaled", 0, -1, 1, 0},
        {"plain", 0, -1, 1, 0},
        {"mirroredUnscaled", 1, 0, 0, -1},
        {"mirroredPlain", 1, 0, 0, 1},
        {"mirroredUnturned", 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const SkBone& bone = *skeleton->FindBone(c.bone);
        EXPECT_NEAR(bone.a, c.a, 1e-5) << c.bone;
        EXPECT_NEAR(bone.b, c.b, 1e-5) << c.bone;
        EXPECT_NEAR(bone.c, c.c, 1e-5) << c.bone;
        EXPECT_NEAR(bone.d, c.d, 1e-5) << c.bone;
        // The children of "mirror" have no x offset and are left out here. The others sit at 10
        // along the parent's doubled, upward axis, which is (0, 20).
        if (std::string(c.bone).find("mirror") == std::string::npos) {
            EXPECT_NEAR(bone.worldX, 0, 1e-4) << c.bone << ": the position always follows the parent";
            EXPECT_NEAR(bone.worldY, 20, 1e-4) << c.bone;
        }
    }

    // The skeleton's scale and the y-down flip still apply on top.
    SkSkeleton_SetYDown(true);
    skeleton->scaleX = 3;
    skeleton->UpdateWorldTransform();
    const SkBone& unturned = *skeleton->FindBone("unturned");
    // Without the parent's turn the bone had a = 2 and d = 2. The skeleton's scaleX of 3 makes a
    // 6, and the flip makes d -2.
    EXPECT_NEAR(unturned.a, 6, 1e-4);
    EXPECT_NEAR(unturned.b, 0, 1e-4);
    EXPECT_NEAR(unturned.c, 0, 1e-4);
    EXPECT_NEAR(unturned.d, -2, 1e-4);
    const SkBone& unscaled = *skeleton->FindBone("unscaled");
    EXPECT_NEAR(unscaled.WorldRotationX(), -90, 1e-3) << "turned 90 counter-clockwise, seen y-down";

    std::unique_ptr<SkSkeletonData, DataDeleter> bad(
        Read(R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "transform": "sideways"}]})", &error));
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(error, "Unknown bone transform: sideways");
}

// IK: "aim" (at x 5) points at its target; the pair "upper" / "lower"
// (10 long each) reaches for a target at (10, 10), bent either way.
TEST_F(SpineRuntimeTest, IkConstraintsTurnTheirBonesTowardTheTarget) {
    // The file lists "pair" first although its order is 1. The constraints stay in file order in
    // the array, so below index 0 is "pair" and index 1 is "look".
    const std::string json = R"({"bones": [
      {"name": "root"},
      {"name": "aim", "parent": "root", "x": 5, "length": 4},
      {"name": "aimTarget", "parent": "root", "x": 5, "y": 10},
      {"name": "upper", "parent": "root"},
      {"name": "lower", "parent": "upper", "x": 10, "length": 10},
      {"name": "reach", "parent": "root", "x": 10, "y": 10}
    ],
    "ik": [
      {"name": "pair", "order": 1, "bones": ["upper", "lower"], "target": "reach"},
      {"name": "look", "order": 0, "bones": ["aim"], "target": "aimTarget", "mix": 0.5}
    ]})";
    std::string error;
    std::unique_ptr<SkSkeletonData, DataDeleter> data(Read(json, &error));
    ASSERT_NE(data, nullptr) << error;
    ASSERT_EQ(data->ikConstraints.size(), 2u);
    std::unique_ptr<SkSkeleton, SkeletonDeleter> skeleton(SkSkeleton_Create(data.get()));
    skeleton->UpdateWorldTransform();
    SkBone& aim = *skeleton->FindBone("aim");
    // The target is straight above the bone, at 90 degrees, and a mix of 0.5 covers half of the
    // turn from 0.
    EXPECT_NEAR(aim.appliedRotation, 45, 1e-3) << "half way to pointing up";
    // Constraints write appliedRotation and leave rotation alone, so repeated updates start from
    // the same pose and don't add up.
    EXPECT_FLOAT_EQ(aim.rotation, 0) << "the local rotation is kept";
    SkBone& upper = *skeleton->FindBone("upper");
    SkBone& lower = *skeleton->FindBone("lower");
    // With upper at 0, lower starts at (10, 0). Turned by 90 it reaches up 10 to the target at
    // (10, 10).
    EXPECT_NEAR(upper.appliedRotation, 0, 1e-3);
    EXPECT_NEAR(lower.appliedRotation, 90, 1e-3);
    // Goes the bone's length along its x axis (a, c) from its world origin, so it needs an update
    // after any change to the pose.
    auto tip = [](const SkBone& b, float* x, float* y) {
        *x = b.worldX + b.a * b.data->length;
        *y = b.worldY + b.c * b.data->length;
    };
    float x, y;
    tip(lower, &x, &y);
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_NEAR(y, 10, 1e-3);

    // The other solution: upper at 90 puts the joint at (0, 10), and lower at -90 relative to it
    // points right, so the tip is again at (10, 10).
    skeleton->ikConstraints[0].bendPositive = false;
    skeleton->ikConstraints[1].mix = 1;
    skeleton->UpdateWorldTransform();
    EXPECT_NEAR(upper.appliedRotation, 90, 1e-3);
    EXPECT_NEAR(lower.appliedRotation, -90, 1e-3);
    tip(lower, &x, &y);
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_NEAR(y, 10, 1e-3);
    EXPECT_NEAR(aim.WorldRotationX(), 90, 1e-3);

    // Out of reach the pair straightens toward the target; y-down, scaled
    // and moved, the tips still point at their targets in world space.
    skeleton->FindBone("reach")->x = 40;
    // The target is now 40 away while the two bones reach 20 together, so both angles must become
    // 0.
    skeleton->FindBone("reach")->y = 0;
    SkSkeleton_SetYDown(true);
    skeleton->x = 100;
    skeleton->y = 50;
    skeleton->scaleX = 2;
    skeleton->scaleY = 2;
    skeleton->UpdateWorldTransform();
    EXPECT_NEAR(upper.appliedRotation, 0, 1e-3);
    EXPECT_NEAR(lower.appliedRotation, 0, 1e-3);
    tip(lower, &x, &y);
    // The tip stops at full reach: 100 + 2 * (10 + 10) = 140. The target itself would be at 180.
    EXPECT_NEAR(x, 140, 1e-3);
    EXPECT_NEAR(y, 50, 1e-3);
    skeleton->FindBone("aimTarget")->x = 5 + 7;
    skeleton->FindBone("aimTarget")->y = 7;  // up and right: 45 degrees
    skeleton->UpdateWorldTransform();
    const SkBone& target = *skeleton->FindBone("aimTarget");
    const float dx = target.worldX - aim.worldX, dy = target.worldY - aim.worldY;
    // World offsets are 2 * 7 to the right and 2 * 7 up, so atan2(-14, 14) gives -45 degrees. Both
    // scales are equal, so the angle itself isn't distorted.
    EXPECT_NEAR(aim.WorldRotationX(), std::atan2(dy, dx) * 180 / 3.14159265f, 1e-3);
    EXPECT_LT(aim.WorldRotationX(), 0) << "up on screen is negative y";

    // Set-up values come back with the set-up pose.
    skeleton->SetBonesToSetupPose();
    EXPECT_TRUE(skeleton->ikConstraints[0].bendPositive);
    EXPECT_FLOAT_EQ(skeleton->ikConstraints[1].mix, 0.5f);

    // A constraint takes one or two bones. With two, the first must be the parent of the second,
    // and two siblings are refused.
    const struct {
        const char* json;
        const char* error;
    } bad[] = {
        {R"({"bones": [{"name": "root"}], "ik": [{"name": "k", "bones": [], "target": "root"}]})",
         "IK constraint needs one or two bones: k"},
        {R"({"bones": [{"name": "root"}], "ik": [{"name": "k", "bones": ["leg"], "target": "root"}]})",
         "IK bone not found in constraint: k"},
        {R"({"bones": [{"name": "root"}], "ik": [{"name": "k", "bones": ["root"], "target": "moon"}]})",
         "IK target bone not found: moon"},
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "root"}, {"name": "b", "parent": "root"}],
            "ik": [{"name": "k", "bones": ["a", "b"], "target": "root"}]})",
         "IK child bone is not a child of the parent bone: k"},
        {R"({"bones": [{"name": "root"}], "ik": {"name": "k"}})", "is not an array"},
    };
    for (const auto& c : bad) {
        std::unique_ptr<SkSkeletonData, DataDeleter> none(Read(c.json, &error));
        EXPECT_EQ(none, nullptr) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "expected \"" << c.error << "\", got \"" << error << "\"";
    }
}

TEST_F(SpineRuntimeTest, KeyframesInterpolateLinearSteppedAndBezier) {
    // Each key has four curve numbers, two control points as time and value, and its curve type
    // rules the stretch up to the next key. The first stretch uses (0.5, 0) and (0.5, 10).
    SkTimeline t;
    t.valueCount = 1;
    t.times = {0, 1, 2};
    t.values = {0, 10, 20};
    t.curveTypes = {SK_CURVE_BEZIER, SK_CURVE_STEPPED, SK_CURVE_LINEAR};
    t.curves = {0.5f, 0, 0.5f, 10, 0, 0, 0, 0, 0, 0, 0, 0};
    // Half way along the curve the value is 0.375 * 0 + 0.375 * 10 + 0.125 * 10 = 5, and the time
    // comes out as 0.5 as well.
    EXPECT_NEAR(t.ValueAt(0.5f, 0), 5, 1e-3) << "an S curve passes its middle";
    // A straight line would give 2.5 at this time, so a smaller value shows that the control
    // points are used.
    EXPECT_LT(t.ValueAt(0.25f, 0), 2.5f) << "and starts slow";
    EXPECT_FLOAT_EQ(t.ValueAt(1.5f, 0), 10) << "stepped holds";
    // Times before the first key take its value and times after the last key take that one's;
    // nothing is extrapolated.
    EXPECT_FLOAT_EQ(t.ValueAt(-1, 0), 0);
    EXPECT_FLOAT_EQ(t.ValueAt(5, 0), 20);
    // A time no key orders against (an infinite key time from a file makes
    // NaN times) holds the last key instead of reading past it.
    EXPECT_FLOAT_EQ(t.ValueAt(std::nanf(""), 0), 20);
}

TEST_F(SpineRuntimeTest, AnimationPosesRelativeToTheSetUpPoseAndLoops) {
    const SkAnimation* walk = m_data->FindAnimation("walk");
    // The hip turns from 0 to 90 over the second that "walk" lasts, so half way it is at 45.
    walk->Apply(*m_skeleton, 0.5f, false, 1, SK_BLEND_FIRST);
    EXPECT_FLOAT_EQ(Bone("hip").rotation, 45);
    // 1.25 wraps to 0.25 of a 1 second animation: 0.25 * 90 = 22.5. The 45 left by the call before
    // doesn't count, since SK_BLEND_FIRST starts from the set-up pose.
    walk->Apply(*m_skeleton, 1.25f, true, 1, SK_BLEND_FIRST);
    EXPECT_FLOAT_EQ(Bone("hip").rotation, 22.5f) << "looping wraps the time";
    walk->Apply(*m_skeleton, 1.25f, false, 1, SK_BLEND_FIRST);
    EXPECT_FLOAT_EQ(Bone("hip").rotation, 90) << "without loop the last key holds";
    m_data->FindAnimation("idle")->Apply(*m_skeleton, 1, false, 1, SK_BLEND_FIRST);
    EXPECT_FLOAT_EQ(Bone("hip").x, 10);
    // The set-up alpha is 128 / 255, slightly more than 0.5, so an exact 0.5 can only come from
    // the animation.
    EXPECT_FLOAT_EQ(m_skeleton->slots[1].color.a, 0.5f);
}

TEST_F(SpineRuntimeTest, MixingCrossFadesAndReturnsUnkeyedValuesToTheSetUpPose) {
    // Declared before the state, so the state made from it is destroyed first.
    std::unique_ptr<SkAnimationStateData, decltype(&SkAnimationStateData_Dispose)> data(
        SkAnimationStateData_Create(m_data.get()), SkAnimationStateData_Dispose);
    std::unique_ptr<SkAnimationState, decltype(&SkAnimationState_Dispose)> state(SkAnimationState_Create(data.get()),
                                                                                 SkAnimationState_Dispose);
    ASSERT_TRUE(data->SetMixByName("walk", "idle", 1.0f));
    // An unknown animation name is refused with false, and no mix is set for it.
    EXPECT_FALSE(data->SetMixByName("walk", "run", 1.0f));
    state->SetAnimation(0, m_data->FindAnimation("walk"), false);
    state->Update(0.5f);
    state->Apply(*m_skeleton);
    EXPECT_FLOAT_EQ(Bone("hip").rotation, 45);
    // The mix set above for walk to idle starts here. The returned entry keeps the walk entry in
    // mixingFrom, and the state owns both.
    SkTrackEntry* idle = state->SetAnimation(0, m_data->FindAnimation("idle"), true);
    EXPECT_FLOAT_EQ(idle->mixDuration, 1.0f);
    // Walk moves on to 1.0 while it fades, which is 90 degrees. Idle is at 0.5 with half its mix
    // done: rotation is 90 * 0.5 = 45, and x is 5 * 0.5 = 2.5.
    state->Update(0.5f);
    state->Apply(*m_skeleton);
    EXPECT_FLOAT_EQ(Bone("hip").rotation, 45) << "walk at its end (90) half way back to 0";
    EXPECT_FLOAT_EQ(Bone("hip").x, 2.5f) << "idle's x (5) half way in";
    EXPECT_NE(idle->mixingFrom, nullptr);
    // The mix has now run its full second. Idle has no keys for the rotation, so it ends at the
    // set-up value 0 and doesn't keep what walk left.
    state->Update(0.5f);
    state->Apply(*m_skeleton);
    EXPECT_FLOAT_EQ(Bone("hip").rotation, 0);
    EXPECT_FLOAT_EQ(Bone("hip").x, 10);
    EXPECT_EQ(idle->mixingFrom, nullptr) << "a finished mix drops the old entry";
}

TEST_F(SpineRuntimeTest, EventsFireOncePerPassIncludingLoops) {
    std::unique_ptr<SkAnimationStateData, decltype(&SkAnimationStateData_Dispose)> data(
        SkAnimationStateData_Create(m_data.get()), SkAnimationStateData_Dispose);
    std::unique_ptr<SkAnimationState, decltype(&SkAnimationState_Dispose)> state(SkAnimationState_Create(data.get()),
                                                                                 SkAnimationState_Dispose);
    // Static so that the lambda below can use it without a capture. It survives a repeated run of
    // the test, hence the clear.
    static std::vector<std::string> s_fired;
    s_fired.clear();
    state->listener = [](SkAnimationState*, SkEventType type, SkTrackEntry* entry, const SkEvent* e) {
        // Fails on any other kind of notification, so this also shows that the passes below report
        // nothing but keyed events.
        ASSERT_EQ(type, SK_EVENT_EVENT);
        // A string on the key wins over the event's default, which is how "left" and "default" can
        // come from the same run.
        s_fired.push_back(std::to_string(entry->trackIndex) + ":" + (e->hasString ? e->stringValue : e->data->stringValue) +
                          ":" + std::to_string(e->intValue));
    };
    state->SetAnimation(0, m_data->FindAnimation("walk"), true);
    // An Apply at time 0 fires nothing, since the first event key lies later.
    state->Apply(*m_skeleton);
    EXPECT_TRUE(s_fired.empty());
    // 0.6 has passed the key at 0.5 but not the one at 0.75, so one event is due.
    state->Update(0.6f);
    state->Apply(*m_skeleton);
    EXPECT_EQ(s_fired, (std::vector<std::string>{"0:left:1"}));
    state->Update(1.0f);  // 0.6 -> 1.6: 0.75, then 1.5 in the second loop
    state->Apply(*m_skeleton);
    EXPECT_EQ(s_fired, (std::vector<std::string>{"0:left:1", "0:default:7", "0:left:1"}));
    // Events belong to the time passed since the last Apply. With no Update in between that
    // stretch is empty, so drawing twice in a frame doesn't fire them again.
    state->Apply(*m_skeleton);
    EXPECT_EQ(s_fired.size(), 3u) << "applying again without time passing fires nothing";
}

TEST_F(SpineRuntimeTest, SkinsSwapTheAttachmentsOfTheirNames) {
    EXPECT_EQ(m_skeleton->slots[1].attachment->name, "head");
    EXPECT_FALSE(m_skeleton->SetSkinByName("missing"));
    // A name that isn't found leaves the current skin in place.
    EXPECT_EQ(m_skeleton->skin, m_data->defaultSkin);
    // The slot's attachment changes at once here, without another SetSlotsToSetupPose.
    ASSERT_TRUE(m_skeleton->SetSkinByName("alt"));
    EXPECT_EQ(m_skeleton->slots[1].attachment->name, "helmet");
    EXPECT_EQ(m_skeleton->GetAttachment(0, "body"), m_data->defaultSkin->GetAttachment(0, "body"))
        << "attachments the skin lacks come from the default skin";
    SkSkin combined;
    combined.AddSkin(*m_data->skins[0]);
    // Entries are keyed by slot and name, and a later skin replaces an equal key. Adding the skins
    // in the opposite order would leave "head" in place of "helmet".
    combined.AddSkin(*m_data->skins[1]);
    EXPECT_EQ(combined.entries.size(), 4u) << "the alt head replaces the default head";
    EXPECT_EQ(combined.GetAttachment(1, "head")->name, "helmet");
}

TEST_F(SpineRuntimeTest, BoundsHoldThePolygonsOfTheVisibleBoxes) {
    m_skeleton->UpdateWorldTransform();
    SkSkeletonBounds bounds;
    // The polygons are in world space, so the transforms had to be updated first. The box
    // surrounds the hip at (0, 10).
    bounds.Update(*m_skeleton, true);
    ASSERT_EQ(bounds.polygons.size(), 1u);
    EXPECT_FLOAT_EQ(bounds.minX, -10);
    EXPECT_FLOAT_EQ(bounds.maxY, 20);
    EXPECT_TRUE(bounds.ContainsPoint(0, 10));
    EXPECT_FALSE(bounds.ContainsPoint(11, 10));
    // The first segment ends inside the box. The second stops at x -15, short of the left edge at
    // -10.
    EXPECT_TRUE(bounds.IntersectsSegment(-20, 10, 0, 10));
    EXPECT_FALSE(bounds.IntersectsSegment(-20, 10, -15, 10));
    // Slot 2 is "hitbox". Update reads the slots' current attachments and rebuilds the list, so
    // the old polygon must not stay behind.
    m_skeleton->slots[2].attachment = nullptr;
    bounds.Update(*m_skeleton, true);
    EXPECT_TRUE(bounds.polygons.empty());
}

TEST_F(SpineRuntimeTest, ClippingCutsTrianglesToTheClipPolygon) {
    // Four corners as x, y pairs, relative to the bone of the slot that is passed to ClipStart.
    SkClippingAttachment clip;
    clip.worldVerticesLength = 8;
    clip.vertices = {0, 0, 10, 0, 10, 10, 0, 10};
    m_skeleton->UpdateWorldTransform();
    SkClipper clipper;
    // Needs current world transforms, because the square is moved along with the hip to (0, 10).
    clipper.ClipStart(m_skeleton->slots[3], *m_skeleton, &clip);  // cape: on the hip
    ASSERT_TRUE(clipper.IsClipping());
    // A triangle half outside the square (0..10, 10..20 in world space).
    const float vertices[6] = {-10, 12, 5, 12, 5, 18};
    const float uvs[6] = {0, 0, 1, 0, 1, 1};
    const unsigned short triangles[3] = {0, 1, 2};
    // The 1 counts triangles and not indices, of which there are three.
    clipper.ClipTriangles(vertices, triangles, 1, uvs);
    // The cut at x = 0 leaves the corners (0, 12), (5, 12), (5, 18) and (0, 16), so at least one
    // triangle must remain.
    ASSERT_GE(clipper.clippedTriangles.size(), 3u);
    // Steps by two to look at the x of each x, y pair. The small tolerance allows for rounding at
    // the cut.
    for (size_t i = 0; i < clipper.clippedVertices.size(); i += 2) {
        EXPECT_GE(clipper.clippedVertices[i], -1e-4f) << "nothing left of the clip";
    }
    // The clip was started at this very slot and names no end slot, so it goes on. The call
    // without a slot ends it in any case.
    clipper.ClipEnd(m_skeleton->slots[3]);
    EXPECT_TRUE(clipper.IsClipping()) << "only the end slot ends it";
    clipper.ClipEnd();
    EXPECT_FALSE(clipper.IsClipping());
}

}  // namespace

namespace {

TEST_F(SpineRuntimeTest, MeshesWeightedAndLinked) {
    // "m" has as many vertex numbers as uv numbers, 8 and 8, so they are plain positions. "w" has
    // 19 against 6: each vertex is a bone count followed by bone index, x, y and weight for each
    // bone.
    const std::string json = R"({
 "bones": [{"name": "root"}, {"name": "b1", "parent": "root", "y": 20}],
 "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
 "skins": [{"name": "default", "attachments": {"s": {
   "m": {"type": "mesh", "path": "body", "uvs": [0, 0, 1, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 2, 3, 0],
         "vertices": [0, 0, 10, 0, 10, 10, 0, 10], "hull": 4},
   "w": {"type": "mesh", "path": "body", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2],
         "vertices": [1, 0, 0, 0, 1, 2, 0, 10, 0, 0.5, 1, 10, 0, 0.5, 1, 1, 0, 10, 1]},
   "l": {"type": "linkedmesh", "path": "head", "parent": "m"}
 }}}]
})";
    std::string error;
    std::unique_ptr<SkSkeletonData, DataDeleter> data(Read(json, &error));
    ASSERT_NE(data, nullptr) << error;
    std::unique_ptr<SkSkeleton, SkeletonDeleter> skeleton(SkSkeleton_Create(data.get()));
    skeleton->SetSkin(data->defaultSkin);
    skeleton->UpdateWorldTransform();
    const SkSlot& slot = skeleton->slots[0];
    const auto* w = static_cast<const SkMeshAttachment*>(data->defaultSkin->GetAttachment(0, "w"));
    // Counts the coordinates that come out, 3 vertices times 2, and not the 19 numbers in the
    // file. The output array must be sized by this.
    ASSERT_EQ(w->worldVerticesLength, 6);
    float v[6];
    SkVertex_ComputeWorldVertices(w, slot, *skeleton, 0, 6, v, 0, 2);
    // The second vertex is half (10, 0) on root and half (10, 0) on b1, which sits at y 20: 0.5 *
    // (10, 0) + 0.5 * (10, 20) = (10, 10). The third is wholly on b1: 20 + 10 = 30.
    const float expected[6] = {0, 0, 10, 10, 0, 30};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4) << i;
    const auto* l = static_cast<const SkMeshAttachment*>(data->defaultSkin->GetAttachment(0, "l"));
    ASSERT_EQ(l->triangles.size(), 6u) << "the parent's geometry";
    // The file's uvs run from 0 to 1 within the region and are mapped onto the page: the parent's
    // u of 1 becomes 0.5 in "head", and 0 becomes 0.25.
    EXPECT_FLOAT_EQ(l->uvs[2], 0.5f) << "its own region: u 0.25 .. 0.5";
    EXPECT_FLOAT_EQ(l->uvs[0], 0.25f);
    EXPECT_FLOAT_EQ(l->uvs[5], 0.5f);

    std::string orphan = json;
    // 13 is the length of the text being replaced. Only the linked mesh contains it, since b1's
    // parent is "root".
    orphan.replace(orphan.find("\"parent\": \"m\""), 13, "\"parent\": \"q\"");
    std::unique_ptr<SkSkeletonData, DataDeleter> none(Read(orphan, &error));
    EXPECT_EQ(none, nullptr);
    // A linked mesh whose parent can't be found fails the whole read; the attachment isn't just
    // left out.
    EXPECT_EQ(error, "Parent mesh not found: q");
}

}  // namespace

namespace {

// Every prefix and a sweep of single-byte changes of the fixture texts
// either parse or fail with an error text; none may crash (the sanitizer
// build watches the reads).
TEST_F(SpineRuntimeTest, CutAndChangedTextsNeverCrash) {
    const std::string json = SkeletonFixture_Json();
    const std::string atlas = SkeletonFixture_TwoPageAtlas();
    // The positions below move in steps of 3, which shares no factor with the 8 entries, so the
    // modulo goes through all of them in turn, the zero byte included.
    const char replacements[] = {'"', '}', '[', '-', '9', 'x', ' ', '\0'};
    size_t failures = 0;
    for (size_t cut = 0; cut < json.size(); cut += 5) {
        std::string error;
        std::unique_ptr<SkSkeletonData, DataDeleter> data(Read(json.substr(0, cut), &error));
        if (data == nullptr) {
            EXPECT_FALSE(error.empty()) << cut;
            ++failures;
        }
    }
    // Makes sure that some cuts really were refused; otherwise the check on the error text would
    // never have run.
    EXPECT_GT(failures, 0u);
    for (size_t at = 0; at < json.size(); at += 3) {
        std::string changed = json;
        // One byte changes per round, always in a fresh copy, so damage doesn't add up.
        changed[at] = replacements[at % sizeof(replacements)];
        std::string error;
        std::unique_ptr<SkSkeletonData, DataDeleter> data(Read(changed, &error));
        if (data == nullptr) {
            EXPECT_FALSE(error.empty()) << at;
        }
        if (data != nullptr) {
            // A text that still reads must still pose.
            std::unique_ptr<SkSkeleton, SkeletonDeleter> skeleton(SkSkeleton_Create(data.get()));
            skeleton->SetSkin(data->defaultSkin);
            skeleton->SetSlotsToSetupPose();
            // The animations are applied one after another to the same skeleton, looping, so the
            // time is wrapped by whatever duration the changed text produced.
            for (const auto& a : data->animations) a->Apply(*skeleton, 0.3f, true, 1, SK_BLEND_FIRST);
            skeleton->UpdateWorldTransform();
        }
    }
    // Covers each length from the empty text up to the whole atlas, which is why the comparison
    // includes the size itself.
    for (size_t cut = 0; cut <= atlas.size(); ++cut) {
        std::string error;
        SkAtlas* a = SkAtlas_Create(atlas.data(), cut, "", nullptr, &error);
        if (a == nullptr) {
            EXPECT_FALSE(error.empty()) << cut;
        }
        SkAtlas_Dispose(a);
    }
}

}  // namespace
