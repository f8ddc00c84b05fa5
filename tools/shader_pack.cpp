// shader_pack: packs a GLSL 330 vertex program and pixel program into the
// two stage blobs of a game shader. The pair is compiled and linked on an
// OpenGL 3.3 core context (EGL surfaceless), and the uniform blocks' member
// offsets, sizes and types are read back from the compiler, so that the
// engine writes each uniform where the program reads it.
//
//   shader_pack <vertex.glsl> <pixel.glsl> <vertex-blob-out> <pixel-blob-out>
//
// Exit status 0 when both blobs were written. When a program does not
// compile, that stage's output holds the compiler's error text (zero
// terminated, as the shader chunk stores it), the other output is left empty,
// and the status is 2. Other failures (files, no GL context) give status 1.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/datafile/shader_blob.h"
#include "tools/shader_pack_gl.h"

namespace {

bool ReadFile(const char* path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const char* path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <vertex.glsl> <pixel.glsl> <vertex-blob-out> <pixel-blob-out>\n", argv[0]);
        return 1;
    }
    std::string vertex, pixel;
    if (!ReadFile(argv[1], &vertex) || !ReadFile(argv[2], &pixel)) {
        std::fprintf(stderr, "shader_pack: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    shader_pack::EglContextScope context;
    shader_pack::GlFunctions gl;
    if (!context.Ok() || !gl.Load()) {
        std::fprintf(stderr, "shader_pack: no OpenGL 3.3 core context through EGL surfaceless\n");
        return 1;
    }
    const shader_pack::PackResult result = shader_pack::Pack(gl, vertex, pixel);
    if (!result.ok) {
        std::fprintf(stderr, "shader_pack: %s program failed:\n%s\n",
                     result.failedStage == 0 ? "vertex" : result.failedStage == 1 ? "pixel" : "linking the", result.log.c_str());
        // A link failure is reported as the pixel stage's error.
        const std::vector<uint8_t> text = datafile::ShaderBlob_ErrorText(result.log);
        const bool vertexFailed = result.failedStage == 0;
        if (!WriteFile(argv[3], vertexFailed ? text : std::vector<uint8_t>()) ||
            !WriteFile(argv[4], vertexFailed ? std::vector<uint8_t>() : text)) {
            return 1;
        }
        return 2;
    }
    if (!WriteFile(argv[3], datafile::ShaderBlob_Build(result.vertex)) ||
        !WriteFile(argv[4], datafile::ShaderBlob_Build(result.pixel))) {
        std::fprintf(stderr, "shader_pack: cannot write %s or %s\n", argv[3], argv[4]);
        return 1;
    }
    return 0;
}
