// A layer filter in a running room on the recording device: the frame's
// step starts the filter's clock, and the room draw brackets the layer with
// the filter so the layer's Draw events land in a pooled temporary surface
// that is composited back and returned to the pool.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/datafile/data_file.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/effects.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "platform/gpu/recording/recording_gpu.h"
#include "tests/support/shader_fixture.h"
#include "tests/support/texture_fixture.h"
#include "tests/support/room_draw_fixture.h"
#include "tests/support/builtin_call.h"
#include "tools/datafile/effect_chunk.h"

namespace {

constexpr int32_t kLayer = 10;

class EffectLayerDrawTest : public RoomDrawTest {
protected:
    void SetUp() override {
        ResetTextureAreas();
        RoomDrawTest::SetUp();
        ASSERT_TRUE(InitTexturedDevice(640, 480));
        Shader_Install();
        Effects_Install();
        Draw_ResetState();
    }
    void TearDown() override {
        Draw_ResetState();
        Shader_FreeAll();
        NativeShader_FreeAll();
        RoomDrawTest::TearDown();
        ResetTextureAreas();
    }
    // The "tint" filter type and its shader, from a file of their own.
    void LoadFilter() {
        datafile::DataFileWriter writer;
        datafile::WriteEffectTypes(writer, {{"tint", R"({"name":"tint","type":"filter","parameters":[
            {"name":"amount","type":"float","elements":1,"default":0.75}]})"}});
        datafile::WriteShaders(
            writer, {ShaderOf("tint_shader",
                              StageBlob(VertexText({"in_Position", "in_Color"}), 0, 16,
                                        {{"amount", 0, 0, 4, datafile::kShaderTypeFloat, 1, 1, 0}}),
                              StageBlob(PixelText(), 0, 0, {}))});
        m_effects = writer.Finish();
        uint32_t length = 0;
        const uint8_t* shdr = FindChunk(m_effects, "SHDR", &length);
        ASSERT_TRUE(shdr && Shader_LoadChunk(shdr, length, m_effects.data(), m_effects.size()));
        const uint8_t* feds = FindChunk(m_effects, "FEDS", &length);
        ASSERT_TRUE(feds && FEDS_Load(feds, length, m_effects.data(), m_effects.size()));
    }

    std::vector<uint8_t> m_effects;
    GpuRecordingScope m_gpu;
};

TEST_F(EffectLayerDrawTest, LayerFilterFromTheRoomDataDrawsTheLayerThroughATempSurface) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_drawn", {{8, 0}}));
    datafile::RoomRecord room = NamedRoom("rm_fx", {Placed(0, 100001)});
    datafile::RoomLayerRecord& layer = room.layers[0];
    layer.effectEnabled = true;
    layer.effectType = "tint";
    layer.effectProperties = {{0, "amount", "0.25"}};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    LoadFilter();
    StartGame();  // the layer gets its filter from the stored description

    CValue fx = CallBuiltinByName("layer_get_fx", {CValue(kLayer)});
    EffectInstance* instance = Effect_InstanceOf(fx.raw());
    ASSERT_NE(instance, nullptr);
    auto* host = static_cast<FilterHost*>(instance->effectObject);
    EXPECT_DOUBLE_EQ(CallBuiltinByName("fx_get_parameter", {fx, CValue("amount")}).real(), 0.25);
    EXPECT_DOUBLE_EQ(CallBuiltinByName("fx_get_single_layer", {fx}).real(), 1.0);  // an ordinary layer's own filter
    EXPECT_EQ(Room_Current()->effectLayerIds, std::vector<int32_t>{kLayer});

    static int32_t depthSeen, targetSeen;
    depthSeen = targetSeen = -2;
    OnEvent(0, 8, 0, [](CInstance*) {
        depthSeen = Surface_StackDepth();
        targetSeen = Surface_GetTarget();
    });
    const int32_t depthOutside = Surface_StackDepth();
    Frame();
    EXPECT_GE(host->startTime, 0);  // stepped this frame
    EXPECT_EQ(depthSeen, depthOutside + 2);  // the application surface, then the temp surface
    const int32_t temp = targetSeen;
    EXPECT_GE(temp, 0);
    EXPECT_EQ(EffectsManager_PoolSize(), 1);
    EXPECT_EQ(host->tempSurface, -1);
    EXPECT_EQ(Surface_StackDepth(), depthOutside);

    // Switched off, the layer draws straight to the frame's target again.
    CallBuiltinByName("layer_enable_fx", {CValue(kLayer), CValue(false)});
    Frame();
    EXPECT_EQ(depthSeen, depthOutside + 1);
    // Three steps after its release the unused temp surface is gone.
    Frame();
    Frame();
    EXPECT_EQ(EffectsManager_PoolSize(), 0);
    EXPECT_FALSE(Surface_Exists(temp));
}

}  // namespace
