// Runs of consecutive passes over one target drawn as one (internal to
// platform/gpu/gl): each pass's programs renamed into one program that reads
// the target's texel once by framebuffer fetch, runs every pass's program and
// blends each result over the running bytes as a software rasteriser's 8-bit
// blend does (gl_shader_run_text.cpp), and the programs made of them
// (gl_draw_run.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/gl/gl_draw_checks.h"

// Texture units and block binding points of a run's program, past the ones
// the context binds (units 0-7, blocks at stage * 16 + slot) and below the
// device's scratch unit 15.
constexpr GLuint kGlRunFirstUnit = 8, kGlRunLastUnit = 14;
constexpr GLuint kGlRunFirstBlock = 32;

// The texts of one pass: its programs as linked, and its blend.
struct GlRunPassText {
    const std::string* vertex;
    const std::string* pixel;
    GlBlendKind blend;
};
struct GlRunTexts {
    std::string vertex, pixel;
};
// The texts of a program that draws `passes` (two or more) in one pass over
// an RGBA8 target: each pass's texts with every name it declares or uses
// (not GLSL's own, not a member after a dot, not inside a layout qualifier)
// given the pass's prefix (GlShader_RunName), its pixel program's colour
// output made a plain global and each `discard` a flag that leaves the
// running value as it is; the vertex program runs every pass's main (the
// passes' positions are the same), the pixel program reads the target's bytes
// once, runs each pass's main, converts its colour to the bytes an RGBA8
// target would store and blends them over the running bytes as the
// rasteriser's 8-bit blend does, and writes the result with blending off.
// False (and `out` empty) for a blend of another kind, a text that is not
// GLSL 330 or uses another preprocessor directive than `#define`, a pixel
// program without exactly one plain `out vec4`, one that writes depth or has
// an `inout`, flat or centroid input, a layout qualifier with a location or
// binding, a built-in name other than gl_Position, gl_FragCoord,
// gl_FrontFacing, gl_VertexID and gl_InstanceID, or a name with the prefix.
bool GlShader_RunTexts(const std::vector<GlRunPassText>& passes, GlRunTexts* out);
// The name `name` of pass `pass` takes in a run's program, and back: false
// when `renamed` is no such name.
std::string GlShader_RunName(size_t pass, const std::string& name);
bool GlShader_RunPassOf(const std::string& renamed, size_t* pass, std::string* name);

// A run's linked program: the programs of its passes with their blends, the
// serials of their shaders (it goes with any of them), the first input
// location of each pass, and which pass's block or sampler slot each of its
// binding points (kGlRunFirstBlock + i) and units (kGlRunFirstUnit + i) takes.
struct GlRunProgram {
    GLuint name = 0;
    bool linked = false;
    std::vector<const GlProgram*> passes;
    std::vector<GlBlendKind> blends;
    std::vector<uint64_t> serials;
    std::vector<GLuint> firstInput;
    struct Binding {
        uint32_t pass, stage, slot;
        GLint dataSize;
    };
    std::vector<Binding> blocks, samplers;
};
// The run program of `count` passes' programs with their blends, made on
// first use; null when it cannot be made (remembered, not tried again).
GlRunProgram* GlRun_Program(CGlShared& shared, const GlProgram* const* passes, const GlBlendKind* blends,
                            size_t count);
// Frees the run programs made with the shader of `serial` (every one when
// 0), their GL programs too when the context is `current`.
void GlRun_Forget(CGlShared& shared, uint64_t serial, bool current);
// Passes drawn as part of a run (all devices), and the switch tests turn it off with.
uint64_t GlContext_RunDraws();
void GlContext_SetDrawRuns(bool on);
