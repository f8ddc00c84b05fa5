// Builtin argument readers.
#include "engine/code/arg_readers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/js_number.h"
#include "engine/value/object_base.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

// Turns the script values passed to a builtin into C++ types, one reader per type. A reader
// switches on the value's kind and returns directly when it fits. Most numeric readers then try
// digit texts and structs through ReadConverted, which converts the value and runs the same reader
// on the result. What remains is reported under the running builtin's name and yields a fallback
// such as 0, false or null. The later readers hand out arrays, methods and typed references, with
// checks of their own.
const char ARG_UNKNOWN_BUILTIN[] = "<unknown builtin>";

namespace {

const char* BuiltinName() {
    const RFunction* entry = Function_CurrentBuiltin();
    return entry != nullptr && entry->name != nullptr ? entry->name : ARG_UNKNOWN_BUILTIN;
}

// Positions count from 0 in the code and from 1 in the message. The formats passed here must take
// a string, an int and a string, in that order.
void ReportType(const RValue* v, int position, const char* format) {
    ReportError(format, BuiltinName(), position + 1, RValue_KindName(v));
}

// The text of a string value, or null.
const char* TextOf(const RValue* v) { return RValue_Kind(v) == VALUE_STRING ? RValue_GetStringOrNull(v) : nullptr; }

// The cast matters: isdigit is undefined for negative values, which bytes above 127 become where
// char is signed.
bool StartsWithDigit(const char* text) { return text != nullptr && std::isdigit(static_cast<unsigned char>(text[0])); }

bool StartsWithMinusDigit(const char* text) {
    return text != nullptr && text[0] == '-' && std::isdigit(static_cast<unsigned char>(text[1]));
}

// Text to number for the argument readers: the whole text
// (surrounding white space allowed) must be a number, else NaN; in the
// 64-bit mode hexadecimal texts stay 64-bit integers.
void TextToNumber(RValue* out, const char* text, bool int64Result) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    // Going through a double would round large values, as it holds integers exactly only up to
    // 2^53. "0x10" gives the integer 16.
    if (int64Result && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        RValue_InitInt64(out, String_ScanHex64(text));
        return;
    }
    char* end = nullptr;
    const double d = std::strtod(text, &end);
    while (end != nullptr && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // "12 " gives 12, while "12abc" and an empty text give NaN, because the scan must use at least
    // one character and reach the end.
    RValue_InitReal(out, (end != text && end != nullptr && *end == '\0') ? d : std::nan(""));
}

// ToNumber of a digit text or a struct; false when it cannot be converted.
bool ToNumber(RValue* out, const RValue* v, bool int64Result) {
    if (JS_ToNumber(out, v, int64Result) == JS_STATUS_OK) return true;
    // Text that the general conversion refuses is parsed here and always yields a value, possibly
    // NaN. Only a value without text makes the function fail.
    if (const char* text = TextOf(v)) {
        TextToNumber(out, text, int64Result);
        return true;
    }
    return false;
}

// Numeric readers share the text and struct rule: a digit text (or, when
// allowed, "-digit") and a struct are converted and read again.
bool ConvertibleToNumber(const RValue* v, bool allowMinus) {
    if (v->kind == VALUE_OBJECT) return true;
    const char* text = TextOf(v);
    // Only the start is checked, so "12abc" passes here and " 12" does not, though the parser
    // itself skips leading white space.
    return StartsWithDigit(text) || (allowMinus && StartsWithMinusDigit(text) && std::strlen(text) > 1);
}

// Converts the argument into a local value and calls `read`, the same reader that got here, on
// that local as a one-element list; hence position 0. The text "12" reaches the int reader a
// second time as the number 12. When conversion fails, the report names the original argument and
// its kind, and the fallback is returned.
template <typename T, typename Read>
T ReadConverted(RValue* args, int position, bool int64Result, const char* format, T fallback, Read read) {
    RValue number;
    RValue_InitUndefined(&number);
    if (!ToNumber(&number, &args[position], int64Result)) {
        ReportType(&args[position], position, format);
        return fallback;
    }
    return read(&number, 0);
}

// ReportType fills these in: the builtin's name, the argument number and the name of the kind
// found.
constexpr char kInt32Message[] = "%s argument %d incorrect type (%s) expecting a Number (ZMGI32)";
constexpr char kUint32Message[] = "%s argument %d incorrect type (%s) expecting a Number (ZMGU32)";
constexpr char kInt64Message[] = "%s argument %d incorrect type (%s) expecting a Number";
constexpr char kRealMessage[] = "%s argument %d incorrect type (%s) expecting a Number (ZMGR)";
constexpr char kFloatMessage[] = "%s argument %d incorrect type (%s) expecting a Number (ZMGF)";
constexpr char kBoolMessage[] = "%s argument %d incorrect type (%s) expecting a Boolean (ZMGB)";
constexpr char kPointerMessage[] = "%s argument %d incorrect type (%s) expecting a Pointer";
constexpr char kPointerOrIntMessage[] = "%s argument %d incorrect type (%s) expecting a Number or Pointer";
constexpr char kStringMessage[] = "%s argument %d incorrect type (%s) expecting a String (ZMGS)";
constexpr char kStructMessage[] = "%s argument %d incorrect type (%s) needs to be a struct";

// Frees a string builder's text when the reader leaves, also by an exception.
struct BuilderScope {
    StringBuilder builder;
    ~BuilderScope() { builder.Free(); }
};

}  // namespace

int32_t arg_detail::GetInt32(RValue* args, int position) {
    const RValue* v = &args[position];
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        // Truncated to 64 bits first, then cut to the low 32, so 4294967297.0 gives 1 and -2.7
        // gives -2.
        case VALUE_BOOL: return static_cast<int32_t>(Double_TruncToInt64(v->real));
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_REF: return static_cast<int32_t>(v->v64 & 0xFFFFFFFF);
        default: break;
    }
    // A text with a leading minus does not qualify here: "-5" is reported and gives 0.
    if (ConvertibleToNumber(v, false)) {
        return ReadConverted<int32_t>(args, position, false, kInt32Message, 0, Arg_GetInt32);
    }
    ReportType(v, position, kInt32Message);
    return 0;
}

uint32_t Arg_GetUint32(RValue* args, int position) {
    const RValue* v = &args[position];
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            // Negative numbers go through the signed 32-bit conversion, so -1.0 becomes
            // 4294967295. The others go through 64 bits, which keeps values above the signed
            // range, such as 3000000000.0, intact.
            if (v->real < 0) return static_cast<uint32_t>(Double_TruncToInt32(v->real));
            return static_cast<uint32_t>(Double_TruncToInt64(v->real));
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_REF: return static_cast<uint32_t>(v->v64 & 0xFFFFFFFF);
        default: break;
    }
    if (ConvertibleToNumber(v, false)) {
        return ReadConverted<uint32_t>(args, position, false, kUint32Message, 0u, Arg_GetUint32);
    }
    ReportType(v, position, kUint32Message);
    return 0;
}

int64_t Arg_GetInt64(RValue* args, int position) {
    const RValue* v = &args[position];
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL: return Double_TruncToInt64(v->real);
        case VALUE_INT32:
        // The signed 32-bit field widens with its sign, so -1 stays -1.
        case VALUE_REF: return v->v32;
        case VALUE_INT64: return v->v64;
        default: break;
    }
    if (ConvertibleToNumber(v, false)) {
        // Passing true keeps hexadecimal texts as 64-bit integers, which the second reading
        // returns through the VALUE_INT64 case without loss.
        return ReadConverted<int64_t>(args, position, true, kInt64Message, 0, Arg_GetInt64);
    }
    ReportType(v, position, kInt64Message);
    return 0;
}

double arg_detail::GetReal(RValue* args, int position) {
    const RValue* v = &args[position];
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        // Booleans are kept in the real field too, so they read as that number.
        case VALUE_BOOL: return v->real;
        case VALUE_INT32:
        case VALUE_REF: return v->v32;
        // Beyond 2^53 not every integer has its own double: 9007199254740993 becomes
        // 9007199254740992.
        case VALUE_INT64: return static_cast<double>(v->v64);
        default: break;
    }
    if (ConvertibleToNumber(v, false)) {
        return ReadConverted<double>(args, position, false, kRealMessage, 0.0, Arg_GetReal);
    }
    ReportType(v, position, kRealMessage);
    return 0.0;
}

float arg_detail::GetFloat(RValue* args, int position) {
    const RValue* v = &args[position];
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL: return static_cast<float>(v->real);
        case VALUE_INT32:
        case VALUE_REF: return static_cast<float>(v->v32);
        // A float holds integers exactly up to 2^24, so 16777217 becomes 16777216.
        case VALUE_INT64: return static_cast<float>(v->v64);
        default: break;
    }
    // The only reader here that also accepts a minus sign before the digit, so the text "-5"
    // converts.
    if (ConvertibleToNumber(v, true)) {
        return ReadConverted<float>(args, position, false, kFloatMessage, 0.0f, Arg_GetFloat);
    }
    ReportType(v, position, kFloatMessage);
    return 0.0f;
}

bool arg_detail::GetBool(RValue* args, int position) {
    const RValue* v = &args[position];
    switch (RValue_Kind(v)) {
        // The threshold is one half, not zero: 0.5 and all negative numbers are false, 0.51 is
        // true. The integer kinds below likewise count only values above 0 as true.
        case VALUE_REAL: return v->real > 0.5;
        case VALUE_BOOL: return v->real != 0.0;  // NaN counts as true
        case VALUE_INT32:
        case VALUE_REF: return v->v32 > 0;
        case VALUE_INT64: return v->v64 > 0;
        case VALUE_PTR:
        // A pointer or struct is true when it is not null; its contents are not looked at. Texts
        // are not converted by this reader, so "1" is reported and gives false.
        case VALUE_OBJECT: return v->ptr != nullptr;
        case VALUE_UNDEFINED: return false;
        default: break;
    }
    ReportType(v, position, kBoolMessage);
    return false;
}

void* Arg_GetPointer(RValue* args, int position) {
    const RValue* v = &args[position];
    if (RValue_Kind(v) == VALUE_PTR) return v->ptr;
    ReportType(v, position, kPointerMessage);
    return nullptr;
}

int64_t Arg_GetPointerOrInt(RValue* args, int position) {
    const RValue* v = &args[position];
    switch (RValue_Kind(v)) {
        case VALUE_REAL: return Double_TruncToInt64(v->real);
        case VALUE_PTR:
        // The pointer is read through the 64-bit field it shares storage with, so its address
        // comes out as an integer.
        case VALUE_INT64: return v->v64;
        case VALUE_INT32:
        case VALUE_REF: return v->v32;
        default: break;
    }
    ReportType(v, position, kPointerOrIntMessage);
    // The fallback is -1 here, which an argument holding -1 also returns, so a caller cannot tell
    // the two apart by the result.
    return -1;
}

const char* Arg_GetString(RValue* args, int position) {
    const RValue* v = &args[position];
    switch (RValue_Kind(v)) {
        case VALUE_STRING: return RValue_GetStringOrEmpty(v);
        case VALUE_REAL:
        case VALUE_ARRAY:
        case VALUE_PTR:
        case VALUE_UNDEFINED:
        case VALUE_OBJECT:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF: {
            // The builder frees its text at the end of this block, so the text is copied to
            // scratch memory, terminator included, before the pointer is returned.
            BuilderScope text;
            text.builder.AppendValue(v);
            const char* source = text.builder.Text();
            const size_t size = std::strlen(source) + 1;
            char* copy = static_cast<char*>(ScratchAlloc_Alloc(size));
            std::memcpy(copy, source, size);
            return copy;
        }
        default: break;
    }
    ReportType(v, position, kStringMessage);
    // An empty text instead of null, so the result can be used as a C string on this path too.
    return String_Empty;
}

ZMObjectBase* Arg_GetStruct(RValue* args, int position) {
    const RValue* v = &args[position];
    // Game instances are objects as well, but this reader refuses them along with null.
    if (v->kind == VALUE_OBJECT && v->obj != nullptr && v->obj->m_kind != OBJECT_KIND_INSTANCE) return v->obj;
    ReportType(v, position, kStructMessage);
    return nullptr;
}

RefArray* Arg_GetArray(RValue* args, int position, bool refuseImmutable) {
    const RValue* v = &args[position];
    if (RValue_Kind(v) != VALUE_ARRAY || v->arr == nullptr) {
        ReportError("%s :: argument %d is not an array", BuiltinName(), position);
        return nullptr;
    }
    // For callers that mean to change the array; the others leave the flag false and may read an
    // immutable one.
    if (refuseImmutable && (v->arr->m_flags & ARRAY_FLAG_IMMUTABLE) != 0) {
        ReportError("%s :: argument %d cannot be an immutable array", BuiltinName(), position);
        return nullptr;
    }
    return v->arr;
}

bool RValue_IsCallable(const RValue* v) {
    const uint32_t kind = v->kind & KIND_MASK;
    // Among objects only methods can be called. This returns before the switch, which deals with
    // indices alone.
    if (v->kind == VALUE_OBJECT) return v->obj && v->obj->m_kind == OBJECT_KIND_METHOD;
    int32_t index = 0;
    switch (kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
            // The fraction is dropped, so 5.9 names function 5.
            index = static_cast<int32_t>(v->real);
            break;
        case VALUE_INT32:
            index = v->v32;
            break;
        case VALUE_INT64:
            index = static_cast<int32_t>(v->v64);
            break;
        default:
            return false;
    }
    if (index < 0) return false;
    // Indices below the builtin count are builtins, and those from 100000 up are scripts, so
    // 100003 asks for script 3. Anything in between is not callable.
    if (index < Function_Count()) return true;
    if (index >= 100000) return Script_Exists(index - 100000);
    return false;
}

RValue* Arg_GetMethod(RValue* args, int position, ZMObjectBase* self, ZMObjectBase* other) {
    RValue* v = &args[position];
    if (!RValue_IsCallable(v)) {
        ReportError("%s :: argument %d is neither a method or a function", BuiltinName(), position);
        return nullptr;
    }
    const uint32_t kind = v->kind;
    // The check above lets through only methods and numeric indices, so a value that is not one of
    // these numbers is already a method and is returned as it is.
    if (kind != VALUE_REAL && kind != VALUE_INT32 && kind != VALUE_INT64 && kind != VALUE_BOOL) return v;

    // The new method must outlive this call, so it cannot be a local. It is set to undefined
    // first, so the maker is given an initialised result to write to.
    RValue* method = static_cast<RValue*>(ScratchAlloc_Alloc(sizeof(RValue)));
    RValue_InitUndefined(method);
    // The registered `method` builtin makes the unbound method of the index.
    const RFunction* entry = Function_GetEntry(Function_FindBuiltin("method"));
    const BuiltinRoutine maker = entry != nullptr ? entry->routine : nullptr;
    if (maker == nullptr) {
        ReportError("%s :: argument %d cannot be made a method", BuiltinName(), position);
        return nullptr;
    }
    RValue makerArgs[2];
    // The undefined first argument is what leaves the method unbound; the second is the function's
    // index as a real.
    RValue_InitUndefined(&makerArgs[0]);
    RValue_InitReal(&makerArgs[1], RValue_ToInt32(v));
    maker(method, self, other, 2, makerArgs);
    return method;
}

int32_t arg_detail::GetRef(RValue* args, int position, int32_t type, int32_t count, void* const* present,
                           bool allowMinusOne) {
    const RValue* v = &args[position];
    // A plain number is accepted as an index and returned as read: the type, range and presence
    // checks below apply only to references.
    if (RValue_Kind(v) != VALUE_REF) return Arg_GetInt32(args, position);
    const int32_t foundType = Ref_Type(v->v64);
    const int32_t index = Ref_Index(v->v64);
    // A wrong type is reported and the index is still checked, so one argument can cause two
    // reports.
    if (foundType != type) {
        ReportError("%s argument %d incorrect type (%s) expecting a %s", BuiltinName(), position + 1,
                    DsType_Name(foundType), DsType_Name(type));
    }
    // With `allowMinusOne`, an index of -1 passes as a value of its own and is never looked up in
    // `present`.
    const int32_t lowest = allowMinusOne ? -1 : 0;
    // The order of the tests protects the table: `present` is read only once the index is known to
    // lie in 0..count - 1. With a count of 3, index 3 is reported without a read. A null `present`
    // skips the slot test.
    if (index < lowest || index >= count || (index >= 0 && present != nullptr && present[index] == nullptr)) {
        ReportError("%s argument %d invalid reference to (%s)", BuiltinName(), position + 1, DsType_Name(type));
    }
    return index;
}
