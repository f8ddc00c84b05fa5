// The built-in shader programs of the vertex batch, in GLSL 330: the colour
// pair (position, colour), the textured pair (position, colour, texture
// coordinate) and the unlit and lit pairs of the 36-byte format. Every vertex
// program transforms by the world-view-projection matrix and computes the fog
// value; the lit one adds eight directional and eight point lights; the full
// pixel programs apply the alpha test and blend towards the fog colour, the
// plain ones (drawn while both are off) only colour and sample.
#include "engine/graphics/vertex_builder.h"

namespace {

// Holds GLSL sources as constant strings and hands them out by index or flag. The full programs
// join a shared preamble macro to their own text at compile time, so an edit to a preamble reaches
// all the programs built on it. The stages meet by name through v_colour, v_texcoord and v_fog, so
// a name or type changed in one stage must change in the other. The uniform blocks use std140, so
// the data supplied for them must keep the same member order and offsets. The returned pointers
// lead to static text and stay valid for the whole run.
#define VB_VS_COMMON                                                                          \
    "#version 330 core\n"                                                                     \
    "layout(std140, row_major) uniform ModelViewProjectionConstantBuffer_b0 {\n"              \
    "    mat4 worldmat;\n"                                                                    \
    "    mat4 worldviewmat;\n"                                                                \
    "    mat4 worldviewprojmat;\n"                                                            \
    "};\n"                                                                                    \
    "layout(std140, row_major) uniform MaterialConstantBuffer_b1 {\n"                         \
    "    int lightingenable;\n"                                                               \
    "    int fogenable;\n"                                                                    \
    "    float fogstart;\n"                                                                   \
    "    float rcpfogrange;\n"                                                                \
    "};\n"                                                                                    \
    "float FogValue(vec4 p) {\n"                                                              \
    "    if (fogenable == 0) return 0.0;\n"                                                   \
    "    return ((p * worldviewmat).z - fogstart) * rcpfogrange;\n"                           \
    "}\n"

// The block is 32 bytes: the fog switch and three colour floats fill the first 16, and ps_pad
// completes the second 16. Finish() discards a pixel whose alpha equals the reference as well as
// one below it: at a reference of 0.5, alpha 0.5 is dropped. The fog value is clamped here, per
// pixel, because clamping it at the vertices would bend its even change across a triangle. Fog
// leaves alpha alone.
#define VB_PS_COMMON                                                                          \
    "#version 330 core\n"                                                                     \
    "layout(std140, row_major) uniform PixelMaterialConstantBuffer_b0 {\n"                    \
    "    int ps_fogenable;\n"                                                                 \
    "    float ps_fogcol_r;\n"                                                                \
    "    float ps_fogcol_g;\n"                                                                \
    "    float ps_fogcol_b;\n"                                                                \
    "    int ps_alphatestenable;\n"                                                           \
    "    float ps_alpharef;\n"                                                                \
    "    vec2 ps_pad;\n"                                                                      \
    "};\n"                                                                                    \
    "out vec4 out_Target;\n"                                                                  \
    "vec4 Finish(vec4 c, float fog) {\n"                                                      \
    "    if (ps_alphatestenable != 0 && ps_alpharef >= c.a) discard;\n"                      \
    "    if (ps_fogenable != 0) {\n"                                                          \
    "        vec3 fogcol = vec3(ps_fogcol_r, ps_fogcol_g, ps_fogcol_b);\n"                    \
    "        c.rgb = c.rgb + clamp(fog, 0.0, 1.0) * (fogcol - c.rgb);\n"                      \
    "    }\n"                                                                                 \
    "    return c;\n"                                                                         \
    "}\n"

// Vectors stand to the left of the matrices, so swapping a product's operands would apply the
// transpose. FogValue() works on view-space z: with fogstart 100 and a range of 400, rcpfogrange
// is 0.0025 and z 200 gives 0.25. The y flip comes last and mirrors the picture vertically; it
// also reverses the triangles' winding, which any culling state has to match. The texture
// coordinate is set to zero so that the output is defined.
const char kColourVS[] = VB_VS_COMMON
    "in vec3 in_POSITION0;\n"
    "in vec4 in_COLOR0;\n"
    "out vec4 v_colour;\n"
    "out vec2 v_texcoord;\n"
    "out float v_fog;\n"
    "void main() {\n"
    "    vec4 p = vec4(in_POSITION0, 1.0);\n"
    "    gl_Position = p * worldviewprojmat;\n"
    "    v_colour = in_COLOR0;\n"
    "    v_texcoord = vec2(0.0);\n"
    "    v_fog = FogValue(p);\n"
    "    gl_Position.y = -gl_Position.y;\n"
    "}\n";

// Same transform, fog and y flip as kColourVS; the texture coordinate passes through unchanged, so
// any scaling of it has to happen before the vertices arrive.
const char kTexturedVS[] = VB_VS_COMMON
    "in vec3 in_POSITION0;\n"
    "in vec4 in_COLOR0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "out vec4 v_colour;\n"
    "out vec2 v_texcoord;\n"
    "out float v_fog;\n"
    "void main() {\n"
    "    vec4 p = vec4(in_POSITION0, 1.0);\n"
    "    gl_Position = p * worldviewprojmat;\n"
    "    v_colour = in_COLOR0;\n"
    "    v_texcoord = in_TEXCOORD0;\n"
    "    v_fog = FogValue(p);\n"
    "    gl_Position.y = -gl_Position.y;\n"
    "}\n";

// The vertex colour passes through as it is, and the normal has no influence on the result;
// lighting belongs to kLitVS.
const char kUnlitVS[] = VB_VS_COMMON
    "in vec3 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "in vec4 in_COLOR0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "out vec4 v_colour;\n"
    "out vec2 v_texcoord;\n"
    "out float v_fog;\n"
    "void main() {\n"
    "    vec4 p = vec4(in_POSITION0, 1.0);\n"
    "    gl_Position = p * worldviewprojmat;\n"
    "    v_colour = in_COLOR0;\n"
    "    v_texcoord = in_TEXCOORD0;\n"
    "    v_fog = FogValue(p);\n"
    "    gl_Position.y = -gl_Position.y;\n"
    "}\n";

// A Light takes 32 bytes in std140, so the point lights start at 16 + 8 * 32 = 272 and the block
// ends at 528. All sixteen slots are summed, so an idle one needs a black colour, or range 0 for a
// point light. A directional light keeps its direction of travel in position. Point lights do not
// fade with distance: at range 100 a vertex 99 away is lit by angle alone, and one at 100 gets
// nothing. Ambient is added after the vertex colour: 0.5 * 0.8 + 0.2 = 0.6.
const char kLitVS[] = VB_VS_COMMON
    "struct Light {\n"
    "    vec3 position;\n"
    "    float range;\n"
    "    vec4 colour;\n"
    "};\n"
    "layout(std140, row_major) uniform LightingConstantBuffer_b2 {\n"
    "    vec4 ambientcol;\n"
    "    Light m_dirlights[8];\n"
    "    Light m_pointlights[8];\n"
    "};\n"
    "in vec3 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "in vec4 in_COLOR0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "out vec4 v_colour;\n"
    "out vec2 v_texcoord;\n"
    "out float v_fog;\n"
    "vec4 ApplyLights(vec4 p, vec3 normal, vec4 colour) {\n"
    "    vec3 N = normalize(normal * mat3(worldmat));\n"
    "    vec3 P = (p * worldmat).xyz;\n"
    "    vec3 sum = vec3(0.0);\n"
    "    for (int i = 0; i < 8; ++i) {\n"
    "        sum += max(dot(-N, m_dirlights[i].position), 0.0) * m_dirlights[i].colour.rgb;\n"
    "    }\n"
    "    for (int i = 0; i < 8; ++i) {\n"
    "        vec3 d = P - m_pointlights[i].position;\n"
    "        float len = length(d);\n"
    "        float lit = 0.0;\n"
    "        if (len < m_pointlights[i].range) lit = max(dot(-N, d / len), 0.0);\n"
    "        sum += lit * m_pointlights[i].colour.rgb;\n"
    "    }\n"
    "    return vec4(min(sum * colour.rgb + ambientcol.rgb, vec3(1.0)), colour.a);\n"
    "}\n"
    "void main() {\n"
    "    vec4 p = vec4(in_POSITION0, 1.0);\n"
    "    gl_Position = p * worldviewprojmat;\n"
    "    v_colour = lightingenable != 0 ? ApplyLights(p, in_NORMAL0, in_COLOR0) : in_COLOR0;\n"
    "    v_texcoord = in_TEXCOORD0;\n"
    "    v_fog = FogValue(p);\n"
    "    gl_Position.y = -gl_Position.y;\n"
    "}\n";

// The alpha test sees the vertex colour's own alpha, since no texture takes part.
const char kColourPS[] = VB_PS_COMMON
    "in vec4 v_colour;\n"
    "in vec2 v_texcoord;\n"
    "in float v_fog;\n"
    "void main() {\n"
    "    out_Target = Finish(v_colour, v_fog);\n"
    "}\n";

// Colour and texel are multiplied before Finish(), so the alpha test sees the product: vertex
// alpha 0.5 and texel alpha 0.8 give 0.4, which a reference of 0.45 discards.
const char kTexturedPS[] = VB_PS_COMMON
    "uniform sampler2D simpleTexture_s0;\n"
    "in vec4 v_colour;\n"
    "in vec2 v_texcoord;\n"
    "in float v_fog;\n"
    "void main() {\n"
    "    out_Target = Finish(v_colour * texture(simpleTexture_s0, v_texcoord), v_fog);\n"
    "}\n";

// Without fog and alpha test: the same pixels with nothing to branch on, which
// a software rasteriser shades several times faster.
const char kPlainColourPS[] =
    "#version 330 core\n"
    "in vec4 v_colour;\n"
    "out vec4 out_Target;\n"
    "void main() {\n"
    "    out_Target = v_colour;\n"
    "}\n";

// Matches kTexturedPS only while fog and alpha test are both off, when Finish() returns its colour
// unchanged. It reads no v_fog; a vertex output that the pixel stage does not declare still links.
const char kPlainTexturedPS[] =
    "#version 330 core\n"
    "uniform sampler2D simpleTexture_s0;\n"
    "in vec4 v_colour;\n"
    "in vec2 v_texcoord;\n"
    "out vec4 out_Target;\n"
    "void main() {\n"
    "    out_Target = v_colour * texture(simpleTexture_s0, v_texcoord);\n"
    "}\n";

// The plain textured program for white vertices under an affine transform:
// the colour is exactly 1 at every pixel, so the texel is the result, and the
// colour's interpolation and product drop out of the rasteriser's work.
const char kWhiteTexturedPS[] =
    "#version 330 core\n"
    "uniform sampler2D simpleTexture_s0;\n"
    "in vec2 v_texcoord;\n"
    "out vec4 out_Target;\n"
    "void main() {\n"
    "    out_Target = texture(simpleTexture_s0, v_texcoord);\n"
    "}\n";

}  // namespace

// Any index outside 0 to 3 gives null, so a caller that loops or computes the index must check the
// result.
const char* VertexBuilder_BuiltinVertexSource(int index) {
    switch (index) {
        case 0: return kColourVS;
        case 1: return kTexturedVS;
        case 2: return kUnlitVS;
        case 3: return kLitVS;
        default: return nullptr;
    }
}

// Every index but 0 gets the textured program, so the index of a vertex source also picks its
// partner here: 1, 2 and 3 share one pixel source.
const char* VertexBuilder_BuiltinPixelSource(int index) { return index == 0 ? kColourPS : kTexturedPS; }

// The caller has to choose between these and the full sources by the current fog and alpha test
// state, as the plain ones ignore both.
const char* VertexBuilder_BuiltinPlainPixelSource(bool textured) { return textured ? kPlainTexturedPS : kPlainColourPS; }

// Vertex colours have no effect in this program: a red vertex would draw the bare texel, so the
// caller must know that every vertex is opaque white.
const char* VertexBuilder_BuiltinWhitePixelSource() { return kWhiteTexturedPS; }
