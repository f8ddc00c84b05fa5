#version 330 core
// Glitch pixel program: scrolling line shifts, jumbled blocks, a shifted and
// dispersed colour channel split, grain from a tiling noise texture and a
// small shake, all scaled by the overall intensity.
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

// A value of the noise texture in 0..1 at a point given in texels.
float noiseAt(vec2 texel) { return texture(noiseTexture_s1, texel / 256.0).r; }

void main() {
    vec2 uv = v_texcoord;
    vec2 pixel = uv * max(resolution, vec2(1.0));
    float seconds = time / 60.0;

    // Line shift: rows of lineResolution screen heights slide sideways.
    float rows = max(1.0, 1.0 / max(lineResolution, 0.000001));
    float row = floor(uv.y * rows + seconds * lineSpeed * 10.0);
    float rowNoise = noiseAt(vec2(row * 7.0 + rngSeed, floor(seconds * lineSpeed * 60.0)));
    uv.x += (rowNoise - 0.5) * lineShift * intensity;
    // The drift's wave adds exactly nothing while the drift is 0.
    if (lineDrift != 0.0) uv.x += sin(uv.y * 40.0 + seconds * 3.0) * lineDrift * 0.01 * intensity;
    uv.y += (rowNoise - 0.5) * lineVertShift * 0.1 * intensity;

    // Jumble: blocks swap with a neighbour now and then; never while the
    // jumbleness is 0 or less, as no noise value lies below 0.
    if (jumbleness > 0.0) {
        float blocks = max(1.0, jumbleResolution * 64.0);
        vec2 block = floor(uv * blocks);
        float blockNoise = noiseAt(block * 13.0 + floor(seconds * jumbleSpeed * 60.0) + randomValues.xy * 255.0);
        if (blockNoise < jumbleness * 0.25) uv += (vec2(noiseAt(block + 3.0), noiseAt(block + 5.0)) - 0.5) * jumbleShift;
    }

    // Shake: the whole picture trembles.
    uv += (randomValues.yz - 0.5) * shakiness * 0.02 * intensity;

    // Channel split: red and blue sampled apart, the split widening smoothly
    // from the middle of the picture towards its sides as a lens disperses
    // colour; the same on every row, so a thin stroke splits into clean
    // coloured copies rather than fraying row by row.
    float spread = (channelShift + dispersion * abs(v_texcoord.x - 0.5) * 4.0) * intensity;
    vec4 base = texture(qx_BaseTexture_s0, uv);
    float red = texture(qx_BaseTexture_s0, uv + vec2(spread, 0.0)).r;
    float blue = texture(qx_BaseTexture_s0, uv - vec2(spread, 0.0)).b;
    vec4 picture = vec4(red, base.g, blue, base.a);

    // Grain from the noise texture, moving with the random values.
    float grain = noiseAt(pixel + randomValues.xz * 256.0) - 0.5;
    picture.rgb += grain * noiseLevel * intensity * 2.0;

    colour = picture * v_colour;
}
