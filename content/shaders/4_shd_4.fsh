#version 330 core
// Shadow colour: where the light composite is dark, the shadow colour at the
// shadow strength; where it is bright, nothing. Drawn normally over the scene
// it darkens what no light reaches; drawn subtractively with (0, 0, 0, 1) it
// clears what lies in the dark.
layout(std140, row_major) uniform Shadow_b0 {
    vec4 shadow_color;
};
uniform sampler2D qx_BaseTexture_s0;
in vec4 v_colour;
in vec2 v_texcoord;
out vec4 colour;
void main() {
    vec4 light = texture(qx_BaseTexture_s0, v_texcoord);
    float brightness = clamp(max(light.r, max(light.g, light.b)), 0.0, 1.0);
    colour = vec4(shadow_color.rgb, shadow_color.a * (1.0 - brightness)) * v_colour;
}
