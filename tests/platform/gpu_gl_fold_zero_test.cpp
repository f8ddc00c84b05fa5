// The text of a pixel program with some block inputs written as the constant
// 0.0: only their uses outside the block declarations change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpu/gl/gl_objects.h"

namespace {

// Each case hands GlShader_FoldZeroInputs a program text and the input names to fold, then
// compares the entire returned text, so spacing, line breaks and comments must come through
// unchanged. Matching is by whole identifier: folding `e` leaves `ee`, `e2` and the exponent in
// `1e5` alone.
TEST(GlFoldZeroInputsTest, OnlyTheNamedInputsUsesOutsideTheirBlocksBecomeZero) {
    struct Case {
        const char* name;
        const char* source;
        // Inputs left out of this list keep their uses: in the first case `ab` sits in the same
        // block as `a` and stays.
        std::vector<std::string> names;
        const char* expected;
    };
    // A name after a dot is a member and stays, even with spaces around the dot as in `s . a`.
    // Declarations inside a block stay too, so the block keeps its members.
    const Case cases[] = {
        {"uses in expressions and conditions",
         "uniform B_b0 { float a; float ab; };\nvoid main() { float x = a * ab; if (a > 0.0) x += a; }",
         {"a"},
         "uniform B_b0 { float a; float ab; };\nvoid main() { float x = 0.0 * ab; if (0.0 > 0.0) x += 0.0; }"},
        {"longer names and numbers with the name's letters stay",
         "uniform B_b0 { float e; };\nfloat f(float ee) { return ee * 1e5 + e2 + e; }",
         {"e"},
         "uniform B_b0 { float e; };\nfloat f(float ee) { return ee * 1e5 + e2 + 0.0; }"},
        {"members of structures and other blocks' declarations stay",
         "struct S { float a; };\nuniform C_b1 { float c; };\nuniform B_b0 {\n  float a;\n};\nS s;\nvoid main() { "
         "float y = s.a + s . a + a; }",
         {"a"},
         "struct S { float a; };\nuniform C_b1 { float c; };\nuniform B_b0 {\n  float a;\n};\nS s;\nvoid main() { "
         "float y = s.a + s . a + 0.0; }"},
        {"comments are copied as they are",
         "uniform B_b0 { float a; };\n// a is zero here\n/* a */ float z = a;",
         {"a"},
         "uniform B_b0 { float a; };\n// a is zero here\n/* a */ float z = 0.0;"},
        {"several names, a sampler declaration between",
         "uniform B_b0 { float a; float b; };\nuniform sampler2D t_s0;\nvec2 v = vec2(a, b);",
         {"a", "b"},
         "uniform B_b0 { float a; float b; };\nuniform sampler2D t_s0;\nvec2 v = vec2(0.0, 0.0);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlShader_FoldZeroInputs(c.source, c.names), c.expected);
    }
}

}  // namespace
