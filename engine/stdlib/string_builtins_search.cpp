// String builtins that search: positions, counts, prefixes and suffixes, and
// replacing the first or every occurrence. Matches are tested at character
// starts only, comparing bytes.
#include <algorithm>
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

// Jumps with memchr to the next byte equal to find's first, makes sure a character starts there,
// then compares the rest. `from` must itself be a character start. An empty find matches at `from`
// at once, even at the end of the text. When `stepped` is given, the number of characters passed
// is added to it, but only on a match; on npos it keeps its value.
size_t String_FindAtCharStart(std::string_view s, std::string_view find, size_t from, size_t* stepped) {
    if (from > s.size()) return std::string_view::npos;
    if (find.empty()) return from;
    const char* base = s.data();
    const char* end = base + s.size();
    const char* q = base + from;  // always a character start
    size_t count = 0;
    const unsigned char first = static_cast<unsigned char>(find[0]);
    while (q < end && static_cast<size_t>(end - q) >= find.size()) {
        // Limits candidates to places where find still fits, so the memcmp below cannot read past
        // the end: with 10 bytes left and a find of 3 the window is 8, offsets 0 to 7.
        const size_t window = static_cast<size_t>(end - q) - find.size() + 1;
        const char* c = static_cast<const char*>(std::memchr(q, first, window));
        if (c == nullptr) return std::string_view::npos;
        // Three ASCII bytes before the candidate end any character there, so
        // it starts one; without a count to keep, no stepping is needed.
        if (stepped == nullptr && c - q >= 3 && ((static_cast<uint8_t>(c[-1]) | static_cast<uint8_t>(c[-2]) |
                                                  static_cast<uint8_t>(c[-3])) & 0x80) == 0) {
            q = c;
        } else {
            q = String_StepTo(q, c, end, &count);
        }
        // Stepping by characters can pass a candidate that lies inside one. q is then beyond c,
        // still at a character start, and the loop searches again from there.
        if (q == c) {
            if (std::memcmp(q, find.data(), find.size()) == 0) {
                if (stepped) *stepped += count;
                return static_cast<size_t>(q - base);
            }
            // Moves on by one character, not by find's length, since a match may overlap the
            // failed try: "aab" in "aaab" fails at 0 and matches at 1.
            q += UTF8_CharLengthBounded(q, end);
            ++count;
        }
    }
    return std::string_view::npos;
}

namespace {

// `at` must not exceed s.size(), or the unsigned subtraction wraps. An empty find matches at any
// such offset, the end included.
bool MatchesAt(std::string_view s, size_t at, std::string_view find) {
    return s.size() - at >= find.size() && std::memcmp(s.data() + at, find.data(), find.size()) == 0;
}

// 1-based character position of the first match at or after character
// `skip`, counted from `firstPosition`; 0 when none.
double PositionFrom(std::string_view sub, std::string_view s, int64_t skip, int64_t firstPosition) {
    const char* p = s.data();
    const char* end = p + s.size();
    while (skip > 0 && p < end) {
        p += UTF8_CharLengthBounded(p, end);
        --skip;
    }
    int64_t position = firstPosition;
    for (;;) {
        const size_t at = static_cast<size_t>(p - s.data());
        // The room left only shrinks as p advances, so once sub no longer fits no later match is
        // possible.
        if (s.size() - at < sub.size()) return 0;
        if (MatchesAt(s, at, sub)) return static_cast<double>(position);
        if (p >= end) return 0;
        p += UTF8_CharLengthBounded(p, end);
        // Counts characters along with p: looking for "b" in "abcb" with skip 2 and firstPosition
        // 3 starts at "c", fails, and matches at position 4.
        ++position;
    }
}

// 1-based position of the last match at a character at or before character
// index `last` (0-based); 0 when none.
double LastPositionFrom(std::string_view sub, std::string_view s, int64_t last) {
    const std::vector<size_t> starts = String_CharStarts(s);
    // The last entry of starts is the end of the text rather than a character, hence the minus
    // one.
    const int64_t count = static_cast<int64_t>(starts.size()) - 1;
    if (count == 0) return 0;
    // Going backwards makes the first hit the last match: "ab" in "abcab" fails at index 4, where
    // one byte is left, and matches at index 3, giving 4. The min allows any large `last`.
    for (int64_t i = std::min(last, count - 1); i >= 0; --i) {
        if (MatchesAt(s, starts[static_cast<size_t>(i)], sub)) return static_cast<double>(i + 1);
    }
    return 0;
}

}  // namespace

BUILTIN(F_StringPos) {
    RValue_InitReal(result, 0);
    if (argc < 2) return;
    const TextArg sub = StringArg_Read(argc, args, 0);
    const TextArg s = StringArg_Read(argc, args, 1);
    const size_t at = String_FindAtCharStart(s.text, sub.text, 0);
    if (at == std::string_view::npos) return;
    // The match's character position: one walk over the text before it.
    size_t index = 0;
    String_StepTo(s.text.data(), s.text.data() + at, s.text.data() + s.text.size(), &index);
    // The byte offset and the position differ after wider characters: "a" in "éa" is found at
    // offset 2 with one character before it, so the result is 2. An empty sub is found at offset 0
    // and gives 1.
    result->real = static_cast<double>(index + 1);
}

BUILTIN(F_StringPosExt) {
    RValue_InitReal(result, 0);
    if (argc < 3) return;
    const TextArg sub = StringArg_Read(argc, args, 0);
    const TextArg s = StringArg_Read(argc, args, 1);
    const int32_t start = Arg_GetInt32(args, 2);
    if (start < 0) return;
    // A start of 0 counts as 1. Passing `first` as the first position too keeps the result counted
    // from the beginning of the text, not from the start of the search.
    const int64_t first = start == 0 ? 1 : start;
    result->real = PositionFrom(sub.text, s.text, first - 1, first);
}

BUILTIN(F_StringLastPos) {
    RValue_InitReal(result, 0);
    if (argc < 2) return;
    const TextArg sub = StringArg_Read(argc, args, 0);
    const TextArg s = StringArg_Read(argc, args, 1);
    // INT64_MAX sets no limit; LastPositionFrom lowers it to the last character.
    result->real = LastPositionFrom(sub.text, s.text, INT64_MAX);
}

BUILTIN(F_StringLastPosExt) {
    RValue_InitReal(result, 0);
    if (argc < 3) return;
    const TextArg sub = StringArg_Read(argc, args, 0);
    const TextArg s = StringArg_Read(argc, args, 1);
    const int32_t start = Arg_GetInt32(args, 2);
    if (start <= 0) return;
    // The limit applies to where a match begins, not where it ends: "ab" in "abab" with start 3
    // gives 3, although the match runs on to character 4.
    result->real = LastPositionFrom(sub.text, s.text, static_cast<int64_t>(start) - 1);
}

BUILTIN(F_StringCount) {
    RValue_InitReal(result, 0);
    if (argc < 2) return;
    const TextArg sub = StringArg_Read(argc, args, 0);
    const TextArg s = StringArg_Read(argc, args, 1);
    const char* p = s.text.data();
    const char* end = p + s.text.size();
    double count = 0;
    while (p < end && static_cast<size_t>(end - p) >= sub.text.size()) {
        if (std::memcmp(p, sub.text.data(), sub.text.size()) == 0) ++count;
        // Advances one character even after a match, so overlapping matches count: "aa" in "aaa"
        // gives 2. An empty sub matches at each character and gives the text's length in
        // characters.
        p += UTF8_CharLengthBounded(p, end);
    }
    result->real = count;
}

BUILTIN(F_StringStartsWith) {
    RValue_InitBool(result, 0);
    if (argc < 2) return;
    const TextArg s = StringArg_Read(argc, args, 0);
    const TextArg prefix = StringArg_Read(argc, args, 1);
    // substr stops at the end of the text, so a prefix longer than the text compares unequal
    // without a separate size check.
    result->real = s.text.substr(0, prefix.text.size()) == prefix.text ? 1.0 : 0.0;
}

BUILTIN(F_StringEndsWith) {
    RValue_InitBool(result, 0);
    if (argc < 2) return;
    const TextArg s = StringArg_Read(argc, args, 0);
    const TextArg suffix = StringArg_Read(argc, args, 1);
    const bool fits = suffix.text.size() <= s.text.size();
    // `fits` must be tested first: with a longer suffix the unsigned subtraction would wrap and
    // substr would throw.
    result->real = fits && s.text.substr(s.text.size() - suffix.text.size()) == suffix.text ? 1.0 : 0.0;
}

namespace {

// Two passes: the match offsets first, then the result written once at its
// exact size.
void Replace(RValue* result, int argc, RValue* args, bool all) {
    const TextArg s = StringArg_Read(argc, args, 0);
    const TextArg find = StringArg_Read(argc, args, 1);
    const TextArg repl = StringArg_Read(argc, args, 2);
    std::vector<size_t> matches;
    if (!find.text.empty()) {
        // The search resumes after the whole match, so matches never overlap, unlike in
        // string_count: "aa" in "aaa" is found once. An empty find skips the search and returns
        // the text unchanged.
        for (size_t at = String_FindAtCharStart(s.text, find.text, 0); at != std::string_view::npos;
             at = String_FindAtCharStart(s.text, find.text, at + find.text.size())) {
            matches.push_back(at);
            if (!all) break;
        }
    }
    if (matches.empty()) {
        StringResult_Set(result, s.text);
        return;
    }
    // Replacing "-" with "::" in "a-b-c" gives 5 - 2 * 1 + 2 * 2 = 7. The subtraction cannot go
    // below zero because the matches are separate parts of the text.
    const uint64_t length = static_cast<uint64_t>(s.text.size()) - matches.size() * find.text.size() +
                            static_cast<uint64_t>(matches.size()) * repl.text.size();
    char* out = StringResult_Begin(result, static_cast<size_t>(length));
    if (out == nullptr) {
        ReportError("string_replace : the result would be longer than a string can be");
        StringResult_Set(result, "");
        return;
    }
    // Offset in the source of the first byte not yet handled. Each round copies the gap up to the
    // match, then the replacement, and moves this past the match.
    size_t copied = 0;
    for (size_t at : matches) {
        std::memcpy(out, s.text.data() + copied, at - copied);
        out += at - copied;
        std::memcpy(out, repl.text.data(), repl.text.size());
        out += repl.text.size();
        copied = at + find.text.size();
    }
    // The tail after the last match; with it exactly `length` bytes have been written.
    std::memcpy(out, s.text.data() + copied, s.text.size() - copied);
}

}  // namespace

BUILTIN(F_StringReplace) { Replace(result, argc, args, false); }
BUILTIN(F_StringReplaceAll) { Replace(result, argc, args, true); }

void StringSearch_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"string_pos", F_StringPos, 2},
        {"string_pos_ext", F_StringPosExt, 3},
        {"string_last_pos", F_StringLastPos, 2},
        {"string_last_pos_ext", F_StringLastPosExt, 3},
        {"string_count", F_StringCount, 2},
        {"string_starts_with", F_StringStartsWith, 2},
        {"string_ends_with", F_StringEndsWith, 2},
        {"string_replace", F_StringReplace, 3},
        {"string_replace_all", F_StringReplaceAll, 3},
    };
    RegisterBuiltins(kEntries);
}
