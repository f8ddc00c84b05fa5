// jexGlitch: the script library of the glitch shader: the tileable noise
// texture made once, the shader's input handles, the per-frame binding and
// one setter per tunable input.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/code/script_api.h"
#include "engine/value/value.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Drives one shader through a family of scripts that share two globals, the array of input handles
// and the noise sprite. Activation runs the set-up if needed, sets the shader, binds the noise and
// fills in random values, resolution and time; the parameter setters come after it, because
// uniforms go to the shader that is currently set. While the handle array does not exist, the
// scripts write no inputs. The fifteen parameter setters are generated from one table, which
// supplies their names, functions and global bindings.
constexpr int kShader = shd::shd_3;
// These four are positions in kInputNames and so also in the handle array: 17 is noiseTexture, 18
// randomValues, 16 resolution and 15 time. Reordering the names means changing them too.
constexpr int kSamplerEntry = 17;
constexpr int kRandomEntry = 18;
constexpr int kResolutionEntry = 16;
constexpr int kTimeEntry = 15;
constexpr double kDay = 5184000;  // sixtieths of a second in 24 hours
constexpr int kBufferFixed = 0;
constexpr int kBufferU64 = 12;

// The shader's inputs in the order of the handle array.
const char* const kInputNames[19] = {
    "lineSpeed",   "lineShift",    "lineResolution", "lineVertShift", "lineDrift",    "jumbleSpeed", "jumbleShift",
    "jumbleResolution", "jumbleness", "dispersion", "channelShift", "noiseLevel", "shakiness", "rngSeed",
    "intensity",   "time",         "resolution",     "noiseTexture",  "randomValues"};

// How a parameter setter turns its argument into the value it writes.
enum class Rule { Abs, AbsFloor };

// One row holds all that tells one parameter setter from another, so a row change reaches
// registration, global binding and jexglitch_config alike.
struct Setter {
    const char* script;
    const NameSlot* global;  // the global the file's top level binds it to
    const char* frameName;
    // Position in kInputNames, not the row's own number: line_shift is row 0 but writes entry 1.
    int entry;
    // Handed to the activation assertion to say which input was being set.
    const char* label;
    Rule rule;
};

// The fifteen parameter setters, in the argument order of jexglitch_config.
constexpr Setter kSetters[15] = {
    {"jexglitch_set_line_shift", &gv_jexglitch_set_line_shift, "tsk_Script_jexglitch_set_line_shift", 1,
     "jexGlitch.lineShift", Rule::Abs},
    {"jexglitch_set_line_speed", &gv_jexglitch_set_line_speed, "tsk_Script_jexglitch_set_line_speed", 0,
     "jexGlitch.lineSpeed", Rule::Abs},
    {"jexglitch_set_line_resolution", &gv_jexglitch_set_line_resolution, "tsk_Script_jexglitch_set_line_resolution", 2,
     "jexGlitch.lineResolution", Rule::AbsFloor},
    {"jexglitch_set_line_drift", &gv_jexglitch_set_line_drift, "tsk_Script_jexglitch_set_line_drift", 4,
     "jexGlitch.lineDrift", Rule::Abs},
    {"jexglitch_set_line_vertical_shift", &gv_jexglitch_set_line_vertical_shift,
     "tsk_Script_jexglitch_set_line_vertical_shift", 3, "jexGlitch.lineVertShift", Rule::Abs},
    {"jexglitch_set_jumbleness", &gv_jexglitch_set_jumbleness, "tsk_Script_jexglitch_set_jumbleness", 8,
     "jexGlitch.jumbleness", Rule::Abs},
    {"jexglitch_set_jumble_speed", &gv_jexglitch_set_jumble_speed, "tsk_Script_jexglitch_set_jumble_speed", 5,
     "jexGlitch.jumbleSpeed", Rule::Abs},
    {"jexglitch_set_jumble_resolution", &gv_jexglitch_set_jumble_resolution,
     "tsk_Script_jexglitch_set_jumble_resolution", 7, "jexGlitch.jumbleResolution", Rule::Abs},
    {"jexglitch_set_jumble_shift", &gv_jexglitch_set_jumble_shift, "tsk_Script_jexglitch_set_jumble_shift", 6,
     "jexGlitch.jumbleShift", Rule::Abs},
    {"jexglitch_set_noise_level", &gv_jexglitch_set_noise_level, "tsk_Script_jexglitch_set_noise_level", 11,
     "jexGlitch.noiseLevel", Rule::Abs},
    {"jexglitch_set_channel_shift", &gv_jexglitch_set_channel_shift, "tsk_Script_jexglitch_set_channel_shift", 10,
     "jexGlitch.channelShift", Rule::Abs},
    {"jexglitch_set_channel_dispersion", &gv_jexglitch_set_channel_dispersion,
     "tsk_Script_jexglitch_set_channel_dispersion", 9, "jexGlitch.dispersion", Rule::Abs},
    {"jexglitch_set_shakiness", &gv_jexglitch_set_shakiness, "tsk_Script_jexglitch_set_shakiness", 12,
     "jexGlitch.shakiness", Rule::Abs},
    {"jexglitch_set_intensity", &gv_jexglitch_set_intensity, "tsk_Script_jexglitch_set_intensity", 14,
     "jexGlitch.intensity", Rule::Abs},
    {"jexglitch_set_rng_seed", &gv_jexglitch_set_rng_seed, "tsk_Script_jexglitch_set_rng_seed", 13, "jexGlitch.rngSeed",
     Rule::AbsFloor},
};

// Callable handles by script name, in row order, so that jexglitch_config can reach setter k by
// its index.
GameFunction fn_setters[15] = {
    GameFunction(kSetters[0].script),  GameFunction(kSetters[1].script),  GameFunction(kSetters[2].script),
    GameFunction(kSetters[3].script),  GameFunction(kSetters[4].script),  GameFunction(kSetters[5].script),
    GameFunction(kSetters[6].script),  GameFunction(kSetters[7].script),  GameFunction(kSetters[8].script),
    GameFunction(kSetters[9].script),  GameFunction(kSetters[10].script), GameFunction(kSetters[11].script),
    GameFunction(kSetters[12].script), GameFunction(kSetters[13].script), GameFunction(kSetters[14].script),
};

// The handle array exists once the library is initialised.
bool Initialised(ScriptFrame& frame) {
    // The existence test comes first so that the global is read only once it is there. After a
    // failed shader compile the array is never made, and this stays false.
    return frame.call(fn_variable_global_exists, "jexGlitchUniform").truth() && Global(gv_jexGlitchUniform).get().isArray();
}

// Indexes the array without a test, so callers ask Initialised first.
CValue Handle(int entry) { return Global(gv_jexGlitchUniform).get()[entry]; }

RValue JexglitchInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_jexglitch_init, self, other, argc, args);
    frame.line(1);
    // The sprite is the last thing the set-up makes, so finding it means the handles are there
    // too. If the sprite has been deleted, the whole set-up runs again.
    if (frame.call(fn_variable_global_exists, "jexGlitchNoiseSprite").truth() &&
        frame.call(fn_sprite_exists, Global(gv_jexGlitchNoiseSprite).get()).truth())
        return frame.ret(0);
    frame.line(2);
    // Leaves before the handle array is made, which keeps the setters from writing. As no sprite
    // exists either, each later activation tries again and repeats the message.
    if (!frame.call(fn_shader_is_compiled, kShader).truth()) {
        frame.call(fn_scr_debug_message, "jexGlitch failed to compile, the effect will not be visible.");
        return frame.ret(0);
    }
    frame.line(3);
    Global(gv_jexGlitchUniform) = frame.call(fn_array_create, 19, 0);
    for (int entry = 0; entry < 19; ++entry) {
        // A texture input needs the sampler lookup; the other 18 entries are plain uniforms.
        const NameSlot& lookup = entry == kSamplerEntry ? fn_shader_get_sampler_index : fn_shader_get_uniform;
        Global(gv_jexGlitchUniform)[entry] = frame.call(lookup, kShader, kInputNames[entry]);
    }
    frame.line(4);
    // 13-7-17 xorshift with a sign-keeping right shift, from a state that is never 0.
    int64_t state = std::max<int64_t>(1, frame.call(fn_random_get_seed).toInt64());
    // Holds 256 x 256 pixels of 4 bytes, which is 262144 bytes; the 32768 words of 8 bytes written
    // below fill it exactly, two pixels per word.
    const CValue buffer = frame.call(fn_buffer_create, 262144, kBufferFixed, 1);
    for (int i = 0; i < 32768; ++i) {
        // Left shifts go through the unsigned type because overflow there is well defined; the
        // right shift stays signed on purpose, and changing it would change the texture.
        state ^= static_cast<int64_t>(static_cast<uint64_t>(state) << 13);
        state ^= state >> 7;
        state ^= static_cast<int64_t>(static_cast<uint64_t>(state) << 17);
        RValue word;
        // Stored as a 64-bit integer because a double holds only 53 bits exactly and would lose
        // the low bits of the noise.
        RValue_InitInt64(&word, state);
        frame.call(fn_buffer_write, buffer, kBufferU64, CValue::Adopt(word));
    }
    frame.line(5);
    const CValue surface = frame.call(fn_surface_create, 256, 256);
    frame.call(fn_buffer_set_surface, buffer, surface, 0);
    // The sprite takes its own copy of the pixels. A surface can be lost at any time, so it would
    // not do as the lasting texture.
    Global(gv_jexGlitchNoiseSprite) =
        frame.call(fn_sprite_create_from_surface, surface, 0, 0, 256, 256, false, false, 0, 0);
    frame.line(6);
    // Surface and buffer were only steps on the way to the sprite and would leak if they were
    // kept.
    frame.call(fn_surface_free, surface);
    frame.call(fn_buffer_delete, buffer);
    return frame.ret();
}

RValue JexglitchActivate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_jexglitch_activate, self, other, argc, args);
    frame.line(1);
    // Called at every activation; once the noise sprite exists it returns at its first test.
    frame.call(fn_jexglitch_init);
    // Leaves before the shader is set, so without the set-up drawing goes on with whatever shader
    // is current.
    if (!Initialised(frame)) return frame.ret();
    frame.line(2);
    // Has to come before the uniform writes below, which go to the current shader.
    frame.call(fn_shader_set, kShader);
    frame.line(3);
    const CValue sampler = Handle(kSamplerEntry);
    // Repeating lets lookups past the edge wrap round the tileable noise, and turning the filter
    // off keeps neighbouring random pixels from being blended into each other.
    frame.call(fn_gpu_set_tex_repeat_ext, sampler, true);
    frame.call(fn_gpu_set_tex_filter_ext, sampler, false);
    frame.call(fn_texture_set_stage, sampler, frame.call(fn_sprite_get_texture, Global(gv_jexGlitchNoiseSprite).get(), 0));
    frame.line(4);
    // Three new numbers between 0 and 1 per activation, so the randomness differs from one to the
    // next even when the other inputs stay the same.
    frame.call(fn_shader_set_uniform_f, Handle(kRandomEntry), frame.call(fn_random, 1), frame.call(fn_random, 1),
               frame.call(fn_random, 1));
    frame.line(5);
    // Both sizes are needed; if either is undefined, the application surface's size is used
    // instead.
    if (!frame.arg(0).isUndefined() && !frame.arg(1).isUndefined())
        frame.call(fn_jexglitch_set_resolution, frame.arg(0), frame.arg(1));
    else
        frame.call(fn_jexglitch_set_resolution_of_application_surface);
    frame.line(6);
    // Turns milliseconds into sixtieths of a second: 1000 ms give 60.
    frame.call(fn_jexglitch_set_time, Builtin(self, b_current_time).get() * CValue(0.06));
    return frame.ret();
}

RValue JexglitchConfig(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_jexglitch_config, self, other, argc, args);
    for (int k = 0; k < 15; ++k) {
        frame.line(k + 1);
        // Argument k goes to row k of kSetters, so swapping two rows would swap two arguments for
        // every caller. Each setter does its own checks, and none are made here.
        frame.call(fn_setters[k], frame.arg(k));
    }
    return frame.ret();
}

RValue JexglitchSetResolution(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_jexglitch_set_resolution, self, other, argc, args);
    frame.line(1);
    // Comes before the Initialised test, so the assertion is called even when nothing gets
    // written.
    frame.call(fn_assert_jexglitch_activated, "jexGlitch.resolution");
    frame.line(2);
    // Signs are dropped, so a width of -1280 is written as 1280.
    if (Initialised(frame))
        frame.call(fn_shader_set_uniform_f, Handle(kResolutionEntry), std::fabs(frame.arg(0).real()),
                   std::fabs(frame.arg(1).real()));
    return frame.ret();
}

RValue JexglitchSetResolutionOfApplicationSurface(ZMObjectBase* self, ZMObjectBase* other, int argc,
                                                  const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_jexglitch_set_resolution_of_application_surface, self, other, argc, args);
    frame.line(1);
    const CValue surface = Builtin(self, b_application_surface).get();
    // Without an application surface the resolution input keeps the value it had.
    if (!frame.call(fn_surface_exists, surface).truth()) return frame.ret();
    frame.line(2);
    frame.call(fn_assert_jexglitch_activated, "jexGlitch.resolution");
    frame.line(3);
    if (Initialised(frame))
        frame.call(fn_shader_set_uniform_f, Handle(kResolutionEntry), frame.call(fn_surface_get_width, surface),
                   frame.call(fn_surface_get_height, surface));
    return frame.ret();
}

RValue JexglitchSetTime(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_jexglitch_set_time, self, other, argc, args);
    frame.line(1);
    frame.call(fn_assert_jexglitch_activated, "jexGlitch.time");
    frame.line(2);
    // Wraps after a day, so 5184060 becomes 60. Uniforms are 32-bit floats, and an ever larger
    // time would lose its fine steps. A negative time stays negative, as fmod keeps the sign.
    if (Initialised(frame)) frame.call(fn_shader_set_uniform_f, Handle(kTimeEntry), std::fmod(frame.arg(0).real(), kDay));
    return frame.ret();
}

// Body shared by the fifteen parameter setters. The row is a template argument because a script is
// registered as a plain function, which has no room to carry a row number of its own.
template <int K>
RValue ParameterSetter(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    const Setter& setter = kSetters[K];
    ScriptFrame frame(setter.frameName, self, other, argc, args);
    frame.line(1);
    frame.call(fn_assert_jexglitch_activated, setter.label);
    frame.line(2);
    double value = std::fabs(frame.arg(0).real());
    // With Abs, -3 becomes 3 and 0 stays 0. With AbsFloor, used for the line resolution and the
    // seed, 0 becomes 0.000001, so the shader never gets a zero there.
    if (setter.rule == Rule::AbsFloor) value = std::max(0.000001, value);
    if (Initialised(frame)) frame.call(fn_shader_set_uniform_f, Handle(setter.entry), value);
    return frame.ret();
}

// Expands the sequence 0, 1, 2 and so on into the matching ParameterSetter instances, so position
// k of the result serves row k.
template <int... K>
constexpr std::array<CompiledScriptFunction, sizeof...(K)> SetterFunctions(std::integer_sequence<int, K...>) {
    return {&ParameterSetter<K>...};
}
// The 15 has to match the length of kSetters. Both are compile-time constants, so they are ready
// before the registration objects below are built.
constexpr auto kSetterFunctions = SetterFunctions(std::make_integer_sequence<int, 15>{});

GameScript g_init("jexglitch_init", &JexglitchInit);
GameScript g_activate("jexglitch_activate", &JexglitchActivate);
GameScript g_config("jexglitch_config", &JexglitchConfig);
GameScript g_resolution("jexglitch_set_resolution", &JexglitchSetResolution);
GameScript g_resolution_app("jexglitch_set_resolution_of_application_surface",
                            &JexglitchSetResolutionOfApplicationSurface);
GameScript g_time("jexglitch_set_time", &JexglitchSetTime);
// Name and function are taken from the same index, which keeps each script name tied to the setter
// of its own row.
GameScript g_setters[15] = {
    GameScript(kSetters[0].script, kSetterFunctions[0]),   GameScript(kSetters[1].script, kSetterFunctions[1]),
    GameScript(kSetters[2].script, kSetterFunctions[2]),   GameScript(kSetters[3].script, kSetterFunctions[3]),
    GameScript(kSetters[4].script, kSetterFunctions[4]),   GameScript(kSetters[5].script, kSetterFunctions[5]),
    GameScript(kSetters[6].script, kSetterFunctions[6]),   GameScript(kSetters[7].script, kSetterFunctions[7]),
    GameScript(kSetters[8].script, kSetterFunctions[8]),   GameScript(kSetters[9].script, kSetterFunctions[9]),
    GameScript(kSetters[10].script, kSetterFunctions[10]), GameScript(kSetters[11].script, kSetterFunctions[11]),
    GameScript(kSetters[12].script, kSetterFunctions[12]), GameScript(kSetters[13].script, kSetterFunctions[13]),
    GameScript(kSetters[14].script, kSetterFunctions[14]),
};

// The file's top level binds every function of the library to its own name.
struct Binding {
    const NameSlot* global;
    CompiledScriptFunction function;
};
// Only the scripts with a body of their own are listed here; the parameter setters are bound from
// kSetters instead.
const Binding kNamed[6] = {
    {&gv_jexglitch_init, &JexglitchInit},
    {&gv_jexglitch_activate, &JexglitchActivate},
    {&gv_jexglitch_config, &JexglitchConfig},
    {&gv_jexglitch_set_resolution, &JexglitchSetResolution},
    {&gv_jexglitch_set_resolution_of_application_surface, &JexglitchSetResolutionOfApplicationSurface},
    {&gv_jexglitch_set_time, &JexglitchSetTime},
};

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_jexGlitch, self, other, argc, args);
    frame.line(1);
    // Together the two loops bind 21 globals, 6 from kNamed and 15 from kSetters. A new script
    // with its own body needs a row in kNamed as well as its GameScript object.
    for (const Binding& named : kNamed) Global(*named.global) = Method_New(named.function);
    for (int k = 0; k < 15; ++k) Global(*kSetters[k].global) = Method_New(kSetterFunctions[k]);
    return frame.ret();
}

GameGlobalScript g_file("jexGlitch", 10, &FileInit);

}  // namespace
