// The game's glitch pixel program skips steps that change nothing (the drift's
// wave while the drift is 0, the jumble while the jumbleness is 0): drawn on
// EGL surfaceless over the same picture and noise, it gives exactly the
// pixels of the program that computes every step, at rest and in each burst;
// and through the OpenGL device, the variants with the frame's zero inputs
// folded in, and the twins whose vertex program carries the block's values,
// give exactly the pixels of the program as written.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/process_services.h"
#include "platform/gpu/gl/gl_objects.h"
#include "tests/platform/gpu_gl_fixture.h"
#include "tools/shader_pack_gl.h"

namespace {

// The glitch program with every step computed unconditionally.
const char* kGlitchEveryStep = R"(#version 330 core
uniform sampler2D qx_BaseTexture_s0;
uniform sampler2D noiseTexture_s1;
layout(std140) uniform Glitch_b0 {
    float lineSpeed;
    float lineShift;
    float lineResolution;
    float lineVertShift;
    float lineDrift;
    float jumbleSpeed;
    float jumbleShift;
    float jumbleResolution;
    float jumbleness;
    float dispersion;
    float channelShift;
    float noiseLevel;
    float shakiness;
    float rngSeed;
    float intensity;
    float time;
    vec2 resolution;
    vec3 randomValues;
};
in vec4 v_colour;
in vec2 v_texcoord;
out vec4 colour;
float noiseAt(vec2 texel) { return texture(noiseTexture_s1, texel / 256.0).r; }
void main() {
    vec2 uv = v_texcoord;
    vec2 pixel = uv * max(resolution, vec2(1.0));
    float seconds = time / 60.0;
    float rows = max(1.0, 1.0 / max(lineResolution, 0.000001));
    float row = floor(uv.y * rows + seconds * lineSpeed * 10.0);
    float rowNoise = noiseAt(vec2(row * 7.0 + rngSeed, floor(seconds * lineSpeed * 60.0)));
    uv.x += (rowNoise - 0.5) * lineShift * intensity;
    uv.x += sin(uv.y * 40.0 + seconds * 3.0) * lineDrift * 0.01 * intensity;
    uv.y += (rowNoise - 0.5) * lineVertShift * 0.1 * intensity;
    float blocks = max(1.0, jumbleResolution * 64.0);
    vec2 block = floor(uv * blocks);
    float blockNoise = noiseAt(block * 13.0 + floor(seconds * jumbleSpeed * 60.0) + randomValues.xy * 255.0);
    if (blockNoise < jumbleness * 0.25) uv += (vec2(noiseAt(block + 3.0), noiseAt(block + 5.0)) - 0.5) * jumbleShift;
    uv += (randomValues.yz - 0.5) * shakiness * 0.02 * intensity;
    float spread = (channelShift + dispersion * abs(v_texcoord.x - 0.5) * 4.0) * intensity;
    vec4 base = texture(qx_BaseTexture_s0, uv);
    float red = texture(qx_BaseTexture_s0, uv + vec2(spread, 0.0)).r;
    float blue = texture(qx_BaseTexture_s0, uv - vec2(spread, 0.0)).b;
    vec4 picture = vec4(red, base.g, blue, base.a);
    float grain = noiseAt(pixel + randomValues.xz * 256.0) - 0.5;
    picture.rgb += grain * noiseLevel * intensity * 2.0;
    colour = picture * v_colour;
}
)";

// A full-screen quad as two triangles from the vertex index alone.
const char* kGlitchTestVertex = R"(#version 330 core
out vec4 v_colour;
out vec2 v_texcoord;
void main() {
    const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(1, 1), vec2(0, 1), vec2(0, 0));
    vec2 c = corners[gl_VertexID];
    gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
    v_colour = vec4(1.0, 0.9, 0.8, 1.0);
    v_texcoord = c;
}
)";

// At this size a texel is 1/160 of the picture across and 1/90 down. An offset under half a texel
// leaves a nearest-filtered sample where it was, so this size decides which frame values can move
// a pixel.
constexpr GLsizei kGlitchTestW = 160, kGlitchTestH = 90;

// The inputs of one frame of the glitch controller, by name.
struct GlitchInputs {
    // Labels the frame in SCOPED_TRACE, so a mismatch in the frame loops names the inputs that
    // caused it.
    const char* name;
    // The order of these members is the order of the positional initialisers in kGlitchFrames and
    // in the story frame. Swapping two floats would still compile and would quietly feed the wrong
    // inputs.
    float lineSpeed, lineShift, lineResolution, lineVertShift, lineDrift;
    float jumbleSpeed, jumbleShift, jumbleResolution, jumbleness;
    float dispersion, channelShift, noiseLevel, shakiness, rngSeed, intensity;
    // False only leaves out the check for movement; it does not demand equality with rest. In
    // "line drift" the wave reaches 0.02 * 0.01 * 0.5 = 0.0001 of the width, or 0.016 of a texel
    // at 160 pixels. "strong wave" reaches 4 * 0.01 * 0.5 = 0.02, or 3.2 texels.
    bool moves = true;  // its picture differs from the one at rest
};

// The GL entry points the test draws with.
struct GlitchTestGl {
    // The pointers stay null until Load has succeeded, so a GL call through them before that would
    // crash.
    PFNGLGENTEXTURESPROC GenTextures = nullptr;
    PFNGLBINDTEXTUREPROC BindTexture = nullptr;
    PFNGLTEXIMAGE2DPROC TexImage2D = nullptr;
    PFNGLTEXPARAMETERIPROC TexParameteri = nullptr;
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLVIEWPORTPROC Viewport = nullptr;
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLGETUNIFORMBLOCKINDEXPROC GetUniformBlockIndex = nullptr;
    PFNGLUNIFORMBLOCKBINDINGPROC UniformBlockBinding = nullptr;
    PFNGLGETUNIFORMINDICESPROC GetUniformIndices = nullptr;
    PFNGLGETACTIVEUNIFORMSIVPROC GetActiveUniformsiv = nullptr;
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLBINDBUFFERBASEPROC BindBufferBase = nullptr;
    PFNGLDRAWARRAYSPROC DrawArrays = nullptr;
    PFNGLREADPIXELSPROC ReadPixels = nullptr;
    PFNGLCLEARCOLORPROC ClearColor = nullptr;
    PFNGLCLEARPROC Clear = nullptr;

    // Looks up the whole list even after one name has failed, and returns true only if no pointer
    // came back null. It belongs after the context's own check, as SetUp orders it.
    bool Load() {
        bool ok = true;
        auto get = [&ok](auto& fn, const char* name) {
            // decltype(fn) is a reference to the member, and reinterpret_cast needs the plain
            // function pointer type, so the reference is stripped first. That lets one lambda
            // serve members of differing signatures.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(eglGetProcAddress(name));
            ok = ok && fn != nullptr;
        };
        get(GenTextures, "glGenTextures");
        get(BindTexture, "glBindTexture");
        get(TexImage2D, "glTexImage2D");
        get(TexParameteri, "glTexParameteri");
        get(ActiveTexture, "glActiveTexture");
        get(GenFramebuffers, "glGenFramebuffers");
        get(BindFramebuffer, "glBindFramebuffer");
        get(FramebufferTexture2D, "glFramebufferTexture2D");
        get(Viewport, "glViewport");
        get(GenVertexArrays, "glGenVertexArrays");
        get(BindVertexArray, "glBindVertexArray");
        get(UseProgram, "glUseProgram");
        get(GetUniformLocation, "glGetUniformLocation");
        get(Uniform1i, "glUniform1i");
        get(GetUniformBlockIndex, "glGetUniformBlockIndex");
        get(UniformBlockBinding, "glUniformBlockBinding");
        get(GetUniformIndices, "glGetUniformIndices");
        get(GetActiveUniformsiv, "glGetActiveUniformsiv");
        get(GenBuffers, "glGenBuffers");
        get(BindBuffer, "glBindBuffer");
        get(BufferData, "glBufferData");
        get(BindBufferBase, "glBindBufferBase");
        get(DrawArrays, "glDrawArrays");
        get(ReadPixels, "glReadPixels");
        get(ClearColor, "glClearColor");
        get(Clear, "glClear");
        return ok;
    }
};

std::string GlitchProgramFromContent() {
    // Locates the shader from the executable's directory, not the working directory. With no slash
    // in the path, rfind gives npos, npos + 1 wraps to 0, and the prefix is empty, which makes the
    // path relative.
    const std::string program = Runner_GetProgramPath();
    std::ifstream in(program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS + "/shaders/3_shd_3.fsh");
    std::stringstream text;
    // A file that can't be opened yields an empty string rather than an error. Callers therefore
    // search the text for "Glitch_b0" or check the linked program before they trust a comparison.
    text << in.rdbuf();
    return text.str();
}

// Bytes of a deterministic pseudo-random picture.
std::vector<uint8_t> GlitchTestBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> out(count);
    for (uint8_t& b : out) {
        // A linear congruential step modulo 2^32; unsigned overflow wraps by definition, so a seed
        // gives the same bytes on any platform.
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly: with an
        // odd multiplier and an odd increment, the lowest bit merely alternates.
        b = static_cast<uint8_t>(seed >> 24);
    }
    return out;
}

// Compares programs with plain GL calls, without the device. SetUp leaves the framebuffer, the
// vertex array and the two source textures in place; Draw then sets what depends on the program or
// the frame. gtest builds a new fixture for each test, so a test may replace m_base or
// m_resolution without touching the next one.
class GlitchProgramPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: entry points are loaded only once the context is known to be good,
        // since || stops at the first failure. A skip here also keeps the test body from running,
        // so a machine without such a context reports a skip and not a failure.
        if (!m_context.Ok() || !m_pack.Load() || !m_gl.Load()) GTEST_SKIP() << "no EGL surfaceless context";
        // The base picture (the application surface): nearest, clamped.
        const std::vector<uint8_t> picture = GlitchTestBytes(size_t(kGlitchTestW) * kGlitchTestH * 4, 7);
        // As large as the target, so with unshifted coordinates a pixel centre falls on a texel
        // centre and the sample is that texel's exact bytes.
        m_base = Texture(kGlitchTestW, kGlitchTestH, picture.data(), GL_CLAMP_TO_EDGE);
        // The noise: 256 x 256, nearest, repeated.
        const std::vector<uint8_t> noise = GlitchTestBytes(256 * 256 * 4, 11);
        // noiseAt divides by 256, so this width makes one unit of its argument one texel.
        // Arguments such as row * 7 + 512 run past the edge, hence the repeat.
        m_noise = Texture(256, 256, noise.data(), GL_REPEAT);
        // Null bytes allocate storage without filling it; Draw clears it before drawing.
        GLuint target = Texture(kGlitchTestW, kGlitchTestH, nullptr, GL_CLAMP_TO_EDGE);
        GLuint fbo = 0;
        m_gl.GenFramebuffers(1, &fbo);
        // A surfaceless context has no window framebuffer to draw into. This one stays bound, and
        // both the drawing and ReadPixels use it.
        m_gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
        m_gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        GLuint vao = 0;
        m_gl.GenVertexArrays(1, &vao);
        // A core profile refuses to draw without a bound vertex array object, even though the
        // vertex shader reads nothing but gl_VertexID.
        m_gl.BindVertexArray(vao);
        // Makes only the name; FillBlock gives the buffer its storage at each draw.
        m_gl.GenBuffers(1, &m_block);
    }

    // Leaves the new texture bound on whichever unit is active. Draw binds both sources again on
    // their own units, so a texture made between draws does not disturb the next one.
    GLuint Texture(GLsizei w, GLsizei h, const uint8_t* bytes, GLint wrap) {
        GLuint name = 0;
        m_gl.GenTextures(1, &name);
        m_gl.BindTexture(GL_TEXTURE_2D, name);
        m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
        // GL's default minifying filter wants mipmaps, and a texture with one level would then be
        // incomplete and not sample its picture. Nearest filtering also avoids blending, so the
        // comparison works on whole texels.
        m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return name;
    }

    // Returns 0 on a compile or link failure. The checks are EXPECT because gtest's ASSERT macros
    // return without a value and can't be used in a function that returns one; callers assert on
    // the result instead.
    GLuint Link(const std::string& pixel) {
        std::string log;
        const GLuint vs = shader_pack::Compile(m_pack, GL_VERTEX_SHADER, kGlitchTestVertex, &log);
        const GLuint ps = shader_pack::Compile(m_pack, GL_FRAGMENT_SHADER, pixel, &log);
        EXPECT_NE(vs, 0u) << log;
        EXPECT_NE(ps, 0u) << log;
        if (vs == 0 || ps == 0) return 0;
        const GLuint program = m_pack.CreateProgram();
        m_pack.AttachShader(program, vs);
        m_pack.AttachShader(program, ps);
        m_pack.LinkProgram(program);
        GLint linked = GL_FALSE;
        m_pack.GetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        return linked == GL_TRUE ? program : 0;
    }

    // The block's bytes at the offsets the compiler gave this program.
    void FillBlock(GLuint program, const GlitchInputs& in) {
        struct Member {
            const char* name;
            std::vector<float> values;
        };
        // The names must match the block's declaration in the shader, because offsets are looked
        // up by name. The time and the random values are fixed, so a frame's pixels depend on its
        // inputs alone.
        const Member members[] = {
            {"lineSpeed", {in.lineSpeed}},       {"lineShift", {in.lineShift}},
            {"lineResolution", {in.lineResolution}}, {"lineVertShift", {in.lineVertShift}},
            {"lineDrift", {in.lineDrift}},       {"jumbleSpeed", {in.jumbleSpeed}},
            {"jumbleShift", {in.jumbleShift}},   {"jumbleResolution", {in.jumbleResolution}},
            {"jumbleness", {in.jumbleness}},     {"dispersion", {in.dispersion}},
            {"channelShift", {in.channelShift}}, {"noiseLevel", {in.noiseLevel}},
            {"shakiness", {in.shakiness}},       {"rngSeed", {in.rngSeed}},
            {"intensity", {in.intensity}},       {"time", {4321.5f}},
            {"resolution", {m_resolution[0], m_resolution[1]}}, {"randomValues", {0.31f, 0.62f, 0.93f}},
        };
        // The declared std140 block needs 96 bytes, so 256 leaves room, and a member that is
        // skipped below reads as 0.
        std::vector<uint8_t> bytes(256, 0);
        for (const Member& m : members) {
            GLuint index = GL_INVALID_INDEX;
            m_gl.GetUniformIndices(program, 1, &m.name, &index);
            if (index == GL_INVALID_INDEX) continue;  // not read by this program
            GLint offset = -1;
            m_gl.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
            ASSERT_GE(offset, 0) << m.name;
            // Guards the copy: the last member, a vec3 at offset 80, ends at 80 + 3 * 4 = 92.
            ASSERT_LE(size_t(offset) + m.values.size() * 4, bytes.size()) << m.name;
            std::memcpy(bytes.data() + offset, m.values.data(), m.values.size() * 4);
        }
        m_gl.BindBuffer(GL_UNIFORM_BUFFER, m_block);
        m_gl.BufferData(GL_UNIFORM_BUFFER, GLsizeiptr(bytes.size()), bytes.data(), GL_STREAM_DRAW);
        // Ties the program's block to binding point 0, where the next call puts the buffer. The
        // link belongs to the program, so it is set for whichever program is about to draw.
        m_gl.UniformBlockBinding(program, m_gl.GetUniformBlockIndex(program, "Glitch_b0"), 0);
        m_gl.BindBufferBase(GL_UNIFORM_BUFFER, 0, m_block);
    }

    // Draws one frame and returns its RGBA bytes, bottom row first. Row 0 of the source texture
    // also lands at the bottom, so row y of the result corresponds to row y of the picture.
    std::vector<uint8_t> Draw(GLuint program, const GlitchInputs& in) {
        std::vector<uint8_t> pixels(size_t(kGlitchTestW) * kGlitchTestH * 4, 0);
        // A blank picture of full size keeps the callers' indexing in range when linking failed.
        if (program == 0) return pixels;
        // Has to precede the sampler settings, as Uniform1i writes to the program in use.
        m_gl.UseProgram(program);
        m_gl.Uniform1i(m_gl.GetUniformLocation(program, "qx_BaseTexture_s0"), 0);
        m_gl.Uniform1i(m_gl.GetUniformLocation(program, "noiseTexture_s1"), 1);
        m_gl.ActiveTexture(GL_TEXTURE0);
        m_gl.BindTexture(GL_TEXTURE_2D, m_base);
        m_gl.ActiveTexture(GL_TEXTURE1);
        m_gl.BindTexture(GL_TEXTURE_2D, m_noise);
        FillBlock(program, in);
        m_gl.Viewport(0, 0, kGlitchTestW, kGlitchTestH);
        m_gl.ClearColor(0, 0, 0, 0);
        // Starts from the same contents each time, so pixels left by the previous frame can't hide
        // a draw that did nothing.
        m_gl.Clear(GL_COLOR_BUFFER_BIT);
        m_gl.DrawArrays(GL_TRIANGLES, 0, 6);
        m_gl.ReadPixels(0, 0, kGlitchTestW, kGlitchTestH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Declared first so that it is constructed before the other members and destroyed after them.
    shader_pack::EglContextScope m_context;
    shader_pack::GlFunctions m_pack;
    GlitchTestGl m_gl;
    GLuint m_base = 0, m_noise = 0, m_block = 0;
    // The resolution told to the shader, not the target's size. In kGlitchEveryStep it only scales
    // the grain's noise coordinates: at 640 over 160 pixels, neighbouring pixels read noise 4
    // texels apart.
    float m_resolution[2] = {640.0f, 360.0f};
};

// The controller's frames: the strength of 1 at rest (noise, channel split and
// dispersion only), the intro's line drift, a hit's glitch burst, a shake and
// a pause; a stronger wave and the jumble at a jumbleness of 0.4 as well,
// where only some blocks move.
const GlitchInputs kGlitchFrames[] = {
    {"at rest", 0, 0, 0.000001f, 0, 0, 0, 0, 0, 0, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f, false},
    {"line drift", 0.02f, 0.002f, 0.1f, 0.02f, 0.02f, 0, 0, 0, 0, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f, false},
    {"strong wave", 0.02f, 0.002f, 0.1f, 0.02f, 4, 0, 0, 0, 0, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f},
    {"glitch burst", 0, 0, 0.000001f, 0, 0, 0.1f, 0.1f, 0.1f, 1, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f},
    {"partial jumble", 0, 0, 0.000001f, 0, 0, 0.05f, 0.2f, 0.3f, 0.4f, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f},
    {"shake", 0.006f, 0.004f, 0.000001f, 0.03f, 0, 0, 0, 0, 0, 0.002f, 0.002f, 0.041f, 1, 512, 0.5f},
    {"pause", 0, 0, 0.000001f, 0, 0, 0, 0, 0, 0, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f, false},
};

TEST_F(GlitchProgramPixelTest, TheGamesProgramDrawsTheSamePixelsAsEveryStepComputed) {
    const std::string game = GlitchProgramFromContent();
    ASSERT_NE(game.find("Glitch_b0"), std::string::npos) << "the game's glitch program was not found";
    const GLuint shortcut = Link(game);
    const GLuint everyStep = Link(kGlitchEveryStep);
    // Without these two checks, a pair of programs that both failed to link would draw two equal
    // blank pictures and pass.
    ASSERT_NE(shortcut, 0u);
    ASSERT_NE(everyStep, 0u);
    // Relies on "at rest" being the first entry of kGlitchFrames; it is the baseline for the
    // movement check.
    const std::vector<uint8_t> rest = Draw(everyStep, kGlitchFrames[0]);
    for (const GlitchInputs& frame : kGlitchFrames) {
        SCOPED_TRACE(frame.name);
        const std::vector<uint8_t> expected = Draw(everyStep, frame);
        const std::vector<uint8_t> got = Draw(shortcut, frame);
        size_t differing = 0;
        // Adds 1 for each unequal byte. There is no tolerance: a difference of one level in one
        // channel fails the frame.
        for (size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
        EXPECT_EQ(differing, 0u) << "of " << got.size() << " bytes";
        // The wave and every burst move pixels: the frames test the steps they name.
        if (frame.moves) {
            size_t moved = 0;
            // Compares two pictures from the reference program, so this tests the choice of inputs
            // and not the shortcuts.
            for (size_t i = 0; i < got.size(); ++i) moved += rest[i] != expected[i];
            EXPECT_GT(moved, 0u);
        }
    }
}

// The story screen's frames (a hit and noise every step): a one-texel stroke,
// drawn one to one, splits into a red copy beside it in one column along the
// whole stroke, rather than fraying row by row.
TEST_F(GlitchProgramPixelTest, AThinStrokeSplitsIntoCleanCopies) {
    // Zero in all four channels, so outside the stroke the red channel holds nothing but grain.
    std::vector<uint8_t> stroke(size_t(kGlitchTestW) * kGlitchTestH * 4, 0);
    constexpr int32_t kColumn = 80;
    for (int32_t y = 0; y < kGlitchTestH; ++y)
        for (int32_t c = 0; c < 4; ++c) stroke[(size_t(y) * kGlitchTestW + kColumn) * 4 + size_t(c)] = 255;
    // Takes the place of the random picture from SetUp; Draw picks it up through m_base.
    m_base = Texture(kGlitchTestW, kGlitchTestH, stroke.data(), GL_CLAMP_TO_EDGE);
    // Matches the target, so the grain too is read one noise texel per pixel.
    m_resolution[0] = float(kGlitchTestW);
    m_resolution[1] = float(kGlitchTestH);
    // By the formula in kGlitchEveryStep the split near the middle is about 0.0037 * 0.93 = 0.0034
    // of the width, or 0.55 texel. That is just over half, so the pixel centred at 79.5 reads red
    // at about 80.05, in the stroke, and the copy lands in column 79. The line shifts are 0, so no
    // row should differ.
    const GlitchInputs story = {"story screen", 0, 0, 0.000001f, 0, 0, 0, 0, 0, 0,
                                0.0019f, 0.0037f, 0.086f, 0, 512, 0.93f};
    const GLuint program = Link(GlitchProgramFromContent());
    ASSERT_NE(program, 0u);
    const std::vector<uint8_t> got = Draw(program, story);
    // -1 marks a row in which no red was found.
    std::vector<int32_t> redColumn(kGlitchTestH, -1);
    for (int32_t y = 0; y < kGlitchTestH; ++y) {
        int32_t lit = 0;
        for (int32_t x = 0; x < kGlitchTestW; ++x)
            if (got[(size_t(y) * kGlitchTestW + size_t(x)) * 4] > 128) {
                redColumn[size_t(y)] = x;
                ++lit;
            }
        EXPECT_EQ(lit, 1) << "row " << y << ": the red copy is one texel wide";
    }
    for (int32_t y = 1; y < kGlitchTestH; ++y) EXPECT_EQ(redColumn[size_t(y)], redColumn[0]) << "row " << y;
    EXPECT_NE(redColumn[0], kColumn) << "the red copy lies beside the stroke";
}

// Gives the same colour as kGlitchTestVertex, but takes positions and coordinates from vertex
// attributes. It negates y; both pictures in a comparison use this shader, so the orientation
// can't cause a difference between them.
constexpr char kGlitchDeviceVS[] = R"(#version 330 core
in vec3 in_Position;
in vec2 in_TexCoord;
out vec4 v_colour;
out vec2 v_texcoord;
void main() {
    v_colour = vec4(1.0, 0.9, 0.8, 1.0);
    v_texcoord = in_TexCoord;
    gl_Position = vec4(in_Position, 1.0);
    gl_Position.y = -gl_Position.y;
}
)";

// The glitch pass through the OpenGL device: a picture a third of the
// target's size stretched over it, as the game draws the application surface
// into the window, with the controller's inputs in a constant buffer.
class GlitchZeroInputsPixelTest : public GlDeviceTest {
protected:
    // 96 is the std140 size of the declared block: the vec3 ends at byte 92, rounded up to a
    // multiple of 16.
    static constexpr uint32_t kW = 160, kH = 90, kPictureW = 48, kPictureH = 27, kBlockBytes = 96;

    // The same size and seed give the same bytes, so a picture made anew in a loop equals the one
    // before.
    GpuRef<IGpuTexture2D> Texture(uint32_t w, uint32_t h, uint32_t seed) {
        const std::vector<uint8_t> bytes = GlitchTestBytes(size_t(w) * h * 4, seed);
        return RgbaTexture(w, h, bytes.data());
    }

    GpuRef<IGpuBuffer> Block(GpuUsage usage) {
        GpuBufferDesc d;
        d.byteWidth = kBlockBytes;
        d.usage = usage;
        d.bindFlags = GPU_BIND_CONSTANT_BUFFER;
        // Mapping for writing needs CPU write access. The Default buffer goes without it and is
        // filled through UpdateSubresource.
        d.cpuAccessFlags = usage == GpuUsage::Dynamic ? GPU_CPU_ACCESS_WRITE : 0;
        GpuRef<IGpuBuffer> buffer;
        EXPECT_EQ(GPU_OK, device->CreateBuffer(d, nullptr, &buffer));
        return buffer;
    }

    // The block's bytes in the std140 layout the program declares.
    static std::vector<uint8_t> BlockBytes(const GlitchInputs& in) {
        // The position in this array is the byte offset divided by 4, so the order must follow the
        // declaration. Sixteen floats fill bytes 0 to 63 and the vec2 takes 64 to 71. A vec3
        // starts on a multiple of 16, so two zeros pad up to 80, and the last zero pads to 96.
        const float values[24] = {in.lineSpeed,   in.lineShift,   in.lineResolution, in.lineVertShift,
                                  in.lineDrift,   in.jumbleSpeed, in.jumbleShift,    in.jumbleResolution,
                                  in.jumbleness,  in.dispersion,  in.channelShift,   in.noiseLevel,
                                  in.shakiness,   in.rngSeed,     in.intensity,      4321.5f,
                                  384.0f,         216.0f,         0,                 0,
                                  0.31f,          0.62f,          0.93f,             0};
        std::vector<uint8_t> bytes(kBlockBytes, 0);
        std::memcpy(bytes.data(), values, sizeof values);
        return bytes;
    }

    // Expects UseGlitchProgram to have run: the program, the bound target and the noise on slot 1
    // carry over from it. Only the block, the picture on slot 0 and the clear are set here.
    std::vector<uint8_t> DrawWith(IGpuBuffer* block, IGpuTexture2D* picture, const GlTarget& target) {
        IGpuBuffer* blocks[] = {block};
        context->PSSetConstantBuffers(0, 1, blocks);
        Clear(target, 0, 0, 0, 0);
        DrawTexturedQuad(picture, 0, Point());
        return ReadBack(target.texture.Get());
    }

    // The game's glitch program current, a w x h target bound and the noise on slot 1.
    void UseGlitchProgram(GlTarget* target, uint32_t w = kW, uint32_t h = kH) {
        const std::string game = GlitchProgramFromContent();
        ASSERT_NE(game.find("Glitch_b0"), std::string::npos) << "the game's glitch program was not found";
        // The shaders and the layout are kept in members, so they outlive this call and are there
        // for the draws that follow.
        UseProgram(kGlitchDeviceVS, game.c_str(), "TEXCOORD", GpuFormat::R32G32_Float, &m_vs, &m_ps, &m_layout);
        *target = MakeTarget(w, h);
        BindTarget(*target, w, h);
        m_noise = Texture(256, 256, 11);
        ASSERT_TRUE(m_noise);
        GpuRef<IGpuShaderResourceView> noiseView;
        ASSERT_EQ(GPU_OK, device->CreateShaderResourceView(m_noise.Get(), nullptr, &noiseView));
        GpuSamplerDesc repeat = Point();
        // The noise coordinates run past 1, so this sampler wraps where the picture's keeps the
        // addressing that Point() gives.
        repeat.addressU = repeat.addressV = GpuTextureAddress::Wrap;
        GpuRef<IGpuSamplerState> repeatState;
        ASSERT_EQ(GPU_OK, device->CreateSamplerState(repeat, &repeatState));
        IGpuShaderResourceView* views[] = {noiseView.Get()};
        IGpuSamplerState* samplers[] = {repeatState.Get()};
        // Start slot 1, count 1: slot 0 is left for the picture that DrawTexturedQuad binds.
        context->PSSetShaderResources(1, 1, views);
        context->PSSetSamplers(1, 1, samplers);
    }

    void TearDown() override {
        // The switch is set through a free function and so outlasts the fixture. gtest calls
        // TearDown even after a fatal failure, so a test that stops while carrying is off does not
        // leave it off for the next.
        GlProgram_SetCarriedBlocks(true);
        GlDeviceTest::TearDown();
    }

    GpuRef<IGpuVertexShader> m_vs;
    GpuRef<IGpuPixelShader> m_ps;
    GpuRef<IGpuInputLayout> m_layout;
    GpuRef<IGpuTexture2D> m_noise;
};

TEST_F(GlitchZeroInputsPixelTest, TheVariantsWithTheFramesZeroInputsFoldedInDrawTheSamePixels) {
    GlTarget target;
    // An ASSERT inside a helper returns from the helper alone; this wrapper stops the test as
    // well, before it draws with a half-made setup.
    ASSERT_NO_FATAL_FAILURE(UseGlitchProgram(&target));
    GpuRef<IGpuTexture2D> picture = Texture(kPictureW, kPictureH, 7);
    ASSERT_TRUE(picture);
    // Written through a mapping, the block's values are not known to the
    // device, which then draws the program as written; written whole, they are.
    GpuRef<IGpuBuffer> mapped = Block(GpuUsage::Dynamic);
    GpuRef<IGpuBuffer> written = Block(GpuUsage::Default);
    ASSERT_TRUE(mapped && written);
    // Drawn once before the loop from the first frame, "at rest", as the baseline for the frames
    // that should move pixels.
    const std::vector<uint8_t> rest = [&] {
        const std::vector<uint8_t> bytes = BlockBytes(kGlitchFrames[0]);
        context->UpdateSubresource(written.Get(), 0, nullptr, bytes.data(), 0, 0);
        return DrawWith(written.Get(), picture.Get(), target);
    }();
    for (const GlitchInputs& frame : kGlitchFrames) {
        SCOPED_TRACE(frame.name);
        const std::vector<uint8_t> bytes = BlockBytes(frame);
        GpuMappedSubresource m;
        // WriteDiscard leaves the old contents undefined, so the whole block is copied in, not
        // just the values that changed.
        ASSERT_EQ(GPU_OK, context->Map(mapped.Get(), 0, GpuMap::WriteDiscard, 0, &m));
        std::memcpy(m.data, bytes.data(), bytes.size());
        context->Unmap(mapped.Get(), 0);
        // One reading serves both draws: the mapped draw must leave the counter here, and the
        // written draw must raise it. The order of the two draws therefore matters.
        const uint64_t foldedBefore = GlProgram_FoldedDraws();
        const std::vector<uint8_t> asWritten = DrawWith(mapped.Get(), picture.Get(), target);
        EXPECT_EQ(GlProgram_FoldedDraws(), foldedBefore) << "values unknown: the program as written";
        context->UpdateSubresource(written.Get(), 0, nullptr, bytes.data(), 0, 0);
        const std::vector<uint8_t> folded = DrawWith(written.Get(), picture.Get(), target);
        // Shows that the folded path really ran; otherwise equal pixels could come from drawing
        // the same program twice. Even "shake", which sets the most line inputs, has the drift and
        // the jumble inputs at 0.
        EXPECT_GT(GlProgram_FoldedDraws(), foldedBefore) << "every frame has inputs at 0";
        ASSERT_EQ(folded.size(), asWritten.size());
        size_t differing = 0;
        for (size_t i = 0; i < folded.size(); ++i) differing += folded[i] != asWritten[i];
        EXPECT_EQ(differing, 0u) << "of " << folded.size() << " bytes";
        if (frame.moves) {
            size_t moved = 0;
            for (size_t i = 0; i < folded.size(); ++i) moved += folded[i] != rest[i];
            EXPECT_GT(moved, 0u);
        }
    }
}

// The glitch pass with its block's values carried by the vertex program (the
// values written whole, so known to the device, with the zero inputs folded
// in): the bytes of the program that reads its block. Values written through a
// mapping are not known, and the program reads its block.
TEST_F(GlitchZeroInputsPixelTest, TheProgramWithItsBlockCarriedDrawsTheSamePixels) {
    // The two buffers serve all sizes and frames, since the block's size does not depend on the
    // target. They are refilled before each draw.
    GpuRef<IGpuBuffer> mapped = Block(GpuUsage::Dynamic);
    GpuRef<IGpuBuffer> written = Block(GpuUsage::Default);
    ASSERT_TRUE(mapped && written);
    // The test's size, and the game's: its 384 x 216 picture over a 1280 x 720 window.
    struct Size {
        uint32_t w, h, pictureW, pictureH;
    };
    // The larger size has a different ratio of picture to window and many more pixel centres, so
    // coordinates that differ by a rounding step have more chances to pick another texel.
    for (const Size size : {Size{kW, kH, kPictureW, kPictureH}, Size{1280, 720, 384, 216}}) {
        for (const GlitchInputs& frame : kGlitchFrames) {
            SCOPED_TRACE(frame.name);
            SCOPED_TRACE(size.w);
            GpuRef<IGpuTexture2D> picture = Texture(size.pictureW, size.pictureH, 7);
            ASSERT_TRUE(picture);
            const std::vector<uint8_t> bytes = BlockBytes(frame);
            std::vector<uint8_t> images[2][2];  // [carried][values known]
            for (int carried = 0; carried < 2; ++carried) {
                // Chosen before the program is set up and drawn, so both draws of this pass run
                // under one setting.
                GlProgram_SetCarriedBlocks(carried == 1);
                GlTarget target;
                ASSERT_NO_FATAL_FAILURE(UseGlitchProgram(&target, size.w, size.h));
                GpuMappedSubresource m;
                ASSERT_EQ(GPU_OK, context->Map(mapped.Get(), 0, GpuMap::WriteDiscard, 0, &m));
                std::memcpy(m.data, bytes.data(), bytes.size());
                context->Unmap(mapped.Get(), 0);
                // Read again in each pass because the counter runs on across frames and sizes;
                // only its change within the pass counts.
                const uint64_t before = GlProgram_CarriedDraws();
                images[carried][0] = DrawWith(mapped.Get(), picture.Get(), target);
                EXPECT_EQ(GlProgram_CarriedDraws(), before) << "values unknown";
                context->UpdateSubresource(written.Get(), 0, nullptr, bytes.data(), 0, 0);
                images[carried][1] = DrawWith(written.Get(), picture.Get(), target);
                // Checks both directions: with carrying off the counter must stay put even though
                // the values are known, and with it on the counter must rise.
                EXPECT_EQ(GlProgram_CarriedDraws() > before, carried == 1) << "values known";
            }
            // Compares carrying off with carrying on for the same kind of buffer. For known = 0
            // neither picture was carried, which shows that the switch alone changes nothing;
            // known = 1 sets the carried values against the block read.
            for (int known = 0; known < 2; ++known) {
                // Equal sizes are asserted first because the loop below indexes both pictures by
                // the length of one.
                ASSERT_EQ(images[0][known].size(), images[1][known].size());
                const std::vector<uint8_t>& asRead = images[0][known];
                const std::vector<uint8_t>& carried = images[1][known];
                size_t differing = 0;
                for (size_t i = 0; i < asRead.size(); ++i) differing += asRead[i] != carried[i];
                EXPECT_EQ(differing, 0u) << (known ? "values known" : "values unknown");
            }
        }
    }
}

}  // namespace
