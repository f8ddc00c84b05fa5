// String builtins over a 1 MB text next to the same work written with
// std::string: string_replace_all, string_pos and string_upper; and string()
// of numbers, the text a game shows every frame. Every row checks its
// result in an untimed first call: the builtins' against the std::string
// work's, those against what the text holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// About 1 MB of mostly ASCII prose with a multi-byte character now and then;
// the pattern searched for comes once, at the very end.
const std::string& Text() {
    static const std::string text = [] {
        std::string t;
        const char* words[] = {"lorem ", "ipsum ", "dolor ", "sit ", "amet ", "caf\xC3\xA9 ", "na\xC3\xAFve "};
        for (size_t i = 0; t.size() < (1u << 20); ++i) t += words[(i * 3) % 7];
        t += "needle";
        return t;
    }();
    return text;
}

// Calls a registered builtin with string arguments.
class BuiltinCaller {
public:
    explicit BuiltinCaller(const char* name) {
        if (Function_Count() == 0) String_RegisterBuiltins();
        if (Function_IndexOf("string") < 0) StringFormat_RegisterBuiltins();
        Function_GetInfo(Function_IndexOf(name), nullptr, &m_routine, nullptr);
    }
    void Call(std::vector<RValue>& args, RValue* result) const {
        RValue_FreeIfNeeded(result);
        RValue_InitUndefined(result);
        m_routine(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    }

private:
    BuiltinRoutine m_routine = nullptr;
};

std::vector<RValue> Strings(std::initializer_list<const char*> texts) {
    std::vector<RValue> args;
    for (const char* t : texts) {
        RValue v;
        RValue_InitUndefined(&v);
        RValue_SetString(&v, t);
        args.push_back(v);
    }
    return args;
}

void FreeAll(std::vector<RValue>& values, RValue* result) {
    for (RValue& v : values) RValue_FreeIfNeeded(&v);
    RValue_FreeIfNeeded(result);
}

// Fails the row unless `right`.
bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

bool TextIs(const RValue& v, const std::string& want) {
    const char* text = RValue_GetStringOrNull(&v);
    return text && want == text;
}

// The std::string rows' work, returning its answer.
std::string ReplaceAllStd(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at; (at = text.find("dolor", from)) != std::string::npos; from = at + 5) {
        out.append(text, from, at - from);
        out += "DOLOR!";
    }
    out.append(text, from, std::string::npos);
    return out;
}
size_t PosStd(const std::string& text) {
    const size_t at = text.find("needle");
    return at - std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at),
                              [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }) + 1;
}
std::string UpperStd(const std::string& text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}
// string_upper's answer: the ASCII letters and the text's two accented ones
// (e and i with their accents) in upper case; the std::string row upper-cases
// the ASCII letters only.
std::string UpperWithAccents(const std::string& text) {
    std::string out = UpperStd(text);
    for (const auto& [lower, upper] : {std::pair{"\xC3\xA9", "\xC3\x89"}, std::pair{"\xC3\xAF", "\xC3\x8F"}})
        for (size_t at = out.find(lower); at != std::string::npos; at = out.find(lower, at + 2)) out.replace(at, 2, upper);
    return out;
}

// How many times `pattern` comes in `text`.
size_t Occurrences(const std::string& text, const char* pattern) {
    size_t count = 0;
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1)) ++count;
    return count;
}
// The character count of the text before "needle" (its last six bytes), plus one.
size_t NeedlePosition() {
    const std::string& text = Text();
    size_t characters = 0;
    for (size_t i = 0; i < text.size() - 6; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
    return characters + 1;
}

void BM_StringReplaceAll_Builtin(benchmark::State& state) {
    BuiltinCaller caller("string_replace_all");
    std::vector<RValue> args = Strings({Text().c_str(), "dolor", "DOLOR!"});
    RValue result;
    RValue_InitUndefined(&result);
    caller.Call(args, &result);
    if (Check(state, TextIs(result, ReplaceAllStd(Text())), "string_replace_all gave another text"))
        for (auto _ : state) caller.Call(args, &result);
    FreeAll(args, &result);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringReplaceAll_Builtin);

void BM_StringReplaceAll_StdString(benchmark::State& state) {
    const std::string& text = Text();
    const std::string first = ReplaceAllStd(text);
    const size_t patterns = Occurrences(text, "dolor");
    if (!Check(state, patterns > 0 && Occurrences(first, "dolor") == 0 && Occurrences(first, "DOLOR!") == patterns &&
                          first.size() == text.size() + patterns,
               "the replacement is not the text with every pattern replaced"))
        return;
    for (auto _ : state) benchmark::DoNotOptimize(ReplaceAllStd(text).data());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringReplaceAll_StdString);

void BM_StringPos_Builtin(benchmark::State& state) {
    BuiltinCaller caller("string_pos");
    std::vector<RValue> args = Strings({"needle", Text().c_str()});
    RValue result;
    RValue_InitUndefined(&result);
    caller.Call(args, &result);
    if (Check(state, RValue_ToReal(&result) == double(NeedlePosition()), "string_pos gave another position"))
        for (auto _ : state) caller.Call(args, &result);
    FreeAll(args, &result);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringPos_Builtin);

// The same answer: the character position, counted from the byte offset.
void BM_StringPos_StdString(benchmark::State& state) {
    const std::string& text = Text();
    if (!Check(state, PosStd(text) == NeedlePosition(), "the position counted is another")) return;
    for (auto _ : state) benchmark::DoNotOptimize(PosStd(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringPos_StdString);

void BM_StringUpper_Builtin(benchmark::State& state) {
    BuiltinCaller caller("string_upper");
    std::vector<RValue> args = Strings({Text().c_str()});
    RValue result;
    RValue_InitUndefined(&result);
    caller.Call(args, &result);
    if (Check(state, TextIs(result, UpperWithAccents(Text())), "string_upper gave another text"))
        for (auto _ : state) caller.Call(args, &result);
    FreeAll(args, &result);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringUpper_Builtin);

void BM_StringUpper_StdString(benchmark::State& state) {
    const std::string& text = Text();
    const std::string first = UpperStd(text);
    if (!Check(state, first.size() == text.size() && first.find("lorem") == std::string::npos &&
                          first.find("LOREM") != std::string::npos,
               "the text was not upper-cased"))
        return;
    for (auto _ : state) benchmark::DoNotOptimize(UpperStd(text).data());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringUpper_StdString);

// string(x) of one number, again and again (a score drawn every frame), and
// of 4,096 numbers in turn (more texts than the shared records keep).
void BM_String_SameNumber(benchmark::State& state) {
    BuiltinCaller caller("string");
    std::vector<RValue> args(1);
    RValue_InitReal(&args[0], 1234.5);
    RValue result;
    RValue_InitUndefined(&result);
    caller.Call(args, &result);
    if (Check(state, TextIs(result, "1234.50"), ("string(1234.5) gave " + std::string(RValue_GetStringOrEmpty(&result))).c_str()))
        for (auto _ : state) caller.Call(args, &result);
    FreeAll(args, &result);
}
BENCHMARK(BM_String_SameNumber);

void BM_String_Numbers(benchmark::State& state) {
    BuiltinCaller caller("string");
    std::vector<RValue> args(1);
    RValue result;
    RValue_InitUndefined(&result);
    RValue_InitReal(&args[0], 4095.0 * 7919);
    caller.Call(args, &result);
    if (!Check(state, TextIs(result, std::to_string(4095 * 7919)), "string of a whole number gave another text")) {
        FreeAll(args, &result);
        return;
    }
    int64_t i = 0;
    for (auto _ : state) {
        RValue_InitReal(&args[0], double((i++ & 4095) * 7919));
        caller.Call(args, &result);
    }
    FreeAll(args, &result);
}
BENCHMARK(BM_String_Numbers);

}  // namespace
