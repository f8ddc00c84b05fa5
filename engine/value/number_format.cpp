// Number texts: the engine's two-decimal rule, the six-decimal form of ini
// files and the script language's shortest round-trip form.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/value/text.h"

namespace {

// Significant digits past which a double's decimal expansion is all zeros.
constexpr int kDigitsMax = 800;

char* CopyText(char* buffer, size_t size, const char* text) {
    size_t n = std::strlen(text);
    if (n + 1 > size) return nullptr;
    std::memcpy(buffer, text, n + 1);
    return buffer;
}

// Appends to the text being laid out, refusing to pass the end of the buffer
// (one byte always stays for the terminator).
struct Layout {
    char* out;
    size_t size;
    size_t used = 0;
    bool full = false;

    void Put(char c) {
        if (used + 1 >= size) {
            full = true;
            return;
        }
        out[used++] = c;
    }
    void Put(const char* from, const char* to) {
        while (from < to) Put(*from++);
    }
    void Repeat(char c, long n) {
        for (long i = 0; i < n && !full; ++i) Put(c);
    }
    char* Finish() {
        if (full) return nullptr;
        out[used] = '\0';
        return out;
    }
};

// Whether x is a whole number inside the 64-bit range: only those are
// truncated, as outside it the conversion is undefined and such a value is
// never equal to it.
bool IsWhole64(double x) {
    return x >= -9223372036854775808.0 && x < 9223372036854775808.0 &&
           static_cast<double>(static_cast<int64_t>(x)) == x;
}

// Copies text..end into the buffer, cut to `size` bytes with the terminator;
// returns the length copied.
int CopyCut(char* buffer, size_t size, const char* text, const char* end) {
    size_t n = static_cast<size_t>(end - text);
    if (n >= size) n = size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace

int Number_FormatEngine(char* buffer, size_t size, double x) {
    if (size == 0) return 0;
    char text[NUMBER_ENGINE_TEXT_MAX];
    const char* end;
    if (std::isnan(x)) {
        end = std::strcpy(text, "NaN") + 3;
    } else if (std::isinf(x)) {
        end = x < 0 ? std::strcpy(text, "-inf") + 4 : std::strcpy(text, "inf") + 3;
    } else if (IsWhole64(x)) {
        end = std::to_chars(text, text + sizeof text, static_cast<int64_t>(x)).ptr;
    } else {
        // Exact decimal rounding, the same digits as "%.2f".
        end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 2).ptr;
    }
    return CopyCut(buffer, size, text, end);
}

int Number_FormatFixed(char* buffer, size_t size, double x) {
    if (size == 0) return 0;
    char text[NUMBER_FIXED_TEXT_MAX];
    const char* end;
    if (!std::isfinite(x)) {
        end = text + std::snprintf(text, sizeof text, "%f", x);
    } else if (IsWhole64(x)) {
        // Whole numbers, most of what is stored, skip the decimal expansion;
        // a negative zero keeps its sign as "%f" does.
        char* at = text;
        if (x == 0 && std::signbit(x)) *at++ = '-';
        at = std::to_chars(at, text + sizeof text, static_cast<int64_t>(x)).ptr;
        std::memcpy(at, ".000000", 7);
        end = at + 7;
    } else {
        // Exact decimal rounding, the same digits as "%f".
        end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 6).ptr;
    }
    return CopyCut(buffer, size, text, end);
}

char* Number_FormatDigits(char* buffer, const char* digits, const char* digitsEnd, int exponent, bool negative,
                          size_t size) {
    long k = digitsEnd - digits;
    if (!buffer || k < 1 || size < static_cast<size_t>(k) + 6) return nullptr;
    Layout out{buffer, size};
    if (negative) out.Put('-');
    long n = exponent;
    if (n < -5 || n > k + 20) {
        out.Put(digits[0]);
        if (k > 1) {
            out.Put('.');
            out.Put(digits + 1, digitsEnd);
        }
        out.Put('e');
        out.Put(n - 1 >= 0 ? '+' : '-');
        char number[24];
        int length = std::snprintf(number, sizeof number, "%ld", n - 1 >= 0 ? n - 1 : 1 - n);
        out.Put(number, number + length);
    } else if (n > 0) {
        if (n < k) {
            out.Put(digits, digits + n);
            out.Put('.');
            out.Put(digits + n, digitsEnd);
        } else {
            out.Put(digits, digitsEnd);
            out.Repeat('0', n - k);
        }
    } else {
        out.Put('0');
        out.Put('.');
        out.Repeat('0', -n);
        out.Put(digits, digitsEnd);
    }
    return out.Finish();
}

char* Number_FormatShortest(char* buffer, double x, int digits, size_t size) {
    if (digits < 0) digits = 0;
    if (!buffer || size < static_cast<size_t>(digits) + 10) return nullptr;
    if (std::isnan(x)) return CopyText(buffer, size, "NaN");
    if (std::isinf(x)) return CopyText(buffer, size, x < 0 ? "-Infinity" : "Infinity");
    if (x == 0) return CopyText(buffer, size, std::signbit(x) ? "-0" : "0");

    // Scientific form "d.ddde±x": shortest round-trip digits, or the given
    // number of correctly rounded significant digits.
    char scientific[kDigitsMax + 32];
    std::to_chars_result r =
        digits > 0 ? std::to_chars(scientific, scientific + sizeof scientific, std::fabs(x), std::chars_format::scientific,
                                   (digits > kDigitsMax ? kDigitsMax : digits) - 1)
                   : std::to_chars(scientific, scientific + sizeof scientific, std::fabs(x), std::chars_format::scientific);
    if (r.ec != std::errc()) return nullptr;

    char mantissa[kDigitsMax + 2];
    int k = 0;
    const char* p = scientific;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.') mantissa[k++] = *p;
    int exponent10 = 0;
    if (p < r.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exponent10);
    while (k > 1 && mantissa[k - 1] == '0') --k;  // significant digits only
    return Number_FormatDigits(buffer, mantissa, mantissa + k, exponent10 + 1, std::signbit(x), size);
}
