// Distance models with the falloff settings a developer can tune without
// limits: a reference or maximum distance of 0 or below and a negative
// factor still give finite, non-negative gains.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/al_mixer.h"

using namespace zmal;

namespace {

// Computes the gains of one source for 648 combinations of six distance models, four references,
// three maximums, three factors and three distances, and requires finite, non-negative gains on
// the device's channels. Exact values are not compared.
TEST(FalloffSettingsTest, EveryModelKeepsFiniteGainsForSettingsAtOrBelowZero) {
    ALCdevice_struct device;
    SpeakerSetup(&device);
    ALCcontext context;
    ALCsource source;
    const uint32_t models[] = {AL_INVERSE_DISTANCE,        AL_INVERSE_DISTANCE_CLAMPED, AL_LINEAR_DISTANCE,
                               AL_LINEAR_DISTANCE_CLAMPED, AL_EXPONENT_DISTANCE,        AL_EXPONENT_DISTANCE_CLAMPED};
    // Zero and negative settings are where a distance formula could divide by zero or raise a
    // negative ratio to a fractional power such as 1.1, which gives NaN.
    const float references[] = {64, 1, 0, -3};
    const float maximums[] = {160, 0, -5};
    const float factors[] = {1.1f, 0, -1.1f};
    const float distances[] = {0, 10, 500};
    for (uint32_t model : models)
        for (float r : references)
            for (float m : maximums)
                for (float f : factors)
                    for (float d : distances) {
                        source.distanceModel = model;
                        source.referenceDistance = r;
                        source.maxDistance = m;
                        source.rolloffFactor = f;
                        source.position[0] = 0;
                        source.position[1] = 0;
                        // The source lies straight ahead on the z axis, so its distance from the
                        // listener is d itself.
                        source.position[2] = -d;
                        ALCgains out;
                        ComputeSourceGains(&source, &context, &device, 1.0f, &out);
                        for (int k = 0; k < device.channelCount; ++k) {
                            // The first bad gain ends the test, so the message has to carry the
                            // whole combination.
                            ASSERT_TRUE(std::isfinite(out.gains[k]) && out.gains[k] >= 0)
                                << std::hex << model << std::dec << " r " << r << " m " << m << " f " << f << " d "
                                << d << " gain " << out.gains[k];
                        }
                    }
}

}  // namespace
