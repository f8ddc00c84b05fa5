// The running script's arguments (argument, argument0..15, argument_count,
// argument_relative) and the constant variables (undefined, NaN, infinity,
// the pointer constants, debug_mode).
#include <cstring>
#include <limits>

#include "engine/code/code.h"
#include "engine/code/game_variables.h"
#include "engine/code/game_variables_internal.h"
#include "engine/core/error.h"
#include "engine/value/value.h"

namespace {

constexpr char kIllegalArgumentAccess[] = "illegal access of argument, argument is not provided to script";

// The argument `k` of the running script, or null (reported) when the script
// was not given that many arguments.
RValue* ArgumentSlot(int32_t k) {
    const CodeArguments& args = Code_CurrentArguments();
    if (k < 0 || k >= args.count || args.vector == nullptr || args.vector[k] == nullptr) {
        ReportError("%s", kIllegalArgumentAccess);
        return nullptr;
    }
    return args.vector[k];
}

bool GetArgumentArray(ZMObjectBase*, int32_t arrayIndex, RValue* result) {
    RValue* slot = ArgumentSlot(arrayIndex);
    if (slot == nullptr) return false;
    RValue_FreeIfNeeded(result);
    RValue_Copy(result, slot);
    return true;
}

bool SetArgumentArray(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    // Indexes above the sixteen named arguments write argument 0.
    const int32_t k = arrayIndex > 15 ? 0 : arrayIndex;
    RValue* slot = ArgumentSlot(k);
    if (slot == nullptr) return false;
    RValue_CopyAssign(slot, value);
    return true;
}

// argumentK: undefined unless the script has more than K arguments; an array
// index reads that element of argument K.
template <int K>
bool GetArgumentK(ZMObjectBase*, int32_t arrayIndex, RValue* result) {
    RValue_FreeIfNeeded(result);
    const CodeArguments& args = Code_CurrentArguments();
    if (args.count <= K || args.vector == nullptr || args.vector[K] == nullptr) {
        RValue_InitUndefined(result);
        return true;
    }
    if (arrayIndex == ARRAY_INDEX_NONE) {
        RValue_Copy(result, args.vector[K]);
        return true;
    }
    RValue_InitUnset(result);
    return Array_GetElement(result, args.vector[K], nullptr, arrayIndex, false, false);
}

template <int K>
bool SetArgumentK(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    RValue* slot = ArgumentSlot(K);
    if (slot == nullptr) return false;
    if (arrayIndex == ARRAY_INDEX_NONE) {
        RValue_CopyAssign(slot, value);
        return true;
    }
    Array_SetIndexed(slot, value, nullptr, arrayIndex);
    return true;
}

bool GetArgumentCount(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, Code_CurrentArguments().count);
    return true;
}

bool GetDebugMode(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, GameVariables_State().debugMode ? 1.0 : 0.0);
    return true;
}

bool GetPointerInvalid(ZMObjectBase*, int32_t, RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitPtr(result, nullptr);
    result->v64 = -1;
    return true;
}

bool GetPointerNull(ZMObjectBase*, int32_t, RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitPtr(result, nullptr);
    return true;
}

bool GetUndefined(ZMObjectBase*, int32_t, RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    return true;
}

bool GetNaN(ZMObjectBase*, int32_t, RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, 0.0);
    result->v64 = 0x7FF8000000000000;
    return true;
}

bool GetInfinity(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, std::numeric_limits<double>::infinity());
    return true;
}

const GameVariableRow kRows[] = {
    {"argument_relative", GameVariables_GetZero, nullptr},
    {"argument", GetArgumentArray, SetArgumentArray},
    {"argument0", GetArgumentK<0>, SetArgumentK<0>},
    {"argument1", GetArgumentK<1>, SetArgumentK<1>},
    {"argument2", GetArgumentK<2>, SetArgumentK<2>},
    {"argument3", GetArgumentK<3>, SetArgumentK<3>},
    {"argument4", GetArgumentK<4>, SetArgumentK<4>},
    {"argument5", GetArgumentK<5>, SetArgumentK<5>},
    {"argument6", GetArgumentK<6>, SetArgumentK<6>},
    {"argument7", GetArgumentK<7>, SetArgumentK<7>},
    {"argument8", GetArgumentK<8>, SetArgumentK<8>},
    {"argument9", GetArgumentK<9>, SetArgumentK<9>},
    {"argument10", GetArgumentK<10>, SetArgumentK<10>},
    {"argument11", GetArgumentK<11>, SetArgumentK<11>},
    {"argument12", GetArgumentK<12>, SetArgumentK<12>},
    {"argument13", GetArgumentK<13>, SetArgumentK<13>},
    {"argument14", GetArgumentK<14>, SetArgumentK<14>},
    {"argument15", GetArgumentK<15>, SetArgumentK<15>},
    {"argument_count", GetArgumentCount, nullptr},
    {"debug_mode", GetDebugMode, nullptr},
    {"pointer_invalid", GetPointerInvalid, nullptr},
    {"pointer_null", GetPointerNull, nullptr},
    {"undefined", GetUndefined, nullptr},
    {"NaN", GetNaN, nullptr},
    {"infinity", GetInfinity, nullptr},
};

}  // namespace

GameVariableRows GameVariables_ArgumentRows() {
    return {kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};
}
