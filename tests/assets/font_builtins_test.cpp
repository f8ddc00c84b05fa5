// The font builtins called by name: fonts from files and sprites, deletion,
// the getters, the SDF controls and font_get_info.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/value/convert.h"
#include "engine/value/object_base.h"
#include "tests/support/font_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"

using namespace font_fixture;

namespace {

// Runs each test with two fonts already loaded from a data file: id 0 is fnt_main and id 1 is
// fnt_kerned. The first font a test adds at run time therefore gets id 2.
class FontBuiltinsTest : public FontTest {
protected:
    void SetUp() override {
        // The base set-up runs first, because the load below depends on what it prepares.
        FontTest::SetUp();
        datafile::FontEntry kerned = TestFont("fnt_kerned");
        kerned.glyphs[3].kerning = {{'A', 1}, {'B', -1}, {'M', 2}};  // 'M'
        // ASSERT ends SetUp if the load fails, and the message then shows the loader's own error.
        ASSERT_TRUE(Load(WriteFontFile({TestFont("fnt_main"), kerned}))) << DataFile_Error();
        ClearErrors();
    }
    static CValue Call(const char* name, std::vector<CValue> args) { return CallBuiltinByName(name, std::move(args)); }
    static double Real(const CValue& v) { return RValue_ToReal(v.raw()); }
    // Checks that the value is a reference of the expected type, then returns its index. A failed
    // font_add also returns such a reference, with index -1. EXPECT is used since ASSERT cannot
    // appear in a function that returns a value.
    static int32_t RefIndex(const CValue& v) {
        EXPECT_EQ(RValue_Kind(v.raw()), uint32_t(VALUE_REF));
        EXPECT_EQ(Ref_Type(v.raw()->v64), 0x1000007);
        return Ref_Index(v.raw()->v64);
    }
    // The result points into the object held by v, so callers keep that value in a local variable
    // while they read the member.
    static RValue* Member(const CValue& v, const char* name) {
        EXPECT_EQ(RValue_Kind(v.raw()), uint32_t(VALUE_OBJECT));
        return ZMObjectBase_FindVarByName(v.raw()->obj, name);
    }
    // Asks for characters -5 to 400, beyond both ends of what is kept: the getters later report 0
    // and 255.
    CValue AddDejaVu(double size = 16) {
        return Call("font_add", {CValue(kDejaVu), CValue(size), CValue(0.0), CValue(0.0), CValue(-5.0), CValue(400.0)});
    }
};

TEST_F(FontBuiltinsTest, FontAddFindsSystemFontsAndReportsMissingOnes) {
    const CValue missing = Call("font_add", {CValue("no_such_face"), CValue(12.0), CValue(0.0), CValue(0.0),
                                             CValue(32.0), CValue(127.0)});
    // Failure is a reference with index -1, not a plain number, and font_exists accepts it and
    // answers 0.
    EXPECT_EQ(RefIndex(missing), -1);
    EXPECT_EQ(Real(Call("font_exists", {missing})), 0.0);
    EXPECT_NE(Debug().find("FreeType :: unable to find font file no_such_face\n"), std::string::npos) << Debug();
    EXPECT_EQ(Font_Count(), 2) << "a failed font leaves no slot";

    // A path that climbs with ".." and an absolute path are both refused, even though the second
    // has the form of a real font file's path.
    for (const char* unsafe : {"../../etc/passwd", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        const CValue refused = Call("font_add", {CValue(unsafe), CValue(12.0), CValue(0.0), CValue(0.0), CValue(32.0),
                                                 CValue(127.0)});
        EXPECT_EQ(RefIndex(refused), -1) << unsafe;
    }

    // Zero, negative, huge and not-a-number sizes all fail. NaN needs its own case because it
    // compares false with everything, so a test such as size <= 0 does not catch it.
    for (double size : {0.0, -12.0, 1e30, std::nan("")}) {
        EXPECT_EQ(RefIndex(AddDejaVu(size)), -1) << size;
    }

    const CValue font = AddDejaVu();
    // Index 2 directly follows the two loaded fonts, which shows that none of the failed calls
    // above used up a slot.
    ASSERT_EQ(RefIndex(font), 2) << Debug();
    EXPECT_EQ(Real(Call("font_exists", {font})), 1.0);
    // A font added at run time gets an asset name built from its index, while font_get_fontname
    // returns the name that was passed to font_add.
    EXPECT_EQ(std::string(Call("font_get_name", {font}).text()), "__newfont2");
    EXPECT_EQ(std::string(Call("font_get_fontname", {font}).text()), kDejaVu);
    EXPECT_EQ(Real(Call("font_get_size", {font})), 16.0);
    EXPECT_EQ(Real(Call("font_get_first", {font})), 0.0);
    EXPECT_EQ(Real(Call("font_get_last", {font})), 255.0);
    EXPECT_EQ(Real(Call("font_get_bold", {font})), 0.0);
}

TEST_F(FontBuiltinsTest, DeletingTwiceReportsTheSecondTime) {
    // The font may be given as a plain number as well as by reference.
    EXPECT_EQ(Real(Call("font_delete", {CValue(0.0)})), 1.0);
    EXPECT_FALSE(Font_Exists(0));
    EXPECT_EQ(Font_FindByName("fnt_main"), -1);
    // Starts at a value the builtin does not return here, so the 0 below proves that the call came
    // back after reporting.
    double second = -1;
    EXPECT_EQ(ReportOf([&] { second = Real(Call("font_delete", {CValue(0.0)})); }),
              "Trying to delete non-existing font.");
    EXPECT_EQ(second, 0.0);
    EXPECT_EQ(Font_Count(), 2) << "slots are never removed";
    // The getters still answer for a deleted font, with an empty name and -1, and do not fail.
    EXPECT_EQ(std::string(Call("font_get_fontname", {CValue(0.0)}).text()), "");
    EXPECT_EQ(Real(Call("font_get_first", {CValue(0.0)})), -1.0);
}

TEST_F(FontBuiltinsTest, DistanceFieldControlsActOnlyOnFileFonts) {
    // Font 0 comes from the data file, so it has ready-made glyphs and its mode is fixed. The call
    // reports an error and leaves the flag as it was.
    EXPECT_EQ(ReportOf([&] { Call("font_enable_sdf", {CValue(0.0), CValue(1.0)}); }),
              "font_enable_sdf() - SDF rendering mode can only be dynamically enabled\\disabled for freetype fonts "
              "added using font_add()");
    EXPECT_FALSE(Font_Data(0)->sdfEnabled);
    EXPECT_EQ(ReportOf([&] { Call("font_sdf_spread", {CValue(0.0), CValue(4.0)}); }),
              "font_sdf_spread() - SDF spread value can only be changed for freetype fonts added using font_add()");
    EXPECT_EQ(ReportOf([&] { Call("font_get_sdf_spread", {CValue(9.0)}); }), "font_get_sdf_spread() - font not found");

    const CValue font = AddDejaVu();
    const double spread = Real(Call("font_get_sdf_spread", {font}));
    // These are the nearest whole numbers outside the accepted range of 2 to 32.
    for (double outside : {1.0, 33.0}) {
        // The debug text is compared whole below, so the output of the previous round has to go
        // first.
        m_debug.Clear();
        // An out-of-range spread writes to the debug output but raises no error, and the old
        // spread stays in force.
        EXPECT_EQ(ReportOf([&] { Call("font_sdf_spread", {font, CValue(outside)}); }), "");
        EXPECT_EQ(Debug(), "font_sdf_spread() - specified spread value " + std::to_string(int(outside)) +
                               " out of range (must be between 2 and 32)\n");
        EXPECT_EQ(Real(Call("font_get_sdf_spread", {font})), spread);
    }
    Call("font_sdf_spread", {font, CValue(12.0)});
    EXPECT_EQ(Real(Call("font_get_sdf_spread", {font})), 12.0);
    Call("font_enable_sdf", {font, CValue(1.0)});
    EXPECT_EQ(Real(Call("font_get_sdf_enabled", {font})), 1.0);
}

TEST_F(FontBuiltinsTest, TexturesAndTextureCoordinates) {
    const CValue uvs = Call("font_get_uvs", {CValue(0.0), CValue(0.0)});
    ASSERT_EQ(RValue_Kind(uvs.raw()), uint32_t(VALUE_ARRAY));
    // The font's image starts at (16, 8) on a 128 x 64 page and ends at (80, 40), so it is 64 x
    // 32. Dividing by the page size gives left, top, right and bottom between 0 and 1.
    const double page[4] = {16.0 / 128, 8.0 / 64, 80.0 / 128, 40.0 / 64};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(RValue_ToReal(&uvs.raw()->arr->m_elements[i]), page[i]);
    const CValue texture = Call("font_get_texture", {CValue(0.0)});
    // For a font from the data file the value points to its page entry.
    EXPECT_EQ(texture.raw()->ptr, Font_Data(0)->pageEntry);

    const CValue font = AddDejaVu();
    const CValue ftUvs = Call("font_get_uvs", {font, CValue(0.0)});
    // A font added from a file has a texture of its own, so its coordinates span all of it.
    const double whole[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(RValue_ToReal(&ftUvs.raw()->arr->m_elements[i]), whole[i]);
    // Here the pointer field carries the texture id itself as a number and must not be followed as
    // an address.
    EXPECT_EQ(reinterpret_cast<intptr_t>(Call("font_get_texture", {font}).raw()->ptr), Font_Data(2)->textureId);

    EXPECT_EQ(ReportOf([&] { Call("font_get_texture", {CValue(5.0)}); }), "trying to get texture from non-existing font");
    const CValue glyph = Call("font_cache_glyph", {CValue(0.0), CValue(double('B'))});
    // Glyph positions are given on the page: the image's corner (16, 8) plus the glyph's own
    // offset (8, 2).
    EXPECT_EQ(RValue_ToReal(Member(glyph, "x")), 16 + 8);
    EXPECT_EQ(RValue_ToReal(Member(glyph, "y")), 8 + 2);
}

TEST_F(FontBuiltinsTest, InfoHoldsTheGlyphTableWithKerningPairs) {
    const CValue info = Call("font_get_info", {CValue(1.0)});
    EXPECT_EQ(RValue_ToReal(Member(info, "ascender")), 9);
    EXPECT_EQ(RValue_ToReal(Member(info, "size")), 14.5);
    EXPECT_EQ(RValue_ToReal(Member(info, "spriteIndex")), -1);
    EXPECT_EQ(RValue_ToReal(Member(info, "freetype")), 0);
    // The texture member is the numeric id of the page, unlike font_get_texture, which returns the
    // entry pointer.
    EXPECT_EQ(RValue_ToReal(Member(info, "texture")), TPageEntry_TextureId(Font_Data(1)->pageEntry));
    RValue* glyphs = Member(info, "glyphs");
    ASSERT_EQ(RValue_Kind(glyphs), uint32_t(VALUE_OBJECT));
    // Glyphs are stored under the character itself as the member name, so look-up is by text and
    // not by code.
    RValue* m = ZMObjectBase_FindVarByName(glyphs->obj, "M");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(RValue_ToReal(ZMObjectBase_FindVarByName(m->obj, "x")), 16 + 16);
    RValue* kerning = ZMObjectBase_FindVarByName(m->obj, "kerning");
    ASSERT_EQ(RValue_Kind(kerning), uint32_t(VALUE_ARRAY));
    // Kerning is one flat array that alternates the other character and the amount, so three pairs
    // give six numbers.
    ASSERT_EQ(kerning->arr->m_length, 6);
    const double pairs[6] = {'A', 1, 'B', -1, 'M', 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(RValue_ToReal(&kerning->arr->m_elements[i]), pairs[i]);
    RValue* replacement = ZMObjectBase_FindVarByName(glyphs->obj, "\xE2\x96\xAF");  // U+25AF in UTF-8
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(RValue_ToReal(ZMObjectBase_FindVarByName(replacement->obj, "char")), 0x25AF);
    // A font that does not exist gives undefined and not an empty object, so scripts can tell the
    // two apart.
    EXPECT_EQ(RValue_Kind(Call("font_get_info", {CValue(9.0)}).raw()), uint32_t(VALUE_UNDEFINED));
}

TEST_F(FontBuiltinsTest, SpriteFontsTakeOneFramePerCharacterAndAddASpace) {
    // The sprite has three frames and the string "AB" uses the first two, one frame for each
    // character in order.
    const int32_t sprite = SpriteFixture_Add({.name = "spr_letters", .width = 10, .height = 14, .frames = 3});
    const CValue font = Call("font_add_sprite_ext", {CValue(double(sprite)), CValue("AB"), CValue(0.0), CValue(2.0)});
    const int32_t id = RefIndex(font);
    ASSERT_GE(id, 0);
    const CFontQX* f = Font_Data(id);
    // A, B and the appended space make three glyphs.
    ASSERT_EQ(f->glyphs.size(), 3u);
    EXPECT_EQ(f->first, 32);
    // The last value is 32 plus the glyph count, 32 + 3 = 35. It is not the code of the highest
    // character, since 'B' is 66.
    EXPECT_EQ(f->last, 35);
    EXPECT_EQ(f->FindGlyph('A')->w, 0) << "frame index";
    EXPECT_EQ(f->FindGlyph('B')->w, 1);
    // The advance is the frame width plus the separation: 10 + 2 = 12.
    EXPECT_EQ(f->FindGlyph('B')->shift, 12);
    EXPECT_EQ(f->FindGlyph(' ')->shift, 12) << "the appended space takes the largest advance";
    EXPECT_EQ(f->lineHeight, 14);
    EXPECT_EQ(f->name, "spr_letters");

    // The string has a space already, so it is drawn from frame 1 like the others and advances 10
    // - 6 = 4.
    const CValue spaced = Call("font_add_sprite_ext", {CValue(double(sprite)), CValue("A B"), CValue(0.0), CValue(-6.0)});
    EXPECT_EQ(Font_Data(RefIndex(spaced))->FindGlyph(' ')->shift, 4) << "a space of the string keeps its own advance";
    // This form takes a first character code in place of a string: three frames starting at 'a'
    // give a, b and c, and a space is appended again.
    const CValue sequence = Call("font_add_sprite", {CValue(double(sprite)), CValue(double('a')), CValue(0.0), CValue(0.0)});
    const CFontQX* s = Font_Data(RefIndex(sequence));
    EXPECT_NE(s->FindGlyph('c'), nullptr);
    EXPECT_NE(s->FindGlyph(' '), nullptr);

    EXPECT_EQ(ReportOf([&] { Call("font_add_sprite_ext", {CValue(99.0), CValue("AB"), CValue(0.0), CValue(0.0)}); }),
              "Trying to create font from non-existing sprite.");
    // Replacing keeps the id: slot 0 held a data file font and now holds a sprite font.
    EXPECT_EQ(Real(Call("font_replace_sprite_ext", {CValue(0.0), CValue(double(sprite)), CValue("XY"), CValue(0.0),
                                                    CValue(0.0)})),
              1.0);
    EXPECT_TRUE(Font_Data(0)->IsSpriteFont());
    EXPECT_STREQ(Font_GetName(0), "fnt_main") << "the asset name stays";
    EXPECT_EQ(ReportOf([&] { Call("font_replace_sprite_ext", {CValue(0.0), CValue(99.0), CValue("XY"), CValue(0.0), CValue(0.0)}); }),
              "Trying to replace font from non-existing sprite.");
}

}  // namespace
