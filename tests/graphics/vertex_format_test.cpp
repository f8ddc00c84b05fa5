// Vertex formats: the vertex_format_* builtins, element layout, input
// elements and the byte swap of vertex data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/graphics/vertex_format.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"

namespace {

// Each test goes through the script builtins by name and then looks at the resulting format with
// VertexFormat_Find. Ids, the function table and a format still being built outlive a single call,
// so SetUp and TearDown clear them around every test.
class VertexFormatTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        ResetGraphicsState();
        // The table is emptied before registering, so the only builtins a test finds are the ones
        // VertexFormat_RegisterBuiltins adds.
        Function_FreeTable();
        VertexFormat_RegisterBuiltins();
    }
    // Undoes SetUp in reverse order, with the base fixture last because the other two steps run on
    // top of it.
    void TearDown() override {
        Function_FreeTable();
        ResetGraphicsState();
        ValueTest::TearDown();
    }
    // The result travels as a double, which holds ids such as 0x1000001 exactly; a float could
    // not, since that is 2^24 + 1.
    double Call(const char* name, std::vector<CValue> args = {}) { return CallBuiltinByName(name, std::move(args)).real(); }
    // Begins a format, runs the adds and ends it; the id.
    int32_t Make(const std::vector<const char*>& adds) {
        // A format must not already be open here, because begin refuses to start a second one. An
        // empty list of adds is allowed and gives a format with no elements.
        Call("vertex_format_begin");
        for (const char* add : adds) Call(add);
        return static_cast<int32_t>(Call("vertex_format_end"));
    }
};

TEST_F(VertexFormatTest, IdsCountUpAndAreNeverReused) {
    const int32_t first = Make({"vertex_format_add_position"});
    const int32_t second = Make({"vertex_format_add_colour"});
    // Exact ids hold only if numbering starts again for every test; the misuse test expects the
    // same first id.
    EXPECT_EQ(first, 0x1000000);
    EXPECT_EQ(second, 0x1000001);
    Call("vertex_format_delete", {CValue(first)});
    EXPECT_EQ(VertexFormat_Find(first), nullptr);
    EXPECT_NE(VertexFormat_Find(second), nullptr);
    // Deleting the first format does not hand its id back: the next one gets 0x1000002, not
    // 0x1000000.
    EXPECT_EQ(Make({"vertex_format_add_normal"}), 0x1000002);
    Call("vertex_format_delete", {CValue(12345)});  // unknown ids do nothing
}

TEST_F(VertexFormatTest, ElementsLayOutByTheirSizes) {
    // Each offset is the sum of the sizes before it, and the stride is the sum of all. In the
    // first case position takes 8 bytes, colour 4 and texcoord 8, giving offsets 0, 8, 12 and
    // stride 20. A 3D position and a normal take 12 each, so the second case reaches 36. The
    // normal accounts for the 0x8 between masks 0x16 and 0x1E.
    struct Case {
        std::vector<const char*> adds;
        int32_t stride;
        std::vector<int32_t> offsets;
        int32_t usageMask;
    } cases[] = {
        {{"vertex_format_add_position", "vertex_format_add_colour", "vertex_format_add_texcoord"}, 20, {0, 8, 12}, 0x16},
        {{"vertex_format_add_position_3d", "vertex_format_add_normal", "vertex_format_add_color",
          "vertex_format_add_textcoord"},
         36, {0, 12, 24, 28}, 0x1E},
        {{}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        const CVertexFormat* f = VertexFormat_Find(Make(c.adds));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->stride, c.stride);
        EXPECT_EQ(f->usageMask, c.usageMask);
        std::vector<int32_t> offsets;
        for (int32_t i = 0; i < f->elementCount; ++i) offsets.push_back(f->elements[i].offset);
        EXPECT_EQ(offsets, c.offsets);
        // A format without elements still exists and can be found, but its inputElements is null,
        // so callers must check before reading it.
        EXPECT_EQ(f->inputElements == nullptr, c.adds.empty());
    }
}

TEST_F(VertexFormatTest, RepeatedUsagesGetRisingSemanticIndexes) {
    const CVertexFormat* f = VertexFormat_Find(
        Make({"vertex_format_add_texcoord", "vertex_format_add_position", "vertex_format_add_texcoord"}));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->elementCount, 3);
    // The index counts earlier elements of the same usage, not the position in the format: the
    // position between the two texcoords starts at 0 itself, and the second texcoord gets 1. Its
    // offset is 8 + 8 = 16.
    EXPECT_EQ(f->inputElements[0].semanticIndex, 0);
    EXPECT_EQ(f->inputElements[1].semanticIndex, 0);
    EXPECT_EQ(f->inputElements[2].semanticIndex, 1);
    EXPECT_EQ(f->inputElements[2].offset, 16);
}

TEST_F(VertexFormatTest, ThirtyTwoElementsFillAFormatButCustomElementsStillAdd) {
    Call("vertex_format_begin");
    for (int i = 0; i < 32; ++i) EXPECT_EQ(ReportOf([&] { Call("vertex_format_add_position"); }), "");
    // The refused add leaves the count at 32, which is why the custom element that follows lands
    // at index 32.
    EXPECT_EQ(ReportOf([&] { Call("vertex_format_add_position"); }), "vertex_format_add_position(): Too many elements");
    EXPECT_EQ(ReportOf([&] { Call("vertex_format_add_custom", {CValue(1), CValue(5)}); }), "");
    const CVertexFormat* f = VertexFormat_Find(static_cast<int32_t>(Call("vertex_format_end")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->elementCount, 33);
    EXPECT_EQ(f->elements[32].bit, 0);
    // Usage 5 (blend weight) is stored as a texture coordinate.
    EXPECT_EQ(f->elements[32].usage, VU_TEXCOORD);
    EXPECT_STREQ(VERTEX_USAGE_NAMES[f->inputElements[32].usage], "TEXCOORD");
}

TEST_F(VertexFormatTest, MisuseIsReportedAndChangesNothing) {
    // Every case runs with no format begun. The two custom calls with a bad type or usage still
    // report, so the arguments are checked before the missing format is; only valid arguments
    // reach the silent return.
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* message;
    } cases[] = {
        {"vertex_format_end", {}, "vertex_format_end(): Can't end format, you haven't started one yet."},
        {"vertex_format_add_normal", {}, "vertex_format_add_normal(): haven't started a new format."},
        {"vertex_format_add_texcoord", {}, "vertex_format_add_textcoord(): haven't started a new format."},
        {"vertex_format_begin", {CValue(1)}, "vertex_format_begin(): Illegal argument count"},
        {"vertex_format_add_custom", {CValue(7), CValue(1)}, "vertex_format_add_custom(): illegal types"},
        {"vertex_format_add_custom", {CValue(1), CValue(15)}, "vertex_format_add_custom(): illegal usage"},
        {"vertex_format_add_custom", {CValue(1), CValue(1)}, ""},  // nothing begun: silently nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportOf([&] { CallBuiltinByName(c.name, c.args); }), c.message) << c.name;
    }
    Call("vertex_format_begin");
    EXPECT_EQ(ReportOf([&] { Call("vertex_format_begin"); }),
              "vertex_format_begin(): Can't start a new format, still creating another one.");
    // The first id is still free, so none of the failed calls used one up, and the refused second
    // begin left the open format in place to be ended.
    EXPECT_EQ(static_cast<int32_t>(Call("vertex_format_end")), 0x1000000);
}

TEST_F(VertexFormatTest, ByteSwapReversesEveryFourByteUnitOfEachVertex) {
    const int32_t id = Make({"vertex_format_add_position", "vertex_format_add_colour"});  // stride 12
    const CVertexFormat* f = VertexFormat_Find(id);
    // Start and size are in bytes, count is in vertices. With 12-byte vertices, start 24 and count
    // 2 swap slot 2, then wrap to slot 0. Without wrap, start 12 and count 5 stop after slots 1
    // and 2, where the 36 bytes end.
    struct Case {
        const char* name;
        int32_t count, start, size;
        bool wrap;
        std::vector<int> swappedVertices;  // which of the three 12-byte slots changed
    } cases[] = {
        {"plain", 2, 0, 36, false, {0, 1}},
        {"count cut at the end", 5, 12, 36, false, {1, 2}},
        {"start past the end", 1, 40, 36, false, {}},
        {"wrapping from the last slot", 2, 24, 36, true, {2, 0}},
        {"negative size with wrap", 1, 0, -1, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data(36);
        // Every byte holds its own index, so a value read back tells where it came from.
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
        VertexFormat_ByteSwap(f, data.data(), c.count, c.start, c.size, c.wrap);
        std::vector<int> changed;
        for (int slot : {0, 1, 2}) {
            const uint8_t* v = data.data() + slot * 12;
            // An untouched slot begins with its own offset. In a swapped one the first unit 0 1 2
            // 3 becomes 3 2 1 0 and the last 8 9 10 11 becomes 11 10 9 8, hence +3 at the front
            // and +8 at the back.
            if (v[0] != slot * 12) {
                changed.push_back(slot);
                EXPECT_EQ(v[0], slot * 12 + 3) << c.name;
                EXPECT_EQ(v[11], slot * 12 + 8) << c.name;
            }
        }
        std::vector<int> expected = c.swappedVertices;
        // Changed slots are gathered in rising order, while the wrapping case lists them in the
        // order they are swapped (2, 0).
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(changed, expected) << c.name;
    }
}

}  // namespace
