// sprite_get_uvs, sprite_get_texture and sprite_get_info.
#include "tests/support/sprite_runtime_fixture.h"

#include "engine/assets/texture_page.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Checks what the sprite query builtins answer against numbers worked out from one fixed page
// layout. OnPage builds that layout, and each test then changes one thing, such as the frame
// number, the texture or the sprite type. Numbers turns an array result into a plain vector so
// that whole answers can be compared at once.
class SpriteInfoTest : public SpriteRuntimeTest {
protected:
    // A 16 x 16 sprite of four frames on a 256 x 256 page; frame i at (64 + 16 i, 32).
    int32_t OnPage() {
        // A blank page will do, because these tests look at coordinates and never at pixels.
        std::vector<uint8_t> pixels(256 * 256 * 4, 0);
        const int32_t page = GR_Texture_Create(256, 256, pixels.data(), pixels.size(), 6);
        const int32_t index = SpriteFixture_Add({.name = "spr_page", .width = 16, .height = 16, .frames = 4});
        // The fixture has already made the entries and their 16 x 16 size; just the position and
        // the texture are replaced.
        for (int i = 0; i < 4; ++i) {
            TPageEntry* e = Sprite_Data(index)->frameEntries[i];
            e->x = int16_t(64 + 16 * i);
            e->y = 32;
            e->texture = int16_t(page);
        }
        return index;
    }
    // Reads the real member of each element without checking its kind, so it fits arrays of
    // numbers only. An empty array gives an empty vector.
    static std::vector<double> Numbers(const CValue& array) {
        std::vector<double> out;
        for (int32_t i = 0; i < RValue_ArrayLength(array.raw()); ++i) out.push_back(array.raw()->arr->m_elements[i].real);
        return out;
    }
};

TEST_F(SpriteInfoTest, UVsOfAFrameOnItsPage) {
    const double index = OnPage();
    // Frame 0 covers (64, 32) to (80, 48) on a page of 256, hence 64 / 256 = 0.25, 32 / 256 =
    // 0.125, 80 / 256 = 0.3125 and 48 / 256 = 0.1875. The last four values stay 0, 0, 1, 1 because
    // the frame fills its sprite.
    EXPECT_EQ(Numbers(CallBuiltinByName("sprite_get_uvs", {index, 0.0})),
              (std::vector<double>{0.25, 0.125, 0.3125, 0.1875, 0, 0, 1, 1}));
    EXPECT_EQ(Numbers(CallBuiltinByName("sprite_get_uvs", {index, 5.0}))[0], 0.3125) << "frame 5 of 4 is frame 1";
    // Without a texture there is no page size to divide by, and the answer falls back to the whole
    // 0 to 1 range.
    Sprite_Data(int32_t(index))->frameEntries[2]->texture = -1;
    EXPECT_EQ(Numbers(CallBuiltinByName("sprite_get_uvs", {index, 2.0})), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("sprite_get_uvs", {90.0, 0.0}); }),
              "Trying to get texture from non-existing sprite.");
    // A skeletal sprite is refused with the same text as a vector one. The type is restored at the
    // end because the sprite is really a bitmap sprite.
    Sprite_Data(int32_t(index))->type = SPRITE_SKELETAL;
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("sprite_get_uvs", {index, 0.0}); }),
              "sprite_get_uvs: not supported for vector sprites");
    Sprite_Data(int32_t(index))->type = SPRITE_BITMAP;
}

TEST_F(SpriteInfoTest, TextureOfAFrameIsItsPageEntry) {
    const int32_t index = OnPage();
    const CValue texture = CallBuiltinByName("sprite_get_texture", {double(index), 6.0});
    ASSERT_EQ(RValue_Kind(texture.raw()), uint32_t(VALUE_PTR));
    // Frame 6 of 4 wraps to frame 2. The value is the address of the sprite's own entry, so it is
    // good only while that entry exists.
    EXPECT_EQ(texture.raw()->ptr, Sprite_Data(index)->frameEntries[2]);
    Sprite_Data(index)->type = SPRITE_VECTOR;
    // Declared outside the lambda so that the value returned by the refused call can still be
    // checked after ReportOf is done.
    CValue refused;
    EXPECT_EQ(ReportOf([&] { refused = CallBuiltinByName("sprite_get_texture", {double(index), 0.0}); }),
              "sprite_get_texture: not supported for vector sprites");
    EXPECT_EQ(refused.raw()->real, -1);
    Sprite_Data(index)->type = SPRITE_BITMAP;
}

TEST_F(SpriteInfoTest, InfoDescribesTheSprite) {
    const int32_t index = OnPage();
    // Any value but 1 would serve: it shows that the frame_speed of 1 below is not taken from this
    // field.
    Sprite_Data(index)->playbackSpeed = 12;
    CValue info = CallBuiltinByName("sprite_get_info", {double(index)});
    ASSERT_EQ(RValue_Kind(info.raw()), uint32_t(VALUE_OBJECT));
    // A plain pointer taken out of info. Once info is assigned again further down, the new object
    // is fetched afresh instead of through this one.
    ZMObjectBase* obj = info.raw()->obj;
    auto member = [&](const char* name) { return ZMObjectBase_FindVarByName(obj, name); };
    EXPECT_EQ(member("width")->real, 16);
    EXPECT_EQ(member("num_subimages")->real, 4);
    EXPECT_EQ(member("frame_speed")->real, 1) << "without a sequence, whatever the sprite's own speed";
    EXPECT_EQ(member("frame_type")->real, -1);
    EXPECT_STREQ(RValue_GetStringOrNull(member("name")), "spr_page");
    EXPECT_EQ(RValue_Kind(member("use_mask")), uint32_t(VALUE_BOOL));
    EXPECT_EQ(RValue_Kind(member("nineslice")), uint32_t(VALUE_UNDEFINED));
    ASSERT_EQ(RValue_ArrayLength(member("frames")), 4);
    ZMObjectBase* frame3 = member("frames")->arr->m_elements[3].obj;
    // Frame 3 sits at 64 + 16 * 3 = 112.
    EXPECT_EQ(ZMObjectBase_FindVarByName(frame3, "x")->real, 112);
    EXPECT_EQ(ZMObjectBase_FindVarByName(frame3, "crop_width")->real, 16);

    // Called for its side effect: the sprite had no nine-slice until now, which is why the member
    // was undefined above.
    CallBuiltinByName("sprite_get_nineslice", {double(index)});
    info = CallBuiltinByName("sprite_get_info", {double(index)});
    EXPECT_EQ(ZMObjectBase_FindVarByName(info.raw()->obj, "nineslice")->obj, Sprite_Data(index)->nineSlice)
        << "the sprite's own object, not a copy";
    CValue untouched = CallBuiltinByName("sprite_get_info", {77.0});
    EXPECT_EQ(RValue_Kind(untouched.raw()), uint32_t(VALUE_UNDEFINED));
}

}  // namespace

namespace {

TEST_F(SpriteInfoTest, ANegativeFrameIsTheCallersImageIndex) {
    const int32_t index = OnPage();
    auto* instance = new CInstance(0, 0, 100001, 0, false);
    instance->m_spriteIndex = index;
    // The fraction is cut off, not rounded: 2.7 selects frame 2 at x 96, and 96 / 256 = 0.375.
    // Rounding up to frame 3 would give 0.4375.
    instance->m_imageIndex = 2.7f;
    // The instance goes in as the caller, which is where a frame of -1 takes its number from. It
    // is in no room, so the test deletes it.
    const CValue uvs = CallBuiltinByName("sprite_get_uvs", {double(index), -1.0}, instance);
    EXPECT_EQ(Numbers(uvs)[0], 0.375) << "frame 2 at x 96";
    delete instance;
}

}  // namespace
