// Hand-written compiled-script call protocols, each a caller script calling a two-argument add script, to set beside BM_ScriptCallsScript and BM_PlainCallThroughPointer.
//
// Each row writes by hand what a ScriptFrame and frame.call would compile to
// under one protocol (the caller's `return frame.ret(frame.call(add, frame.arg(0), 2))`
// and the add's `return frame.ret(frame.arg(0) + frame.arg(1))`, one line
// mark each), calls the caller through a volatile pointer and the add through
// a remembered slot, and checks the result. The rows isolate what a call costs:
//   HeadOnly                 today's head and argument block; no trace, owner or result work
//   HeadOnlyKeeping          the same with the safe points' slow paths keeping every register
//   OrdinarySlowPaths        today's protocol (the pool's top published, the owner stored,
//                            the top restored on exit) with its slow paths ordinary calls
//   KeepingSlowPaths         the same with slow paths that keep every register
//   KeepingLeanExit          the same, the exit telling a pooled record from a linked one
//                            by its count of pooled frames below (0 in the pool)
//   LazyTraceOwner           no trace record at all, as a trace rebuilt from return
//                            addresses and a table of line marks would need: only the
//                            array owner swapped on entry and put back on exit
//   InlinedCallee            the caller runs the add's body in place while the slot holds
//                            the add it was built against, its line mark naming the place
//                            (the add's frame would come from a side table when read);
//                            anything else calls the add
//   RecordInRegisterBlock    the caller's trace record passed in a register, nothing
//                            published, arguments in a block, slow paths keeping registers
//   RegisterArguments        the record and the first two arguments in registers, the
//                            record published on entry and the caller's restored on exit
//   RegisterArgumentsNoExit  the same publishing on entry only: no exit work, so the
//                            caller's call is a tail call
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/code/script_frame_slow.h"
#include "engine/value/gc.h"

namespace {

RValue ProtocolReal(double d) {
    RValue v;
    RValue_InitReal(&v, d);
    return v;
}
RValue ProtocolUndefined() {
    RValue v;
    RValue_InitUndefined(&v);
    return v;
}
// The helpers' add for anything that is not two reals (never taken here).
[[gnu::noinline]] RValue ProtocolSlowAdd(RValue a, RValue b) {
    return ProtocolReal((a.kind == VALUE_REAL ? a.real : 0) + (b.kind == VALUE_REAL ? b.real : 0));
}

// Slow paths that keep every register, so the fast path around them needs no
// saved registers: the script frame's own (a due collection at a line mark, a
// trace record past the pool).
[[gnu::always_inline]] inline void ProtocolSafePoint() { ScriptFrame_SafePoint(); }
[[gnu::always_inline]] inline StackTraceFrame* ProtocolKeepingDeepRecord() { return ScriptFrame_PushDeep(0); }
[[gnu::always_inline]] inline void ProtocolKeepingPopDeepRecord(StackTraceFrame* record) {
    ScriptFrame_PopDeep(record);
}

// Remembered slots of the add script, one per head, and the link generation
// they are checked against.
uint32_t g_protocolGeneration = 0;
template <class Fn>
struct ProtocolSlot {
    Fn fn;
    int32_t id, scriptId;
    uint32_t generation;
    bool remembered() const { return generation == g_protocolGeneration && id == scriptId; }
};

// --- today's head: (self, other, argc, args) ------------------------------------------
using BlockFn = RValue (*)(ZMObjectBase*, ZMObjectBase*, int, const RValue*);
ProtocolSlot<BlockFn> g_blockSlot;

template <bool Keeping>
[[gnu::always_inline]] inline void ProtocolHeadSafePoint() {
    if constexpr (Keeping) {
        ProtocolSafePoint();
    } else {
        GC_SafePoint();
    }
}
template <bool Keeping>
RValue HeadOnly_add(ZMObjectBase*, ZMObjectBase*, int argc, const RValue* args) {
    ProtocolHeadSafePoint<Keeping>();
    if (argc >= 2 && (args[0].kind | args[1].kind) == VALUE_REAL) return ProtocolReal(args[0].real + args[1].real);
    return ProtocolSlowAdd(argc > 0 ? args[0] : ProtocolUndefined(), argc > 1 ? args[1] : ProtocolUndefined());
}
template <bool Keeping>
RValue HeadOnly_caller(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ProtocolHeadSafePoint<Keeping>();
    if (!g_blockSlot.remembered()) return ProtocolUndefined();
    const RValue block[2] = {argc > 0 ? args[0] : ProtocolUndefined(), ProtocolReal(2)};
    return g_blockSlot.fn(self, other, 2, block);
}

// Today's frame: the pool's top published on entry with the owner, restored
// on exit; its slow paths ordinary calls or calls that keep every register.
template <bool Keeping, bool LeanExit = false>
class ProtocolFrame {
public:
    [[gnu::always_inline]] ProtocolFrame(const char* name, ZMObjectBase* self) {
        StackTraceFrame* trace = g_StackTraceTop;
        if (trace != kStackTracePoolEnd) [[likely]] {
            g_StackTraceTop = trace + 1;
            trace->owner = reinterpret_cast<int64_t>(self);
        } else if constexpr (Keeping) {
            trace = ProtocolKeepingDeepRecord();
        } else {
            trace = StackTrace_PushDeep(reinterpret_cast<int64_t>(self));
        }
        trace->name = name;
        trace->line = 0;
        m_trace = trace;
    }
    [[gnu::always_inline]] ~ProtocolFrame() {
        if (LeanExit ? m_trace->pooledBelow == 0 : StackTrace_IsPooled(m_trace)) [[likely]] {
            g_StackTraceTop = m_trace;
        } else if constexpr (Keeping) {
            ProtocolKeepingPopDeepRecord(m_trace);
        } else {
            StackTrace_PopDeep(m_trace);
        }
    }
    [[gnu::always_inline]] void line(int32_t n) {
        m_trace->line = n;
        if constexpr (Keeping) {
            ProtocolSafePoint();
        } else {
            GC_SafePoint();
        }
    }

private:
    StackTraceFrame* m_trace;
};
template <bool Keeping, bool LeanExit = false>
RValue Frame_add(ZMObjectBase* self, ZMObjectBase*, int argc, const RValue* args) {
    ProtocolFrame<Keeping, LeanExit> frame("add", self);
    frame.line(1);
    if (argc >= 2 && (args[0].kind | args[1].kind) == VALUE_REAL) [[likely]]
        return ProtocolReal(args[0].real + args[1].real);
    return ProtocolSlowAdd(argc > 0 ? args[0] : ProtocolUndefined(), argc > 1 ? args[1] : ProtocolUndefined());
}
template <bool Keeping, bool LeanExit = false>
RValue Frame_caller(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ProtocolFrame<Keeping, LeanExit> frame("caller", self);
    frame.line(1);
    if (!g_blockSlot.remembered()) [[unlikely]] return ProtocolUndefined();
    const RValue block[2] = {argc > 0 ? args[0] : ProtocolUndefined(), ProtocolReal(2)};
    return g_blockSlot.fn(self, other, 2, block);
}

// The callee's record is the one after its caller's.
[[gnu::always_inline]] inline StackTraceFrame* ProtocolEnter(StackTraceFrame* below, const char* name) {
    StackTraceFrame* record = below + 1;
    if (record == kStackTracePoolEnd) [[unlikely]] record = ProtocolKeepingDeepRecord();
    record->name = name;
    return record;
}

// --- (self, other, argc, args, caller's record) ---------------------------------------
using RecordBlockFn = RValue (*)(ZMObjectBase*, ZMObjectBase*, int, const RValue*, StackTraceFrame*);
ProtocolSlot<RecordBlockFn> g_recordBlockSlot;

RValue RecordBlock_add(ZMObjectBase*, ZMObjectBase*, int argc, const RValue* args, StackTraceFrame* below) {
    StackTraceFrame* record = ProtocolEnter(below, "add");
    record->line = 1;
    ProtocolSafePoint();
    if (argc >= 2 && (args[0].kind | args[1].kind) == VALUE_REAL) [[likely]]
        return ProtocolReal(args[0].real + args[1].real);
    return ProtocolSlowAdd(argc > 0 ? args[0] : ProtocolUndefined(), argc > 1 ? args[1] : ProtocolUndefined());
}
RValue RecordBlock_caller(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args,
                          StackTraceFrame* below) {
    StackTraceFrame* record = ProtocolEnter(below, "caller");
    record->line = 1;
    ProtocolSafePoint();
    if (!g_recordBlockSlot.remembered()) [[unlikely]] return ProtocolUndefined();
    const RValue block[2] = {argc > 0 ? args[0] : ProtocolUndefined(), ProtocolReal(2)};
    return g_recordBlockSlot.fn(self, other, 2, block, record);
}

// --- (self, other, caller's record, argc, kind words, payloads) ------------------------
// A value travels as its flags-and-kind word (general register) and its
// 8-byte payload (vector register), so two arguments fill the registers.
using RegisterFn = RValue (*)(ZMObjectBase*, ZMObjectBase*, StackTraceFrame*, int, uint64_t, uint64_t, double,
                              double);
ProtocolSlot<RegisterFn> g_registerSlot;
constexpr uint64_t kProtocolRealWord = uint64_t{VALUE_REAL} << 32;
constexpr uint64_t kProtocolUndefinedWord = uint64_t{VALUE_UNDEFINED} << 32;
RValue ProtocolValue(uint64_t word, double payload) {
    RValue v;
    v.real = payload;
    v.flags = static_cast<uint32_t>(word);
    v.kind = static_cast<uint32_t>(word >> 32);
    return v;
}
bool ProtocolBothReal(int argc, uint64_t w0, uint64_t w1) { return argc >= 2 && ((w0 | w1) >> 32) == VALUE_REAL; }
RValue ProtocolSlowAddWords(int argc, uint64_t w0, uint64_t w1, double a0, double a1) {
    return ProtocolSlowAdd(ProtocolValue(argc > 0 ? w0 : kProtocolUndefinedWord, a0),
                           ProtocolValue(argc > 1 ? w1 : kProtocolUndefinedWord, a1));
}

RValue Register_add(ZMObjectBase*, ZMObjectBase*, StackTraceFrame* below, int argc, uint64_t w0, uint64_t w1,
                    double a0, double a1) {
    StackTraceFrame* record = ProtocolEnter(below, "add");
    g_StackTraceTop = record + 1;
    record->line = 1;
    ProtocolSafePoint();
    const RValue out = ProtocolBothReal(argc, w0, w1) ? ProtocolReal(a0 + a1) : ProtocolSlowAddWords(argc, w0, w1, a0, a1);
    g_StackTraceTop = record;
    return out;
}
RValue Register_caller(ZMObjectBase* self, ZMObjectBase* other, StackTraceFrame* below, int argc, uint64_t w0,
                       uint64_t, double a0, double) {
    StackTraceFrame* record = ProtocolEnter(below, "caller");
    g_StackTraceTop = record + 1;
    record->line = 1;
    ProtocolSafePoint();
    RValue out = ProtocolUndefined();
    if (g_registerSlot.remembered()) [[likely]]
        out = g_registerSlot.fn(self, other, record, 2, argc > 0 ? w0 : kProtocolUndefinedWord, kProtocolRealWord, a0,
                                2.0);
    g_StackTraceTop = record;
    return out;
}

RValue NoExit_add(ZMObjectBase*, ZMObjectBase*, StackTraceFrame* below, int argc, uint64_t w0, uint64_t w1, double a0,
                  double a1) {
    StackTraceFrame* record = ProtocolEnter(below, "add");
    g_StackTraceTop = record + 1;
    record->line = 1;
    ProtocolSafePoint();
    if (ProtocolBothReal(argc, w0, w1)) [[likely]] return ProtocolReal(a0 + a1);
    return ProtocolSlowAddWords(argc, w0, w1, a0, a1);
}
RValue NoExit_caller(ZMObjectBase* self, ZMObjectBase* other, StackTraceFrame* below, int argc, uint64_t w0, uint64_t,
                     double a0, double) {
    StackTraceFrame* record = ProtocolEnter(below, "caller");
    g_StackTraceTop = record + 1;
    record->line = 1;
    ProtocolSafePoint();
    if (!g_registerSlot.remembered()) [[unlikely]] return ProtocolUndefined();
    return g_registerSlot.fn(self, other, record, 2, argc > 0 ? w0 : kProtocolUndefinedWord, kProtocolRealWord, a0, 2.0);
}

// --- no trace record: the owner swapped in one word ---------------------------------------
int64_t g_protocolOwner = 0;
RValue Lazy_add(ZMObjectBase* self, ZMObjectBase*, int argc, const RValue* args) {
    const int64_t saved = g_protocolOwner;
    g_protocolOwner = reinterpret_cast<int64_t>(self);
    ProtocolSafePoint();
    RValue out;
    if (argc >= 2 && (args[0].kind | args[1].kind) == VALUE_REAL) [[likely]]
        out = ProtocolReal(args[0].real + args[1].real);
    else
        out = ProtocolSlowAdd(argc > 0 ? args[0] : ProtocolUndefined(), argc > 1 ? args[1] : ProtocolUndefined());
    g_protocolOwner = saved;
    return out;
}
RValue Lazy_caller(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    const int64_t saved = g_protocolOwner;
    g_protocolOwner = reinterpret_cast<int64_t>(self);
    ProtocolSafePoint();
    RValue out = ProtocolUndefined();
    if (g_blockSlot.remembered()) [[likely]] {
        const RValue block[2] = {argc > 0 ? args[0] : ProtocolUndefined(), ProtocolReal(2)};
        out = g_blockSlot.fn(self, other, 2, block);
    }
    g_protocolOwner = saved;
    return out;
}

// --- the callee's body in place -------------------------------------------------------------
// A line no source line has: the place of the inlined add in its caller.
constexpr int32_t kProtocolInlinedAddLine = -2;
RValue Inlined_caller(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ProtocolFrame<true> frame("caller", self);
    frame.line(1);
    if (!g_blockSlot.remembered()) [[unlikely]] return ProtocolUndefined();
    const RValue block[2] = {argc > 0 ? args[0] : ProtocolUndefined(), ProtocolReal(2)};
    // The add's body runs under the caller's record, whose line names the
    // place: a reader would find the add's frame for it in a side table. The
    // add's line mark is a safe point of its own. Self and other are the
    // caller's, so the array owner stays.
    if (g_blockSlot.fn == &Frame_add<true>) [[likely]] {
        frame.line(kProtocolInlinedAddLine);
        if (block[0].kind == VALUE_REAL) [[likely]] return ProtocolReal(block[0].real + block[1].real);
    }
    return g_blockSlot.fn(self, other, 2, block);
}

// --- the rows -----------------------------------------------------------------------------

// Takes the result as the script row's loop does: released when it holds a reference.
void ProtocolKeepResult(RValue& result) {
    if (RValue_NeedsRelease(result.kind)) [[unlikely]]
        RValue_FreeIfNeeded(&result);
    double real = result.real;
    benchmark::DoNotOptimize(real);
}
void ProtocolCheck(benchmark::State& state, const RValue& result) {
    if (result.kind != VALUE_REAL || result.real != 42) state.SkipWithError("the protocol's call gave a wrong result");
}

template <BlockFn Caller, BlockFn Add>
void RunBlockRow(benchmark::State& state) {
    g_blockSlot = {Add, 7, 7, ++g_protocolGeneration};
    BlockFn volatile caller = Caller;
    const RValue arg = ProtocolReal(40);
    RValue result = ProtocolUndefined();
    for (auto _ : state) {
        result = caller(nullptr, nullptr, 1, &arg);
        ProtocolKeepResult(result);
    }
    ProtocolCheck(state, result);
}
void BM_CallProtocolHeadOnly(benchmark::State& state) {
    RunBlockRow<HeadOnly_caller<false>, HeadOnly_add<false>>(state);
}
BENCHMARK(BM_CallProtocolHeadOnly);
void BM_CallProtocolHeadOnlyKeeping(benchmark::State& state) {
    RunBlockRow<HeadOnly_caller<true>, HeadOnly_add<true>>(state);
}
BENCHMARK(BM_CallProtocolHeadOnlyKeeping);
void BM_CallProtocolOrdinarySlowPaths(benchmark::State& state) {
    RunBlockRow<Frame_caller<false>, Frame_add<false>>(state);
}
BENCHMARK(BM_CallProtocolOrdinarySlowPaths);
void BM_CallProtocolKeepingSlowPaths(benchmark::State& state) {
    RunBlockRow<Frame_caller<true>, Frame_add<true>>(state);
}
BENCHMARK(BM_CallProtocolKeepingSlowPaths);
void BM_CallProtocolKeepingLeanExit(benchmark::State& state) {
    RunBlockRow<Frame_caller<true, true>, Frame_add<true, true>>(state);
}
BENCHMARK(BM_CallProtocolKeepingLeanExit);
void BM_CallProtocolLazyTraceOwner(benchmark::State& state) { RunBlockRow<Lazy_caller, Lazy_add>(state); }
BENCHMARK(BM_CallProtocolLazyTraceOwner);
void BM_CallProtocolInlinedCallee(benchmark::State& state) { RunBlockRow<Inlined_caller, Frame_add<true>>(state); }
BENCHMARK(BM_CallProtocolInlinedCallee);

void BM_CallProtocolRecordInRegisterBlock(benchmark::State& state) {
    g_recordBlockSlot = {RecordBlock_add, 7, 7, ++g_protocolGeneration};
    RecordBlockFn volatile caller = RecordBlock_caller;
    const RValue arg = ProtocolReal(40);
    RValue result = ProtocolUndefined();
    for (auto _ : state) {
        result = caller(nullptr, nullptr, 1, &arg, g_StackTracePool);
        ProtocolKeepResult(result);
    }
    ProtocolCheck(state, result);
}
BENCHMARK(BM_CallProtocolRecordInRegisterBlock);

template <RegisterFn Caller, RegisterFn Add>
void RunRegisterRow(benchmark::State& state) {
    g_registerSlot = {Add, 7, 7, ++g_protocolGeneration};
    RegisterFn volatile caller = Caller;
    StackTraceFrame* const top = g_StackTraceTop;
    RValue result = ProtocolUndefined();
    for (auto _ : state) {
        result = caller(nullptr, nullptr, g_StackTracePool, 1, kProtocolRealWord, kProtocolUndefinedWord, 40.0, 0.0);
        ProtocolKeepResult(result);
    }
    g_StackTraceTop = top;
    ProtocolCheck(state, result);
}
void BM_CallProtocolRegisterArguments(benchmark::State& state) { RunRegisterRow<Register_caller, Register_add>(state); }
BENCHMARK(BM_CallProtocolRegisterArguments);
void BM_CallProtocolRegisterArgumentsNoExit(benchmark::State& state) {
    RunRegisterRow<NoExit_caller, NoExit_add>(state);
}
BENCHMARK(BM_CallProtocolRegisterArgumentsNoExit);

}  // namespace
