// The assets area's one reset: every table, the FreeType library and its
// settings, the built-in textures, the nine-slice prototype, the skeletons'
// state, the texture pages, groups, load manager and debug level go back to
// their start-up values, and the area works again afterwards.
#include "engine/assets/assets_state.h"

#include "engine/assets/asset_lookup.h"
#include "engine/assets/background.h"
#include "engine/assets/font.h"
#include "engine/assets/freetype_font.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/spine/spine_skeleton.h"
#include "engine/assets/texture_group.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/texture.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/sprite_runtime_fixture.h"

namespace {

using AssetsStateTest = SpriteRuntimeTest;

// Puts nearly every part of the assets state into a non-default condition, calls Assets_ResetState
// once, and then checks each part for its start-up value. The last block repeats the first
// additions to show that the area still works and hands out index 0 again. A new field in the
// state needs a line in both halves: without a changed value beforehand, the check afterwards
// proves nothing.
TEST_F(AssetsStateTest, ResetStateForgetsEverythingAndTheAreaStartsAgain) {
    // The reference is used again after the reset, so the state object has to be reset in place,
    // not replaced.
    AssetsState& a = Assets_State();
    ASSERT_EQ(SpriteFixture_Add({.name = "spr_box", .width = 8, .height = 8}), 0);
    ASSERT_EQ(Background_Add(new CBackground(), "bg_sky"), 0);
    ASSERT_TRUE(Tag_AddToAsset(0, 1, {"boss"}));
    ASSERT_EQ(Font_AddSprite(0, 32, true, 1), 0);
    FreeType_Init();
    ASSERT_TRUE(FreeType_Available());
    // The opposite of the start-up value, which is on; the folder below likewise differs from its
    // empty default.
    FreeType_SetAntiAlias(false);
    FreeType_SetSystemFontFolder("/nowhere");
    ASSERT_NE(GR_EmbeddedTexture_Create(3), nullptr);
    ASSERT_NE(NineSlice_Create(), nullptr);
    ASSERT_NE(a.nineSlice.prototype.object, nullptr);
    CInstance* drawing = reinterpret_cast<CInstance*>(&a);  // never dereferenced
    Skeleton_SetDrawingInstance(drawing);
    // While busy is not 0, Skeleton_FreeInstance parks the instance in the graveyard instead of
    // deleting it, which leaves the reset something pending to clean up.
    a.skeletons.busy = 1;  // as inside an open busy scope
    Skeleton_FreeInstance(new CSkeletonInstance());
    ASSERT_EQ(a.skeletons.graveyard.size(), 1u);
    a.skeletons.eventDataMap = 4;
    a.skeletons.pages.count = 2;
    a.skeletons.loadErrors = 3;
    a.skeletons.lastLoadError = "bad atlas";
    SkSkeleton_SetYDown(true);
    // Lives on the stack, so the reset may only forget the entry, not free it.
    TPageEntry entry{};
    TPageEntry_Register(&entry);
    a.texturePages.pageTable = {7};
    a.texturePages.entryOffsets = {16};
    a.texturePages.embedded.push_back({"fallbacktexture", &entry});
    a.texturePages.pagesLoaded = a.texturePages.entriesRewritten = true;
    a.textureGroups.emplace_back();
    ASSERT_NE(TextureLoadManager_Get(), nullptr);
    a.textureDebugMessages = 2;

    Assets_ResetState();

    EXPECT_EQ(Sprite_SlotCount(), 0);
    EXPECT_EQ(Sprite_Find("spr_box"), -1);
    EXPECT_EQ(Background_Count(), 0);
    EXPECT_TRUE(Tag_GetAssetTags(0, 1).empty());
    EXPECT_TRUE(a.tags.known.empty());
    EXPECT_EQ(Font_Count(), 0);
    EXPECT_FALSE(FreeType_Available());
    EXPECT_TRUE(FreeType_AntiAlias());
    EXPECT_TRUE(a.freeType.systemFolder.empty());
    EXPECT_EQ(a.freeType.defaultSpread, 8);
    for (GpuTexture* texture : a.builtinImages.textures) EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(a.nineSlice.prototype.object, nullptr);
    EXPECT_EQ(Skeleton_DrawingInstance(), nullptr);
    EXPECT_EQ(Skeleton_EventDataMap(), -1);
    EXPECT_EQ(a.skeletons.busy, 0);
    EXPECT_TRUE(a.skeletons.graveyard.empty()) << "the pending instance is deleted, not leaked";
    EXPECT_EQ(a.skeletons.pages.count, 0);
    EXPECT_EQ(Skeleton_LoadErrorCount(), 0);
    EXPECT_STREQ(Skeleton_LastLoadError(), "");
    EXPECT_FALSE(SkSkeleton_YDown());
    EXPECT_FALSE(TPageEntry_IsKnown(&entry));
    EXPECT_EQ(TexturePages_Count(), 0);
    EXPECT_EQ(EmbeddedImage_Count(), 0);
    EXPECT_TRUE(a.texturePages.entryOffsets.empty());
    EXPECT_FALSE(a.texturePages.pagesLoaded || a.texturePages.entriesRewritten);
    EXPECT_EQ(TextureGroup_Count(), 0);
    // Reads the pointer directly because TextureLoadManager_Get makes a manager when there is
    // none, as the last check of this test shows.
    EXPECT_EQ(a.loadManager.manager.load(), nullptr);
    EXPECT_EQ(Texture_DebugMessageLevel(), 0);

    // The area starts again: ids start over and the tables work.
    EXPECT_EQ(SpriteFixture_Add({.name = "spr_again", .width = 4, .height = 4}), 0) << "sprite ids start over";
    EXPECT_EQ(Sprite_Find("spr_again"), 0);
    EXPECT_EQ(Background_Add(new CBackground(), "bg_again"), 0);
    EXPECT_TRUE(Tag_AddToAsset(0, 1, {"again"}));
    // Only the new tag: "boss", set on the same index and kind before the reset, must not come
    // back.
    EXPECT_EQ(Tag_GetAssetTags(0, 1), std::vector<std::string>{"again"});
    EXPECT_EQ(Font_AddSprite(0, 32, true, 1), 0) << "font ids start over";
    FreeType_Init();
    EXPECT_TRUE(FreeType_Available());
    EXPECT_NE(GR_EmbeddedTexture_Create(3), nullptr);
    EXPECT_NE(NineSlice_Create(), nullptr);
    EXPECT_NE(TextureLoadManager_Get(), nullptr);
}

}  // namespace
