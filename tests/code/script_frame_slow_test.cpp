// Script frames' slow paths: every register survives the calls into them, and
// an exception a collection at a line mark throws leaves the script from that line.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/code/script_api.h"
#include "engine/code/script_frame_slow.h"
#include "engine/code/stack_trace.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/runner_provider.h"
#include "tests/value/gc_fixture.h"

namespace {

class ScriptFrameSlowTest : public GCTestBase {};

#if VANTOR_SCRIPT_FRAME_KEEPING_CALLS

// The registers a call may change, as the keeping calls find and leave them.
struct SlowPathRegisters {
    uint64_t general[9];   // rax rcx rdx rsi rdi r8 r9 r10 r11
    uint64_t vector[32];   // xmm0..xmm15, two words each
};
struct SlowPathCallRecord {
    SlowPathRegisters before;
    SlowPathRegisters after;
};

// Loads `before` into the registers, makes the keeping call to `entry` as a
// frame does (past the red zone) and stores the registers into `after`.
#define SLOW_PATH_CALL_KEEPING(entry, record)                                                                      \
    asm volatile(                                                                                                  \
        "mov 0(%%rbx), %%rax\n\tmov 8(%%rbx), %%rcx\n\tmov 16(%%rbx), %%rdx\n\tmov 24(%%rbx), %%rsi\n\t"            \
        "mov 32(%%rbx), %%rdi\n\tmov 40(%%rbx), %%r8\n\tmov 48(%%rbx), %%r9\n\tmov 56(%%rbx), %%r10\n\t"           \
        "mov 64(%%rbx), %%r11\n\t"                                                                                 \
        "movdqu 72(%%rbx), %%xmm0\n\tmovdqu 88(%%rbx), %%xmm1\n\tmovdqu 104(%%rbx), %%xmm2\n\t"                    \
        "movdqu 120(%%rbx), %%xmm3\n\tmovdqu 136(%%rbx), %%xmm4\n\tmovdqu 152(%%rbx), %%xmm5\n\t"                  \
        "movdqu 168(%%rbx), %%xmm6\n\tmovdqu 184(%%rbx), %%xmm7\n\tmovdqu 200(%%rbx), %%xmm8\n\t"                  \
        "movdqu 216(%%rbx), %%xmm9\n\tmovdqu 232(%%rbx), %%xmm10\n\tmovdqu 248(%%rbx), %%xmm11\n\t"                \
        "movdqu 264(%%rbx), %%xmm12\n\tmovdqu 280(%%rbx), %%xmm13\n\tmovdqu 296(%%rbx), %%xmm14\n\t"               \
        "movdqu 312(%%rbx), %%xmm15\n\t"                                                                           \
        "lea -128(%%rsp), %%rsp\n\tcall " entry "\n\tlea 128(%%rsp), %%rsp\n\t"                                    \
        "mov %%rax, 328(%%rbx)\n\tmov %%rcx, 336(%%rbx)\n\tmov %%rdx, 344(%%rbx)\n\tmov %%rsi, 352(%%rbx)\n\t"      \
        "mov %%rdi, 360(%%rbx)\n\tmov %%r8, 368(%%rbx)\n\tmov %%r9, 376(%%rbx)\n\tmov %%r10, 384(%%rbx)\n\t"       \
        "mov %%r11, 392(%%rbx)\n\t"                                                                                \
        "movdqu %%xmm0, 400(%%rbx)\n\tmovdqu %%xmm1, 416(%%rbx)\n\tmovdqu %%xmm2, 432(%%rbx)\n\t"                  \
        "movdqu %%xmm3, 448(%%rbx)\n\tmovdqu %%xmm4, 464(%%rbx)\n\tmovdqu %%xmm5, 480(%%rbx)\n\t"                  \
        "movdqu %%xmm6, 496(%%rbx)\n\tmovdqu %%xmm7, 512(%%rbx)\n\tmovdqu %%xmm8, 528(%%rbx)\n\t"                  \
        "movdqu %%xmm9, 544(%%rbx)\n\tmovdqu %%xmm10, 560(%%rbx)\n\tmovdqu %%xmm11, 576(%%rbx)\n\t"                \
        "movdqu %%xmm12, 592(%%rbx)\n\tmovdqu %%xmm13, 608(%%rbx)\n\tmovdqu %%xmm14, 624(%%rbx)\n\t"               \
        "movdqu %%xmm15, 640(%%rbx)"                                                                               \
        :                                                                                                          \
        : "b"(record)                                                                                              \
        : "rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4",     \
          "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "memory", \
          "cc")
static_assert(sizeof(SlowPathRegisters) == 328 && offsetof(SlowPathCallRecord, after) == 328,
              "the offsets the keeping-call test's assembly uses");

// Distinct words in every register; rdi is the call's argument.
SlowPathCallRecord SlowPathRecordWith(uint64_t argument) {
    SlowPathCallRecord record{};
    for (int i = 0; i < 9; ++i) record.before.general[i] = 0x1111111111111111ull * static_cast<uint64_t>(i + 1);
    for (int i = 0; i < 32; ++i) record.before.vector[i] = 0x0101010101010101ull * static_cast<uint64_t>(i + 0x40);
    record.before.general[4] = argument;
    return record;
}
// Names the registers that came back changed, but for rax when the call
// gives its result there.
std::string SlowPathChanged(const SlowPathCallRecord& record, bool resultInRax) {
    static const char* const kNames[9] = {"rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11"};
    std::string changed;
    for (int i = resultInRax ? 1 : 0; i < 9; ++i)
        if (record.after.general[i] != record.before.general[i]) changed += std::string(kNames[i]) + " ";
    for (int i = 0; i < 16; ++i)
        if (std::memcmp(&record.after.vector[2 * i], &record.before.vector[2 * i], 16) != 0)
            changed += "xmm" + std::to_string(i) + " ";
    return changed;
}

TEST_F(ScriptFrameSlowTest, EveryRegisterSurvivesTheKeepingCalls) {
    // A collection that runs (and frees what nothing holds) behind the
    // safe point's call, as a line mark makes it.
    GC_CreateRoots(0);
    for (int i = 0; i < 50; ++i) NewStruct();
    const int64_t collections = GC_InFrameCollections();
    GC_MakeInFrameCollectionDue();
    SlowPathCallRecord safePoint = SlowPathRecordWith(0);
    SLOW_PATH_CALL_KEEPING("vantor_ScriptFrame_KeepingSafePoint", &safePoint);
    EXPECT_EQ(GC_InFrameCollections(), collections + 1) << "the collection ran";
    EXPECT_EQ(SlowPathChanged(safePoint, false), "");
    EXPECT_EQ(GC_CheckInvariants(), "");

    // A trace record past the pool, taken (its owner in rdi, the record in
    // rax) and given back.
    const int64_t owner = ArrayOwner_Save();
    StackTraceFrame* const head = g_StackTraceHead;
    SlowPathCallRecord push = SlowPathRecordWith(0x5eed);
    SLOW_PATH_CALL_KEEPING("vantor_ScriptFrame_KeepingPushDeep", &push);
    auto* deep = reinterpret_cast<StackTraceFrame*>(push.after.general[0]);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(g_StackTraceHead, deep);
    EXPECT_EQ(ArrayOwner_Save(), 0x5eed);
    EXPECT_EQ(SlowPathChanged(push, true), "");

    SlowPathCallRecord pop = SlowPathRecordWith(reinterpret_cast<uint64_t>(deep));
    SLOW_PATH_CALL_KEEPING("vantor_ScriptFrame_KeepingPopDeep", &pop);
    EXPECT_EQ(g_StackTraceHead, head);
    EXPECT_EQ(ArrayOwner_Save(), owner);
    EXPECT_EQ(SlowPathChanged(pop, false), "");
}
#undef SLOW_PATH_CALL_KEEPING

#endif  // VANTOR_SCRIPT_FRAME_KEEPING_CALLS

// --- an exception from a collection at a line mark ----------------------------------

// The first dispose method fails: the collection leaves by this exception
// (the next safe point goes on with the collection, whose dispose methods
// succeed).
struct SlowPathDisposeError {
    int code;
};
struct SlowPathThrowingRunner : CNullRunnerProvider {
    int calls = 0;
    bool CallMethodSelf(RValue*, ZMObjectBase*) override {
        if (++calls == 1) throw SlowPathDisposeError{17};
        return true;
    }
};

// Objects with a dispose method that nothing holds, made in a frame that has
// returned (the stack is read conservatively: of many, some go).
[[gnu::noinline]] void SlowPathMakeDisposable(int count) {
    const int32_t disposeId = Variable_GetId(nullptr, "@@Dispose@@");
    for (int i = 0; i < count; ++i) {
        ZMObjectBase* holder = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
        RValue method;
        method.obj = CScriptRef_Create();
        method.flags = 0;
        method.kind = VALUE_OBJECT;
        GCContextScope scope(holder);
        RValue_Assign(holder->GetOrCreateVar(disposeId), &method);
    }
}

int g_slowPathLineReached = 0;
// Line 1 makes a collection due; the line mark of line 2 collects.
RValue tsk_Script_slow_path_collects(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_slow_path_collects", self, other, argc, args);
    frame.line(1);
    g_slowPathLineReached = 1;
    GC_MakeInFrameCollectionDue();
    frame.line(2);
    g_slowPathLineReached = 2;
    return frame.ret(frame.arg(0) + 1);
}
// Calls the script above and catches what leaves it.
int g_slowPathCaught = 0;
int32_t g_slowPathCatchLine = 0;
RValue tsk_Script_slow_path_catches(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_slow_path_catches", self, other, argc, args);
    frame.line(5);
    try {
        return frame.ret(frame.call(tsk_Script_slow_path_collects, frame.arg(0)));
    } catch (const SlowPathDisposeError& e) {
        g_slowPathCaught = e.code;
        g_slowPathCatchLine = StackTrace_Innermost()->line;
    }
    frame.line(6);
    return frame.ret(-1);
}

TEST_F(ScriptFrameSlowTest, AnExceptionOfACollectionAtALineLeavesTheScriptFromThatLine) {
    SlowPathThrowingRunner runner;
    Runner_SetProvider(&runner);
    GC_CreateRoots(0);
    SlowPathMakeDisposable(50);
    // A fresh credit: the one due collection is the one line 1 makes.
    g_GCInFrameCredit = INT64_C(1) << 62;
    StackTraceFrame* const top = g_StackTraceTop;
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    CValue argument = 41;

    g_slowPathLineReached = 0;
    const CValue caught = CValue::Adopt(tsk_Script_slow_path_catches(self, other, 1, argument.raw()));
    EXPECT_GE(runner.calls, 1) << "a dispose method ran at the line mark";
    EXPECT_EQ(g_slowPathLineReached, 1) << "line 2 never ran";
    EXPECT_EQ(g_slowPathCaught, 17) << "the dispose method's own exception reached the catch";
    EXPECT_EQ(g_slowPathCatchLine, 5) << "the catching frame is the innermost again";
    EXPECT_EQ(caught, CValue(-1));
    EXPECT_EQ(g_StackTraceTop, top) << "every frame gave its record back";

    // Nothing is thrown again: the next due collection finds nothing to
    // dispose, and the script runs to its end.
    Runner_SetProvider(nullptr);
    GC_CollectAll();
    GC_WaitForThread();
    const CValue result = CValue::Adopt(tsk_Script_slow_path_collects(self, other, 1, argument.raw()));
    EXPECT_EQ(g_slowPathLineReached, 2);
    EXPECT_EQ(result, CValue(42));
    EXPECT_EQ(g_StackTraceTop, top);
    EXPECT_EQ(GC_CheckInvariants(), "");
}

}  // namespace
