// Colour builtins, light builtins with their table, pixel values and the
// array-result helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/graphics/render_state.h"
#include "engine/graphics/state_cache.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

using ColourLightTest = DrawTest;

// Builtins are called by name with script values, and their results, their error texts and the
// renderer's own lights are checked. Real and Numbers unpack a result; Real reads the number field
// without looking at the value's kind, so it suits only builtins that answer with a number. The
// light tests write one shared table through the define and enable calls and read it back as an
// array of seven numbers. They count on a table of zeros at the start of each test: one test fills
// light 7 and another expects it empty. The last two tests call the pixel and array helpers
// directly.
double Real(const CValue& v) { return v.raw()->real; }

// A value that is not an array gives an empty list, so a comparison with expected numbers fails
// instead of following a wrong pointer. Elements are read as numbers unchecked, so arrays holding
// text do not belong here.
std::vector<double> Numbers(const RValue* v) {
    std::vector<double> out;
    if (RValue_Kind(v) != VALUE_ARRAY) return out;
    for (int32_t i = 0; i < v->arr->m_length; ++i) out.push_back(v->arr->m_elements[i].real);
    return out;
}

// Red sits in the low byte, then green, then blue: 255 + 128 * 256 = 33023. Hue runs over 0 to
// 255, which puts green at 85 and blue at 170. Halfway from black to white is 127.5 in each part
// and comes out as 128, so the merge gives 0x808080, or 8421504. The grey is 77 * 0x010101, the
// value repeated in all three bytes.
TEST_F(ColourLightTest, ColoursAreMadeAndTakenApartOnThirtyTwoBitIntegers) {
    const struct {
        const char* name;
        std::vector<double> args;
        double result;
    } cases[] = {
        {"make_colour_rgb", {255, 128, 0}, 33023},
        {"make_color_rgb", {256, 0, 0}, 256},  // not masked: reads back as green 1
        {"make_colour_rgb", {0, 0, 256}, 16777216},
        {"colour_get_red", {256}, 0},
        {"color_get_green", {256}, 1},
        {"colour_get_blue", {0x123456}, 0x12},
        {"colour_get_hue", {0x0000FF}, 0},
        {"colour_get_hue", {65280}, 85},
        {"color_get_hue", {0xFF0000}, 170},
        {"colour_get_saturation", {0x808080}, 0},
        {"colour_get_value", {0x808080}, 128},
        {"make_colour_hsv", {0, 255, 255}, 255},
        {"make_color_hsv", {85, 255, 255}, 65280},
        {"make_colour_hsv", {200, 0, 77}, 77 * 65793},  // no saturation: a grey of the value
        {"make_colour_hsv", {0, 300, -20}, 0},          // clamped arguments
        {"merge_colour", {0, 16777215, 0.5}, 8421504},
        {"merge_color", {0x0000FF, 0x00FF00, 0}, 0x0000FF},
    };
    for (const auto& c : cases) {
        std::vector<CValue> args;
        for (double a : c.args) args.emplace_back(a);
        // Exact comparison is fine, since a double holds every 32-bit integer exactly.
        EXPECT_EQ(Real(CallBuiltinByName(c.name, args)), c.result) << c.name << " " << c.args[0];
    }
    // The direct forms take and return plain numbers without script values and must agree with the
    // builtins; 33023 is 0x80FF, whose second byte is 128.
    EXPECT_EQ(F_MakeColourRGB_Direct(255, 128, 0), 33023u);
    EXPECT_EQ(F_ColourGetGreen_Direct(33023), 128);
}

TEST_F(ColourLightTest, ColourBuiltinsCalledWithTooFewArgumentsReportAndReadNothing) {
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("make_colour_rgb", {CValue(1.0)}); }),
              "make_colour_rgb() - wrong number of arguments");
    // The text names the builtin by the spelling it was called with.
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("merge_color", {}); }), "merge_color() - wrong number of arguments");
}

TEST_F(ColourLightTest, DirectionalLightsStoreTheNegatedUnitDirection) {
    CallBuiltinByName("draw_light_define_direction", {CValue(0.0), CValue(0.0), CValue(0.0), CValue(2.0), CValue(0x4080FF)});
    CallBuiltinByName("draw_light_enable", {CValue(0.0), CValue(1.0)});
    CValue light = CallBuiltinByName("draw_light_get", {CValue(0.0)});
    // The order is enabled, type, three coordinates, range, colour. The direction (0, 0, 2) is
    // scaled to length 1 and negated, giving -1 in third place, and the range slot reads 1 for a
    // directional light. The colour gains a full alpha byte.
    const std::vector<double> expected = {1, 0, 0, 0, -1, 1, static_cast<double>(0xFF4080FFu)};
    EXPECT_EQ(Numbers(light.raw()), expected);
    // The render side got the unit direction and an opaque colour.
    const FixedLight& fixed = GR_Light_Get(0);
    EXPECT_EQ(fixed.type, 0);
    // The renderer's copy keeps the sign as given, +1 where the script's array says -1.
    EXPECT_FLOAT_EQ(fixed.position[2], 1.0f);
    EXPECT_FLOAT_EQ(fixed.colour[3], 1.0f);
}

// Scaling to length 1 would divide by 0 here, and a NaN would spread into whatever is lit. A
// negated zero passes too, as -0.0 equals 0.0.
TEST_F(ColourLightTest, AZeroLengthDirectionIsNoDirectionAndNoNaN) {
    CallBuiltinByName("draw_light_define_direction", {CValue(3.0), CValue(0.0), CValue(0.0), CValue(0.0), CValue(255)});
    CValue light = CallBuiltinByName("draw_light_get", {CValue(3.0)});
    const std::vector<double> v = Numbers(light.raw());
    ASSERT_EQ(v.size(), 7u);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_EQ(v[3], 0.0);
    EXPECT_EQ(v[4], 0.0);
    for (float p : GR_Light_Get(3).position) EXPECT_TRUE(std::isfinite(p));
    EXPECT_EQ(GR_Light_Get(3).position[0], 0.0f);
}

TEST_F(ColourLightTest, PointLightsStorePositionAndRange) {
    CallBuiltinByName("draw_light_define_point",
                      {CValue(7.0), CValue(10.0), CValue(20.0), CValue(30.0), CValue(400.0), CValue(0x00FF00)});
    CValue light = CallBuiltinByName("draw_light_get", {CValue(7.0)});
    // The first number stays 0 because defining a light does not enable it. Position and range
    // come back as given, without scaling.
    const std::vector<double> expected = {0, 1, 10, 20, 30, 400, static_cast<double>(0xFF00FF00u)};
    EXPECT_EQ(Numbers(light.raw()), expected);
    EXPECT_EQ(GR_Light_Get(7).type, 1);
}

TEST_F(ColourLightTest, LightIndicesAboveSevenAreRefusedAndChangeNothing) {
    const char* kRange = "Light index out of range - must be between 0 and 7 (inclusive)";
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("draw_light_enable", {CValue(8.0), CValue(1.0)}); }), kRange);
    // The arguments are all 1, so a write that slipped through would leave traces in the table.
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("draw_light_define_point", {CValue(-1.0), CValue(1.0), CValue(1.0),
                                                                          CValue(1.0), CValue(1.0), CValue(1.0)}); }),
              kRange);
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("draw_light_get", {CValue(8.0)}); }),
              "draw_light_get() - light index out of range");
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("draw_light_get", {}); }),
              "draw_light_get() - wrong number of arguments - should take light index");
    // Light 7 is the last valid index and the one that -1 would reach if indices were wrapped to
    // three bits; its seven numbers must still be 0.
    CValue light = CallBuiltinByName("draw_light_get", {CValue(7.0)});
    EXPECT_EQ(Numbers(light.raw()), std::vector<double>(7, 0.0));
}

TEST_F(ColourLightTest, AmbientAndLightingSwitchAnswerWhatWasSet) {
    // The starting ambient is 0xFFFFFFFF read as unsigned, not as -1. Unlike a light's colour, an
    // ambient colour that is set comes back without an added alpha byte.
    EXPECT_EQ(Real(CallBuiltinByName("draw_light_get_ambient", {})), 4294967295.0);
    CallBuiltinByName("draw_light_define_ambient", {CValue(0x202020)});
    EXPECT_EQ(Real(CallBuiltinByName("draw_light_get_ambient", {})), 0x202020);
    EXPECT_EQ(Real(CallBuiltinByName("draw_get_lighting", {})), 0.0);
    CallBuiltinByName("draw_set_lighting", {CValue(1.0)});
    EXPECT_EQ(Real(CallBuiltinByName("draw_get_lighting", {})), 1.0);
    EXPECT_EQ(GR_RenderStates().GetRenderState(RS_LIGHTING), 1u);
}

TEST(PixelToValue, EachSurfaceFormatGivesItsValue) {
    struct Case {
        uint32_t format;
        std::vector<uint8_t> bytes;
        int32_t status;
        std::vector<double> array;  // empty: a number
        double number;
    };
    // Low byte first, the order in which the 16-bit formats are expected in memory.
    auto half = [](uint16_t h) { return std::vector<uint8_t>{uint8_t(h & 0xFF), uint8_t(h >> 8)}; };
    auto floats = [](std::initializer_list<float> fs) {
        std::vector<uint8_t> out(fs.size() * 4);
        std::memcpy(out.data(), fs.begin(), out.size());
        return out;
    };
    std::vector<uint8_t> halves4;
    // As half floats these are 1, 0.5, -2 and 0.
    for (uint16_t h : {0x3C00, 0x3800, 0xC000, 0x0000}) {
        const auto b = half(h);
        halves4.insert(halves4.end(), b.begin(), b.end());
    }
    // Bytes are read with the lowest first, so 11 22 33 FF becomes 0xFF332211, or 4281541137. The
    // 16-bit 0xF00F widens each 4-bit part to a byte, 0xF to 0xFF, giving 0xFFFF0000. A single
    // float fills the first of four array places and leaves the rest 0. Formats 7 and 99 are
    // refused with -1.
    const Case cases[] = {
        {6, {0x11, 0x22, 0x33, 0xFF}, 1, {}, 4281541137.0},
        {11, half(0xF00F), 1, {}, 4294901760.0},
        {12, {200}, 1, {}, 200},
        {13, half(0x1234), 1, {}, 0x1234},
        {9, half(0x3C00), 1, {1, 0, 0, 0}, 0},
        {10, floats({0.25f}), 1, {0.25, 0, 0, 0}, 0},
        {14, halves4, 1, {1, 0.5, -2, 0}, 0},
        {15, floats({1, 2, 3, 4}), 1, {1, 2, 3, 4}, 0},
        {7, {1, 2, 3, 4}, -1, {}, 0},
        {99, {1, 2, 3, 4}, -1, {}, 0},
    };
    for (const Case& c : cases) {
        RValue result;
        // Starting from 0 lets the refused formats be checked like the others: the result must
        // still be the number 0.
        RValue_InitReal(&result, 0);
        EXPECT_EQ(Pixel_ToValue(&result, c.bytes.data(), c.format), c.status) << c.format;
        if (c.array.empty()) {
            EXPECT_EQ(RValue_Kind(&result), VALUE_REAL) << c.format;
            EXPECT_EQ(result.real, c.number) << c.format;
        } else {
            EXPECT_EQ(Numbers(&result), c.array) << c.format;
        }
        // Results that became arrays own memory, which has to be released in each round.
        RValue_FreeIfNeeded(&result);
    }
    RValue result;
    // Missing pixels answer 0, distinct from 1 for a value and -1 for a refused format.
    EXPECT_EQ(Pixel_ToValue(&result, nullptr, 6), 0);
}

TEST_F(ColourLightTest, ArrayHelpersBuildAndGrowArrays) {
    RValue mixed;
    const double numbers[] = {1, 2, 3};
    const char* texts[] = {nullptr, "two", nullptr};
    // A null text means the number at that place is used; where there is a text it wins, so the 2
    // never appears.
    RValue_SetMixedArray(&mixed, 3, numbers, texts);
    ASSERT_EQ(RValue_ArrayLength(&mixed), 3);
    EXPECT_EQ(mixed.arr->m_elements[0].real, 1.0);
    EXPECT_STREQ(RValue_GetStringOrNull(&mixed.arr->m_elements[1]), "two");

    RValue text;
    RValue_InitUnset(&text);
    RValue_NewString(&text, "pushed");
    RValue_ArrayPush(&mixed, &text);
    ASSERT_EQ(RValue_ArrayLength(&mixed), 4);
    EXPECT_STREQ(RValue_GetStringOrNull(&mixed.arr->m_elements[3]), "pushed");
    RValue_FreeIfNeeded(&text);
    EXPECT_STREQ(RValue_GetStringOrNull(&mixed.arr->m_elements[3]), "pushed");  // the array holds its own reference

    RValue number;
    RValue_InitReal(&number, 5);
    RValue_ArrayPush(&number, &number);  // not an array: left alone
    EXPECT_EQ(number.real, 5.0);
    // -1 tells a value that is no array from an array of length 0.
    EXPECT_EQ(RValue_ArrayLength(&number), -1);
    RValue_FreeIfNeeded(&mixed);
}

}  // namespace
