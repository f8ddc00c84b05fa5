// String builtins over many pieces: splitting into arrays, joining and
// concatenating values or array runs, and calling a function per character.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/utf8.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/stdlib/string_internal.h"
#include "engine/value/value.h"

namespace {

// The pieces as an array of strings; short pieces share the records kept for
// texts made again (a list of words names the same few words many times).
void SetStringArray(RValue* result, const std::vector<std::string_view>& pieces) {
    RefArray* array = RValue_SetNewArray(result, static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i) StringResult_SetShared(&array->m_elements[i], pieces[i]);
}

constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr uint64_t kLowBits = 0x0101010101010101ull;

// True when none of the eight bytes at p has its high bit set or equals
// `byte` (an ASCII byte): each is a one-byte character where no match of a
// delimiter starting with `byte` can begin.
bool PlainWordWithout(const char* p, uint64_t byteInEvery) {
    uint64_t w;
    std::memcpy(&w, p, sizeof(w));
    const uint64_t x = w ^ byteInEvery;  // zero bytes where w holds the byte
    return ((w | ((x - kLowBits) & ~x)) & kHighBits) == 0;
}

// Splits at the first of `delims` (non-empty, tried in order) that matches at
// each character start; see string_split.
std::vector<std::string_view> Split(std::string_view s, const std::vector<std::string>& delims, bool removeEmpty,
                                    int64_t maxSplits) {
    std::vector<std::string_view> pieces;
    const char* base = s.data();
    const char* end = base + s.size();
    const char* p = base;
    const char* cut = base;
    int64_t splits = 0;
    size_t shortest = SIZE_MAX;
    for (const std::string& d : delims) shortest = std::min(shortest, d.size());
    const bool oneAsciiDelim = delims.size() == 1 && static_cast<unsigned char>(delims[0][0]) < 0x80;
    const uint64_t firstInEvery = oneAsciiDelim ? kLowBits * static_cast<unsigned char>(delims[0][0]) : 0;
    while (splits < maxSplits && p < end && static_cast<size_t>(end - p) >= shortest) {
        const std::string* hit = nullptr;
        for (const std::string& d : delims) {
            // (A one-byte delimiter fits before the end: p is below it.)
            if (d.size() == 1 ? *p == d[0]
                              : d.size() <= static_cast<size_t>(end - p) && std::memcmp(p, d.data(), d.size()) == 0) {
                hit = &d;
                break;
            }
        }
        if (hit == nullptr) {
            p += UTF8_CharLengthBounded(p, end);
            // One delimiter starting with an ASCII byte: runs of one-byte
            // characters without that byte hold no match, eight at a time.
            if (oneAsciiDelim)
                while (end - p >= 8 && PlainWordWithout(p, firstInEvery)) p += 8;
            continue;
        }
        const std::string_view piece(cut, static_cast<size_t>(p - cut));
        if (!piece.empty() || !removeEmpty) pieces.push_back(piece);
        p += hit->size();
        cut = p;
        ++splits;
    }
    const std::string_view rest(cut, static_cast<size_t>(end - cut));
    if (!rest.empty() || !removeEmpty) pieces.push_back(rest);
    return pieces;
}

void SplitBuiltin(RValue* result, int argc, RValue* args, const std::vector<std::string>& delims) {
    const TextArg s = StringArg_Read(argc, args, 0);
    const bool removeEmpty = argc > 2 && Arg_GetBool(args, 2);
    const int64_t maxSplits = argc > 3 ? Arg_GetInt32(args, 3) : INT32_MAX;
    if (delims.empty() || maxSplits <= 0) {
        SetStringArray(result, {s.text});
        return;
    }
    SetStringArray(result, Split(s.text, delims, removeEmpty, maxSplits));
}

}  // namespace

BUILTIN(F_StringSplit) {
    std::vector<std::string> delims;
    if (argc > 1) {
        const TextArg d = StringArg_Read(argc, args, 1);
        if (!d.text.empty()) delims.emplace_back(d.text);
    }
    SplitBuiltin(result, argc, args, delims);
}

BUILTIN(F_StringSplitExt) {
    if (argc < 2 || RValue_Kind(&args[1]) != VALUE_ARRAY || args[1].arr == nullptr) {
        ReportError("string_split_ext :: argument 1 is not an array");
        RValue_SetNewArray(result, 0);
        return;
    }
    std::vector<std::string> delims;
    const RefArray* array = args[1].arr;
    for (int32_t i = 0; array->m_elements && i < array->m_length; ++i) {
        std::string d;
        String_AppendValueText(&d, &array->m_elements[i]);
        if (!d.empty()) delims.push_back(std::move(d));
    }
    SplitBuiltin(result, argc, args, delims);
}

namespace {

// The elements visited by offset and length: a start clamped into the array
// (a negative offset counts from the end), then up to `length` elements
// forward, or up to -length backward. Indices outside the array (a backward
// run starting at the end) are skipped.
template <class Visit>
void VisitRun(const RefArray* array, int argc, RValue* args, int offsetAt, Visit visit) {
    const int64_t n = array->m_length;
    const int64_t offset = argc > offsetAt ? Arg_GetInt32(args, offsetAt) : 0;
    const int64_t length = argc > offsetAt + 1 ? Arg_GetInt32(args, offsetAt + 1) : n;
    const int64_t start = offset >= 0 ? std::min(offset, n) : std::max<int64_t>(offset + n, 0);
    if (length >= 0) {
        const int64_t count = std::min(length, n - start);
        for (int64_t i = 0; i < count; ++i) visit(&array->m_elements[start + i]);
    } else {
        const int64_t count = std::min(-length, start + 1);
        for (int64_t i = 0; i < count; ++i) {
            if (start - i < n) visit(&array->m_elements[start - i]);
        }
    }
}

bool IsArray(const RValue* v) {
    return RValue_Kind(v) == VALUE_ARRAY && v->arr != nullptr && (v->arr->m_length == 0 || v->arr->m_elements);
}

// A run of strings only: its length is known first, and the pieces are
// written once into the result's own record. False (result untouched) when
// some element is not a string or no text can be that long.
bool JoinTextsInto(RValue* result, const RefArray* array, int argc, RValue* args, const std::string& delim) {
    size_t total = 0, count = 0;
    bool texts = true;
    VisitRun(array, argc, args, 2, [&](const RValue* v) {
        if (RValue_Kind(v) != VALUE_STRING) texts = false;
        else if (v->str && v->str->Text()) total += v->str->Length();
        ++count;
    });
    if (!texts) return false;
    if (count > 1) total += delim.size() * (count - 1);
    char* at = StringResult_Begin(result, total);
    if (at == nullptr) return false;
    bool first = true;
    VisitRun(array, argc, args, 2, [&](const RValue* v) {
        if (!first) at = std::copy(delim.begin(), delim.end(), at);
        first = false;
        if (v->str && v->str->Text()) {
            const size_t length = v->str->Length();
            std::memcpy(at, v->str->Text(), length);
            at += length;
        }
    });
    return true;
}

}  // namespace

BUILTIN(F_StringJoin) {
    std::string out;
    if (argc >= 2) {
        std::string delim;
        String_AppendValueText(&delim, &args[0]);
        for (int i = 1; i < argc; ++i) {
            if (i > 1) out.append(delim);
            String_AppendValueText(&out, &args[i]);
        }
    }
    StringResult_Set(result, out);
}

BUILTIN(F_StringJoinExt) {
    RValue_InitUndefined(result);
    if (argc < 2) {
        StringResult_Set(result, "");
        return;
    }
    if (!IsArray(&args[1])) {
        ReportError("string_build_ext :: argument 1 is not an array");
        return;
    }
    std::string delim;
    String_AppendValueText(&delim, &args[0]);
    if (JoinTextsInto(result, args[1].arr, argc, args, delim)) return;
    std::string out;
    bool first = true;
    VisitRun(args[1].arr, argc, args, 2, [&](const RValue* v) {
        if (!first) out.append(delim);
        first = false;
        String_AppendValueText(&out, v);
    });
    StringResult_Set(result, out);
}

BUILTIN(F_StringConcat) {
    RValue_InitUndefined(result);
    if (argc < 1) {
        ReportError("string_concat :: needs at least 1 argument to operate on");
        return;
    }
    std::string out;
    for (int i = 0; i < argc; ++i) String_AppendValueText(&out, &args[i]);
    StringResult_Set(result, out);
}

BUILTIN(F_StringConcatExt) {
    RValue_InitUndefined(result);
    if (argc < 1 || !IsArray(&args[0])) {
        ReportError("string_build_ext :: argument 0 is not an array");
        return;
    }
    std::string out;
    VisitRun(args[0].arr, argc, args, 1, [&](const RValue* v) { String_AppendValueText(&out, v); });
    StringResult_Set(result, out);
}

BUILTIN(F_StringForeach) {
    RValue_InitUndefined(result);
    if (argc < 2) return;
    const TextArg s = StringArg_Read(argc, args, 0);
    const std::string text(s.text);  // the callback may free the argument's string
    RValue* callee = Arg_GetMethod(args, 1, self, other);
    if (callee == nullptr) return;
    RValue function;
    RValue_InitUndefined(&function);
    RValue_Copy(&function, callee);
    const std::vector<size_t> starts = String_CharStarts(text);
    const int64_t c = static_cast<int64_t>(starts.size()) - 1;
    const int64_t pos = argc > 2 ? Arg_GetInt32(args, 2) : 1;
    const int64_t length = argc > 3 ? Arg_GetInt32(args, 3) : c;
    int64_t start = pos > 0 ? pos - 1 : pos;
    start = start >= 0 ? std::min(start, c) : std::max<int64_t>(start + c, 0);
    const int64_t count = length >= 0 ? std::min(length, c - start) : std::min(-length, start + 1);
    const int64_t step = length >= 0 ? 1 : -1;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t index = start + i * step;
        if (index < 0 || index >= c) continue;
        RValue callArgs[2];
        RValue_InitUndefined(&callArgs[0]);
        const size_t from = starts[static_cast<size_t>(index)];
        StringResult_Set(&callArgs[0], std::string_view(text).substr(from, starts[static_cast<size_t>(index) + 1] - from));
        RValue_InitReal(&callArgs[1], static_cast<double>(index + 1));
        RValue* pointers[2] = {&callArgs[0], &callArgs[1]};
        RValue out;
        RValue_InitUndefined(&out);
        Code_CallMethod(self, other, &out, 2, &function, pointers);
        RValue_FreeIfNeeded(&out);
        RValue_FreeIfNeeded(&callArgs[0]);
    }
    RValue_FreeIfNeeded(&function);
}

void StringJoin_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"string_split", F_StringSplit, -1},
        {"string_split_ext", F_StringSplitExt, -1},
        {"string_join", F_StringJoin, -1},
        {"string_join_ext", F_StringJoinExt, -1},
        {"string_concat", F_StringConcat, -1},
        {"string_concat_ext", F_StringConcatExt, -1},
        {"string_foreach", F_StringForeach, -1},
    };
    RegisterBuiltins(kEntries);
}

void String_RegisterBuiltins() {
    StringAccess_RegisterBuiltins();
    StringSearch_RegisterBuiltins();
    StringTransform_RegisterBuiltins();
    StringJoin_RegisterBuiltins();
}
