#version 330 core
// Pass-through pixel program: the base texture times the vertex colour.
uniform sampler2D qx_BaseTexture_s0;
in vec4 v_colour;
in vec2 v_texcoord;
out vec4 colour;
void main() { colour = texture(qx_BaseTexture_s0, v_texcoord) * v_colour; }
