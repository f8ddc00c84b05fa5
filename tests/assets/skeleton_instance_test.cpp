// Skeleton instances: image_index changes turned into animation time (wraps,
// rewinds, jumps), animations with and without mixes, skins and skin
// objects, slot colours, custom attachments, bone maps, bounds rotated by
// the instance angle, animation events reaching the instance, copying and
// the slots under a point.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/skeleton_instance.h"
#include "engine/assets/spine/spine_animation.h"
#include "engine/assets/spine/spine_state.h"
#include "engine/code/function_table.h"
#include "engine/datafile/general_settings.h"
#include "engine/draw/draw_builtins.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/view.h"
#include "engine/object/room_provider.h"
#include "engine/object/skeleton_provider.h"
#include "engine/room/room.h"
#include "tests/support/skeleton_test_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Fixture that drives a CSkeletonInstance directly, without builtins and mostly without a game
// instance, so tests can read and set its track time, last frame and last direction between
// updates.
class SkeletonInstanceTest : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        // Set before the skeleton is built and posed, because the expected positions count y
        // downwards: a bone 10 above a root at y 200 is at 190, not 210.
        SkSkeleton_SetYDown(true);
        m_state = std::make_unique<CSkeletonInstance>(Skeleton());
        ASSERT_NE(m_state->skeleton, nullptr);
    }
    void TearDown() override {
        // The state was built over the skeleton data that the base fixture supplies, so it goes
        // before the base is taken down.
        m_state.reset();
        SkeletonTest::TearDown();
    }
    // Reads track 0 without a null check. Use it just while that track has an animation, which
    // holds from construction on.
    float TrackTime() { return m_state->animationState->GetCurrent(0)->trackTime; }
    float HipRotation() { return m_state->skeleton->FindBone("hip")->rotation; }
    // Updates at the fixed place (100, 200) with scale 1, which the expected coordinates in these
    // tests are based on. No instance is passed. The result tells whether the skeleton was posed
    // anew.
    bool Pose(float frame, float angle = 0) { return m_state->Update(frame, 100, 200, 1, 1, angle, nullptr, Sprite_Data(m_sprite)); }

    std::unique_ptr<CSkeletonInstance> m_state;
    FakeDataStructures m_ds;
};

TEST_F(SkeletonInstanceTest, StartsOnTheFirstAnimationAndDefaultSkin) {
    ConsoleCapture debug(DebugConsole);
    EXPECT_EQ(m_state->GetTrackAnimationName(0), "walk");
    EXPECT_EQ(m_state->GetSkinName(), "default");
    EXPECT_TRUE(m_state->dirty);
    EXPECT_TRUE(m_state->IsLooping(0));
    EXPECT_FLOAT_EQ(m_state->GetTrackFrame(Sprite_Data(m_sprite), 0), 30) << "1 s at 30 frames per second";
    EXPECT_EQ(m_state->GetAnimationFrames("idle"), 60);
    EXPECT_FLOAT_EQ(m_state->GetAnimationDuration("idle"), 2);
    // An unknown animation gives 0 frames and one warning. The whole text is compared at the end,
    // so the earlier queries must have stayed silent.
    EXPECT_EQ(m_state->GetAnimationFrames("run"), 0);
    EXPECT_EQ(debug.Text(), "WARNING: Could not find animation \"run\"\n");
}

TEST_F(SkeletonInstanceTest, FrameStepsBecomeAnimationTime) {
    EXPECT_TRUE(Pose(0));
    EXPECT_FALSE(Pose(0)) << "nothing changed: no re-pose";
    // Frames become seconds by the counting rate of 30: six frames are 0.2 s, and the hip has
    // turned 18 degrees by then.
    EXPECT_TRUE(Pose(6));
    EXPECT_NEAR(TrackTime(), 0.2f, 1e-5);
    EXPECT_NEAR(HipRotation(), 18, 1e-3);
    EXPECT_EQ(m_state->lastDirection, 1);
    // The steps are kept small because a step is judged against the length of the animation: a
    // jump of 15 of the 30 frames, as at the end of this test, has no direction and leaves
    // lastDirection at 0.
    for (float f : {12.0f, 18.0f, 24.0f, 29.0f}) Pose(f);
    EXPECT_NEAR(TrackTime(), 29.0f / 30, 1e-5);
    // Going from 29 to 0 after forward steps counts as one more frame, so the track time grows
    // from 29/30 to 1.0. It is not brought back to 0 on a wrap.
    Pose(0);  // forward wrap: one frame on, not 29 back
    EXPECT_NEAR(TrackTime(), 1.0f, 1e-5);
    Pose(15);  // a jump of half the animation
    EXPECT_EQ(m_state->lastDirection, 0);
}

// Data without the version flag counts frames at the current room's speed,
// which the skeletons reach through the rooms' provider.
TEST_F(SkeletonInstanceTest, WithoutTheVersionFlagFramesCountAtTheRoomSpeed) {
    // The provider is put in for this test's scope. The version flag and the current room are
    // global too and are put back by hand at the end, so the checks in between use EXPECT, which
    // does not leave the test early.
    ProviderScope<IRoomProvider> rooms{Room_SetProvider, &Room_EngineProvider()};
    const bool version2 = GeneralInfo_State().version2;
    GeneralInfo_State().version2 = false;
    EXPECT_DOUBLE_EQ(Skeleton_CountingFrameRate(), 30.0) << "no room";
    auto room = std::make_unique<CRoom>();
    room->speed = 45;
    Room_SetCurrent(room.get(), 0);
    EXPECT_DOUBLE_EQ(Skeleton_CountingFrameRate(), 45.0);
    // The room belongs to this test, so it must stop being the current one before the unique_ptr
    // destroys it.
    Room_SetCurrent(nullptr, -1);
    GeneralInfo_State().version2 = version2;
}

TEST_F(SkeletonInstanceTest, SteppingBackRewindsAndALoopWrapsBelowZero) {
    Pose(0);
    Pose(3);
    EXPECT_NEAR(TrackTime(), 0.1f, 1e-5);
    m_state->lastDirection = 0;  // (right after a forward step a step back reads as a forward wrap)
    Pose(1);
    EXPECT_NEAR(TrackTime(), 1.0f / 30, 1e-5) << "rewound by two frames";
    EXPECT_EQ(m_state->lastDirection, -1);
    // Time, last frame and direction are set by hand to get exact numbers. From frame 10 to 4 is 6
    // / 30 = 0.2 s back, so 0.05 becomes -0.15, and adding the one-second length gives 0.85.
    m_state->animationState->GetCurrent(0)->trackTime = 0.05f;
    m_state->lastFrame = 10;
    m_state->lastDirection = 0;
    Pose(4);  // six frames back (0.2 s) from 0.05
    EXPECT_NEAR(TrackTime(), 0.85f, 1e-5) << "a looping track wraps to the end";
    // The same step back from the same start, but the track no longer loops, so -0.15 is cut to 0
    // and not wrapped.
    m_state->animationState->GetCurrent(0)->loop = false;
    m_state->animationState->GetCurrent(0)->trackTime = 0.05f;
    m_state->lastFrame = 10;
    Pose(4);
    EXPECT_FLOAT_EQ(TrackTime(), 0) << "another stops at 0";
}

TEST_F(SkeletonInstanceTest, NewAnimationsWithoutAMixRestartWithAMixTheyBlend) {
    Pose(6);
    // The result says whether the change is blended. False therefore covers both a plain restart,
    // which also resets lastFrame and marks the state dirty, and an unknown name, which leaves the
    // animation as it was.
    EXPECT_FALSE(m_state->SetAnimation("idle", true, nullptr));
    EXPECT_EQ(m_state->lastFrame, 0);
    EXPECT_TRUE(m_state->dirty);
    EXPECT_FALSE(m_state->SetAnimation("run", true, nullptr));
    EXPECT_EQ(m_state->GetTrackAnimationName(0), "idle") << "an unknown name changes nothing";
    // This pose also clears the dirty flag. The check after the SetMix calls depends on it, and so
    // does the later one that a blended change leaves the flag unset.
    Pose(0);
    EXPECT_FLOAT_EQ(HipRotation(), 0) << "walk's rotation went back to the set-up pose";
    m_state->SetMix("idle", "walk", 0.5f);
    // A mix that names an unknown animation is ignored without harm to the state.
    m_state->SetMix("idle", "nothing", 0.5f);
    EXPECT_FALSE(m_state->dirty);
    EXPECT_TRUE(m_state->SetAnimation("walk", false, nullptr));
    EXPECT_FALSE(m_state->dirty);
    EXPECT_FALSE(m_state->IsLooping(0));
    EXPECT_FALSE(m_state->SetTrackAnimation("idle", 1, true, nullptr)) << "other tracks never report a mix";
    EXPECT_EQ(m_state->GetTrackAnimationName(1), "idle");
    m_state->ClearTrack(1);
    // Clearing a track that was not used must be harmless.
    m_state->ClearTrack(7);
    EXPECT_EQ(m_state->GetTrackAnimationName(1), "");
}

TEST_F(SkeletonInstanceTest, FramesOfATrackAndFinishing) {
    // Not looping, so that the track can finish: IsFinished turns true when the track time reaches
    // walk's length of 1 s.
    m_state->SetAnimation("walk", false, nullptr);
    // 45 wraps to 45 - 30 = 15, which is 0.5 s. The state is marked dirty so that the next update
    // poses it even if the frame number passed in is unchanged.
    m_state->SetCurrentFrame(0, 45);  // wraps into 30 frames
    EXPECT_NEAR(TrackTime(), 0.5f, 1e-5);
    EXPECT_TRUE(m_state->dirty);
    EXPECT_NEAR(m_state->GetCurrentFrame(0), 15, 1e-3);
    EXPECT_FALSE(m_state->IsFinished(0));
    m_state->animationState->GetCurrent(0)->trackTime = 1.0f;
    EXPECT_TRUE(m_state->IsFinished(0));
    EXPECT_EQ(m_state->GetCurrentFrame(3), 0) << "an empty track";
}

TEST_F(SkeletonInstanceTest, EventFramesAndTheirWarnings) {
    ConsoleCapture debug(DebugConsole);
    // The events are at 0.5 s and 0.75 s: times 30 that is 15 and 22.5. The result keeps the
    // fraction. The three empty results below look the same to a caller, and just the warning
    // tells which part was not found.
    EXPECT_EQ(m_state->GetEventFrames("walk", "step"), (std::vector<double>{15, 22.5}));
    EXPECT_TRUE(m_state->GetEventFrames("idle", "step").empty());
    EXPECT_TRUE(m_state->GetEventFrames("walk", "jump").empty());
    EXPECT_TRUE(m_state->GetEventFrames("run", "step").empty());
    EXPECT_EQ(debug.Text(),
              "WARNING: Could not find any events in animation \"idle\"\n"
              "WARNING: Could not find event with name \"jump\" in animation \"walk\"\n"
              "WARNING: Could not find animation \"run\"\n");
}

TEST_F(SkeletonInstanceTest, SkinsByNameAndAsObjects) {
    SkSlot* head = m_state->skeleton->FindSlot("head");
    // The slot is emptied by hand so that the reset can be seen: even a skin name that is not
    // found puts the slots back to the set-up pose.
    head->attachment = nullptr;
    m_state->SetSkin("missing");
    EXPECT_EQ(m_state->GetSkinName(), "default") << "an unknown skin keeps the skin";
    ASSERT_NE(head->attachment, nullptr) << "but the slots return to the set-up pose";
    m_state->SetSkin("alt");
    EXPECT_EQ(m_state->GetSlotAttachment("head"), "helmet");

    ConsoleCapture debug(DebugConsole);
    // The skin is merged from those named. An unknown name is reported and skipped, and the skin
    // is still made from the others, here with 4 entries.
    CSkeletonSkin* combo = m_state->CreateSkin("combo", {"default", "alt", "nope"});
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(debug.Text(), "Skin nope not found in skeleton\n");
    EXPECT_EQ(combo->m_kind, OBJECT_KIND_SKELETON_SKIN);
    EXPECT_EQ(combo->skin->entries.size(), 4u);
    // The state holds one reference to the skin object it shows. Setting the same object again
    // must not add a second, or the single release on leaving the skin would not bring the count
    // back to 0.
    m_state->SetSkinObject(combo);
    EXPECT_EQ(combo->refCount, 1);
    EXPECT_EQ(m_state->GetSkinName(), "combo");
    m_state->SetSkinObject(combo);
    EXPECT_EQ(combo->refCount, 1) << "already shown: no second reference";
    // Null goes back to the default skin and gives up the reference. The object is read again
    // right after its count reaches 0, so dropping the reference may not delete it on the spot.
    m_state->SetSkin(nullptr);
    EXPECT_EQ(combo->refCount, 0);
    EXPECT_EQ(m_state->skinObject, nullptr);
    EXPECT_EQ(m_state->GetSkinName(), "default");
}

TEST_F(SkeletonInstanceTest, SlotColoursAndAlpha) {
    // The low byte is red, and the top byte reads FF although the slot's alpha is 128 / 255.
    // Setting a colour leaves alpha alone, and alpha is held to at most 1.
    EXPECT_EQ(m_state->GetSlotColour("head"), 0xFF0000FFu);
    EXPECT_NEAR(m_state->GetSlotAlpha("head"), 128.0f / 255, 1e-6);
    m_state->SetSlotColour("head", 0x00FF00);
    EXPECT_EQ(m_state->GetSlotColour("head"), 0xFF00FF00u);
    EXPECT_NEAR(m_state->GetSlotAlpha("head"), 128.0f / 255, 1e-6) << "alpha kept";
    m_state->SetSlotAlpha("head", 3);
    EXPECT_FLOAT_EQ(m_state->GetSlotAlpha("head"), 1) << "clamped";
    EXPECT_EQ(m_state->GetSlotColour("tail"), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(m_state->GetSlotAlpha("tail"), 1);
}

TEST_F(SkeletonInstanceTest, CustomAttachmentsFromSpriteFrames) {
    const int32_t gem = SpriteFixture_Add({.name = "spr_gem", .width = 8, .height = 8});
    m_state->AddAttachmentFromSprite("gem", Sprite_Data(gem), 0, 4, 4, 1, 1, 0, 0x0000FF, 0.5f, false);
    // Returns the name when found and null otherwise. With the last argument true just custom
    // attachments count, so "hat", which belongs to a skin, is found with false and not with true.
    // A null slot is accepted in the custom search.
    EXPECT_STREQ(m_state->AttachmentExists(nullptr, "gem", true), "gem");
    EXPECT_STREQ(m_state->AttachmentExists("head", "gem", false), "gem");
    EXPECT_STREQ(m_state->AttachmentExists("head", "hat", false), "hat") << "any skin counts";
    EXPECT_EQ(m_state->AttachmentExists("head", "hat", true), nullptr);
    m_state->SetSlotAttachment("cape", "gem");
    EXPECT_EQ(m_state->GetSlotAttachment("cape"), "gem");
    // Kept so that its address can be compared after the replacement. The colour is read from it
    // before that; later on nothing may read through it, since the replaced attachment need not
    // exist any more.
    const SkAttachment* first = m_state->skeleton->FindSlot("cape")->attachment;
    EXPECT_FLOAT_EQ(static_cast<const SkRegionAttachment*>(first)->color.r, 1);
    EXPECT_FLOAT_EQ(static_cast<const SkRegionAttachment*>(first)->color.a, 0.5f);

    EXPECT_EQ(ReportOf([&] { m_state->AddAttachmentFromSprite("gem", Sprite_Data(gem), 0, 0, 0, 2, 2, 0, 0xFFFFFF, 1, false); }),
              "Custom attachment with name 'gem' already exists");
    // With the last argument true the entry is replaced in place, so the list stays at one. A slot
    // holds a plain pointer to its attachment, so a slot showing the old one must be moved to the
    // new one or it would be left dangling.
    m_state->AddAttachmentFromSprite("gem", Sprite_Data(gem), 0, 0, 0, 2, 2, 0, 0xFFFFFF, 1, true);
    EXPECT_EQ(m_state->customAttachments.size(), 1u) << "replaced in place";
    EXPECT_NE(m_state->skeleton->FindSlot("cape")->attachment, first) << "the slot shows the replacement";
    EXPECT_EQ(m_state->skeleton->FindSlot("cape")->attachment, m_state->customAttachments[0].get());

    ConsoleCapture debug(DebugConsole);
    // Makes the frame 6 wide in a sprite that is 8 wide, which counts as cropped. That is a
    // warning and not a refusal.
    Sprite_Data(gem)->frameEntries[0]->w = 6;
    m_state->AddAttachmentFromSprite("cropped", Sprite_Data(gem), 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1, false);
    EXPECT_EQ(debug.Text(), "WARNING: Sprite 'spr_gem' is cropped, sprites used by Spine must be uncropped\n");
    EXPECT_EQ(m_state->customAttachments.size(), 2u) << "made all the same";

    // Destroying also empties the slot that showed the attachment. A second try finds nothing and
    // returns false, and "cropped" stays with its own atlas, which leaves one of each.
    EXPECT_TRUE(m_state->DestroyCustomAttachment("gem"));
    EXPECT_EQ(m_state->GetSlotAttachment("cape"), "");
    EXPECT_FALSE(m_state->DestroyCustomAttachment("gem"));
    EXPECT_EQ(m_state->customAttachments.size(), 1u);
    EXPECT_EQ(m_state->customAtlases.size(), 1u);
}

TEST_F(SkeletonInstanceTest, SettingAttachmentsNeedsASkinAndASlot) {
    ConsoleCapture debug(DebugConsole);
    m_state->SetSlotAttachment("head", "hat");
    EXPECT_EQ(m_state->GetSlotAttachment("head"), "hat") << "found in another skin";
    // A name that is not found keeps the current attachment, whereas null is the way to empty the
    // slot.
    m_state->SetSlotAttachment("head", "nothing");
    EXPECT_EQ(m_state->GetSlotAttachment("head"), "hat") << "nothing found: unchanged";
    m_state->SetSlotAttachment("head", nullptr);
    EXPECT_EQ(m_state->GetSlotAttachment("head"), "");
    m_state->skeleton->skin = nullptr;
    m_state->SetSlotAttachment("head", "hat");
    EXPECT_EQ(debug.Text(), "Skeleton instance has no skin set so cannot set attachment \"hat\" on slot \"head\"\n");
    // Built without skeleton data. It must report that and return, not follow a null skeleton. The
    // capture is cleared first so that this message can be compared alone.
    CSkeletonInstance empty;
    debug.Clear();
    empty.SetSlotAttachment("head", "hat");
    EXPECT_EQ(debug.Text(), "Skeleton instance invalid - attempting to set attachment \"hat\" on slot \"head\"\n");
}

TEST_F(SkeletonInstanceTest, BoneMapsReadAndWriteSetUpAndPose) {
    m_ds.Install();
    const int32_t map = m_ds.NewMap();
    ASSERT_TRUE(m_state->GetBoneData("arm", map));
    EXPECT_EQ(m_ds.Real(map, "x"), 10);
    EXPECT_EQ(m_ds.Real(map, "angle"), 90);
    EXPECT_EQ(m_ds.Real(map, "length"), 8);
    EXPECT_EQ(m_ds.Text(map, "parent"), "hip");
    EXPECT_FALSE(m_state->GetBoneData("leg", map));
    EXPECT_FALSE(m_state->GetBoneData("arm", 99));
    // Checked after a success, an unknown bone and a map that does not exist: each way out must
    // release the lock on the data structures.
    EXPECT_EQ(m_ds.lockDepth, 0);

    // The set-up pose is shared by every instance of the sprite.
    CSkeletonInstance other(Skeleton());
    m_ds.maps[size_t(map)] = {{"x", 5.0}};
    ASSERT_TRUE(m_state->SetBoneData("hip", map));
    // The other instance sees the change when it goes back to the set-up pose, which proves that
    // SetBoneData writes to the shared data. Just the keys in the map are written: x becomes 5 and
    // y stays 10.
    other.skeleton->SetBonesToSetupPose();
    EXPECT_FLOAT_EQ(other.skeleton->FindBone("hip")->x, 5);
    EXPECT_FLOAT_EQ(other.skeleton->FindBone("hip")->y, 10) << "keys not in the map stay";
    // Puts the shared x back to 0. Without this the hip would sit 5 to the right and the world
    // positions below would be off by 5.
    m_ds.maps[size_t(map)] = {{"x", 0.0}};
    m_state->SetBoneData("hip", map);

    CInstance* instance = NewInstance(100001, m_sprite);
    Pose(0);
    ASSERT_TRUE(m_state->GetBoneState("arm", map, instance));
    // World position is the skeleton's place plus the bone offsets: 100 + 0 + 10 = 110, and 200 -
    // 10 = 190 since y points down. For the same reason the set-up angle of 90 reads as -90.
    EXPECT_NEAR(m_ds.Real(map, "worldX"), 110, 1e-4);
    EXPECT_NEAR(m_ds.Real(map, "worldY"), 190, 1e-4);
    EXPECT_NEAR(m_ds.Real(map, "worldAngleX"), -90, 1e-3);
    EXPECT_EQ(m_ds.Text(map, "parent"), "hip");
    // The skeleton is not posed again after this, so GetBoneState has to apply the instance's
    // angle itself. The offset (10, -10) turns into (-10, -10), which gives (90, 190).
    instance->m_imageAngle = 90;
    m_state->GetBoneState("arm", map, instance);
    EXPECT_NEAR(m_ds.Real(map, "worldX"), 90, 1e-4) << "(10, -10) from the skeleton turned by -90 degrees";
    EXPECT_NEAR(m_ds.Real(map, "worldY"), 190, 1e-4);
    // The same map held "hip" as parent a moment ago. Reading the root must remove that key, or a
    // script would see the parent of the bone it asked about before.
    m_state->GetBoneState("root", map, instance);
    EXPECT_EQ(m_ds.Text(map, "parent"), "<missing>") << "the root has no parent key";

    // A world position wins over the pose and is converted to the parent's space. The hip stands
    // at (100, 190) without rotation, so (120, 190) becomes (20, 0).
    m_ds.maps[size_t(map)] = {{"worldX", 120.0}, {"worldY", 190.0}, {"angle", 45.0}};
    ASSERT_TRUE(m_state->SetBoneState("arm", map));
    const SkBone* arm = m_state->skeleton->FindBone("arm");
    EXPECT_NEAR(arm->x, 20, 1e-4) << "the world point in the hip's space";
    EXPECT_NEAR(arm->y, 0, 1e-4);
    EXPECT_FLOAT_EQ(arm->rotation, 45);
    m_ds.maps[size_t(map)] = {{"x", 3.0}, {"y", 4.0}};
    ASSERT_TRUE(m_state->SetBoneState("arm", map));
    EXPECT_FLOAT_EQ(arm->x, 3) << "no world change: the local keys";
    EXPECT_FLOAT_EQ(arm->y, 4);
}

TEST_F(SkeletonInstanceTest, BoundsTurnWithTheAngleAboutThePosition) {
    Pose(0);
    float x0, y0, x1, y1;
    ASSERT_TRUE(m_state->GetMinMax(&x0, &y0, &x1, &y1));
    EXPECT_NEAR(x0, 90, 1e-4);
    EXPECT_NEAR(y0, 180, 1e-4);
    EXPECT_NEAR(x1, 110, 1e-4);
    EXPECT_NEAR(y1, 200, 1e-4);
    // The frame is still 0, so the angle alone must cause a new pose. Relative to (100, 200) the
    // box is x -10 to 10, y -20 to 0. Turned by 90 it is x -20 to 0, y -10 to 10, hence 80 to 100
    // and 190 to 210.
    Pose(0, 90);
    ASSERT_TRUE(m_state->GetMinMax(&x0, &y0, &x1, &y1));
    EXPECT_NEAR(x0, 80, 1e-4);
    EXPECT_NEAR(y0, 190, 1e-4);
    EXPECT_NEAR(x1, 100, 1e-4);
    EXPECT_NEAR(y1, 210, 1e-4);
    EXPECT_EQ(m_state->GetBoundsCount(), 1);
    std::string name;
    int32_t points = 0;
    std::vector<float> values;
    ASSERT_TRUE(m_state->GetBounds(0, &name, &points, &values));
    EXPECT_EQ(name, "box");
    EXPECT_EQ(points, 4);
    EXPECT_EQ(values.size(), 8u);
    EXPECT_FALSE(m_state->GetBounds(1, &name, &points, &values));
    EXPECT_FALSE(m_state->GetBounds(-1, &name, &points, &values));
    // The collision calls take their own frame, place, scale and angle, so the angle of 90 from
    // the last pose no longer counts. The box is back at x 90 to 110 and y 180 to 200, and the
    // point at y 170 is above it.
    EXPECT_TRUE(m_state->CollidePoint(0, 100, 200, 1, 1, 0, 100, 190));
    EXPECT_FALSE(m_state->CollidePoint(0, 100, 200, 1, 1, 0, 100, 170));
    EXPECT_TRUE(m_state->CollideRectangle(0, 100, 200, 1, 1, 0, 50, 150, 95, 195));
    // Both ends of the line are outside the box, so this checks a true crossing and not just end
    // points inside.
    EXPECT_TRUE(m_state->CollideLine(0, 100, 200, 1, 1, 0, 0, 190, 200, 190));
    m_state->skeleton->FindSlot("hitbox")->attachment = nullptr;
    EXPECT_FALSE(m_state->GetMinMax(&x0, &y0, &x1, &y1)) << "no polygon: no box";
}

TEST_F(SkeletonInstanceTest, EllipsesOtherSkeletonsAndMasks) {
    // Our box polygon: x 90..110, y 180..200 at (100, 200).
    EXPECT_TRUE(m_state->CollideEllipse(0, 100, 200, 1, 1, 0, 85, 175, 105, 195));
    EXPECT_FALSE(m_state->CollideEllipse(0, 100, 200, 1, 1, 0, 111, 150, 140, 179)) << "outside the box";
    EXPECT_FALSE(m_state->CollideEllipse(0, 100, 200, 1, 1, 0, 40, 150, 60, 170));

    CSkeletonInstance other(Skeleton());
    // At (115, 205) the other box covers x 105 to 125 and y 185 to 205, so the two share 105 to
    // 110 by 185 to 200. At x 300 they are far apart. No other skeleton means no hit.
    EXPECT_TRUE(m_state->CollideSkeleton(0, 100, 200, 1, 1, 0, &other, 0, 115, 205, 1, 1, 0));
    EXPECT_FALSE(m_state->CollideSkeleton(0, 100, 200, 1, 1, 0, &other, 0, 300, 205, 1, 1, 0));
    EXPECT_FALSE(m_state->CollideSkeleton(0, 100, 200, 1, 1, 0, nullptr, 0, 115, 205, 1, 1, 0));

    const int32_t solid = SpriteFixture_Add({.name = "spr_solid", .width = 4, .height = 4,
                                             .masks = {{"####", "####", "####", "####"}}});
    const int32_t hollow = SpriteFixture_Add({.name = "spr_hollow", .width = 4, .height = 4,
                                              .masks = {{"....", "....", "....", "...."}}});
    const SkeletonBox near{95, 185, 99, 189}, far{300, 300, 304, 304};
    EXPECT_TRUE(m_state->CollideMask(0, 100, 200, 1, 1, 0, Sprite_Data(solid), near, 0, 95, 185, 1, 1, 0));
    // Same place and same box as the solid sprite, but its mask has no set pixel. The box overlap
    // alone is therefore not enough for a hit; the mask decides.
    EXPECT_FALSE(m_state->CollideMask(0, 100, 200, 1, 1, 0, Sprite_Data(hollow), near, 0, 95, 185, 1, 1, 0));
    EXPECT_FALSE(m_state->CollideMask(0, 100, 200, 1, 1, 0, Sprite_Data(solid), far, 0, 300, 300, 1, 1, 0));
    EXPECT_FALSE(m_state->CollideMask(0, 100, 200, 1, 1, 0, nullptr, near, 0, 95, 185, 1, 1, 0));
}

TEST_F(SkeletonInstanceTest, AnimationEventsReachTheDrawingInstanceWithEventData) {
    SkeletonEventObject events;
    m_ds.Install();
    CInstance* instance = NewInstance(100002, m_sprite);
    Skeleton_SetDrawingInstance(instance);
    m_state->Update(0, 100, 200, 1, 1, 0, instance, nullptr);
    // The update to frame 0 gives the state a starting point. Its events are dropped so that the
    // next checks see just those of the step to frame 18.
    events.events.clear();
    m_state->Update(18, 100, 200, 1, 1, 0, instance, nullptr);  // 0.6 s: the step at 0.5
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[0], "100002:7/59:map0") << "the event during the update";
    EXPECT_EQ(events.events[1], "100002:7/58") << "then the animation update";
    EXPECT_EQ(m_ds.Text(0, "name"), "step");
    EXPECT_EQ(m_ds.Real(0, "track"), 0);
    EXPECT_EQ(m_ds.Real(0, "integer"), 1);
    EXPECT_FLOAT_EQ(float(m_ds.Real(0, "float")), 0.5f);
    EXPECT_EQ(m_ds.Text(0, "string"), "left");
    EXPECT_FALSE(m_ds.MapOk(0)) << "destroyed after the event";
    EXPECT_EQ(Skeleton_EventDataMap(), -1);
    // From 0.6 s to 0.8 s the track passes the second step at 0.75. This event brings no values of
    // its own, so string and integer come from the event's definition. It gets a new map, index 1,
    // as map 0 is gone.
    m_state->Update(24, 100, 200, 1, 1, 0, instance, nullptr);  // 0.8 s: the step at 0.75
    EXPECT_EQ(m_ds.Text(1, "string"), "default") << "no string of its own: the event data's";
    EXPECT_EQ(m_ds.Real(1, "integer"), 7);
    Skeleton_SetDrawingInstance(nullptr);
    events.events.clear();
    // The track still moves on here, yet not even the animation update event may run without a
    // drawing instance to receive it.
    m_state->Update(29, 100, 200, 1, 1, 0, nullptr, nullptr);
    EXPECT_TRUE(events.events.empty()) << "without a drawing instance no event is run";
}

TEST_F(SkeletonInstanceTest, AnEventThatDropsTheSkeletonDoesNotPullItAway) {
    CInstance* instance = NewInstance(100003, m_sprite);
    Skeleton_SetDrawingInstance(instance);
    CSkeletonInstance* owned = Instance_GetSkeletonAnimation(instance);
    ASSERT_NE(owned, nullptr);
    SkeletonEventObject events;
    events.onEvent = [&](CInstance* who, int32_t, int32_t subtype) {
        if (subtype != 59) return;
        // The script changes its sprite: the skeleton is freed under the update.
        Skeleton_Provider().FreeSkeleton(who->m_pSkeletonAnimation);
        who->m_pSkeletonAnimation = nullptr;
        EXPECT_EQ(who, instance);
    };
    {
        // While this scope is open, freeing a skeleton is put off, so Update can return into a
        // living object. The pointer "owned" may be used up to the end of the scope and no
        // further, which is why the checks are inside.
        SkeletonBusyScope busy;
        owned->Update(0, 100, 200, 1, 1, 0, instance, nullptr);
        // Frame 18 is 0.6 s, past the event at 0.5, so this update runs the handler that frees the
        // skeleton.
        owned->Update(18, 100, 200, 1, 1, 0, instance, nullptr);
        EXPECT_EQ(instance->m_pSkeletonAnimation, nullptr);
        EXPECT_NE(owned->skeleton, nullptr) << "still alive until the scope ends";
    }
}

TEST_F(SkeletonInstanceTest, CopiesKeepAnimationSkinAttachmentsAndMixes) {
    const int32_t gem = SpriteFixture_Add({.name = "spr_gem", .width = 8, .height = 8});
    m_state->SetAnimation("idle", true, nullptr);
    m_state->SetSkin("alt");
    m_state->AddAttachmentFromSprite("gem", Sprite_Data(gem), 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1, false);
    m_state->SetSlotAttachment("cape", "gem");
    m_state->SetMix("idle", "walk", 0.25f);
    m_state->drawCollision = true;
    Pose(12);
    CSkeletonInstance copy;
    copy.CopyFrom(*m_state);
    EXPECT_EQ(copy.GetTrackAnimationName(0), "idle");
    EXPECT_EQ(copy.GetSkinName(), "alt");
    EXPECT_EQ(copy.GetSlotAttachment("cape"), "gem");
    // Custom attachments belong to one state. If the copy's slot pointed to the original's
    // attachment, it would dangle once the original was destroyed, so CopyFrom has to make its own
    // and point the slot there.
    EXPECT_NE(copy.skeleton->FindSlot("cape")->attachment, m_state->skeleton->FindSlot("cape")->attachment)
        << "the copy has its own custom attachment";
    EXPECT_TRUE(copy.drawCollision);
    EXPECT_FALSE(copy.dirty);
    EXPECT_EQ(copy.lastDirection, 0);
    EXPECT_FLOAT_EQ(copy.skeleton->x, 100);
    // SetAnimation returns true just for a blended change, so the result proves that the mix from
    // idle to walk was copied.
    EXPECT_TRUE(copy.SetAnimation("walk", true, nullptr)) << "the mix came along";
}

TEST_F(SkeletonInstanceTest, SlotsUnderAPointTopmostFirst) {
    m_ds.Install();
    const int32_t list = m_ds.NewList();
    // Starts with an entry to show that the search empties the list first, unlike the sprite name
    // lists, which append.
    m_ds.lists[size_t(list)].emplace_back(std::string("old"));
    CInstance* instance = NewInstance(100004, m_sprite);
    // Body covers x 92 to 108, y 174 to 206 and head x 102 to 118, y 182 to 198, so (105, 185) is
    // in both and (100, 176), used next, is in body alone. A search that finds nothing leaves the
    // list empty.
    Skeleton_FindSlotsAt(Skeleton(), instance, nullptr, nullptr, 0, 100, 200, 1, 1, 0, 105, 185, list);
    EXPECT_EQ(m_ds.Strings(list), (std::vector<std::string>{"head", "body"}));
    Skeleton_FindSlotsAt(Skeleton(), nullptr, "idle", "default", 0, 100, 200, 1, 1, 0, 100, 176, list);
    EXPECT_EQ(m_ds.Strings(list), (std::vector<std::string>{"body"})) << "a temporary skeleton";
    Skeleton_FindSlotsAt(Skeleton(), nullptr, nullptr, nullptr, 0, 100, 200, 1, 1, 0, 500, 500, list);
    EXPECT_TRUE(m_ds.Strings(list).empty());
}

TEST_F(SkeletonInstanceTest, TheSetUpExtentGivesTheSpriteSize) {
    int32_t w = 0, h = 0;
    // The hitbox polygon reaches x -10 in the same pose. If it counted, the width would be 28 and
    // not 26, so the extent comes from the drawn attachments alone.
    ASSERT_TRUE(Skeleton_SetupExtent(Skeleton(), &w, &h));
    // body 16 x 32 about (0, 10) and head 16 x 16 at the arm: x -8..18, y -6..26.
    EXPECT_EQ(w, 26);
    EXPECT_EQ(h, 32);
}

}  // namespace

namespace {

TEST_F(SkeletonTest, DrawSpriteExtLendsTheCallerToItsOwnSkeletalSprite) {
    DrawBuiltins_Register();
    // Culling is switched off so that the draw reaches the skeleton whatever the view is. The
    // setting is global, so it is put back at the end, and the function table is freed there
    // because this test registers builtins itself.
    GR_View_SetNoCull(true);
    const int32_t other = SkeletonFixture_AddSprite("spr_other");
    CInstance* caller = NewInstance(100001, m_sprite);
    CSkeletonInstance* state = Instance_GetSkeletonAnimation(caller);
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->skeleton, nullptr);
    CInstance* outer = NewInstance(100002, -1);
    // A third instance is made the drawing instance, different from the caller, so the last check
    // can tell that the draw put it back and did not leave the caller or null in its place.
    Skeleton_SetDrawingInstance(outer);
    // Just the sprite and x change between calls. The x reaches the caller's skeleton only if the
    // draw goes through its state, so reading skeleton->x afterwards shows which way was taken: 40
    // after its own sprite, and still 40, not 70, after the other.
    const auto draw = [&](int32_t sprite, double x) {
        CallBuiltinByName("draw_sprite_ext",
                          {CValue(double(sprite)), CValue(0.0), CValue(x), CValue(5.0), CValue(1.0), CValue(1.0),
                           CValue(0.0), CValue(0xFFFFFF), CValue(1.0)},
                          caller);
    };
    draw(m_sprite, 40.0);
    EXPECT_FLOAT_EQ(state->skeleton->x, 40) << "the caller's own sprite draws through the caller's animation";
    draw(other, 70.0);
    EXPECT_FLOAT_EQ(state->skeleton->x, 40) << "another sprite draws without it";
    EXPECT_EQ(Skeleton_DrawingInstance(), outer);  // restored
    GR_View_SetNoCull(false);
    Function_FreeTable();
}

}  // namespace
