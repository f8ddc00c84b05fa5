// Fixture of the layer-effect tests: the recording GPU back end with surfaces
// and game shaders, the value system with a constructor script bound through
// the link table ("effect_ripple", whose struct logs every hook call), the
// builtins registered, and FEDS / SHDR chunks made by the data-file writer and
// read through their loaders.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/link_record.h"
#include "engine/code/method.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script.h"
#include "engine/code/stack_trace.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/effects.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/runner_provider.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "platform/gpu/recording/recording_gpu.h"
#include "tests/support/shader_fixture.h"
#include "tests/support/texture_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/effect_chunk.h"

namespace effect_test {

inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

template <const char* Name>
void LogHook(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    std::string line = Name;
    if (argc > 0) line += " " + std::to_string(RValue_Kind(&args[0]) == VALUE_INT32 ? args[0].v32 : -99);
    HookLog().push_back(line);
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
}

inline constexpr char kStep[] = "step";
inline constexpr char kRoomStart[] = "room_start";
inline constexpr char kRoomEnd[] = "room_end";
inline constexpr char kLayerBegin[] = "layer_begin";
inline constexpr char kLayerEnd[] = "layer_end";
inline constexpr char kCleanup[] = "cleanup";

inline void AddMethod(ZMObjectBase* self, const char* name, BuiltinRoutine routine) {
    self->AddObject(name, JS_CreateNativeFunction(routine, 0, false), 0);
}

// Constructor of the script effect: every hook as a method, one plain member
// named like a hook that must be skipped.
inline RValue tsk_Script_effect_ripple(ZMObjectBase* self, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    HookLog().push_back("construct");
    AddMethod(self, "step", LogHook<kStep>);
    AddMethod(self, "room_start", LogHook<kRoomStart>);
    AddMethod(self, "room_end", LogHook<kRoomEnd>);
    AddMethod(self, "layer_begin", LogHook<kLayerBegin>);
    AddMethod(self, "layer_end", LogHook<kLayerEnd>);
    AddMethod(self, "cleanup", LogHook<kCleanup>);
    return result;
}

// A constructor whose struct has no methods at all.
inline RValue tsk_Script_effect_plain(ZMObjectBase* self, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    self->AddReal("step", 1.0, 0);  // not a method: skipped by the hook calls
    return result;
}

inline CodeTableEntry g_codeTable[] = {
    {"tsk_Script_effect_ripple", CodeKind::Script, tsk_Script_effect_ripple, nullptr, nullptr},
    {"tsk_Script_effect_plain", CodeKind::Script, tsk_Script_effect_plain, nullptr, nullptr},
};
inline StackTraceFrame* g_traceHead = nullptr;
inline CodeLinkTable g_source{nullptr, 0, 4, 4, 2, nullptr, nullptr, g_codeTable, &g_traceHead};

constexpr uint32_t F = datafile::kShaderTypeFloat;
constexpr uint32_t I = datafile::kShaderTypeInt;

// The filter shader "blur_shader": the built-in uniforms except the camera
// offset, and the parameters "strength" (float), "tint" (float4) and "passes" (int).
inline datafile::ShaderBlob FilterVertex() {
    return StageBlob(VertexText({"in_Position", "in_Color"}), 0, 96,
                     {{"qx_vTime", 0, 0, 4, F, 1, 1, 0},
                      {"qx_pTime", 0, 4, 4, F, 1, 1, 0},
                      {"qx_pSurfaceDimensions", 0, 8, 8, F, 2, 1, 0},
                      {"qx_pSurfaceTexelSize", 0, 16, 8, F, 2, 1, 0},
                      {"qx_pPreMultiplyAlpha", 0, 24, 4, F, 1, 1, 0},
                      {"strength", 0, 28, 4, F, 1, 1, 0},
                      {"tint", 0, 32, 16, F, 4, 1, 0},
                      {"passes", 0, 48, 4, I, 1, 1, 0}});
}

// Byte offsets of the uniforms above in the vertex constant buffer.
enum FilterOffsets { kOffVTime = 0, kOffPTime = 4, kOffDims = 8, kOffTexel = 16, kOffPremul = 24, kOffStrength = 28,
                     kOffTint = 32, kOffPasses = 48 };

inline const char* BlurInfo() {
    return R"({"name":"blur","displayname":"Blur","type":"filter","parameters":[
        {"name":"strength","type":"float","elements":1,"default":0.5,"min":0,"max":4},
        {"name":"tint","type":"float","elements":4,"defaults":[1,0.5,0.25,1]},
        7,
        {"name":"passes","type":"int","elements":1,"defaults":[3]}]})";
}

// The runner as far as effects need it: the collector calls the clean-up
// (dispose) methods of the effect structs it frees.
struct DisposingRunner : CNullRunnerProvider {
    bool CallMethodSelf(RValue* method, ZMObjectBase* self) override {
        RValue result;
        RValue_InitUndefined(&result);
        Method_CallValueSelf(self, &result, method, 0, nullptr);
        RValue_FreeIfNeeded(&result);
        return true;
    }
};

}  // namespace effect_test

class EffectTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        ResetTextureAreas();
        ASSERT_TRUE(InitTexturedDevice(640, 480));
        Shader_Install();
        Function_FreeTable();
        Script_Init();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        m_savedRunner = Runner_SetProvider(&m_runner);
        GC_CreateRoots(0);
        effect_test::g_traceHead = nullptr;
        Code_SetLinkSource(&effect_test::g_source);
        ASSERT_EQ(Code_InitLinkTable(&m_record), 0);
        for (uint32_t i = 0; i < 2; ++i) {
            const int32_t index = Script_Add(effect_test::g_codeTable[i].name, i | SCRIPT_CONSTRUCTOR_FLAG);
            Script_GetByIndex(index)->Prepare();
        }
        Method_RegisterBuiltins();  // script methods for `new`
        Effects_RegisterBuiltins();
        Draw_ResetState();
        effect_test::HookLog().clear();
        m_debug.Clear();
    }
    void TearDown() override {
        Draw_ResetState();
        Shader_FreeAll();
        NativeShader_FreeAll();
        Code_ResetState();
        ResetTextureAreas();
        ValueTest::TearDown();
        if (m_savedRunner != nullptr) Runner_SetProvider(m_savedRunner);
        Value_ResetState();
        effect_test::HookLog().clear();
    }

    // Writes the FEDS (and, when given, SHDR) chunks and reads them through
    // their loaders; the file stays alive for the names pointing into it.
    bool LoadFile(const std::vector<datafile::EffectTypeRecord>& types,
                  const std::vector<std::optional<datafile::ShaderEntry>>& shaders = {}) {
        datafile::DataFileWriter writer;
        datafile::WriteEffectTypes(writer, types);
        if (!shaders.empty()) datafile::WriteShaders(writer, shaders);
        m_file = writer.Finish();
        uint32_t length = 0;
        if (!shaders.empty()) {
            const uint8_t* shdr = FindChunk(m_file, "SHDR", &length);
            if (shdr == nullptr || !Shader_LoadChunk(shdr, length, m_file.data(), m_file.size())) return false;
        }
        const uint8_t* feds = FindChunk(m_file, "FEDS", &length);
        return feds != nullptr && FEDS_Load(feds, length, m_file.data(), m_file.size());
    }
    // The "blur" filter type with its shader.
    void LoadBlur() {
        ASSERT_TRUE(LoadFile({{"blur", effect_test::BlurInfo()}},
                             {ShaderOf("blur_shader", effect_test::FilterVertex(), StageBlob(PixelText(), 0, 0, {}))}));
    }
    static CValue Call(const char* name, std::vector<CValue> args) { return CallBuiltinByName(name, std::move(args)); }
    static EffectInstance* FxOf(const CValue& value) { return Effect_InstanceOf(value.raw()); }

    CGpuRecorder& Rec() { return m_gpu.Recorder(); }
    std::vector<uint8_t> m_file;
    CodeLinkTable m_record{};
    GpuRecordingScope m_gpu;
    ConsoleCapture m_debug{DebugConsole};
    effect_test::DisposingRunner m_runner;
    IRunnerProvider* m_savedRunner = nullptr;
};
