// The effects manager with a room of its own: script effects' hooks called by
// name (step, room start and end, the layer bracket, clean-up on disposal),
// the layer fx builtins, the once-per-frame step, the temp-surface pool, the
// collector keeping layer effects alive, and the filter pass on the
// recording device in single-layer and full-target mode.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/process.h"
#include "engine/datafile/data_file.h"
#include "engine/draw/draw_state.h"
#include "engine/graphics/vertex_state.h"
#include "engine/draw/graphics_install.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/host/frame_step.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/graphics_provider.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/draw/room_draw.h"
#include "engine/room/room_state.h"
#include "tests/support/effect_fixture.h"

namespace {

using effect_test::HookLog;

// Texts of a layer's effect description are freed with delete[].
char* NewText(const char* text) {
    // The copy includes the terminating zero, hence the + 1 in both places. Ownership passes to
    // the description the text is stored in.
    char* copy = new char[std::strlen(text) + 1];
    std::memcpy(copy, text, std::strlen(text) + 1);
    return copy;
}

// Joins the logged hook calls with commas, so one comparison checks which hooks ran, how often and
// in what order. An empty log gives an empty text.
std::string LogText() {
    std::string text;
    for (const std::string& line : HookLog()) text += (text.empty() ? "" : ", ") + line;
    return text;
}

// Gives a test a current room with two layers, Background and Far, and the effects manager
// installed. Process, room, draw and data-file state is shared by the whole program, so what SetUp
// changes is put back or reset in TearDown.
class EffectManagerTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // The collector runs dispose calls only while the game runs.
        m_wasRunning = Process_State().running;
        Process_State().running = true;
        Room_ResetState();
        Layer_InitPools();
        const int32_t index = Room_Add();
        m_room = Room_Get(index);
        Room_SetCurrent(m_room, index);
        m_a = Layer_Create(m_room, 100, "Background")->id;
        m_b = Layer_Create(m_room, 200, "Far")->id;
        // The hook lists are copied before Effects_Install runs, so anything it adds to them
        // disappears when TearDown puts the copy back.
        m_dataLists = DataFile_HookLists();
        Effects_Install();
    }
    void TearDown() override {
        // Drawing is reset while the room and its layers still exist. The rooms go next and the
        // base fixture last, roughly the reverse of SetUp.
        Draw_ResetState();
        Room_SetCurrent(nullptr, -1);
        Room_ResetState();
        DataFile_HookLists() = m_dataLists;
        Process_State().running = m_wasRunning;
        EffectTest::TearDown();
    }
    // Looks the layer up afresh by id, so tests keep ids and not layer pointers.
    CLayer* Layer(int32_t id) { return Layer_Find(m_room, id); }
    void SetFx(int32_t layer, const CValue& fx) { Call("layer_set_fx", {CValue(layer), fx}); }
    // The layer bracket as the room's layer drawing runs it.
    void DrawLayer(int32_t id, void (*between)() = nullptr) {
        // The optional between function stands in for the layer's own drawing: what it draws or
        // reads happens after layer_begin and before layer_end. Both hooks get the same event
        // numbers.
        Layer_CallEffectHook(Layer(id), "layer_begin", 8, 0);
        if (between) between();
        Layer_CallEffectHook(Layer(id), "layer_end", 8, 0);
    }
    void Collect() { GC_CollectAll(); }

    DataFileHookLists m_dataLists;
    // The drawing area's real provider answers the rooms' effect hooks.
    ProviderScope<IGraphicsProvider> m_graphics{Graphics_SetProvider, &Graphics_EngineProvider()};
    // Usable from SetUp until TearDown resets the rooms.
    CRoom* m_room = nullptr;
    int32_t m_a = -1, m_b = -1;
    bool m_wasRunning = false;
};

TEST_F(EffectManagerTest, ScriptEffectHooksRunByNameThroughTheRoomsLife) {
    {
        // The value lives in an inner scope, so once the scope ends the test itself no longer
        // holds the effect. Later only the layer and the constructor's memory of its last struct
        // can keep it alive.
        CValue fx = Call("fx_create", {CValue("effect_ripple")});
        ASSERT_NE(FxOf(fx), nullptr);
        EXPECT_EQ(FxOf(fx)->effectObject->m_kind, OBJECT_KIND_STRUCT);
        SetFx(m_a, fx);
    }
    EffectsManager_Step(nullptr);
    Graphics_Provider().EffectsRoomStart();
    DrawLayer(m_a);
    EffectsManager_Step(nullptr);
    Graphics_Provider().EffectsRoomEnd();
    Call("layer_clear_fx", {CValue(m_a)});
    // The constructor remembers the struct it made last: a second effect
    // takes its place, and then nothing holds the first one, whose clean-up
    // runs as the collector disposes of it.
    Call("fx_create", {CValue("effect_ripple")});
    Collect();
    const std::string id = std::to_string(m_a);
    // The second construct stands before cleanup because the new effect had to take the remembered
    // place first. There is one cleanup and not two, since the second effect is still remembered
    // when the collector runs. The layer hooks are logged with the id of their layer.
    EXPECT_EQ(LogText(), "construct, step, room_start, layer_begin " + id + ", layer_end " + id +
                             ", step, room_end, construct, cleanup");
    EXPECT_TRUE(m_room->effectLayerIds.empty());
}

TEST_F(EffectManagerTest, EffectWithoutMethodsIsCalledAndDisposedWithoutHarm) {
    {
        // This effect can be constructed but has none of the hooks, so a step, the layer bracket
        // and the disposal all look for methods that are not there.
        CValue fx = Call("fx_create", {CValue("effect_plain")});
        ASSERT_NE(FxOf(fx), nullptr);
        SetFx(m_a, fx);
    }
    EffectsManager_Step(nullptr);
    DrawLayer(m_a);
    Call("layer_clear_fx", {CValue(m_a)});
    // Disposal looks for a clean-up method too, and its absence must not be reported as an error.
    EXPECT_EQ(ReportOf([&] { Collect(); }), "");
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(EffectManagerTest, LayerHoldsItsEffectAcrossCollections) {
    {
        CValue fx = Call("fx_create", {CValue("effect_ripple")});
        SetFx(m_a, fx);
    }
    Call("fx_create", {CValue("effect_ripple")});  // the constructor now remembers another struct
    // This is a plain pointer and keeps nothing alive, so the layer's own value is what holds the
    // effect through the collections below.
    const EffectInstance* held = Effect_InstanceOf(&Layer(m_a)->effect);
    ASSERT_NE(held, nullptr);
    // The slot numbers are noted before collecting, so the later checks can compare addresses in
    // the slots without reading through pointers that would dangle if the objects had been freed.
    const int32_t slot = held->m_slot;
    const ZMObjectBase* object = held->effectObject;
    const int32_t objectSlot = object->m_slot;
    Collect();
    Collect();
    EXPECT_EQ(GC_SlotObject(slot), held);
    EXPECT_EQ(GC_SlotObject(objectSlot), object);  // reached through the instance
    CValue back = Call("layer_get_fx", {CValue("Background")});
    EXPECT_EQ(FxOf(back), held);
    EXPECT_EQ(LogText(), "construct, construct");  // no clean-up: nothing was disposed
}

TEST_F(EffectManagerTest, SharedEffectStepsOncePerFrame) {
    CValue fx = Call("fx_create", {CValue("effect_ripple")});
    SetFx(m_a, fx);
    SetFx(m_b, fx);
    // The list holds layers and not effects, so one effect set on two layers appears as two
    // entries.
    EXPECT_EQ(m_room->effectLayerIds.size(), 2u);
    HookLog().clear();
    EffectsManager_Step(nullptr);
    EffectsManager_Step(nullptr);
    // Two layers and two steps would log four calls if the effect were stepped per layer. The
    // frame stamp in lastSteppedFrame stops the second layer from stepping it again.
    EXPECT_EQ(LogText(), "step, step");
    // A step stamps the effect with the current frame and then advances the number. Counting from
    // 0, the first step stamps 0 and the second stamps 1, leaving the number at 2, so the stamp is
    // one behind.
    EXPECT_EQ(FxOf(fx)->lastSteppedFrame, EffectsManager_FrameNumber() - 1);
}

TEST_F(EffectManagerTest, EnableFlagReachesTheLayerAtTheNextStep) {
    CValue fx = Call("fx_create", {CValue("effect_ripple")});
    SetFx(m_a, fx);
    HookLog().clear();
    // The builtin changes only the wish that layer_fx_is_enabled reads back. The layer's
    // effectActive, which drawing goes by, follows at the next step.
    Call("layer_enable_fx", {CValue(m_a), CValue(false)});
    EXPECT_DOUBLE_EQ(Call("layer_fx_is_enabled", {CValue(m_a)}).real(), 0.0);
    EXPECT_TRUE(Layer(m_a)->effectActive);  // still drawn with the effect this frame
    EffectsManager_Step(nullptr);
    EXPECT_FALSE(Layer(m_a)->effectActive);
    EXPECT_TRUE(HookLog().empty());  // an inactive layer's effect is not stepped
    Call("layer_enable_fx", {CValue(m_a), CValue(true)});
    // The flag is copied before the effect is stepped, so the step that switches the layer on
    // already runs the hook, just as the one that switched it off did not.
    EffectsManager_Step(nullptr);
    EXPECT_TRUE(Layer(m_a)->effectActive);
    EXPECT_EQ(LogText(), "step");
    // Invisible layers are not stepped either.
    Layer(m_a)->visible = false;
    EffectsManager_Step(nullptr);
    // The log still holds the single step from before: the effect is enabled, but hiding the layer
    // is enough to skip it.
    EXPECT_EQ(LogText(), "step");
}

TEST_F(EffectManagerTest, LayerFxBuiltinsOnMissingLayersAndBadValues) {
    CValue fx = Call("fx_create", {CValue("effect_ripple")});
    // A layer that does not exist is reported as enabled, so an answer of 1 does not prove that
    // the layer is there.
    EXPECT_DOUBLE_EQ(Call("layer_fx_is_enabled", {CValue("nowhere")}).real(), 1.0);
    // The layer exists but has no effect, and the answer is -1 and not undefined.
    EXPECT_DOUBLE_EQ(Call("layer_get_fx", {CValue(m_a)}).real(), -1.0);
    Call("layer_set_fx", {CValue("nowhere"), fx});
    EXPECT_TRUE(m_room->effectLayerIds.empty());
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"layer_set_fx", {CValue(m_a)}, "layer_set_fx() - wrong number of arguments"},
        {"layer_set_fx", {CValue(m_a), CValue(4.0)}, "layer_set_fx() - second parameter should be an FX object"},
        {"layer_get_fx", {}, "layer_get_fx() - wrong number of arguments"},
        {"layer_clear_fx", {}, "layer_clear_fx() - wrong number of arguments"},
        {"layer_enable_fx", {CValue(m_a)}, "layer_enable_fx() - wrong number of arguments"},
        {"layer_fx_is_enabled", {}, "layer_fx_is_enabled() - wrong number of arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ReportOf([&] { Call(c.name, c.args); }), c.message);
    }
    // The rejected calls must leave the room as it was. One of them names a real layer with a bad
    // value, which would show up here if the layer were registered before the value was checked.
    EXPECT_TRUE(m_room->effectLayerIds.empty());
}

TEST_F(EffectManagerTest, TempSurfacesAreReusedThenFreedTwoStepsAfterRelease) {
    // A surface is handed out again only if it is free and has exactly the size asked for. An
    // acquired surface stays in use until it is released.
    const int32_t s = EffectsManager_AcquireTempSurface(64, 32);
    ASSERT_GE(s, 0);
    EXPECT_NE(EffectsManager_AcquireTempSurface(64, 32), s);  // in use: a second one
    EXPECT_EQ(EffectsManager_PoolSize(), 2);
    EffectsManager_ReleaseTempSurface(s);
    EXPECT_EQ(EffectsManager_AcquireTempSurface(64, 32), s);  // free and the same size
    EXPECT_NE(EffectsManager_AcquireTempSurface(32, 32), s);
    // Two surfaces of 64 by 32 and one of 32 by 32.
    EXPECT_EQ(EffectsManager_PoolSize(), 3);
    EffectsManager_ReleaseTempSurface(s);
    // A released surface outlives two steps and is freed in the third, which gives an effect that
    // asks for the same size every frame the chance to get it back.
    EffectsManager_Step(nullptr);
    EffectsManager_Step(nullptr);
    EXPECT_TRUE(Surface_Exists(s));
    EffectsManager_Step(nullptr);
    EXPECT_FALSE(Surface_Exists(s));
    EXPECT_EQ(EffectsManager_PoolSize(), 2);  // the ones still in use stay
    // A pooled surface freed behind the pool's back leaves the pool too.
    const int32_t other = EffectsManager_AcquireTempSurface(8, 8);
    // The pool still lists this id after the direct free. The next step finds that the surface no
    // longer exists and drops the entry, taking the size from three back to two.
    Surface_Free(other, true);
    EffectsManager_Step(nullptr);
    EXPECT_EQ(EffectsManager_PoolSize(), 2);
    // Cleared so that the check below sees only what the release writes.
    m_debug.Clear();
    EffectsManager_ReleaseTempSurface(s);  // no longer pooled: nothing
    EXPECT_EQ(m_debug.Text(), "");
    // After its first release the surface is still pooled, only free, so the second release is a
    // misuse and is logged. Releasing an id the pool does not know is ignored silently, as above.
    const int32_t t = EffectsManager_AcquireTempSurface(16, 16);
    EffectsManager_ReleaseTempSurface(t);
    EffectsManager_ReleaseTempSurface(t);
    EXPECT_NE(m_debug.Text().find("released while not in use"), std::string::npos);
}

TEST_F(EffectManagerTest, GameEndTakesEffectsOffLayersAndEmptiesThePool) {
    CValue fx = Call("fx_create", {CValue("effect_ripple")});
    SetFx(m_a, fx);
    // The effect is put on the layer before the manager takes its host, so the shutdown has both
    // to undo.
    EffectsManager_Init();
    ASSERT_NE(EffectsManager_HostInstance(), nullptr);
    EffectsManager_AcquireTempSurface(16, 16);
    // The temp surface was never released and the test still holds the effect in fx. Shutdown
    // empties the pool regardless of use and takes the effect off the layer without waiting for it
    // to be disposed of.
    EffectsManager_Shutdown();
    EXPECT_EQ(RValue_Kind(&Layer(m_a)->effect), VALUE_UNDEFINED);
    EXPECT_TRUE(m_room->effectLayerIds.empty());
    EXPECT_EQ(EffectsManager_PoolSize(), 0);
    EXPECT_EQ(EffectsManager_HostInstance(), nullptr);
}

TEST_F(EffectManagerTest, GameStartGivesNamedAndDescribedLayersTheirEffects) {
    // A layer named by convention, and one with a stored description.
    CLayer* named = Layer_Create(m_room, 300, "effect_ripple");
    CLayer* described = Layer(m_b);
    // The layer takes over the whole description, so its parts are allocated here one by one:
    // texts and arrays with new[], the description itself with new.
    described->effectInfo = new LayerEffectInfo();
    described->effectInfo->typeName = NewText("effect_ripple");
    described->effectInfo->paramCount = 1;
    described->effectInfo->params = new LayerEffectParam[1];
    described->effectInfo->params[0].name = NewText("amount");
    described->effectInfo->params[0].valueType = EFFECT_PARAM_FLOAT;
    described->effectInfo->params[0].componentCount = 2;
    const float values[2] = {1.5f, 2.5f};
    // The values are raw bytes, read according to valueType and componentCount: two floats, 8
    // bytes.
    uint8_t* block = new uint8_t[sizeof(values)];
    std::memcpy(block, values, sizeof(values));
    described->effectInfo->params[0].values = block;
    described->effectInfo->affectsSingleLayerOnly = true;
    // Layers receive their effects during this call, so both have to be complete before it.
    EffectsManager_Init();
    // "_effect_ripple" has no constructor: the named layer stays bare.
    EXPECT_EQ(RValue_Kind(&named->effect), VALUE_UNDEFINED);
    EffectInstance* fx = Effect_InstanceOf(&described->effect);
    ASSERT_NE(fx, nullptr);
    const RValue* amount = Effect_FindMember(fx->effectObject, "amount");
    ASSERT_NE(amount, nullptr);
    // Two components become an array on the effect object, where a single one would need no array.
    ASSERT_EQ(RValue_Kind(amount), VALUE_ARRAY);
    EXPECT_DOUBLE_EQ(amount->arr->m_elements[1].real, 2.5);
    const RValue* single = Effect_FindMember(fx->effectObject, "qxAffectsSingleLayerOnly");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->v32, 1);
    // Only the described layer is registered; the one that stayed bare is not.
    EXPECT_EQ(m_room->effectLayerIds, std::vector<int32_t>{m_b});
}

// --- the filter pass -----------------------------------------------------------------

class FilterPassTest : public EffectManagerTest {
protected:
    // Puts a blur effect on the first layer and keeps its native host at hand, so tests can
    // compare the host's handles and surfaces with what reached the shader.
    void SetUp() override {
        EffectManagerTest::SetUp();
        LoadBlur();
        m_fx = Call("fx_create", {CValue("blur")});
        ASSERT_NE(FxOf(m_fx), nullptr);
        // The cast holds because blur is a filter, whose effect object is a FilterHost. A script
        // effect's struct could not be cast this way.
        m_host = static_cast<FilterHost*>(FxOf(m_fx)->effectObject);
        SetFx(m_a, m_fx);
        Rec().ResetCounts();
    }
    void TearDown() override {
        // The test's hold on the effect is dropped before the base class takes down drawing and
        // the rooms.
        m_fx = CValue();
        EffectManagerTest::TearDown();
    }
    // Reads a float out of the processor-side copy of the shader's first constant buffer, at a
    // byte offset. This shows what the pass wrote without needing a real device. The copy through
    // memcpy avoids reading bytes through a pointer of another type.
    float Uniform(uint32_t offset) {
        const uint8_t* cpu = NativeShader_Get(m_host->shader->nativeIndex)->buffers[0].cpu.get();
        float v;
        std::memcpy(&v, cpu + offset, 4);
        return v;
    }
    // Same bytes read as an integer; an int parameter read through Uniform would give a
    // meaningless float.
    int32_t UniformInt(uint32_t offset) {
        const uint8_t* cpu = NativeShader_Get(m_host->shader->nativeIndex)->buffers[0].cpu.get();
        int32_t v;
        std::memcpy(&v, cpu + offset, 4);
        return v;
    }
    static void DrawSomething() {
        // Three vertices of 16 bytes, zeroed. Where they land does not matter: the recording
        // device only has to see a draw.
        void* v = VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_COLOUR, 3);
        std::memset(v, 0, 3 * 16);
    }

    CValue m_fx;
    // Belongs to the effect in m_fx and must not be used once that is gone.
    FilterHost* m_host = nullptr;
};

TEST_F(FilterPassTest, HostLooksUpItsHandles) {
    EXPECT_GE(m_host->builtinHandles[0], 0);
    EXPECT_EQ(m_host->builtinHandles[4], -1);  // no qx_pCamOffset in this shader
    ASSERT_NE(m_host->paramHandles, nullptr);
    // Parameter handles follow the order of the type's parameters, so index 0 is strength.
    EXPECT_EQ(m_host->paramHandles[0], Shader_GetUniform(m_host->shader, "strength"));
    EXPECT_EQ(m_host->dimensionHandles[0], -1);
}

TEST_F(FilterPassTest, SingleLayerDrawsTheLayerIntoATempSurfaceAndCompositesIt) {
    Call("fx_set_single_layer", {m_fx, CValue(true)});
    EffectsManager_Step(nullptr);  // the first step starts the clock at 0
    const uint64_t drawsBefore = Rec().CallCount(GpuCall::Draw);
    // These are static because DrawLayer takes a plain function pointer, and only a lambda that
    // captures nothing converts to one.
    static int32_t depthInside, target;
    static uint32_t srcBlendAlpha;
    DrawLayer(m_a, [] {
        depthInside = Surface_StackDepth();
        target = Surface_GetTarget();
        srcBlendAlpha = GR_RenderStates().GetRenderState(RS_SRCBLENDALPHA);
        DrawSomething();
    });
    // layer_begin pushed the temp surface as target, so the layer's own drawing goes there. The
    // depth of 0 after the bracket shows that layer_end popped it.
    EXPECT_EQ(depthInside, 1);
    EXPECT_GE(target, 0);
    EXPECT_EQ(srcBlendAlpha, 8u);  // coverage accumulates in the temp surface's alpha
    EXPECT_EQ(Surface_StackDepth(), 0);
    // The host gave its surface back to the pool, which keeps it: the pool still counts one.
    EXPECT_EQ(m_host->tempSurface, -1);
    EXPECT_EQ(EffectsManager_PoolSize(), 1);
    EXPECT_GE(Rec().CallCount(GpuCall::Draw) - drawsBefore, 2u);  // the layer, then the composite
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffVTime), 0.0f);
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffPTime), 0.0f);
    // The dimensions are those of the 640 by 480 drawing target, and the texel size is one divided
    // by the width.
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffDims), 640.0f);
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffDims + 4), 480.0f);
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffTexel), 1.0f / 640.0f);
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffPremul), 1.0f);
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffStrength), 0.5f);
    // The third of four floats, 2 * 4 = 8 bytes in. The default tint is 1, 0.5, 0.25, 1, so 0.25
    // is expected.
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffTint + 8), 0.25f);
    EXPECT_EQ(UniformInt(effect_test::kOffPasses), 3);
    // Everything the pass changed is back.
    EXPECT_EQ(Shader_Pending(), nullptr);
    // State left behind here would change how the following layers are drawn.
    EXPECT_EQ(GR_RenderStates().GetRenderState(RS_SEPARATEALPHABLENDENABLE), 0u);
    EXPECT_EQ(GR_RenderStates().StackDepth(), 0);

    // The next draw of the layer reuses the pooled surface.
    const int32_t pooled = target;
    DrawLayer(m_a, [] { target = Surface_GetTarget(); });
    EXPECT_EQ(target, pooled);
    EXPECT_EQ(EffectsManager_PoolSize(), 1);
}

TEST_F(FilterPassTest, FullTargetModeFiltersTheCurrentSurface) {
    const int32_t canvas = Surface_Create(128, 64, -1, 6);
    // In this mode the filter works on whatever surface is the target, so a canvas has to be
    // pushed first. It measures 128 by 64 so that its size cannot be mistaken for the default one.
    ASSERT_TRUE(Surface_PushTarget(0, canvas));
    Call("fx_set_parameter", {m_fx, CValue("strength"), CValue(2.0)});
    const uint64_t drawsBefore = Rec().CallCount(GpuCall::Draw);
    DrawLayer(m_a);
    // A surface cannot be read and written in one draw, so the result goes to a temp surface first
    // and is then drawn back.
    EXPECT_EQ(Rec().CallCount(GpuCall::Draw) - drawsBefore, 2u);  // through the shader, then back
    EXPECT_EQ(Surface_GetTarget(), canvas);
    EXPECT_EQ(EffectsManager_PoolSize(), 1);
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffDims), 128.0f);
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffPremul), 0.0f);
    EXPECT_FLOAT_EQ(Uniform(effect_test::kOffStrength), 2.0f);
    Surface_PopTarget();
    // Drawing to the back buffer has no source surface: nothing happens.
    const uint64_t drawsAfter = Rec().CallCount(GpuCall::Draw);
    // With the canvas popped there is no target surface to read from, and the bracket must issue
    // no draw at all.
    DrawLayer(m_a);
    EXPECT_EQ(Rec().CallCount(GpuCall::Draw), drawsAfter);
    // Outside a Draw event the hooks do nothing.
    Call("fx_set_single_layer", {m_fx, CValue(true)});
    // The hook is called directly with no arguments, so it has no event to go by. Single-layer
    // mode is switched on first because layer_begin would then push a target, which the stack
    // depth would show.
    Effect_CallMethod(m_host, "layer_begin", 0, nullptr);
    EXPECT_EQ(Surface_StackDepth(), 0);
}

}  // namespace
