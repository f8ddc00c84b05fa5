// Value to text and placeholder formatting: string, string_ext,
// string_format and the {0}, {1}, ... replacement they share with the debug
// messages.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/utf8.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/stdlib/string_internal.h"
#include "engine/value/value.h"

namespace {

// Turns values into text and fills numbered placeholders. The arguments after a format string, or
// the elements of an array, are first rendered into a vector of texts; one pass over the format
// then recognises each placeholder, reads its number and puts in the text at that index. Inserted
// texts are not scanned again, so a {1} inside one stays as it is. Number formatting takes its own
// path: it measures the text, then writes it straight into the result's record.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the placeholder of an argument number below `count` at p, or 0.
// Placeholders are "{%d}" written in at most five characters: {0} to {999}
// are whole, and from 1000 on only "{" and the first four digits remain, so
// the first number matching such a text is the four-digit one.
size_t PlaceholderAt(const char* p, const char* end, size_t count) {
    if (p >= end || *p != '{') return 0;
    size_t digits = 0;
    uint32_t value = 0;
    while (digits < 4 && p + 1 + digits < end && IsDigit(p[1 + digits])) {
        value = value * 10 + static_cast<uint32_t>(p[1 + digits] - '0');
        ++digits;
    }
    // {} and numbers with a leading zero such as {01} stay as plain text; {0} itself passes.
    if (digits == 0 || (digits > 1 && p[1] == '0')) return 0;
    // The closing brace is not part of this form: with 2000 texts, {1234} is replaced up to the 4
    // and the } stays in the output.
    if (digits == 4) return value < count ? 5 : 0;
    if (p + 1 + digits >= end || p[1 + digits] != '}') return 0;
    return value < count ? digits + 2 : 0;
}

uint32_t PlaceholderNumber(const char* p, size_t length) {
    uint32_t value = 0;
    // The bound by length matters for the five-character form: in {12345} length is 5, so the loop
    // reads 1234 and not 12345.
    for (size_t i = 1; i < length && IsDigit(p[i]); ++i) value = value * 10 + static_cast<uint32_t>(p[i] - '0');
    return value;
}

}  // namespace

std::string String_FormatPlaceholders(std::string_view format, const std::vector<std::string>& texts) {
    if (texts.empty()) return std::string(format);
    std::string out;
    out.reserve(format.size());
    const char* p = format.data();
    const char* end = p + format.size();
    // Start of the plain text not yet copied. For "a{0}b" with "X", the placeholder at offset 1
    // flushes "a", adds "X" and moves mark to 4; the append after the loop adds "b".
    const char* mark = p;
    while (p < end) {
        const size_t length = PlaceholderAt(p, end, texts.size());
        if (length > 0) {
            out.append(mark, static_cast<size_t>(p - mark));
            out.append(texts[PlaceholderNumber(p, length)]);
            p += length;
            mark = p;
        } else {
            p += UTF8_CharLengthBounded(p, end);
        }
        while (p < end && *p != '{') p += UTF8_CharLengthBounded(p, end);
    }
    out.append(mark, static_cast<size_t>(end - mark));
    return out;
}

BUILTIN(F_String) {
    // When the first of several arguments is not a string the others are ignored: string(5, "a")
    // uses just the 5. With no arguments the result is an empty string.
    if (argc == 1 || (argc > 1 && RValue_Kind(&args[0]) != VALUE_STRING)) {
        StringResult_SetValueText(result, &args[0]);
        return;
    }
    std::string out;
    if (argc > 1) {
        std::vector<std::string> texts(static_cast<size_t>(argc - 1));
        for (int i = 1; i < argc; ++i) String_AppendValueText(&texts[static_cast<size_t>(i - 1)], &args[i]);
        out = String_FormatPlaceholders(StringArg_Read(argc, args, 0).text, texts);
    }
    StringResult_Set(result, out);
}

BUILTIN(F_StringExt) {
    RValue_InitUndefined(result);
    if (argc < 1 || RValue_Kind(&args[0]) != VALUE_STRING) {
        ReportError("string_ext :: argument 0 is not a string");
        return;
    }
    // An empty array may come without element storage; the format is then returned unchanged.
    if (argc < 2 || RValue_Kind(&args[1]) != VALUE_ARRAY || args[1].arr == nullptr ||
        (args[1].arr->m_length > 0 && args[1].arr->m_elements == nullptr)) {
        ReportError("string_ext :: argument 1 is not an array");
        return;
    }
    const RefArray* array = args[1].arr;
    std::vector<std::string> texts(static_cast<size_t>(array->m_length));
    for (int32_t i = 0; i < array->m_length; ++i) String_AppendValueText(&texts[static_cast<size_t>(i)], &array->m_elements[i]);
    StringResult_Set(result, String_FormatPlaceholders(StringArg_Read(argc, args, 0).text, texts));
}

BUILTIN(F_StringFormat) {
    if (argc >= 1 && RValue_Kind(&args[0]) == VALUE_STRING) {
        RValue_Copy(result, &args[0]);
        return;
    }
    const double value = argc > 0 ? Arg_GetReal(args, 0) : 0.0;
    const int64_t total = std::max<int32_t>(argc > 1 ? Arg_GetInt32(args, 1) : 0, 0);
    const int64_t decimals = std::max<int32_t>(argc > 2 ? Arg_GetInt32(args, 2) : 0, 0);
    // total counts the places before the point, so the field is widened by the decimals and the
    // point: total 5 and decimals 2 make 8, and 3.14159 becomes "3.14" with four spaces before it.
    // The sum is 64-bit because two large arguments would overflow an int.
    const int64_t width = decimals > 0 ? total + decimals + 1 : total;
    if (width > INT32_MAX) {
        ReportError("string_format : the formatted text would be longer than a string can be");
        StringResult_Set(result, "");
        return;
    }
    const int w = static_cast<int>(width);
    const int d = static_cast<int>(decimals);
    // The pass without a buffer yields the real length, which can exceed the width, as the width
    // is just a minimum.
    const int length = std::snprintf(nullptr, 0, "%*.*f", w, d, value);
    if (length < 0) {
        ReportError("string_format : the formatted text would be longer than a string can be");
        StringResult_Set(result, "");
        return;
    }
    char* out = StringResult_Begin(result, static_cast<size_t>(length));
    if (out == nullptr) {
        ReportError("string_format : the formatted text would be longer than a string can be");
        StringResult_Set(result, "");
        return;
    }
    // The record has room for the text and its terminator.
    const int written = std::snprintf(out, static_cast<size_t>(length) + 1, "%*.*f", w, d, value);
    if (written != length) StringResult_Set(result, "");
}

void StringFormat_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"string", F_String, -1},
        {"string_ext", F_StringExt, 2},
        {"string_format", F_StringFormat, 3},
    };
    RegisterBuiltins(kEntries);
    Function_SetValueTextRoutine(F_String);
}
