// Matrix builtins: builders, multiplication, vertex transform, the renderer
// matrices and the script matrix stack.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/vertex_buffer.h"
#include "tests/support/gpu_state_builtins_fixture.h"

namespace {

// Drives the matrix functions by their script names and checks the numbers, the error texts and
// the state left behind. Matrices travel as flat arrays of 16 numbers for row vectors, so a
// product applies its left factor first and a translation sits in elements 12 to 14. Results are
// mostly checked by sending a point through matrix_transform_vertex, which tests meaning as well
// as layout. The last part works on the function table itself: it empties the table, runs one
// registration and compares names and counts.
const std::vector<double> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The offsets fill the last row: a point (1, 1, 1) with w = 1 under Translation(1, 2, 3) becomes
// (2, 3, 4).
std::vector<double> Translation(double x, double y, double z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

class MatrixBuiltinsTest : public BuiltinGraphicsTest {
protected:
    // The tests call functions by name, so registration has to happen before each test body, after
    // the base fixture is ready.
    void SetUp() override {
        BuiltinGraphicsTest::SetUp();
        Matrix_RegisterBuiltins();
    }
    // The size check returns early, which keeps the loop from reading past the end of expected. It
    // leaves only this helper, so the calling test carries on after a mismatch.
    static void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << "element " << i;
    }
};

TEST_F(MatrixBuiltinsTest, BuildRotatesScalesAndTranslatesForRowVectors) {
    // A z rotation of 90 degrees sends (1, 0, 0) to (0, -1, 0).
    std::vector<double> m = Numbers(Call("matrix_build", {0, 0, 0, 0, 0, 90, 1, 1, 1}));
    ASSERT_EQ(m.size(), 16u);
    // A row vector (1, 0, 0) picks out the first row, elements 0 to 3, so -1 in element 1 is the
    // -y it lands on. Element 4 likewise sends (0, 1, 0) to +x.
    EXPECT_NEAR(m[1], -1.0, 1e-6);
    EXPECT_NEAR(m[4], 1.0, 1e-6);
    ExpectNear(Numbers(Call("matrix_transform_vertex", {ArrayOf(m), 1, 0, 0})), {0, -1, 0});
    // The scale applies after the rotation: the x column is doubled.
    m = Numbers(Call("matrix_build", {5, 6, 7, 0, 0, 90, 2, 1, 1}));
    // The x column is elements 0, 4 and 8, so an x scale of 2 applied last doubles element 4 and
    // leaves element 1 at -1. Scaling first would double the first row instead, giving -2 in
    // element 1 and 1 in element 4.
    EXPECT_NEAR(m[4], 2.0, 1e-6);
    EXPECT_NEAR(m[1], -1.0, 1e-6);
    // The offset stays 5 and not 10, so the translation comes after the scale.
    EXPECT_EQ(m[12], 5.0);
    EXPECT_EQ(m[13], 6.0);
    EXPECT_EQ(m[14], 7.0);
    EXPECT_EQ(m[15], 1.0);
    // An x rotation of 90 sends (0, 1, 0) to (0, 0, -1), the same sense as the z rotation.
    m = Numbers(Call("matrix_build", {0, 0, 0, 90, 0, 0, 1, 1, 1}));
    ExpectNear(Numbers(Call("matrix_transform_vertex", {ArrayOf(m), 0, 1, 0})), {0, 0, -1});

    // Three arguments are passed where nine are needed.
    EXPECT_EQ(ErrorOf("matrix_build", {0, 0, 0}), "Illegal argument count or type");
}

TEST_F(MatrixBuiltinsTest, ProjectionsAndTheirZeroSizes) {
    ExpectNear(Numbers(Call("matrix_build_identity")), kIdentity);
    // A degenerate ortho projection is the identity and no error.
    ExpectNear(Numbers(Call("matrix_build_projection_ortho", {640, 480, 0, 0})), kIdentity);
    // The identity alone would not tell a quiet fallback from a failed call, so the error text has
    // to be empty as well.
    EXPECT_EQ(LastError(), "");
    std::vector<double> ortho = Numbers(Call("matrix_build_projection_ortho", {640, 480, 1, 101}));
    // The 640 units of width map onto a clip range of 2, and the depth range 101 - 1 = 100 maps
    // onto 1, which gives 0.01 in element 10.
    EXPECT_NEAR(ortho[0], 2.0 / 640, 1e-7);
    EXPECT_NEAR(ortho[10], 0.01, 1e-7);

    // Unlike the ortho call above, the two perspective builders report a zero size as an error.
    struct Case {
        const char* name;
        std::vector<double> args;
        const char* error;
    } cases[] = {
        {"matrix_build_projection_perspective", {0, 480, 1, 100},
         "matrix_build_projection_perspective() - can't have width or height of zero"},
        {"matrix_build_projection_perspective_fov", {60, 0, 1, 100},
         "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero"},
    };
    for (const Case& c : cases) {
        std::vector<CValue> args(c.args.begin(), c.args.end());
        // The last error outlives a call, so it is cleared here; otherwise the message of the
        // previous row could be taken for this one's.
        ClearErrors();
        const CValue result = Call(c.name, args);
        EXPECT_EQ(LastError(), c.error);
        // A refused call must not hand back a matrix that a script could go on using.
        EXPECT_FALSE(result.isArray()) << c.name;
    }
    // A 90-degree field of view: tan(45) = 1, so element 5 is 1 and element 0 is 1 / aspect.
    std::vector<double> fov = Numbers(Call("matrix_build_projection_perspective_fov", {90, 2, 1, 100}));
    EXPECT_NEAR(fov[5], 1.0, 1e-5);
    EXPECT_NEAR(fov[0], 0.5, 1e-5);
    // Element 11 copies z into w for the perspective divide, and the 0 in element 15 keeps the
    // point's own w out of it.
    EXPECT_EQ(fov[11], 1.0);
    EXPECT_EQ(fov[15], 0.0);
}

TEST_F(MatrixBuiltinsTest, MultiplyAppliesTheFirstMatrixFirst) {
    const CValue scale = ArrayOf({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    const CValue move = ArrayOf(Translation(10, 0, 0));
    // Scale, then move: (1, 0, 0) -> (12, 0, 0); the other order gives (22, 0, 0).
    const CValue sm = Call("matrix_multiply", {scale, move});
    // The two products differ in their translation: scale x move keeps 10 in element 12, while
    // move x scale makes it 20.
    ExpectNear(Numbers(Call("matrix_transform_vertex", {sm, 1, 0, 0})), {12, 0, 0});
    const CValue ms = Call("matrix_multiply", {move, scale});
    ExpectNear(Numbers(Call("matrix_transform_vertex", {ms, 1, 0, 0})), {22, 0, 0});

    // The three refusals show the order of the checks: count, then type, then length. Each call
    // passes the checks before the one it fails.
    EXPECT_EQ(ErrorOf("matrix_multiply", {scale}), "Illegal argument count expected 2 got 1");
    EXPECT_EQ(ErrorOf("matrix_multiply", {scale, 3}), "Illegal argument type expected array");
    EXPECT_EQ(ErrorOf("matrix_multiply", {scale, ArrayOf({1, 2, 3})}), "Illegal matrix expected array with 16 elements");
}

TEST_F(MatrixBuiltinsTest, TransformVertexWithAndWithoutW) {
    const CValue move = ArrayOf(Translation(1, 2, 3));
    ExpectNear(Numbers(Call("matrix_transform_vertex", {move, 1, 1, 1})), {2, 3, 4});
    // With w the translation is scaled by w and a fourth element comes back.
    ExpectNear(Numbers(Call("matrix_transform_vertex", {move, 1, 1, 1, 0})), {1, 1, 1, 0});
    // With w = 2 the offset (1, 2, 3) counts twice: 1 + 2 = 3, 1 + 4 = 5, 1 + 6 = 7, and w itself
    // comes back unchanged.
    ExpectNear(Numbers(Call("matrix_transform_vertex", {move, 1, 1, 1, 2})), {3, 5, 7, 2});
    // Too short an array is refused rather than read past its end.
    EXPECT_EQ(ErrorOf("matrix_transform_vertex", {ArrayOf({1, 2}), 1, 1, 1}), "Illegal argument type");
    // A plain number in place of the matrix gives the same message as an array that is too short.
    EXPECT_EQ(ErrorOf("matrix_transform_vertex", {5, 1, 1, 1}), "Illegal argument type");
}

TEST_F(MatrixBuiltinsTest, RendererMatricesAreReadAndSet) {
    InitDevice();
    const std::vector<double> world = Translation(4, 5, 6);
    Call("matrix_set", {2, ArrayOf(world)});
    ExpectNear(Numbers(Call("matrix_get", {2})), world);
    float stored[16];
    GR_Matrix_Get(MATRIX_WORLD, stored);
    // Reading the store directly proves that script index 2 is the world matrix. A set and get
    // that shared the same wrong index would still agree with each other.
    EXPECT_EQ(stored[12], 4.0f);

    const std::vector<double> view = Translation(-100, -50, 0);
    Call("matrix_set", {0, ArrayOf(view)});
    ExpectNear(Numbers(Call("matrix_get", {0})), view);

    // The rows probe one index past each end of the valid range 0 to 2, then a value that is no
    // array, then an array of the wrong length.
    struct Case {
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {{3, ArrayOf(world)}, "Illegal matrix type"},
        {{-1, ArrayOf(world)}, "Illegal matrix type"},
        {{2, 7}, "Illegal argument type, expecting matrix"},
        {{2, ArrayOf({1, 2, 3})}, "Illegal matrix"},
    };
    for (Case& c : cases) EXPECT_EQ(ErrorOf("matrix_set", c.args), c.error);
    EXPECT_EQ(ErrorOf("matrix_get", {3}), "Illegal matrix type");
    // The last two refused calls were aimed at this matrix, so a partial write before the length
    // check would show here.
    ExpectNear(Numbers(Call("matrix_get", {2})), world);
}

TEST_F(MatrixBuiltinsTest, StackComposesPushesAndNeverUnderflows) {
    // Empty means a depth of 0, yet the top can still be read: a base entry lies below the first
    // push.
    EXPECT_EQ(Real("matrix_stack_is_empty"), 1.0);
    ExpectNear(Numbers(Call("matrix_stack_top")), kIdentity);

    const CValue t = ArrayOf(Translation(10, 0, 0));
    const CValue r = Call("matrix_build", {0, 0, 0, 0, 0, 90, 1, 1, 1});
    Call("matrix_stack_push", {t});
    // A push stores the new matrix times the old top, so the matrix pushed last acts on a vertex
    // first.
    Call("matrix_stack_push", {r});
    EXPECT_EQ(Real("matrix_stack_is_empty"), 0.0);
    // The top is R x T: rotate first, then move.
    ExpectNear(Numbers(Call("matrix_transform_vertex", {Call("matrix_stack_top"), 1, 0, 0})), {10, -1, 0});
    ExpectNear(Numbers(Call("matrix_stack_top")), Numbers(Call("matrix_multiply", {r, t})));

    // A push without argument copies the top; set replaces it.
    Call("matrix_stack_push");
    // The depth counts pushes without the base entry: two matrices and one copy make 3.
    EXPECT_EQ(MatrixStack_Depth(), 3);
    Call("matrix_stack_set", {ArrayOf(kIdentity)});
    ExpectNear(Numbers(Call("matrix_stack_top")), kIdentity);
    Call("matrix_stack_pop");
    // The set changed only the copied entry, so popping it brings back the product below
    // untouched.
    ExpectNear(Numbers(Call("matrix_stack_top")), Numbers(Call("matrix_multiply", {r, t})));

    // Two entries remain, so three of these five pops hit an empty stack and must leave the depth
    // at 0.
    for (int i = 0; i < 5; ++i) Call("matrix_stack_pop");
    EXPECT_EQ(MatrixStack_Depth(), 0);
    EXPECT_EQ(Real("matrix_stack_is_empty"), 1.0);
    ExpectNear(Numbers(Call("matrix_stack_top")), kIdentity);

    // Clearing resets a changed base too.
    Call("matrix_stack_set", {t});
    // With nothing pushed, the set above wrote to the base entry itself. Returning the depth to 0
    // would therefore not be enough, and the clear has to restore the base matrix.
    Call("matrix_stack_push");
    Call("matrix_stack_clear");
    EXPECT_EQ(MatrixStack_Depth(), 0);
    ExpectNear(Numbers(Call("matrix_stack_top")), kIdentity);
}

TEST_F(MatrixBuiltinsTest, StackErrorsLeaveTheStackUnchanged) {
    // Fifty pushes are the limit: the fiftieth succeeds without an error and the next one is
    // refused.
    for (int i = 0; i < 50; ++i) Call("matrix_stack_push");
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(MatrixStack_Depth(), 50);
    EXPECT_EQ(ErrorOf("matrix_stack_push"), "matrix_stack_push() - stack is full");
    EXPECT_EQ(MatrixStack_Depth(), 50);
    Call("matrix_stack_clear");

    // One known matrix on the stack lets every refused call below be checked against the same
    // depth and top.
    Call("matrix_stack_push", {ArrayOf(Translation(1, 2, 3))});
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {"matrix_stack_push", {5}, "matrix_stack_push() - argument must be matrix"},
        {"matrix_stack_push", {ArrayOf({1, 2})}, "matrix_stack_push() - matrix not valid"},
        {"matrix_stack_set", {5}, "matrix_stack_set() - expects matrix"},
        {"matrix_stack_set", {ArrayOf({1})}, "matrix_stack_set() - Illegal matrix"},
    };
    for (Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.name, c.args), c.error);
        // Depth and top are both needed: a push that failed after raising the depth shows in the
        // first, a set that copied part of a short array in the second.
        EXPECT_EQ(MatrixStack_Depth(), 1) << c.error;
        ExpectNear(Numbers(Call("matrix_stack_top")), Translation(1, 2, 3));
    }
}

// The count is the number registered, not a ceiling: matrix_stack_push is listed with 0 and
// matrix_transform_vertex with 4, while the tests above also call them with one and five
// arguments.
struct Registered {
    const char* name;
    int32_t count;
};

// Every name once, with its argument count, and nothing else.
void ExpectRegistered(void (*registration)(), const std::vector<Registered>& expected) {
    // The table is global, so entries from other registrations have to go first or the total below
    // would include them.
    Function_FreeTable();
    registration();
    // This total and the single match per name work together: if there are as many entries as
    // expected names and each name is found once, no room is left for an unexpected entry.
    EXPECT_EQ(Function_Count(), static_cast<int32_t>(expected.size()));
    for (const Registered& r : expected) {
        int matches = 0;
        // The scan goes on after a match, so that a name registered twice is counted twice.
        for (int32_t i = 0; i < Function_Count(); ++i) {
            const RFunction* entry = Function_GetEntry(i);
            if (std::strcmp(entry->name, r.name) != 0) continue;
            ++matches;
            EXPECT_EQ(entry->argCount, r.count) << r.name;
        }
        // A result of 0 means the name is missing, 2 that it was registered twice.
        EXPECT_EQ(matches, 1) << r.name;
    }
    // An empty table is left behind, so the next registration check or test does not inherit these
    // entries.
    Function_FreeTable();
}

// No fixture is used: registering only fills the table and needs no device.
TEST(GraphicsBuiltinRegistration, EveryNameOnceWithItsCount) {
    // The "3D.." category without the light builtins, which the colour and
    // light builtins register.
    ExpectRegistered(Matrix_RegisterBuiltins, {
        {"matrix_get", 1}, {"matrix_set", 2}, {"matrix_build_identity", 0}, {"matrix_build", 9},
        {"matrix_build_lookat", 9}, {"matrix_build_projection_ortho", 4}, {"matrix_build_projection_perspective", 4},
        {"matrix_build_projection_perspective_fov", 4}, {"matrix_multiply", 2}, {"matrix_transform_vertex", 4},
        {"draw_texture_flush", 0}, {"draw_flush", 0}, {"matrix_stack_push", 0}, {"matrix_stack_pop", 0},
        {"matrix_stack_set", 1}, {"matrix_stack_clear", 0}, {"matrix_stack_top", 0}, {"matrix_stack_is_empty", 0},
        {"gpu_set_blendenable", 1}, {"gpu_set_depth", 1}, {"gpu_set_ztestenable", 1}, {"gpu_set_zfunc", 1},
        {"gpu_set_zwriteenable", 1}, {"gpu_set_fog", -1}, {"gpu_set_cullmode", 1}, {"gpu_set_blendmode", 1},
        {"gpu_set_blendmode_ext", -1}, {"gpu_set_blendmode_ext_sepalpha", -1}, {"gpu_set_colorwriteenable", -1},
        {"gpu_set_colourwriteenable", -1}, {"gpu_set_alphatestenable", 1}, {"gpu_set_alphatestref", 1},
        {"gpu_set_texfilter", 1}, {"gpu_set_tex_filter", 1}, {"gpu_set_texfilter_ext", 2},
        {"gpu_set_tex_filter_ext", 2}, {"gpu_set_texrepeat", 1}, {"gpu_set_tex_repeat", 1},
        {"gpu_set_texrepeat_ext", 2}, {"gpu_set_tex_repeat_ext", 2}, {"gpu_set_tex_mip_filter", 1},
        {"gpu_set_tex_mip_filter_ext", 2}, {"gpu_set_tex_mip_bias", 1}, {"gpu_set_tex_mip_bias_ext", 2},
        {"gpu_set_tex_min_mip", 1}, {"gpu_set_tex_min_mip_ext", 2}, {"gpu_set_tex_max_mip", 1},
        {"gpu_set_tex_max_mip_ext", 2}, {"gpu_set_tex_max_aniso", 1}, {"gpu_set_tex_max_aniso_ext", 2},
        {"gpu_set_tex_mip_enable", 1}, {"gpu_set_tex_mip_enable_ext", 2}, {"gpu_get_blendenable", 0},
        {"gpu_get_depth", 0}, {"gpu_get_ztestenable", 0}, {"gpu_get_zfunc", 0}, {"gpu_get_zwriteenable", 0},
        {"gpu_get_fog", 0}, {"gpu_get_cullmode", 0}, {"gpu_get_blendmode", 0}, {"gpu_get_blendmode_ext", 0},
        {"gpu_get_blendmode_ext_sepalpha", 0}, {"gpu_get_blendmode_src", 0}, {"gpu_get_blendmode_dest", 0},
        {"gpu_get_blendmode_srcalpha", 0}, {"gpu_get_blendmode_destalpha", 0}, {"gpu_get_colorwriteenable", 0},
        {"gpu_get_colourwriteenable", 0}, {"gpu_get_alphatestenable", 0}, {"gpu_get_alphatestref", 0},
        {"gpu_get_texfilter", 0}, {"gpu_get_tex_filter", 0}, {"gpu_get_texfilter_ext", 1},
        {"gpu_get_tex_filter_ext", 1}, {"gpu_get_texrepeat", 0}, {"gpu_get_tex_repeat", 0},
        {"gpu_get_texrepeat_ext", 1}, {"gpu_get_tex_repeat_ext", 1}, {"gpu_get_tex_mip_filter", 0},
        {"gpu_get_tex_mip_filter_ext", 1}, {"gpu_get_tex_mip_bias", 0}, {"gpu_get_tex_mip_bias_ext", 1},
        {"gpu_get_tex_min_mip", 0}, {"gpu_get_tex_min_mip_ext", 1}, {"gpu_get_tex_max_mip", 0},
        {"gpu_get_tex_max_mip_ext", 1}, {"gpu_get_tex_max_aniso", 0}, {"gpu_get_tex_max_aniso_ext", 1},
        {"gpu_get_tex_mip_enable", 0}, {"gpu_get_tex_mip_enable_ext", 1}, {"gpu_push_state", 0}, {"gpu_pop_state", 0},
        {"gpu_get_state", 0}, {"gpu_set_state", 1},
    });
    // The lambda captures nothing, so it converts to the plain function pointer the helper takes.
    // Both registrations fill one table and are checked as a single list.
    ExpectRegistered(
        [] {
            Surface_RegisterBuiltins();
            ScreenCapture_RegisterBuiltins();
        },
        {
        {"surface_create", -1}, {"surface_create_ext", 3}, {"surface_format_is_supported", 1},
        {"surface_get_format", 1}, {"surface_resize", 3}, {"surface_free", 1}, {"surface_exists", 1},
        {"surface_get_width", 1}, {"surface_get_height", 1}, {"surface_get_texture", 1}, {"surface_get_target", 0},
        {"surface_set_target", 1}, {"surface_get_target_ext", 1}, {"surface_set_target_ext", 2},
        {"surface_reset_target", 0}, {"surface_depth_disable", 1}, {"surface_get_depth_disable", 0},
        {"surface_save", 2}, {"surface_save_part", 6}, {"surface_getpixel", 3}, {"surface_getpixel_ext", 3},
        {"surface_copy", 4}, {"surface_copy_part", 8}, {"screen_save", 1}, {"screen_save_part", 5},
        });
    ExpectRegistered(Shader_RegisterBuiltins,
                     {{"shader_set", 1}, {"shader_get_name", 1}, {"shader_reset", 1}, {"shader_current", 0},
                      {"shader_get_uniform", 2}, {"shader_get_sampler_index", 2}, {"shader_set_uniform_i", -1},
                      {"shader_set_uniform_i_array", 2}, {"shader_set_uniform_f", -1}, {"shader_set_uniform_f_array", 2},
                      {"shader_set_uniform_f_buffer", 4}, {"shader_set_uniform_matrix", 1},
                      {"shader_set_uniform_matrix_array", 2}, {"shader_is_compiled", 1}, {"shaders_are_supported", 0},
                      {"texture_set_stage", 2}, {"texture_get_texel_width", 1}, {"texture_get_texel_height", 1}});
    // vertex_colour and vertex_color are separate entries, so each spelling counts towards the
    // total.
    ExpectRegistered(Vertex_RegisterBuiltins,
                     {{"vertex_create_buffer", 0}, {"vertex_create_buffer_ext", 1},
                      {"vertex_create_buffer_from_buffer", 2}, {"vertex_create_buffer_from_buffer_ext", 4},
                      {"vertex_delete_buffer", 1}, {"vertex_begin", 2}, {"vertex_end", 1}, {"vertex_position", 3},
                      {"vertex_position_3d", 4}, {"vertex_colour", 3}, {"vertex_color", 3}, {"vertex_argb", 2},
                      {"vertex_texcoord", 3}, {"vertex_normal", 4}, {"vertex_float1", 2}, {"vertex_float2", 3},
                      {"vertex_float3", 4}, {"vertex_float4", 5}, {"vertex_ubyte4", 5}, {"vertex_submit", 3},
                      {"vertex_freeze", 1}, {"vertex_get_number", 1}, {"vertex_get_buffer_size", 1}});
}

}  // namespace
