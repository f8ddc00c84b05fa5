// The gpu_set_* / gpu_get_* builtins of the render states, the depth, the
// state stack and the batch flushes: each reads or writes states of the
// render state manager, which apply from the next batch on.
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/debugger_message.h"
#include "engine/core/error.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/value/value.h"

namespace {

RenderStateManager& States() { return GR_RenderStates(); }

// --- one-value render state setters -------------------------------------------------

enum class ValueRead { Int, Bool };

// One row drives one instance of F_SimpleSet: the script name to bind, the render state to write,
// how the argument is read, and the text reported when the argument count is wrong.
struct SimpleSetter {
    const char* name;
    int state;
    ValueRead read;
    const char* countMessage;
};

// A row's position is the N of its F_SimpleSet instance, and the binding entries are generated
// from the table's size, so a row added here is bound with no other change. It suits states that
// take their value straight from one argument.
constexpr SimpleSetter kSimpleSetters[] = {
    {"gpu_set_blendenable", RS_ALPHABLENDENABLE, ValueRead::Int,
     "gpu_set_blendenable() - wrong number of parameters (takes a single true\false parameter)"},
    {"gpu_set_ztestenable", RS_ZTESTENABLE, ValueRead::Int,
     "gpu_set_ztestenable() - wrong number of parameters (takes a single true\false parameter)"},
    {"gpu_set_zwriteenable", RS_ZWRITEENABLE, ValueRead::Bool,
     "gpu_set_zwriteenable() - wrong number of parameters (takes a single true\false parameter)"},
    {"gpu_set_zfunc", RS_ZFUNC, ValueRead::Int, "gpu_set_zfunc() - should be passed a single parameter"},
    {"gpu_set_cullmode", RS_CULLMODE, ValueRead::Int, "gpu_set_cullmode() - should be passed a single parameter"},
    {"gpu_set_alphatestenable", RS_ALPHATESTENABLE, ValueRead::Bool,
     "gpu_set_alphatestenable() - wrong number of parameters (takes a single true\false parameter)"},
    {"gpu_set_alphatestref", RS_ALPHAREF, ValueRead::Int,
     "gpu_set_alphatestref() - wrong number of parameters (takes a single alpha value (0-255) parameter)"},
};

// Each N gives a function of its own to bind, with its row fixed at compile time, so one body
// serves the whole table. The result is -1 after a successful call as well as after a report, so a
// script cannot tell the two apart by it.
template <int N>
BUILTIN(F_SimpleSet) {
    const SimpleSetter& s = kSimpleSetters[N];
    RValue_InitReal(result, -1.0);
    if (argc != 1) {
        ReportErrorText(s.countMessage);
        return;
    }
    // Bool rows store just 1 or 0, while Int rows store the 32 bits of the integer as they are. A
    // 2 given to gpu_set_ztestenable is passed on as 2, and a -1 as 0xFFFFFFFF.
    const uint32_t value = s.read == ValueRead::Bool ? (Arg_GetBool(args, 0) ? 1u : 0u)
                                                     : static_cast<uint32_t>(Arg_GetInt32(args, 0));
    States().SetRenderState(s.state, value);
}

// --- one-value render state getters -------------------------------------------------

enum class GetMode { NonZero, Unsigned };

// The mode decides what a script sees of the stored bits: NonZero folds every value but 0 to 1,
// for the on/off states, and Unsigned hands back the number itself, so a stored 0xFFFFFFFF reads
// as 4294967295 and not as -1.
struct SimpleGetter {
    const char* name;
    int state;
    GetMode mode;
    const char* countMessage;
};

// The four blend factors have rows here but none among the one-value setters: they are written
// together by SetBlendFactors and may be read singly.
constexpr SimpleGetter kSimpleGetters[] = {
    {"gpu_get_blendenable", RS_ALPHABLENDENABLE, GetMode::NonZero, "gpu_get_blendenable() - shouldn't take any arguments"},
    {"gpu_get_ztestenable", RS_ZTESTENABLE, GetMode::NonZero, "gpu_get_ztestenable() - shouldn't take any arguments"},
    {"gpu_get_zwriteenable", RS_ZWRITEENABLE, GetMode::NonZero, "gpu_get_zwriteenable() - shouldn't take any arguments"},
    {"gpu_get_zfunc", RS_ZFUNC, GetMode::Unsigned, "gpu_get_zfunc() - shouldn't take any arguments"},
    {"gpu_get_cullmode", RS_CULLMODE, GetMode::Unsigned, "gpu_get_cullmode() - shouldn't take any arguments"},
    {"gpu_get_alphatestenable", RS_ALPHATESTENABLE, GetMode::NonZero,
     "gpu_get_alphatestenable() - shouldn't take any arguments"},
    {"gpu_get_alphatestref", RS_ALPHAREF, GetMode::Unsigned, "gpu_get_alphatestref() - shouldn't take any arguments"},
    {"gpu_get_blendmode_src", RS_SRCBLEND, GetMode::Unsigned, "gpu_get_blendmode_src() - shouldn't take any arguments"},
    {"gpu_get_blendmode_dest", RS_DESTBLEND, GetMode::Unsigned, "gpu_get_blendmode_dest() - shouldn't take any arguments"},
    {"gpu_get_blendmode_srcalpha", RS_SRCBLENDALPHA, GetMode::Unsigned,
     "gpu_get_blendmode_srcalpha() - shouldn't take any arguments"},
    {"gpu_get_blendmode_destalpha", RS_DESTBLENDALPHA, GetMode::Unsigned,
     "gpu_get_blendmode_destalpha() - shouldn't take any arguments"},
};

template <int N>
BUILTIN(F_SimpleGet) {
    const SimpleGetter& g = kSimpleGetters[N];
    // A wrong argument count leaves 0 as the result, where the setters leave -1.
    RValue_InitReal(result, 0.0);
    if (argc != 0) {
        ReportErrorText(g.countMessage);
        return;
    }
    const uint32_t value = States().GetRenderState(g.state);
    RValue_InitReal(result, g.mode == GetMode::NonZero ? (value != 0 ? 1.0 : 0.0) : static_cast<double>(value));
}

// --- blend modes ----------------------------------------------------------------

void SetBlendFactors(uint32_t src, uint32_t dest, uint32_t srcAlpha, uint32_t destAlpha, bool separate) {
    // All five states are written on each call, so nothing is left over from an earlier mode.
    // Without the last write, a plain blend mode set after a separate-alpha one would keep the
    // separate flag on, and without the alpha factors gpu_get_blendmode would not recognise the
    // mode.
    States().SetRenderState(RS_SRCBLEND, src);
    States().SetRenderState(RS_DESTBLEND, dest);
    States().SetRenderState(RS_SRCBLENDALPHA, srcAlpha);
    States().SetRenderState(RS_DESTBLENDALPHA, destAlpha);
    States().SetRenderState(RS_SEPARATEALPHABLENDENABLE, separate ? 1u : 0u);
}

// The arguments of a builtin that takes `count` values or one array of them:
// the element block of the array, else the arguments; null after a report.
RValue* ValuesOf(int argc, RValue* args, int count, int minimumArrayLength, bool exactArray, const char* countMessage,
                 const char* arrayMessage) {
    // The argument count is tested first, which is unambiguous because the callers ask for 2 or 4
    // values: a single argument can then only be the array form.
    if (argc == count) return args;
    if (argc != 1 || RValue_Kind(&args[0]) != VALUE_ARRAY || args[0].arr == nullptr) {
        ReportErrorText(countMessage);
        return nullptr;
    }
    const RefArray* array = args[0].arr;
    // With exactArray the length must match; otherwise a longer array passes and its extra
    // elements are ignored. gpu_set_blendmode_ext thus accepts an array of 4 and uses its first
    // two.
    const bool fits = exactArray ? array->m_length == minimumArrayLength : array->m_length >= minimumArrayLength;
    if (!fits || array->m_elements == nullptr) {
        ReportErrorText(arrayMessage);
        return nullptr;
    }
    // The block still belongs to the array, so callers only read it during the call and do not
    // free it.
    return array->m_elements;
}

BUILTIN(F_GpuSetBlendMode) {
    RValue_InitReal(result, -1.0);
    if (argc != 1) {
        ReportErrorText("gpu_set_blendmode() - should be passed a single parameter");
        return;
    }
    // Mode 0 and every number without a case keep the pair 5, 6. The pairs chosen here must stay
    // in step with kModes in F_GpuGetBlendMode, or a mode set here would read back as -1 or as
    // another mode.
    uint32_t src = 5, dest = 6;
    switch (Arg_GetInt32(args, 0)) {
        case 1: dest = 2; break;
        case 2: dest = 4; break;
        case 3: src = 1; dest = 4; break;
        default: break;
    }
    SetBlendFactors(src, dest, src, dest, false);
}

BUILTIN(F_GpuSetBlendModeExt) {
    RValue_InitReal(result, -1.0);
    RValue* v = ValuesOf(argc, args, 2, 2, false, "gpu_set_blendmode_ext() - should be passed two parameters",
                         "gpu_set_blendmode_ext() - invalid array (must be 2 values)");
    if (v == nullptr) return;
    const uint32_t src = static_cast<uint32_t>(Arg_GetInt32(v, 0));
    const uint32_t dest = static_cast<uint32_t>(Arg_GetInt32(v, 1));
    // The colour factors are repeated for alpha, so a pair that belongs to a numbered mode is also
    // reported by gpu_get_blendmode: 5 and 2 given here read back as mode 1.
    SetBlendFactors(src, dest, src, dest, false);
}

BUILTIN(F_GpuSetBlendModeExtSepAlpha) {
    RValue_InitReal(result, -1.0);
    RValue* v = ValuesOf(argc, args, 4, 4, true, "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
                         "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)");
    if (v == nullptr) return;
    uint32_t f[4];
    for (int i = 0; i < 4; ++i) f[i] = static_cast<uint32_t>(Arg_GetInt32(v, i));
    // The values come in the order source, destination, source alpha, destination alpha. The
    // separate flag is set even when the alpha factors equal the colour ones.
    SetBlendFactors(f[0], f[1], f[2], f[3], true);
}

BUILTIN(F_GpuSetColourWriteEnable) {
    RValue_InitReal(result, -1.0);
    RValue* v = ValuesOf(argc, args, 4, 4, true, "gpu_set_colourwriteenable() - should be passed four parameters",
                         "gpu_set_colourwriteenable() - invalid array (must be 4 values)");
    if (v == nullptr) return;
    // Argument i becomes bit i, and any nonzero integer counts as on: 1, 1, 1, 0 gives the mask 7,
    // and 0, 0, 0, 5 gives 8.
    uint32_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        if (Arg_GetInt32(v, i) != 0) mask |= 1u << i;
    }
    States().SetRenderState(RS_COLORWRITEENABLE, mask);
}

BUILTIN(F_GpuSetFog) {
    RValue_InitReal(result, -1.0);
    RValue* v = ValuesOf(argc, args, 4, 4, true,
                         "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
                         "gpu_set_fog() - invalid array (must be 4 values)");
    if (v == nullptr) return;
    const int32_t enable = Arg_GetInt32(v, 0);
    const int32_t colour = Arg_GetInt32(v, 1);
    const float start = Arg_GetFloat(v, 2);
    const float end = Arg_GetFloat(v, 3);
    States().SetRenderState(RS_FOGENABLE, static_cast<uint32_t>(enable));
    // Turning fog off leaves the colour and range of the last enabled fog in place, though all
    // four values must still be given.
    if (enable == 0) return;
    // The top byte is forced to 255 and whatever the script had there is dropped: 0x0000FF is
    // stored as 0xFF0000FF.
    States().SetRenderState(RS_FOGCOLOR, (255u << 24) | (static_cast<uint32_t>(colour) & 0xFFFFFFu));
    // Render states are 32-bit integers, so the distances are stored as the bit patterns of their
    // floats. F_GpuGetFog has to turn them back with RS_BitsFloat; a plain cast would give a
    // meaningless large number.
    States().SetRenderState(RS_FOGSTART, RS_FloatBits(start));
    States().SetRenderState(RS_FOGEND, RS_FloatBits(end));
}

BUILTIN(F_GpuGetBlendMode) {
    RValue_InitReal(result, -1.0);
    if (argc != 0) {
        ReportErrorText("gpu_get_blendmode() - shouldn't take any arguments");
        return;
    }
    const uint32_t src = States().GetRenderState(RS_SRCBLEND), dest = States().GetRenderState(RS_DESTBLEND);
    // A numbered mode uses the same factors for colour and alpha, so differing alpha factors have
    // no mode number and the result stays -1.
    if (States().GetRenderState(RS_SRCBLENDALPHA) != src || States().GetRenderState(RS_DESTBLENDALPHA) != dest) return;
    struct Pair {
        uint32_t src, dest;
        int mode;
    };
    // The reverse of the switch in F_GpuSetBlendMode. No pair occurs twice, so at most one row
    // matches and the loop needs no break; a pair outside the table leaves -1.
    constexpr Pair kModes[] = {{5, 6, 0}, {5, 2, 1}, {5, 4, 2}, {1, 4, 3}};
    for (const Pair& p : kModes) {
        if (p.src == src && p.dest == dest) RValue_InitReal(result, p.mode);
    }
}

// Array results of render states read as unsigned numbers.
void ReturnStates(RValue* result, const int* ids, int count) {
    // Room for four values, so count must not exceed 4; the callers pass 2 and 4.
    double values[4];
    for (int i = 0; i < count; ++i) values[i] = static_cast<double>(States().GetRenderState(ids[i]));
    RValue_SetRealArray(result, count, values);
}

BUILTIN(F_GpuGetBlendModeExt) {
    // Remains the result only when arguments were passed; otherwise ReturnStates replaces it with
    // an array.
    RValue_InitReal(result, -1.0);
    if (argc != 0) {
        ReportErrorText("gpu_get_blendmode_ext() - shouldn't take any arguments");
        return;
    }
    constexpr int kIds[] = {RS_SRCBLEND, RS_DESTBLEND};
    ReturnStates(result, kIds, 2);
}

BUILTIN(F_GpuGetBlendModeExtSepAlpha) {
    RValue_InitReal(result, -1.0);
    if (argc != 0) {
        ReportErrorText("gpu_get_blendmode_ext_sepalpha() - shouldn't take any arguments");
        return;
    }
    // The order matches the arguments of gpu_set_blendmode_ext_sepalpha, so a script can hand the
    // returned array straight back to restore the factors. Changing the order on one side would
    // break that.
    constexpr int kIds[] = {RS_SRCBLEND, RS_DESTBLEND, RS_SRCBLENDALPHA, RS_DESTBLENDALPHA};
    ReturnStates(result, kIds, 4);
}

BUILTIN(F_GpuGetColourWriteEnable) {
    RValue_InitReal(result, 0.0);
    if (argc != 0) {
        ReportErrorText("gpu_get_colorwriteenable_r() - shouldn't take any arguments");
        return;
    }
    const uint32_t mask = States().GetRenderState(RS_COLORWRITEENABLE);
    double values[4];
    // Undoes the packing of F_GpuSetColourWriteEnable: element i is bit i as 0 or 1, so a mask of
    // 7 gives 1, 1, 1, 0. A nonzero argument such as 5 comes back as 1.
    for (int i = 0; i < 4; ++i) values[i] = (mask >> i) & 1u;
    RValue_SetRealArray(result, 4, values);
}

BUILTIN(F_GpuGetFog) {
    // The elements follow the argument order of gpu_set_fog. The colour is the whole stored state,
    // top byte included, so a fog set with colour 255 reads back as 4278190335 (0xFF0000FF).
    const double values[4] = {States().GetRenderState(RS_FOGENABLE) != 0 ? 1.0 : 0.0,
                              static_cast<double>(States().GetRenderState(RS_FOGCOLOR)),
                              static_cast<double>(RS_BitsFloat(States().GetRenderState(RS_FOGSTART))),
                              static_cast<double>(RS_BitsFloat(States().GetRenderState(RS_FOGEND)))};
    RValue_SetRealArray(result, 4, values);
}

// --- depth, state stack, flushes -----------------------------------------------------

BUILTIN(F_GpuSetDepth) {
    RValue_InitReal(result, -1.0);
    if (argc != 1) {
        ReportErrorText("gpu_set_depth() - wrong number of parameters (takes a single numeric parameter)");
        return;
    }
    // The depth has its own setter and getter and does not pass through States() as the other
    // values here do.
    GR_SetDepthUnclamped(Arg_GetFloat(args, 0));
}

BUILTIN(F_GpuGetDepth) {
    RValue_InitReal(result, 0.0);
    if (argc != 0) {
        ReportErrorText("gpu_get_depth() - shouldn't take any arguments");
        return;
    }
    RValue_InitReal(result, GR_GetDepth());
}

BUILTIN(F_GpuPushState) { States().SaveStates(); }

BUILTIN(F_GpuPopState) { States().RestoreStates(false); }

BUILTIN(F_DrawFlush) {
    VertexBuilder_Flush();
    RValue_InitReal(result, 0.0);
}

BUILTIN(F_DrawTextureFlush) {
    // The pending batch is drawn first, because its vertices may refer to a texture that the next
    // call flushes.
    VertexBuilder_Flush();
    GR_Texture_FlushAll(false);
    Core_DebuggerMessage(DEBUGGER_MESSAGE_GRAPHICS, "Flushed all textures");
    RValue_InitReal(result, 0.0);
}

// The binding rows of the one-value setters and getters, one per row of
// kSimpleSetters and kSimpleGetters, in their order.
template <int... N>
constexpr std::array<BuiltinEntry, sizeof...(N)> SetterEntries(std::integer_sequence<int, N...>) {
    // Name and function are taken from the same N, so a script name cannot be paired with another
    // row's function. The outer two braces are those of std::array and its inner array, the
    // innermost one builds an entry, and the 1 is its argument count.
    return {{{kSimpleSetters[N].name, F_SimpleSet<N>, 1}...}};
}
template <int... N>
constexpr std::array<BuiltinEntry, sizeof...(N)> GetterEntries(std::integer_sequence<int, N...>) {
    // Built as the setter entries are, but with an argument count of 0.
    return {{{kSimpleGetters[N].name, F_SimpleGet<N>, 0}...}};
}
// The sequence runs from 0 to the row count less one, and the whole list is built at compile time,
// so the bindings always match the table in number and order.
constexpr auto kSetterEntries =
    SetterEntries(std::make_integer_sequence<int, static_cast<int>(std::size(kSimpleSetters))>());
constexpr auto kGetterEntries =
    GetterEntries(std::make_integer_sequence<int, static_cast<int>(std::size(kSimpleGetters))>());

}  // namespace

// GpuState_RegisterBuiltins does not bind these two, so both registration functions have to be
// called for a script to have the full set.
void GpuState_RegisterFlushBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"draw_texture_flush", F_DrawTextureFlush, 0},
        {"draw_flush", F_DrawFlush, 0},
    };
    RegisterBuiltins(kEntries);
}

void GpuState_RegisterBuiltins() {
    RegisterBuiltins(kSetterEntries);
    // FUNCTION_ARGS_ANY marks the builtins that take either separate values or one array; a fixed
    // count would not describe both forms, so ValuesOf checks the count at each call. Both
    // spellings of the colour write setter bind the same function.
    static const BuiltinEntry kEntries[] = {
        {"gpu_set_depth", F_GpuSetDepth, 1},
        {"gpu_set_fog", F_GpuSetFog, FUNCTION_ARGS_ANY},
        {"gpu_set_blendmode", F_GpuSetBlendMode, 1},
        {"gpu_set_blendmode_ext", F_GpuSetBlendModeExt, FUNCTION_ARGS_ANY},
        {"gpu_set_blendmode_ext_sepalpha", F_GpuSetBlendModeExtSepAlpha, FUNCTION_ARGS_ANY},
        {"gpu_set_colorwriteenable", F_GpuSetColourWriteEnable, FUNCTION_ARGS_ANY},
        {"gpu_set_colourwriteenable", F_GpuSetColourWriteEnable, FUNCTION_ARGS_ANY},
    };
    RegisterBuiltins(kEntries);
    GpuState_RegisterSamplerSetters();
    RegisterBuiltins(kGetterEntries);
    // Each getter that answers with several values returns them as one array, so all of these take
    // no arguments, even where the matching setter takes four.
    static const BuiltinEntry kEntries2[] = {
        {"gpu_get_depth", F_GpuGetDepth, 0},
        {"gpu_get_fog", F_GpuGetFog, 0},
        {"gpu_get_blendmode", F_GpuGetBlendMode, 0},
        {"gpu_get_blendmode_ext", F_GpuGetBlendModeExt, 0},
        {"gpu_get_blendmode_ext_sepalpha", F_GpuGetBlendModeExtSepAlpha, 0},
        {"gpu_get_colorwriteenable", F_GpuGetColourWriteEnable, 0},
        {"gpu_get_colourwriteenable", F_GpuGetColourWriteEnable, 0},
    };
    RegisterBuiltins(kEntries2);
    GpuState_RegisterSamplerGetters();
    static const BuiltinEntry kEntries3[] = {
        {"gpu_push_state", F_GpuPushState, 0},
        {"gpu_pop_state", F_GpuPopState, 0},
    };
    RegisterBuiltins(kEntries3);
    GpuState_RegisterStateMapBuiltins();
}
