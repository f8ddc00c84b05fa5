// The effect kinds' signal processing against their formulas: gain and
// bit-crusher quantisation, the delay's echo offsets and feedback, biquad
// magnitudes at chosen frequencies, reverb onsets, the tremolo's LFO shapes,
// bypass, parameter ramps and the parameter mailbox under concurrent writes.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/audio_effect.h"
#include "engine/audio/audio_effect_kinds.h"

namespace {

// Runs effect objects directly on blocks of samples in memory and compares the result with values
// worked out by hand or by formula. Most tests build an effect from its parameter table with a few
// values replaced, push a signal through it and look at single output samples. An effect keeps its
// echoes, filter history and ramps between blocks, so successive calls on the same object continue
// one signal. Parameter updates made between two blocks show their effect in the second. Where old
// state would disturb a measurement, the test makes a new effect.
constexpr double kPi = 3.14159265358979323846;
constexpr float kRate = 48000.0f;  // no output device: effects run at 48 kHz

// The kind's default parameter values with some replaced.
std::vector<float> Values(int32_t kind, std::initializer_list<std::pair<int, float>> changes = {}) {
    const AudioEffectTable* table = AudioEffect_Table(kind);
    std::vector<float> values(AUDIO_EFFECT_MAX_PARAMS, 0.0f);
    for (int32_t i = 0; i < table->count; ++i) values[size_t(i)] = table->params[i].defaultValue;
    for (const auto& [index, value] : changes) values[size_t(index)] = value;
    return values;
}

// The temporary array lives until the create call has returned, no longer. Values given here hold
// from the first sample, while a later UpdateParameter on a smoothed parameter starts a glide, so
// the ramp tests set their starting point here.
std::shared_ptr<AudioEffect> Make(int32_t kind, std::initializer_list<std::pair<int, float>> changes = {}) {
    return AudioEffect_Create(kind, Values(kind, changes).data());
}

// The block is taken by value because Process works in place; the caller's input stays intact for
// comparison. Samples are interleaved, so 4 samples on 2 channels make 2 frames, and the size
// should be a multiple of the channel count.
std::vector<float> Apply(AudioEffect& effect, std::vector<float> block, uint64_t channels = 1) {
    effect.Process(block.data(), channels, block.size() / channels);
    return block;
}

// Mono only, and frames must be at least 1 because sample 0 is written without a check.
std::vector<float> Impulse(size_t frames, float height = 1.0f) {
    std::vector<float> block(frames, 0.0f);
    block[0] = height;
    return block;
}

// Steady-state gain in dB of a mono effect for a sine of `hz`; DC and the
// Nyquist frequency are measured with a constant and an alternating signal.
double MeasureDb(AudioEffect& effect, double hz) {
    // The first half second is left out so that the filter's transient has died away. The measured
    // second holds a whole number of cycles for any whole-number frequency, which keeps the sine
    // and cosine sums independent of each other.
    const size_t settle = 24000, measure = 48000;
    std::vector<float> in(settle + measure);
    for (size_t n = 0; n < in.size(); ++n) {
        if (hz == 0.0) {
            in[n] = 0.5f;
        } else if (hz == 24000.0) {
            // A sine at half the sample rate would be sampled at its zero crossings, giving
            // silence, so the sign is flipped on each frame instead.
            in[n] = (n & 1) != 0 ? -0.5f : 0.5f;
        } else {
            in[n] = float(0.5 * std::sin(2.0 * kPi * hz * double(n) / kRate));
        }
    }
    const std::vector<float> out = Apply(effect, in);
    // Once settled, these two outputs have constant magnitude, so the last sample is enough; fabs
    // drops the sign of the alternating one.
    if (hz == 0.0 || hz == 24000.0) return 20.0 * std::log10(std::fabs(out.back()) / 0.5);
    double s = 0.0, c = 0.0;
    for (size_t n = settle; n < in.size(); ++n) {
        const double phase = 2.0 * kPi * hz * double(n) / kRate;
        s += out[n] * std::sin(phase);
        c += out[n] * std::cos(phase);
    }
    const double amplitude = 2.0 * std::sqrt(s * s + c * c) / double(measure);
    return 20.0 * std::log10(amplitude / 0.5);
}

// --- gain --------------------------------------------------------------------------

TEST(GainEffectTest, ScalesEverySampleAndBypassLeavesThem) {
    auto half = Make(AUDIO_EFFECT_GAIN);  // default 0.5
    EXPECT_EQ(Apply(*half, {0.8f, -0.4f, 1.0f, 0.0f}, 2), (std::vector<float>{0.4f, -0.2f, 0.5f, 0.0f}));
    half->UpdateParameter(1, 0.0f);
    // The new gain holds from the first sample of the block: this kind has no ramp.
    EXPECT_EQ(Apply(*half, {0.8f, -0.4f}), (std::vector<float>{0.0f, 0.0f}));
    half->UpdateParameter(1, -3.0f);  // clamped to 0
    // Sent after the clamped write, so an output of 0 shows both that -3 became 0 and that the NaN
    // did not replace it.
    half->UpdateParameter(1, std::nanf(""));  // dropped
    EXPECT_EQ(Apply(*half, {0.8f}), (std::vector<float>{0.0f}));
    half->UpdateParameter(0, 1.0f);
    // With bypass on, a gain of 2 would still show as doubled samples if it were applied.
    half->UpdateParameter(1, 2.0f);
    EXPECT_EQ(Apply(*half, {0.8f, -0.4f}), (std::vector<float>{0.8f, -0.4f}));
    half->UpdateParameter(0, std::nanf(""));  // a NaN bypass counts as on
    EXPECT_TRUE(Apply(*half, {0.3f})[0] == 0.3f && half->Bypassed());
}

// --- bit-crusher ---------------------------------------------------------------------

TEST(BitcrusherEffectTest, QuantisesToTheLevelsOfASignedInteger) {
    struct Case {
        float resolution, gain, in, out;
    };
    // With r bits, positive samples are scaled by 2^(r-1) - 1 and negative ones by 2^(r-1), then
    // rounded and scaled back. For 0.5 at 16 bits, 0.5 x 32767 = 16383.5 rounds to 16384. For -0.3
    // at 2 bits, -0.3 x 2 = -0.6 rounds to -1, which gives -0.5.
    const Case cases[] = {
        {16, 1, 0.5f, 16384.0f / 32767.0f},     // positive: steps of 1/32767
        {16, 1, -0.3f, -9830.0f / 32768.0f},    // negative: steps of 1/32768
        {16, 1, 1.0f, 1.0f},
        {16, 1, -1.0f, -1.0f},
        {16, 10, 0.3f, 1.0f},                    // pre-gain, then clipped to 1
        {16, 10, -0.3f, -1.0f},
        {2, 1, 0.4f, 0.0f},                      // L = 2, Lp = 1
        {2, 1, 0.6f, 1.0f},
        {2, 1, -0.3f, -0.5f},
        {8, 1, 0.25f, 32.0f / 127.0f},           // round(31.75) = 32
    };
    for (const Case& c : cases) {
        // Factor 1 (index 2) captures each frame anew and mix 1 (index 4) removes the dry signal,
        // so the output is the quantised value alone.
        auto crusher = Make(AUDIO_EFFECT_BITCRUSHER, {{1, c.gain}, {2, 1}, {3, c.resolution}, {4, 1}});
        EXPECT_FLOAT_EQ(Apply(*crusher, {c.in})[0], c.out) << c.resolution << " " << c.gain << " " << c.in;
    }
}

// The channels carry opposite signs, so a sample held from the wrong channel would show at once.
TEST(BitcrusherEffectTest, HoldsEachCaptureForFactorFramesOnEveryChannel) {
    auto crusher = Make(AUDIO_EFFECT_BITCRUSHER, {{2, 3}, {3, 16}, {4, 1}});
    std::vector<float> in;
    for (int f = 0; f < 7; ++f) {
        in.push_back(0.1f * float(f + 1));
        in.push_back(-0.1f * float(f + 1));
    }
    const std::vector<float> out = Apply(*crusher, in, 2);
    for (int f = 0; f < 7; ++f) {
        // Integer division gives the frame of the last capture: for f = 5, 5 / 3 * 3 = 3, so the
        // expected value is frame 3's 0.4.
        const int held = f / 3 * 3;
        EXPECT_NEAR(out[size_t(2 * f)], 0.1f * float(held + 1), 1.0f / 32767) << f;
        EXPECT_NEAR(out[size_t(2 * f + 1)], -0.1f * float(held + 1), 1.0f / 32768) << f;
    }
}

// Mix moves in a straight line over 720 frames, while gain closes a fixed share of the remaining
// distance per frame. The two halves use separate effects, so that one ramp does not overlap the
// other.
TEST(BitcrusherEffectTest, MixRampsInEqualStepsAndGainApproachesExponentially) {
    // Resolution 2 turns 0.4 into 0: the output is (1 - mix) x 0.4.
    auto crusher = Make(AUDIO_EFFECT_BITCRUSHER, {{2, 1}, {3, 2}, {4, 0}});
    crusher->UpdateParameter(4, 1.0f);
    const std::vector<float> out = Apply(*crusher, std::vector<float>(800, 0.4f));
    // Sample k - 1 is the output after k ramp steps. For k = 72 the mix is 0.1 and the expected
    // output is 0.4 x 0.9 = 0.36.
    for (int k = 1; k <= 720; k += 71) EXPECT_NEAR(out[size_t(k - 1)], 0.4f * (1.0f - float(k) / 720.0f), 2e-5f) << k;
    // An exact comparison: the ramp has to land on its target of 1 and not stop a rounding error
    // short of it.
    EXPECT_EQ(out[799], 0.0f);
    // The largest allowed change is one ramp step, 0.4 / 720 or about 0.00056, so a jump anywhere
    // in the block fails, including where the ramp ends.
    for (size_t k = 1; k < out.size(); ++k) EXPECT_LE(std::fabs(out[k] - out[k - 1]), 0.4f / 720.0f + 1e-6f);

    auto smooth = Make(AUDIO_EFFECT_BITCRUSHER, {{1, 1}, {2, 1}, {3, 16}, {4, 1}});
    smooth->UpdateParameter(1, 0.5f);
    const std::vector<float> approach = Apply(*smooth, std::vector<float>(400, 0.5f));
    // The share of the distance left after one frame, about 0.99127 for a smoothing length of 720
    // frames.
    const double c = std::exp(-2.0 * kPi / 720.0);
    for (int k : {1, 10, 100, 399}) {
        // The gain starts at 1 and heads for 0.5. After one frame it is 0.5 + 0.5 x 0.9913 =
        // 0.9956, so the 0.5 input comes out near 0.4978.
        const double g = 0.5 + 0.5 * std::pow(c, k);
        // The output is also quantised to 16 bits, so two quantisation steps are allowed.
        EXPECT_NEAR(approach[size_t(k - 1)], 0.5 * g, 2.0 / 32767) << k;
    }
    // About 0.87 % of the remaining distance per frame.
    EXPECT_NEAR((approach[0] - 0.25) / 0.25, 1.0 - (2.0 * kPi / 720.0), 0.01);
}

TEST(BitcrusherEffectTest, BypassPassesSamplesWhileCaptureKeepsRunning) {
    auto crusher = Make(AUDIO_EFFECT_BITCRUSHER, {{0, 1}, {2, 4}, {3, 2}, {4, 1}});
    // Three frames of a hold of four pass in bypass, which leaves one frame before the next
    // capture is due.
    EXPECT_EQ(Apply(*crusher, {0.4f, 0.6f, 0.7f}), (std::vector<float>{0.4f, 0.6f, 0.7f}));
    crusher->UpdateParameter(0, 0.0f);
    // Frame 3 of the hold: still the value captured at frame 0 (0.4 -> 0).
    const std::vector<float> out = Apply(*crusher, {0.9f, 0.9f});
    // A hold counter that stood still during bypass would capture 0.9 on this frame and give 1.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 1.0f);  // frame 4 captures 0.9 -> 1
}

// --- delay -----------------------------------------------------------------------------

TEST(DelayEffectTest, EchoArrivesDPlusOneFramesLaterAndFeedbackHalvesEachRepeat) {
    // Half a second is D = 24000 frames at 48 kHz. Mix 1 keeps the dry impulse out of the output,
    // so frame 0 is silent too.
    auto line = Make(AUDIO_EFFECT_DELAY, {{1, 0.5f}, {2, 0}, {3, 1}});
    // The line is sized for the longest time of 5 seconds and not for the 0.5 set here: 5 x 48000
    // + 1 = 240001.
    EXPECT_EQ(static_cast<DelayEffect&>(*line).LineFrames(), 240001u);
    // The block runs past frame 48002, where a second repeat would fall, so the zero feedback is
    // tested as well.
    const std::vector<float> out = Apply(*line, Impulse(50000));
    for (size_t n = 0; n < out.size(); ++n) {
        if (n == 24001) {
            EXPECT_FLOAT_EQ(out[n], 1.0f);
        } else {
            ASSERT_EQ(out[n], 0.0f) << n;
        }
    }
    auto feedback = Make(AUDIO_EFFECT_DELAY, {{1, 0.001f}, {2, 0.5f}, {3, 1}});  // D = 48
    const std::vector<float> echoes = Apply(*feedback, Impulse(200));
    // Repeats are D + 1 = 49 frames apart, and each is the one before times the feedback of 0.5.
    EXPECT_NEAR(echoes[49], 1.0f, 1e-4f);
    EXPECT_NEAR(echoes[98], 0.5f, 1e-4f);
    EXPECT_NEAR(echoes[147], 0.25f, 1e-4f);
    EXPECT_NEAR(echoes[196], 0.125f, 1e-4f);
    // Frame 120 lies between the second and third repeats, so it has to be silent.
    EXPECT_NEAR(echoes[120], 0.0f, 1e-4f);
}

TEST(DelayEffectTest, TimeZeroIsOneFrameAndFractionsInterpolate) {
    std::vector<float> ramp(400);
    for (size_t n = 0; n < ramp.size(); ++n) ramp[n] = float(n);
    auto zero = Make(AUDIO_EFFECT_DELAY, {{1, 0}, {2, 0}, {3, 1}});
    const std::vector<float> late = Apply(*zero, ramp);
    // Starts at 1 because frame 0 has no earlier input to compare with.
    for (size_t n = 1; n < late.size(); ++n) ASSERT_EQ(late[n], float(n - 1)) << n;
    // D = 9.6 frames: a linear input comes out D + 1 frames later exactly.
    auto fraction = Make(AUDIO_EFFECT_DELAY, {{1, 0.0002f}, {2, 0}, {3, 1}});
    const std::vector<float> out = Apply(*fraction, ramp);
    // Starts at 20, after the first 10.6 frames in which the line still gives silence. At n = 20
    // the expected value is 9.4, which lies between two stored samples.
    for (size_t n = 20; n < out.size(); n += 37) EXPECT_NEAR(out[n], float(n) - 10.6f, 1e-3f) << n;
    // The half mix blends dry and wet.
    auto half = Make(AUDIO_EFFECT_DELAY, {{1, 0}, {2, 0}, {3, 0.5f}});
    EXPECT_FLOAT_EQ(Apply(*half, {2.0f, 4.0f})[1], 0.5f * 4.0f + 0.5f * 2.0f);
}

// Feeds a straight ramp, which turns the output level into a direct reading of the current delay.
TEST(DelayEffectTest, TimeChangeGlidesOver720Frames) {
    auto line = Make(AUDIO_EFFECT_DELAY, {{1, 0.2f}, {2, 0}, {3, 1}});
    std::vector<float> ramp(40000);
    // Steps of 0.25 are exact in a float over this range, so the delay read back is not blurred by
    // rounding of the input.
    for (size_t n = 0; n < ramp.size(); ++n) ramp[n] = float(n) * 0.25f;
    std::vector<float> first(ramp.begin(), ramp.begin() + 30000);
    // Lets the line fill well beyond the old delay of 9600 frames. The second block then goes on
    // with the same ramp, without a jump in the input.
    first = Apply(*line, first);
    line->UpdateParameter(1, 0.4f);
    std::vector<float> second(ramp.begin() + 30000, ramp.end());
    second = Apply(*line, second);
    // Output = (n - D - 1) / 4, so D can be read back at every frame.
    auto delayAt = [&](size_t k) { return double(30000 + k) - 1.0 - double(second[k]) * 4.0; };
    // The first frame after the write has already moved one step of 9600 / 720 = 13.33 frames.
    EXPECT_NEAR(delayAt(0), 9600.0 + 9600.0 / 720.0, 0.1);
    EXPECT_NEAR(delayAt(359), 9600.0 + 9600.0 * 360.0 / 720.0, 1.0);
    EXPECT_NEAR(delayAt(719), 19200.0, 1.0);
    EXPECT_NEAR(delayAt(5000), 19200.0, 0.1);
    // Comparing neighbours catches an uneven glide that the single points above would miss.
    for (size_t k = 1; k < 720; ++k) ASSERT_NEAR(delayAt(k) - delayAt(k - 1), 9600.0 / 720.0, 0.2) << k;
}

TEST(DelayEffectTest, BypassPassesDryAndTheBypassedMaterialStillEchoes) {
    auto line = Make(AUDIO_EFFECT_DELAY, {{0, 1}, {1, 0.001f}, {2, 0}, {3, 1}});
    const std::vector<float> dry = Apply(*line, Impulse(10));
    EXPECT_EQ(dry, Impulse(10));
    // The input from here on is silence, so the echo can come only from the impulse sent during
    // bypass, which shows that the line is written even then.
    line->UpdateParameter(0, 0.0f);
    const std::vector<float> after = Apply(*line, std::vector<float>(60, 0.0f));
    EXPECT_NEAR(after[39], 1.0f, 1e-4f);  // frame 49 of the whole signal
}

// --- biquad filters -----------------------------------------------------------------

TEST(BiquadEffectTest, MagnitudeAtChosenFrequenciesMatchesTheCookbookFilters) {
    struct Case {
        int32_t kind;
        float frequency, q, gain;
        double probeHz, expectedDb;
    };
    // About 3.52 dB; the constant below is about 12.04 dB.
    const double qDb = 20.0 * std::log10(1.5);
    const double fourDb = 20.0 * std::log10(4.0);
    // The probes sit where the exact gain is known without a formula for the whole curve: the
    // corner or centre frequency, 0 Hz and half the sample rate. A peak of gain 0.01 gives 20 x
    // log10(0.01) = -40 dB at its centre, and a shelf has full gain at its own end of the spectrum
    // and unity at the other.
    const Case cases[] = {
        {AUDIO_EFFECT_LPF2, 1000, 1.5f, 1, 1000, qDb},  // |H(w0)| = Q
        {AUDIO_EFFECT_LPF2, 1000, 1.5f, 1, 0, 0.0},
        {AUDIO_EFFECT_HPF2, 1000, 1.5f, 1, 1000, qDb},
        {AUDIO_EFFECT_HPF2, 1000, 1.5f, 1, 24000, 0.0},
        {AUDIO_EFFECT_HPF2, 10, 1.5f, 1, 1000, 0.0},     // a 10 Hz low cut leaves 1 kHz alone
        {AUDIO_EFFECT_PEAKEQ, 1500, 1, 0.01f, 1500, -40.0},
        {AUDIO_EFFECT_PEAKEQ, 3000, 4, 2, 3000, 20.0 * std::log10(2.0)},
        {AUDIO_EFFECT_PEAKEQ, 1500, 1, 1, 700, 0.0},
        {AUDIO_EFFECT_LOSHELF, 500, 1, 4, 0, fourDb},
        {AUDIO_EFFECT_LOSHELF, 500, 1, 4, 24000, 0.0},
        {AUDIO_EFFECT_HISHELF, 5000, 1, 4, 24000, fourDb},
        {AUDIO_EFFECT_HISHELF, 5000, 1, 4, 0, 0.0},
        {AUDIO_EFFECT_HISHELF, 5000, 1, 0.25f, 24000, -fourDb},
    };
    for (const Case& c : cases) {
        // A new filter for each case, so no history from the last probe reaches the next.
        auto filter = Make(c.kind, {{1, c.frequency}, {2, c.q}, {3, c.gain}});
        EXPECT_NEAR(MeasureDb(*filter, c.probeHz), c.expectedDb, 0.1)
            << "kind " << c.kind << " at " << c.probeHz << " Hz";
    }
}

TEST(BiquadEffectTest, HighPassRemovesAConstantAndPeakAtUnityIsIdentity) {
    auto lowCut = Make(AUDIO_EFFECT_HPF2, {{1, 10}, {2, 1.5f}});
    // A 10 Hz corner settles slowly, so a full second runs and just the last sample is checked.
    EXPECT_NEAR(Apply(*lowCut, std::vector<float>(48000, 0.5f)).back(), 0.0f, 1e-3f);
    // At gain 1 the numerator and denominator of a peaking filter are equal, so the output equals
    // the input apart from rounding.
    auto flat = Make(AUDIO_EFFECT_PEAKEQ, {{1, 1500}, {2, 1}, {3, 1}});
    std::vector<float> noise(1000);
    // A sine of 1.7 radians per frame stands in for noise and gives the same samples on each run.
    for (size_t n = 0; n < noise.size(); ++n) noise[n] = float(std::sin(double(n) * 1.7) * 0.9);
    const std::vector<float> out = Apply(*flat, noise);
    for (size_t n = 0; n < out.size(); ++n) ASSERT_NEAR(out[n], noise[n], 1e-5f) << n;
}

TEST(BiquadEffectTest, FrequencyIsHeldBetween10HzAndHalfTheRate) {
    auto low = Make(AUDIO_EFFECT_LPF2, {{1, 5}});
    EXPECT_FLOAT_EQ(static_cast<BiquadEffect&>(*low).Frequency(), 10.0f);
    low->UpdateParameter(1, 30000.0f);
    // The written value is picked up when a block is processed, so one sample has to run before
    // the frequency is read.
    Apply(*low, {0.0f});
    // At 48 kHz the ceiling is 20000, below half the rate, which is 24000.
    EXPECT_FLOAT_EQ(static_cast<BiquadEffect&>(*low).Frequency(), 20000.0f);
}

TEST(BiquadEffectTest, BypassedFilterKeepsItsStateSoResumingDoesNotClick) {
    auto steady = Make(AUDIO_EFFECT_LPF2, {{1, 300}});
    auto toggled = Make(AUDIO_EFFECT_LPF2, {{0, 1}, {1, 300}});
    std::vector<float> tone(4800);
    for (size_t n = 0; n < tone.size(); ++n) tone[n] = float(std::sin(2.0 * kPi * 440.0 * double(n) / kRate));
    // Both filters have to hear the same first tone, one active and one in bypass, before their
    // second passes can be compared.
    Apply(*steady, tone);  // the history the bypassed filter also runs through
    EXPECT_EQ(Apply(*toggled, tone), tone);
    toggled->UpdateParameter(0, 0.0f);
    // Exact equality holds only if bypass runs the same arithmetic on the filter state and merely
    // leaves the output dry. A state that was frozen or cleared would give a different start.
    EXPECT_EQ(Apply(*toggled, tone), Apply(*steady, tone));
}

TEST(BiquadEffectTest, HugeGainNeverLeavesTheFilterStuckOnNaN) {
    auto shelf = Make(AUDIO_EFFECT_HISHELF, {{1, 1000}, {3, AUDIO_FLT_MAX}});
    const BiquadCoefficients& c = static_cast<BiquadEffect&>(*shelf).Coefficients();
    EXPECT_TRUE(std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2));
    std::vector<float> loud(64);
    // Alternating samples lie at half the sample rate, where a high shelf applies its full gain,
    // so this drives the state as hard as possible.
    for (size_t n = 0; n < loud.size(); ++n) loud[n] = (n & 1) != 0 ? -1.0f : 1.0f;
    Apply(*shelf, loud);
    shelf->UpdateParameter(3, 1.0f);
    // A NaN or infinity left in the state would feed back into each later output. A last sample
    // near 0.25 shows that the filter recovered after the gain returned to 1.
    const std::vector<float> out = Apply(*shelf, std::vector<float>(2000, 0.25f));
    EXPECT_NEAR(out.back(), 0.25f, 1e-4f);
}

// One thread writes parameters while the other processes blocks and checks the coefficients after
// each one.
TEST(BiquadEffectTest, ConcurrentParameterWritesNeverShowATornCoefficientSet) {
    auto filter = Make(AUDIO_EFFECT_PEAKEQ, {{1, 1000}, {2, 1}, {3, 0.5f}});
    // Every set the filter may hold: one per combination of the values
    // written (a block may begin between two writes of one round).
    std::vector<BiquadCoefficients> allowed;
    // Two values for each of three parameters give 8 sets. The starting values 1000, 1 and 0.5 are
    // among them, so a block that runs before the first write also passes.
    for (float f : {1000.0f, 8000.0f}) {
        for (float q : {1.0f, 7.0f}) {
            for (float g : {0.5f, 3.0f}) allowed.push_back(Biquad_Coefficients(AUDIO_EFFECT_PEAKEQ, f, q, g, kRate));
        }
    }
    // Compares bit-exact values on purpose: a whole set comes from the same function with the same
    // inputs, while a mixture of two sets differs in some member.
    auto known = [&](const BiquadCoefficients& c) {
        for (const BiquadCoefficients& a : allowed) {
            if (a.b0 == c.b0 && a.b1 == c.b1 && a.b2 == c.b2 && a.a1 == c.a1 && a.a2 == c.a2) return true;
        }
        return false;
    };
    std::atomic<bool> stop{false};
    // The writer touches only the parameters. Coefficients are read on the thread that calls
    // Process, between blocks, so that read does not race with the filter's own update.
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) {
            const bool odd = (i & 1) != 0;
            filter->UpdateParameter(1, odd ? 8000.0f : 1000.0f);
            filter->UpdateParameter(2, odd ? 7.0f : 1.0f);
            filter->UpdateParameter(3, odd ? 3.0f : 0.5f);
        }
        stop = true;
    });
    int torn = 0, blocks = 0;
    std::vector<float> block(16);
    while (!stop) {
        // Process overwrites the block, so the input is restored before each call.
        std::fill(block.begin(), block.end(), 0.1f);
        filter->Process(block.data(), 1, 16);
        if (!known(static_cast<BiquadEffect&>(*filter).Coefficients())) ++torn;
        ++blocks;
    }
    writer.join();
    // Writes may have arrived after the loop's last block; one more block after the join picks
    // them up.
    filter->Process(block.data(), 1, 16);
    EXPECT_EQ(torn, 0) << "of " << blocks << " blocks";
    // The last round's values win.
    const BiquadCoefficients last = Biquad_Coefficients(AUDIO_EFFECT_PEAKEQ, 8000, 7, 3, kRate);
    EXPECT_EQ(static_cast<BiquadEffect&>(*filter).Coefficients().b0, last.b0);
}

// --- reverb --------------------------------------------------------------------------------

TEST(ReverbEffectTest, FirstEchoComesAfterTheShortestCombOfEachChannel) {
    // Mix 1 leaves out the dry impulse, so the first sample that is not zero is the first echo.
    auto reverb = Make(AUDIO_EFFECT_REVERB1, {{3, 1}});
    std::vector<float> left(2 * 1200, 0.0f);
    left[0] = 1.0f;
    const std::vector<float> out = Apply(*reverb, left, 2);
    for (size_t f = 0; f < 1116; ++f) ASSERT_EQ(out[2 * f], 0.0f) << f;
    EXPECT_NEAR(out[2 * 1116], 0.015f, 1e-7f);
    // The block is longer than the right channel's shortest comb of 1139 frames, so left input
    // leaking into the right would show here.
    for (size_t f = 0; f < 1200; ++f) ASSERT_EQ(out[2 * f + 1], 0.0f) << f;

    // The first reverb still has echoes in its combs, so the right channel is tested on a new one.
    auto other = Make(AUDIO_EFFECT_REVERB1, {{3, 1}});
    std::vector<float> right(2 * 1200, 0.0f);
    right[1] = 1.0f;
    const std::vector<float> out2 = Apply(*other, right, 2);
    for (size_t f = 0; f < 1139; ++f) ASSERT_EQ(out2[2 * f + 1], 0.0f) << f;
    EXPECT_NEAR(out2[2 * 1139 + 1], 0.015f, 1e-7f);
}

TEST(ReverbEffectTest, MixZeroIsDryAndSizeAndDampShapeTheTail) {
    std::vector<float> noise(2 * 4000);
    for (size_t n = 0; n < noise.size(); ++n) noise[n] = float(std::sin(double(n) * 12.9898) * 0.5);
    auto dry = Make(AUDIO_EFFECT_REVERB1, {{3, 0}});
    EXPECT_EQ(Apply(*dry, noise, 2), noise);

    // Sends 4000 frames of signal and then silence, and sums the squared output from frame 24000
    // to the end. By then the input has been silent for 20000 frames, so the sum holds reverb tail
    // alone.
    auto tailEnergy = [&](float size, float damp) {
        auto reverb = Make(AUDIO_EFFECT_REVERB1, {{1, size}, {2, damp}, {3, 1}});
        std::vector<float> burst(2 * 48000, 0.0f);
        std::copy(noise.begin(), noise.end(), burst.begin());
        const std::vector<float> out = Apply(*reverb, burst, 2);
        double e = 0.0;
        for (size_t i = 2 * 24000; i < out.size(); ++i) e += double(out[i]) * out[i];
        return e;
    };
    EXPECT_GT(tailEnergy(1, 0), tailEnergy(0, 0) * 10.0);
    EXPECT_LT(tailEnergy(0.7f, 1), tailEnergy(0.7f, 0));

    auto stereo = Make(AUDIO_EFFECT_REVERB1, {{3, 1}});
    std::vector<float> same(2 * 3000);
    // Both channels get the same samples; only the different comb lengths can make the outputs
    // differ, and frame 2000 is past the first echo of both.
    for (size_t f = 0; f < 3000; ++f) same[2 * f] = same[2 * f + 1] = noise[f];
    const std::vector<float> out = Apply(*stereo, same, 2);
    EXPECT_NE(out[2 * 2000], out[2 * 2000 + 1]);
}

// --- tremolo and LFO ----------------------------------------------------------------------

TEST(TremoloEffectTest, WaveTablesHoldTheFiveShapes) {
    // Rows follow the value of the shape parameter, so 3 selects the square. Columns are the
    // quarter points of a 512-step cycle: the rising ramp at 128 is 128 / 512 = 0.25.
    const float expected[5][4] = {
        {1.0f, 0.75f, 0.5f, 0.25f},  // falling ramp at k = 0, 128, 256, 384
        {0.0f, 0.25f, 0.5f, 0.75f},  // rising ramp
        {0.0f, 0.5f, 1.0f, 0.5f},    // raised cosine
        {0.0f, 0.0f, 1.0f, 1.0f},    // square
        {0.0f, 0.5f, 1.0f, 0.5f},    // triangle
    };
    for (int32_t shape = 0; shape < 5; ++shape) {
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(WavetableLFO_TableEntry(shape, i * 128), expected[shape][i], 1e-6f) << shape << " " << i;
        }
    }
}

TEST(TremoloEffectTest, LfoStepsByRateOverSampleRateAndWrapsBelowOne) {
    WavetableLFO lfo;
    lfo.SetSampleRate(48000);
    lfo.SetRate(20.0f);
    EXPECT_FLOAT_EQ(lfo.Step(), 20.0f / 48000.0f);
    float highest = 0.0f;
    // A step of 20 / 48000 is 1 / 2400, so 2400 calls make one cycle.
    for (int i = 0; i < 2400; ++i) {
        lfo.Next();
        highest = std::max(highest, lfo.Phase());
    }
    EXPECT_LT(highest, 1.0f);
    // Summed rounding errors may leave the phase just above 0 or just below 1, and both are
    // accepted.
    EXPECT_TRUE(lfo.Phase() < 1e-3f || lfo.Phase() > 1.0f - 1e-3f);  // one cycle in 2400 frames
    lfo.SetRate(50.0f);
    // 50 is limited to 20, so the step has not changed.
    EXPECT_FLOAT_EQ(lfo.Step(), 20.0f / 48000.0f);
    // A phase of exactly 1 reads entries 0 and 1.
    lfo.SetShape(1);
    // Stepping keeps the phase below 1, so this edge has to be set by hand. Position 512 must fold
    // back to entry 0, which is 0 in the rising ramp and 1 in the falling one.
    lfo.SetPhaseForTests(1.0f);
    EXPECT_EQ(lfo.Next(), 0.0f);
    lfo.SetShape(0);
    lfo.SetPhaseForTests(1.0f);
    EXPECT_EQ(lfo.Next(), 1.0f);
}

TEST(TremoloEffectTest, SquareShapeGatesTheSignalAtTheRate) {
    // At 20 Hz a cycle is 2400 frames. With intensity 1 the gain equals the LFO, so the first half
    // is silent and the second passes unchanged.
    auto tremolo = Make(AUDIO_EFFECT_TREMOLO, {{1, 20}, {2, 1}, {4, 3}});
    const std::vector<float> out = Apply(*tremolo, std::vector<float>(2400, 1.0f));
    // The checks stop short of frames 1200 and 2400, because interpolation between table entries
    // spreads each edge over a few frames.
    for (size_t n = 0; n < 1190; n += 7) ASSERT_NEAR(out[n], 0.0f, 1e-5f) << n;
    for (size_t n = 1210; n < 2390; n += 7) ASSERT_NEAR(out[n], 1.0f, 1e-5f) << n;

    auto none = Make(AUDIO_EFFECT_TREMOLO, {{1, 20}, {2, 0}, {4, 3}});
    EXPECT_EQ(Apply(*none, std::vector<float>(500, 0.7f)), std::vector<float>(500, 0.7f));
    // With rate 0 the phase stays at 0, where the falling ramp reads 1, so even full intensity
    // leaves the gain at 1.
    auto still = Make(AUDIO_EFFECT_TREMOLO, {{1, 0}, {2, 1}, {4, 0}});
    EXPECT_EQ(Apply(*still, std::vector<float>(500, 0.7f)), std::vector<float>(500, 0.7f));
}

TEST(TremoloEffectTest, OffsetSwingsOddChannelsAgainstEvenOnes) {
    // An offset of 0.5 puts odd channels half a cycle ahead. Raised cosines half a cycle apart add
    // up to 1: at frame 0 the even channel has gain 0 and the odd one 1.
    auto pan = Make(AUDIO_EFFECT_TREMOLO, {{1, 5}, {2, 1}, {3, 0.5f}, {4, 2}});
    const std::vector<float> out = Apply(*pan, std::vector<float>(2 * 9600, 1.0f), 2);
    for (size_t f = 0; f < 9600; f += 97) ASSERT_NEAR(out[2 * f] + out[2 * f + 1], 1.0f, 1e-3f) << f;
    pan->UpdateParameter(3, 0.0f);
    const std::vector<float> inStep = Apply(*pan, std::vector<float>(2 * 2000, 1.0f), 2);
    // The channels agree from the first frame, so a change of offset is not smoothed.
    for (size_t f = 0; f < 2000; f += 13) ASSERT_NEAR(inStep[2 * f], inStep[2 * f + 1], 1e-5f) << f;
}

TEST(TremoloEffectTest, IntensityChangesGlideWithoutAClick) {
    // Rate 0 and the square at phase 0: the LFO reads 0, so the gain is
    // 1 - intensity and follows the intensity smoother.
    auto tremolo = Make(AUDIO_EFFECT_TREMOLO, {{1, 0}, {2, 0}, {4, 3}});
    tremolo->UpdateParameter(2, 1.0f);
    const std::vector<float> out = Apply(*tremolo, std::vector<float>(4000, 1.0f));
    // After one frame the smoothed intensity is 1 - 0.9913113 = 0.0086887, which is taken off the
    // gain of 1.
    EXPECT_NEAR(out[0], 1.0f - (1.0f - 0.9913113f), 1e-6f);
    // The first step is the largest, about 0.00869, and later ones shrink, so a limit of 0.0087
    // leaves no room for a jump.
    for (size_t n = 1; n < out.size(); ++n) ASSERT_LE(std::fabs(out[n] - out[n - 1]), 0.0087f) << n;
    EXPECT_LT(out.back(), 1e-5f);
}

}  // namespace
