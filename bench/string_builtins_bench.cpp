// String builtins over a 1 MB text next to the same work written with
// std::string: string_replace_all, string_pos and string_upper; and string()
// of numbers, the text a game shows every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/stdlib/string_builtins.h"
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

void BM_StringReplaceAll_Builtin(benchmark::State& state) {
    BuiltinCaller caller("string_replace_all");
    std::vector<RValue> args = Strings({Text().c_str(), "dolor", "DOLOR!"});
    RValue result;
    RValue_InitUndefined(&result);
    for (auto _ : state) caller.Call(args, &result);
    FreeAll(args, &result);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringReplaceAll_Builtin);

void BM_StringReplaceAll_StdString(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        std::string out;
        out.reserve(text.size());
        size_t from = 0;
        for (size_t at; (at = text.find("dolor", from)) != std::string::npos; from = at + 5) {
            out.append(text, from, at - from);
            out += "DOLOR!";
        }
        out.append(text, from, std::string::npos);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringReplaceAll_StdString);

void BM_StringPos_Builtin(benchmark::State& state) {
    BuiltinCaller caller("string_pos");
    std::vector<RValue> args = Strings({"needle", Text().c_str()});
    RValue result;
    RValue_InitUndefined(&result);
    for (auto _ : state) caller.Call(args, &result);
    FreeAll(args, &result);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringPos_Builtin);

// The same answer: the character position, counted from the byte offset.
void BM_StringPos_StdString(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        const size_t at = text.find("needle");
        const size_t position =
            at - std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at),
                               [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }) + 1;
        benchmark::DoNotOptimize(position);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringPos_StdString);

void BM_StringUpper_Builtin(benchmark::State& state) {
    BuiltinCaller caller("string_upper");
    std::vector<RValue> args = Strings({Text().c_str()});
    RValue result;
    RValue_InitUndefined(&result);
    for (auto _ : state) caller.Call(args, &result);
    FreeAll(args, &result);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_StringUpper_Builtin);

void BM_StringUpper_StdString(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        std::string out(text);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        benchmark::DoNotOptimize(out.data());
    }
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
    for (auto _ : state) caller.Call(args, &result);
    FreeAll(args, &result);
}
BENCHMARK(BM_String_SameNumber);

void BM_String_Numbers(benchmark::State& state) {
    BuiltinCaller caller("string");
    std::vector<RValue> args(1);
    RValue result;
    RValue_InitUndefined(&result);
    int64_t i = 0;
    for (auto _ : state) {
        RValue_InitReal(&args[0], double((i++ & 4095) * 7919));
        caller.Call(args, &result);
    }
    FreeAll(args, &result);
}
BENCHMARK(BM_String_Numbers);

}  // namespace
