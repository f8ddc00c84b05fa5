// Skeleton drawing on the recording device: the vertices of region
// attachments (position, texture coordinates, colours of slot and call), the
// angle turning about the skeleton's position, slot blend modes with the
// states put back, clipping up to the end slot, the instance's own skeleton
// in sprite draws and draw_skeleton, and the bounding lines.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/assets_state.h"
#include "engine/assets/skeleton_builtins.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/draw/draw_state.h"
#include "engine/graphics/render_state.h"
#include "engine/draw/skeleton_draw.h"
#include "engine/graphics/view.h"
#include "engine/assets/spine/spine_state.h"
#include "tests/support/skeleton_test_fixture.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/builtin_call.h"
#include "tools/datafile/skeleton_payload.h"

namespace {

// Index of the 64 x 32 test page; the expected texture coordinates are fractions of that size.
constexpr int16_t kPage = 3;

// Draws one fixture sprite, spr_hero, whose skeleton shows a body and a head region. Tests either
// pose the skeleton directly through DrawDefault() or go through sprite draws and builtins, then
// read the recorded batches. Start() separates the draws under test from earlier ones.
class SkeletonDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        m_seams = std::make_unique<SkeletonSeams>();
        Draw_ResetState();
        m_textures.Add(kPage, 64, 32);
        GR_SetView2D(0, 0, 640, 480, 0);
        m_index = SkeletonFixture_AddSprite("spr_hero", kPage);
        m_skeleton = Sprite_Data(m_index)->skeleton;
        Skeleton_RegisterBuiltins();
        SkeletonDraw_RegisterBuiltins();
        Skeleton_RegisterSlotBuiltins();
        DrawDefault();  // grows the batch so that one draw fits one batch
        Start();
    }
    void TearDown() override {
        // Vertices still waiting are sent first, while the textures and sprites they were built
        // from exist. The instances' skeletons go next, before the asset reset, and the cleared
        // pointers keep them from being freed a second time.
        VertexBuilder_Flush();
        for (CInstance* i : m_instances) {
            Skeleton_FreeInstance(i->m_pSkeletonAnimation);
            i->m_pSkeletonAnimation = nullptr;
        }
        Assets_ResetState();
        Draw_ResetState();
        m_seams.reset();
        DrawTest::TearDown();
    }
    // The instance stands at (100, 200), where the direct draws also put the skeleton, and shows
    // the fixture sprite. It is listed so that TearDown can free the skeleton it may gain.
    CInstance* NewInstance(int32_t id) {
        auto* instance = new CInstance(100, 200, id, 0, false);
        instance->m_spriteIndex = m_index;
        m_instances.push_back(instance);
        return instance;
    }
    // The reference draw: position (100, 200), scale 1, white and opaque. The expected coordinates
    // in the tests are worked out from this position.
    void DrawDefault(float angle = 0, uint32_t colour = 0xFFFFFF, float alpha = 1) {
        m_skeleton->DrawPose(nullptr, nullptr, 0, 100, 200, 1, 1, angle, colour, alpha, nullptr);
    }

    std::unique_ptr<SkeletonSeams> m_seams;
    int32_t m_index = -1;
    CSkeletonSprite* m_skeleton = nullptr;
    std::vector<CInstance*> m_instances;
};

TEST_F(SkeletonDrawTest, RegionAttachmentsBecomeTexturedTriangles) {
    DrawDefault();
    const EmittedBatch b = Only();
    EXPECT_EQ(b.type, PRIM_TRIANGLELIST);
    EXPECT_EQ(b.stride, 24);
    ASSERT_EQ(b.Count(), 12u) << "body and head; the bounding box and the empty slot draw nothing";
    // Body on the hip (y-down): bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
    const float xs[6] = {92, 92, 108, 108, 108, 92}, ys[6] = {206, 174, 174, 174, 206, 206};
    const float us[6] = {0, 0, 0.25f, 0.25f, 0.25f, 0}, vs[6] = {1, 0, 0, 0, 1, 1};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(b.X(i), xs[i], 1e-3) << i;
        EXPECT_NEAR(b.Y(i), ys[i], 1e-3) << i;
        EXPECT_NEAR(b.U(i), us[i], 1e-6) << i;
        EXPECT_NEAR(b.V(i), vs[i], 1e-6) << i;
        EXPECT_EQ(b.Colour(i), 0xFFFFFFFFu);
    }
    // The head's six vertices follow the body's, so index 6 is its first. Alpha is the top byte
    // and red the lowest.
    EXPECT_EQ(b.Colour(6), 0x800000FFu) << "the head slot's red at half alpha";
    // Only the extent of the head is checked, so the order of its corners does not matter here.
    float minX = 1e9f, maxX = -1e9f;
    for (size_t i = 6; i < 12; ++i) {
        minX = std::min(minX, b.X(i));
        maxX = std::max(maxX, b.X(i));
    }
    EXPECT_NEAR(minX, 102, 1e-3);
    EXPECT_NEAR(maxX, 118, 1e-3);
}

TEST_F(SkeletonDrawTest, CallColourAndAngle) {
    DrawDefault(90, 0x0000FF, 0.5f);
    const EmittedBatch b = Only();
    ASSERT_EQ(b.Count(), 12u);
    // 0.5 x 255 = 127.5 is cut to 127, which is 0x7F.
    EXPECT_EQ(b.Colour(0), 0x7F0000FFu);
    EXPECT_EQ(b.Colour(6), 0x400000FFu) << "128 / 255 x 0.5 x 255 = 64";
    // (92, 206) is (-8, 6) from the skeleton's position; turned by 90 degrees on screen.
    EXPECT_NEAR(b.X(0), 106, 1e-3);
    EXPECT_NEAR(b.Y(0), 208, 1e-3);
}

TEST_F(SkeletonDrawTest, BlendModesFollowTheSwitchAndAreRestored) {
    RenderStateManager& rs = GR_RenderStates();
    // Colour and alpha factors are kept separately, because an additive slot may change all four
    // and each has to return to its old value for the draws that follow.
    const uint32_t before[4] = {rs.GetRenderState(RS_SRCBLEND), rs.GetRenderState(RS_DESTBLEND),
                                rs.GetRenderState(RS_SRCBLENDALPHA), rs.GetRenderState(RS_DESTBLENDALPHA)};
    DrawDefault();
    EXPECT_EQ(Emitted().size(), 1u) << "off: the additive head draws with the blend in effect";
    Start();
    EXPECT_EQ(CallBuiltinByName("draw_get_enable_skeleton_blendmodes", {}).raw()->real, 0);
    CallBuiltinByName("draw_enable_skeleton_blendmodes", {1.0});
    DrawDefault();
    const std::vector<EmittedBatch> batches = Emitted();
    EXPECT_EQ(batches.size(), 2u) << "the additive head needs its own blend state";
    EXPECT_EQ(rs.GetRenderState(RS_SRCBLEND), before[0]);
    EXPECT_EQ(rs.GetRenderState(RS_DESTBLEND), before[1]);
    EXPECT_EQ(rs.GetRenderState(RS_SRCBLENDALPHA), before[2]);
    EXPECT_EQ(rs.GetRenderState(RS_DESTBLENDALPHA), before[3]);
}

TEST_F(SkeletonDrawTest, AMissingPageTextureDrawsNothing) {
    // Page 9 was never registered with the test textures. The regions are skipped altogether
    // instead of being drawn without a texture.
    const int32_t other = SkeletonFixture_AddSprite("spr_blank", 9);
    Sprite_Data(other)->skeleton->DrawPose(nullptr, nullptr, 0, 100, 200, 1, 1, 0, 0xFFFFFF, 1, nullptr);
    EXPECT_EQ(VertexTotal(), 0u);
}

TEST_F(SkeletonDrawTest, ClippingReachesUpToItsEndSlot) {
    // The fixture's JSON is edited as text. Each replacement covers exactly the characters it
    // searched for, 10 and 15 of them, and writes them back beside the new entry, so the rest
    // stays valid. If a search text were missing, replace() would throw.
    std::string json = SkeletonFixture_Json();
    // A clipping slot first: x -4..4 around the root, ending at the body slot.
    json.replace(json.find("\"slots\": ["), 10,
                 "\"slots\": [\n  {\"name\": \"clip\", \"bone\": \"root\", \"attachment\": \"clip\"},");
    json.replace(json.find("\"body\": {\"body\""), 15,
                 "\"clip\": {\"clip\": {\"type\": \"clipping\", \"end\": \"body\", \"vertexCount\": 4, "
                 "\"vertices\": [-4, -100, 4, -100, 4, 100, -4, 100]}},\n    \"body\": {\"body\"");
    // Loaded as the data file's payload, its page on the sprite's frame entry
    // (the test page).
    CSkeletonSprite clipped;
    std::vector<uint8_t> scrambledJson(json.begin(), json.end());
    std::vector<uint8_t> atlas(SkeletonFixture_Atlas(), SkeletonFixture_Atlas() + std::strlen(SkeletonFixture_Atlas()));
    // Scrambling works in place, so it is done on copies of the fixture's text, and before the
    // load, which expects scrambled input.
    Skeleton_Scramble(scrambledJson.data(), scrambledJson.size());
    Skeleton_Scramble(atlas.data(), atlas.size());
    const uint32_t page[3] = {64, 32, 0};
    ASSERT_TRUE(clipped.LoadFromChunk(scrambledJson.data(), uint32_t(scrambledJson.size()), atlas.data(),
                                      uint32_t(atlas.size()), reinterpret_cast<const uint8_t*>(page), 1,
                                      Sprite_Data(m_index)))
        << clipped.LastError();
    clipped.DrawPose(nullptr, nullptr, 0, 100, 200, 1, 1, 0, 0xFFFFFF, 1, nullptr);
    ASSERT_NE(clipped.clipper, nullptr) << "made by the first clipping attachment";
    const EmittedBatch b = Only();
    // Clipping can change the number of body triangles, so only a lower bound is fixed. The head
    // draws last and unclipped, which makes the final six vertices its own.
    ASSERT_GT(b.Count(), 6u);
    const size_t headStart = b.Count() - 6;
    for (size_t i = 0; i < headStart; ++i) {
        // The clip runs from -4 to 4 around the root at x 100, so 96 to 104. It is 200 high, more
        // than the body, so only x is limited.
        EXPECT_GE(b.X(i), 96 - 1e-3) << "body clipped at " << i;
        EXPECT_LE(b.X(i), 104 + 1e-3) << "body clipped at " << i;
    }
    EXPECT_NEAR(b.X(headStart + 2), 102, 1e-3) << "the head after the end slot is whole";
    // The clip must end with its slot; if it stayed active, it would cut whatever is drawn next.
    EXPECT_FALSE(clipped.clipper->IsClipping());
}

TEST_F(SkeletonDrawTest, SpriteDrawsAnimateTheDrawingInstancesOwnSkeleton) {
    SkeletonEventObject events;
    CInstance* instance = NewInstance(100020);
    // Draw() has no instance parameter, so the sprite learns through this setting whose skeleton
    // to animate. It is cleared after use, since it would otherwise still name this instance in
    // later draws.
    Skeleton_SetDrawingInstance(instance);
    CSkeletonInstance* own = Instance_GetSkeletonAnimation(instance);
    ASSERT_NE(own, nullptr);
    Sprite_Data(m_index)->Draw(15, 100, 200, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_NEAR(own->animationState->GetCurrent(0)->trackTime, 0.5f, 1e-5) << "frame 15 of the 30-frame walk";
    EXPECT_EQ(VertexTotal(), 12u);
    // Stops the test here if no event arrived, because front() on an empty list is undefined.
    ASSERT_FALSE(events.events.empty());
    EXPECT_EQ(events.events.front(), "100020:7/59") << "the step event reached the instance (no ds_map here)";
    Skeleton_SetDrawingInstance(nullptr);
    Start();
    own->drawCollision = true;
    Skeleton_SetDrawingInstance(instance);
    Sprite_Data(m_index)->Draw(15, 100, 200, 1, 1, 0, 0xFFFFFF, 1);
    Skeleton_SetDrawingInstance(nullptr);
    size_t lines = 0;
    // The second draw records the triangles as well as the outlines, so only line lists are
    // counted: 8 lines x 2 vertices = 16.
    for (const EmittedBatch& b : Emitted()) lines += b.type == PRIM_LINELIST ? b.Count() : 0;
    EXPECT_EQ(lines, 16u) << "the box and the polygon, four lines each";
}

TEST_F(SkeletonDrawTest, DrawSkeletonOnTheCallersOwnSpriteChangesItsSkeleton) {
    CInstance* instance = NewInstance(100021);
    CallBuiltinByName("draw_skeleton", {double(m_index), "idle", "alt", 0.0, 100.0, 200.0, 1.0, 1.0, 0.0,
                                        double(0xFFFFFF), 1.0},
                      instance);
    CSkeletonInstance* own = instance->m_pSkeletonAnimation;
    ASSERT_NE(own, nullptr);
    // The caller shows the sprite being drawn, so the animation and skin are set on its own
    // skeleton and remain there after the call.
    EXPECT_EQ(own->GetTrackAnimationName(0), "idle");
    EXPECT_EQ(own->GetSkinName(), "alt");
    EXPECT_EQ(VertexTotal(), 12u);
    CInstance* stranger = NewInstance(100022);
    // Without a sprite of its own, the caller does not match the one being drawn, which leads to
    // the other path.
    stranger->m_spriteIndex = -1;
    CallBuiltinByName("draw_skeleton", {double(m_index), "idle", "alt", 0.0, 100.0, 200.0, 1.0, 1.0, 0.0,
                                        double(0xFFFFFF), 1.0},
                      stranger);
    EXPECT_EQ(stranger->m_pSkeletonAnimation, nullptr) << "another sprite: a temporary skeleton";
}

TEST_F(SkeletonDrawTest, TimeCollisionAndInstanceCopies) {
    CallBuiltinByName("draw_skeleton_time", {double(m_index), "walk", "", 0.5, 100.0, 200.0, 1.0, 1.0, 0.0,
                                             double(0xFFFFFF), 1.0});
    EXPECT_EQ(VertexTotal(), 12u);
    Start();
    CallBuiltinByName("draw_skeleton_collision",
                      {double(m_index), "walk", 0.0, 100.0, 200.0, 1.0, 1.0, 0.0, double(0x00FF00)});
    const EmittedBatch lines = Only();
    EXPECT_EQ(lines.type, PRIM_LINELIST);
    EXPECT_EQ(lines.Count(), 16u);
    Start();
    CInstance* instance = NewInstance(100023);
    instance->m_id = 100023;
    // The capture has to exist before the call, as the failure is reported only as console text.
    ConsoleCapture debug(DebugConsole);
    CallBuiltinByName("draw_skeleton_instance", {100023.0, "walk", "default", 0.0, 300.0, 200.0, 1.0, 1.0, 0.0,
                                                 double(0xFFFFFF), 1.0});
    // Without the instance lookup installed no instance is found.
    EXPECT_NE(debug.Text().find("could not find specified instance 100023"), std::string::npos);
    CSkeletonInstance* own = Instance_GetSkeletonAnimation(instance);
    own->SetSlotAttachment("head", "hat");
    // Called directly, since the builtin found no instance. Nothing has restarted the recording
    // since that failed call, so the total of 12 also shows that it drew nothing.
    m_skeleton->DrawInstanceCopy(own, "walk", "default", 0, 300, 200, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(VertexTotal(), 12u) << "hat is no custom attachment: the copy's head stays";
    Start();
    // A null name empties the slot. The copy takes this over, which leaves just the body's six
    // vertices.
    own->SetSlotAttachment("head", nullptr);
    m_skeleton->DrawInstanceCopy(own, "walk", "default", 0, 300, 200, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(VertexTotal(), 6u) << "the source shows nothing there: the copy's head is cleared";
}

}  // namespace
