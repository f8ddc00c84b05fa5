// The Lua side of the interpreter benchmarks: the program texts, their sizes
// and results, and a runner for one program in its own lua_State. Shared by
// bench/interp_bench.cpp (Lua 5.4, beside our interpreter) and
// bench/luajit_bench.cpp (LuaJIT 2.1 with its JIT switched off), which cannot
// link into one program (both export the lua_* symbols): so both run the very
// same texts. Include it after the Lua headers of the side at hand.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_size.h"

namespace lua_bench {

// The smoke pass runs every program at a small size.
inline double FibOf(int n) {
    double a = 0, b = 1;
    for (int i = 0; i < n; ++i) {
        const double next = a + b;
        a = b;
        b = next;
    }
    return a;
}
inline const int kFibN = int(Bench_Size(27, 18));
inline const double kFibResult = FibOf(kFibN);
inline const int kLoopSteps = int(Bench_Size(10000000, 100000));
inline const double kLoopResult = double(kLoopSteps) * (kLoopSteps - 1) / 2;
inline constexpr int kStringSteps = 20000;
inline const int kArraySize = int(Bench_Size(1000000, 10000));
inline const double kArrayResult = double(kArraySize) * (kArraySize - 1) / 2;
// acc += twice(inc(i)) for i below the step count: a script and a builtin
// (a C function on the Lua side) per step.
inline const int kCallSteps = int(Bench_Size(1000000, 10000));
inline const double kCallResult = double(kCallSteps) * (kCallSteps + 1);
// self.a = self.a + self.b, then self.c = self.a, per step.
inline const int kFieldSteps = int(Bench_Size(1000000, 10000));
inline const double kFieldResult = double(kFieldSteps) * 2;

// Calls no call-site shortcut answers: Tak's three arguments, callees with a
// local, a two-argument callee.
inline double TakOf(double x, double y, double z) {
    return y < x ? TakOf(TakOf(x - 1, y, z), TakOf(y - 1, z, x), TakOf(z - 1, x, y)) : z;
}
inline const int kTakX = int(Bench_Size(22, 18));
inline const int kTakY = int(Bench_Size(16, 12));
inline const int kTakZ = int(Bench_Size(8, 6));
inline const double kTakResult = TakOf(kTakX, kTakY, kTakZ);
// acc = f(i) + acc for i below the step count, every f answering i + 1.
inline const int kLocalCallSteps = int(Bench_Size(1000000, 10000));
inline const double kLocalCallResult = double(kLocalCallSteps) * (kLocalCallSteps + 1) / 2;
// Insertion sort of key/value records held in two arrays, keys from a
// Park-Miller sequence (exact in doubles); the result is the sum of each
// value times its 1-based place after the sort.
inline const int kSortRecords = int(Bench_Size(3000, 200));
inline constexpr double kSortSeed = 12345;
inline double SortResult() {
    std::vector<std::pair<double, double>> records;
    double seed = kSortSeed;
    for (int i = 0; i < kSortRecords; ++i) {
        seed = double(int64_t(seed * 16807) % 2147483647);
        records.emplace_back(seed, i + 1);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    double sum = 0;
    for (int i = 0; i < kSortRecords; ++i) sum += records[size_t(i)].second * (i + 1);
    return sum;
}
inline const double kSortResult = SortResult();
// The length of the text of every whole number below the step count.
inline const int kFormatSteps = int(Bench_Size(1000000, 10000));
inline double FormatResult() {
    double sum = 0;
    for (int i = 0; i < kFormatSteps; ++i) sum += double(std::to_string(i).size());
    return sum;
}
inline const double kFormatResult = FormatResult();

// Words and counts: 60,000 words ("w" and i * 7919 mod 1000, so 1,000
// distinct words of 60 each) joined with spaces, split again, counted in a
// map in first-seen order, and each word's "word=count" joined with commas;
// the result is the length of that last text.
inline const int kWordCount = int(Bench_Size(60000, 6000));
inline constexpr int kWordKinds = 1000;
inline double WordCountResult() {
    std::vector<std::string> order;
    std::vector<int> counts(kWordKinds, 0);
    for (int i = 0; i < kWordCount; ++i) {
        const int k = int(int64_t(i) * 7919 % kWordKinds);
        if (counts[size_t(k)]++ == 0) order.push_back(std::string(1, 'w').append(std::to_string(k)));
    }
    std::string out;
    for (const std::string& w : order) {
        if (!out.empty()) out += ",";
        const int k = std::stoi(w.substr(1));
        out.append(w).append(1, '=').append(std::to_string(counts[size_t(k)]));
    }
    return double(out.size());
}
inline const double kWordCountResult = WordCountResult();

inline std::string TakLua() {
    return "local function tak(x, y, z) if y < x then return tak(tak(x - 1, y, z), tak(y - 1, z, x), "
           "tak(z - 1, x, y)) end return z end\n"
           "function run() return tak(" + std::to_string(kTakX) + ", " + std::to_string(kTakY) + ", " +
           std::to_string(kTakZ) + ") end\n";
}

inline std::string CallerLoopLua(const std::string& callee, const std::string& call) {
    return callee + "\nfunction run() local acc, i = 0, 0 while i < " + std::to_string(kLocalCallSteps) +
           " do acc = " + call + " + acc i = i + 1 end return acc end\n";
}
inline std::string LocalCallLua() {
    return CallerLoopLua("local function f(x) local t = x return t + 1 end", "f(i)");
}
inline std::string LocalExprCallLua() {
    return CallerLoopLua("local function f(x) local t = x * 2 return t - x + 1 end", "f(i)");
}
inline std::string TwoArgCallLua() { return CallerLoopLua("local function add(a, b) return a + b end", "add(i, 1)"); }

inline std::string SortLua() {
    const std::string n = std::to_string(kSortRecords);
    return "function run() local keys, vals, seed, i = {}, {}, 12345, 1\n"
           "while i <= " + n + " do seed = (seed * 16807) % 2147483647 keys[i] = seed vals[i] = i i = i + 1 end\n"
           "i = 2\n"
           "while i <= " + n + " do local k, v, j = keys[i], vals[i], i - 1\n"
           "while j >= 1 and keys[j] > k do keys[j + 1] = keys[j] vals[j + 1] = vals[j] j = j - 1 end\n"
           "keys[j + 1] = k vals[j + 1] = v i = i + 1 end\n"
           "local sum = 0 i = 1 while i <= " + n + " do sum = sum + vals[i] * i i = i + 1 end return sum end\n";
}

inline std::string FormatLua() {
    return "function run() local acc, i = 0, 0 while i < " + std::to_string(kFormatSteps) +
           " do acc = acc + #tostring(i) i = i + 1 end return acc end\n";
}

inline std::string FibLua() {
    return "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
           "function run() return fib(" + std::to_string(kFibN) + ") end\n";
}

inline std::string LoopLua() {
    return "function run() local acc, i = 0, 0 while i < " + std::to_string(kLoopSteps) +
           " do acc = acc + i i = i + 1 end return acc end\n";
}

// `bench_twice` is the C function LuaTwice below.
inline std::string CallLoopLua() {
    return "local function inc(x) return x + 1 end\n"
           "local twice = bench_twice\n"
           "function run() local acc, i = 0, 0 while i < " + std::to_string(kCallSteps) +
           " do acc = twice(inc(i)) + acc i = i + 1 end return acc end\n";
}

inline std::string StringLua() {
    return "function run() local s, i = '', 0 while i < " + std::to_string(kStringSteps) +
           " do s = s .. 'ab' i = i + 1 end return #s end\n";
}

inline std::string ArrayLua() {
    const std::string n = std::to_string(kArraySize);
    return "function run() local a, i = {}, 0 while i < " + n + " do a[i + 1] = i i = i + 1 end "
           "local sum = 0 i = 0 while i < " + n + " do sum = sum + a[i + 1] i = i + 1 end return sum end\n";
}

// The array program with the collector stopped: every pass takes fresh
// memory for its table.
inline std::string ArrayUncollectedLua() { return ArrayLua() + "collectgarbage('stop')\n"; }

// Records: small tables of four members, made as a literal and handed to a
// function that reads and writes their members (a method called on each).
// RecordMake makes one a step and adds two of its members up; RecordMethod
// calls the method on one record a step: x = x + vx, vx = -vx, and x + y as
// its answer (seven member reads and writes).
inline const int kRecordMakeSteps = int(Bench_Size(200000, 2000));
inline const double kRecordMakeResult = double(kRecordMakeSteps) * (kRecordMakeSteps - 1) / 2 + 3.0 * kRecordMakeSteps;
inline const int kRecordMethodSteps = int(Bench_Size(1000000, 10000));
inline double RecordMethodResult() {
    double x = 0, y = 5, vx = 1, acc = 0;
    for (int i = 0; i < kRecordMethodSteps; ++i) {
        x = x + vx;
        vx = -vx;
        acc = acc + (x + y);
    }
    return acc;
}
inline const double kRecordMethodResult = RecordMethodResult();

inline std::string RecordMakeLua() {
    return "function run() local acc, i = 0, 0 while i < " + std::to_string(kRecordMakeSteps) +
           " do local r = {x = i, y = 1, vx = 2, vy = 3} acc = acc + r.x + r.vy i = i + 1 end return acc end\n";
}
inline std::string RecordMethodLua() {
    return "local function step(self) self.x = self.x + self.vx self.vx = -self.vx return self.x + self.y end\n"
           "function run() local r = {x = 0, y = 5, vx = 1, vy = 0} local acc, i = 0, 0 while i < " +
           std::to_string(kRecordMethodSteps) + " do acc = acc + step(r) i = i + 1 end return acc end\n";
}

inline std::string FieldsLua() {
    return "function run() local self = {a = 0, b = 2, c = 0} local i = 0 while i < " +
           std::to_string(kFieldSteps) +
           " do self.a = self.a + self.b self.c = self.a i = i + 1 end return self.c end\n";
}

inline std::string WordCountLua() {
    const std::string n = std::to_string(kWordCount);
    return "function run() local words, i = {}, 0\n"
           "while i < " + n + " do words[i + 1] = 'w' .. tostring(i * 7919 % " + std::to_string(kWordKinds) +
           ") i = i + 1 end\n"
           "local text = table.concat(words, ' ')\n"
           "local counts, order, n = {}, {}, 0\n"
           "for w in string.gmatch(text, '[^ ]+') do local c = counts[w]\n"
           "if c == nil then n = n + 1 order[n] = w counts[w] = 1 else counts[w] = c + 1 end end\n"
           "local parts, j = {}, 1\n"
           "while j <= n do local w = order[j] parts[j] = w .. '=' .. tostring(counts[w]) j = j + 1 end\n"
           "return #table.concat(parts, ',') end\n";
}

inline int LuaTwice(lua_State* state) {
    lua_pushnumber(state, 2.0 * luaL_checknumber(state, 1));
    return 1;
}

// One program in its own state: its chunk run once at the start (defining
// `run`), then Run() calls `run` and gives its result as a number (-1 on an
// error, which is printed).
class LuaProgram {
public:
    // `prepare` runs on the fresh state before the chunk (LuaJIT switches its
    // JIT off there).
    explicit LuaProgram(const std::string& source, void (*prepare)(lua_State*) = nullptr)
        : m_state(luaL_newstate()) {
        luaL_openlibs(m_state);
        if (prepare != nullptr) prepare(m_state);
        lua_register(m_state, "bench_twice", LuaTwice);
        if (luaL_dostring(m_state, source.c_str()) != LUA_OK) {
            std::fprintf(stderr, "lua: %s\n", lua_tostring(m_state, -1));
            lua_pop(m_state, 1);
        }
    }
    ~LuaProgram() { lua_close(m_state); }
    LuaProgram(const LuaProgram&) = delete;
    LuaProgram& operator=(const LuaProgram&) = delete;

    double Run() {
        lua_getglobal(m_state, "run");
        if (lua_pcall(m_state, 0, 1, 0) != LUA_OK) {
            std::fprintf(stderr, "lua: %s\n", lua_tostring(m_state, -1));
            lua_pop(m_state, 1);
            return -1;
        }
        const double value = lua_tonumber(m_state, -1);
        lua_pop(m_state, 1);
        return value;
    }

private:
    lua_State* m_state;
};

}  // namespace lua_bench
