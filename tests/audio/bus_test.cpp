// Audio buses: the effects, gain and bypass members, chains run in slot
// order, emitters routed into buses and moved between them, buses without
// emitters skipping their chain, and freed buses handing their emitters to
// the main bus.
#include <cmath>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_voice.h"
#include "engine/code/audio_provider.h"
#include "engine/code/game_variables.h"
#include "engine/datafile/data_file.h"
#include "tests/audio/effect_fixture.h"
#include "tests/support/sound_assets.h"

namespace {

// Drives buses both as scripts do, through Call, Get and Set, and directly through the AudioBus
// functions. A voice on an emitter is mixed into that emitter's bus, goes through its effect slots
// and then its gain, and ends up in the main bus, which has a chain and gain of its own. Most
// sound checks measure a peak with nothing applied and then compare later peaks with it as a
// ratio. Buses and effects are collected objects, so the later tests also run the collector and
// shut audio down to see what the emitters and sources fall back to.
class BusTest : public EffectStructTest {
protected:
    void SetUp() override {
        EffectStructTest::SetUp();
        Audio_Install();
        m_file = LoadSoundFile({Sound("tone", 0), Sound("blip", 1)}, {ToneWav(), ToneWav(200)});
    }
    void TearDown() override {
        EffectStructTest::TearDown();
        DataFile_Free();
    }
    ZMObjectBase* NewEffect(int32_t type, std::initializer_list<std::pair<const char*, double>> members = {}) {
        // With no members the builtin gets only the type, so the effect keeps its default values.
        return members.size() == 0 ? Obj(Call("audio_effect_create", {type}))
                                   : Obj(Call("audio_effect_create", {type, Value(Struct(members))}));
    }
    // Largest left-channel magnitude of the next `frames` frames.
    float Peak(int32_t frames) {
        // Mixing moves playback on, so each call measures the next stretch of sound and not the
        // same one again. Samples are interleaved in stereo, so a step of 2 visits the left
        // channel.
        const std::vector<float> out = Mix(frames);
        float peak = 0.0f;
        for (size_t i = 0; i < out.size(); i += 2) peak = std::max(peak, std::fabs(out[i]));
        return peak;
    }
    // Returns the voice id, which Audio_FindVoiceById accepts. The sound is 0 for the tone or 1
    // for the 200-frame one.
    int32_t PlayOn(int32_t emitter, int32_t sound, bool loop) {
        const int32_t voice = Audio_PlaySound(Audio_InitPlayRequest(emitter, sound, loop, 1));
        Tick();
        return voice;
    }
    std::vector<uint8_t> m_file;
};

TEST_F(BusTest, EffectsMemberReadsSlotsAndReportsBadWrites) {
    ZMObjectBase* bus = Obj(Call("audio_bus_create", {}));
    ASSERT_NE(bus, nullptr);
    EXPECT_STREQ(bus->m_class, "AudioBus");
    const CValue all = Get(bus, "effects");
    ASSERT_EQ(Kind(all), uint32_t(VALUE_ARRAY));
    ASSERT_EQ(all.raw()->arr->m_length, 8);
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(RValue_Kind(&all.raw()->arr->m_elements[i]), uint32_t(VALUE_UNDEFINED));

    ZMObjectBase* e = NewEffect(AUDIO_EFFECT_GAIN);
    Set(bus, "effects", Value(e), 3);
    EXPECT_EQ(Obj(Get(bus, "effects", 3)), e);
    // Reading the whole member and reading one slot have to give the same object.
    EXPECT_EQ(Get(bus, "effects").raw()->arr->m_elements[3].obj, e);

    struct Case {
        CValue value;
        int32_t index;
        const char* message;
    };
    // Indices 8 and -1 lie just outside the eight slots. The member cannot be replaced as a whole,
    // and a slot takes neither a number nor a struct of another class, such as the bus itself.
    const Case cases[] = {
        {Value(e), 8, "Invalid index 8 for array of size 8."},
        {Value(e), -1, "Invalid index -1 for array of size 8."},
        {EmptyArray(), ARRAY_INDEX_NONE, "Cannot overwrite AudioBus.effects - access elements by index."},
        {5.0, 0, "Elements in AudioBus.effects must be either an AudioEffect struct or undefined."},
        {Value(bus), 0, "Elements in AudioBus.effects must be either an AudioEffect struct or undefined."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportOf([&] { Set(bus, "effects", c.value, c.index); }), c.message) << c.index;
    }
    EXPECT_EQ(ReportOf([&] { Get(bus, "effects", 9); }), "Invalid index 9 for array of size 8.");
    // The refused writes changed nothing: slot 0 is still empty and slot 3 still holds the effect.
    EXPECT_EQ(Kind(Get(bus, "effects", 0)), uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(Obj(Get(bus, "effects", 3)), e);
    Set(bus, "effects", CValue(), 3);
    EXPECT_EQ(Kind(Get(bus, "effects", 3)), uint32_t(VALUE_UNDEFINED));
    // A struct keeps a list of its running instances; emptying the one slot that used it has to
    // remove its instance.
    EXPECT_TRUE(Effect(Value(e))->instances.empty());
}

TEST_F(BusTest, ChainRunsInSlotOrderAndASharedStructRunsOncePerSlot) {
    AudioBus* bus = AudioBus_Create();
    ZMObjectBase* boost = NewEffect(AUDIO_EFFECT_GAIN, {{"gain", 10}});
    ZMObjectBase* crush = NewEffect(AUDIO_EFFECT_BITCRUSHER, {{"factor", 1}, {"resolution", 16}, {"mix", 1}});
    // Calls the chain directly on eight equal samples, without the mixer, so the results can be
    // worked out by hand. The last sample is returned.
    auto run = [&](float in) {
        bus->ResizeBuffer(2, 4);
        std::fill(bus->buffer.begin(), bus->buffer.begin() + 8, in);
        bus->ProcessChain(2, 4);
        return bus->buffer[7];
    };
    Set(bus, "effects", Value(boost), 0);
    Set(bus, "effects", Value(crush), 1);
    // 0.3 * 10 = 3, which the crusher limits to 1.
    EXPECT_FLOAT_EQ(run(0.3f), 1.0f);  // boosted, then clipped by the crusher
    Set(bus, "effects", Value(crush), 0);
    Set(bus, "effects", Value(boost), 1);
    // In this order the crusher sees 0.3, inside its range, and the boost then gives 3. The
    // tolerance leaves room for the rounding to 16 bits.
    EXPECT_NEAR(run(0.3f), 3.0f, 1e-3f);  // crushed, then boosted
    ZMObjectBase* half = NewEffect(AUDIO_EFFECT_GAIN);
    Set(bus, "effects", Value(half), 0);
    Set(bus, "effects", Value(half), 1);
    // The default gain is 0.5 and the one struct sits in two slots: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(run(0.8f), 0.2f);
    Set(bus, "gain", 3.0);
    // The bus gain multiplies what the chain gives: 0.2 * 3 = 0.6.
    EXPECT_FLOAT_EQ(run(0.8f), 0.6f);
}

TEST_F(BusTest, GainMemberClampsAndRefusesWhatIsNotFinite) {
    ZMObjectBase* bus = Obj(Call("audio_bus_create", {}));
    Set(bus, "gain", -2.0);
    EXPECT_EQ(Real(Get(bus, "gain")), 0.0);
    Set(bus, "gain", 2.5);
    // NaN and infinity leave the 2.5 in place, whereas a negative number is raised to 0.
    Set(bus, "gain", std::nan(""));
    Set(bus, "gain", INFINITY);
    EXPECT_EQ(Real(Get(bus, "gain")), 2.5);
    EXPECT_EQ(ReportOf([&] { Set(bus, "gain", EmptyArray()); }), "REAL argument incorrect type array");
    EXPECT_EQ(Real(Get(bus, "gain")), 2.5);
    // A number written to bypass is stored as a bool, so 7 reads back as 1.
    Set(bus, "bypass", 7.0);
    EXPECT_EQ(Kind(Get(bus, "bypass")), uint32_t(VALUE_BOOL));
    EXPECT_EQ(Real(Get(bus, "bypass")), 1.0);
}

TEST_F(BusTest, EmitterSoundsPassThroughTheirBusChainAndGain) {
    const int32_t e = Audio_CreateEmitter();
    PlayOn(e, 0, true);
    Mix(512);
    // The reference for every ratio below, taken while the emitter has no bus of its own.
    const float plain = Peak(4800);
    ASSERT_GT(plain, 0.1f);

    ZMObjectBase* bus = Obj(Call("audio_bus_create", {}));
    Set(bus, "effects", Value(NewEffect(AUDIO_EFFECT_GAIN, {{"gain", 0.25}})), 0);
    Call("audio_emitter_bus", {e, Value(bus)});  // the playing voice moves too
    EXPECT_EQ(Obj(Call("audio_emitter_get_bus", {e})), bus);
    EXPECT_NEAR(Peak(4800) / plain, 0.25f, 0.01f);
    Set(bus, "gain", 3.0);
    // Effect and gain multiply: 0.25 * 3 = 0.75.
    EXPECT_NEAR(Peak(4800) / plain, 0.75f, 0.01f);
    Set(bus, "bypass", true);  // unprocessed and without its gain
    EXPECT_NEAR(Peak(4800) / plain, 1.0f, 0.01f);
    Set(bus, "bypass", false);
    Set(bus, "gain", 0.0);
    EXPECT_EQ(Peak(4800), 0.0f);

    // The main bus's chain applies to everything.
    Set(AudioBus_Main(), "gain", 0.5);
    Set(bus, "gain", 1.0);
    // Both buses count: 0.25 from the effect, 1 from this bus and 0.5 from the main bus give
    // 0.125.
    EXPECT_NEAR(Peak(4800) / plain, 0.125f, 0.01f);
    Set(AudioBus_Main(), "bypass", true);
    // Bypassing the main bus removes only its own 0.5; the emitter's bus still applies 0.25.
    EXPECT_NEAR(Peak(4800) / plain, 0.25f, 0.01f);
}

TEST_F(BusTest, ABusWhoseLastEmitterLeavesStopsItsTailAtOnce) {
    const int32_t e = Audio_CreateEmitter();
    AudioBus* bus = AudioBus_Create();
    Set(bus, "effects", Value(NewEffect(AUDIO_EFFECT_DELAY, {{"time", 0.01}, {"feedback", 0.9}, {"mix", 1}})), 0);
    AudioBus_AssignEmitter(Audio_GetEmitter(e), bus);
    PlayOn(e, 1, false);  // 200 frames of tone
    // Runs well past the 200 frames of the sound, so what follows can come only from the delay.
    Mix(1024);
    EXPECT_GT(Peak(1024), 0.01f);  // echoes of a sound that has ended
    Call("audio_emitter_bus", {e, Value(AudioBus_Main())});
    EXPECT_TRUE(bus->emitters.empty());
    // The delay still holds echoes, but a bus without emitters is not processed, so none are
    // heard.
    EXPECT_EQ(Peak(1024), 0.0f);
}

TEST_F(BusTest, BusEmitterBuiltinsListMoveAndFreeEmitters) {
    const int32_t a = Audio_CreateEmitter();
    const int32_t b = Audio_CreateEmitter();
    const int32_t c = Audio_CreateEmitter();
    ZMObjectBase* bus = Obj(Call("audio_bus_create", {}));
    Call("audio_emitter_bus", {a, Value(bus)});
    Call("audio_emitter_bus", {c, Value(bus)});
    // Assigning the same bus twice must not list the emitter twice; the size of 2 below covers a
    // and c.
    Call("audio_emitter_bus", {c, Value(bus)});
    Call("audio_emitter_bus", {b, CValue()});  // no bus: nothing
    // Asks the builtin, not the C++ list, for a bus's emitters and converts each index to a real.
    auto indices = [&](ZMObjectBase* which) {
        std::vector<double> out;
        const CValue list = Call("audio_bus_get_emitters", {Value(which)});
        for (int32_t i = 0; i < list.raw()->arr->m_length; ++i) out.push_back(RValue_ToReal(&list.raw()->arr->m_elements[i]));
        return out;
    };
    EXPECT_EQ(indices(bus), (std::vector<double>{double(a), double(c)}));
    // An emitter that was never given a bus is listed under the main bus.
    EXPECT_EQ(indices(AudioBus_Main()), (std::vector<double>{double(b)}));
    EXPECT_EQ(static_cast<AudioBus*>(bus)->emitters.size(), 2u);
    EXPECT_EQ(Obj(Call("audio_emitter_get_bus", {b})), AudioBus_Main());

    Audio_EmitterFree(a);
    // Freeing an emitter also takes it out of its bus's list.
    EXPECT_EQ(indices(bus), (std::vector<double>{double(c)}));
    Call("audio_bus_clear_emitters", {Value(bus)});
    EXPECT_TRUE(indices(bus).empty());
    EXPECT_TRUE(static_cast<AudioBus*>(bus)->emitters.empty());
    // Clearing the bus does not free c; it goes back to the main bus.
    EXPECT_EQ(Obj(Call("audio_emitter_get_bus", {c})), AudioBus_Main());
    EXPECT_EQ(Audio_Provider().MainBus(), AudioBus_Main());
}

TEST_F(BusTest, FreeingABusSendsItsEmittersAndTheirVoicesToTheMainBus) {
    const int32_t e = Audio_CreateEmitter();
    AudioBus* bus = AudioBus_Create();
    AudioBus_AssignEmitter(Audio_GetEmitter(e), bus);
    const int32_t voice = PlayOn(e, 0, true);
    const uint32_t source = Audio_FindVoiceById(uint32_t(voice))->Source();
    EXPECT_EQ(zmal::ALC_GetCurrentContext()->FindSource(source)->output, bus);
    // A gain of 0 silences the bus, so sound heard after the collection proves that the voice has
    // left it.
    Set(bus, "effects", Value(NewEffect(AUDIO_EFFECT_GAIN, {{"gain", 0}})), 0);
    EXPECT_EQ(Peak(1024), 0.0f);
    Collect();  // nothing holds the bus
    // From here on bus may no longer be dereferenced.
    EXPECT_FALSE(Live(bus));
    // A null bus on an emitter, like a null output on a source, stands for the main bus.
    EXPECT_EQ(Audio_GetEmitter(e)->bus, nullptr);
    EXPECT_EQ(zmal::ALC_GetCurrentContext()->FindSource(source)->output, nullptr);
    EXPECT_GT(Peak(1024), 0.1f);
}

TEST_F(BusTest, StartingAgainAfterTheCollectorLetGoOfEverythingMakesANewMainBus) {
    PlayOn(Audio_CreateEmitter(), 0, true);
    // The main bus is a collected object too, so this frees it while audio is still running and
    // the voice is playing.
    GC_FreeAll();
    EXPECT_EQ(AudioBus_Main(), nullptr);
    EXPECT_GT(Peak(1024), 0.1f);  // no main bus: the sources mix straight to the output
    AudioBus_CreateRegistry();
    ASSERT_NE(AudioBus_Main(), nullptr);
    // The new main bus starts with the default gain.
    EXPECT_EQ(Real(Get(AudioBus_Main(), "gain")), 1.0);
}

TEST_F(BusTest, WithoutAudioNoBusIsMadeAndShutDownForgetsTheRegistry) {
    Audio_Shutdown();
    EXPECT_FALSE(AudioBus_RegistryExists());
    // Scripts get undefined where the C++ functions below return null.
    EXPECT_EQ(Kind(Call("audio_bus_create", {})), uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(AudioBus_Create(), nullptr);
    EXPECT_EQ(Audio_Provider().MainBus(), nullptr);
    // Effects do not need audio.
    EXPECT_NE(Effect(Call("audio_effect_create", {AUDIO_EFFECT_TREMOLO})), nullptr);
}

}  // namespace
