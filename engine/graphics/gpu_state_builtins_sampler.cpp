// The sampler state builtins: gpu_set_tex_* set a kind on all eight stages
// (the _ext forms on one stage), gpu_get_tex_* read stage 0 (the _ext forms a
// given stage).
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/render_state.h"
#include "engine/value/value.h"

namespace {

// How an argument becomes the stored word. Aniso is read just like Int, but AnisoInRange also
// limits it, so it needs a value of its own.
enum class SamplerValue { Linear, Repeat, Int, Float, Aniso };

// One row describes a setter for all stages and its one-stage form. The row's position in kSetters
// is the template argument of both routines, so the names, the kind and the messages of a row
// always travel together.
struct SamplerSetter {
    const char* name;
    const char* alias;  // null: none
    const char* extName;
    const char* extAlias;
    // The kind written for every row; SetStage adds a second kind for Linear and Repeat rows.
    int kind;
    SamplerValue value;
    const char* countMessage;
    const char* extCountMessage;
};

constexpr SamplerSetter kSetters[] = {
    {"gpu_set_texfilter", "gpu_set_tex_filter", "gpu_set_texfilter_ext", "gpu_set_tex_filter_ext", SS_MAGFILTER,
     SamplerValue::Linear, "gpu_set_texfilter() - should be passed a single parameter",
     "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)"},
    {"gpu_set_texrepeat", "gpu_set_tex_repeat", "gpu_set_texrepeat_ext", "gpu_set_tex_repeat_ext", SS_ADDRESSU,
     SamplerValue::Repeat, "gpu_set_texrepeat() - should be passed a single parameter",
     "gpu_set_texrepeat_ext() - incorrect number of parameters, should be (stage,repeat)"},
    {"gpu_set_tex_mip_filter", nullptr, "gpu_set_tex_mip_filter_ext", nullptr, SS_MIPFILTER, SamplerValue::Int,
     "gpu_set_texmipfilter() - should be passed a single parameter",
     "gpu_set_texmipfilter_ext() - incorrect number of parameters, should be (stage,filter)"},
    {"gpu_set_tex_mip_bias", nullptr, "gpu_set_tex_mip_bias_ext", nullptr, SS_MIPBIAS, SamplerValue::Float,
     "gpu_set_texmipbias() - should be passed a single parameter",
     "gpu_set_texmipbias_ext() - incorrect number of parameters, should be (stage,bias)"},
    {"gpu_set_tex_min_mip", nullptr, "gpu_set_tex_min_mip_ext", nullptr, SS_MINMIP, SamplerValue::Float,
     "gpu_set_texminmip() - should be passed a single parameter",
     "gpu_set_texminmip_ext() - incorrect number of parameters, should be (stage,minmip)"},
    {"gpu_set_tex_max_mip", nullptr, "gpu_set_tex_max_mip_ext", nullptr, SS_MAXMIP, SamplerValue::Float,
     "gpu_set_texmaxmip() - should be passed a single parameter",
     "gpu_set_texmaxmip_ext() - incorrect number of parameters, should be (stage,maxmip)"},
    {"gpu_set_tex_max_aniso", nullptr, "gpu_set_tex_max_aniso_ext", nullptr, SS_MAXANISO, SamplerValue::Aniso,
     "gpu_set_texmaxaniso() - should be passed a single parameter",
     "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)"},
    {"gpu_set_tex_mip_enable", nullptr, "gpu_set_tex_mip_enable_ext", nullptr, SS_MIPENABLE, SamplerValue::Int,
     "gpu_set_texmipenable() - should be passed a single parameter",
     "gpu_set_texmipenable_ext() - incorrect number of parameters, should be (stage,mipenable)"},
};

// Turns the argument at the given position into the word to store. The position is 0 for the
// all-stage setters and 1 for the _ext ones, where the stage comes first.
uint32_t ReadValue(SamplerValue kind, RValue* args, int position) {
    switch (kind) {
        case SamplerValue::Linear: return Arg_GetBool(args, position) ? 1u : 0u;
        // Inverted on purpose: true is stored as 0, and the matching getter uses IsZero to turn 0
        // back into true.
        case SamplerValue::Repeat: return Arg_GetBool(args, position) ? 0u : 1u;
        // The bits of the float are stored, not its rounded value, so a bias of 0.5 goes in as
        // 0x3F000000 and ReadStage can restore it exactly.
        case SamplerValue::Float: return RS_FloatBits(Arg_GetFloat(args, position));
        case SamplerValue::Int:
        case SamplerValue::Aniso: return static_cast<uint32_t>(Arg_GetInt32(args, position));
    }
    // Reached only by a value outside the enum; the switch returns for every named one.
    return 0;
}

// Writes the value to the setter's kinds of one stage; filter and repeat set
// two kinds each (min and mag filter, address u and v).
void SetStage(const SamplerSetter& s, int stage, uint32_t value) {
    GR_RenderStates().SetSamplerState(stage, s.kind, value);
    if (s.value == SamplerValue::Linear) GR_RenderStates().SetSamplerState(stage, SS_MINFILTER, value);
    if (s.value == SamplerValue::Repeat) GR_RenderStates().SetSamplerState(stage, SS_ADDRESSV, value);
}

// Rows of other kinds pass untested. For Aniso the word is unsigned, so an argument of -1 has
// become 4294967295 and fails the upper bound, while 0 fails the lower one. A refusal is printed
// to the console and is not raised as an error.
bool AnisoInRange(const SamplerSetter& s, uint32_t value) {
    if (s.value != SamplerValue::Aniso || (value >= 1 && value <= 16)) return true;
    DebugConsole->Output("gpu_set_tex_max_aniso() - value must be between 1 and 16");
    return false;
}

// Instantiated once for each row of kSetters, which gives every setter a plain function for the
// table without a lookup by name at run time.
template <int N>
BUILTIN(F_SamplerSet) {
    const SamplerSetter& s = kSetters[N];
    // A setter has no value to return, so -1 is the result on success and on refusal alike.
    RValue_InitReal(result, -1.0);
    if (argc != 1) {
        ReportErrorText(s.countMessage);
        return;
    }
    const uint32_t value = ReadValue(s.value, args, 0);
    // Tested once before the loop, so a refused value leaves all stages as they were instead of
    // changing some of them.
    if (!AnisoInRange(s, value)) return;
    for (int stage = 0; stage < RS_STAGE_COUNT; ++stage) SetStage(s, stage, value);
}

template <int N>
BUILTIN(F_SamplerSetExt) {
    const SamplerSetter& s = kSetters[N];
    RValue_InitReal(result, -1.0);
    if (argc != 2) {
        ReportErrorText(s.extCountMessage);
        return;
    }
    // Made unsigned so that one comparison below rejects both ends: stage -1 turns into
    // 4294967295, which is no smaller than the stage count.
    const uint32_t stage = static_cast<uint32_t>(Arg_GetInt32(args, 0));
    const uint32_t value = ReadValue(s.value, args, 1);
    // The value is tested before the stage, so a bad anisotropy is printed even when the stage is
    // bad as well. A bad stage alone ends the call silently.
    if (!AnisoInRange(s, value)) return;
    if (stage >= static_cast<uint32_t>(RS_STAGE_COUNT)) return;
    SetStage(s, static_cast<int>(stage), value);
}

// --- getters ----------------------------------------------------------------------

enum class SamplerRead { IsOne, IsZero, Unsigned, Float };

// The counterpart of SamplerSetter, with its position in kGetters again serving as the template
// argument.
struct SamplerGetter {
    const char* name;
    const char* alias;
    const char* extName;
    const char* extAlias;
    int kind;
    SamplerRead read;
    // The result when the argument count is wrong or the stage is out of range. Filter and repeat
    // use 0.0, which reads as false; the other rows use -1.0.
    double preset;
    const char* countMessage;
    const char* extCountMessage;
};

// Filter and repeat are stored in two kinds each, but only the magnification filter and address u
// are read back. If the paired kind was set separately, for example through gpu_set_state, the
// getter does not show it.
constexpr SamplerGetter kGetters[] = {
    {"gpu_get_texfilter", "gpu_get_tex_filter", "gpu_get_texfilter_ext", "gpu_get_tex_filter_ext", SS_MAGFILTER,
     SamplerRead::IsOne, 0.0, "gpu_get_texfilter() - shouldn't take any arguments",
     "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index"},
    {"gpu_get_texrepeat", "gpu_get_tex_repeat", "gpu_get_texrepeat_ext", "gpu_get_tex_repeat_ext", SS_ADDRESSU,
     SamplerRead::IsZero, 0.0, "gpu_get_texrepeat() - shouldn't take any arguments",
     "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index"},
    {"gpu_get_tex_mip_filter", nullptr, "gpu_get_tex_mip_filter_ext", nullptr, SS_MIPFILTER, SamplerRead::Unsigned,
     -1.0, "gpu_get_texmipfilter() - shouldn't take any arguments",
     "gpu_get_texmipfilter_ext() - incorrect number of parameters, should take stage index"},
    {"gpu_get_tex_mip_bias", nullptr, "gpu_get_tex_mip_bias_ext", nullptr, SS_MIPBIAS, SamplerRead::Float, -1.0,
     "gpu_get_texmipbias() - shouldn't take any parameters",
     "gpu_get_texmipbias_ext() - incorrect number of parameters, should take stage index"},
    {"gpu_get_tex_min_mip", nullptr, "gpu_get_tex_min_mip_ext", nullptr, SS_MINMIP, SamplerRead::Float, -1.0,
     "gpu_get_texminmip() - shouldn't take any parameters",
     "gpu_get_texminmip_ext() - incorrect number of parameters, should take stage index"},
    {"gpu_get_tex_max_mip", nullptr, "gpu_get_tex_max_mip_ext", nullptr, SS_MAXMIP, SamplerRead::Float, -1.0,
     "gpu_get_texmaxmip() - shouldn't take any parameters", "gpu_get_texmaxmip_ext() - should take stage index"},
    {"gpu_get_tex_max_aniso", nullptr, "gpu_get_tex_max_aniso_ext", nullptr, SS_MAXANISO, SamplerRead::Unsigned, -1.0,
     "gpu_get_texmaxaniso() - shouldn't take any parameters", "gpu_get_texmaxaniso_ext() - should take stage index"},
    {"gpu_get_tex_mip_enable", nullptr, "gpu_get_tex_mip_enable_ext", nullptr, SS_MIPENABLE, SamplerRead::Unsigned,
     -1.0, "gpu_get_texmipenable() - shouldn't take any parameters",
     "gpu_get_texmipenable_ext() - should take stage index"},
};

// Undoes the conversion of ReadValue. The read mode of a row has to agree with the setter's value
// type for the same kind, or a float would come back as its raw bits.
double ReadStage(const SamplerGetter& g, int stage) {
    const uint32_t value = GR_RenderStates().GetSamplerState(stage, g.kind);
    switch (g.read) {
        // Only the exact word 1 counts as true; a stored 2 gives 0.0.
        case SamplerRead::IsOne: return value == 1 ? 1.0 : 0.0;
        case SamplerRead::IsZero: return value == 0 ? 1.0 : 0.0;
        case SamplerRead::Float: return static_cast<double>(RS_BitsFloat(value));
        case SamplerRead::Unsigned: break;
    }
    return static_cast<double>(value);
}

template <int N>
BUILTIN(F_SamplerGet) {
    const SamplerGetter& g = kGetters[N];
    // Set first so that the early return leaves the row's preset in place.
    RValue_InitReal(result, g.preset);
    if (argc != 0) {
        ReportErrorText(g.countMessage);
        return;
    }
    RValue_InitReal(result, ReadStage(g, 0));
}

template <int N>
BUILTIN(F_SamplerGetExt) {
    const SamplerGetter& g = kGetters[N];
    RValue_InitReal(result, g.preset);
    if (argc != 1) {
        ReportErrorText(g.extCountMessage);
        return;
    }
    const uint32_t stage = static_cast<uint32_t>(Arg_GetInt32(args, 0));
    // A negative stage is caught here too, having wrapped to a large unsigned number; the caller
    // then gets the preset.
    if (stage >= static_cast<uint32_t>(RS_STAGE_COUNT)) return;
    RValue_InitReal(result, ReadStage(g, static_cast<int>(stage)));
}

// The binding rows of a sampler table: per row the stage-0 routine under its
// name and its alias, then the one-stage routine under the _ext name and its
// alias (which takes the stage as one more argument); a null alias has no row.
template <typename Row, size_t N>
constexpr size_t EntryCount(const Row (&rows)[N]) {
    // Worked out at compile time because the array size depends on it. In kSetters two rows have
    // both aliases and six have none, so the count is 2 * 4 + 6 * 2 = 20.
    size_t count = 0;
    for (const Row& row : rows) count += 2 + (row.alias != nullptr ? 1 : 0) + (row.extAlias != nullptr ? 1 : 0);
    return count;
}

// Count must be the EntryCount of the same rows. A smaller one would index past the array, which
// fails to compile in a constant expression; a larger one would leave entries with null names at
// the end.
template <size_t Count, typename Row, size_t N>
constexpr std::array<BuiltinEntry, Count> SamplerEntries(const Row (&rows)[N], const BuiltinRoutine (&routines)[N],
                                                         const BuiltinRoutine (&extRoutines)[N], int32_t argCount) {
    std::array<BuiltinEntry, Count> entries{};
    // Runs separately from n, because a row fills between two and four entries.
    size_t i = 0;
    for (size_t n = 0; n < N; ++n) {
        entries[i++] = {rows[n].name, routines[n], argCount};
        if (rows[n].alias != nullptr) entries[i++] = {rows[n].alias, routines[n], argCount};
        // The stage is the extra argument: setters go from 1 to 2 and getters from 0 to 1,
        // matching the argc tests in the _ext routines.
        entries[i++] = {rows[n].extName, extRoutines[n], argCount + 1};
        if (rows[n].extAlias != nullptr) entries[i++] = {rows[n].extAlias, extRoutines[n], argCount + 1};
    }
    return entries;
}

// The parameter exists only so that the indices can be deduced from its type. The pack expands to
// F_SamplerSet<0>, F_SamplerSet<1> and so on, which puts the routine for row n at index n, as
// SamplerEntries expects.
template <int... N>
constexpr auto SetterEntries(std::integer_sequence<int, N...>) {
    constexpr BuiltinRoutine routines[] = {F_SamplerSet<N>...};
    constexpr BuiltinRoutine extRoutines[] = {F_SamplerSetExt<N>...};
    return SamplerEntries<EntryCount(kSetters)>(kSetters, routines, extRoutines, 1);
}

template <int... N>
constexpr auto GetterEntries(std::integer_sequence<int, N...>) {
    constexpr BuiltinRoutine routines[] = {F_SamplerGet<N>...};
    constexpr BuiltinRoutine extRoutines[] = {F_SamplerGetExt<N>...};
    return SamplerEntries<EntryCount(kGetters)>(kGetters, routines, extRoutines, 0);
}

// The sequence is as long as the row table, so a row added to kSetters gets its routines and its
// entries without any other change here.
constexpr auto kSetterEntries = SetterEntries(std::make_integer_sequence<int, static_cast<int>(std::size(kSetters))>());
constexpr auto kGetterEntries = GetterEntries(std::make_integer_sequence<int, static_cast<int>(std::size(kGetters))>());

}  // namespace

void GpuState_RegisterSamplerSetters() { RegisterBuiltins(kSetterEntries); }

void GpuState_RegisterSamplerGetters() { RegisterBuiltins(kGetterEntries); }
