// Nine-slice settings: the script properties with their checks, the
// geometry built for a drawn size (columns, mirroring, tiling), the SPRT
// record, the builtins, and the sprite keeping its object alive.
#include "tests/support/sprite_runtime_fixture.h"

#include <map>

#include "engine/assets/texture_page.h"
#include "engine/code/variable_access.h"
#include "engine/value/variable_names.h"
#include "engine/graphics/texture_table.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "tests/support/prototype_members.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Adds a textured sprite and a way to look at built geometry to the sprite runtime. Get and Set go
// through the script properties, while the tests read the C++ fields directly to see what was
// stored.
class NineSliceTest : public SpriteRuntimeTest, protected PrototypeMembers {
protected:
    // A sprite of size w x h with one frame on a 256 x 256 texture of its own.
    int32_t TexturedSprite(int32_t w, int32_t h) {
        const int32_t index = SpriteFixture_Add({.width = w, .height = h, .xOrigin = 4, .yOrigin = 2});
        // The known texture size lets a test turn a difference in u back into pixels by
        // multiplying it by 256.
        const int32_t texture = GR_Texture_CreateEmpty(256, 256, false, 6);
        Sprite_Data(index)->frameEntries[0]->texture = int16_t(texture);
        return index;
    }
    // Distinct x (or y) edges of the built quads, sorted.
    static std::vector<float> Edges(const NineSliceGeometry& g, int axis) {
        std::vector<float> out;
        // Positions are stored as x, y pairs, so starting at axis and stepping by 2 visits one
        // coordinate. Equal edges are merged by exact comparison, which suits the whole-number
        // sizes used here.
        for (size_t i = axis; i < g.positions.size(); i += 2) {
            if (std::find(out.begin(), out.end(), g.positions[i]) == out.end()) out.push_back(g.positions[i]);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

};

TEST_F(NineSliceTest, PropertiesReadAndWriteTheSettings) {
    CNineSliceData* data = NineSlice_Create();
    Set(data, "left", 8.7);
    Set(data, "bottom", 3.0);
    Set(data, "enabled", 1.0);
    // 8.7 is stored as 8: the fraction is dropped, not rounded.
    EXPECT_EQ(data->left, 8);
    EXPECT_EQ(data->bottom, 3);
    EXPECT_TRUE(data->enabled);
    EXPECT_EQ(Get(data, "left").raw()->real, 8);
    EXPECT_EQ(Get(data, "enabled").raw()->real, 1);

    // Cleared by hand, since a flag that is already set could not show which property sets it.
    data->geometry.dirty = false;
    Set(data, "enabled", 0.0);
    EXPECT_FALSE(data->geometry.dirty) << "enabled leaves the cached geometry in place";
    Set(data, "top", 2.0);
    EXPECT_TRUE(data->geometry.dirty);

    Set(data, "tilemode", 2.0, 4);
    EXPECT_EQ(data->tileMode[4], 2);
    EXPECT_EQ(Get(data, "tilemode", 4).raw()->real, 2);
    // Read without an index, the property gives an array of all five modes.
    const CValue modes = Get(data, "tilemode");
    ASSERT_EQ(RValue_ArrayLength(modes.raw()), 5);
    EXPECT_EQ(modes.raw()->arr->m_elements[4].real, 2);
}

TEST_F(NineSliceTest, ScriptMemberAccessGoesThroughTheProperties) {
    CNineSliceData* data = NineSlice_Create();
    CValue target;
    // Builds an object value by hand, the form in which script code would hold the settings.
    target.raw()->obj = data;
    target.raw()->flags = 0;
    target.raw()->kind = VALUE_OBJECT;
    const int32_t left = Variable_GetId(data, "left");
    CValue value(12.0);
    ASSERT_TRUE(Variable_SetByValue(target.raw(), left, ARRAY_INDEX_NONE, value.raw()));
    EXPECT_EQ(data->left, 12);
    CValue read;
    ASSERT_TRUE(Variable_GetByValue(target.raw(), left, ARRAY_INDEX_NONE, read.raw()));
    EXPECT_EQ(read.raw()->real, 12);
}

TEST_F(NineSliceTest, BadPropertyUsesAreReported) {
    CNineSliceData* data = NineSlice_Create();
    EXPECT_EQ(ReportOf([&] { Get(data, "left", 1); }), "trying to index a property which is not an array");
    // Index 0 is an index too, so it is refused on a plain property just like 1.
    EXPECT_EQ(ReportOf([&] { Set(data, "enabled", 1.0, 0); }), "trying to index a property which is not an array");
    EXPECT_EQ(ReportOf([&] { Get(data, "tilemode", 5); }), "trying to access index 5 from an array with 5 elements");
    CValue shortArray;
    RValue_SetRealArray(shortArray.raw(), {1, 1});
    EXPECT_EQ(ReportOf([&] { Set(data, "tilemode", shortArray); }),
              "Array passed to tilemode property is too small - should have 5 elements");
    CValue modes;
    // One bad mode does not reject the array. The valid 3 before it is kept, and the 7 becomes 0
    // with a message in the debug output instead of an error.
    RValue_SetRealArray(modes.raw(), {0, 1, 2, 3, 7});
    Set(data, "tilemode", modes);
    EXPECT_EQ(data->tileMode[3], 3);
    EXPECT_EQ(data->tileMode[4], 0) << "an invalid mode is stored as stretch";
    EXPECT_NE(m_debug.Text().find("Invalid mode (7) passed to tilemode property in nineslice, defaulting to stretch mode"),
              std::string::npos);
}

TEST_F(NineSliceTest, ColumnsFollowTheDrawnWidth) {
    const int32_t index = TexturedSprite(32, 32);
    CNineSliceData* data = NineSlice_Create();
    // With borders of 8 on a 32-pixel sprite, the left column is served first, then the right one,
    // and the centre gets what remains. At width 12 that is 8, 4 and nothing. A negative width
    // gives the same columns mirrored to the other side of zero.
    data->left = data->top = data->right = data->bottom = 8;
    const struct {
        float width;
        std::vector<float> xEdges;
    } cases[] = {
        {64, {0, 8, 56, 64}},   // 8, 48, 8
        {12, {0, 8, 12}},       // left 8, right 4, no centre
        {6, {0, 6}},            // the left column takes everything
        {-64, {-64, -56, -8, 0}},
    };
    for (const auto& c : cases) {
        data->BuildGeometry(c.width, 32, 0, *Sprite_Data(index));
        EXPECT_EQ(Edges(data->geometry, 0), c.xEdges) << c.width;
    }
    // Mirrored on one axis: the second vertex order (bottom-left first).
    data->BuildGeometry(-64, 32, 0, *Sprite_Data(index));
    ASSERT_GE(data->geometry.VertexCount(), 6);
    EXPECT_EQ(data->geometry.positions[1], 8) << "first vertex at the bottom of the top-left corner";
    // The sprite's x origin is 4 and the scale is -64 / 32 = -2, so the origin lands at -8.
    EXPECT_EQ(data->geometry.originX, -8) << "the origin scaled and mirrored";
}

TEST_F(NineSliceTest, RepeatTilesTheCentreAndCutsTheLastTile) {
    // 32 x 32 with borders 8: a 16 x 16 centre drawn into 40 x 16.
    const int32_t index = TexturedSprite(32, 32);
    CNineSliceData* data = NineSlice_Create();
    data->left = data->top = data->right = data->bottom = 8;
    data->tileMode[4] = NINESLICE_REPEAT;
    data->tileMode[0] = data->tileMode[1] = data->tileMode[2] = data->tileMode[3] = NINESLICE_HIDE;
    // The centre is 56 - 8 - 8 = 40 wide, which takes tiles of 16, 16 and 8. Its height is 32 - 16
    // = 16, exactly one tile.
    data->BuildGeometry(56, 32, 0, *Sprite_Data(index));
    // Corners: 4 quads; centre: 3 columns x 1 row.
    ASSERT_EQ(data->geometry.VertexCount(), (4 + 3) * 6);
    const NineSliceGeometry& g = data->geometry;
    // The last centre tile: x 40..48, u over half the centre (8 pixels).
    float lastLeft = 0;
    // A quad has six vertices of two floats, so quad q starts at q * 12, and + 2 is the x or u of
    // its second vertex. The cut tile must show half the centre's texels, not the full 16 squeezed
    // into 8.
    for (int q = 0; q < 7; ++q) {
        const float x0 = g.positions[size_t(q) * 12], x1 = g.positions[size_t(q) * 12 + 2];
        if (x0 == 40 && x1 == 48) {
            lastLeft = x0;
            EXPECT_FLOAT_EQ((g.uvs[size_t(q) * 12 + 2] - g.uvs[size_t(q) * 12]) * 256, 8);
        }
    }
    // Fails if no quad spans 40 to 48, in which case the check inside the loop would never have
    // run.
    EXPECT_EQ(lastLeft, 40);
    // Hide leaves the edges out, mirror flips odd tiles.
    data->tileMode[4] = NINESLICE_MIRROR;
    data->BuildGeometry(56, 32, 0, *Sprite_Data(index));
    ASSERT_EQ(data->geometry.VertexCount(), 7 * 6);
    // The centre columns start at 8, 24 and 40. The one at 24 has the odd number 1, so its u runs
    // backwards.
    for (int q = 0; q < 7; ++q) {
        const float x0 = data->geometry.positions[size_t(q) * 12];
        const float du = data->geometry.uvs[size_t(q) * 12 + 2] - data->geometry.uvs[size_t(q) * 12];
        if (x0 == 24) {
            EXPECT_LT(du, 0) << "the second centre column is mirrored";
        }
    }
}

TEST_F(NineSliceTest, TheCacheAnswersOnlyForItsKey) {
    const int32_t index = TexturedSprite(32, 32);
    CNineSliceData* data = NineSlice_Create();
    data->BuildGeometry(64, 32, 0, *Sprite_Data(index));
    // Width, height, the third argument and the sprite must match the last build. Changing a tile
    // mode makes the geometry invalid even for the same key.
    EXPECT_TRUE(data->GeometryValid(64, 32, 0, index));
    EXPECT_FALSE(data->GeometryValid(65, 32, 0, index));
    EXPECT_FALSE(data->GeometryValid(64, 32, 1, index));
    Set(data, "tilemode", 1.0, 0);
    EXPECT_FALSE(data->GeometryValid(64, 32, 0, index));
}

TEST_F(NineSliceTest, BuiltinsShareTheSpritesOwnObject) {
    const int32_t index = SpriteFixture_Add({.width = 16, .height = 16});
    const CValue first = CallBuiltinByName("sprite_get_nineslice", {double(index)});
    ASSERT_EQ(RValue_Kind(first.raw()), uint32_t(VALUE_OBJECT));
    // The new sprite had been given no settings, so asking for them attaches an object, and the
    // script receives that very object rather than a copy.
    EXPECT_EQ(first.raw()->obj, Sprite_Data(index)->nineSlice) << "a default object is attached";
    Set(static_cast<CNineSliceData*>(first.raw()->obj), "enabled", 1.0);
    EXPECT_TRUE(Sprite_Data(index)->nineSlice->enabled) << "the struct is the sprite's own";

    const CValue made = CallBuiltinByName("sprite_nineslice_create", {});
    CallBuiltinByName("sprite_set_nineslice", {double(index), made});
    EXPECT_EQ(Sprite_Data(index)->nineSlice, made.raw()->obj);
    // A value of the wrong type is reported in the debug output and the object set before stays
    // attached. The number -1 below is different: it detaches the object.
    CallBuiltinByName("sprite_set_nineslice", {double(index), "text"});
    EXPECT_NE(m_debug.Text().find("Invalid second argument passed to sprite_set_nineslice() - should be a nineslice object"),
              std::string::npos);
    EXPECT_EQ(Sprite_Data(index)->nineSlice, made.raw()->obj);
    CallBuiltinByName("sprite_set_nineslice", {double(index), -1.0});
    EXPECT_EQ(Sprite_Data(index)->nineSlice, nullptr);
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("sprite_get_nineslice", {double(index), 1.0}); }),
              "Invalid number of arguments to sprite_get_nineslice() - should be 1 argument");
    // No sprite has the index 99, and the answer is -1 instead of an object.
    EXPECT_EQ(Real("sprite_get_nineslice", {99.0}), -1);
}

TEST_F(NineSliceTest, TheSpriteKeepsItsObjectThroughCollections) {
    const int32_t index = SpriteFixture_Add({.width = 16, .height = 16});
    CNineSliceData* data = NineSlice_Create();
    data->left = 5;
    // From here the sprite is what keeps the object alive, as the test holds just a raw pointer
    // that the collector does not know about.
    Sprite_Data(index)->SetNineSlice(data);
    GC_CollectAll();
    ASSERT_EQ(Sprite_Data(index)->nineSlice, data);
    // The sprite's pointer would compare equal even after the object was collected. Finding the
    // object still in its collector slot is what shows that it survived.
    EXPECT_EQ(GC_SlotObject(data->m_slot), data) << "still alive";
    EXPECT_EQ(data->left, 5);
    // The duplicate carries over the values in an object of its own, so later changes to one
    // sprite's settings do not reach the other.
    const int32_t copy = Sprite_Duplicate(index);
    ASSERT_NE(Sprite_Data(copy)->nineSlice, nullptr);
    EXPECT_NE(Sprite_Data(copy)->nineSlice, data) << "a copy gets its own settings";
    EXPECT_EQ(Sprite_Data(copy)->nineSlice->left, 5);
}

TEST_F(NineSliceTest, TheSpriteChunkAttachesItsRecord) {
    SpriteFixtureFile file;
    datafile::SpriteRecord record;
    record.name = "spr_panel";
    record.width = record.height = 24;
    record.extended = true;
    record.entryVersion = 3;
    // The ten numbers are the four borders, the enabled flag and the five tile modes. The modes 0,
    // 1, 2, 3, 4 all differ, so a shifted read would show up in tileMode[4].
    record.nineSlice = std::array<int32_t, 10>{4, 5, 6, 7, 1, 0, 1, 2, 3, 4};
    ASSERT_TRUE(file.Load({record}, {1})) << DataFile_Error();
    const CNineSliceData* data = Sprite_Data(0)->nineSlice;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->left, 4);
    EXPECT_EQ(data->bottom, 7);
    EXPECT_TRUE(data->enabled);
    EXPECT_EQ(data->tileMode[4], 4);
    // Loading stores the settings without building geometry, so the flag must be set for the first
    // use to build it.
    EXPECT_TRUE(data->geometry.dirty);
}

}  // namespace
