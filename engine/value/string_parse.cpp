// Numeric text scanners behind the value conversions, and small text helpers.
// Everything reads in the "C" locale: the decimal point is always '.', and the
// white space skipped before a number is exactly space, \t, \n, \v, \f, \r.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "engine/value/convert.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// strtoll-like scan: blanks, an optional sign, digits of `base`. The result
// saturates at [minimum, maximum]. Returns false (and 0) when no digit was read.
bool ScanInteger(const char* p, int base, int64_t minimum, int64_t maximum, int64_t* out) {
    while (IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    // Magnitude limits as unsigned numbers, so that the smallest integer fits.
    const uint64_t limit = negative ? 0 - static_cast<uint64_t>(minimum) : static_cast<uint64_t>(maximum);
    uint64_t magnitude = 0;
    bool any = false;
    bool saturated = false;
    for (int digit; (digit = DigitValue(*p)) < base; ++p) {
        any = true;
        if (saturated) continue;
        if (magnitude > (limit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) {
            saturated = true;
            magnitude = limit;
        } else {
            magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        }
    }
    if (!any) {
        *out = 0;
        return false;
    }
    *out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool HasBinaryPrefix(const char* text) { return text[0] == '0' && text[1] == 'b'; }

// Integer parse shared by the 32- and 64-bit parsers: base 2 after a leading
// "0b", else base 10.
bool ParseInteger(const char* text, int64_t minimum, int64_t maximum, int64_t* out) {
    if (!text) {
        *out = 0;
        return false;
    }
    if (HasBinaryPrefix(text)) return ScanInteger(text + 2, 2, minimum, maximum, out);
    return ScanInteger(text, 10, minimum, maximum, out);
}

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// strtod in the "C" locale: decimal and hexadecimal floating constants, "inf",
// "infinity" and "nan"; out-of-range results are ±infinity.
double ScanDouble(const char* text, const char** end) {
    char* stop = nullptr;
    const locale_t locale = CLocale();
    const double d = locale ? strtod_l(text, &stop, locale) : std::strtod(text, &stop);
    *end = stop;
    return d;
}

bool EqualsIgnoringCase(const char* text, const char* word) {
    for (; *word; ++text, ++word) {
        char c = *text;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return *text == '\0';
}

}  // namespace

bool String_ParseReal(const char* text, double* out) {
    *out = 0.0;
    if (!text) return false;
    if (HasBinaryPrefix(text)) {
        int64_t bits = 0;
        const bool ok = ScanInteger(text + 2, 2, INT64_MIN, INT64_MAX, &bits);
        *out = static_cast<double>(bits);
        return ok;
    }
    const char* end = text;
    double d = ScanDouble(text, &end);
    if (end != text) {
        *out = d;
        return true;
    }
    // A reference written as text: "ref 7".
    if (std::strncmp(text, "ref ", 4) == 0) {
        d = ScanDouble(text + 4, &end);
        if (end != text + 4) {
            *out = d;
            return true;
        }
    }
    return false;
}

bool String_ParseInt32(const char* text, int32_t* out) {
    int64_t wide = 0;
    const bool ok = ParseInteger(text, INT32_MIN, INT32_MAX, &wide);
    *out = static_cast<int32_t>(wide);
    return ok;
}

bool String_ParseInt64(const char* text, int64_t* out) { return ParseInteger(text, INT64_MIN, INT64_MAX, out); }

bool String_ParseBool(const char* text, uint8_t* out) {
    *out = 0;
    if (!text) return false;
    double d = 0.0;
    if (String_ParseReal(text, &d)) {
        *out = d > 0.5 ? 1 : 0;
        return true;
    }
    if (EqualsIgnoringCase(text, "true")) {
        *out = 1;
        return true;
    }
    return EqualsIgnoringCase(text, "false");
}

int64_t String_ScanHex64(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) p += 2;
    uint64_t value = 0;
    for (int digit; (digit = DigitValue(*p)) < 16; ++p) {
        if (value > (UINT64_MAX - static_cast<uint64_t>(digit)) / 16) {
            value = UINT64_MAX;
            while (DigitValue(*p) < 16) ++p;
            break;
        }
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    if (negative) value = 0 - value;
    return static_cast<int64_t>(value);
}

char* String_FromInt(int64_t value, char* buffer, int radix) {
    if (!buffer) return buffer;
    buffer[0] = '\0';
    if (radix < 2 || radix > 36) return buffer;
    const bool negative = radix == 10 && value < 0;
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (negative) magnitude = 0 - magnitude;
    char digits[65];
    int n = 0;
    do {
        const int digit = static_cast<int>(magnitude % static_cast<uint64_t>(radix));
        digits[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= static_cast<uint64_t>(radix);
    } while (magnitude != 0);
    char* p = buffer;
    if (negative) *p++ = '-';
    while (n > 0) *p++ = digits[--n];
    *p = '\0';
    return buffer;
}

size_t String_LengthBounded(const char* bytes, size_t maximum) {
    if (!bytes) return 0;
    const void* zero = std::memchr(bytes, 0, maximum);
    return zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : maximum;
}
