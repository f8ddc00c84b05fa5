// Script-language ToNumber, its string grammar, ToInt32 and ToUint32.
#include "engine/value/js_number.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/value/instance.h"
#include "engine/value/js_convert.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Converts script values to numbers and cuts those down to 32 bits. JS_ToNumber switches on the
// kind, sends text to JS_StringToNumber and objects through F_JS_ToPrimitive, then calls itself on
// the primitive. The text path skips white space with the UTF-8 decoder and the range table, reads
// one hexadecimal, infinity or decimal number, and accepts nothing but white space after it.
// JS_ToInt32 and JS_ToUint32 share NumberOf, which reduces the result to a double, and pass on a
// failed or exception status without writing `out`.
struct Range {
    // Both ends are inclusive; a single code point has first equal to last.
    uint32_t first, last;
};

// Code points of the general categories Zs, Zl, Zp, Cc, Cf, Cs, Co and Mc
// that count as white space, in ascending order.
constexpr Range kSpaceRanges[] = {
    {0x0000, 0x0020}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x08E2, 0x08E2}, {0x0903, 0x0903}, {0x093B, 0x093B},
    {0x093E, 0x0940}, {0x0949, 0x094C}, {0x094E, 0x094F}, {0x0982, 0x0983}, {0x09BE, 0x09C0},
    {0x09C7, 0x09C8}, {0x09CB, 0x09CC}, {0x09D7, 0x09D7}, {0x0A03, 0x0A03}, {0x0A3E, 0x0A40},
    {0x0A83, 0x0A83}, {0x0ABE, 0x0AC0}, {0x0AC9, 0x0AC9}, {0x0ACB, 0x0ACC}, {0x0B02, 0x0B03},
    {0x0B3E, 0x0B3E}, {0x0B40, 0x0B40}, {0x0B47, 0x0B48}, {0x0B4B, 0x0B4C}, {0x0B57, 0x0B57},
    {0x0BBE, 0x0BBF}, {0x0BC1, 0x0BC2}, {0x0BC6, 0x0BC8}, {0x0BCA, 0x0BCC}, {0x0BD7, 0x0BD7},
    {0x0C01, 0x0C03}, {0x0C41, 0x0C44}, {0x0C82, 0x0C83}, {0x0CBE, 0x0CBE}, {0x0CC0, 0x0CC4},
    {0x0CC7, 0x0CC8}, {0x0CCA, 0x0CCB}, {0x0CD5, 0x0CD6}, {0x0D02, 0x0D03}, {0x0D3E, 0x0D40},
    {0x0D46, 0x0D48}, {0x0D4A, 0x0D4C}, {0x0D57, 0x0D57}, {0x0D82, 0x0D83}, {0x0DCF, 0x0DD1},
    {0x0DD8, 0x0DDF}, {0x0DF2, 0x0DF3}, {0x0F3E, 0x0F3F}, {0x0F7F, 0x0F7F}, {0x102B, 0x102C},
    {0x1031, 0x1031}, {0x1038, 0x1038}, {0x103B, 0x103C}, {0x1056, 0x1057}, {0x1062, 0x1064},
    {0x1067, 0x106D}, {0x1083, 0x1084}, {0x1087, 0x108C}, {0x108F, 0x108F}, {0x109A, 0x109C},
    {0x1680, 0x1680}, {0x17B6, 0x17B6}, {0x17BE, 0x17C5}, {0x17C7, 0x17C8}, {0x180E, 0x180E},
    {0x1923, 0x1926}, {0x1929, 0x192B}, {0x1930, 0x1931}, {0x1933, 0x1938}, {0x1A19, 0x1A1A},
    {0x1A55, 0x1A55}, {0x1A57, 0x1A57}, {0x1A61, 0x1A61}, {0x1A63, 0x1A64}, {0x1A6D, 0x1A72},
    {0x1B04, 0x1B04}, {0x1B35, 0x1B35}, {0x1B3B, 0x1B3B}, {0x1B3D, 0x1B41}, {0x1B43, 0x1B44},
    {0x1B82, 0x1B82}, {0x1BA1, 0x1BA1}, {0x1BA6, 0x1BA7}, {0x1BAA, 0x1BAA}, {0x1BE7, 0x1BE7},
    {0x1BEA, 0x1BEC}, {0x1BEE, 0x1BEE}, {0x1BF2, 0x1BF3}, {0x1C24, 0x1C2B}, {0x1C34, 0x1C35},
    {0x1CE1, 0x1CE1}, {0x1CF7, 0x1CF7}, {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x2064},
    {0x2066, 0x206F}, {0x3000, 0x3000}, {0x302E, 0x302F}, {0xA823, 0xA824}, {0xA827, 0xA827},
    {0xA880, 0xA881}, {0xA8B4, 0xA8C3}, {0xA952, 0xA953}, {0xA983, 0xA983}, {0xA9B4, 0xA9B5},
    {0xA9BA, 0xA9BB}, {0xA9BE, 0xA9C0}, {0xAA2F, 0xAA30}, {0xAA33, 0xAA34}, {0xAA4D, 0xAA4D},
    {0xAA7B, 0xAA7B}, {0xAA7D, 0xAA7D}, {0xAAEB, 0xAAEB}, {0xAAEE, 0xAAEF}, {0xAAF5, 0xAAF5},
    {0xABE3, 0xABE4}, {0xABE6, 0xABE7}, {0xABE9, 0xABEA}, {0xABEC, 0xABEC}, {0xD800, 0xF8FF},
    {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x1D165, 0x1D166},
    {0x1D16D, 0x1D172}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}, {0xF0000, 0xFFFFD},
    {0x100000, 0x10FFFD},
};

// Reads the digits after "0x". It sets *isInt64 and *wide just when the int64 kind is needed, so
// the caller must clear them beforehand.
bool ParseHex(const char* p, bool int64Result, bool* isInt64, int64_t* wide, double* result, const char** end) {
    uint64_t value = 0;
    const char* start = p;
    for (;; ++p) {
        const char c = *p;
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        // For "1F" the value goes from 1 to 16 | 15 = 31. Past sixteen digits the highest ones are
        // shifted out without an error.
        value = (value << 4) | static_cast<uint64_t>(digit);
    }
    *end = p;
    // "0x" with no digit after it is not a number.
    if (p == start) return false;
    // Sixteen digits can set the sign bit: "0xFFFFFFFFFFFFFFFF" becomes -1, which is within int32
    // and so stays a real unless int64Result is set.
    const int64_t signedValue = static_cast<int64_t>(value);
    if (int64Result || signedValue < INT32_MIN || signedValue > INT32_MAX) {
        *isInt64 = true;
        *wide = signedValue;
    }
    *result = static_cast<double>(signedValue);
    return true;
}

// The usual decimal grammar: sign, digits, fraction, exponent. Null when no
// digit was read.
const char* ScanDecimal(const char* p) {
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    // Digits on either side of the point are enough: "5." and ".5" pass, while "." and "+" give
    // null.
    bool digits = false;
    while (*q >= '0' && *q <= '9') ++q, digits = true;
    if (*q == '.') {
        ++q;
        while (*q >= '0' && *q <= '9') ++q, digits = true;
    }
    if (!digits) return nullptr;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        // The exponent is taken only when it has a digit. For "1e" the scan ends after the 1, and
        // the caller then rejects the "e" left over.
        if (*e >= '0' && *e <= '9') {
            while (*e >= '0' && *e <= '9') ++e;
            q = e;
        }
    }
    return q;
}

const char* SkipSpace(const char* p) {
    for (;;) {
        // Decoding moves `p` past the character, so its start is kept to return the first one that
        // is not white space.
        const char* at = p;
        const uint32_t c = UTF8_DecodeNext(&p);
        // The terminator needs its own test: code point 0 lies in the first table range and the
        // decoder does not move past it, so the loop would not end.
        if (c == 0 || !Char_IsWhiteSpace(c)) return at;
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

uint32_t UTF8_DecodeNext(const char** p) {
    const auto* s = reinterpret_cast<const unsigned char*>(*p);
    const unsigned char b = s[0];
    if (b == 0) return 0;
    int length = 1;
    uint32_t c = b;
    // Lead bytes outside these three ranges keep length 1 and decode as themselves.
    if (b >= 0xC2 && b <= 0xDF) length = 2, c = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) length = 3, c = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) length = 4, c = b & 0x07;
    for (int i = 1; i < length; ++i) {
        // A terminator is not a continuation byte either, so a sequence cut short by the end of
        // the text stops here before reading beyond it.
        if ((s[i] & 0xC0) != 0x80) {
            *p += 1;
            return b;  // malformed: the lead byte alone
        }
        // Each continuation byte adds six bits: E2 80 A8 goes from 2 to 0x80 to 0x2028.
        c = (c << 6) | (s[i] & 0x3F);
    }
    *p += length;
    return c;
}

bool Char_IsWhiteSpace(uint32_t c) {
    // Binary search over the half-open span from lo to hi. It relies on the ranges being in
    // ascending order without overlap, so a new range must go in at its sorted place.
    size_t lo = 0, hi = sizeof kSpaceRanges / sizeof kSpaceRanges[0];
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (c < kSpaceRanges[mid].first) hi = mid;
        else if (c > kSpaceRanges[mid].last) lo = mid + 1;
        else return true;
    }
    return false;
}

double JS_StringToNumber(const char* text, bool int64Result, bool* isInt64, int64_t* wide) {
    *isInt64 = false;
    *wide = 0;
    // Null, empty and blank texts all give 0, not NaN.
    if (!text) return 0.0;
    const char* p = SkipSpace(text);
    if (*p == 0) return 0.0;
    double result = kNaN;
    const char* end = nullptr;
    // Hexadecimal takes no sign. "-0x10" goes to the decimal branch, which reads "-0" and leaves
    // "x10", so the result is NaN.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        if (!ParseHex(p + 2, int64Result, isInt64, wide, &result, &end)) {
            *isInt64 = false;
            // ParseHex failed because no digit followed the prefix.
            return kNaN;
        }
    } else if (std::strncmp(p, "+Infinity", 9) == 0) {
        result = kInf, end = p + 9;
    } else if (std::strncmp(p, "-Infinity", 9) == 0) {
        result = -kInf, end = p + 9;
    } else if (std::strncmp(p, "Infinity", 8) == 0) {
        result = kInf, end = p + 8;
    } else if (*p == '+' || *p == '-' || *p == '.' || (*p >= '0' && *p <= '9')) {
        end = ScanDecimal(p);
        if (!end) return kNaN;
        // strtod accepts forms outside this grammar, so it is given a copy of exactly the
        // characters that ScanDecimal took.
        const std::string number(p, end);
        result = std::strtod(number.c_str(), nullptr);
    } else {
        return kNaN;
    }
    // Text after the number spoils it: "12 " is 12 but "12px" is NaN. The int64 mark is cleared
    // too, or JS_ToNumber would use the wide value in place of NaN.
    if (*SkipSpace(end) != 0) {
        *isInt64 = false;
        return kNaN;
    }
    return result;
}

int JS_ToNumber(RValue* out, const RValue* value, bool int64Result) {
    switch (value->kind & KIND_MASK) {
        case VALUE_REAL:
        // A bool stores its number in `real`, so true becomes 1 with no conversion.
        case VALUE_BOOL:
            RValue_InitReal(out, value->real);
            return JS_STATUS_OK;
        case VALUE_INT32:
        case VALUE_REF:
            RValue_InitReal(out, static_cast<double>(value->v32));
            return JS_STATUS_OK;
        case VALUE_INT64:
            RValue_InitReal(out, static_cast<double>(value->v64));
            return JS_STATUS_OK;
        case VALUE_NULL:
        // Undefined converts to 0 here, the same as null.
        case VALUE_UNDEFINED:
            RValue_InitReal(out, 0.0);
            return JS_STATUS_OK;
        case VALUE_STRING: {
            bool isInt64 = false;
            int64_t wide = 0;
            // int64Result matters for hexadecimal text alone; "12" stays a real even when it is
            // set.
            const double number = JS_StringToNumber(RValue_GetStringOrEmpty(value), int64Result, &isInt64, &wide);
            if (isInt64)
                RValue_InitInt64(out, wide);
            else
                RValue_InitReal(out, number);
            return JS_STATUS_OK;
        }
        case VALUE_OBJECT: {
            ZMObjectBase* obj = value->obj;
            // Instances are answered before ToPrimitive, so a valueOf member on one is not called.
            if (obj && obj->m_kind == OBJECT_KIND_INSTANCE) {
                // An instance's number is its id, kept by the instance record.
                RValue_InitReal(out, static_cast<double>(Instance_GetId(obj)));
                return JS_STATUS_OK;
            }
            RValue primitive;
            RValue_InitUnset(&primitive);
            const int status = F_JS_ToPrimitive(&primitive, value, JS_HINT_NUMBER);
            if (status != JS_STATUS_OK) {
                RValue_FreeIfNeeded(&primitive);
                // Failure and exception are passed on unchanged, and `out` is not written.
                return status;
            }
            // An object that is still an object after ToPrimitive fails here, which keeps the
            // recursion from going round again.
            const int numberStatus = (primitive.kind & KIND_MASK) == VALUE_OBJECT
                                         ? JS_STATUS_FAILED
                                         : JS_ToNumber(out, &primitive, int64Result);
            RValue_FreeIfNeeded(&primitive);
            return numberStatus;
        }
        default:
            return JS_STATUS_OK;  // other kinds and unset: `out` stays as it was
    }
}

namespace {

// ToNumber as a double (an int64 text result read as its double).
int NumberOf(const RValue* value, double* number) {
    RValue n;
    // Starting from NaN gives the kinds that JS_ToNumber leaves alone, such as arrays, a defined
    // result; both callers turn NaN into 0.
    RValue_InitReal(&n, kNaN);
    const int status = JS_ToNumber(&n, value, false);
    if (status != JS_STATUS_OK) return status;
    *number = (n.kind & KIND_MASK) == VALUE_INT64 ? static_cast<double>(n.v64) : n.real;
    return JS_STATUS_OK;
}

}  // namespace

int JS_ToInt32(RValue* out, const RValue* value) {
    double number = 0;
    const int status = NumberOf(value, &number);
    if (status != JS_STATUS_OK) return status;
    if (std::isnan(number) || std::isinf(number) || number == 0) {
        RValue_InitReal(out, 0.0);
        return JS_STATUS_OK;
    }
    // Floor of the absolute value with the sign put back cuts toward zero: -3.7 gives 3 and then
    // -3, where floor alone would give -4.
    double magnitude = std::floor(std::fabs(number));
    if (number < 0) magnitude = -magnitude;
    // A magnitude of 2^63 or more truncates to the smallest int64, which gives 0.
    const int64_t whole = (magnitude >= 9223372036854775808.0 || magnitude < -9223372036854775808.0)
                              ? INT64_MIN
                              : static_cast<int64_t>(magnitude);
    // Keeping the low 32 bits is a reduction modulo 2^32; -3 becomes 4294967293.
    const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(whole));
    // The upper half of the unsigned range maps to negatives: 4294967293 gives -3 again, and
    // 3000000000 gives -1294967296.
    const double result = low >= 0x80000000u ? static_cast<double>(low) - 4294967296.0 : static_cast<double>(low);
    RValue_InitReal(out, result);
    return JS_STATUS_OK;
}

int JS_ToUint32(RValue* out, const RValue* value) {
    double number = 0;
    const int status = NumberOf(value, &number);
    if (status != JS_STATUS_OK) return status;
    if (std::isnan(number) || std::isinf(number) || number == 0) {
        RValue_InitReal(out, 0.0);
        return JS_STATUS_OK;
    }
    // Same cut toward zero as in JS_ToInt32, in one call.
    const double truncated = std::trunc(number);
    const int64_t whole = (truncated >= 9223372036854775808.0 || truncated < -9223372036854775808.0)
                              ? INT64_MIN
                              : static_cast<int64_t>(truncated);
    // The low 32 bits stay unsigned: -1 gives 4294967295 and 4294967301 gives 5.
    RValue_InitReal(out, static_cast<double>(static_cast<uint32_t>(static_cast<uint64_t>(whole))));
    return JS_STATUS_OK;
}
