// The engine's conversions of a script value to a truth value, an integer, a
// real or a pointer. Numbers truncate; strings go through the numeric scanners;
// structs go through the script-language number rule; every refusal is a
// runtime error with a fixed text, after which the documented fallback is
// returned (errors may be captured, in which case ReportError returns).
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/js_number.h"
#include "engine/value/value.h"

namespace {

int32_t Low32(const RValue* v) { return v->v32; }
int64_t Low64(const RValue* v) { return v->v64; }

// A refusal's report ("I32 argument is array"); the conversion gives 0.
template <typename Result>
Result ArgumentIs(const char* name, const char* what) {
    ReportError("%s argument is %s", name, what);
    return Result{};
}

template <typename Result>
Result IncorrectType(const char* name, const RValue* v) {
    ReportError("%s argument incorrect type %d", name, static_cast<int>(RValue_Kind(v)));
    return Result{};
}

// A string's text read by `parse`; text that is no such number is reported and
// gives what the parser left.
template <typename T>
T ParsedText(const char* text, bool (*parse)(const char*, T*), const char* word) {
    T value{};
    if (!parse(text, &value)) ReportError("unable to convert string \"%s\" to %s", text, word);
    return value;
}

// A struct or method by the script-language number rule (NaN when that
// fails), then converted as that number is.
template <typename Result>
Result ByScriptRule(const RValue* v, bool int64Result, Result (*convert)(const RValue*)) {
    RValue number;
    RValue_InitReal(&number, std::numeric_limits<double>::quiet_NaN());
    JS_ToNumber(&number, v, int64Result);
    const Result result = convert(&number);
    RValue_FreeIfNeeded(&number);
    return result;
}

// What a conversion does with the kinds most conversions refuse; a rule
// replaces the answers that are its own.
template <typename Rule, typename R>
struct Refusals {
    using Result = R;
    static R FromArray(const RValue*) { return ArgumentIs<R>(Rule::kName, "array"); }
    static R FromUndefined(const RValue*) { return ArgumentIs<R>(Rule::kName, "undefined"); }
    static R WrongKind(const RValue* v) { return IncorrectType<R>(Rule::kName, v); }
};

// One conversion, walked over the kinds once for all of them: reals and bools
// by their double, a string by its text (none gives 0), int32 and references
// by their low 32 bits, unset refused, and each other kind as the rule says.
template <typename Rule>
typename Rule::Result ConvertByKind(const RValue* v) {
    using Result = typename Rule::Result;
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return Rule::FromReal(v->real);
        case VALUE_STRING: {
            const char* text = RValue_GetStringOrNull(v);
            return text ? Rule::FromText(text) : Result{};
        }
        case VALUE_ARRAY:
            return Rule::FromArray(v);
        case VALUE_PTR:
            return Rule::FromPointer(v);
        case VALUE_UNDEFINED:
            return Rule::FromUndefined(v);
        case VALUE_OBJECT:
            return Rule::FromObject(v);
        case VALUE_INT32:
        case VALUE_REF:
            return Rule::FromInt32(Low32(v));
        case VALUE_INT64:
            return Rule::FromInt64(v);
        case VALUE_UNSET:
            return ArgumentIs<Result>(Rule::kName, "unset");
        default:
            return Rule::WrongKind(v);
    }
}

struct ToBoolRule : Refusals<ToBoolRule, bool> {
    static constexpr const char* kName = "bool";
    static bool FromReal(double d) { return d > 0.5; }
    static bool FromText(const char* text) { return ParsedText<uint8_t>(text, String_ParseBool, "bool") != 0; }
    static bool FromPointer(const RValue* v) { return v->ptr != nullptr; }
    static bool FromUndefined(const RValue*) { return false; }
    static bool FromObject(const RValue* v) { return v->obj != nullptr; }
    static bool FromInt32(int32_t i) { return i > 0; }
    static bool FromInt64(const RValue* v) { return Low64(v) > 0; }
};

struct ToInt32Rule : Refusals<ToInt32Rule, int32_t> {
    static constexpr const char* kName = "I32";
    static int32_t FromReal(double d) { return Double_TruncToInt32(d); }
    static int32_t FromText(const char* text) { return ParsedText<int32_t>(text, String_ParseInt32, "integer"); }
    static int32_t FromPointer(const RValue* v) { return Low32(v); }
    static int32_t FromObject(const RValue* v) { return ByScriptRule<int32_t>(v, false, RValue_ToInt32); }
    static int32_t FromInt32(int32_t i) { return i; }
    static int32_t FromInt64(const RValue* v) { return Low32(v); }
};

struct ToInt64Rule : Refusals<ToInt64Rule, int64_t> {
    static constexpr const char* kName = "I64";
    static int64_t FromReal(double d) { return Real_ToInt64(d); }
    static int64_t FromText(const char* text) { return ParsedText<int64_t>(text, String_ParseInt64, "int64"); }
    static int64_t FromArray(const RValue*) { return ArgumentIs<int64_t>("INT64", "array"); }
    static int64_t FromPointer(const RValue* v) { return Low64(v); }
    static int64_t FromObject(const RValue* v) { return ByScriptRule<int64_t>(v, true, RValue_ToInt64); }
    static int64_t FromInt32(int32_t i) { return i; }
    static int64_t FromInt64(const RValue* v) { return Low64(v); }
};

// Arrays, pointers, undefined and the remaining kinds are refused by their
// kind's name.
struct ToRealRule : Refusals<ToRealRule, double> {
    static constexpr const char* kName = "REAL";
    static double FromReal(double d) { return d; }
    static double FromText(const char* text) { return ParsedText<double>(text, String_ParseReal, "number"); }
    static double WrongKind(const RValue* v) {
        ReportError("REAL argument incorrect type %s", RValue_KindName(v));
        return 0.0;
    }
    static double FromArray(const RValue* v) { return WrongKind(v); }
    static double FromPointer(const RValue* v) { return WrongKind(v); }
    static double FromUndefined(const RValue* v) { return WrongKind(v); }
    static double FromObject(const RValue* v) { return ByScriptRule<double>(v, false, RValue_ToReal); }
    static double FromInt32(int32_t i) { return static_cast<double>(i); }
    static double FromInt64(const RValue* v) { return static_cast<double>(Low64(v)); }
};

// Arrays and objects give their record's address; text is read as hexadecimal
// without a report.
struct ToPointerRule : Refusals<ToPointerRule, int64_t> {
    static constexpr const char* kName = "PTR";
    static int64_t FromReal(double d) { return Double_TruncToInt64(d); }
    static int64_t FromText(const char* text) { return String_ScanHex64(text); }
    static int64_t FromArray(const RValue* v) { return Low64(v); }
    static int64_t FromPointer(const RValue* v) { return Low64(v); }
    static int64_t FromObject(const RValue* v) { return Low64(v); }
    static int64_t FromInt32(int32_t i) { return i; }
    static int64_t FromInt64(const RValue* v) { return Low64(v); }
};

}  // namespace

bool RValue_ToBoolOther(const RValue* v) { return ConvertByKind<ToBoolRule>(v); }
int32_t RValue_ToInt32Other(const RValue* v) { return ConvertByKind<ToInt32Rule>(v); }
int64_t RValue_ToInt64(const RValue* v) { return ConvertByKind<ToInt64Rule>(v); }
double RValue_ToRealOther(const RValue* v) { return ConvertByKind<ToRealRule>(v); }
int64_t RValue_ToPointer(const RValue* v) { return ConvertByKind<ToPointerRule>(v); }
