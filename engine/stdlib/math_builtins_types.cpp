// Value-kind tests and conversions: is_real to is_callable, is_nan and
// is_infinity, bool/real/int64/ptr, and instanceof / is_instanceof.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/core/error.h"
#include "engine/stdlib/math_builtins.h"
#include "engine/stdlib/string_internal.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_convert.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// No argument counts as undefined, so the tests below can be called empty without reading args[0].
uint32_t KindOf(int argc, RValue* args) { return argc > 0 ? RValue_Kind(&args[0]) : VALUE_UNDEFINED; }

template <uint32_t Kind>
BUILTIN(IsKind) {
    // The kind must match exactly: an int64 or a bool is not is_real, though is_numeric accepts
    // both.
    RValue_InitBool(result, KindOf(argc, args) == Kind);
}

// Null also for a value of object kind that holds a null pointer, so callers need a single test.
ZMObjectBase* ObjectOf(int argc, RValue* args) {
    return KindOf(argc, args) == VALUE_OBJECT ? args[0].obj : nullptr;
}

// The value as a real with conversion reports held back.
double QuietReal(const RValue* v) {
    ErrorCaptureScope quiet;
    return RValue_ToReal(v);
}

}  // namespace

BUILTIN(F_IsNumeric) {
    const uint32_t k = KindOf(argc, args);
    // Bools and refs count as numeric; pointers do not.
    RValue_InitBool(result, k == VALUE_REAL || k == VALUE_INT32 || k == VALUE_INT64 || k == VALUE_BOOL || k == VALUE_REF);
}

BUILTIN(F_IsStruct) {
    const uint32_t k = KindOf(argc, args);
    // Every object kind except instances counts, so methods and weak references are structs here
    // too.
    RValue_InitBool(result, k == VALUE_OBJECT && args[0].obj != nullptr && args[0].obj->m_kind != OBJECT_KIND_INSTANCE);
}

// Only objects can pass this test, whereas is_callable hands a value of any kind to
// RValue_IsCallable.
BUILTIN(F_IsMethod) { RValue_InitBool(result, KindOf(argc, args) == VALUE_OBJECT && JS_IsCallable(&args[0])); }
BUILTIN(F_IsCallable) { RValue_InitBool(result, argc > 0 && RValue_IsCallable(&args[0])); }

BUILTIN(F_IsNan) {
    // Starts as true, so each early return below means "not a number". Later lines rewrite only
    // the real field, where the bool keeps its value.
    RValue_InitBool(result, 1);
    const uint32_t k = KindOf(argc, args);
    if (k == VALUE_STRING) {
        const TextArg s = StringArg_Read(argc, args, 0);
        if (!s.present || s.text.empty()) return;
        // strtod needs a terminated string, so the text is copied.
        const std::string text(s.text);
        char* end = nullptr;
        const double x = std::strtod(text.c_str(), &end);
        // Only the start of the text has to be a number: "12abc" reads as 12 and gives false.
        // "abc" consumes nothing and gives true, as does the text "nan", which strtod reads as
        // NaN.
        result->real = (end == text.c_str() || std::isnan(x)) ? 1.0 : 0.0;
        return;
    }
    // With no argument the kind is undefined, so this return also keeps args[0] from being read
    // below.
    if (k == VALUE_ARRAY || k == VALUE_UNDEFINED || k == VALUE_OBJECT || k == VALUE_UNSET) return;
    result->real = std::isnan(QuietReal(&args[0])) ? 1.0 : 0.0;
}

BUILTIN(F_IsInfinity) {
    RValue_InitBool(result, 0);
    if (argc < 1) return;
    // Strings have no branch of their own here, unlike in is_nan; each kind goes through the quiet
    // conversion.
    result->real = std::isinf(QuietReal(&args[0])) ? 1.0 : 0.0;
}

BUILTIN(F_Bool) { RValue_InitBool(result, argc > 0 && RValue_ToBool(&args[0])); }

BUILTIN(F_Real) {
    // A real is passed on directly, without going through the conversion.
    if (KindOf(argc, args) == VALUE_REAL) {
        RValue_InitReal(result, args[0].real);
        return;
    }
    RValue_InitReal(result, 0);
    if (argc > 0) result->real = RValue_ToReal(&args[0]);
}

BUILTIN(F_Int64) { RValue_InitInt64(result, argc > 0 ? RValue_ToInt64(&args[0]) : 0); }
BUILTIN(F_Ptr) {
    RValue_InitPtr(result, argc > 0 ? reinterpret_cast<void*>(RValue_ToPointer(&args[0])) : nullptr);
}

namespace {

// A class name as instanceof shows it: without the script prefix, "struct"
// for literal structs.
const char* DisplayClass(const char* name) {
    // The script prefix goes first, so the struct mark is also found behind it. Only the first 12
    // characters of the mark are compared: "tsk_Script_Foo" shows as "Foo" and "___struct___7" as
    // "struct".
    if (std::strncmp(name, "tsk_Script_", 11) == 0) name += 11;
    if (std::strncmp(name, "___struct___", 12) == 0) return "struct";
    return name;
}

const char* ScriptName(const CScript* script) {
    if (script == nullptr) return nullptr;
    // The code entry's name wins over the script's own. IsInstanceof compares these names exactly,
    // so the choice decides what matches.
    if (script->m_code && script->m_code->m_name) return script->m_code->m_name;
    return script->m_name;
}

// The name of the function a constructor argument calls, or null.
const char* ConstructorName(RValue* args) {
    // Reads args[1] unchecked, so the caller must have made sure of two arguments. A method is
    // named by the first target it has: script, compiled function, then native routine.
    if (RValue_Kind(&args[1]) == VALUE_OBJECT && args[1].obj && args[1].obj->m_kind == OBJECT_KIND_METHOD) {
        const CScriptRef* method = static_cast<const CScriptRef*>(args[1].obj);
        if (method->m_callScript) return ScriptName(method->m_callScript);
        if (method->m_callYYC) return ScriptName(Script_FindByFunction(method->m_callYYC));
        // Native routines are found by address, from the last entry back, so a routine registered
        // under several names gets the one with the highest index.
        for (int32_t i = Function_Count() - 1; method->m_callCpp && i >= 0; --i) {
            const RFunction* entry = Function_GetEntry(i);
            if (entry && entry->routine == method->m_callCpp) return entry->name;
        }
        return nullptr;
    }
    const int32_t index = Arg_GetInt32(args, 1);
    // Small negative numbers have this bit set as well, so they end here along with -1.
    if (index == -1 || (index & 0x1000000)) return nullptr;
    // The order of the tests splits one number range: builtin indices first, then scripts counted
    // from FUNCTION_INDEX_SCRIPT_BASE, and whatever lies between is tried as a code index.
    if (index >= 0 && index < Function_Count()) return Function_GetEntry(index)->name;
    if (index >= FUNCTION_INDEX_SCRIPT_BASE) return ScriptName(Script_GetByIndex(index - FUNCTION_INDEX_SCRIPT_BASE));
    return ScriptName(Script_FindByCodeIndex(index));
}

}  // namespace

BUILTIN(F_Instanceof) {
    RValue_InitUndefined(result);
    if (argc != 1) {
        ReportError("too many arguments to instanceof");
        return;
    }
    ZMObjectBase* object = ObjectOf(argc, args);
    if (object == nullptr) return;
    switch (object->m_kind) {
        case OBJECT_KIND_INSTANCE: StringResult_Set(result, "instance"); return;
        case OBJECT_KIND_ACCESSOR_PAIR: StringResult_Set(result, "accessor"); return;
        case OBJECT_KIND_METHOD: StringResult_Set(result, "function"); return;
        case OBJECT_KIND_WEAKREF: StringResult_Set(result, "weakref"); return;
        case OBJECT_KIND_STRUCT: break;
        default: return;
    }
    // The class on the prototype wins; the struct's own m_class serves when there is no prototype
    // or it has no class.
    const char* name = object->m_prototype && object->m_prototype->m_class ? object->m_prototype->m_class : object->m_class;
    if (name == nullptr) {
        // The global object is recognised by identity, and only when no class name was found.
        StringResult_Set(result, object == GC_GetGlobalObject() ? "global" : "<unknown>");
        return;
    }
    StringResult_Set(result, DisplayClass(name));
}

BUILTIN(F_IsInstanceof) {
    RValue_InitBool(result, 0);
    // Guards the read of args[1] in ConstructorName.
    if (argc < 2) return;
    const char* wanted = ConstructorName(args);
    ZMObjectBase* object = ObjectOf(argc, args);
    if (wanted == nullptr || object == nullptr) return;
    // Compares raw names, prefix included; DisplayClass is not applied, so the text that
    // instanceof returns may differ from the name matched here.
    auto matches = [wanted](const char* name) { return name != nullptr && std::strcmp(name, wanted) == 0; };
    switch (object->m_kind) {
        case OBJECT_KIND_STRUCT:
            // The walk starts at the prototype, not the struct itself, and goes up the chain, so a
            // struct also matches the constructors its own one inherits from.
            for (ZMObjectBase* p = object->m_prototype; p != nullptr; p = p->m_prototype) {
                if (matches(p->m_class)) {
                    result->real = 1.0;
                    return;
                }
            }
            return;
        case OBJECT_KIND_INSTANCE: {
            // Instances are compared by the name of their object alone, with no walk up a chain.
            result->real = matches(Variable_InstanceObjectName(object)) ? 1.0 : 0.0;
            return;
        }
        case OBJECT_KIND_ACCESSOR_PAIR: result->real = matches("accessor"); return;
        case OBJECT_KIND_METHOD: result->real = matches("function"); return;
        case OBJECT_KIND_WEAKREF: result->real = matches("weakref"); return;
        default: return;
    }
}

void MathTypes_RegisterBuiltins() {
    // Each IsKind entry is a separate instance of one template, so another exact-kind test needs
    // only a new row.
    static const BuiltinEntry kEntries[] = {
        {"is_real", IsKind<VALUE_REAL>, 1},
        {"is_string", IsKind<VALUE_STRING>, 1},
        {"is_array", IsKind<VALUE_ARRAY>, 1},
        {"is_ptr", IsKind<VALUE_PTR>, 1},
        {"is_undefined", IsKind<VALUE_UNDEFINED>, 1},
        {"is_int32", IsKind<VALUE_INT32>, 1},
        {"is_int64", IsKind<VALUE_INT64>, 1},
        {"is_bool", IsKind<VALUE_BOOL>, 1},
        {"is_numeric", F_IsNumeric, 1},
        {"is_struct", F_IsStruct, 1},
        {"is_method", F_IsMethod, 1},
        {"is_callable", F_IsCallable, 1},
        {"is_nan", F_IsNan, 1},
        {"is_infinity", F_IsInfinity, 1},
        {"instanceof", F_Instanceof, 1},
        {"is_instanceof", F_IsInstanceof, 2},
        {"bool", F_Bool, 1},
        {"real", F_Real, 1},
        {"int64", F_Int64, 1},
        {"ptr", F_Ptr, 1},
    };
    RegisterBuiltins(kEntries);
}
