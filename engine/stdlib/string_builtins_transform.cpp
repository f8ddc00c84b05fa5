// String builtins that build a changed copy: repeat, case mapping, the
// character filters, hash-to-newline and the trims.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/utf8.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/stdlib/string_internal.h"
#include "engine/value/value.h"
#include "platform/text/locale_text.h"

namespace {

// Longest text a string record holds.
constexpr uint64_t kMaxTextBytes = 0x7FFFFFFF;

}  // namespace

// A missing count is taken as 0. A count of 0 or less, or an empty text, gives an empty string
// without an error.
BUILTIN(F_StringRepeat) {
    const TextArg s = StringArg_Read(argc, args, 0);
    const int32_t count = argc > 1 ? Arg_GetInt32(args, 1) : 0;
    if (count <= 0 || s.text.empty()) {
        StringResult_Set(result, "");
        return;
    }
    // Both factors are widened to 64 bits, as a 32-bit product could wrap and pass. 3 bytes
    // repeated 1,000,000,000 times make 3,000,000,000, above 2,147,483,647, so the call is refused
    // before anything is reserved.
    if (static_cast<uint64_t>(s.text.size()) * static_cast<uint64_t>(count) > kMaxTextBytes) {
        ReportError("string_repeat : the repeated text would be longer than a string can be");
        StringResult_Set(result, "");
        return;
    }
    std::string out;
    out.reserve(s.text.size() * static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) out.append(s.text);
    StringResult_Set(result, out);
}

namespace {

// Case mapping under the C.UTF-8 rules: ASCII bytes directly, other
// characters decoded, mapped when classified as the other case, re-encoded.
// A character cut short by the end of the text is copied as it is.
void MapCase(RValue* result, int argc, RValue* args, bool upper) {
    const TextArg s = StringArg_Read(argc, args, 0);
    std::string out;
    // The output is written by index. At the top of the loop out.size() is at least n plus the
    // bytes still unread, which is why the ASCII and cut-short branches store without a size test.
    out.resize(s.text.size());
    const char* p = s.text.data();
    const char* end = p + s.text.size();
    size_t n = 0;
    while (p < end) {
        const uint8_t b = static_cast<uint8_t>(*p);
        if (b < 0x80) {
            const bool change = upper ? (b >= 'a' && b <= 'z') : (b >= 'A' && b <= 'Z');
            out[n++] = static_cast<char>(change ? b ^ 0x20 : b);
            ++p;
            continue;
        }
        int length = 0;
        const uint32_t cp = UTF8_DecodeAt(p, end, &length);
        if (length < UTF8_CharLength(b)) {
            out.replace(n, static_cast<size_t>(length), p, static_cast<size_t>(length));
            n += static_cast<size_t>(length);
            p += length;
            continue;
        }
        uint32_t mapped = cp;
        if (upper && Locale_IsLower(cp)) mapped = Locale_ToUpper(cp);
        if (!upper && Locale_IsUpper(cp)) mapped = Locale_ToLower(cp);
        const int encoded = UTF8_EncodedLength(mapped);
        // A mapped character can need more bytes than its source: a lone 2-byte character mapped
        // to a 3-byte one makes out grow from 2 to 3. This has to come before &out[n] is taken, as
        // resizing can move the buffer.
        if (out.size() < n + static_cast<size_t>(encoded) + static_cast<size_t>(end - p - length)) {
            out.resize(n + static_cast<size_t>(encoded) + static_cast<size_t>(end - p - length));
        }
        n += static_cast<size_t>(UTF8_Encode(&out[n], mapped));
        p += length;
    }
    out.resize(n);
    StringResult_Set(result, out);
}

// The characters whose first byte passes `keep`.
template <class Keep>
void Filter(RValue* result, int argc, RValue* args, Keep keep) {
    const TextArg s = StringArg_Read(argc, args, 0);
    std::string out;
    out.reserve(s.text.size());
    const char* p = s.text.data();
    const char* end = p + s.text.size();
    while (p < end) {
        const int n = UTF8_CharLengthBounded(p, end);
        // The first byte decides for the whole character. A multi-byte character starts with a
        // byte of 0x80 or more, which neither IsDigit nor IsLetter accepts, so "a1é2" filtered by
        // digits gives "12".
        if (keep(static_cast<uint8_t>(*p))) out.append(p, static_cast<size_t>(n));
        p += n;
    }
    StringResult_Set(result, out);
}

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }
bool IsLetter(uint8_t b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

}  // namespace

BUILTIN(F_StringLower) { MapCase(result, argc, args, false); }
BUILTIN(F_StringUpper) { MapCase(result, argc, args, true); }
BUILTIN(F_StringDigits) { Filter(result, argc, args, IsDigit); }
BUILTIN(F_StringLetters) { Filter(result, argc, args, IsLetter); }
BUILTIN(F_StringLettersDigits) {
    Filter(result, argc, args, [](uint8_t b) { return IsDigit(b) || IsLetter(b); });
}

BUILTIN(F_StringHashToNewline) {
    const TextArg s = StringArg_Read(argc, args, 0);
    std::string out;
    out.reserve(s.text.size() + s.text.size() / 4);
    const char* p = s.text.data();
    const char* end = p + s.text.size();
    while (p < end) {
        const int n = UTF8_CharLengthBounded(p, end);
        if (*p == '#') {
            // The escape is looked up in the output: a backslash just copied is overwritten by the
            // '#', so a\#b becomes a#b. In \## the second '#' finds '#' as the last output byte
            // and becomes a line break. No byte of a multi-byte UTF-8 character can equal a
            // backslash.
            if (!out.empty() && out.back() == '\\') {
                out.back() = '#';
            } else {
                out.append("\r\n");
            }
        } else {
            out.append(p, static_cast<size_t>(n));
        }
        p += n;
    }
    StringResult_Set(result, out);
}

namespace {

// Bit flags: TRIM_BOTH is 1 | 2, so each end is tested with &.
enum TrimSide { TRIM_START = 1, TRIM_END = 2, TRIM_BOTH = 3 };

struct TrimNames {
    const char* countError;
    const char* elementError;
};

// The white space at either end of the text.
std::string_view TrimWhiteSpace(std::string_view s, int sides) {
    const std::vector<size_t> starts = String_CharStarts(s);
    size_t first = 0;
    // The final entry of starts is the text length, so starts[last] is valid even when nothing is
    // cut from the end, and an empty text gives last = 0. For " ab " the starts are 0, 1, 2, 3, 4;
    // first becomes 1 and last 3, leaving the 2 bytes from offset 1.
    size_t last = starts.size() - 1;  // characters [first, last)
    if (sides & TRIM_START) {
        while (first < last && UTF8_IsWhiteSpace(s.data() + starts[first], s.data() + s.size())) ++first;
    }
    if (sides & TRIM_END) {
        while (last > first && UTF8_IsWhiteSpace(s.data() + starts[last - 1], s.data() + s.size())) --last;
    }
    return s.substr(starts[first], starts[last] - starts[first]);
}

// The given strings at either end; empty entries count as absent (they would
// match everywhere and never advance).
std::string_view TrimEntries(std::string_view s, const std::vector<std::string_view>& entries, int sides) {
    bool matched = true;
    while ((sides & TRIM_START) && matched) {
        matched = false;
        // The first match in array order is removed, then the list is tried again from its start,
        // so order counts: "aab" with "ab", "a" loses "a", then "ab", and ends empty, while with
        // "a", "ab" it stops at "b".
        for (std::string_view e : entries) {
            if (!e.empty() && s.substr(0, e.size()) == e) {
                s.remove_prefix(e.size());
                matched = true;
                break;
            }
        }
    }
    // The start pass ends with matched false; without setting it again the end would not be tried.
    matched = true;
    while ((sides & TRIM_END) && matched) {
        matched = false;
        for (std::string_view e : entries) {
            // The size test keeps s.size() - e.size() from wrapping below zero. The start pass
            // needs none, as substr(0, n) is clipped to the text and then compares unequal.
            if (!e.empty() && e.size() <= s.size() && s.substr(s.size() - e.size()) == e) {
                s.remove_suffix(e.size());
                matched = true;
                break;
            }
        }
    }
    return s;
}

void Trim(RValue* result, int argc, RValue* args, int sides, const TrimNames& names) {
    RValue_InitUndefined(result);
    if (argc != 1 && argc != 2) {
        ReportError("%s", names.countError);
        return;
    }
    const TextArg s = StringArg_Read(argc, args, 0);
    // A string value without text leaves the result undefined, unlike an empty text, which is
    // trimmed to an empty string.
    if (!s.present) return;
    if (argc == 1) {
        StringResult_Set(result, TrimWhiteSpace(s.text, sides));
        return;
    }
    RefArray* array = Arg_GetArray(args, 1, false);
    if (array == nullptr) return;
    std::vector<std::string_view> entries;
    for (int32_t i = 0; i < array->m_length; ++i) {
        const RValue* e = array->m_elements ? &array->m_elements[i] : nullptr;
        if (e == nullptr || RValue_Kind(e) != VALUE_STRING) {
            ReportError("%s", names.elementError);
            return;
        }
        // The entries are views into the array's strings, which have to stay unchanged until
        // TrimEntries is done. A string without text becomes an empty view, which TrimEntries
        // passes over.
        entries.emplace_back(e->str && e->str->Text() ? std::string_view(e->str->Text(), e->str->Length())
                                                      : std::string_view());
    }
    StringResult_Set(result, TrimEntries(s.text, entries, sides));
}

}  // namespace

BUILTIN(F_StringTrim) {
    Trim(result, argc, args, TRIM_BOTH,
         {"string_trim :: function expects either 1 or 2 arguments",
          "string_trim :: argument1 should be an array of strings"});
}
BUILTIN(F_StringTrimStart) {
    Trim(result, argc, args, TRIM_START,
         {"string_trim_start:: function expects either 1 or 2 arguments",
          "string_trim_start :: argument1 should be an array of strings"});
}
BUILTIN(F_StringTrimEnd) {
    Trim(result, argc, args, TRIM_END,
         {"string_trim_end :: function expects either 1 or 2 arguments",
          "string_trim_end :: argument1 should be an array of strings"});
}

void StringTransform_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"string_repeat", F_StringRepeat, 2},
        {"string_lower", F_StringLower, 1},
        {"string_upper", F_StringUpper, 1},
        {"string_digits", F_StringDigits, 1},
        {"string_letters", F_StringLetters, 1},
        {"string_lettersdigits", F_StringLettersDigits, 1},
        {"string_hash_to_newline", F_StringHashToNewline, 1},
        {"string_trim", F_StringTrim, 1},
        {"string_trim_start", F_StringTrimStart, 1},
        {"string_trim_end", F_StringTrimEnd, 1},
    };
    RegisterBuiltins(kEntries);
}
