// Builtin, extension and method calls by index and value, with-statements
// and the target-based variable read.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/script_api.h"
#include "engine/core/error.h"
#include "engine/memory/allocation_count.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "tests/code/calling_fixture.h"
#include "tests/support/with_targets_provider.h"

namespace {

struct Seen {
    int argc = -1;
    uint32_t resultKindOnEntry = 0;
    int32_t refCountInCall = 0;
    const RFunction* current = nullptr;
    ZMObjectBase* self = nullptr;
};
Seen g_seen;
std::string g_joinedTexts;

void F_Record(RValue* result, ZMObjectBase* self, ZMObjectBase*, int argc, RValue* args) {
    g_seen.argc = argc;
    g_seen.resultKindOnEntry = RValue_Kind(result);
    g_seen.current = Function_CurrentBuiltin();
    g_seen.self = self;
    if (argc > 0 && RValue_Kind(&args[0]) == VALUE_STRING) g_seen.refCountInCall = args[0].str->m_refCount.load();
    RValue_InitReal(result, argc);
}

using CallingInterfaceTest = CallingTest;

TEST_F(CallingInterfaceTest, BuiltinGetsByteCopiesAndAFreshResult) {
    const int32_t index = Register("record", F_Record);
    CValue text = "shared text";
    const int32_t before = text.raw()->str->m_refCount.load();
    CValue result = "old result";
    RValue* argv[] = {text.raw()};
    Code_CallBuiltin(nullptr, nullptr, result.raw(), 1, index, argv);
    EXPECT_EQ(before, g_seen.refCountInCall);
    EXPECT_EQ(VALUE_UNDEFINED, g_seen.resultKindOnEntry);
    EXPECT_EQ(Function_GetEntry(index), g_seen.current);
    EXPECT_EQ(nullptr, Function_CurrentBuiltin());
    EXPECT_EQ(before, text.raw()->str->m_refCount.load());
    EXPECT_EQ(1.0, result.real());

    Code_CallBuiltin(nullptr, nullptr, result.raw(), 0, index, nullptr);
    EXPECT_EQ(0, g_seen.argc);
}

// Builtins that read their three (twelve) fixed arguments whatever count
// they are given, answering how many of them are undefined.
template <int N>
void F_ReadsFixed(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    g_seen.argc = argc;
    int undefined = 0;
    for (int i = 0; i < N; ++i) undefined += RValue_Kind(&args[i]) == VALUE_UNDEFINED ? 1 : 0;
    RValue_InitReal(result, undefined);
}

TEST_F(CallingInterfaceTest, TooFewArgumentsReadAsUndefinedNeverPastTheBlock) {
    // Three arguments are padded in place, twelve in a block of their own.
    const int32_t three = Register("reads_three", F_ReadsFixed<3>, 3);
    const int32_t twelve = Register("reads_twelve", F_ReadsFixed<12>, 12);
    for (const auto& [index, count] : {std::pair{three, 3}, std::pair{twelve, 12}}) {
        CValue one = 1.0, result;
        RValue* argv[] = {one.raw()};
        Code_CallBuiltin(nullptr, nullptr, result.raw(), 1, index, argv);
        EXPECT_EQ(1, g_seen.argc) << "the routine sees the count passed";
        EXPECT_EQ(count - 1, result.real()) << count;
        Code_CallBuiltinValues(nullptr, nullptr, result.raw(), 0, index, nullptr);
        EXPECT_EQ(count, result.real()) << count;
    }
}

TEST_F(CallingInterfaceTest, UnresolvedBuiltinIndexIsReportedNotCalled) {
    Register("record", F_Record);
    for (int32_t index : {-1, 1, 99999}) {
        ErrorCaptureScope capture;
        CValue result = 5;
        Code_CallBuiltin(nullptr, nullptr, result.raw(), 0, index, nullptr);
        EXPECT_TRUE(capture.Raised()) << index;
        EXPECT_TRUE(result.isUndefined()) << index;
    }
}

// An inner builtin that leaves by a script exception; the outer one catches
// it and looks at the running builtin afterwards.
int32_t g_innerIndex = -1;
void F_Throws(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    g_seen.current = Function_CurrentBuiltin();
    throw ZMTSKException(CValue(7.0));
}
void F_CatchesInner(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int, RValue*) {
    CValue inner;
    try {
        Code_CallBuiltinValues(self, other, inner.raw(), 0, g_innerIndex, nullptr);
    } catch (const ZMTSKException&) {
    }
    RValue_InitBool(result, Function_CurrentBuiltin() == Function_GetEntry(g_innerIndex - 1) ? 1 : 0);
}

TEST_F(CallingInterfaceTest, TheRunningBuiltinIsRestoredAfterNestedCallsAndExceptions) {
    const int32_t outer = Register("catches_inner", F_CatchesInner);
    g_innerIndex = Register("throws", F_Throws);
    ASSERT_EQ(g_innerIndex, outer + 1);
    CValue result;
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), 0, outer, nullptr);
    EXPECT_TRUE(result.truth()) << "the outer builtin is current again after the inner one threw";
    EXPECT_EQ(g_seen.current, Function_GetEntry(g_innerIndex));
    EXPECT_EQ(Function_CurrentBuiltin(), nullptr);
    EXPECT_THROW(Code_CallBuiltinValues(nullptr, nullptr, result.raw(), 0, g_innerIndex, nullptr), ZMTSKException);
    EXPECT_EQ(Function_CurrentBuiltin(), nullptr);
}

// While a watch is evaluated, builtins that reach outside are refused
// without running; the others run.
TEST_F(CallingInterfaceTest, OutsideReachingBuiltinsAreRefusedWhileDenied) {
    const int32_t inside = Register("record", F_Record);
    const int32_t outside = Register("record_outside", F_Record);
    Function_MarkReachesOutside(outside, outside + 1);
    Function_DenyOutsideAccess(true);
    g_seen = Seen{};
    CValue result = 5;
    EXPECT_EQ(ReportOf([&] { Code_CallBuiltinValues(nullptr, nullptr, result.raw(), 0, outside, nullptr); }),
              "record_outside: not allowed while the debugger evaluates a watch");
    EXPECT_EQ(g_seen.argc, -1) << "not called";
    EXPECT_TRUE(result.isUndefined());
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), 0, inside, nullptr);
    EXPECT_EQ(g_seen.argc, 0);
    Function_DenyOutsideAccess(false);
    RValue two[2];
    RValue_InitReal(&two[0], 1);
    RValue_InitReal(&two[1], 2);
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), 2, outside, two);
    EXPECT_EQ(result.real(), 2.0);
}

// Compiled code's builtin calls (frame.call) run the usual builtin straight
// from its entry; every call the full path must take still takes it: the
// running builtin is restored after a thrown exception, a short call reads
// undefined padding, an unresolved slot and a refused builtin are reported
// without running.
void F_CallsThrowingThroughTheFrame(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int, RValue*) {
    ScriptFrame frame("outer", self, other);
    const NameSlot inner{"throws", g_innerIndex};
    try {
        frame.call(inner, 1.0);
    } catch (const ZMTSKException&) {
    }
    RValue_InitBool(result, Function_CurrentBuiltin() == Function_GetEntry(g_innerIndex - 1) ? 1 : 0);
}

TEST_F(CallingInterfaceTest, FrameCallsTakeTheFullPathWhereItDecides) {
    const int32_t record = Register("record", F_Record);
    const int32_t readsThree = Register("reads_three", F_ReadsFixed<3>, 3);
    const int32_t outside = Register("record_outside", F_Record);
    Function_MarkReachesOutside(outside, outside + 1);
    const int32_t outer = Register("catches_through_frame", F_CallsThrowingThroughTheFrame);
    g_innerIndex = Register("throws", F_Throws);
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    ScriptFrame frame("test", self, other);

    const NameSlot recordSlot{"record", record};
    CValue text = "shared text";
    const int32_t before = text.raw()->str->m_refCount.load();
    EXPECT_EQ(frame.call(recordSlot, text, 2, 3.5).real(), 3.0);
    EXPECT_EQ(g_seen.refCountInCall, before) << "byte copies";
    EXPECT_EQ(g_seen.resultKindOnEntry, VALUE_UNDEFINED);
    EXPECT_EQ(g_seen.current, Function_GetEntry(record));
    EXPECT_EQ(Function_CurrentBuiltin(), nullptr);

    const NameSlot shortSlot{"reads_three", readsThree};
    EXPECT_EQ(frame.call(shortSlot, 1.0).real(), 2.0) << "two padded arguments read as undefined";
    EXPECT_EQ(g_seen.argc, 1);
    EXPECT_EQ(frame.call(shortSlot, 1.0, 2.0, 3.0).real(), 0.0);

    const NameSlot outerSlot{"catches_through_frame", outer};
    EXPECT_TRUE(frame.call(outerSlot).truth()) << "the outer builtin is current again after the inner one threw";
    EXPECT_EQ(Function_CurrentBuiltin(), nullptr);
    const NameSlot throwsSlot{"throws", g_innerIndex};
    EXPECT_THROW(frame.call(throwsSlot), ZMTSKException);
    EXPECT_EQ(Function_CurrentBuiltin(), nullptr);

    for (const int32_t unresolved : {-1, g_innerIndex + 1, 99999}) {
        const NameSlot slot{"missing", unresolved};
        g_seen = Seen{};
        EXPECT_NE(ReportOf([&] { frame.call(slot, 1.0); }), "") << unresolved;
        EXPECT_EQ(g_seen.argc, -1) << unresolved << ": nothing called";
    }

    const NameSlot outsideSlot{"record_outside", outside};
    Function_DenyOutsideAccess(true);
    g_seen = Seen{};
    EXPECT_EQ(ReportOf([&] { frame.call(outsideSlot, 1.0); }),
              "record_outside: not allowed while the debugger evaluates a watch");
    EXPECT_EQ(g_seen.argc, -1) << "not called";
    EXPECT_EQ(frame.call(recordSlot, 1.0).real(), 1.0) << "a builtin that stays inside runs";
    Function_DenyOutsideAccess(false);
    EXPECT_EQ(frame.call(outsideSlot, 1.0, 2.0).real(), 2.0);
}

// A slot the game registers as a script takes the long way whenever it holds
// no remembered script: a name that linked to a builtin still calls it with
// its arguments, and one that linked to nothing is reported, not called.
TEST_F(CallingInterfaceTest, ScriptSlotsWithoutAScriptCallWhatTheirIdNames) {
    const int32_t record = Register("record", F_Record);
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    ScriptFrame frame("test", self, other);
    const ScriptNameSlot builtin{{"record", record}};
    EXPECT_EQ(frame.call(builtin, 4.0, 5.0).real(), 2.0);
    EXPECT_EQ(g_seen.argc, 2);
    EXPECT_EQ(g_seen.current, Function_GetEntry(record));
    EXPECT_EQ(Function_CurrentBuiltin(), nullptr);
    for (const int32_t unresolved : {-1, record + 1, 99999, 100000}) {
        const ScriptNameSlot slot{{"missing", unresolved}};
        g_seen = Seen{};
        EXPECT_NE(ReportOf([&] { frame.call(slot, 1.0); }), "") << unresolved;
        EXPECT_EQ(g_seen.argc, -1) << unresolved << ": nothing called";
    }
}

// A builtin that keeps byte copies of the arguments it was given.
std::vector<RValue> g_args;
void F_KeepsArgs(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    g_args.assign(args, args + argc);
    RValue_InitReal(result, argc);
}

// Numbers and bools packed straight into a builtin's block are the values a
// CValue makes of them; values the caller holds are passed as they are, and
// a call with another kind of argument (a text literal) still works.
TEST_F(CallingInterfaceTest, FrameCallsPackNumbersAsValuesMakeThem) {
    const NameSlot keeps{"keeps_args", Register("keeps_args", F_KeepsArgs)};
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    ScriptFrame frame("test", self, other);
    const CValue held = "held";
    const char letter = 'A';
    const int64_t big = (int64_t{1} << 53) + 1;
    const std::vector<CValue> expected = {CValue(true), CValue(false), CValue(-3), CValue(2.5f), CValue(-7.25),
                                          CValue(letter), CValue(big), CValue(0u), held};
    const int32_t holders = held.raw()->str->m_refCount.load();
    EXPECT_EQ(frame.call(keeps, true, false, -3, 2.5f, -7.25, letter, big, 0u, held).real(), 9.0);
    ASSERT_EQ(g_args.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g_args[i].kind, expected[i].raw()->kind) << i;
        EXPECT_EQ(g_args[i].flags, expected[i].raw()->flags) << i;
        EXPECT_EQ(g_args[i].v64, expected[i].raw()->v64) << i;
    }
    EXPECT_EQ(held.raw()->str->m_refCount.load(), holders) << "the held text was not retained";
    EXPECT_EQ(frame.call(keeps, 1, "literal").real(), 2.0);
    ASSERT_EQ(g_args.size(), 2u);
    EXPECT_EQ(RValue_Kind(&g_args[1]), VALUE_STRING);
    EXPECT_EQ(frame.call(keeps).real(), 0.0);
    g_args.clear();
}

// Arguments that are not values or numbers (texts here) make the call go
// through the index path, which turns them into values and hands the builtin
// byte copies of them in one block, whatever their number (past the block a
// call keeps on its stack too); the builtin sees the texts in order and the
// count, the running builtin is set, a short call reads undefined padding,
// and a refused or unresolved slot is reported without running.
const char* const kIndexPathTexts[] = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9",
                              "t10", "t11", "t12", "t13", "t14", "t15", "t16", "t17", "t18", "t19"};
template <size_t... I>
CValue CallWithIndexPathTexts(ScriptFrame& frame, const NameSlot& slot, std::index_sequence<I...>) {
    return frame.call(slot, kIndexPathTexts[I]...);
}
void F_JoinsTexts(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    g_seen.argc = argc;
    g_seen.current = Function_CurrentBuiltin();
    std::string joined;
    for (int i = 0; i < argc; ++i) joined += std::string(RValue_GetStringOrEmpty(&args[i])) + ",";
    RValue_Free(result);
    RValue_InitReal(result, static_cast<double>(joined.size()));
    g_joinedTexts = joined;
}
std::string JoinedIndexPathTexts(size_t count) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) joined += std::string(kIndexPathTexts[i]) + ",";
    return joined;
}

TEST_F(CallingInterfaceTest, FrameCallsOfOtherArgumentsPassEveryOneInOrder) {
    const int32_t index = Register("keeps_texts", F_JoinsTexts);
    const NameSlot slot{"keeps_texts", index};
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    ScriptFrame frame("test", self, other);
    auto check = [&](size_t count, CValue result) {
        SCOPED_TRACE(count);
        EXPECT_EQ(g_seen.argc, static_cast<int>(count));
        EXPECT_EQ(g_seen.current, Function_GetEntry(index));
        EXPECT_EQ(g_joinedTexts, JoinedIndexPathTexts(count));
        EXPECT_EQ(result.real(), static_cast<double>(JoinedIndexPathTexts(count).size()));
        EXPECT_EQ(Function_CurrentBuiltin(), nullptr);
    };
    check(1, CallWithIndexPathTexts(frame, slot, std::make_index_sequence<1>()));
    check(3, CallWithIndexPathTexts(frame, slot, std::make_index_sequence<3>()));
    check(16, CallWithIndexPathTexts(frame, slot, std::make_index_sequence<16>()));
    check(17, CallWithIndexPathTexts(frame, slot, std::make_index_sequence<17>()));
    check(20, CallWithIndexPathTexts(frame, slot, std::make_index_sequence<20>()));

    const NameSlot shortSlot{"reads_three", Register("reads_three", F_ReadsFixed<3>, 3)};
    EXPECT_EQ(CallWithIndexPathTexts(frame, shortSlot, std::make_index_sequence<1>()).real(), 2.0)
        << "two padded arguments read as undefined";

    const int32_t outside = Register("keeps_texts_outside", F_JoinsTexts);
    Function_MarkReachesOutside(outside, outside + 1);
    const NameSlot outsideSlot{"keeps_texts_outside", outside};
    Function_DenyOutsideAccess(true);
    for (const NameSlot& refused : {outsideSlot, NameSlot{"missing", -1}, NameSlot{"missing", outside + 1}}) {
        g_seen = Seen{};
        EXPECT_NE(ReportOf([&] { CallWithIndexPathTexts(frame, refused, std::make_index_sequence<17>()); }), "")
            << refused.id;
        EXPECT_EQ(g_seen.argc, -1) << refused.id << ": nothing called";
    }
    Function_DenyOutsideAccess(false);
}

TEST_F(CallingInterfaceTest, CallMethodWithABuiltinNumberCallsIt) {
    const int32_t index = Register("record", F_Record);
    CValue callee = index;
    CValue a = 1, b = 2, result;
    RValue* argv[] = {a.raw(), b.raw()};
    Code_CallMethod(nullptr, nullptr, result.raw(), 2, callee.raw(), argv);
    EXPECT_EQ(2, g_seen.argc);
    EXPECT_EQ(2.0, result.real());
}

TEST_F(CallingInterfaceTest, CallMethodReportsWhatItCannotCall) {
    struct Case {
        CValue callee;
        const char* error;
    };
    const Case cases[] = {
        {CValue(-1), "attempting to call invalid function with script index -1"},
        {CValue(100003), "attempting to call invalid function with script index 100003"},
        {Struct_New(), "argument is not a method, unable to call"},
        {CValue("text"), "argument is not a method, unable to call"},
    };
    for (const Case& c : cases) {
        CValue result = 42;
        EXPECT_EQ(c.error, ReportOf([&] { Code_CallMethod(nullptr, nullptr, result.raw(), 0, c.callee.raw(), nullptr); }));
        EXPECT_EQ(42.0, result.real()) << "the result stays as it was";
    }
}

// --- collections at a statement of compiled code ---------------------------------------

bool CompiledValueInSlotTable(const ZMObjectBase* obj) {
    for (int32_t i = 0; i < GC_SlotCapacity(); ++i)
        if (GC_SlotObject(i) == obj) return true;
    return false;
}

// Compiled code holds its locals and argument values on the native stack,
// and the statement it is about to run is a safe point: a collection that
// falls due there keeps what the frame holds.
struct HeldThrough {
    int32_t localLength = -1;
    int32_t argumentLength = -1;
    int64_t collections = 0;  // collections the statement after the due point ran
};
HeldThrough g_held;

RValue tsk_Script_hold_through(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_hold_through", self, other, argc, args);
    frame.line(1);
    CValue local;
    RValue_SetNewArray(local.raw(), 4);
    frame.line(2);
    const int64_t before = GC_InFrameCollections();
    GC_MakeInFrameCollectionDue();
    frame.line(3);
    g_held.collections = GC_InFrameCollections() - before;
    g_held.localLength = local.length();
    g_held.argumentLength = frame.arg(0).length();
    return frame.ret(local);
}

[[gnu::noinline]] CValue NewArrayOf(int32_t length) {
    CValue v;
    RValue_SetNewArray(v.raw(), length);
    return v;
}

TEST_F(CallingInterfaceTest, ACollectionAtAStatementKeepsWhatCompiledCodeHolds) {
    GC_SetThreadedRelease(false);
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = self;
    CValue argument = NewArrayOf(7);
    RValue result = tsk_Script_hold_through(self, other, 1, argument.raw());
    EXPECT_EQ(g_held.collections, 1);
    EXPECT_EQ(g_held.localLength, 4);
    EXPECT_EQ(g_held.argumentLength, 7);
    ASSERT_EQ(RValue_Kind(&result), VALUE_ARRAY);
    EXPECT_TRUE(CompiledValueInSlotTable(result.arr->m_wrapper));
    EXPECT_TRUE(CompiledValueInSlotTable(argument.raw()->arr->m_wrapper));
    RValue_FreeIfNeeded(&result);
}

// --- with-statements ---------------------------------------------------------------------

class WithTest : public CallingTest {
protected:
    void SetUp() override {
        CallingTest::SetUp();
        m_self = NewStruct();
        m_other = NewStruct();
        for (auto*& i : g_room) i = NewStruct();
    }
    // Visits the targets of `target` and returns them in visiting order, with
    // the other seen by each; checks self and other are restored.
    std::vector<ZMObjectBase*> Visit(const CValue& target, std::vector<ZMObjectBase*>* others = nullptr) {
        std::vector<ZMObjectBase*> visited;
        ZMObjectBase* self = m_self;
        ZMObjectBase* other = m_other;
        for (ZMObjectBase* t : CWithRange(&self, &other, target)) {
            EXPECT_EQ(t, self);
            visited.push_back(t);
            if (others) others->push_back(other);
        }
        EXPECT_EQ(m_self, self);
        EXPECT_EQ(m_other, other);
        return visited;
    }
    static int32_t Collect(int32_t target, ZMObjectBase** out, int32_t capacity) {
        std::vector<ZMObjectBase*> found;
        if (target == -3) found = {g_room[0], g_room[1], g_room[2]};
        if (target == 7) found = {g_room[1], g_room[2]};
        if (target == 100005) found = {g_room[0]};
        if (target == 100007) found = {g_room[1], g_room[2]};  // two instances under one id
        if (target == 8) found = g_crowd;
        // Object 9: the crowd's first g_answers[k] on the k-th walk.
        if (target == 9 && g_walks < 2) found.assign(g_crowd.begin(), g_crowd.begin() + g_answers[g_walks++]);
        for (int32_t i = 0; i < capacity && i < static_cast<int32_t>(found.size()); ++i) out[i] = found[i];
        return static_cast<int32_t>(found.size());
    }

    // Visits the crowd (target 8) `depth` withs deep, going one deeper from
    // the first target of each level, and checks each level's order.
    void Nest(int depth) {
        const std::vector<ZMObjectBase*> expected(g_crowd.rbegin(), g_crowd.rend());
        ZMObjectBase* self = m_self;
        ZMObjectBase* other = m_other;
        std::vector<ZMObjectBase*> visited;
        for (ZMObjectBase* t : CWithRange(&self, &other, CValue(8))) {
            if (visited.empty() && depth > 1) Nest(depth - 1);
            EXPECT_EQ(t, self);
            visited.push_back(t);
        }
        EXPECT_EQ(expected, visited) << "depth " << depth << " of a crowd of " << g_crowd.size();
        EXPECT_EQ(m_self, self);
    }

    static inline ZMObjectBase* g_room[3];
    static inline std::vector<ZMObjectBase*> g_crowd;
    static inline int32_t g_answers[2] = {0, 0};
    static inline int32_t g_walks = 0;
    ZMObjectBase* m_self = nullptr;
    ZMObjectBase* m_other = nullptr;
    // Objects 7, 8 and 9 exist; Collect walks the targets.
    WithTargetsProvider m_targets{Collect, [](int32_t index) { return index >= 7 && index <= 9; }};
    ProviderScope<IWithTargetProvider> m_installedTargets{WithTarget_SetProvider, &m_targets};
};

TEST_F(WithTest, TargetsByKindAndNumber) {
    ZMObjectBase* s = NewStruct();
    const CValue structValue = CValue::Object(s);
    EXPECT_EQ(std::vector<ZMObjectBase*>{s}, Visit(structValue));
    EXPECT_EQ(std::vector<ZMObjectBase*>{m_self}, Visit(CValue(-1)));
    EXPECT_EQ(std::vector<ZMObjectBase*>{m_other}, Visit(CValue(-2)));
    EXPECT_EQ((std::vector<ZMObjectBase*>{g_room[2], g_room[1]}), Visit(CValue(7)));
    EXPECT_EQ(std::vector<ZMObjectBase*>{g_room[0]}, Visit(CValue(100005)));
    for (int32_t none : {-4, -5, -7, -8, -9, -20, 3, 100006}) EXPECT_TRUE(Visit(CValue(none)).empty()) << none;
    EXPECT_TRUE(Visit(CValue()).empty());
}

TEST_F(WithTest, AllRunsFromTheLastMetWithOtherTheCodesSelf) {
    std::vector<ZMObjectBase*> others;
    EXPECT_EQ((std::vector<ZMObjectBase*>{g_room[2], g_room[1], g_room[0]}), Visit(CValue(-3), &others));
    for (ZMObjectBase* o : others) EXPECT_EQ(m_self, o);
}

TEST_F(WithTest, AnUnusableTargetKindIsReported) {
    CValue pointer;
    RValue_InitPtr(pointer.raw(), this);
    EXPECT_EQ("invalid with reference", ReportOf([&] { EXPECT_TRUE(Visit(pointer).empty()); }));
}

TEST_F(WithTest, AnExceptionLeavingTheBodyRestoresSelfAndOther) {
    ZMObjectBase* self = m_self;
    ZMObjectBase* other = m_other;
    try {
        for (ZMObjectBase* t : CWithRange(&self, &other, CValue(-3))) {
            (void)t;
            throw ZMTSKException(CValue("leaving"));
        }
    } catch (const ZMTSKException&) {
    }
    EXPECT_EQ(m_self, self);
    EXPECT_EQ(m_other, other);
}

TEST_F(WithTest, NestedWithsOverGrowingCrowdsVisitEveryTarget) {
    std::vector<ZMObjectBase*> everyone;
    for (int i = 0; i < 300; ++i) everyone.push_back(NewStruct());
    // Each size outgrows the lists the one before left behind; ten levels
    // take more lists than are kept between with-statements.
    for (size_t size : {size_t{1}, size_t{3}, size_t{40}, size_t{300}, size_t{2}}) {
        g_crowd.assign(everyone.begin(), everyone.begin() + static_cast<std::ptrdiff_t>(size));
        Nest(10);
        Nest(1);
    }
    g_crowd.clear();
    EXPECT_TRUE(Visit(CValue(8)).empty());
}

// A crowd that outgrows the kept list is walked again into a list twice its
// size; a second walk that finds still more keeps only what that list holds,
// the last of them visited first.
TEST_F(WithTest, ASecondWalkThatFindsMoreKeepsWhatTheLargerListHolds) {
    std::vector<ZMObjectBase*> everyone;
    for (int i = 0; i < 400; ++i) everyone.push_back(NewStruct());
    g_crowd = everyone;
    struct Case {
        int32_t first, second;  // the two walks' answers
        int32_t visited;        // the targets visited: the first `visited` of the crowd, from the last
    };
    // The kept list of this fixture holds 15 targets; a larger one holds
    // twice the first answer and one more.
    const Case cases[] = {{15, 400, 15}, {16, 16, 16}, {16, 17, 17}, {16, 400, 33}, {150, 400, 301}, {150, 20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        // No kept lists: the case starts from the smallest.
        CodeState::WithBlocks& kept = Code_State().withBlocks;
        for (int32_t i = 0; i < kept.count; ++i) MemoryManager::Free(kept.blocks[i]);
        kept = {};
        g_answers[0] = c.first;
        g_answers[1] = c.second;
        g_walks = 0;
        const std::vector<ZMObjectBase*> expected(everyone.rend() - c.visited, everyone.rend());
        EXPECT_EQ(expected, Visit(CValue(9)));
    }
    g_crowd.clear();
}

TEST_F(WithTest, RepeatedWithsAllocateNothingOnceWarm) {
    std::vector<ZMObjectBase*> everyone;
    for (int i = 0; i < 50; ++i) everyone.push_back(NewStruct());
    g_crowd = everyone;
    ZMObjectBase* single = NewStruct();
    const auto frame = [&] {
        Nest(3);
        EXPECT_EQ(std::vector<ZMObjectBase*>{single}, Visit(CValue::Object(single)));
        EXPECT_EQ(std::vector<ZMObjectBase*>{m_self}, Visit(CValue(-1)));
    };
    frame();
    const int64_t before = MemoryManager_AllocationCount();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(0, MemoryManager_AllocationCount() - before);
    g_crowd.clear();
}

// An id names one instance (a single target, no list), or now and then a few
// sharing it: those run as a list does, from the last met.
TEST_F(WithTest, InstanceIdsVisitEachInstanceUnderThemWithOtherTheCodesSelf) {
    struct Case {
        int32_t id;
        std::vector<ZMObjectBase*> expected;
    };
    const Case cases[] = {{100005, {g_room[0]}}, {100007, {g_room[2], g_room[1]}}, {100006, {}}};
    for (const Case& c : cases) {
        std::vector<ZMObjectBase*> others;
        EXPECT_EQ(c.expected, Visit(CValue(c.id), &others)) << c.id;
        for (ZMObjectBase* o : others) EXPECT_EQ(m_self, o) << c.id;
    }
    // Inside a with over all: each inner with sees the outer target as other.
    ZMObjectBase* self = m_self;
    ZMObjectBase* other = m_other;
    std::vector<std::pair<ZMObjectBase*, ZMObjectBase*>> inner;
    for (ZMObjectBase* outer : CWithRange(&self, &other, CValue(-3))) {
        for (ZMObjectBase* t : CWithRange(&self, &other, CValue(100005))) inner.emplace_back(t, other);
        EXPECT_EQ(outer, self) << "the outer target is back after the inner with";
    }
    EXPECT_EQ(m_self, self);
    EXPECT_EQ(m_other, other);
    ASSERT_EQ(3u, inner.size());
    EXPECT_EQ(std::make_pair(g_room[0], g_room[2]), inner[0]);
    EXPECT_EQ(std::make_pair(g_room[0], g_room[0]), inner[2]);
    // Warm, a with over an id allocates nothing.
    const int64_t before = MemoryManager_AllocationCount();
    for (int i = 0; i < 20; ++i) Visit(CValue(100005));
    EXPECT_EQ(0, MemoryManager_AllocationCount() - before);
}

TEST_F(WithTest, FirstTargetIsTheFirstVisited) {
    EXPECT_EQ(g_room[2], WithIterator_FirstTarget(m_self, m_other, -3));
    EXPECT_EQ(m_other, WithIterator_FirstTarget(m_self, m_other, -2));
    EXPECT_EQ(nullptr, WithIterator_FirstTarget(m_self, m_other, -4));
}

// --- variables by target and the small helpers -----------------------------------------------------

TEST_F(CallingInterfaceTest, StrDupAndContextPop) {
    EXPECT_EQ(nullptr, Code_StrDup(nullptr));
    char* copy = Code_StrDup("abc");
    EXPECT_STREQ("abc", copy);
    MemoryManager::Free(copy);

    const int depth = GC_ContextDepth();
    GC_PushContext(nullptr);
    GC_PopContextOne();
    EXPECT_EQ(depth, GC_ContextDepth());
    while (GC_ContextDepth() > 0) GC_PopContextOne();
    GC_PopContextOne();
    EXPECT_EQ(0, GC_ContextDepth());
}

// Copies of numbers take the inline path, copies of strings count a
// reference, in every combination of the old and the new content.
TEST_F(CallingInterfaceTest, CValueCopiesCountReferencesOnlyForCountedKinds) {
    struct Case {
        const char* name;
        bool sourceIsString;
        bool targetIsString;
    };
    const Case cases[] = {
        {"number over number", false, false},
        {"string over number", true, false},
        {"number over string", false, true},
        {"string over string", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CValue text = "shared";
        const int32_t base = text.raw()->str->m_refCount.load();
        auto refs = [&] { return text.raw()->str->m_refCount.load() - base; };
        CValue source = c.sourceIsString ? text : CValue(1.5);
        CValue target = c.targetIsString ? text : CValue(2.5);
        EXPECT_EQ(refs(), int{c.sourceIsString} + int{c.targetIsString});
        target = source;
        EXPECT_EQ(refs(), 2 * int{c.sourceIsString});
        EXPECT_EQ(target.kind(), source.kind());
        EXPECT_TRUE(target == source);
        {
            CValue copy(source);
            EXPECT_EQ(refs(), 3 * int{c.sourceIsString});
            CValue moved(std::move(copy));
            EXPECT_TRUE(copy.isUndefined());
            EXPECT_EQ(refs(), 3 * int{c.sourceIsString});
            RValue taken;
            moved.releaseInto(&taken);
            EXPECT_TRUE(moved.isUndefined());
            EXPECT_EQ(taken.kind, source.raw()->kind);
            RValue_FreeIfNeeded(&taken);
        }
        EXPECT_EQ(refs(), 2 * int{c.sourceIsString});
    }
}

}  // namespace
