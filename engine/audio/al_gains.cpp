// Per-source gains: distance attenuation, cone, gain limits, doppler shift
// and panning over the device's speakers.
#include <algorithm>
#include <cmath>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/al_mixer.h"

namespace zmal {

namespace {

// Computes how loud a source is on each output channel and how far doppler shifts its pitch.
// ComputeSourceGains moves the source into listener space, combines distance, cone and gain limits
// into one gain, then spreads it over the speakers using the device's pan table and channel kinds,
// which SpeakerSetup must have filled. ChannelMixGain separately gives the fixed weight of a
// source channel in a device channel. Nothing here changes the source, context or device.
struct Vec3 {
    float x, y, z;
};

Vec3 Make(const float* v) { return {v[0], v[1], v[2]}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
Vec3 Normalise(Vec3 v) {
    const float length = Length(v);
    // A zero vector comes back unchanged, so a source at the listener or without a direction
    // yields a dot product of 0, not NaN.
    return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

// Returns the distance factor, falling back to 1 where a formula would divide by zero. With r = 1,
// f = 1 and d = 4, inverse gives 1/4; linear with m = 11 and d = 6 gives 0.5. Unclamped models can
// exceed 1 inside the reference distance; the caller's gain limits apply afterwards.
float Attenuation(const ALCsource* s, float distance) {
    const float r = s->referenceDistance;
    const float m = s->maxDistance;
    const float f = s->rolloffFactor;
    const float clamped = std::min(std::max(distance, r), m);
    auto inverse = [&](float d) {
        const float k = r + f * (d - r);
        return r > 0 && k > 0 ? r / k : 1.0f;
    };
    auto linear = [&](float d) { return m == r ? 1.0f : 1.0f - f * (std::min(d, m) - r) / (m - r); };
    auto exponent = [&](float d) { return d > 0 && r > 0 ? std::pow(d / r, -f) : 1.0f; };
    switch (s->distanceModel) {
    case AL_INVERSE_DISTANCE: return inverse(distance);
    case AL_INVERSE_DISTANCE_CLAMPED: return r > m ? 1.0f : inverse(clamped);
    case AL_LINEAR_DISTANCE: return linear(distance);
    case AL_LINEAR_DISTANCE_CLAMPED: return r > m ? 1.0f : linear(clamped);
    case AL_EXPONENT_DISTANCE: return exponent(distance);
    case AL_EXPONENT_DISTANCE_CLAMPED: return r > m ? 1.0f : exponent(clamped);
    case AL_INVERSE_DISTANCE_FADE: {
        if (r >= m || !(r > 0)) return 1.0f;
        const float d = clamped;
        const float k = r + f * (d - r);
        // The power term is 1 at the reference distance and 0 at the maximum, so the sound fades
        // out completely there.
        return k > 0 ? std::pow((m - d) / (m - r), d / m) * (r / k) : 1.0f;
    }
    case AL_EXPONENT_DISTANCE_FADE: {
        if (r >= m || !(r > 0)) return 1.0f;
        const float d = clamped;
        return std::pow((m - d) / (m - r), d / m) * std::pow(d / r, -f);
    }
    default: return 1.0f;
    }
}

// Keeps speeds below lim so that, for positive k, the doppler divisor stays above zero: with lim
// 343.3, a speed of 400 becomes 342.3.
float LimitSpeed(float v, float lim) {
    if (v >= lim) return lim - 1.0f;
    if (v <= -lim) return 1.0f - lim;
    return v;
}

}  // namespace

// Maps a direction to a pan row without trigonometry. Forward 1, right 1 gives 64; forward -1,
// right 0 gives 256. A tiny negative right can give 512, which the final modulo wraps to 0.
int32_t PanAngleIndex(float forward, float right) {
    const float f = std::fabs(forward);
    const float r = std::fabs(right);
    int32_t e = f + r > 0 ? static_cast<int32_t>(r * 128.0f / (f + r) + 0.5f) : 0;
    if (forward < 0) e = 256 - e;
    if (right < 0) e = 512 - e;
    return ((e % 512) + 512) % 512;
}

void ComputeSourceGains(const ALCsource* s, const ALCcontext* c, const ALCdevice_struct* device, float g,
                        ALCgains* out) {
    Vec3 p, v, l, d;
    if (s->relative) {
        p = Make(s->position);
        v = Make(s->velocity);
        l = {0, 0, 0};
        d = Make(s->direction);
    } else {
        const Vec3 at = Normalise(Make(c->listenerAt));
        const Vec3 up = Normalise(Make(c->listenerUp));
        const Vec3 right = Normalise(Cross(at, up));
        // Listener space has x right, y up and z backward, hence the -z passed as forward to
        // PanAngleIndex below.
        auto toListener = [&](Vec3 w) { return Vec3{Dot(w, right), Dot(w, up), -Dot(w, at)}; };
        p = toListener(Sub(Make(s->position), Make(c->listenerPosition)));
        v = toListener(Make(s->velocity));
        l = toListener(Make(c->listenerVelocity));
        d = toListener(Make(s->direction));
    }
    const float distance = Length(p);
    const Vec3 toward = Normalise(Vec3{-p.x, -p.y, -p.z});
    d = Normalise(d);

    float a = Attenuation(s, distance) * g;
    float cone = 1.0f;
    // Rounding can push the dot product just past 1, where acos returns NaN, hence the clamp.
    const float angle = std::acos(std::clamp(Dot(toward, d), -1.0f, 1.0f)) * 180.0f / 3.1415927f;
    const float ci = s->coneInnerAngle;
    const float co = s->coneOuterAngle;
    if (angle >= ci && angle <= co) {
        // With inner 60, outer 120 and outer gain 0.2, an angle of 90 gives 1 + 0.5 * -0.8 = 0.6.
        if (co > ci) cone = 1.0f + (angle - ci) / (co - ci) * (s->coneOuterGain - 1.0f);
    } else if (angle > co) {
        cone = s->coneOuterGain;
    }
    // Listener gain comes after the limits, so a source's minimum gain cannot hold it audible when
    // the listener is at 0.
    const float gain = std::max(std::min(cone * a, s->maxGain), s->minGain) * c->listenerGain;

    std::fill(out->gains, out->gains + 9, 0.0f);
    const int32_t channels = std::clamp(device->channelCount, 1, 9);
    if (s->nonSpatial) {
        for (int32_t i = 0; i < channels; ++i) out->gains[i] = gain;
        out->pitchFactor = 1.0f;
        return;
    }
    const float k = s->dopplerFactor * c->dopplerFactor;
    if (k == 0.0f) {
        out->pitchFactor = 1.0f;
    } else {
        const float sound = c->speedOfSound * c->dopplerVelocity;
        const float lim = sound / k;
        const float vs = LimitSpeed(Dot(toward, v), lim);
        const float vl = LimitSpeed(Dot(toward, l), lim);
        // Both speeds are measured from source towards listener: an approaching source raises the
        // pitch, a retreating listener lowers it. At k = 1, approaching at a tenth of the speed of
        // sound gives 1 / 0.9 = 1.11.
        out->pitchFactor = (sound - vl * k) / (sound - vs * k);
    }
    const float scale = std::max(distance, s->referenceDistance);
    float x = p.x, z = p.z;
    if (scale > 0) {
        x /= scale;
        z /= scale;
    }
    const int32_t row = PanAngleIndex(-z, x);
    const float w = std::sqrt(x * x + z * z);
    // Inside the reference distance, or with height, w drops below 1 and the rest spreads evenly.
    // On quad, a source ahead at half that distance has w = 0.5 and omni = 0.25, so each front
    // speaker gets 0.5 * 0.707 + 0.25 = 0.60.
    const float omni = (1.0f - w) / std::sqrt(float(channels));
    for (int32_t i = 0; i < channels; ++i) {
        const int32_t kind = device->channelKinds[i];
        out->gains[i] = kind == SPEAKER_LFE ? gain : (w * device->pan[row][kind] + omni) * gain;
    }
}

// Weights source channel j in device channel k; for stereo, j = 0 is left and other values are
// right. On six channels, left feeds front left and back left at 1, centre at 0.707 and the LFE at
// 0.
float ChannelMixGain(const ALCdevice_struct* device, int32_t sourceChannels, int32_t deviceChannels, int32_t j,
                     int32_t k) {
    if (sourceChannels == 1) return 1.0f;
    if (sourceChannels != 2) return 0.0f;
    if (deviceChannels == 1) return 0.707f;
    const int32_t kind = device->channelKinds[k];
    const bool left = j == 0;
    if (deviceChannels == 2) {
        return (left && kind == SPEAKER_FRONT_LEFT) || (!left && kind == SPEAKER_FRONT_RIGHT) ? 1.0f : 0.0f;
    }
    if (deviceChannels != 4 && deviceChannels != 6 && deviceChannels != 7 && deviceChannels != 8) return 0.0f;
    if (left && (kind == SPEAKER_FRONT_LEFT || kind == SPEAKER_BACK_LEFT)) return 1.0f;
    if (!left && (kind == SPEAKER_FRONT_RIGHT || kind == SPEAKER_BACK_RIGHT)) return 1.0f;
    if (deviceChannels >= 6 && kind == SPEAKER_FRONT_CENTRE) return 0.707f;
    if (deviceChannels == 7 && kind == SPEAKER_BACK_CENTRE) return 0.707f;
    if (deviceChannels == 8 && ((left && kind == SPEAKER_SIDE_LEFT) || (!left && kind == SPEAKER_SIDE_RIGHT))) {
        return 0.5f;
    }
    return 0.0f;
}

}  // namespace zmal
