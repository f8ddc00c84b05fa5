// GPU state builtins: render and sampler state setters and getters, blend
// modes, fog, colour masks, the state stack, the depth and the state map.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/graphics/matrix_builtins.h"
#include "engine/code/ds_provider.h"
#include "tests/support/gpu_state_builtins_fixture.h"

namespace {

// A stand-in for the ds_maps: maps of string keys in insertion order.
struct FakeMaps {
    // A map's handle is its position in the outer vector. Entries are plain pairs, so a repeated
    // key is kept twice rather than replaced.
    std::vector<std::vector<std::pair<std::string, CValue>>> maps;
    // The two counters let tests check that a builtin releases the lock as often as it takes it,
    // also when it reports an error.
    int locks = 0;
    int unlocks = 0;
};

// The data-structure provider over the stand-in maps.
class CFakeMapProvider final : public CNullDataStructureProvider {
public:
    // Keeps only the pointer, so the maps must outlive the provider.
    explicit CFakeMapProvider(FakeMaps* maps) : m_maps(maps) {}
    void Lock() override { ++m_maps->locks; }
    void Unlock() override { ++m_maps->unlocks; }
    // Appends an empty map and returns its index: 0 for the first one in a test, then 1. Indices
    // are not reused while the test runs.
    int32_t MapCreate() override {
        m_maps->maps.emplace_back();
        return static_cast<int32_t>(m_maps->maps.size() - 1);
    }
    bool MapExists(int32_t index) override { return Find(index) != nullptr; }
    // Appends without looking for an existing key, and ignores an index that names no map.
    void MapAddReal(int32_t index, const char* key, double value) override {
        if (auto* map = Find(index)) map->emplace_back(key, CValue(value));
    }
    // Visits entries in insertion order; an unknown index visits nothing. The visitor must not add
    // entries to the same map, as growing the vector would invalidate this loop.
    void MapForEach(int32_t index, void (*visit)(void*, const RValue*, RValue*), void* context) override {
        auto* map = Find(index);
        if (map == nullptr) return;
        for (auto& [key, value] : *map) {
            // The key is a temporary that dies after this pass, so the visitor may not keep its
            // pointer. The value pointer refers to the stored entry itself.
            CValue k(key.c_str());
            visit(context, k.raw(), value.raw());
        }
    }

private:
    // Turns a handle into a map, or null when it is out of range. The pointer is good only until
    // another map is added, since the outer vector may then move its elements.
    std::vector<std::pair<std::string, CValue>>* Find(int32_t index) {
        // The sign is tested before the cast, because a negative index would turn into a huge
        // size_t.
        if (index < 0 || static_cast<size_t>(index) >= m_maps->maps.size()) return nullptr;
        return &m_maps->maps[static_cast<size_t>(index)];
    }
    FakeMaps* m_maps;
};

// Runs the builtins by name and compares their results with the raw state cache and with the maps
// of the fake provider.
class GpuStateBuiltinsTest : public BuiltinGraphicsTest {
protected:
    void SetUp() override {
        BuiltinGraphicsTest::SetUp();
        Matrix_RegisterBuiltins();
        // The optional delays the scope until the base fixture is set up, and lets TearDown end it
        // at a chosen moment.
        m_provider.emplace(DS_SetProvider, &m_fake);
    }
    void TearDown() override {
        // The stored values and then the provider scope go first, while the base fixture is still
        // up.
        m_maps.maps.clear();
        m_provider.reset();
        BuiltinGraphicsTest::TearDown();
    }
    static uint32_t State(int id) { return GR_RenderStates().GetRenderState(id); }
    static uint32_t Sampler(int stage, int kind) { return GR_RenderStates().GetSamplerState(stage, kind); }
    // Returns the first entry with this key. The handle is not checked, so it must come from an
    // existing map.
    double MapValue(int32_t map, const std::string& key) {
        for (auto& [k, v] : m_maps.maps[static_cast<size_t>(map)]) {
            if (k == key) return v.real();
        }
        // A missing key fails the test without stopping it; the odd return value then makes the
        // caller's comparison fail visibly too.
        ADD_FAILURE() << "no key " << key;
        return -12345;
    }
    // The order of these three members matters: the provider points to the maps and the scope to
    // the provider, and destruction runs in reverse.
    FakeMaps m_maps;
    CFakeMapProvider m_fake{&m_maps};
    std::optional<ProviderScope<IDataStructureProvider>> m_provider;
};

// Separates what a setter stores from what its getter reports. Enabling blending with 3 stores 3
// but reads back as 1, whereas a comparison function of 7 stays 7 in both.
TEST_F(GpuStateBuiltinsTest, OneValueSettersAndGettersRoundTrip) {
    struct Case {
        const char* setter;
        const char* getter;
        double value;
        int state;
        uint32_t stored;
        double read;
    } cases[] = {
        {"gpu_set_blendenable", "gpu_get_blendenable", 0, RS_ALPHABLENDENABLE, 0, 0},
        {"gpu_set_blendenable", "gpu_get_blendenable", 3, RS_ALPHABLENDENABLE, 3, 1},
        {"gpu_set_ztestenable", "gpu_get_ztestenable", 1, RS_ZTESTENABLE, 1, 1},
        {"gpu_set_zwriteenable", "gpu_get_zwriteenable", 1, RS_ZWRITEENABLE, 1, 1},
        {"gpu_set_zwriteenable", "gpu_get_zwriteenable", 0, RS_ZWRITEENABLE, 0, 0},
        {"gpu_set_zfunc", "gpu_get_zfunc", 7, RS_ZFUNC, 7, 7},
        {"gpu_set_cullmode", "gpu_get_cullmode", 2, RS_CULLMODE, 2, 2},
        {"gpu_set_alphatestenable", "gpu_get_alphatestenable", 1, RS_ALPHATESTENABLE, 1, 1},
        {"gpu_set_alphatestref", "gpu_get_alphatestref", 128, RS_ALPHAREF, 128, 128},
        // Integer states read back unsigned.
        {"gpu_set_alphatestref", "gpu_get_alphatestref", -1, RS_ALPHAREF, 0xFFFFFFFFu, 4294967295.0},
    };
    for (const Case& c : cases) {
        // The setters return nothing useful: the result stays at -1.
        EXPECT_EQ(Real(c.setter, {c.value}), -1.0) << c.setter;
        EXPECT_EQ(State(c.state), c.stored) << c.setter << " " << c.value;
        EXPECT_EQ(Real(c.getter), c.read) << c.getter;
    }
    EXPECT_EQ(LastError(), "");
}

// Error texts are compared exactly, including the names they carry, which can differ from the name
// called: gpu_set_tex_max_aniso_ext reports as gpu_set_texmaxaniso_ext.
TEST_F(GpuStateBuiltinsTest, WrongCountsReportAndChangeNothing) {
    const uint32_t cull = State(RS_CULLMODE);
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {"gpu_set_cullmode", {1, 2}, "gpu_set_cullmode() - should be passed a single parameter"},
        {"gpu_set_zwriteenable", {},
         "gpu_set_zwriteenable() - wrong number of parameters (takes a single true\false parameter)"},
        {"gpu_set_blendmode", {}, "gpu_set_blendmode() - should be passed a single parameter"},
        {"gpu_set_blendmode_ext", {1, 2, 3}, "gpu_set_blendmode_ext() - should be passed two parameters"},
        {"gpu_set_blendmode_ext", {ArrayOf({5})}, "gpu_set_blendmode_ext() - invalid array (must be 2 values)"},
        {"gpu_set_blendmode_ext_sepalpha", {ArrayOf({5, 6, 2})},
         "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)"},
        {"gpu_set_colourwriteenable", {1, 1}, "gpu_set_colourwriteenable() - should be passed four parameters"},
        {"gpu_set_fog", {ArrayOf({1, 2, 3, 4, 5})}, "gpu_set_fog() - invalid array (must be 4 values)"},
        {"gpu_get_cullmode", {1}, "gpu_get_cullmode() - shouldn't take any arguments"},
        {"gpu_get_colourwriteenable", {1}, "gpu_get_colorwriteenable_r() - shouldn't take any arguments"},
        {"gpu_set_depth", {}, "gpu_set_depth() - wrong number of parameters (takes a single numeric parameter)"},
        {"gpu_set_texfilter", {1, 1}, "gpu_set_texfilter() - should be passed a single parameter"},
        {"gpu_set_tex_max_aniso_ext", {1}, "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)"},
        {"gpu_get_tex_mip_bias", {1}, "gpu_get_texmipbias() - shouldn't take any parameters"},
        {"gpu_get_texrepeat_ext", {}, "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index"},
        {"gpu_set_state", {}, "gpu_set_state() - wrong number of arguments - should take ds_map"},
    };
    for (Case& c : cases) EXPECT_EQ(ErrorOf(c.name, c.args), c.error) << c.name;
    EXPECT_EQ(State(RS_CULLMODE), cull);
    // 5 and 6 are the factors of blend mode 0. Had the call with 1, 2, 3 used its first two
    // values, they would now be 1 and 2.
    EXPECT_EQ(State(RS_SRCBLEND), 5u);
    EXPECT_EQ(State(RS_DESTBLEND), 6u);
    // Getters keep their preset after a wrong count.
    EXPECT_EQ(Real("gpu_get_blendmode", {1}), -1.0);
    // The preset depends on the getter: -1 for the blend mode and the mip filter, 0 for the depth.
    EXPECT_EQ(Real("gpu_get_tex_mip_filter", {1}), -1.0);
    EXPECT_EQ(Real("gpu_get_depth", {1}), 0.0);
}

// Mode 17 stands for an unknown mode: it gets the factors of mode 0 and therefore reads back as 0.
TEST_F(GpuStateBuiltinsTest, BlendModesSetFourFactorsAndReadBackOnlyWhenPaired) {
    struct Case {
        int mode;
        uint32_t src, dest;
    } cases[] = {{0, 5, 6}, {1, 5, 2}, {2, 5, 4}, {3, 1, 4}, {17, 5, 6}};
    for (const Case& c : cases) {
        // Putting 9 in all four factors first proves that the next call writes each of them, alpha
        // included, and leaves nothing from the previous case.
        Call("gpu_set_blendmode_ext_sepalpha", {9, 9, 9, 9});
        Call("gpu_set_blendmode", {c.mode});
        EXPECT_EQ(State(RS_SRCBLEND), c.src);
        EXPECT_EQ(State(RS_DESTBLEND), c.dest);
        EXPECT_EQ(State(RS_SRCBLENDALPHA), c.src);
        EXPECT_EQ(State(RS_DESTBLENDALPHA), c.dest);
        EXPECT_EQ(State(RS_SEPARATEALPHABLENDENABLE), 0u);
        EXPECT_EQ(Real("gpu_get_blendmode"), c.mode == 17 ? 0 : c.mode);
    }
    // The colour pair 5, 6 alone would be mode 0. The different alpha pair 2, 2 turns on separate
    // alpha and makes the mode read back as -1.
    Call("gpu_set_blendmode_ext_sepalpha", {5, 6, 2, 2});
    EXPECT_EQ(State(RS_SEPARATEALPHABLENDENABLE), 1u);
    EXPECT_EQ(Real("gpu_get_blendmode"), -1.0);
    EXPECT_EQ(Numbers(Call("gpu_get_blendmode_ext_sepalpha")), (std::vector<double>{5, 6, 2, 2}));
    EXPECT_EQ(Real("gpu_get_blendmode_srcalpha"), 2.0);

    // An array of three uses its first two values.
    Call("gpu_set_blendmode_ext", {ArrayOf({2, 1, 7})});
    EXPECT_EQ(Numbers(Call("gpu_get_blendmode_ext")), (std::vector<double>{2, 1}));
    // The two-factor setter copies its pair to the alpha factors, so the destination alpha is 1 as
    // well.
    EXPECT_EQ(Real("gpu_get_blendmode_destalpha"), 1.0);
    EXPECT_EQ(Real("gpu_get_blendmode"), -1.0);  // (2, 1) is no mode
}

TEST_F(GpuStateBuiltinsTest, ColourMaskAndFog) {
    Call("gpu_set_colourwriteenable", {true, false, true, 5});
    // Each argument sets one bit, the first being the lowest: 1 + 4 + 8 = 13. The 5 counts as
    // true, so it reads back as 1.
    EXPECT_EQ(State(RS_COLORWRITEENABLE), 13u);
    EXPECT_EQ(Numbers(Call("gpu_get_colourwriteenable")), (std::vector<double>{1, 0, 1, 1}));
    Call("gpu_set_colorwriteenable", {ArrayOf({0, 1, 0, 0})});
    EXPECT_EQ(State(RS_COLORWRITEENABLE), 2u);

    Call("gpu_set_fog", {1, 0x12345678, 10.5, 100});
    // The top byte of the colour is replaced by 0xFF, so 0x12345678 becomes 0xFF345678. The getter
    // returns it unsigned, hence the cast through an unsigned literal.
    EXPECT_EQ(State(RS_FOGCOLOR), 0xFF345678u);
    EXPECT_EQ(Numbers(Call("gpu_get_fog")), (std::vector<double>{1, double(0xFF345678u), 10.5, 100}));
    // Switching fog off keeps colour, start and end.
    Call("gpu_set_fog", {ArrayOf({0, 0xFF, 1, 2})});
    EXPECT_EQ(Numbers(Call("gpu_get_fog")), (std::vector<double>{0, double(0xFF345678u), 10.5, 100}));
}

// Setters without a stage write to all stages; the _ext forms write to the one given first. Repeat
// is stored as address mode 0 and no repeat as 1, on both axes.
TEST_F(GpuStateBuiltinsTest, SamplerSettersReachAllStagesOrOne) {
    Call("gpu_set_texfilter", {true});
    Call("gpu_set_texrepeat", {true});
    Call("gpu_set_tex_mip_bias", {-0.5});
    for (int stage = 0; stage < RS_STAGE_COUNT; ++stage) {
        EXPECT_EQ(Sampler(stage, SS_MAGFILTER), 1u);
        EXPECT_EQ(Sampler(stage, SS_MINFILTER), 1u);
        EXPECT_EQ(Sampler(stage, SS_ADDRESSU), 0u);
        EXPECT_EQ(Sampler(stage, SS_ADDRESSV), 0u);
        // Float states are kept as their bit pattern in a 32-bit integer and have to be converted
        // back before comparing.
        EXPECT_EQ(RS_BitsFloat(Sampler(stage, SS_MIPBIAS)), -0.5f);
    }
    EXPECT_EQ(Real("gpu_get_texfilter"), 1.0);
    EXPECT_EQ(Real("gpu_get_texrepeat"), 1.0);
    EXPECT_EQ(Real("gpu_get_tex_mip_bias"), -0.5);

    Call("gpu_set_tex_filter_ext", {3, false});
    Call("gpu_set_tex_repeat_ext", {3, false});
    Call("gpu_set_tex_max_mip_ext", {3, 4.5});
    Call("gpu_set_tex_mip_enable_ext", {8, 1});  // beyond the stages: nothing, no error
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(Real("gpu_get_tex_filter_ext", {3}), 0.0);
    EXPECT_EQ(Real("gpu_get_texrepeat_ext", {3}), 0.0);
    EXPECT_EQ(Sampler(3, SS_ADDRESSV), 1u);
    EXPECT_EQ(Real("gpu_get_tex_max_mip_ext", {3}), 4.5);
    // Stage 2 still has the filter set for all stages, so the change to stage 3 did not spread.
    EXPECT_EQ(Real("gpu_get_texfilter_ext", {2}), 1.0);
    EXPECT_EQ(Real("gpu_get_tex_mip_filter_ext", {9}), -1.0);  // preset for a stage out of range
    // Equal values on all stages show that the write to stage 8 did not wrap round and change a
    // single stage.
    for (int stage = 0; stage < RS_STAGE_COUNT; ++stage) EXPECT_EQ(Sampler(stage, SS_MIPENABLE), Sampler(0, SS_MIPENABLE));
}

// Both limits are inclusive: 0 and 17 are refused, 16 is accepted. A refusal goes to the debug
// output, not to the error text, and leaves the old value in place.
TEST_F(GpuStateBuiltinsTest, AnisotropyOutsideOneToSixteenIsRefusedOnTheConsole) {
    const uint32_t before = Sampler(0, SS_MAXANISO);
    Call("gpu_set_tex_max_aniso", {0});
    EXPECT_EQ(DebugText(), "gpu_set_tex_max_aniso() - value must be between 1 and 16");
    EXPECT_EQ(LastError(), "");
    for (int stage = 0; stage < RS_STAGE_COUNT; ++stage) EXPECT_EQ(Sampler(stage, SS_MAXANISO), before);
    // The earlier message would otherwise still be there when the next check expects silence.
    ClearDebug();
    Call("gpu_set_tex_max_aniso_ext", {9, 4});  // valid value, stage out of range: silent
    EXPECT_EQ(DebugText(), "");
    Call("gpu_set_tex_max_aniso_ext", {9, 17});  // the range test comes first
    EXPECT_EQ(DebugText(), "gpu_set_tex_max_aniso() - value must be between 1 and 16");
    Call("gpu_set_tex_max_aniso", {16});
    // Reading the highest stage shows that the setter without a stage reached the end of the
    // range.
    EXPECT_EQ(Real("gpu_get_tex_max_aniso_ext", {7}), 16.0);
}

TEST_F(GpuStateBuiltinsTest, DepthIsStoredUnclamped) {
    Call("gpu_set_depth", {20000});
    // A float holds 20000 exactly, so comparing for equality is sound.
    EXPECT_EQ(GR_GetDepth(), 20000.0f);
    EXPECT_EQ(Real("gpu_get_depth"), 20000.0);
}

// One push saves render states and sampler states together, which is why the test changes one of
// each.
TEST_F(GpuStateBuiltinsTest, PushAndPopRestoreStates) {
    Call("gpu_set_cullmode", {2});
    Call("gpu_set_texfilter", {false});
    Call("gpu_push_state");
    Call("gpu_set_cullmode", {3});
    Call("gpu_set_texfilter", {true});
    Call("gpu_pop_state");
    EXPECT_EQ(State(RS_CULLMODE), 2u);
    EXPECT_EQ(Real("gpu_get_texfilter"), 0.0);

    // The stack is empty again here and holds 31 entries. The 32nd push is refused with a single
    // message and the depth stays at 31.
    for (int i = 0; i < 32; ++i) Call("gpu_push_state");
    EXPECT_EQ(GR_RenderStates().StackDepth(), 31);
    EXPECT_EQ(DebugText(), "GPU state stack has run out of space\n");
    // These pops empty the stack, so the one after them meets the bottom.
    for (int i = 0; i < 31; ++i) Call("gpu_pop_state");
    ClearDebug();
    Call("gpu_pop_state");
    EXPECT_EQ(DebugText(), "Attempting to drop below bottom of GPU state stack\n");
}

TEST_F(GpuStateBuiltinsTest, StateMapHoldsEveryStateAndRestoresIt) {
    Call("gpu_set_fog", {1, 0xFF, 2.5, 50});
    Call("gpu_set_texfilter", {false});
    // Stage 7 now differs from the others in filter, and stage 2 in mip bias, so a map that mixed
    // up stages would be noticed.
    Call("gpu_set_tex_filter_ext", {7, true});
    Call("gpu_set_tex_mip_bias_ext", {2, 1.25});
    const int32_t map = static_cast<int32_t>(Real("gpu_get_state"));
    ASSERT_EQ(map, 0);
    EXPECT_EQ(m_maps.locks, 1);
    EXPECT_EQ(m_maps.unlocks, 1);
    // Counts render states and per-stage sampler entries together; adding a state to the map
    // changes this number.
    EXPECT_EQ(m_maps.maps[0].size(), 98u);
    EXPECT_EQ(MapValue(map, "fogstart"), 2.5);
    EXPECT_EQ(MapValue(map, "mipbias2"), 1.25);
    EXPECT_EQ(MapValue(map, "magfilter6"), 0.0);
    EXPECT_EQ(MapValue(map, "magfilter7"), 1.0);
    // Sampler keys always carry their stage number here, stage 0 included, so the bare name must
    // not appear.
    for (auto& [key, value] : m_maps.maps[0]) EXPECT_NE(key, "magfilter");

    // Change everything, then restore from the map.
    Call("gpu_set_fog", {0, 0, 0, 0});
    Call("gpu_set_cullmode", {2});
    // Writing all stages wipes out the differences between them, so only the map can bring them
    // back.
    Call("gpu_set_texfilter", {true});
    Call("gpu_set_tex_mip_bias", {0});
    Call("gpu_set_state", {map});
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(State(RS_FOGENABLE), 1u);
    EXPECT_EQ(RS_BitsFloat(State(RS_FOGEND)), 50.0f);
    EXPECT_EQ(State(RS_CULLMODE), 0u);
    EXPECT_EQ(Real("gpu_get_texfilter_ext", {5}), 0.0);
    // Stage 5 comes back unfiltered and stage 7 filtered: each stage is restored from its own key.
    EXPECT_EQ(Real("gpu_get_texfilter_ext", {7}), 1.0);
    EXPECT_EQ(Real("gpu_get_tex_mip_bias_ext", {2}), 1.25);
    EXPECT_EQ(Real("gpu_get_tex_mip_bias_ext", {3}), 0.0);
}

TEST_F(GpuStateBuiltinsTest, StateMapKeysNameStagesByTheirSuffix) {
    const uint32_t before = Sampler(0, SS_MAXANISO);
    // Only two of these entries take effect. Stage 12 and stage -1 do not exist, and key names are
    // case-sensitive; CULLMODE comes after cullmode, so a match would have left 2 instead of 1.
    // Unusable keys are skipped without an error.
    m_maps.maps.push_back({{"maxaniso3", CValue(4)},
                           {"maxaniso12", CValue(9)},
                           {"mipbias-1", CValue(3)},
                           {"cullmode", CValue(1)},
                           {"CULLMODE", CValue(2)},
                           {"nonsense", CValue(7)}});
    Call("gpu_set_state", {0});
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(Sampler(3, SS_MAXANISO), 4u);
    // Stages 1 and 2 also show that the suffix 12 is read as a whole number, not digit by digit.
    for (int stage : {0, 1, 2, 4, 5, 6, 7}) EXPECT_EQ(Sampler(stage, SS_MAXANISO), before) << stage;
    EXPECT_EQ(State(RS_CULLMODE), 1u);

    // A sampler key without a suffix means stage 0 alone, not all stages.
    m_maps.maps.push_back({{"maxaniso", CValue(6)}});
    Call("gpu_set_state", {1});
    EXPECT_EQ(Sampler(0, SS_MAXANISO), 6u);
    EXPECT_EQ(Sampler(1, SS_MAXANISO), before);

    EXPECT_EQ(ErrorOf("gpu_set_state", {7}), "gpu_set_state() - ds_map index is invalid");
    // The count includes the failed call with index 7, so that path must not leave the lock held
    // either.
    EXPECT_EQ(m_maps.locks, m_maps.unlocks);
}

TEST_F(GpuStateBuiltinsTest, WithoutMapsGetStateGivesMinusOne) {
    CNullDataStructureProvider none;
    // Declared after the provider it refers to, so the scope ends first.
    ProviderScope<IDataStructureProvider> scope(DS_SetProvider, &none);
    EXPECT_EQ(Real("gpu_get_state"), -1.0);
    // Index 0 is refused as well, since this provider has no maps at all.
    EXPECT_EQ(ErrorOf("gpu_set_state", {0}), "gpu_set_state() - ds_map index is invalid");
}

TEST_F(GpuStateBuiltinsTest, DrawFlushDrawsThePendingBatch) {
    InitDevice();
    auto* v = VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_COLOUR, 3);
    // The three points lie on one diagonal and cover no area. That is enough, because the test
    // counts draw calls, not pixels.
    for (int i = 0; i < 3; ++i) v[i] = {float(i), float(i), 0.0f, 0xFFFFFFFFu};
    const uint64_t before = Draws();
    EXPECT_EQ(Real("draw_flush"), 0.0);
    EXPECT_EQ(Draws(), before + 1);
    EXPECT_EQ(Real("draw_texture_flush"), 0.0);
    // The first flush emptied the batch, so the second finds nothing to draw and the count stays
    // the same.
    EXPECT_EQ(Draws(), before + 1);
}

}  // namespace
