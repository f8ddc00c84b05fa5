// Helpers of the game-shader tests: stage blobs made by the data-file
// library, a data file holding a shader chunk, and a fixture that loads it
// through the shader loader on the recording GPU back end.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/room_change.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/state_cache.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/chunk_find.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/shader_blob.h"

// A vertex program text declaring the given inputs (what the GPU layer reads
// of it is the `in` declarations).
inline std::string VertexText(const std::vector<std::string>& inputs) {
    std::string text = "#version 330 core\n";
    for (const std::string& input : inputs) text += "in vec4 " + input + ";\n";
    text += "void main() { gl_Position = vec4(0.0); gl_Position.y = -gl_Position.y; }\n";
    return text;
}
inline const char* PixelText() { return "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n"; }

// A stage blob with one constant buffer (slot, size) holding `variables`.
inline datafile::ShaderBlob StageBlob(std::string code, uint32_t slot, uint32_t size,
                                      std::vector<datafile::ShaderBlobVariable> variables) {
    datafile::ShaderBlob blob;
    blob.code = std::move(code);
    if (size > 0) blob.buffers.push_back({"Constants", slot, size});
    blob.variables = std::move(variables);
    blob.inputs = datafile::ShaderBlob_ScanVertexInputs(blob.code);
    return blob;
}

inline datafile::ShaderEntry ShaderOf(const std::string& name, const datafile::ShaderBlob& vs, const datafile::ShaderBlob& ps,
                                      uint32_t kind = 0) {
    datafile::ShaderEntry e;
    e.name = name;
    e.kind = kind;
    e.vertex = datafile::ShaderBlob_Build(vs);
    e.pixel = datafile::ShaderBlob_Build(ps);
    return e;
}

inline std::vector<uint8_t> ShaderFile(const std::vector<std::optional<datafile::ShaderEntry>>& entries) {
    datafile::DataFileWriter writer;
    datafile::WriteShaders(writer, entries);
    return writer.Finish();
}

// Loads the shader chunk of a data file through the shader loader; the file
// must outlive the shaders (their names point into it).
inline bool ShaderFile_Load(const std::vector<uint8_t>& file) {
    uint32_t length = 0;
    const uint8_t* chunk = FindChunk(file, "SHDR", &length);
    return chunk != nullptr && Shader_LoadChunk(chunk, length, file.data(), file.size());
}

class ShaderTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        const ChunkHandler* handler = ChunkLoaders_Find(ChunkTag("SHDR"));
        if (handler != nullptr) m_savedLoader = *handler;
        Error_State().showErrors = false;
        InitDevice();
        Shader_Install();
    }
    void TearDown() override {
        Shader_FreeAll();
        NativeShader_FreeAll();
        ChunkLoaders_Register(ChunkTag("SHDR"), m_savedLoader.preScan, m_savedLoader.mainPass);
        ErrorState& e = Error_State();
        e.occurred = e.raised = e.capture = false;
        e.showErrors = true;
        Error_ClearAbortLatch();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        GraphicsTest::TearDown();
    }

    // Loads the entries' chunk (kept alive: names point into it).
    bool Load(const std::vector<std::optional<datafile::ShaderEntry>>& entries) {
        m_file = ShaderFile(entries);
        return LoadFile();
    }
    bool LoadFile() { return ShaderFile_Load(m_file); }
    void Bind(int32_t index) {
        Shader_SetPending(Shader_GetByIndex(index));
        Shader_Apply();
    }
    NativeShader* NativeOf(int32_t index) { return NativeShader_Get(Shader_GetByIndex(index)->nativeIndex); }

    std::vector<uint8_t> m_file;
    ChunkHandler m_savedLoader{};
    ConsoleCapture m_release{ReleaseConsole};
};
