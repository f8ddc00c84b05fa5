// The builtins external_define, external_call and external_free.
#include "engine/code/arg_readers.h"
#include "engine/code/dll.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/value/value.h"

// Bridges three script functions to the table of native functions. Defining checks the script's
// arguments and yields an index, calling hands that index back with the values to pass on, and
// freeing goes by the library's path text. A failed definition yields -1, which a later call
// answers with -1 without reaching DLL_Call.
BUILTIN(F_ExternalDefine) {
    RValue_FreeIfNeeded(result);
    // Set before the checks, so that an early return leaves -1.
    RValue_InitReal(result, -1);
    if (argc < 5) {
        ReportError("Wrong number of arguments to external_define()");
        return;
    }
    const char* library = Arg_GetString(args, 0);
    const char* name = Arg_GetString(args, 1);
    const int32_t convention = Arg_GetInt32(args, 2);
    const int32_t resultType = Arg_GetInt32(args, 3);
    const int32_t count = Arg_GetInt32(args, 4);
    // Five fixed arguments come first, then one type per native parameter: a count of 2 needs argc
    // 7.
    if (count < 0 || argc != count + 5) {
        ReportError("Wrong number of arguments to external_define()");
        return;
    }
    // Must come before the loop, since kinds has only DLL_MAX_ARGS slots.
    if (count > DLL_MAX_ARGS) {
        ReportError("DLL functions can have at most 16 arguments");
        return;
    }
    int32_t kinds[DLL_MAX_ARGS] = {};
    for (int i = 0; i < count; ++i) {
        const int32_t type = Arg_GetInt32(args, 5 + i);
        // Above four parameters a nonzero type is refused; up to four, a type other than 1 counts
        // as a number.
        if (count > 4 && type != 0) {
            ReportError("DLL functions with more than 4 arguments cannot have string arguments");
            return;
        }
        kinds[i] = type == 1 ? 1 : 0;
    }
    const int32_t index = DLL_Define(library, name, convention != 0, count, kinds, resultType == 1);
    result->real = index;
    if (index == -1) ReportError("Error defining an external function.");
}

BUILTIN(F_ExternalCall) {
    if (argc < 1) {
        RValue_FreeIfNeeded(result);
        RValue_InitReal(result, -1);
        return;
    }
    const int32_t index = Arg_GetInt32(args, 0);
    if (index < 0) {
        RValue_FreeIfNeeded(result);
        RValue_InitReal(result, -1);
        return;
    }
    // Skips the index, so args[1] becomes the native function's first argument.
    DLL_Call(self, other, index, argc - 1, args + 1, result);
}

BUILTIN(F_ExternalFree) {
    if (argc >= 1) DLL_Free(Arg_GetString(args, 0));
}

void Misc_RegisterExternalBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"external_define", F_ExternalDefine, FUNCTION_ARGS_ANY},
        {"external_call", F_ExternalCall, FUNCTION_ARGS_ANY},
        {"external_free", F_ExternalFree, 1},
    };
    RegisterBuiltins(kEntries);
}
