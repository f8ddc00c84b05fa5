#version 330 core
// Vertex program of the glitch pass: position through the engine's world-view-
// projection matrix, colour and texture coordinate handed on.
layout(std140, row_major) uniform Matrices_b0 { mat4 qx_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Color;
in vec2 in_TexCoord;
out vec4 v_colour;
out vec2 v_texcoord;
void main() {
    gl_Position = vec4(in_Position, 1.0) * qx_Matrices[4];
    gl_Position.y = -gl_Position.y;
    v_colour = in_Color;
    v_texcoord = in_TexCoord;
}
