// Source gains and panning, speaker layouts and pan tables, channel mixing
// and the null device's pacing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/al_mixer.h"

using namespace zmal;

namespace {

// Checks the numbers the mixer works with: source gains and pitch, pan angles, speaker tables,
// channel mix gains and the null device's block count. The fixture holds a stereo device, a
// listener context and one source; tests change their fields directly and call Gains, which
// computes afresh from the current values. Fields keep their values between calls, so later checks
// in a test build on earlier settings.
struct GainsTest : ::testing::Test {
    GainsTest() { SpeakerSetup(&device); }
    ALCgains Gains(float gain = 1.0f) {
        ALCgains out;
        ComputeSourceGains(&source, &context, &device, gain, &out);
        return out;
    }
    void Place(float x, float y, float z) {
        source.position[0] = x;
        source.position[1] = y;
        source.position[2] = z;
    }
    ALCdevice_struct device;  // stereo
    ALCcontext context;
    ALCsource source;
};

TEST(PanAngleIndexTest, MapsDirectionsClockwiseFromAhead) {
    struct Case {
        float forward, right;
        int32_t row;
    };
    // A full turn is 512 rows, so a quarter turn to the right is 128. Ahead and left in equal
    // parts is 315 degrees, and 315 / 360 * 512 = 448. The direction 0,0 has no angle and must
    // still give a valid row, 0.
    for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 128}, Case{-1, 0, 256}, Case{0, -1, 384}, Case{1, -1, 448},
                          Case{0, 0, 0}}) {
        EXPECT_EQ(PanAngleIndex(c.forward, c.right), c.row) << c.forward << "," << c.right;
    }
}

TEST_F(GainsTest, DistanceModelsAttenuateAsTheirFormulasSay) {
    struct Case {
        uint32_t model;
        float distance, reference, maximum, rolloff;
        float attenuation;
    };
    // With reference 1 and rolloff 1, the inverse model at distance 4 gives 1 / (1 + 1 * (4 - 1))
    // = 0.25. Linear from 0 to 100 gives 1 - 50 / 100 = 0.5 at 50. The exponent model with rolloff
    // 2 gives 4 to the power -2, or 1/16.
    const Case cases[] = {
        {AL_NONE, 10, 1, 100, 1, 1.0f},
        {AL_INVERSE_DISTANCE, 4, 1, 100, 1, 0.25f},
        {AL_INVERSE_DISTANCE_CLAMPED, 4, 1, 100, 1, 0.25f},
        {AL_INVERSE_DISTANCE_CLAMPED, 400, 1, 100, 1, 0.01f},  // clamped at the max distance
        {AL_INVERSE_DISTANCE_CLAMPED, 4, 200, 100, 1, 1.0f},   // reference above the maximum
        {AL_LINEAR_DISTANCE, 50, 0, 100, 1, 0.5f},
        {AL_LINEAR_DISTANCE_CLAMPED, 150, 0, 100, 1, 0.0f},
        {AL_EXPONENT_DISTANCE, 4, 1, 100, 2, 1.0f / 16},
        {AL_EXPONENT_DISTANCE_CLAMPED, 0.5f, 1, 100, 2, 1.0f},  // clamped up to the reference
        {AL_INVERSE_DISTANCE_FADE, 100, 1, 100, 1, 0.0f},      // falls to zero at the max distance
        {AL_EXPONENT_DISTANCE_FADE, 100, 1, 100, 1, 0.0f},
        {AL_INVERSE_DISTANCE_FADE, 1, 1, 100, 1, 1.0f},
        {0xD0FF, 10, 1, 100, 1, 1.0f},  // unknown model
    };
    for (const Case& c : cases) {
        source.distanceModel = c.model;
        source.referenceDistance = c.reference;
        source.maxDistance = c.maximum;
        source.rolloffFactor = c.rolloff;
        // Without panning, channel 0 holds the bare attenuation.
        source.nonSpatial = true;
        Place(0, 0, -c.distance);
        EXPECT_NEAR(Gains().gains[0], c.attenuation, 1e-5) << std::hex << c.model << std::dec << " at " << c.distance;
    }
}

TEST_F(GainsTest, StereoPanningFollowsTheSourceAroundTheListener) {
    Place(0, 0, -10);  // ahead
    ALCgains g = Gains(0.5f);
    // Straight ahead each speaker gets 0.7071, the gain argument halves it and distance 10 leaves
    // a tenth: 0.7071 * 0.5 * 0.1 = 0.0354.
    EXPECT_NEAR(g.gains[0], 0.70710677f * 0.5f * 0.1f, 1e-6);
    EXPECT_NEAR(g.gains[1], g.gains[0], 1e-6);
    Place(10, 0, 0);  // right
    g = Gains();
    EXPECT_NEAR(g.gains[1], 0.1f, 1e-6);
    EXPECT_NEAR(g.gains[0], 0.0f, 1e-6);
    // At distance 0 there is no direction to pan by, so the power is split evenly: 1/sqrt(2)
    // squared is 0.5 for each of two speakers.
    Place(0, 0, 0);  // at the listener: every speaker alike
    g = Gains();
    EXPECT_NEAR(g.gains[0], 1.0f / std::sqrt(2.0f), 1e-6);
    EXPECT_NEAR(g.gains[1], 1.0f / std::sqrt(2.0f), 1e-6);
    EXPECT_EQ(g.gains[2], 0.0f);  // unused channels stay 0
}

TEST_F(GainsTest, ListenerOrientationTurnsTheScene) {
    // Facing +x with up +y, a source at +x is straight ahead.
    const float orientation[6] = {1, 0, 0, 0, 1, 0};
    std::copy(orientation, orientation + 3, context.listenerAt);
    std::copy(orientation + 3, orientation + 6, context.listenerUp);
    // With the listener at x 5, a source at x 15 is 10 ahead. Positions count from the listener,
    // not from the origin.
    context.listenerPosition[0] = 5;
    Place(15, 0, 0);
    ALCgains g = Gains();
    EXPECT_NEAR(g.gains[0], g.gains[1], 1e-6);
    EXPECT_GT(g.gains[0], 0.0f);
    // Right is forward cross up: +x cross +y is +z.
    Place(5, 0, 10);  // to the listener's right
    g = Gains();
    EXPECT_NEAR(g.gains[0], 0.0f, 1e-6);
}

TEST_F(GainsTest, NonSpatialSourceGetsTheClampedGainEverywhereAndNoDoppler) {
    source.nonSpatial = true;
    source.maxGain = 0.8f;
    source.velocity[2] = 100;
    context.listenerGain = 0.5f;
    // Far to one side, a spatial source would differ between left and right; equal gains show that
    // panning is skipped.
    Place(30, 0, 0);
    source.distanceModel = AL_NONE;
    // The order of steps shows in the result: 2.0 is first cut to the maximum of 0.8, then the
    // listener's 0.5 makes 0.4. With the listener gain applied first, 2.0 * 0.5 = 1.0 would be cut
    // to 0.8.
    const ALCgains g = Gains(2.0f);
    EXPECT_FLOAT_EQ(g.gains[0], 0.4f);
    EXPECT_FLOAT_EQ(g.gains[1], 0.4f);
    EXPECT_FLOAT_EQ(g.pitchFactor, 1.0f);
}

TEST_F(GainsTest, DopplerShiftsPitchOnlyForMovingNonRelativeSources) {
    Place(0, 0, -100);
    source.velocity[2] = 34.33f;  // toward the listener at a tenth of the speed of sound
    // 343.3 / (343.3 - 34.33) = 1 / 0.9, about 1.11, so an approaching source sounds higher.
    EXPECT_NEAR(Gains().pitchFactor, 1.0f / 0.9f, 1e-5);
    source.velocity[2] = 0;
    source.relative = true;
    Place(0, 0, 0);
    // A relative source moves along with the listener, so the listener's own velocity must not
    // shift its pitch.
    context.listenerVelocity[2] = -50;
    EXPECT_FLOAT_EQ(Gains().pitchFactor, 1.0f);
}

TEST_F(GainsTest, ConeReducesTheGainBehindTheSourceOnly) {
    Place(0, 0, -1);
    // With no distance model and no panning, the cone is the only thing that can change the gain.
    source.distanceModel = AL_NONE;
    source.direction[2] = 1;  // pointing at the listener
    source.coneInnerAngle = 90;
    source.coneOuterAngle = 180;
    source.coneOuterGain = 0.2f;
    source.nonSpatial = true;
    EXPECT_FLOAT_EQ(Gains().gains[0], 1.0f);
    // The listener is now 180 degrees off the source's axis, outside the outer cone, so the outer
    // gain of 0.2 applies in full.
    source.direction[2] = -1;  // pointing away
    EXPECT_FLOAT_EQ(Gains().gains[0], 0.2f);
    // The source still points away; only the full-circle cone brings the gain back to 1.
    source.coneInnerAngle = source.coneOuterAngle = 360;  // the default cone never reduces
    EXPECT_FLOAT_EQ(Gains().gains[0], 1.0f);
}

TEST(SpeakerSetupTest, StereoAndSurroundPanTables) {
    ALCdevice_struct stereo;
    SpeakerSetup(&stereo);
    // Rows follow PanAngleIndex: 0 is ahead, 128 right, 384 left. Ahead, 0.7071 squared twice adds
    // up to 1, which keeps the power constant.
    EXPECT_NEAR(stereo.pan[0][SPEAKER_FRONT_LEFT], 0.70710677f, 1e-6);
    EXPECT_NEAR(stereo.pan[0][SPEAKER_FRONT_RIGHT], 0.70710677f, 1e-6);
    EXPECT_NEAR(stereo.pan[128][SPEAKER_FRONT_RIGHT], 1.0f, 1e-6);
    EXPECT_NEAR(stereo.pan[384][SPEAKER_FRONT_LEFT], 1.0f, 1e-6);

    ALCdevice_struct surround;
    // The format has to be set before SpeakerSetup, which chooses the channels and the pan table
    // by it.
    surround.format = AL_FORMAT_51CHN32;
    SpeakerSetup(&surround);
    EXPECT_EQ(surround.channelCount, 6);
    const int32_t order[] = {SPEAKER_FRONT_LEFT, SPEAKER_FRONT_RIGHT, SPEAKER_FRONT_CENTRE,
                             SPEAKER_LFE,        SPEAKER_BACK_LEFT,   SPEAKER_BACK_RIGHT};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(surround.channelKinds[i], order[i]) << i;
    EXPECT_NEAR(surround.pan[0][SPEAKER_FRONT_CENTRE], 1.0f, 1e-6);
    // Directly to the right the sound falls between two speakers, with more in the back one but
    // the front one not silent.
    EXPECT_GT(surround.pan[128][SPEAKER_BACK_RIGHT], surround.pan[128][SPEAKER_FRONT_RIGHT]);
    EXPECT_GT(surround.pan[128][SPEAKER_FRONT_RIGHT], 0.0f);
    EXPECT_EQ(surround.pan[128][SPEAKER_LFE], 0.0f);
}

TEST(ChannelMixGainTest, StereoSourcesOnEachLayout) {
    struct Case {
        uint32_t format;
        int32_t kind;
        float left, right;
    };
    // left and right are the shares of the source's two channels that go into the one named
    // speaker.
    const Case cases[] = {
        {AL_FORMAT_MONO_FLOAT32, SPEAKER_FRONT_CENTRE, 0.707f, 0.707f},
        {AL_FORMAT_STEREO_FLOAT32, SPEAKER_FRONT_LEFT, 1.0f, 0.0f},
        {AL_FORMAT_QUAD32, SPEAKER_BACK_RIGHT, 0.0f, 1.0f},
        {AL_FORMAT_51CHN32, SPEAKER_FRONT_CENTRE, 0.707f, 0.707f},
        {AL_FORMAT_51CHN32, SPEAKER_LFE, 0.0f, 0.0f},
        {AL_FORMAT_61CHN32, SPEAKER_BACK_CENTRE, 0.707f, 0.707f},
        {AL_FORMAT_71CHN32, SPEAKER_SIDE_LEFT, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        ALCdevice_struct device;
        device.format = c.format;
        SpeakerSetup(&device);
        // The gain function takes a channel index, not a speaker kind. The search has no end test,
        // so each case must name a speaker its layout has.
        int32_t k = 0;
        while (device.channelKinds[k] != c.kind) ++k;
        EXPECT_FLOAT_EQ(ChannelMixGain(&device, 2, device.channelCount, 0, k), c.left) << std::hex << c.format;
        EXPECT_FLOAT_EQ(ChannelMixGain(&device, 2, device.channelCount, 1, k), c.right) << std::hex << c.format;
        // A one-channel source goes in at full gain in each case, the LFE one included.
        EXPECT_FLOAT_EQ(ChannelMixGain(&device, 1, device.channelCount, 0, k), 1.0f);
    }
}

TEST(NullDeviceTest, CatchesUpBlockByBlockAfterAStall) {
    // Times are in microseconds: 100000 is 4800 frames at 48000 Hz, three blocks of 1600. 33000 is
    // 1584 frames, short of one block, and 33334 just passes 1600. Only whole blocks count.
    EXPECT_EQ(NullDevice_BlocksDue(100000, 48000, 1600), 3);
    EXPECT_EQ(NullDevice_BlocksDue(33000, 48000, 1600), 0);
    EXPECT_EQ(NullDevice_BlocksDue(33334, 48000, 1600), 1);
}

}  // namespace
