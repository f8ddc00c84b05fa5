// The drawing area's one reset: the text settings and default font, the user
// primitive, the skeleton drawing's caches, the effect types, the effects
// manager's host and surface pool, the prototypes and the instance counter
// go back to their start-up values, and drawing works again afterwards.
#include "engine/draw/draw_state.h"

#include "engine/draw/effects.h"
#include "engine/draw/skeleton_draw.h"
#include "engine/draw/text_draw.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/surface.h"
#include "tests/support/effect_fixture.h"

namespace {

using DrawStateTest = EffectTest;

TEST_F(DrawStateTest, ResetStateForgetsEverythingAndDrawingStartsAgain) {
    DrawState& d = Draw_State();
    Text_SetHAlign(1);
    Text_SetVAlign(2);
    d.text.font = 3;
    ASSERT_NE(Text_DefaultFont(), nullptr);
    ASSERT_TRUE(GR_Primitive_Begin(PRIM_TRIANGLELIST, -1));
    GR_Primitive_Vertex(1, 2);
    ASSERT_EQ(GR_Primitive_VertexCount(), 1);
    d.primitive.hasEntry = true;
    d.primitive.pageWidth = d.primitive.pageHeight = 64;
    d.skeleton.tint.handle = 5;
    d.skeleton.tint.force = false;
    d.skeleton.scratch.assign(16, 1.0f);
    d.skeleton.uvScratch.assign(16, 1.0f);
    d.skeleton.tintWrites = 9;
    auto* type = new EffectType();
    EffectTypes_Insert(Code_StrDup("haze"), type);
    ASSERT_EQ(EffectTypes_Count(), 1);
    EffectsManager_Init();
    ASSERT_NE(EffectsManager_HostInstance(), nullptr);
    const int32_t surface = EffectsManager_AcquireTempSurface(16, 16);
    ASSERT_TRUE(Surface_Exists(surface));
    d.effectsManager.frame = 12;
    int32_t marker = 0;  // never dereferenced
    d.parameterPrototype = {reinterpret_cast<ZMObjectBase*>(&marker), 4};
    d.filterPrototype = {reinterpret_cast<ZMObjectBase*>(&marker), 4};
    d.effectInstanceCounter = 7;

    Draw_ResetState();

    EXPECT_EQ(Text_GetFont(), -1);
    EXPECT_EQ(Text_GetHAlign(), 0);
    EXPECT_EQ(Text_GetVAlign(), 0);
    EXPECT_EQ(d.text.defaultFont, nullptr);
    EXPECT_EQ(GR_Primitive_VertexCount(), 0);
    EXPECT_EQ(d.primitive.kind, 0);
    EXPECT_EQ(d.primitive.texture, -1);
    EXPECT_FALSE(d.primitive.hasEntry);
    EXPECT_EQ(d.primitive.pageWidth, 0);
    EXPECT_EQ(d.primitive.pageHeight, 0);
    EXPECT_EQ(d.skeleton.tint.handle, -1);
    EXPECT_TRUE(d.skeleton.tint.force);
    EXPECT_TRUE(d.skeleton.scratch.empty());
    EXPECT_TRUE(d.skeleton.uvScratch.empty());
    EXPECT_EQ(SkeletonDraw_TintWrites(), 0u);
    EXPECT_EQ(EffectTypes_Count(), 0);
    EXPECT_EQ(EffectTypes_Find("haze"), nullptr);
    EXPECT_EQ(EffectsManager_HostInstance(), nullptr);
    EXPECT_FALSE(d.effectsManager.initialised);
    EXPECT_EQ(EffectsManager_PoolSize(), 0);
    EXPECT_FALSE(Surface_Exists(surface)) << "the pool's surfaces are freed";
    EXPECT_EQ(EffectsManager_FrameNumber(), 0);
    EXPECT_EQ(d.parameterPrototype.object, nullptr);
    EXPECT_EQ(d.filterPrototype.object, nullptr);
    EXPECT_EQ(d.effectInstanceCounter, 0);

    // Drawing starts again: the default font is made anew, the primitive
    // collects, the manager takes a host and pools surfaces.
    EXPECT_NE(Text_DefaultFont(), nullptr);
    ASSERT_TRUE(GR_Primitive_Begin(PRIM_TRIANGLELIST, -1));
    GR_Primitive_Vertex(3, 4);
    EXPECT_EQ(GR_Primitive_VertexCount(), 1);
    EffectTypes_Insert(Code_StrDup("haze"), new EffectType());
    EXPECT_EQ(EffectTypes_Count(), 1);
    EffectsManager_Init();
    EXPECT_NE(EffectsManager_HostInstance(), nullptr);
    EXPECT_GE(EffectsManager_AcquireTempSurface(16, 16), 0);
    EXPECT_EQ(EffectsManager_PoolSize(), 1);
}

}  // namespace
