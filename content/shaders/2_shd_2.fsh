#version 330 core
// One-axis (vertical) blur of the light composite: nine taps with Gaussian
// weights, spread over v_blur_intensity x 4 pixels on each side.
layout(std140, row_major) uniform Blur_b0 {
    vec2 v_resolution;
    float v_blur_intensity;
};
uniform sampler2D qx_BaseTexture_s0;
in vec4 v_colour;
in vec2 v_texcoord;
out vec4 colour;
void main() {
    const float weights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec2 step = vec2(0.0, 1.0 / max(v_resolution.y, 1.0)) * v_blur_intensity;
    vec4 sum = texture(qx_BaseTexture_s0, v_texcoord) * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(qx_BaseTexture_s0, v_texcoord + step * float(i)) * weights[i];
        sum += texture(qx_BaseTexture_s0, v_texcoord - step * float(i)) * weights[i];
    }
    colour = sum * v_colour;
}
