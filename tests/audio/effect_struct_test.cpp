// Effect structs as scripts see them: creation with and without a creation
// struct, each member's read and write with its clamping and type checks,
// instances made per bus slot receiving every write, the equaliser's bands,
// and the collector keeping an effect alive while a bus slot holds it.
#include <cmath>

#include "engine/core/console.h"
#include "tests/audio/effect_fixture.h"

namespace {

using EffectStruct = EffectStructTest;

// Creates effect structs through the script builtin, reads and writes their members through the
// prototypes, and compares what is stored with what running instances do. A struct holds the
// parameter values; each bus slot, or a direct call to MakeEffect, gets its own processing
// instance from it, and member writes go on to those instances. Tests that depend on the output
// rate change the fixture's device before the step that reads it. The last tests run the collector
// explicitly and ask which objects are still live.
TEST_F(EffectStruct, CreationTakesDefaultsThenTheCreationStructsMembers) {
    struct Case {
        int32_t type;
        std::initializer_list<std::pair<const char*, double>> creation;
        const char* member;
        double expected;
    };
    // Values are stored as floats, so a default such as 0.8 is expected as 0.8f widened to double;
    // a plain 0.8 would fail the comparison. Limits apply at creation too: a factor of 3.7 becomes
    // 3 and a time of 9 becomes 5. A member the kind does not know is ignored.
    const Case cases[] = {
        {AUDIO_EFFECT_GAIN, {}, "gain", 0.5},
        {AUDIO_EFFECT_GAIN, {{"gain", 7}}, "gain", 7},
        {AUDIO_EFFECT_GAIN, {{"gain", -1}}, "gain", 0},
        {AUDIO_EFFECT_BITCRUSHER, {{"factor", 3.7}}, "factor", 3},
        {AUDIO_EFFECT_BITCRUSHER, {{"factor", 3.7}}, "mix", 0.8f},
        {AUDIO_EFFECT_DELAY, {{"time", 9}, {"unknown", 1}}, "time", 5},
        {AUDIO_EFFECT_HPF2, {{"cutoff", 30000}}, "cutoff", 20000},
        {AUDIO_EFFECT_LPF2, {{"q", 0.2}}, "q", 1},
        {AUDIO_EFFECT_REVERB1, {}, "size", 0.7f},
        {AUDIO_EFFECT_TREMOLO, {{"shape", 9}}, "shape", 4},
        {AUDIO_EFFECT_PEAKEQ, {{"gain", 0}}, "gain", 0.000001f},
        {AUDIO_EFFECT_HISHELF, {}, "freq", 5000},
        {AUDIO_EFFECT_LOSHELF, {{"gain", INFINITY}}, "gain", 0.01f},  // not finite: the default
    };
    for (const Case& c : cases) {
        // An empty list means the builtin is called without its second argument, not with an empty
        // struct.
        ZMObjectBase* creation = c.creation.size() > 0 ? Struct(c.creation) : nullptr;
        const CValue e = creation != nullptr ? Call("audio_effect_create", {c.type, Value(creation)})
                                             : Call("audio_effect_create", {c.type});
        ASSERT_NE(Effect(e), nullptr) << c.type;
        EXPECT_DOUBLE_EQ(Real(Get(Obj(e), c.member)), c.expected) << c.type << " " << c.member;
        // Type reads back as an integer and bypass as a bool, while the other parameters are plain
        // numbers.
        const CValue type = Get(Obj(e), "type");
        EXPECT_EQ(Kind(type), uint32_t(VALUE_INT32));
        EXPECT_EQ(Real(type), c.type);
        const CValue bypass = Get(Obj(e), "bypass");
        EXPECT_EQ(Kind(bypass), uint32_t(VALUE_BOOL));
        EXPECT_EQ(Real(bypass), 0.0);
    }
    EXPECT_STREQ(Obj(Call("audio_effect_create", {6}))->m_class, "TremoloEffect");
    // 10 is the highest valid type; its neighbour 11 and -1 give undefined and no object.
    EXPECT_EQ(Real(Get(Obj(Call("audio_effect_create", {10})), "type")), 10);
    EXPECT_EQ(Kind(Call("audio_effect_create", {11})), uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(Kind(Call("audio_effect_create", {-1})), uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(ReportOf([&] { Call("audio_effect_create", {}); }), "audio_effect_create requires at least 1 argument");
}

TEST_F(EffectStruct, WritesClampFloorAndRefuseWhatIsNotAFiniteNumber) {
    ZMObjectBase* crusher = Obj(Call("audio_effect_create", {AUDIO_EFFECT_BITCRUSHER}));
    Set(crusher, "bypass", 5.0);
    // The stored parameter is brought down from 5 to 1, and the member read turns it into a bool.
    EXPECT_EQ(Effect(Value(crusher))->GetParameter(0), 1.0f);
    const CValue on = Get(crusher, "bypass");
    EXPECT_EQ(Kind(on), uint32_t(VALUE_BOOL));
    EXPECT_EQ(Real(on), 1.0);
    Set(crusher, "bypass", 0.0);
    EXPECT_EQ(Real(Get(crusher, "bypass")), 0.0);

    struct Case {
        const char* member;
        CValue value;
        double expected;
    };
    // The rows are written in turn to the same struct. 50.9 is floored to 50, 0 is raised to the
    // lowest factor of 1, and 1e300 is limited to AUDIO_FLT_MAX because it does not fit a float. A
    // numeric string and a bool are converted like numbers.
    const Case cases[] = {
        {"factor", 50.9, 50}, {"factor", 0.0, 1},     {"resolution", 40.0, 16}, {"mix", -0.5, 0},
        {"mix", 2.0, 1},      {"gain", 1e300, AUDIO_FLT_MAX}, {"gain", CValue("0.25"), 0.25},
        {"gain", true, 1},    {"factor", int32_t(7), 7},
    };
    for (const Case& c : cases) {
        Set(crusher, c.member, c.value);
        EXPECT_DOUBLE_EQ(Real(Get(crusher, c.member)), c.expected) << c.member;
    }

    // Not numbers, or not finite: reported or refused, the value stays.
    Set(crusher, "gain", 2.0);
    // Has to exist before the two writes below, whose messages go to the debug console and not to
    // the error report.
    ConsoleCapture debug{DebugConsole};
    Set(crusher, "gain", std::nan(""));
    Set(crusher, "gain", -INFINITY);
    EXPECT_EQ(Real(Get(crusher, "gain")), 2.0);
    EXPECT_NE(debug.Text().find("BitcrusherEffect.gain"), std::string::npos);
    EXPECT_EQ(ReportOf([&] { Set(crusher, "gain", CValue("loud")); }), "unable to convert string \"loud\" to number");
    EXPECT_EQ(Real(Get(crusher, "gain")), 2.0);
    EXPECT_EQ(ReportOf([&] { Set(crusher, "gain", CValue()); }), "REAL argument incorrect type undefined");
    EXPECT_EQ(Real(Get(crusher, "gain")), 2.0);
    // Type is read-only: the write is reported and the kind stays as created.
    EXPECT_NE(ReportOf([&] { Set(crusher, "type", 3.0); }), "");
    EXPECT_EQ(Real(Get(crusher, "type")), AUDIO_EFFECT_BITCRUSHER);
}

TEST_F(EffectStruct, FrequenciesAreHeldToHalfTheOutputRate) {
    struct Case {
        int32_t rate;
        double written, stored;
    };
    // The upper limit is the lower of 20000 and half the rate. At 44100 half is 22050, so 20000
    // applies; at 32000 it is 16000. The lower limit is 10, and 12000 lies inside the range and is
    // kept.
    const Case cases[] = {{48000, 30000, 20000}, {44100, 30000, 20000}, {32000, 30000, 16000}, {48000, 5, 10},
                          {32000, 12000, 12000}};
    for (const Case& c : cases) {
        // Set before the effect is created and written, since the limit depends on the device's
        // rate.
        device->sampleRate = c.rate;
        for (int32_t type : {AUDIO_EFFECT_HPF2, AUDIO_EFFECT_LPF2, AUDIO_EFFECT_PEAKEQ, AUDIO_EFFECT_LOSHELF}) {
            ZMObjectBase* filter = Obj(Call("audio_effect_create", {type}));
            // Relies on the order of the type constants: the two pass filters come before the peak
            // and shelf kinds.
            const char* member = type <= AUDIO_EFFECT_LPF2 ? "cutoff" : "freq";
            Set(filter, member, c.written);
            EXPECT_EQ(Real(Get(filter, member)), c.stored) << c.rate << " " << member;
        }
    }
}

TEST_F(EffectStruct, DelayLinesAreSizedOnceForTheOutputAtCreation) {
    AudioEffectStruct* delay = Effect(Call("audio_effect_create", {AUDIO_EFFECT_DELAY}));
    // The rate changes after the struct exists but before the instance is made, and the line
    // follows the instance: 5 x 44100 + 1 = 220501 frames.
    device->sampleRate = 44100;
    const std::shared_ptr<AudioEffect> made = delay->MakeEffect();
    const auto& line = static_cast<const DelayEffect&>(*made);
    EXPECT_EQ(line.LineFrames(), 220501u);
    EXPECT_EQ(line.LineChannels(), 2u);
    // At 48000 a 5 second line would need 240001 frames. Processing a block with the longest time
    // must still leave the line at its old size.
    device->sampleRate = 48000;
    Set(delay, "time", 5.0);
    std::vector<float> block(2 * 64, 0.5f);
    made->Process(block.data(), 2, 64);
    EXPECT_EQ(line.LineFrames(), 220501u);
    // A block wider than the line passes its extra channels dry.
    std::vector<float> wide(4 * 8, 0.25f);
    made->Process(wide.data(), 4, 8);
    // Sample 2 is frame 0 on channel 2, and sample 31 is frame 7 on channel 3. Both channels lie
    // beyond the line's two.
    EXPECT_EQ(wide[2], 0.25f);
    EXPECT_EQ(wide[31], 0.25f);
}

TEST_F(EffectStruct, EachSlotMakesAnInstanceAndEveryWriteReachesThemAll) {
    AudioBus* bus = AudioBus_Main();
    AudioEffectStruct* gain = Effect(Call("audio_effect_create", {AUDIO_EFFECT_GAIN}));
    // One struct may sit in several slots. Each slot needs its own instance, because an instance
    // carries processing state that two places in the chain must not share.
    bus->SetEffect(0, gain);
    bus->SetEffect(1, gain);
    ASSERT_EQ(gain->instances.size(), 2u);
    EXPECT_NE(gain->instances[0], gain->instances[1]);
    EXPECT_EQ(bus->slots[1].instance, gain->instances[1]);
    Set(gain, "gain", 3.0);
    for (const auto& instance : gain->instances) {
        float sample = 0.5f;
        instance->Process(&sample, 1, 1);
        // 0.5 x 3 = 1.5 on the first sample of both instances, so the write reached each of them.
        EXPECT_EQ(sample, 1.5f);
    }
    // Putting the struct into its own slot again makes a fresh instance.
    const std::shared_ptr<AudioEffect> before = bus->slots[0].instance;
    bus->SetEffect(0, gain);
    EXPECT_NE(bus->slots[0].instance, before);
    // The replaced instance has left the struct's list; otherwise there would be three and later
    // writes would go to one that no slot runs.
    EXPECT_EQ(gain->instances.size(), 2u);
    bus->ClearEffect(1);
    bus->ClearEffect(0);
    EXPECT_TRUE(gain->instances.empty());
}

TEST_F(EffectStruct, EqualiserBandsFollowTheCreationStruct) {
    struct Band {
        const char* name;
        double frequency, gain;
    };
    // Turns decibels into a linear gain: 12 dB gives about 3.98 and -24 dB about 0.063.
    auto db = [](double g) { return float(std::pow(10.0, g / 20.0)); };
    const Band bare[] = {{"loshelf", 200, db(12)}, {"eq1", 500, db(-24)}, {"eq2", 1000, 1}, {"eq3", 2000, 1},
                         {"eq4", 3000, 1},        {"hishelf", 5000, db(18)}};
    // Without a creation struct the bands start with a shaped curve, not a flat one.
    ZMObjectBase* eq = Obj(Call("audio_effect_create", {AUDIO_EFFECT_EQ}));
    for (const Band& b : bare) {
        ZMObjectBase* band = Obj(Get(eq, b.name));
        ASSERT_NE(band, nullptr) << b.name;
        EXPECT_EQ(Real(Get(band, "freq")), b.frequency) << b.name;
        EXPECT_FLOAT_EQ(float(Real(Get(band, "gain"))), float(b.gain)) << b.name;
        EXPECT_EQ(Real(Get(band, "q")), 1) << b.name;
    }
    EXPECT_EQ(Real(Get(Obj(Get(eq, "locut")), "cutoff")), 10);
    EXPECT_EQ(Real(Get(Obj(Get(eq, "locut")), "q")), 1);
    EXPECT_EQ(Real(Get(Obj(Get(eq, "hicut")), "cutoff")), 20000);
    EXPECT_STREQ(Obj(Get(eq, "hicut"))->m_class, "LPF2Effect");

    // An empty creation struct flattens every band; a struct member describes
    // its band; a member that is not a struct is ignored.
    ZMObjectBase* creation = Struct({{"locut", 3}});
    // Leaves out q, which then takes the band's default of 1.
    ZMObjectBase* eq2 = Struct({{"freq", 800}, {"gain", 2}});
    creation->AddObject("eq2", eq2, 0);
    // An empty struct still counts as a description of the band, so hicut takes 500 and 1.5 in
    // place of the equaliser's own 20000 and 1.
    creation->AddObject("hicut", Struct({}), 0);
    ZMObjectBase* shaped = Obj(Call("audio_effect_create", {AUDIO_EFFECT_EQ, Value(creation)}));
    EXPECT_EQ(Real(Get(Obj(Get(shaped, "loshelf")), "gain")), 1);
    EXPECT_EQ(Real(Get(Obj(Get(shaped, "hishelf")), "gain")), 1);
    EXPECT_EQ(Real(Get(Obj(Get(shaped, "eq2")), "freq")), 800);
    EXPECT_EQ(Real(Get(Obj(Get(shaped, "eq2")), "gain")), 2);
    EXPECT_EQ(Real(Get(Obj(Get(shaped, "eq2")), "q")), 1);
    EXPECT_EQ(Real(Get(Obj(Get(shaped, "locut")), "cutoff")), 10);
    EXPECT_EQ(Real(Get(Obj(Get(shaped, "hicut")), "cutoff")), 500);  // the low-pass type's defaults
    EXPECT_EQ(Real(Get(Obj(Get(shaped, "hicut")), "q")), 1.5);
    // The bands can be changed through their own members, but the band object itself cannot be
    // replaced.
    EXPECT_NE(ReportOf([&] { Set(shaped, "eq1", Value(eq2)); }), "");
}

TEST_F(EffectStruct, EqualiserRunsItsBandsAndBandWritesReachTheRunningInstance) {
    // The empty struct gives flat bands, so that only the later change to eq3 shapes the tone.
    ZMObjectBase* creation = Struct({});
    ZMObjectBase* eq = Obj(Call("audio_effect_create", {AUDIO_EFFECT_EQ, Value(creation)}));
    AudioEffectStruct* eqStruct = Effect(Value(eq));
    const std::shared_ptr<AudioEffect> running = eqStruct->MakeEffect();
    ZMObjectBase* eq3 = Obj(Get(eq, "eq3"));
    // Making the equaliser's instance also makes one for each band checked here, and that is how a
    // write to the band finds the running filter.
    EXPECT_EQ(Effect(Value(eq3))->instances.size(), 1u);
    // Runs half a second of a stereo sine and takes the left channel's peak over the second half,
    // after the filters have settled. At 2000 Hz a cycle is 24 samples, so samples fall on the
    // crests and the peak is not underestimated.
    auto amplitude = [&](double hz) {
        std::vector<float> tone(2 * 24000);
        for (size_t f = 0; f < 24000; ++f) {
            tone[2 * f] = tone[2 * f + 1] = float(0.5 * std::sin(2.0 * 3.14159265358979 * hz * double(f) / 48000.0));
        }
        running->Process(tone.data(), 2, 24000);
        float peak = 0.0f;
        for (size_t f = 12000; f < 24000; ++f) peak = std::max(peak, std::fabs(tone[2 * f]));
        return peak / 0.5f;
    };
    EXPECT_NEAR(amplitude(2000), 1.0f, 0.01f);  // every band flat
    Set(eq3, "gain", 0.1);                    // -20 dB at 2 kHz, at once
    EXPECT_NEAR(20.0 * std::log10(amplitude(2000)), -20.0, 0.2);
    // Bypass on the equaliser covers its bands as well: eq3 still has gain 0.1, yet the tone
    // passes at full level.
    Set(eq, "bypass", true);
    EXPECT_NEAR(amplitude(2000), 1.0f, 1e-6f);
}

TEST_F(EffectStruct, ASlotKeepsItsEffectAliveAndEmptyingItLetsTheCollectorFreeIt) {
    AudioBus* main = AudioBus_Main();
    // The raw pointers in this test do not keep anything alive; from here on only the bus slots
    // do.
    ZMObjectBase* eq = Obj(Call("audio_effect_create", {AUDIO_EFFECT_EQ}));
    ZMObjectBase* band = Obj(Get(eq, "eq1"));
    ZMObjectBase* delay = Obj(Call("audio_effect_create", {AUDIO_EFFECT_DELAY}));
    Set(main, "effects", Value(eq), 2);
    Set(main, "effects", Value(delay), 5);
    Collect();
    EXPECT_TRUE(Live(eq));
    EXPECT_TRUE(Live(band));  // the equaliser keeps its bands
    EXPECT_TRUE(Live(delay));
    EXPECT_EQ(Obj(Get(main, "effects", 2)), eq);

    // Writing undefined empties the slot and removes the last hold on the equaliser, and through
    // it on its band.
    Set(main, "effects", CValue(), 2);
    Collect();
    EXPECT_FALSE(Live(eq));
    EXPECT_FALSE(Live(band));
    EXPECT_TRUE(Live(delay));
    EXPECT_EQ(main->slots[2].instance, nullptr);
    EXPECT_NE(main->slots[5].instance, nullptr);
    // The buffer is sized for 2 channels and 256 frames before the chain runs over the same
    // amount.
    main->ResizeBuffer(2, 256);
    main->ProcessChain(2, 256);  // the remaining slot's instance still runs
}

TEST_F(EffectStruct, AnUnreachableBusAndItsEffectsGoTogether) {
    // Nothing refers to this bus except the local pointer, which the collector does not see.
    AudioBus* bus = AudioBus_Create();
    ZMObjectBase* reverb = Obj(Call("audio_effect_create", {AUDIO_EFFECT_REVERB1}));
    Set(bus, "effects", Value(reverb), 0);
    Set(AudioBus_Main(), "effects", Value(reverb), 0);  // shared with the main bus
    AudioEffectStruct* shared = Effect(Value(reverb));
    // One instance per bus, although both slots hold the same struct.
    EXPECT_EQ(shared->instances.size(), 2u);
    Collect();
    EXPECT_FALSE(Live(bus));
    EXPECT_TRUE(Live(reverb));
    // The freed bus leaves an empty entry in the list. The main bus is not listed here.
    EXPECT_EQ(AudioBus_List(), std::vector<AudioBus*>{nullptr});
    AudioBus* next = AudioBus_Create();
    EXPECT_EQ(AudioBus_List(), std::vector<AudioBus*>{next});  // the freed entry is reused
    // With the other bus gone, this slot is the last thing holding the reverb.
    Set(AudioBus_Main(), "effects", CValue(), 0);
    Collect();
    EXPECT_FALSE(Live(reverb));
}

}  // namespace
