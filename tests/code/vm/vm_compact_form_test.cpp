// The interpreter's compact instruction form: every program must give the
// same result and the same error text with the form on as word by word;
// branches into the middle of a fused run start from the instruction they
// name; breakpoints still stop inside fused runs.
#include "engine/code/code_state.h"
#include "engine/code/vm/vm_fast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/managed_lock_provider.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_debug_loop.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/debug_provider.h"
#include "engine/core/frame_counters.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/slot_layout.h"
#include "engine/value/value.h"
#include "engine/value/var_removal.h"
#include "engine/value/variable_names.h"
#include "tests/support/interpreter_seams.h"
#include "tests/support/assembled_program.h"
#include "tests/support/value_fixture.h"

namespace {

std::string Word(uint32_t w) {
    char text[32];
    std::snprintf(text, sizeof text, "word 0x%08X\n", w);
    return text;
}
constexpr int32_t kLocal = -7, kArguments = -15;
std::string PushVar(int32_t code, int32_t id) {
    return Word(VM_MakeWord(VM_OP_PUSH, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE, uint16_t(code))) +
           Word((uint32_t(id) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX);
}
std::string PopVar(int32_t code, int32_t id, uint32_t valueType) {
    return Word(VM_MakeWord(VM_OP_POP, VM_TYPE_VARIABLE, valueType, uint16_t(code))) +
           Word((uint32_t(id) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX);
}
std::string PushLocal(int32_t id) { return PushVar(kLocal, id); }
std::string StoreLocal(int32_t id) { return PopVar(kLocal, id, VM_TYPE_VARIABLE); }
std::string SetLocal(int32_t id, const std::string& real) {
    return "push.d " + real + "\n" + PopVar(kLocal, id, VM_TYPE_DOUBLE);
}

bool Getter(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitReal(result, -1);
    return true;
}

// What a run left: the error text and the result.
struct Outcome {
    std::string error;
    uint32_t kind = VALUE_UNSET;
    double real = 0;
    std::string text;
};

class VMCompactFormTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        BuiltinVariable_Clear();
        Variable_InitTables(0, 0, 0);
        JS_InitObjectModel();
        GC_CreateRoots(8);
        BuiltinVariable_Add("argument_relative", &Getter, nullptr);
        BuiltinVariable_Add("argument", &Getter, nullptr);
        for (int k = 0; k < 16; ++k) BuiltinVariable_Add(("argument" + std::to_string(k)).c_str(), &Getter, nullptr);
        m_argument0 = BuiltinVariable_Find("argument0");
        m_savedDebugger = &Debug_Provider();
        m_savedSeams.Save();
        m_programStrings.emplace();
    }
    void TearDown() override {
        VM_SetFastFormDisabled(false);
        Debug_SetProvider(m_savedDebugger);
        m_savedSeams.Restore();
        m_programStrings.reset();
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        Code_ResetState();
        ValueTest::TearDown();
        Value_ResetState();
        Value_State().indexError.set = false;
    }
    std::string Arg(int k) const { return PushVar(kArguments, m_argument0 + k); }
    // The arguments given back, then `count` of them, the first holding `text`.
    void SetTextArguments(const char* text, size_t count = 1) {
        ReleaseArguments();
        m_args.assign(count, RValue{});
        RValue_InitUndefined(&m_args[0]);
        RValue_SetString(&m_args[0], text);
    }
    void ReleaseArguments() {
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        m_args.clear();
    }
    // The compact form built for `source` (empty when it does not assemble).
    static std::vector<VMFastOp> FormOf(const std::string& source) {
        AssembledProgram program("gml_Script_compact", source);
        if (program.buffer == nullptr || !program.buffer->Prepare()) return {};
        return VM_BuildFastOps(program.buffer->m_pCode, program.buffer->m_size, program.buffer->m_pOffsetIndex,
                               program.buffer->InstructionCount());
    }

    Outcome RunBuffer(VMBuffer* buffer) {
        RValue result;
        RValue_InitUnset(&result);
        Outcome out;
        out.error = ReportOf([&] {
            VM_Execute(buffer, nullptr, nullptr, &result, int32_t(m_args.size()), m_args.empty() ? nullptr : m_args.data());
        });
        out.kind = RValue_Kind(&result);
        if (out.kind == VALUE_STRING) out.text = result.str->Text();
        else if (out.kind == VALUE_REAL || out.kind == VALUE_BOOL) out.real = result.real;
        RValue_FreeIfNeeded(&result);
        return out;
    }
    Outcome Run(const std::string& source, bool compact) {
        AssembledProgram program("gml_Script_compact", source);
        if (program.buffer == nullptr) {
            Outcome none;
            none.error = "<no buffer>";
            return none;
        }
        VM_SetFastFormDisabled(!compact);
        Outcome out = RunBuffer(program.buffer.get());
        VM_SetFastFormDisabled(false);
        return out;
    }
    // Runs both ways and checks they agree; returns the compact run's outcome.
    Outcome RunBoth(const std::string& source) {
        const Outcome slow = Run(source, false);
        const Outcome fast = Run(source, true);
        EXPECT_EQ(fast.error, slow.error);
        EXPECT_EQ(fast.kind, slow.kind);
        if (std::isnan(slow.real)) {
            EXPECT_TRUE(std::isnan(fast.real));
        } else {
            EXPECT_EQ(fast.real, slow.real);
        }
        EXPECT_EQ(fast.text, slow.text);
        return fast;
    }

    int32_t m_argument0 = -1;
    IDebugProvider* m_savedDebugger = nullptr;
    InterpreterSeams m_savedSeams;
    std::vector<RValue> m_args;
    std::optional<AssembledProgramStrings> m_programStrings;
};

// A local compared with a constant, then a branch: every comparison kind
// both ways round, the epsilon, NaN and infinities.
TEST_F(VMCompactFormTest, FusedCompareAndBranchFollowsTheComparisonRules) {
    const char* values[] = {"1", "2", "2.000001", "3", "nan", "inf", "-inf"};
    const char* kinds[] = {"lt", "le", "eq", "ne", "ge", "gt"};
    for (const char* value : values) {
        for (const char* kind : kinds) {
            for (const char* branch : {"bt", "bf"}) {
                const std::string source = ".locals 1\n" + SetLocal(0, value) + PushLocal(0) + "push.d 2\nset.d.v " +
                                           kind + "\n" + branch + " taken\npush.d 2\nret.d\ntaken:\npush.d 1\nret.d\n";
                SCOPED_TRACE(std::string(value) + " " + kind + " " + branch);
                const Outcome out = RunBoth(source);
                EXPECT_EQ(out.error, "");
                EXPECT_EQ(out.kind, uint32_t(VALUE_REAL));
            }
        }
    }
}

// An argument compared with a constant, then a branch (the fused argument
// entry, whose "less than" skips the general comparison for numbers): every
// comparison kind both ways round, the epsilon, NaN and infinities.
TEST_F(VMCompactFormTest, FusedArgumentCompareAndBranchFollowsTheComparisonRules) {
    const double values[] = {1, 2, 2.000001, 1.999999, 3, std::nan(""), INFINITY, -INFINITY};
    const char* kinds[] = {"lt", "le", "eq", "ne", "ge", "gt"};
    for (const double value : values) {
        for (const char* constant : {"2", "inf", "nan"}) {
            for (const char* kind : kinds) {
                for (const char* branch : {"bt", "bf"}) {
                    for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
                    m_args.assign(1, RValue{});
                    RValue_InitReal(&m_args[0], value);
                    const std::string source = Arg(0) + "push.d " + constant + "\nset.d.v " + kind + "\n" + branch +
                                               " taken\npush.d 2\nret.d\ntaken:\npush.d 1\nret.d\n";
                    SCOPED_TRACE(std::to_string(value) + " " + kind + " " + constant + " " + branch);
                    const Outcome out = RunBoth(source);
                    EXPECT_EQ(out.error, "");
                    EXPECT_EQ(out.kind, uint32_t(VALUE_REAL));
                }
            }
        }
    }
}

// A script call of two or three plain operands is one entry holding them
// (their kinds, ids, constants and operations), covering the run up to the
// call; a run whose operands are not exactly the call's arguments, or of
// another kind, keeps the entries it had.
TEST_F(VMCompactFormTest, CallsOfPlainOperandsAreOneEntry) {
    const std::map<std::string, int32_t> indices = {{"f", VM_SCRIPT_INDEX_BASE + 5}, {"b", 3}};
    const auto build = [&indices](const std::string& source) {
        std::unique_ptr<VMBuffer> buffer = AssembledProgram_Linked("gml_Script_compact", source, indices);
        EXPECT_TRUE(buffer->Prepare());
        return VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, buffer->InstructionCount());
    };
    const std::vector<VMFastOp> mixed =
        build(Arg(0) + "push.d 1\nsub.d.v\n" + PushLocal(4) + "push.d 2.5\nconv.d.v\ncall f 3\nret.v\n");
    ASSERT_EQ(mixed[0].kind, VM_FAST_CALL_OPERANDS);
    EXPECT_EQ(mixed[0].length, 7);
    EXPECT_EQ(mixed[0].branchOn, 3);
    EXPECT_EQ(mixed[0].type1, VM_CALL_OPERAND_ARG_ARITH | VM_CALL_OPERAND_LOCAL << 2 | VM_CALL_OPERAND_CONST << 4);
    EXPECT_EQ(mixed[0].type2 & 3, VM_CALL_OPERAND_SUB);
    EXPECT_EQ(mixed[0].a, m_argument0);
    EXPECT_EQ(mixed[0].b, 4);
    EXPECT_EQ(mixed[0].k, 1);
    EXPECT_EQ(mixed[0].limit, 2.5);
    EXPECT_EQ(mixed[0].follow, 7) << "on after the call";
    EXPECT_EQ(mixed[6].kind, VM_FAST_CALL_SCRIPT) << "the call keeps its own entry";
    EXPECT_EQ(mixed[1].kind, VM_FAST_CONST_ARITH) << "a branch into the run starts where it lands";
    struct Case {
        const char* what;
        std::string source;
        int32_t at;  // the entry that holds the call's operands; -1: none
    };
    const Case cases[] = {
        {"two arguments", Arg(1) + Arg(0) + "call f 2\nret.v\n", 0},
        {"each operation", Arg(0) + "push.d 2\nmul.d.v\n" + Arg(1) + "push.d 2\ndiv.d.v\ncall f 2\nret.v\n", 0},
        {"a push before the arguments", Arg(2) + Arg(1) + Arg(0) + "call f 2\nret.v\n", 1},
        {"four arguments", Arg(3) + Arg(2) + Arg(1) + Arg(0) + "call f 4\nret.v\n", -1},
        {"one argument", Arg(0) + "call f 1\nret.v\n", -1},
        {"fewer operands than arguments", "push.d 1\nconv.d.v\n" + Arg(1) + Arg(0) + "call f 3\nret.v\n", 0},
        {"a builtin call", Arg(1) + Arg(0) + "call b 2\nret.v\n", -1},
        {"a real item among the operands", Arg(1) + "push.d 1\n" + Arg(0) + "call f 3\nret.v\n", -1},
        {"an operation of two arguments", Arg(1) + Arg(0) + "add.v.v\n" + Arg(0) + "call f 2\nret.v\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<VMFastOp> ops = build(c.source);
        for (size_t i = 0; i < ops.size(); ++i)
            EXPECT_EQ(ops[i].kind == VM_FAST_CALL_OPERANDS, int32_t(i) == c.at) << "entry " << i;
    }
}

// A call whose operands are all the caller's arguments, the last pushed
// (argument 0) as it is or plus or minus a number, runs the narrower
// argument handlers, the last's sub kept as an add of the negated number;
// any other operand, an operation but the last's, a product or a NaN
// constant keeps the wider handler and the constants as written.
TEST_F(VMCompactFormTest, CallsOfArgumentOperandsPickTheArgumentRun) {
    const std::map<std::string, int32_t> indices = {{"f", VM_SCRIPT_INDEX_BASE + 5}};
    struct Case {
        const char* what;
        std::string operands;
        int count;  // the operands (the call's arguments)
        uint8_t run;
        double lastConstant;  // the last operand's constant after the build (addend or limit)
    };
    const Case cases[] = {
        {"two arguments", Arg(1) + Arg(0), 2, VM_RUN_CALL_ARG_OPERANDS, 0},
        {"three arguments", Arg(2) + Arg(0) + Arg(1), 3, VM_RUN_CALL_ARG_OPERANDS, 0},
        {"the last minus one", Arg(1) + Arg(0) + Arg(2) + "push.d 1\nsub.d.v\n", 3, VM_RUN_CALL_ARG_OPERANDS_SUM, -1},
        {"the last plus two of two", Arg(0) + Arg(1) + "push.d 2\nadd.d.v\n", 2, VM_RUN_CALL_ARG_OPERANDS_SUM, 2},
        {"the last minus -0", Arg(0) + Arg(1) + "push.d -0\nsub.d.v\n", 2, VM_RUN_CALL_ARG_OPERANDS_SUM, 0},
        {"the last minus NaN", Arg(0) + Arg(1) + "push.d nan\nsub.d.v\n", 2, VM_FAST_CALL_OPERANDS, std::nan("")},
        {"the last times two", Arg(0) + Arg(1) + "push.d 2\nmul.d.v\n", 2, VM_FAST_CALL_OPERANDS, 2},
        {"the last divided", Arg(0) + Arg(1) + "push.d 2\ndiv.d.v\n", 2, VM_FAST_CALL_OPERANDS, 2},
        {"a sum before the last", Arg(0) + "push.d 1\nsub.d.v\n" + Arg(1), 2, VM_FAST_CALL_OPERANDS, 0},
        {"a local", PushLocal(3) + Arg(0), 2, VM_FAST_CALL_OPERANDS, 0},
        {"a constant", Arg(0) + "push.d 4\nconv.d.v\n", 2, VM_FAST_CALL_OPERANDS, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<VMBuffer> buffer = AssembledProgram_Linked(
            "gml_Script_compact", c.operands + "call f " + std::to_string(c.count) + "\nret.v\n", indices);
        ASSERT_TRUE(buffer->Prepare());
        const std::vector<VMFastOp> ops =
            VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, buffer->InstructionCount());
        ASSERT_EQ(ops[0].kind, VM_FAST_CALL_OPERANDS);
        EXPECT_EQ(ops[0].run, c.run);
        const double last = c.count == 3 ? ops[0].limit : ops[0].addend;
        if (std::isnan(c.lastConstant)) {
            EXPECT_TRUE(std::isnan(last));
        } else {
            EXPECT_EQ(last, c.lastConstant);
            EXPECT_EQ(std::signbit(last), std::signbit(c.lastConstant)) << "the sign of a zero";
        }
        if (c.run == VM_RUN_CALL_ARG_OPERANDS_SUM) {
            EXPECT_EQ((ops[0].type2 >> (2 * (c.count - 1))) & 3, VM_CALL_OPERAND_ADD);
        }
    }
}

// Two arguments compared, then a branch, and two arguments pushed (one
// entry each): every comparison kind both ways round, the epsilon, NaN and
// infinities on either side, a text and a missing argument (the general
// way's rules and reports).
TEST_F(VMCompactFormTest, TwoArgumentRunsFollowTheGeneralRules) {
    AssembledProgram shape("gml_Script_compact", Arg(0) + Arg(1) + "set.v.v lt\nbf no\n" + Arg(1) + Arg(0) +
                                                     "sub.v.v\nret.v\nno:\npush.d 0\nret.d\n");
    ASSERT_NE(shape.buffer, nullptr);
    VMBuffer* buffer = shape.buffer.get();
    ASSERT_TRUE(buffer->Prepare());
    const std::vector<VMFastOp> ops =
        VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, buffer->InstructionCount());
    EXPECT_EQ(ops[0].kind, VM_FAST_ARG_ARG_CMP_BRANCH);
    EXPECT_EQ(ops[0].length, 4);
    EXPECT_EQ(ops[1].kind, VM_FAST_PUSH_ARG) << "a branch to the second push starts there";
    EXPECT_EQ(ops[4].kind, VM_FAST_ARG_ARG_ARITH_RETURN) << "the two arguments' difference returned";
    EXPECT_EQ(ops[4].b, m_argument0);
    // Combined and then used (not returned at once), and pushed alone.
    for (const auto& [source, kind] : {std::pair{Arg(0) + Arg(1) + "div.v.v\npush.d 1\nadd.d.v\nret.v\n",
                                                 VM_FAST_ARG_ARG_ARITH},
                                       std::pair{Arg(0) + Arg(1) + "set.v.v lt\nret.v\n", VM_FAST_ARG_ARG_PUSH}}) {
        AssembledProgram program("gml_Script_compact", source);
        ASSERT_NE(program.buffer, nullptr);
        ASSERT_TRUE(program.buffer->Prepare());
        EXPECT_EQ(VM_BuildFastOps(program.buffer->m_pCode, program.buffer->m_size, program.buffer->m_pOffsetIndex,
                                  program.buffer->InstructionCount())[0].kind,
                  kind)
            << source;
    }
    const double values[] = {2, 2.000001, 3, std::nan(""), INFINITY, -INFINITY};
    const char* kinds[] = {"lt", "le", "eq", "ne", "ge", "gt"};
    for (const double x : values) {
        for (const double y : {2.0, std::nan(""), double(INFINITY)}) {
            for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
            m_args.assign(2, RValue{});
            RValue_InitReal(&m_args[0], x);
            RValue_InitReal(&m_args[1], y);
            for (const char* kind : kinds) {
                for (const char* branch : {"bt", "bf"}) {
                    SCOPED_TRACE(std::to_string(x) + " " + kind + " " + std::to_string(y) + " " + branch);
                    const Outcome out = RunBoth(Arg(0) + Arg(1) + "set.v.v " + kind + "\n" + branch +
                                                " taken\npush.d 2\nret.d\ntaken:\npush.d 1\nret.d\n");
                    EXPECT_EQ(out.error, "");
                    EXPECT_EQ(out.kind, uint32_t(VALUE_REAL));
                }
            }
            SCOPED_TRACE(std::to_string(x) + " - " + std::to_string(y));
            RunBoth(Arg(1) + Arg(0) + "sub.v.v\nret.v\n");
            RunBoth(Arg(1) + Arg(0) + "div.v.v\nret.v\n");
            RunBoth(Arg(0) + Arg(1) + "div.v.v\npush.d 1\nadd.d.v\nret.v\n");
        }
    }
    // A text, then a missing argument, on either side.
    for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
    m_args.assign(2, RValue{});
    RValue_InitReal(&m_args[0], 1);
    RValue_InitUndefined(&m_args[1]);
    RValue_SetString(&m_args[1], "x");
    for (const int other : {1, 5}) {
        SCOPED_TRACE(other);
        RunBoth(Arg(0) + Arg(other) + "set.v.v lt\nbf no\npush.d 1\nret.d\nno:\npush.d 2\nret.d\n");
        RunBoth(Arg(other) + Arg(0) + "set.v.v lt\nbf no\npush.d 1\nret.d\nno:\npush.d 2\nret.d\n");
        RunBoth(Arg(other) + Arg(0) + "add.v.v\nret.v\n");
        RunBoth(Arg(0) + Arg(other) + "mul.v.v\npush.d 1\nadd.d.v\nret.v\n");
    }
}

// A local combined with an argument (`t - x`) is one entry, and gives what
// the words give for reals, NaN, texts on either side and a missing argument.
TEST_F(VMCompactFormTest, ALocalCombinedWithAnArgumentFollowsTheGeneralRules) {
    const std::string body = Arg(0) + "push.d 2\nmul.d.v\n" + StoreLocal(0) + PushLocal(0) + Arg(0) +
                             "sub.v.v\npush.d 1\nadd.d.v\nret.v\n";
    const std::vector<VMFastOp> ops = FormOf(".locals 1\n" + body);
    ASSERT_GT(ops.size(), 5u);
    EXPECT_EQ(ops[0].kind, VM_FAST_ARG_CONST_TO_LOCAL);
    EXPECT_EQ(ops[4].kind, VM_FAST_LOCAL_ARG_ARITH);
    EXPECT_EQ(ops[4].length, 3);
    EXPECT_EQ(ops[4].b, m_argument0);
    EXPECT_EQ(ops[5].kind, VM_FAST_TOP_ARG_ARITH) << "a branch to the argument's push starts there";
    for (const double x : {5.0, -0.0, std::nan(""), double(INFINITY)}) {
        SCOPED_TRACE(x);
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        m_args.assign(1, RValue{});
        RValue_InitReal(&m_args[0], x);
        EXPECT_EQ(RunBoth(".locals 1\n" + body).error, "");
        for (const char* op : {"add", "sub", "mul", "div"})
            RunBoth(".locals 1\n" + SetLocal(0, "3") + PushLocal(0) + Arg(0) + op + ".v.v\nret.v\n");
    }
    // A text argument, a text local and no argument at all take the general way.
    for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
    m_args.assign(1, RValue{});
    RValue_NewString(&m_args[0], "ab");
    RunBoth(".locals 1\n" + SetLocal(0, "3") + PushLocal(0) + Arg(0) + "add.v.v\nret.v\n");
    RunBoth(".locals 1\npush.s \"cd\"\nconv.s.v\n" + StoreLocal(0) + PushLocal(0) + Arg(0) + "add.v.v\nret.v\n");
    for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
    m_args.clear();
    EXPECT_NE(RunBoth(".locals 1\n" + SetLocal(0, "3") + PushLocal(0) + Arg(0) + "add.v.v\nret.v\n").error, "")
        << "an unset argument in the combination is reported";
}

// Pairs of arguments pushed until the stack's first block is full and past
// it: every pair lands whole, in order, on the grown block.
TEST_F(VMCompactFormTest, ArgumentPairsPushedPastTheFirstStackBlockLandInOrder) {
    m_args.assign(2, RValue{});
    RValue_InitReal(&m_args[0], 3);
    RValue_InitReal(&m_args[1], 1000);
    constexpr int kPairs = 2 * VM_STACK_BLOCK_SIZE / 32;  // two blocks' worth of variable items
    std::string source;
    for (int k = 0; k < kPairs; ++k) source += Arg(0) + Arg(1);
    // Folded from the top down: x = a1 - x, then x = a0 - x, ... (an
    // argument out of place changes the result).
    for (int k = 0; k < 2 * kPairs - 1; ++k) source += "sub.v.v\n";
    source += "ret.v\n";
    const Outcome out = RunBoth(source);
    EXPECT_EQ(out.error, "");
    ASSERT_EQ(out.kind, uint32_t(VALUE_REAL));
    // a0 - (a1 - (a0 - (a1 - ... (a0 - a1)))): kPairs pairs of (a0 - a1) terms.
    EXPECT_EQ(out.real, double(kPairs) * (3 - 1000));
}

// The fused runs with operands of the kinds they expect and of others (the
// general rules then apply, errors included).
TEST_F(VMCompactFormTest, FusedRunsGiveWhatTheWordsGive) {
    struct Case {
        const char* name;
        std::string source;
        std::string error;  // expected error text ("" none)
    };
    const std::string sumLoop = SetLocal(0, "0") + SetLocal(1, "0") + "top:\n" + PushLocal(1) +
                                "push.d 100\nset.d.v lt\nbf done\n" + PushLocal(0) + PushLocal(1) + "add.v.v\n" +
                                StoreLocal(0) + PushLocal(1) + "push.d 1\nadd.d.v\n" + StoreLocal(1) + "b top\ndone:\n" +
                                PushLocal(0) + "ret.v\n";
    std::vector<Case> cases = {
        {"counting loop", sumLoop, ""},
        {"local minus constant into a local", SetLocal(0, "7") + PushLocal(0) + "push.d 2.5\nsub.d.v\n" + StoreLocal(1) +
                                                  PushLocal(1) + "ret.v\n", ""},
        {"local times constant into the same local", SetLocal(0, "7") + PushLocal(0) + "push.d 3\nmul.d.v\n" +
                                                         StoreLocal(0) + PushLocal(0) + "ret.v\n", ""},
        {"local over local into a local", SetLocal(0, "1") + SetLocal(1, "0") + PushLocal(0) + PushLocal(1) +
                                              "div.v.v\n" + StoreLocal(2) + PushLocal(2) + "ret.v\n", ""},
        {"texts joined by the fused add", "push.s \"ab\"\nconv.s.v\n" + StoreLocal(0) + PushLocal(0) + PushLocal(0) +
                                              "add.v.v\n" + StoreLocal(1) + PushLocal(1) + "ret.v\n", ""},
        {"real stored over a text", "push.s \"ab\"\nconv.s.v\n" + StoreLocal(1) + SetLocal(0, "4") + PushLocal(0) +
                                        "push.d 1\nadd.d.v\n" + StoreLocal(1) + PushLocal(1) + "ret.v\n", ""},
        {"text local against a constant", "push.s \"ab\"\nconv.s.v\n" + StoreLocal(0) + PushLocal(0) +
                                              "push.d 1\nset.d.v lt\nbf done\npush.d 1\nret.d\ndone:\npush.d 2\nret.d\n",
         "unable to convert string \"ab\" to float"},
        {"unset local in a fused compare", PushLocal(0) + "push.d 1\nset.d.v lt\nbt done\ndone:\npush.d 2\nret.d\n",
         "?"},
        {"unset local in a fused store", PushLocal(0) + "push.d 1\nadd.d.v\n" + StoreLocal(1) + "push.d 2\nret.d\n",
         "?"},
        {"unset second operand", SetLocal(0, "1") + PushLocal(0) + PushLocal(1) + "add.v.v\n" + StoreLocal(2) +
                                     "push.d 2\nret.d\n", "?"},
        {"text local plus a real local", "push.s \"ab\"\nconv.s.v\n" + StoreLocal(0) + SetLocal(1, "2") +
                                             PushLocal(0) + PushLocal(1) + "add.v.v\n" + StoreLocal(2) +
                                             "push.d 2\nret.d\n", "?"},
        {"real local plus a text local", "push.s \"ab\"\nconv.s.v\n" + StoreLocal(0) + SetLocal(1, "2") +
                                             PushLocal(1) + PushLocal(0) + "add.v.v\n" + StoreLocal(2) +
                                             PushLocal(2) + "ret.v\n", "?"},
        {"local times constant pushed", SetLocal(0, "7") + PushLocal(0) + "push.d 2\nmul.d.v\npush.d 1\nconv.d.v\n"
                                            "add.v.v\nret.v\n", ""},
        {"local minus constant returned", SetLocal(0, "7") + PushLocal(0) + "push.d 2.5\nsub.d.v\nret.v\n", ""},
        {"unset local minus constant returned", PushLocal(0) + "push.d 2.5\nsub.d.v\nret.v\n", "?"},
        {"text local minus constant returned", "push.s \"ab\"\nconv.s.v\n" + StoreLocal(0) + PushLocal(0) +
                                                   "push.d 2.5\nsub.d.v\nret.v\n", "?"},
        {"computed value divided by a constant", SetLocal(0, "7") + SetLocal(1, "2") + PushLocal(0) + PushLocal(1) +
                                                     "mul.v.v\npush.d 0\ndiv.d.v\nret.v\n", ""},
        {"text value minus a constant", "push.s \"ab\"\nconv.s.v\npush.d 2\nsub.d.v\nret.v\n", "?"},
        {"real item under a constant and a variable operation", "push.d 3\npush.d 2\nsub.d.v\nret.v\n", "?"},
        {"local plus a constant made an int", SetLocal(0, "-7.9") + PushLocal(0) + "push.d 2\nadd.d.v\nconv.v.i\n"
                                                  "conv.i.v\nret.v\n", ""},
        {"huge local plus a constant made an int", SetLocal(0, "1e12") + PushLocal(0) + "push.d 2\nadd.d.v\n"
                                                       "conv.v.i\nconv.i.v\nret.v\n", ""},
        {"text local plus a constant made an int", "push.s \"ab\"\nconv.s.v\n" + StoreLocal(0) + PushLocal(0) +
                                                       "push.d 2\nsub.d.v\nconv.v.i\nconv.i.v\nret.v\n", "?"},
        {"item below a local", SetLocal(0, "7") + SetLocal(1, "3") + PushLocal(1) + PushLocal(0) +
                                   "set.v.v lt\nbf no\npush.d 1\nret.d\nno:\npush.d 2\nret.d\n", ""},
        {"item above a local", SetLocal(0, "7") + SetLocal(1, "3") + PushLocal(0) + PushLocal(1) +
                                   "set.v.v gt\nbt no\npush.d 1\nret.d\nno:\npush.d 2\nret.d\n", ""},
        {"item equal to a local within the epsilon", SetLocal(0, "3.0000000001") + SetLocal(1, "3") + PushLocal(0) +
                                                         PushLocal(1) + "set.v.v eq\nbt no\npush.d 1\nret.d\nno:\n"
                                                         "push.d 2\nret.d\n", ""},
        {"NaN item against a local", SetLocal(0, "nan") + SetLocal(1, "3") + PushLocal(0) + PushLocal(1) +
                                         "set.v.v ne\nbt no\npush.d 1\nret.d\nno:\npush.d 2\nret.d\n", ""},
        {"text item against a local", "push.s \"ab\"\nconv.s.v\n" + SetLocal(1, "3") + PushLocal(1) +
                                          "set.v.v lt\nbt no\npush.d 1\nret.d\nno:\npush.d 2\nret.d\n", "?"},
        {"item against an unset local", "push.d 1\nconv.d.v\n" + PushLocal(2) +
                                            "set.v.v lt\nbt no\npush.d 1\nret.d\nno:\npush.d 2\nret.d\n", "?"},
        {"computed value minus a local", SetLocal(0, "7") + SetLocal(1, "2") + PushLocal(0) + "push.d 3\nmul.d.v\n" +
                                             PushLocal(1) + "sub.v.v\npush.d 1\nconv.d.v\nadd.v.v\nret.v\n", ""},
        {"computed value over a local returned", SetLocal(0, "7") + SetLocal(1, "2") + PushLocal(0) +
                                                     "push.d 3\nmul.d.v\n" + PushLocal(1) + "div.v.v\nret.v\n", ""},
        {"computed value plus a constant returned", SetLocal(0, "7") + SetLocal(1, "2") + PushLocal(0) + PushLocal(1) +
                                                        "mul.v.v\npush.d 0.5\nadd.d.v\nret.v\n", ""},
        {"text value minus a local", "push.s \"ab\"\nconv.s.v\n" + SetLocal(1, "2") + PushLocal(1) + "sub.v.v\nret.v\n",
         "?"},
        {"computed value minus a text local", "push.s \"ab\"\nconv.s.v\n" + StoreLocal(1) + SetLocal(0, "2") +
                                                  PushLocal(0) + "push.d 1\nmul.d.v\n" + PushLocal(1) + "sub.v.v\nret.v\n",
         "?"},
        {"int conversions", SetLocal(0, "-7.9") + PushLocal(0) + "conv.v.i\nconv.i.v\nret.v\n", ""},
        {"huge real to int", SetLocal(0, "1e12") + PushLocal(0) + "conv.v.i\nconv.i.v\nret.v\n", ""},
        {"int constants", "pushi -3\npush.i 5\nadd.i.i\nconv.i.v\nret.v\n", ""},
        {"store from an empty stack", StoreLocal(0) + "push.d 1\nret.d\n", "?"},
        {"chains of branches", SetLocal(0, "0") + "b check\nhop2:\nb top\nhop1:\nb hop2\ntop:\n" + PushLocal(0) +
                                   "push.d 1\nadd.d.v\n" + StoreLocal(0) + "b hop1x\nhop1x:\nb check\ncheck:\n" +
                                   PushLocal(0) + "push.d 5\nset.d.v lt\nbt hop1\n" + PushLocal(0) + "ret.v\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = RunBoth(".locals 3\n" + c.source);
        if (c.error == "?") {
            EXPECT_NE(out.error, "");
        } else {
            EXPECT_EQ(out.error, c.error);
        }
    }
}

std::string Indexed(uint8_t opcode, uint32_t valueType, int32_t id) {
    return Word(VM_MakeWord(opcode, VM_TYPE_VARIABLE, valueType, uint16_t(kLocal))) +
           Word((uint32_t(id) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE);
}

// Elements of a local array read and written with an int index on top; other
// index kinds and bad indices go the general way with the same reports.
TEST_F(VMCompactFormTest, LocalArrayElementsGiveWhatTheWordsGive) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    const std::string fillAndSum = SetLocal(1, "0") + "fill:\n" + PushLocal(1) + "push.d 50\nset.d.v lt\nbf filled\n" +
                                   PushLocal(1) + PushLocal(1) + "conv.v.i\n" + store + PushLocal(1) +
                                   "push.d 1\nadd.d.v\n" + StoreLocal(1) + "b fill\nfilled:\n" + SetLocal(2, "0") +
                                   SetLocal(1, "0") + "sum:\n" + PushLocal(1) + "push.d 50\nset.d.v lt\nbf done\n" +
                                   PushLocal(2) + PushLocal(1) + "conv.v.i\n" + load + "add.v.v\n" + StoreLocal(2) +
                                   PushLocal(1) + "push.d 1\nadd.d.v\n" + StoreLocal(1) + "b sum\ndone:\n" +
                                   PushLocal(2) + "ret.v\n";
    struct Case {
        const char* name;
        std::string source;
        bool fails;
    };
    const Case cases[] = {
        {"fill and sum", fillAndSum, false},
        {"text elements", "push.s \"ab\"\nconv.s.v\npushi 2\n" + store + "pushi 2\n" + load + "ret.v\n", false},
        {"element replaced", "push.d 1\nconv.d.v\npushi 0\n" + store + "push.s \"x\"\nconv.s.v\npushi 0\n" + store +
                                 "pushi 0\n" + load + "ret.v\n", false},
        {"gap reads as zero", "push.d 1\nconv.d.v\npushi 3\n" + store + "pushi 1\n" + load + "ret.v\n", false},
        {"read past the end", "push.d 1\nconv.d.v\npushi 0\n" + store + "pushi 5\n" + load + "ret.v\n", true},
        {"negative index read", "push.d 1\nconv.d.v\npushi 0\n" + store + "pushi -1\n" + load + "ret.v\n", true},
        {"negative index write", "push.d 1\nconv.d.v\npushi -1\n" + store + "push.d 1\nret.d\n", true},
        {"read of an unset local", "pushi 0\n" + load + "ret.v\n", true},
        {"real index", "push.d 4\nconv.d.v\npush.d 1.7\n" + store + "push.d 1\n" + load + "ret.v\n", false},
        {"value not a variable", "push.d 4\npushi 0\n" + store + "push.d 1\nret.d\n", true},
        {"index missing", load + "ret.v\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = RunBoth(".locals 3\n" + c.source);
        EXPECT_EQ(out.error.empty(), !c.fails) << out.error;
    }
}

// The fused element forms (an index local converted, then the element
// read or stored) and the plain store's growth within the block's spare
// room, against the words: gaps read as zero, stores far past the room,
// index locals of other kinds, elements that own something.
TEST_F(VMCompactFormTest, FusedElementRunsGiveWhatTheWordsGive) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    // local0[local1] = value on top; push local0[local1].
    const std::string storeAt = PushLocal(1) + "conv.v.i\n" + store;
    const std::string loadAt = PushLocal(1) + "conv.v.i\n" + load;
    // Fills local0[0 .. n-1] with 1 .. n, then sums them into local2.
    const auto fillAndSum = [&](const std::string& n) {
        return SetLocal(1, "0") + "fill:\n" + PushLocal(1) + "push.d " + n + "\nset.d.v lt\nbf filled\n" + PushLocal(1) +
               "push.d 1\nadd.d.v\n" + storeAt + PushLocal(1) + "push.d 1\nadd.d.v\n" + StoreLocal(1) +
               "b fill\nfilled:\n" + SetLocal(2, "0") + SetLocal(1, "0") + "sum:\n" + PushLocal(1) + "push.d " + n +
               "\nset.d.v lt\nbf done\n" + PushLocal(2) + loadAt + "add.v.v\n" + StoreLocal(2) + PushLocal(1) +
               "push.d 1\nadd.d.v\n" + StoreLocal(1) + "b sum\ndone:\n";
    };
    const std::string fillTen = fillAndSum("10");
    const std::string text = "push.s \"ab\"\nconv.s.v\n";
    const std::string boolean = "push.b true\nconv.b.v\n";
    struct Case {
        const char* name;
        std::string source;
        double expected;  // NaN: fails
    };
    const double fails = std::nan("");
    constexpr double kAny = -1e300;
    const Case cases[] = {
        {"fill and sum past the spare room many times", fillAndSum("3000") + PushLocal(2) + "ret.v\n",
         3000.0 * 3001 / 2},
        {"gap inside the spare room reads zero",
         fillTen + "push.d 7\nconv.d.v\n" + SetLocal(1, "12") + storeAt + SetLocal(1, "11") + loadAt + "ret.v\n", 0},
        {"store inside the spare room then read it",
         fillTen + "push.d 7\nconv.d.v\n" + SetLocal(1, "12") + storeAt + loadAt + "ret.v\n", 7},
        {"store far past the room", fillTen + "push.d 7\nconv.d.v\n" + SetLocal(1, "5000") + storeAt +
                                        SetLocal(1, "4999") + loadAt + PushLocal(1) + "add.v.v\nret.v\n", 4999},
        {"real index local truncates", fillTen + SetLocal(1, "3.9") + loadAt + "ret.v\n", 4},
        {"negative index local read", fillTen + SetLocal(1, "-1") + loadAt + "ret.v\n", fails},
        {"negative index local write", fillTen + "push.d 7\nconv.d.v\n" + SetLocal(1, "-1") + storeAt + "push.d 1\nret.d\n",
         fails},
        {"index local past the end", fillTen + SetLocal(1, "10") + loadAt + "ret.v\n", fails},
        {"text index local", fillTen + text + StoreLocal(1) + loadAt + "ret.v\n", fails},
        {"unset index local", "push.d 1\nconv.d.v\npushi 0\n" + store + loadAt + "ret.v\n", fails},
        {"element read of a local that is no array", SetLocal(0, "4") + SetLocal(1, "0") + loadAt + "ret.v\n", fails},
        {"store makes the array", "push.d 5\nconv.d.v\n" + SetLocal(1, "2") + storeAt + loadAt + "ret.v\n", 5},
        {"text over a number and a number over a text",
         fillTen + SetLocal(1, "4") + text + storeAt + "push.d 8\nconv.d.v\n" + storeAt + loadAt + "ret.v\n", 8},
        {"text local stored at an index local", fillTen + text + StoreLocal(2) + SetLocal(1, "4") + PushLocal(2) +
                                                    storeAt + loadAt + "ret.v\n", kAny},
        {"unset local stored at an index local", fillTen + SetLocal(1, "4") + PushLocal(3) + storeAt + "push.d 1\nret.d\n",
         fails},
        {"local stored past the room at an index local", fillTen + SetLocal(2, "6") + SetLocal(1, "900") + PushLocal(2) +
                                                             storeAt + loadAt + "ret.v\n", 6},
        {"store over a number a local holds", SetLocal(0, "4") + "push.d 5\nconv.d.v\n" + SetLocal(1, "0") + storeAt +
                                                  loadAt + "ret.v\n", 5},
        {"boolean element added into a local", fillTen + SetLocal(1, "3") + boolean + storeAt + SetLocal(2, "1") +
                                                   PushLocal(2) + loadAt + "add.v.v\n" + StoreLocal(2) + PushLocal(2) +
                                                   "ret.v\n", kAny},
        {"element added to a boolean", fillTen + boolean + StoreLocal(2) + SetLocal(1, "3") + PushLocal(2) + loadAt +
                                           "add.v.v\n" + StoreLocal(2) + PushLocal(2) + "ret.v\n", kAny},
        {"text element read by the element run", fillTen + SetLocal(1, "3") + text + storeAt + "push.d 2\nconv.d.v\n" +
                                                       loadAt + "popz.v\n" + StoreLocal(2) + PushLocal(2) + "ret.v\n",
         2},
        {"element sum stored over a text", fillTen + text + StoreLocal(2) + SetLocal(1, "3") +
                                               "push.d 0.5\nconv.d.v\n" + loadAt + "sub.v.v\n" + StoreLocal(2) +
                                               PushLocal(2) + "ret.v\n", -3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = RunBoth(".locals 4\n" + c.source);
        if (c.expected == kAny) continue;  // only the agreement of both ways counts
        if (std::isnan(c.expected)) {
            EXPECT_NE(out.error, "");
        } else {
            EXPECT_EQ(out.error, "");
            EXPECT_EQ(out.real, c.expected);
        }
    }
}

// An array handed in as argument0 and stored in a local: `elements` reals 1..n
// made under another owner, cut to `length` (keeping its block).
RValue SharedArray(int32_t elements, int32_t length) {
    RValue v;
    RValue_InitUndefined(&v);
    ArrayOwnerScope owner(777);
    for (int32_t i = 0; i < elements; ++i) {
        RValue element;
        if (i % 2 == 0) {
            RValue_InitReal(&element, i + 1.0);
        } else {
            RValue_InitUndefined(&element);
            RValue_SetString(&element, "held until the cut");
        }
        Array_SetIndexed(&v, &element, nullptr, i);
        RValue_FreeIfNeeded(&element);
    }
    Array_Resize(v.arr, length);
    return v;
}

// Stores into an array the local shares with its caller: with copy-on-write
// the caller's array keeps its elements; without, the store lands in the
// shared block, growing into room a cut left (those slots read as zero, not
// as the texts they held).
TEST_F(VMCompactFormTest, StoresIntoASharedArrayKeepCopyOnWrite) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    const std::string source = ".locals 2\n" + Arg(0) + StoreLocal(0) + "push.d 9\nconv.d.v\n" + SetLocal(1, "8") +
                               PushLocal(1) + "conv.v.i\n" + store + SetLocal(1, "5") + PushLocal(1) + "conv.v.i\n" +
                               load + "push.d 9\nconv.d.v\npushi 0\n" + store + "pushi 8\n" + load + "add.v.v\nret.v\n";
    for (bool copyOnWrite : {true, false}) {
        for (bool compact : {false, true}) {
            SCOPED_TRACE(std::string(copyOnWrite ? "copy-on-write" : "shared") + (compact ? " compact" : " words"));
            Value_State().copyOnWrite = copyOnWrite;
            m_args.assign(1, SharedArray(10, 3));
            RefArray* caller = m_args[0].arr;
            ASSERT_GE(caller->m_capacity, 10);
            // The caller keeps a second hold on it.
            RValue held;
            RValue_InitUndefined(&held);
            RValue_CopyAssign(&held, &m_args[0]);
            const Outcome out = Run(source, compact);
            RValue_FreeIfNeeded(&held);
            EXPECT_EQ(out.error, "");
            EXPECT_EQ(out.real, 9.0) << "element 5 reads zero, element 8 holds 9";
            if (copyOnWrite) {
                EXPECT_EQ(caller->m_length, 3);
                EXPECT_EQ(caller->m_elements[0].real, 1.0);
            } else {
                ASSERT_EQ(caller->m_length, 9);
                EXPECT_EQ(caller->m_elements[0].real, 9.0);
                for (int32_t i = 3; i < 8; ++i) {
                    EXPECT_EQ(RValue_Kind(&caller->m_elements[i]), uint32_t(VALUE_REAL)) << i;
                    EXPECT_EQ(caller->m_elements[i].real, 0.0) << i;
                }
                EXPECT_EQ(caller->m_elements[8].real, 9.0);
            }
            EXPECT_EQ(RValue_Kind(&caller->m_elements[1]), uint32_t(VALUE_STRING));
            ReleaseArguments();
            Value_State().copyOnWrite = true;
        }
    }
}

// Elements that own something (a text, an array) stored and then replaced by
// numbers: the text is released and the collector's records hold.
TEST_F(VMCompactFormTest, ElementsThatOwnSomethingAreStoredTheGeneralWay) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    const std::string source = ".locals 2\n" + Arg(0) + SetLocal(1, "0") + PushLocal(1) + "conv.v.i\n" + store + Arg(1) +
                               SetLocal(1, "1") + PushLocal(1) + "conv.v.i\n" + store + "push.d 5\nconv.d.v\n" +
                               SetLocal(1, "0") + PushLocal(1) + "conv.v.i\n" + store + "push.d 6\nconv.d.v\n" +
                               SetLocal(1, "1") + PushLocal(1) + "conv.v.i\n" + store + "pushi 0\n" + load +
                               "pushi 1\n" + load + "add.v.v\nret.v\n";
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        SetTextArguments("xy", 2);
        m_args[1] = SharedArray(4, 4);
        const Outcome out = Run(source, compact);
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.real, 11.0);
        EXPECT_EQ(m_args[0].str->m_refCount.load(), 1);
        EXPECT_EQ(GC_CheckInvariants(), "");
        ReleaseArguments();
    }
}

// Texts read from and stored into a local array's elements keep their
// counts: a text element pushed and stored elsewhere, stored over itself,
// over a text and over a number; the caller's text ends with its own count
// alone once the run's array is gone, both ways.
TEST_F(VMCompactFormTest, TextElementsKeepTheirReferenceCounts) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    const auto at = [](int i) { return "pushi " + std::to_string(i) + "\n"; };
    const auto byLocal = [](int i) { return SetLocal(1, std::to_string(i)) + PushLocal(1) + "conv.v.i\n"; };
    const std::string fill = Arg(0) + at(0) + store + Arg(0) + at(1) + store;
    struct Case {
        const char* name;
        std::string source;
        const char* text;
    };
    const Case cases[] = {
        {"element copied to another", fill + at(0) + load + at(2) + store + at(2) + load + "ret.v\n", "xy"},
        {"element stored over itself", fill + at(0) + load + at(0) + store + at(0) + load + "ret.v\n", "xy"},
        {"text over a text", fill + "push.s \"q\"\nconv.s.v\n" + at(1) + store + at(1) + load + at(0) + load +
                                 "add.v.v\nret.v\n", "qxy"},
        {"number over a text", fill + "push.d 3\nconv.d.v\n" + at(0) + store + at(1) + load + "ret.v\n", "xy"},
        {"text over a number", "push.d 3\nconv.d.v\n" + at(0) + store + Arg(0) + at(0) + store + at(0) + load +
                                   "ret.v\n", "xy"},
        {"text past the end", fill + at(1) + load + at(5) + store + at(5) + load + at(3) + load + "popz.v\nret.v\n",
         "xy"},
        // The index in a local (the fused element forms).
        {"index local: copied", fill + byLocal(0) + load + byLocal(2) + store + byLocal(2) + load + "ret.v\n", "xy"},
        {"index local: text over a text", fill + "push.s \"q\"\nconv.s.v\n" + byLocal(0) + store + byLocal(0) +
                                              load + byLocal(1) + load + "add.v.v\nret.v\n", "qxy"},
        {"index local: number over a text", fill + "push.d 3\nconv.d.v\n" + byLocal(1) + store + byLocal(0) + load +
                                                "ret.v\n", "xy"},
    };
    // The index-local cases run through the fused forms.
    int fused = 0;
    for (const VMFastOp& op : FormOf(".locals 2\n" + cases[6].source))
        fused += op.kind == VM_FAST_LOCAL_INDEX_POP_ELEMENT || op.kind == VM_FAST_LOCAL_INDEX_PUSH_ELEMENT;
    EXPECT_EQ(fused, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool compact : {false, true}) {
            SCOPED_TRACE(compact ? "compact form" : "word by word");
            SetTextArguments("xy");
            const Outcome out = Run(".locals 2\n" + c.source, compact);
            EXPECT_EQ(out.error, "");
            EXPECT_EQ(out.text, c.text);
            GC_CollectAll();
            EXPECT_EQ(m_args[0].str->m_refCount.load(), 1);
            EXPECT_EQ(GC_CheckInvariants(), "");
            ReleaseArguments();
        }
    }
}

// A variable stored into a local and that local pushed at once: the same
// results and counts both ways for a text (over a text, a number, itself
// and nothing yet), a real, and values the store leaves to the general
// way (an array stored, a local holding an array); only the store of a
// variable followed by the push of the same local is one entry.
TEST_F(VMCompactFormTest, AStoreAndThePushOfTheSameLocalKeepResultsAndCounts) {
    const auto storeAndPush = [](int32_t id) { return StoreLocal(id) + PushLocal(id); };
    struct Case {
        const char* name;
        std::string source;
        const char* text;  // the result's text (null: a real, `real`)
        double real;
    };
    const Case cases[] = {
        {"a text into a new local", Arg(0) + storeAndPush(1) + "ret.v\n", "xy", 0},
        {"a text over a text", "push.s \"q\"\nconv.s.v\n" + StoreLocal(1) + Arg(0) + storeAndPush(1) +
                                   PushLocal(1) + "add.v.v\nret.v\n", "xyxy", 0},
        {"a text over a number", SetLocal(1, "4") + Arg(0) + storeAndPush(1) + "ret.v\n", "xy", 0},
        {"a text over itself", Arg(0) + StoreLocal(1) + PushLocal(1) + storeAndPush(1) + "ret.v\n", "xy", 0},
        {"a real", "push.d 2.5\nconv.d.v\n" + storeAndPush(1) + PushLocal(1) + "add.v.v\nret.v\n", nullptr, 5},
        {"an array stored", Arg(1) + storeAndPush(1) + "popz.v\n" + Arg(0) + storeAndPush(1) + "ret.v\n", "xy", 0},
        {"over an array", Arg(1) + StoreLocal(1) + Arg(0) + storeAndPush(1) + "ret.v\n", "xy", 0},
    };
    int fused = 0;
    for (const VMFastOp& op : FormOf(".locals 2\n" + cases[1].source + SetLocal(1, "1") + PushLocal(1) + "ret.v\n"))
        fused += op.run == VM_RUN_POP_LOCAL_PUSH_AGAIN;
    EXPECT_EQ(fused, 1) << "pop.v.d, and a store before another local's push, keep their entries";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool compact : {false, true}) {
            SCOPED_TRACE(compact ? "compact form" : "word by word");
            SetTextArguments("xy", 2);
            m_args[1] = SharedArray(2, 2);
            const Outcome out = Run(".locals 2\n" + c.source, compact);
            EXPECT_EQ(out.error, "");
            if (c.text != nullptr) {
                EXPECT_EQ(out.kind, uint32_t(VALUE_STRING));
                EXPECT_EQ(out.text, c.text);
            } else {
                EXPECT_EQ(out.kind, uint32_t(VALUE_REAL));
                EXPECT_EQ(out.real, c.real);
            }
            GC_CollectAll();
            EXPECT_EQ(m_args[0].str->m_refCount.load(), 1);
            EXPECT_EQ(GC_CheckInvariants(), "");
            ReleaseArguments();
        }
    }
}

// Text constants and adds of two texts: the same results, errors and
// counts both ways. The caller's text, pushed as an operand, ends with its
// own count alone; a constant missing from the string table is the push's
// error; operands that are not two texts (a number, a sub) keep the general
// rules.
TEST_F(VMCompactFormTest, TextConstantsAndTextAddsKeepResultsErrorsAndCounts) {
    const std::string missing = Word(VM_MakeWord(VM_OP_PUSH, VM_TYPE_STRING, VM_TYPE_STRING, 0)) + Word(99999);
    struct Case {
        const char* name;
        std::string source;
        const char* text;   // the result's text (null: a real, `real`)
        double real;
        const char* error;  // empty: none
    };
    const Case cases[] = {
        {"constant as a variable", "push.s \"ab\"\nconv.s.v\nret.v\n", "ab", 0, ""},
        {"two constants added", "push.s \"a\"\npush.s \"b\"\nadd.s.s\nconv.s.v\nret.v\n", "ab", 0, ""},
        {"constant appended to a variable", Arg(0) + "push.s \"=\"\nadd.s.v\nret.v\n", "xy=", 0, ""},
        {"constant before a variable", "push.s \"w\"\n" + Arg(0) + "add.v.s\nret.v\n", "wxy", 0, ""},
        {"a variable added to itself", Arg(0) + Arg(0) + "add.v.v\nret.v\n", "xyxy", 0, ""},
        {"empty constants", "push.s \"\"\n" + Arg(0) + "push.s \"\"\nadd.s.v\nadd.v.s\nret.v\n", "xy", 0, ""},
        {"appended twice", Arg(0) + "push.s \"=\"\nadd.s.v\n" + Arg(0) + "add.v.v\nret.v\n", "xy=xy", 0, ""},
        {"number and text constant", "push.d 1\nconv.d.v\npush.s \"2\"\nadd.s.v\nret.v\n", nullptr, 3, ""},
        {"text and number", "push.s \"a\"\npush.d 1\nadd.d.s\nconv.s.v\nret.v\n", nullptr, 0,
         "DoAdd :: Execution Error"},
        {"text and variable number", "push.s \"a\"\npush.d 1\nconv.d.v\nadd.v.s\nret.v\n", nullptr, 0,
         "DoAdd :: Execution Error"},
        {"sub of texts", "push.s \"3\"\npush.s \"1\"\nsub.s.s\nconv.d.v\nret.v\n", nullptr, 2, ""},
        {"missing constant", missing + "conv.s.v\nret.v\n", nullptr, 0, "string 99999 is not in the string table"},
        {"missing constant appended", Arg(0) + missing + "add.s.v\nret.v\n", nullptr, 0,
         "string 99999 is not in the string table"},
        {"missing constant alone", missing + "popz.s\n" + Arg(0) + "ret.v\n", nullptr, 0,
         "string 99999 is not in the string table"},
    };
    // The constants and adds run through the compact entries.
    std::set<uint8_t> kinds;
    for (const Case& c : cases)
        for (const VMFastOp& op : FormOf(c.source)) kinds.insert(op.kind);
    for (const uint8_t kind : {VM_FAST_PUSH_TEXT, VM_FAST_PUSH_TEXT_VARIABLE, VM_FAST_APPEND_CONST_TEXT, VM_FAST_ARITH})
        EXPECT_EQ(kinds.count(kind), 1u) << int(kind);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool compact : {false, true}) {
            SCOPED_TRACE(compact ? "compact form" : "word by word");
            SetTextArguments("xy");
            const Outcome out = Run(c.source, compact);
            if (*c.error != '\0') {
                EXPECT_NE(out.error.find(c.error), std::string::npos) << out.error;
            } else if (c.text != nullptr) {
                EXPECT_EQ(out.error, "");
                EXPECT_EQ(out.kind, uint32_t(VALUE_STRING));
                EXPECT_EQ(out.text, c.text);
            } else {
                EXPECT_EQ(out.error, "");
                EXPECT_EQ(out.kind, uint32_t(VALUE_REAL));
                EXPECT_EQ(out.real, c.real);
            }
            EXPECT_EQ(m_args[0].str->m_refCount.load(), 1);
            ReleaseArguments();
        }
        // Both ways give the same error text, word for word.
        SetTextArguments("xy");
        RunBoth(c.source);
        ReleaseArguments();
    }
}

// conv.v.b of every kind of value and popz.v of values that own something
// and of items that are no variables: the same truths, errors and counts
// both ways.
TEST_F(VMCompactFormTest, TruthConversionsAndDroppedVariablesAgreeBothWays) {
    struct Value {
        const char* name;
        void (*make)(RValue*);
    };
    const Value values[] = {
        {"real 0", [](RValue* v) { RValue_InitReal(v, 0); }},
        {"real 0.5", [](RValue* v) { RValue_InitReal(v, 0.5); }},
        {"real 0.51", [](RValue* v) { RValue_InitReal(v, 0.51); }},
        {"real NaN", [](RValue* v) { RValue_InitReal(v, std::nan("")); }},
        {"real -2", [](RValue* v) { RValue_InitReal(v, -2); }},
        {"truth 0", [](RValue* v) { RValue_InitBool(v, 0); }},
        {"truth 1", [](RValue* v) { RValue_InitBool(v, 1); }},
        {"int 1", [](RValue* v) { RValue_InitInt32(v, 1); }},
        {"undefined", [](RValue* v) { RValue_InitUndefined(v); }},
        {"text true", [](RValue* v) { RValue_InitUndefined(v); RValue_SetString(v, "true"); }},
        {"text 1", [](RValue* v) { RValue_InitUndefined(v); RValue_SetString(v, "1"); }},
        {"array", [](RValue* v) { RValue_InitUndefined(v); *v = SharedArray(2, 1); }},
    };
    const std::string truth = Arg(0) + "conv.v.b\nbt yes\npush.d 2\nret.d\nyes:\npush.d 1\nret.d\n";
    const std::string dropped = Arg(0) + Arg(0) + "popz.v\npopz.v\npush.d 3\nret.d\n";
    const std::string notVariable = "push.d 1\n" + Arg(0) + "popz.v\npopz.v\npush.d 3\nret.d\n";
    std::set<uint8_t> kinds;
    for (const std::string& source : {truth, dropped})
        for (const VMFastOp& op : FormOf(source)) kinds.insert(op.kind);
    EXPECT_EQ(kinds.count(VM_FAST_CONV_VAR_BOOL), 1u);
    EXPECT_EQ(kinds.count(VM_FAST_POPZ_VARIABLE), 1u);
    for (const Value& value : values) {
        SCOPED_TRACE(value.name);
        for (const std::string& source : {truth, dropped, notVariable}) {
            m_args.assign(1, RValue{});
            value.make(&m_args[0]);
            RunBoth(source);
            if (RValue_Kind(&m_args[0]) == VALUE_STRING) {
                EXPECT_EQ(m_args[0].str->m_refCount.load(), 1);
            }
            GC_CollectAll();
            EXPECT_EQ(GC_CheckInvariants(), "");
            ReleaseArguments();
        }
    }
    // What the conversion gives for a real, a truth and a text.
    m_args.assign(1, RValue{});
    RValue_InitReal(&m_args[0], 0.51);
    EXPECT_EQ(Run(truth, true).real, 1.0);
    RValue_InitBool(&m_args[0], 0);
    EXPECT_EQ(Run(truth, true).real, 2.0);
    RValue_InitReal(&m_args[0], 0.5);
    EXPECT_EQ(Run(truth, true).real, 2.0);
    EXPECT_NE(Run(notVariable, true).error, "");
}

// An array filled past the size at which its block gets a mapping of its
// own, then summed: both ways agree.
TEST_F(VMCompactFormTest, ArraysPastTheLargeBlockSizeFillAndSum) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    const std::string n = "100000";  // 1.6 MB of elements
    const std::string source = ".locals 3\n" + SetLocal(1, "0") + "fill:\n" + PushLocal(1) + "push.d " + n +
                               "\nset.d.v lt\nbf filled\n" + PushLocal(1) + PushLocal(1) + "conv.v.i\n" + store +
                               PushLocal(1) + "push.d 1\nadd.d.v\n" + StoreLocal(1) + "b fill\nfilled:\n" +
                               SetLocal(2, "0") + SetLocal(1, "0") + "sum:\n" + PushLocal(1) + "push.d " + n +
                               "\nset.d.v lt\nbf done\n" + PushLocal(2) + PushLocal(1) + "conv.v.i\n" + load +
                               "add.v.v\n" + StoreLocal(2) + PushLocal(1) + "push.d 1\nadd.d.v\n" + StoreLocal(1) +
                               "b sum\ndone:\n" + PushLocal(2) + "ret.v\n";
    const Outcome out = RunBoth(source);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.real, 100000.0 * 99999 / 2);
}

TEST_F(VMCompactFormTest, FusedArgumentRunsAgreeForEveryArgumentKind) {
    const std::string compare = Arg(0) + "push.d 2\nset.d.v lt\nbf big\n" + Arg(0) + "ret.v\nbig:\n" + Arg(0) +
                                "push.d 1\nsub.d.v\nret.v\n";
    const std::string missing = Arg(3) + "push.d 1\nadd.d.v\nret.v\n";
    // Argument 0 stored into a local, over an unset local and over a text.
    const std::string stored = ".locals 1\n" + Arg(0) + StoreLocal(0) + PushLocal(0) + "ret.v\n";
    const std::string computedStored =
        ".locals 1\n" + Arg(0) + "push.d 2\nmul.d.v\n" + StoreLocal(0) + PushLocal(0) + "ret.v\n";
    const std::string storedOverText =
        ".locals 1\npush.s \"ab\"\nconv.s.v\n" + StoreLocal(0) + Arg(0) + StoreLocal(0) + PushLocal(0) + "ret.v\n";
    struct Case {
        const char* name;
        std::vector<double> reals;  // argument values (NaN: the text "x")
    };
    const Case cases[] = {
        {"small real", {1}}, {"large real", {5}}, {"text", {std::nan("")}}, {"no arguments", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        m_args.assign(c.reals.size(), RValue{});
        for (size_t k = 0; k < c.reals.size(); ++k) {
            if (std::isnan(c.reals[k])) {
                RValue_InitUndefined(&m_args[k]);
                RValue_SetString(&m_args[k], "x");
            } else {
                RValue_InitReal(&m_args[k], c.reals[k]);
            }
        }
        RunBoth(compare);
        RunBoth(missing);
        RunBoth(stored);
        RunBoth(computedStored);
        // A computed value combined with the argument, pushed on and returned.
        RunBoth("push.d 3\nconv.d.v\n" + Arg(0) + "sub.v.v\npush.d 1\nconv.d.v\nadd.v.v\nret.v\n");
        RunBoth("push.d 3\nconv.d.v\n" + Arg(0) + "mul.v.v\nret.v\n");
        RunBoth(storedOverText);
    }
}

// An argument test whose way on without the branch returns that same
// argument is built as one entry; a return of another argument, or any
// other way on, keeps the plain test. Each runs alike both ways for
// arguments on both sides of the test, NaN and a text.
TEST_F(VMCompactFormTest, ArgumentTestLeadingToItsOwnReturnIsOneEntry) {
    struct Case {
        const char* name;
        std::string source;
        uint8_t kind;  // of entry 0
    };
    const std::string more = "more:\n" + Arg(0) + "push.d 1\nsub.d.v\nret.v\n";
    const Case cases[] = {
        {"returns the argument tested (bf)",
         Arg(0) + "push.d 2\nset.d.v lt\nbf more\n" + Arg(0) + "ret.v\n" + more,
         VM_FAST_ARG_CMP_CONST_BRANCH_RETURN},
        {"returns the argument tested (bt, le)",
         Arg(0) + "push.d 2\nset.d.v le\nbt more\n" + Arg(0) + "ret.v\n" + more,
         VM_FAST_ARG_CMP_CONST_BRANCH_RETURN},
        {"returns the argument tested past a b",
         Arg(0) + "push.d 2\nset.d.v lt\nbf more\nb back\n" + more + "back:\n" + Arg(0) + "ret.v\n",
         VM_FAST_ARG_CMP_CONST_BRANCH_RETURN},
        {"returns another argument",
         Arg(0) + "push.d 2\nset.d.v lt\nbf more\n" + Arg(1) + "ret.v\n" + more, VM_FAST_ARG_CMP_CONST_BRANCH},
        {"the return is the branch's way",
         Arg(0) + "push.d 2\nset.d.v lt\nbt done\n" + Arg(0) + "push.d 1\nsub.d.v\nret.v\ndone:\n" + Arg(0) +
             "ret.v\n",
         VM_FAST_ARG_CMP_CONST_BRANCH},
        {"returns a computed value",
         Arg(0) + "push.d 2\nset.d.v lt\nbf more\n" + Arg(0) + "push.d 0\nadd.d.v\nret.v\n" + more,
         VM_FAST_ARG_CMP_CONST_BRANCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssembledProgram program("gml_Script_compact", c.source);
        ASSERT_NE(program.buffer, nullptr);
        VMBuffer* buffer = program.buffer.get();
        ASSERT_TRUE(buffer->Prepare());
        const std::vector<VMFastOp> ops =
            VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, buffer->InstructionCount());
        EXPECT_EQ(ops[0].kind, c.kind);
        for (const double value : {1.0, 2.0, 7.0, std::nan("")}) {
            SCOPED_TRACE(value);
            for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
            m_args.assign(2, RValue{});
            RValue_InitReal(&m_args[0], value);
            RValue_InitReal(&m_args[1], 40);
            const Outcome out = RunBoth(c.source);
            EXPECT_EQ(out.error, "");
            EXPECT_EQ(out.kind, uint32_t(VALUE_REAL));
        }
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        m_args.assign(1, RValue{});
        RValue_InitUndefined(&m_args[0]);
        RValue_SetString(&m_args[0], "x");
        RunBoth(c.source);
    }
}

// Two arguments compared with "less than" whose way on when the test fails
// (or passes) returns an argument (a recursion's base case): the test's
// entry returns it itself, giving what the words give for reals either way
// round, equal and NaN operands, a returned text or undefined, and an
// argument past those held; other tests and ways keep their own entries.
TEST_F(VMCompactFormTest, ArgumentPairTestLeadingToAReturnOfAnArgument) {
    const std::string minusOne = "push.d -1\nconv.d.v\nret.v\n";
    struct Case {
        const char* name;
        std::string source;
        uint8_t run;  // of entry 0
    };
    const Case cases[] = {
        {"returns when the test fails (bf)",
         Arg(1) + Arg(0) + "set.v.v lt\nbf done\n" + minusOne + "done:\n" + Arg(2) + "ret.v\n",
         VM_RUN_ARG_ARG_LT_BRANCH_FAIL_RETURN},
        {"returns when the test passes (bf)",
         Arg(0) + Arg(1) + "set.v.v lt\nbf other\n" + Arg(2) + "ret.v\nother:\n" + minusOne,
         VM_RUN_ARG_ARG_LT_BRANCH_PASS_RETURN},
        {"returns when the test passes (bt)",
         Arg(0) + Arg(1) + "set.v.v lt\nbt done\n" + minusOne + "done:\n" + Arg(2) + "ret.v\n",
         VM_RUN_ARG_ARG_LT_BRANCH_PASS_RETURN},
        {"returns a compared argument past a b",
         Arg(1) + Arg(0) + "set.v.v lt\nbf done\n" + minusOne + "done:\nb back\nback:\n" + Arg(0) + "ret.v\n",
         VM_RUN_ARG_ARG_LT_BRANCH_FAIL_RETURN},
        {"returns an argument past those held",
         Arg(1) + Arg(0) + "set.v.v lt\nbf done\n" + minusOne + "done:\n" + Arg(5) + "ret.v\n",
         VM_RUN_ARG_ARG_LT_BRANCH_FAIL_RETURN},
        {"another comparison",
         Arg(1) + Arg(0) + "set.v.v le\nbf done\n" + minusOne + "done:\n" + Arg(2) + "ret.v\n",
         VM_FAST_ARG_ARG_CMP_BRANCH},
        {"neither way returns an argument",
         Arg(1) + Arg(0) + "set.v.v lt\nbf done\n" + minusOne + "done:\n" + Arg(2) + "push.d 1\nadd.d.v\nret.v\n",
         VM_RUN_ARG_ARG_LT_BRANCH},
    };
    const auto argumentsOf = [this](const std::vector<double>& reals, const char* text) {
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        m_args.assign(reals.size(), RValue{});
        size_t k = 0;
        for (const double x : reals) {
            if (std::isinf(x)) {
                RValue_InitUndefined(&m_args[k]);
                if (text != nullptr) RValue_SetString(&m_args[k], text);
            } else {
                RValue_InitReal(&m_args[k], x);
            }
            ++k;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssembledProgram program("gml_Script_compact", c.source);
        ASSERT_NE(program.buffer, nullptr);
        VMBuffer* buffer = program.buffer.get();
        ASSERT_TRUE(buffer->Prepare());
        const std::vector<VMFastOp> ops =
            VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, buffer->InstructionCount());
        EXPECT_EQ(ops[0].run, c.run);
        // (An infinity stands for a text, or undefined without one.)
        const struct {
            std::vector<double> reals;
            const char* text;
        } runs[] = {
            {{1, 2, 7}, nullptr},         {{2, 1, 7}, nullptr},   {{1, 1, 7}, nullptr},
            {{1, 1.0000000001, 7}, nullptr}, {{std::nan(""), 1, 7}, nullptr}, {{1, std::nan(""), 7}, nullptr},
            {{2, 1, INFINITY}, "x"},      {{1, 2, INFINITY}, "x"}, {{2, 1, INFINITY}, nullptr},
            {{2, 1}, nullptr},            {{1, 2}, nullptr},      {{2, 1, 7, 8, 9, 10}, nullptr},
        };
        for (const auto& run : runs) {
            SCOPED_TRACE(std::to_string(run.reals.size()) + " arguments from " + std::to_string(run.reals[0]));
            argumentsOf(run.reals, run.text);
            RunBoth(c.source);
        }
    }
}

// Texts joined by add: owned and borrowed texts, empty ones, and a text
// grown in a loop.
TEST_F(VMCompactFormTest, JoinedTextsKeepEveryCharacter) {
    struct Case {
        const char* argument;
        bool borrowed;
        const char* expected;
    };
    const Case cases[] = {
        {"xy", false, "xyab"}, {"xy", true, "xyab"}, {"", true, "ab"}, {"", false, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.argument) + (c.borrowed ? " borrowed" : " owned"));
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        m_args.assign(1, RValue{});
        RValue_InitUndefined(&m_args[0]);
        if (c.borrowed) {
            RValue_InitConstString(&m_args[0], c.argument);
        } else {
            RValue_SetString(&m_args[0], c.argument);
        }
        const Outcome out = RunBoth(Arg(0) + "push.s \"ab\"\nadd.s.v\nret.v\n");
        EXPECT_EQ(out.text, c.expected);
    }
    const std::string grow = ".locals 2\npush.s \"\"\nconv.s.v\n" + StoreLocal(0) + SetLocal(1, "0") + "top:\n" +
                             PushLocal(1) + "push.d 40\nset.d.v lt\nbf done\n" + PushLocal(0) + "push.s \"ab\"\nadd.s.v\n" +
                             StoreLocal(0) + PushLocal(1) + "push.d 1\nadd.d.v\n" + StoreLocal(1) + "b top\ndone:\n" +
                             PushLocal(0) + "ret.v\n";
    std::string expected;
    for (int k = 0; k < 40; ++k) expected += "ab";
    EXPECT_EQ(RunBoth(grow).text, expected);
}

// A text appended to a local that takes the result writes into the local's
// own text only while nothing else holds it: copies in other locals, on the
// stack, in arrays and in the caller's arguments, and the string table's
// texts, keep what they held. Joins of other shapes and operands of other
// kinds give what the words give.
TEST_F(VMCompactFormTest, TextAppendsLeaveTextsOthersHoldAlone) {
    const std::string xy = "push.s \"xy\"\nconv.s.v\n" + StoreLocal(0);
    const std::string append = PushLocal(0) + "push.s \"ab\"\nadd.s.v\n" + StoreLocal(0);
    // local1 + "|" + local0
    const std::string both = PushLocal(1) + "push.s \"|\"\nadd.s.v\n" + PushLocal(0) + "add.v.v\nret.v\n";
    const std::string element = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 2);
    const std::string elementRead = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 2);
    // Three passes of: local0 = "xy"; local0 += "ab"; local1 += local0.
    const std::string passes = "push.s \"\"\nconv.s.v\n" + StoreLocal(1) + SetLocal(3, "0") + "top:\n" + PushLocal(3) +
                               "push.d 3\nset.d.v lt\nbf done\n" + xy + append + PushLocal(1) + PushLocal(0) +
                               "add.v.v\n" + StoreLocal(1) + PushLocal(3) + "push.d 1\nadd.d.v\n" + StoreLocal(3) +
                               "b top\ndone:\n" + PushLocal(1) + "ret.v\n";
    struct Case {
        const char* name;
        std::string source;
        const char* expected;  // null: fails
    };
    const Case cases[] = {
        {"only holder", xy + append + append + PushLocal(0) + "ret.v\n", "xyabab"},
        {"copy in another local", xy + PushLocal(0) + StoreLocal(1) + append + both, "xy|xyab"},
        {"copy on the stack", xy + PushLocal(0) + append + PushLocal(0) + "add.v.v\nret.v\n", "xyxyab"},
        {"copy in an array", xy + PushLocal(0) + "pushi 0\n" + element + append + "pushi 0\n" + elementRead +
                                 "push.s \"|\"\nadd.s.v\n" + PushLocal(0) + "add.v.v\nret.v\n", "xy|xyab"},
        {"string-table text", passes, "xyabxyabxyab"},
        {"result into another local", xy + PushLocal(0) + "push.s \"ab\"\nadd.s.v\n" + StoreLocal(1) + both,
         "xyab|xy"},
        {"empty text appended", xy + PushLocal(0) + "push.s \"\"\nadd.s.v\n" + StoreLocal(0) + PushLocal(0) + "ret.v\n",
         "xy"},
        {"local joined with itself", xy + PushLocal(0) + PushLocal(0) + "add.v.v\n" + StoreLocal(0) + PushLocal(0) +
                                         PushLocal(0) + "add.v.v\n" + StoreLocal(0) + PushLocal(0) + "ret.v\n",
         "xyxyxyxy"},
        {"local joined with a copy of itself", xy + PushLocal(0) + StoreLocal(1) + PushLocal(0) + PushLocal(1) +
                                                   "add.v.v\n" + StoreLocal(0) + both, "xy|xyxy"},
        {"local joined with another into a third", xy + "push.s \"q\"\nconv.s.v\n" + StoreLocal(1) + PushLocal(0) +
                                                       PushLocal(1) + "add.v.v\n" + StoreLocal(2) + PushLocal(2) +
                                                       "push.s \"|\"\nadd.s.v\n" + PushLocal(0) + "add.v.v\nret.v\n",
         "xyq|xy"},
        {"local joined with another local", xy + "push.s \"q\"\nconv.s.v\n" + StoreLocal(1) + PushLocal(0) +
                                                PushLocal(1) + "add.v.v\n" + StoreLocal(0) + both, "q|xyq"},
        {"text appended to a real local", SetLocal(0, "1") + append + PushLocal(0) + "ret.v\n", nullptr},
        {"text appended to an unset local", append + PushLocal(0) + "ret.v\n", nullptr},
        {"unset local joined to a text local", xy + PushLocal(0) + PushLocal(1) + "add.v.v\n" + StoreLocal(0) +
                                                   PushLocal(0) + "ret.v\n", nullptr},
        {"real local joined to a text local", xy + SetLocal(1, "2") + PushLocal(0) + PushLocal(1) + "add.v.v\n" +
                                                  StoreLocal(0) + PushLocal(0) + "ret.v\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = RunBoth(".locals 4\n" + c.source);
        if (c.expected == nullptr) {
            EXPECT_NE(out.error, "");
        } else {
            EXPECT_EQ(out.error, "");
            EXPECT_EQ(out.text, c.expected);
        }
    }

    // The fused append: the compact form grows the local's own text, leaving
    // spare room; word by word each join makes a record of the exact length.
    const std::string grown = ".locals 4\n" + xy + append + append + PushLocal(0) + "ret.v\n";
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        AssembledProgram program("gml_Script_compact", grown);
        ASSERT_NE(program.buffer, nullptr);
        VM_SetFastFormDisabled(!compact);
        RValue result;
        RValue_InitUnset(&result);
        EXPECT_TRUE(VM_Execute(program.buffer.get(), nullptr, nullptr, &result, 0, nullptr));
        VM_SetFastFormDisabled(false);
        ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_STRING));
        EXPECT_STREQ(result.str->Text(), "xyabab");
        EXPECT_EQ(result.str->m_capacity > result.str->m_size, compact);
        RValue_FreeIfNeeded(&result);
    }

    // The caller's argument.
    const std::string fromArgument = ".locals 2\n" + Arg(0) + StoreLocal(0) + append + append + PushLocal(0) + "ret.v\n";
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        SetTextArguments("xy");
        const Outcome out = Run(fromArgument, compact);
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.text, "xyabab");
        EXPECT_STREQ(m_args[0].str->Text(), "xy");
        EXPECT_EQ(m_args[0].str->m_size, 2);
        EXPECT_EQ(m_args[0].str->m_refCount.load(), 1);
    }
}

// A counting loop's step and test run as one entry: every comparison kind,
// both branch senses, steps of each operator, and tests of a local other
// than the one stepped.
TEST_F(VMCompactFormTest, LoopStepAndTestGiveWhatTheWordsGive) {
    struct Case {
        const char* start;
        const char* step;  // opcode and constant
        const char* kind;
        const char* limit;
        const char* branch;  // leaves the loop on this branch
    };
    const Case cases[] = {
        {"0", "add.d.v 1", "lt", "5", "bf"},   {"0", "add.d.v 1", "le", "5", "bf"},
        {"10", "sub.d.v 1", "gt", "0", "bf"},  {"10", "sub.d.v 2", "ge", "0", "bf"},
        {"0", "add.d.v 0.5", "ne", "3", "bf"}, {"1", "mul.d.v 2", "lt", "100", "bf"},
        {"0", "add.d.v 1", "eq", "5", "bt"},   {"0", "add.d.v 0.1", "lt", "1", "bf"},
        {"64", "div.d.v 2", "gt", "1", "bf"},  {"nan", "add.d.v 1", "lt", "5", "bf"},
        {"0", "add.d.v 1", "gt", "3", "bt"},
    };
    for (const Case& c : cases) {
        const std::string step(c.step);
        const std::string op = step.substr(0, step.find(' ')), k = step.substr(step.find(' ') + 1);
        // local1: the counter; local0: passes. The test reads local1 at the top.
        const std::string source = ".locals 3\n" + SetLocal(0, "0") + SetLocal(1, c.start) + "top:\n" + PushLocal(1) +
                                   "push.d " + c.limit + "\nset.d.v " + c.kind + "\n" + c.branch + " done\n" +
                                   PushLocal(0) + "push.d 1\nadd.d.v\n" + StoreLocal(0) + PushLocal(1) + "push.d " +
                                   k + "\n" + op + "\n" + StoreLocal(1) + "b top\ndone:\n" + PushLocal(0) +
                                   "push.d 1000\nmul.d.v\n" + PushLocal(1) + "add.v.v\nret.v\n";
        SCOPED_TRACE(std::string(c.start) + " " + c.step + " " + c.kind + " " + c.limit + " " + c.branch);
        const Outcome out = RunBoth(source);
        EXPECT_EQ(out.error, "");
    }
    // The step stores into the local the test reads, from another local.
    const std::string other = ".locals 3\n" + SetLocal(0, "0") + SetLocal(2, "0") + "top:\n" + PushLocal(2) +
                              "push.d 4\nset.d.v lt\nbf done\n" + PushLocal(2) + StoreLocal(0) + PushLocal(0) +
                              "push.d 1\nadd.d.v\n" + StoreLocal(2) + "b top\ndone:\n" + PushLocal(0) + "ret.v\n";
    Outcome out = RunBoth(other);
    EXPECT_EQ(out.real, 3);
    // The step stores into a local the test does not read.
    const std::string unrelated = ".locals 3\n" + SetLocal(0, "0") + SetLocal(2, "0") + "top:\n" + PushLocal(2) +
                                  "push.d 4\nset.d.v lt\nbf done\n" + PushLocal(2) + "push.d 1\nadd.d.v\n" +
                                  StoreLocal(2) + PushLocal(2) + "push.d 1\nadd.d.v\n" + StoreLocal(0) +
                                  "b top\ndone:\n" + PushLocal(0) + "ret.v\n";
    out = RunBoth(unrelated);
    EXPECT_EQ(out.real, 5);
}

// Texts read from and stored into locals keep their reference counts: the
// caller's text is back to its own single reference after the run.
TEST_F(VMCompactFormTest, TextsInLocalsKeepTheirReferenceCounts) {
    m_args.assign(1, RValue{});
    RValue_InitUndefined(&m_args[0]);
    RValue_SetString(&m_args[0], "xy");
    const std::string source = ".locals 2\n" + Arg(0) + StoreLocal(0) + PushLocal(0) + StoreLocal(1) + PushLocal(0) +
                               "popz.v\n" + PushLocal(1) + "popz.v\npush.s \"q\"\nconv.s.v\n" + StoreLocal(0) +
                               "push.d 2\n" + PopVar(kLocal, 1, VM_TYPE_DOUBLE) + PushLocal(0) + "ret.v\n";
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        const Outcome out = Run(source, compact);
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.text, "q");
        EXPECT_EQ(m_args[0].str->m_refCount.load(), 1);
    }
}

// Entry n of the compact form always stands for instruction n: a branch into
// a fused run starts at the instruction it names, with what is already on
// the stack.
TEST_F(VMCompactFormTest, BranchesIntoAFusedRunStartWhereTheyLand) {
    // local 0 holds 5; the fused run compares it with 3 (false: 20). Entering
    // later compares the 1 pushed before the jump instead (true: 10).
    struct Case {
        const char* name;
        std::string before;  // pushed before the jump
        const char* label;   // where the jump lands
        double expected;
    };
    const Case cases[] = {
        {"at the head", "", "head", 20},
        {"at the constant", "push.d 1\nconv.d.v\n", "constant", 10},
        {"at the comparison", "push.d 1\nconv.d.v\npush.d 3\n", "compare", 10},
        {"at the branch", "push.b true\n", "branch", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = ".locals 1\n" + SetLocal(0, "5") + c.before + "b " + c.label + "\nhead:\n" +
                                   PushLocal(0) + "constant:\npush.d 3\ncompare:\nset.d.v lt\nbranch:\nbf no\n" +
                                   "push.d 10\nret.d\nno:\npush.d 20\nret.d\n";
        const Outcome out = RunBoth(source);
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.real, c.expected);
    }
}

// A constant pushed and made a variable is one entry; its value (any
// real) arrives as the words give it, and a branch to the conversion
// converts whatever real lies on top.
TEST_F(VMCompactFormTest, ConstantsMadeVariablesGiveWhatTheWordsGive) {
    AssembledProgram shape("gml_Script_compact", "push.d 2\nconv.d.v\nret.v\n");
    ASSERT_NE(shape.buffer, nullptr);
    VMBuffer* buffer = shape.buffer.get();
    ASSERT_TRUE(buffer->Prepare());
    const std::vector<VMFastOp> ops =
        VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, buffer->InstructionCount());
    EXPECT_EQ(ops[0].kind, VM_FAST_PUSH_REAL_VARIABLE);
    EXPECT_EQ(ops[0].follow, 2);
    EXPECT_EQ(ops[1].kind, VM_FAST_GENERIC) << "the conversion keeps its own entry";
    for (const char* k : {"2", "-0", "1e308", "-inf", "nan"}) {
        SCOPED_TRACE(k);
        // Added to 1 (a variable operation: the pushed item must be a variable).
        const Outcome plain = RunBoth(std::string("push.d 1\nconv.d.v\npush.d ") + k + "\nconv.d.v\nadd.v.v\nret.v\n");
        EXPECT_EQ(plain.error, "");
        EXPECT_EQ(plain.kind, uint32_t(VALUE_REAL));
        const Outcome landed =
            RunBoth(std::string("push.d ") + k + "\nb conv\npush.d 7\nconv:\nconv.d.v\npush.d 1\nconv.d.v\nadd.v.v\nret.v\n");
        EXPECT_EQ(landed.error, "");
        EXPECT_EQ(landed.kind, uint32_t(VALUE_REAL));
    }
}

// Branches on a truth the stack holds (a boolean or an int item, or a
// comparison the form does not fuse), both senses, taken and not, forward
// and back: each lands where the words go.
TEST_F(VMCompactFormTest, BranchesOnATruthGoWhereTheWordsGo) {
    struct Case {
        const char* name;
        std::string truth;  // pushed before the branch
        bool holds;
    };
    const Case cases[] = {
        {"true", "push.b true\n", true},
        {"false", "push.b false\n", false},
        {"an int 0", "push.i 0\n", false},
        {"an int 7", "push.i 7\n", true},
        {"locals compared, holding", PushLocal(0) + PushLocal(1) + "set.v.v lt\n", true},
        {"locals compared, failing", PushLocal(1) + PushLocal(0) + "set.v.v lt\n", false},
    };
    for (const Case& c : cases) {
        for (const bool onTrue : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (onTrue ? " bt" : " bf"));
            const std::string source = ".locals 2\n" + SetLocal(0, "1") + SetLocal(1, "2") + c.truth +
                                       (onTrue ? "bt" : "bf") + " taken\npush.d 2\nret.d\ntaken:\npush.d 1\nret.d\n";
            const Outcome out = RunBoth(source);
            EXPECT_EQ(out.error, "");
            EXPECT_EQ(out.real, c.holds == onTrue ? 1 : 2);
        }
    }
    // A loop closed by a branch back on each sense: local 0 counts to 5.
    for (const bool onTrue : {true, false}) {
        SCOPED_TRACE(onTrue ? "back on bt" : "back on bf");
        const std::string source = ".locals 2\n" + SetLocal(0, "0") + SetLocal(1, "5") + "top:\n" + PushLocal(0) +
                                   "push.d 1\nadd.d.v\n" + StoreLocal(0) + PushLocal(0) + PushLocal(1) +
                                   (onTrue ? "set.v.v lt\nbt" : "set.v.v ge\nbf") + " top\n" + PushLocal(0) +
                                   "ret.v\n";
        const Outcome out = RunBoth(source);
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.real, 5);
    }
}

// The narrower handlers are picked only where the build knows they give the
// general answer: "less than" a finite constant, a step by an add or sub of
// a number in place (tested with an order test, not an equality), an add in
// place.
TEST_F(VMCompactFormTest, NarrowHandlersArePickedOnlyForTheirCases) {
    const auto loop = [](const std::string& test, const char* limit, const std::string& step,
                         const char* stepConstant, int32_t destination) {
        return ".locals 2\n" + SetLocal(0, "1") + SetLocal(1, "0") + "top:\n" + PushLocal(0) + "push.d " + limit +
               "\nset.d.v " + test + "\nbf done\n" + PushLocal(1) + PushLocal(0) + "add.v.v\n" + StoreLocal(1) +
               PushLocal(0) + "push.d " + stepConstant + "\n" + step + ".d.v\n" + StoreLocal(destination) +
               "b top\ndone:\n" + PushLocal(1) + "ret.v\n";
    };
    struct Case {
        const char* name;
        std::string source;
        uint8_t test, sum, step;  // the handlers of entries 4 (the test), 8 (the sum) and 12 (the step)
    };
    std::map<uint8_t, const void*> handlers;  // by run, over every case
    const Case cases[] = {
        {"a counting loop", loop("lt", "10", "add", "1", 0), VM_RUN_LOCAL_LT_CONST_BRANCH,
         VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE, VM_RUN_LOCAL_STEP_LT_BRANCH},
        {"a step by a sub", loop("lt", "10", "sub", "-1", 0), VM_RUN_LOCAL_LT_CONST_BRANCH,
         VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE, VM_RUN_LOCAL_STEP_LT_BRANCH},
        {"another order test", loop("le", "10", "add", "1", 0), VM_FAST_LOCAL_CMP_CONST_BRANCH,
         VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE, VM_RUN_LOCAL_STEP_ORDER_BRANCH},
        {"an equality test", loop("ne", "10", "add", "1", 0), VM_FAST_LOCAL_CMP_CONST_BRANCH,
         VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE, VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH},
        {"an infinite limit", loop("lt", "-inf", "add", "1", 0), VM_FAST_LOCAL_CMP_CONST_BRANCH,
         VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE, VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH},
        {"a NaN limit", loop("lt", "nan", "add", "1", 0), VM_FAST_LOCAL_CMP_CONST_BRANCH,
         VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE, VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH},
        {"a NaN step", loop("lt", "10", "add", "nan", 0), VM_RUN_LOCAL_LT_CONST_BRANCH,
         VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE, VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH},
        {"a step by a mul", loop("lt", "10", "mul", "2", 0), VM_RUN_LOCAL_LT_CONST_BRANCH,
         VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE, VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssembledProgram program("gml_Script_compact", c.source);
        ASSERT_NE(program.buffer, nullptr);
        VMBuffer* buffer = program.buffer.get();
        ASSERT_TRUE(buffer->Prepare());
        const std::vector<VMFastOp> ops =
            VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, buffer->InstructionCount());
        ASSERT_GT(ops.size(), 13u);
        EXPECT_EQ(ops[4].run, c.test);
        EXPECT_EQ(ops[8].run, c.sum);
        EXPECT_EQ(ops[12].run, c.step);
        // (Within the sum: the local added to the item under it.)
        EXPECT_EQ(ops[9].run, VM_RUN_TOP_ADD_LOCAL_TO_LOCAL);
        // Every other entry runs by its kind.
        for (size_t n = 0; n < ops.size(); ++n)
            if (n != 4 && n != 8 && n != 9 && n != 12) { EXPECT_EQ(ops[n].run, ops[n].kind) << n; }
        // The loop goes on at each entry's own handler: one per run, a narrow
        // entry's never its kind's.
        for (const VMFastOp& op : ops) {
            ASSERT_NE(op.handler, nullptr);
            const auto known = handlers.emplace(op.run, op.handler).first;
            EXPECT_EQ(known->second, op.handler) << int(op.run);
        }
        RunBoth(c.source);
    }
    std::set<const void*> distinct;
    for (const auto& [run, handler] : handlers) distinct.insert(handler);
    EXPECT_EQ(distinct.size(), handlers.size()) << "runs sharing a handler";
    EXPECT_GE(handlers.size(), 6u);
    // A sum into a third local and a sub of locals keep their kind's handler.
    AssembledProgram other("gml_Script_compact", ".locals 3\n" + SetLocal(0, "1") + SetLocal(1, "2") + PushLocal(0) +
                                                     PushLocal(1) + "add.v.v\n" + StoreLocal(2) + PushLocal(0) +
                                                     PushLocal(1) + "sub.v.v\n" + StoreLocal(0) + PushLocal(2) +
                                                     "ret.v\n");
    ASSERT_NE(other.buffer, nullptr);
    ASSERT_TRUE(other.buffer->Prepare());
    const std::vector<VMFastOp> ops = VM_BuildFastOps(other.buffer->m_pCode, other.buffer->m_size,
                                                      other.buffer->m_pOffsetIndex, other.buffer->InstructionCount());
    EXPECT_EQ(ops[4].run, VM_FAST_LOCAL_LOCAL_TO_LOCAL);
    EXPECT_EQ(ops[8].run, VM_FAST_LOCAL_LOCAL_TO_LOCAL);
}

// Counting loops through the narrow handlers (and their fallbacks) give what
// the words give: start values of every sort, steps by add and sub, both
// branch senses, and the comparison epsilon at its default, wide and
// negative.
TEST_F(VMCompactFormTest, NarrowCountingLoopsGiveWhatTheWordsGive) {
    // Up: while i < 10 { sum += i; i += step }. Down: until i < 0 { sum += i; i -= 1 } (bt leaves).
    const auto up = [](const std::string& start, const char* step) {
        return ".locals 2\n" + start + SetLocal(1, "0") + "top:\n" + PushLocal(0) +
               "push.d 10\nset.d.v lt\nbf done\n" + PushLocal(1) + PushLocal(0) + "add.v.v\n" + StoreLocal(1) +
               PushLocal(0) + "push.d " + step + "\nadd.d.v\n" + StoreLocal(0) + "b top\ndone:\n" + PushLocal(1) +
               "ret.v\n";
    };
    const auto down = [](const std::string& start) {
        return ".locals 2\n" + start + SetLocal(1, "0") + "top:\n" + PushLocal(0) +
               "push.d 0\nset.d.v lt\nbt done\n" + PushLocal(1) + PushLocal(0) + "add.v.v\n" + StoreLocal(1) +
               PushLocal(0) + "push.d 1\nsub.d.v\n" + StoreLocal(0) + "b top\ndone:\n" + PushLocal(1) + "ret.v\n";
    };
    const std::string text = "push.s \"ab\"\nconv.s.v\n" + StoreLocal(0);
    const std::string starts[] = {SetLocal(0, "0"),    SetLocal(0, "-0.5"),     SetLocal(0, "9.999995"),
                                  SetLocal(0, "nan"),  SetLocal(0, "inf"),      SetLocal(0, "5.25"),
                                  text,                ""};  // "": the local never set
    for (const double epsilon : {0.00001, 0.5, -0.5}) {
        for (size_t k = 0; k < std::size(starts); ++k) {
            SCOPED_TRACE("epsilon " + std::to_string(epsilon) + ", start " + std::to_string(k));
            Value_State().epsilon = epsilon;
            const Outcome a = RunBoth(up(starts[k], "1"));
            const Outcome b = RunBoth(up(starts[k], "0.75"));
            // (Counting down from NaN or infinity never leaves.)
            const Outcome c = k == 3 || k == 4 ? Outcome{} : RunBoth(down(starts[k]));
            if (k == 6 || k == 7) {  // a text or an unset local: the general way's errors
                EXPECT_NE(a.error, "");
                EXPECT_NE(c.error, "");
            } else {
                EXPECT_EQ(a.error + b.error + c.error, "");
            }
        }
    }
    Value_State().epsilon = 0.00001;
    // A text summed in place goes the general way (joined).
    const Outcome joined = RunBoth(".locals 2\n" + text + "push.s \"cd\"\nconv.s.v\n" + StoreLocal(1) + PushLocal(0) +
                                   PushLocal(1) + "add.v.v\n" + StoreLocal(0) + PushLocal(0) + "ret.v\n");
    EXPECT_EQ(joined.text, "abcd");
}

// The item on top combined with a local into a local (a result folded into
// an accumulator): operands of every sort on either side, each operation,
// the destination the same local, another holding a real, one holding a
// text (released the general way) and one never set.
TEST_F(VMCompactFormTest, TopCombinedWithALocalGivesWhatTheWordsGive) {
    const std::string tops[] = {"push.d 3\nconv.d.v\n", "push.d nan\nconv.d.v\n", "push.s \"ab\"\nconv.s.v\n",
                                "push.d 3\n", ""};  // a real item (not a variable); nothing
    const std::string locals[] = {SetLocal(0, "4"), SetLocal(0, "-0.5"), "push.s \"cd\"\nconv.s.v\n" + StoreLocal(0),
                                  ""};  // the local never set
    const std::string destinations[] = {"", SetLocal(1, "1"), "push.s \"ef\"\nconv.s.v\n" + StoreLocal(1), ""};
    for (const char* operation : {"add", "sub", "mul", "div"}) {
        for (size_t t = 0; t < std::size(tops); ++t) {
            for (size_t l = 0; l < std::size(locals); ++l) {
                for (size_t d = 0; d < std::size(destinations); ++d) {
                    const int32_t destination = d == 0 ? 0 : d == 3 ? 2 : 1;
                    const std::string source = ".locals 3\n" + locals[l] + destinations[d] + tops[t] + PushLocal(0) +
                                               operation + ".v.v\n" + StoreLocal(destination) +
                                               PushLocal(destination) + "ret.v\n";
                    SCOPED_TRACE(std::string(operation) + " top " + std::to_string(t) + " local " +
                                 std::to_string(l) + " destination " + std::to_string(d));
                    const Outcome out = RunBoth(source);
                    if (t < 2 && l < 2) {
                        EXPECT_EQ(out.error, "");
                        EXPECT_EQ(out.kind, uint32_t(VALUE_REAL));
                    }
                }
            }
        }
    }
    // The run is one entry, and the result lands in the local; an add has
    // the narrower handler, other operations their kind's.
    struct Shape {
        const char* operation;
        uint8_t run;
        double expected;
    };
    for (const Shape& shape : {Shape{"sub", VM_FAST_TOP_LOCAL_TO_LOCAL, -1}, Shape{"add", VM_RUN_TOP_ADD_LOCAL_TO_LOCAL, 7}}) {
        SCOPED_TRACE(shape.operation);
        const std::string source = ".locals 1\n" + SetLocal(0, "4") + "push.d 3\nconv.d.v\n" + PushLocal(0) +
                                   shape.operation + ".v.v\n" + StoreLocal(0) + PushLocal(0) + "ret.v\n";
        AssembledProgram program("gml_Script_compact", source);
        ASSERT_NE(program.buffer, nullptr);
        ASSERT_TRUE(program.buffer->Prepare());
        const std::vector<VMFastOp> ops = VM_BuildFastOps(program.buffer->m_pCode, program.buffer->m_size,
                                                          program.buffer->m_pOffsetIndex,
                                                          program.buffer->InstructionCount());
        ASSERT_GT(ops.size(), 4u);
        EXPECT_EQ(ops[4].kind, VM_FAST_TOP_LOCAL_TO_LOCAL);
        EXPECT_EQ(ops[4].length, 3);
        EXPECT_EQ(ops[4].run, shape.run);
        const Outcome out = RunBoth(source);
        EXPECT_EQ(out.real, shape.expected);
    }
}

// An argument tested with "less than" a constant under an epsilon wide or
// negative enough to decide the test.
TEST_F(VMCompactFormTest, NarrowArgumentTestFollowsTheEpsilon) {
    for (const double epsilon : {0.5, -0.5}) {
        for (const double value : {1.4, 1.6, 2.0, 2.4, 2.6}) {
            for (const char* branch : {"bt", "bf"}) {
                SCOPED_TRACE(std::to_string(epsilon) + " " + std::to_string(value) + " " + branch);
                Value_State().epsilon = epsilon;
                for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
                m_args.assign(1, RValue{});
                RValue_InitReal(&m_args[0], value);
                const Outcome out = RunBoth(Arg(0) + "push.d 2\nset.d.v lt\n" + branch +
                                            " taken\npush.d 2\nret.d\ntaken:\npush.d 1\nret.d\n");
                EXPECT_EQ(out.error, "");
            }
        }
    }
    Value_State().epsilon = 0.00001;
}

// The built form: one entry per instruction plus the end, fused heads
// covering their runs, branch targets as instruction numbers.
TEST_F(VMCompactFormTest, FormHasOneEntryPerInstructionWithBranchTargets) {
    const std::string source = ".locals 2\n" + SetLocal(1, "0") + "top:\n" + PushLocal(1) +
                               "push.d 10\nset.d.v lt\nbf done\n" + PushLocal(1) + "push.d 1\nadd.d.v\n" +
                               StoreLocal(1) + "b top\ndone:\n" + PushLocal(1) + "ret.v\n";
    AssembledProgram program("gml_Script_compact", source);
    ASSERT_NE(program.buffer, nullptr);
    VMBuffer* buffer = program.buffer.get();
    ASSERT_TRUE(buffer->Prepare());
    const int32_t count = buffer->InstructionCount();
    const std::vector<VMFastOp> ops =
        VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, count);
    ASSERT_EQ(ops.size(), size_t(count) + 1);
    EXPECT_EQ(ops.back().kind, VM_FAST_END);
    for (int32_t n = 0; n < count; ++n) EXPECT_EQ(buffer->InstructionAt(ops[size_t(n)].offset), n) << n;
    // 0 push.d, 1 pop, 2..5 compare run, 6..9 increment run, 10 b, 11 push, 12 ret.
    EXPECT_EQ(ops[2].kind, VM_FAST_LOCAL_CMP_CONST_BRANCH);
    EXPECT_EQ(ops[2].length, 4);
    EXPECT_EQ(ops[2].target, 11);
    EXPECT_EQ(ops[2].branchOn, 0);
    EXPECT_EQ(ops[3].kind, VM_FAST_PUSH_REAL) << "the run's own instructions keep their entries";
    EXPECT_EQ(ops[5].kind, VM_FAST_BF);
    EXPECT_EQ(ops[5].target, 11);
    EXPECT_EQ(ops[6].kind, VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH) << "the step leads to the test of its local";
    EXPECT_EQ(ops[6].c, 1);
    EXPECT_EQ(ops[6].type1, VM_CMP_LT);
    EXPECT_EQ(ops[6].target, 11) << "the test's ways, kept in the step";
    EXPECT_EQ(ops[6].b, 6);
    EXPECT_EQ(ops[6].follow, 2) << "the run leads through the b to its target";
    EXPECT_EQ(ops[3].follow, 4) << "single entries lead to the next";
    // Every entry (the end's too) is bound to the entry its follow names, in
    // the table handed back.
    for (size_t n = 0; n < ops.size(); ++n) EXPECT_EQ(ops[n].followEntry, &ops[size_t(ops[n].follow)]) << n;
    EXPECT_EQ(ops[10].kind, VM_FAST_B);
    EXPECT_EQ(ops[10].target, 2);
    EXPECT_EQ(ops[12].kind, VM_FAST_RETURN);

    const Outcome out = RunBuffer(buffer);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.real, 10);
}

// An index local converted and used for an element read or store builds
// one fused entry over the three instructions; the ones inside keep their
// own entries.
TEST_F(VMCompactFormTest, IndexLocalElementRunsAreFused) {
    const std::string source = ".locals 2\n" + SetLocal(1, "0") + "push.d 3\nconv.d.v\n" + PushLocal(1) + "conv.v.i\n" +
                               Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0) + PushLocal(1) + "conv.v.i\n" +
                               Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0) + "ret.v\n";
    AssembledProgram program("gml_Script_compact", source);
    ASSERT_NE(program.buffer, nullptr);
    VMBuffer* buffer = program.buffer.get();
    ASSERT_TRUE(buffer->Prepare());
    const std::vector<VMFastOp> ops =
        VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, buffer->InstructionCount());
    // 0 push.d, 1 pop, 2 push.d, 3 conv.d.v, 4..6 store run, 7..9 read run, 10 ret.
    ASSERT_EQ(ops.size(), size_t(12));
    EXPECT_EQ(ops[4].kind, VM_FAST_LOCAL_INDEX_POP_ELEMENT);
    EXPECT_EQ(ops[4].length, 3);
    EXPECT_EQ(ops[4].a, 1);
    EXPECT_EQ(ops[4].c, 0);
    EXPECT_EQ(ops[5].kind, VM_FAST_CONV_VAR_INT);
    EXPECT_EQ(ops[6].kind, VM_FAST_POP_LOCAL_ELEMENT);
    EXPECT_EQ(ops[4].follow, 7);
    EXPECT_EQ(ops[7].kind, VM_FAST_LOCAL_INDEX_PUSH_ELEMENT);
    EXPECT_EQ(ops[7].c, 0);
    EXPECT_EQ(ops[9].kind, VM_FAST_PUSH_LOCAL_ELEMENT);
    Outcome out = RunBuffer(buffer);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.real, 3);

    // An element combined with the value under it into a local: one entry
    // over five instructions.
    const std::string sum = ".locals 2\n" + SetLocal(1, "0") + "push.d 3\nconv.d.v\npushi 0\n" +
                            Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0) + "push.d 0.5\nconv.d.v\n" + PushLocal(1) +
                            "conv.v.i\n" + Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0) + "sub.v.v\n" + StoreLocal(1) +
                            PushLocal(1) + "ret.v\n";
    AssembledProgram summing("gml_Script_compact", sum);
    ASSERT_NE(summing.buffer, nullptr);
    ASSERT_TRUE(summing.buffer->Prepare());
    const std::vector<VMFastOp> sumOps = VM_BuildFastOps(summing.buffer->m_pCode, summing.buffer->m_size,
                                                         summing.buffer->m_pOffsetIndex,
                                                         summing.buffer->InstructionCount());
    // 0 push.d, 1 pop, 2 push.d, 3 conv, 4 pushi, 5 pop, 6 push.d, 7 conv, 8..12 the run, 13 push, 14 ret.
    ASSERT_EQ(sumOps.size(), size_t(16));
    EXPECT_EQ(sumOps[8].kind, VM_FAST_LOCAL_INDEX_ELEMENT_TO_LOCAL);
    EXPECT_EQ(sumOps[8].length, 5);
    EXPECT_EQ(sumOps[8].op, VM_OP_SUB);
    EXPECT_EQ(sumOps[8].b, 1);
    EXPECT_EQ(sumOps[8].c, 0);
    EXPECT_EQ(sumOps[8].follow, 13);
    out = RunBuffer(summing.buffer.get());
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.real, -2.5);

    // A local stored at an index local: one entry over four instructions,
    // the store run inside it keeping its own.
    const std::string fill = ".locals 2\n" + SetLocal(1, "2") + PushLocal(1) + PushLocal(1) + "conv.v.i\n" +
                             Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0) + PushLocal(1) + "conv.v.i\n" +
                             Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0) + "ret.v\n";
    AssembledProgram filling("gml_Script_compact", fill);
    ASSERT_NE(filling.buffer, nullptr);
    ASSERT_TRUE(filling.buffer->Prepare());
    const std::vector<VMFastOp> fillOps = VM_BuildFastOps(filling.buffer->m_pCode, filling.buffer->m_size,
                                                          filling.buffer->m_pOffsetIndex,
                                                          filling.buffer->InstructionCount());
    // 0 push.d, 1 pop, 2..5 the store run, 6..8 the read run, 9 ret.
    ASSERT_EQ(fillOps.size(), size_t(11));
    EXPECT_EQ(fillOps[2].kind, VM_FAST_LOCAL_TO_LOCAL_INDEX_ELEMENT);
    EXPECT_EQ(fillOps[2].length, 4);
    EXPECT_EQ(fillOps[2].a, 1);
    EXPECT_EQ(fillOps[2].b, 1);
    EXPECT_EQ(fillOps[2].c, 0);
    EXPECT_EQ(fillOps[3].kind, VM_FAST_LOCAL_INDEX_POP_ELEMENT);
    EXPECT_EQ(fillOps[2].follow, 6);
    out = RunBuffer(filling.buffer.get());
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.real, 2);
}

// The insertion sort's inner loop: j stepped down and tested, a[j] compared
// with k, a[j] moved to a[j + 1] (local 0 the array, 1 k, 2 j). Entries:
// 0..1 j, 2..3 k, 4..7 a[3] set, 8..11 j's test, 12..17 the element test,
// 18..25 the move, 26..29 the step, 30 b, 31..32 k returned.
std::string InnerSortLoop(const std::string& stepTest, const char* limit, const std::string& elementTest,
                          const std::string& move, int32_t destination) {
    return ".locals 4\n" + SetLocal(2, "3") + SetLocal(1, "0.5") + "push.d 1\nconv.d.v\npushi 3\n" +
           Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0) + "inner:\n" + PushLocal(2) + "push.d " + limit + "\nset.d.v " +
           stepTest + "\nbf done\n" + PushLocal(2) + "conv.v.i\n" + Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0) +
           PushLocal(1) + "set.v.v " + elementTest + "\nbf done\n" + PushLocal(2) + "conv.v.i\n" +
           Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0) + PushLocal(2) + move + "\nconv.v.i\n" +
           Indexed(VM_OP_POP, VM_TYPE_VARIABLE, destination) + PushLocal(2) + "push.d 1\nsub.d.v\n" + StoreLocal(2) +
           "b inner\ndone:\n" + PushLocal(1) + "ret.v\n";
}

// Order tests run as one test of a difference: a local stepped in place and
// tested with "greater than", "at most" or "at least" a finite constant, an
// element compared with a local by any order test, and an element moved
// within its array to an index local plus or minus a number pick the
// narrower runs, keeping the ways of the tests they stand for; "less than"
// keeps its own step run, and equality tests, an infinite limit, a product
// and a store into another array keep the wider runs.
TEST_F(VMCompactFormTest, OrderTestsAndElementMovesPickTheirRuns) {
    struct Case {
        const char* name;
        std::string stepTest;
        const char* limit;
        std::string elementTest;
        std::string move;
        int32_t destination;
        uint8_t step, compare, moveRun;  // the runs of entries 26, 12 and 18
        uint8_t stepBits, compareBits;
    };
    constexpr uint8_t kStepKind = VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH, kElementKind = VM_FAST_LOCAL_INDEX_PUSH_ELEMENT;
    const std::string up = "push.d 1\nadd.d.v", down = "push.d 1\nsub.d.v";
    const Case cases[] = {
        {"the sort's own tests", "ge", "0", "gt", up, 0, VM_RUN_LOCAL_STEP_ORDER_BRANCH,
         VM_RUN_ELEMENT_CMP_LOCAL_BRANCH, VM_RUN_ELEMENT_MOVE, 2, 1},
        {"greater than a limit, less than a local", "gt", "-1", "lt", down, 0, VM_RUN_LOCAL_STEP_ORDER_BRANCH,
         VM_RUN_ELEMENT_CMP_LOCAL_BRANCH, VM_RUN_ELEMENT_MOVE, 1, 0},
        {"at most", "le", "5", "le", up, 0, VM_RUN_LOCAL_STEP_ORDER_BRANCH, VM_RUN_ELEMENT_CMP_LOCAL_BRANCH,
         VM_RUN_ELEMENT_MOVE, 3, 3},
        {"less than a limit", "lt", "5", "ge", up, 0, VM_RUN_LOCAL_STEP_LT_BRANCH, VM_RUN_ELEMENT_CMP_LOCAL_BRANCH,
         VM_RUN_ELEMENT_MOVE, 0, 2},
        {"equality tests", "eq", "3", "ne", up, 0, kStepKind, kElementKind, VM_RUN_ELEMENT_MOVE, 0, 0},
        {"not equal", "ne", "-1", "eq", up, 0, kStepKind, kElementKind, VM_RUN_ELEMENT_MOVE, 0, 0},
        {"an infinite limit", "ge", "-inf", "gt", up, 0, kStepKind, VM_RUN_ELEMENT_CMP_LOCAL_BRANCH,
         VM_RUN_ELEMENT_MOVE, 0, 1},
        {"a NaN limit", "ge", "nan", "gt", up, 0, kStepKind, VM_RUN_ELEMENT_CMP_LOCAL_BRANCH, VM_RUN_ELEMENT_MOVE,
         0, 1},
        {"a product index", "ge", "0", "gt", "push.d 2\nmul.d.v", 0, VM_RUN_LOCAL_STEP_ORDER_BRANCH,
         VM_RUN_ELEMENT_CMP_LOCAL_BRANCH, kElementKind, 2, 1},
        {"a NaN addend", "ge", "0", "gt", "push.d nan\nadd.d.v", 0, VM_RUN_LOCAL_STEP_ORDER_BRANCH,
         VM_RUN_ELEMENT_CMP_LOCAL_BRANCH, kElementKind, 2, 1},
        {"a store into another array", "ge", "0", "gt", up, 3, VM_RUN_LOCAL_STEP_ORDER_BRANCH,
         VM_RUN_ELEMENT_CMP_LOCAL_BRANCH, kElementKind, 2, 1},
    };
    constexpr int32_t kSize = int32_t(sizeof(VMFastOp));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = InnerSortLoop(c.stepTest, c.limit, c.elementTest, c.move, c.destination);
        AssembledProgram program("gml_Script_compact", source);
        ASSERT_NE(program.buffer, nullptr);
        VMBuffer* buffer = program.buffer.get();
        ASSERT_TRUE(buffer->Prepare());
        const std::vector<VMFastOp> ops =
            VM_BuildFastOps(buffer->m_pCode, buffer->m_size, buffer->m_pOffsetIndex, buffer->InstructionCount());
        ASSERT_EQ(ops.size(), size_t(34));
        EXPECT_EQ(ops[26].kind, kStepKind);
        EXPECT_EQ(ops[26].run, c.step);
        EXPECT_EQ(ops[12].kind, kElementKind);
        EXPECT_EQ(ops[12].run, c.compare);
        EXPECT_EQ(ops[18].kind, kElementKind);
        EXPECT_EQ(ops[18].run, c.moveRun);
        // The step keeps the ways of its test's comparison: on to the element
        // test when it holds, out of the loop when not.
        EXPECT_EQ(ops[26].passDistance, (12 - 26) * kSize);
        EXPECT_EQ(ops[26].failDistance, (31 - 26) * kSize);
        if (c.step == VM_RUN_LOCAL_STEP_ORDER_BRANCH) { EXPECT_EQ(ops[26].type2, c.stepBits); }
        if (c.compare == VM_RUN_ELEMENT_CMP_LOCAL_BRANCH) {
            EXPECT_EQ(ops[12].type2, c.compareBits);
            EXPECT_EQ(ops[12].b, 1) << "the local compared";
            EXPECT_EQ(ops[12].passDistance, (18 - 12) * kSize);
            EXPECT_EQ(ops[12].failDistance, (31 - 12) * kSize);
        }
        if (c.moveRun == VM_RUN_ELEMENT_MOVE) {
            EXPECT_EQ(ops[18].b, 2) << "the destination's index local";
            EXPECT_EQ(ops[18].addend, c.move == down ? -1.0 : 1.0);
            EXPECT_EQ(ops[18].passDistance, (26 - 18) * kSize) << "on past the store";
        }
        // The wider entries keep their own forms and ways.
        EXPECT_EQ(ops[12].follow, 15);
        EXPECT_EQ(ops[18].follow, 21);
        EXPECT_EQ(ops[15].kind, VM_FAST_TOP_LOCAL_CMP_BRANCH);
        EXPECT_EQ(ops[21].kind, VM_FAST_LOCAL_CONST_INT);
        EXPECT_EQ(ops[25].kind, VM_FAST_POP_LOCAL_ELEMENT);
        RunBoth(source);
    }
}

// Counting loops whose step leads to an order test of its local against a
// finite constant, each way of counting and both branch senses, from starts
// of every sort (NaN, infinities, a text, a local never set), with a body
// that makes the local NaN, and under an epsilon at its default, wide and
// negative.
TEST_F(VMCompactFormTest, SteppedOrderTestsGiveWhatTheWordsGive) {
    struct Loop {
        const char* test;
        const char* branch;  // bf: on while the test holds; bt: out once it holds
        const char* step;    // the step's operation, by 1 or 0.75
        bool up;             // counting up to 3, else down to -3
    };
    const Loop loops[] = {
        {"ge", "bf", "sub", false}, {"gt", "bf", "sub", false}, {"le", "bf", "add", true},
        {"lt", "bf", "add", true},  {"le", "bt", "sub", false}, {"lt", "bt", "sub", false},
        {"ge", "bt", "add", true},  {"gt", "bt", "add", true},
    };
    const std::string text = "push.s \"ab\"\nconv.s.v\n" + StoreLocal(0);
    const std::string starts[] = {SetLocal(0, "0"),   SetLocal(0, "3"),    SetLocal(0, "2.9999995"),
                                  SetLocal(0, "-2.5"), SetLocal(0, "nan"), SetLocal(0, "inf"),
                                  SetLocal(0, "-inf"), text,               ""};
    for (const double epsilon : {0.00001, 0.5, -0.5}) {
        for (const Loop& loop : loops) {
            for (size_t k = 0; k < std::size(starts); ++k) {
                for (const char* by : {"1", "0.75", "nan body"}) {
                    const bool nanBody = by[0] == 'n';
                    SCOPED_TRACE("epsilon " + std::to_string(epsilon) + ", " + loop.test + " " + loop.branch +
                                 ", start " + std::to_string(k) + ", by " + by);
                    Value_State().epsilon = epsilon;
                    // (Out after 50 passes whatever the test gives.)
                    const std::string body = PushLocal(1) + "push.d 1\nadd.d.v\n" + StoreLocal(1) + PushLocal(1) +
                                             "push.d 50\nset.d.v ge\nbt done\n" +
                                             (nanBody ? PushLocal(0) + "push.d nan\nmul.d.v\n" + StoreLocal(0) : "");
                    const std::string source = ".locals 2\n" + starts[k] + SetLocal(1, "0") + "top:\n" +
                                               PushLocal(0) + "push.d " + (loop.up ? "3" : "-3") + "\nset.d.v " +
                                               loop.test + "\n" + loop.branch + " done\n" + body + PushLocal(0) +
                                               "push.d " + (nanBody ? "1" : by) + "\n" + loop.step + ".d.v\n" +
                                               StoreLocal(0) + "b top\ndone:\n" + PushLocal(1) + "ret.v\n";
                    const Outcome out = RunBoth(source);
                    if (k < 7) { EXPECT_EQ(out.error, ""); }
                }
            }
        }
    }
    Value_State().epsilon = 0.00001;
}

// An element compared with a local, then a branch: elements and locals of
// every sort (numbers within the epsilon of each other, NaN, infinities, a
// text, a boolean, a local never set), every comparison kind both ways
// round, and indexes that truncate, lie past the end, are negative or are
// no number.
TEST_F(VMCompactFormTest, ElementComparedWithALocalGivesWhatTheWordsGive) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    const std::string values[] = {"push.d 2\nconv.d.v\n",   "push.d 2.000001\nconv.d.v\n", "push.d 3\nconv.d.v\n",
                                  "push.d nan\nconv.d.v\n", "push.d inf\nconv.d.v\n",      "push.d -inf\nconv.d.v\n",
                                  "push.s \"ab\"\nconv.s.v\n", "push.b true\nconv.b.v\n"};
    const std::string compared[] = {SetLocal(1, "2"), SetLocal(1, "inf"), SetLocal(1, "nan"),
                                    "push.s \"ab\"\nconv.s.v\n" + StoreLocal(1), ""};
    const auto test = [&](const std::string& element, const std::string& local, const std::string& index,
                          const char* kind, const char* branch) {
        return ".locals 3\n" + element + "pushi 1\n" + store + local + index + PushLocal(2) +
               "conv.v.i\n" + load + PushLocal(1) + "set.v.v " + kind + "\n" + branch +
               " yes\npush.d 2\nret.d\nyes:\npush.d 1\nret.d\n";
    };
    for (const char* kind : {"lt", "le", "eq", "ne", "ge", "gt"}) {
        for (const char* branch : {"bt", "bf"}) {
            for (size_t e = 0; e < std::size(values); ++e) {
                for (size_t l = 0; l < std::size(compared); ++l) {
                    SCOPED_TRACE(std::string(kind) + " " + branch + ", element " + std::to_string(e) + ", local " +
                                 std::to_string(l));
                    const Outcome out = RunBoth(test(values[e], compared[l], SetLocal(2, "1"), kind, branch));
                    if (e < 6 && l < 3) { EXPECT_EQ(out.error, ""); }
                }
            }
            // The index's own cases, on a number compared with a number
            // (element 0 is a gap reading zero; a NaN index is element 0).
            const std::string indexes[] = {SetLocal(2, "1.9"), SetLocal(2, "0"), SetLocal(2, "nan"), SetLocal(2, "2"),
                                           SetLocal(2, "-1"),  "push.s \"1\"\nconv.s.v\n" + StoreLocal(2), ""};
            for (size_t i = 0; i < std::size(indexes); ++i) {
                SCOPED_TRACE(std::string(kind) + " " + branch + ", index " + std::to_string(i));
                const Outcome out = RunBoth(test(values[2], compared[0], indexes[i], kind, branch));
                if (i < 3) { EXPECT_EQ(out.error, ""); }
                if (i == 3 || i == 4) { EXPECT_NE(out.error, ""); }
            }
        }
    }
}

// An element moved within its array, a[j + n] = a[i], against the words:
// every element of the array afterwards and the error of a move that fails.
// Moves up, down and onto the element itself; a text moved and a text
// replaced (the general way's references); a store at the end, within the
// block's spare room and far past it; a negative destination, a source past
// the end or negative; index locals that truncate, are NaN (element 0), a
// text or never set; a local that holds no array.
TEST_F(VMCompactFormTest, ElementMovesGiveWhatTheWordsGive) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    // local0 = [10, 11, 12, "ab", 14]
    std::string fill;
    for (int t = 0; t < 5; ++t) {
        fill += (t == 3 ? std::string("push.s \"ab\"\nconv.s.v\n") : "push.d " + std::to_string(10 + t) + "\nconv.d.v\n") +
                "pushi " + std::to_string(t) + "\n" + store;
    }
    const std::string text = "push.s \"x\"\nconv.s.v\n";
    struct Case {
        const char* name;
        std::string setUp;  // after the fill: local1 (i), local2 (j)
        const char* operation;  // "add" or "sub" of 1
        bool fails;
    };
    const Case cases[] = {
        {"up by one", SetLocal(1, "1") + SetLocal(2, "1"), "add", false},
        {"down by one", SetLocal(1, "2") + SetLocal(2, "2"), "sub", false},
        {"onto itself", SetLocal(1, "2") + SetLocal(2, "3"), "sub", false},
        {"a text moved", SetLocal(1, "3") + SetLocal(2, "1"), "add", false},
        {"over a text", SetLocal(1, "0") + SetLocal(2, "2"), "add", false},
        {"at the end", SetLocal(1, "4") + SetLocal(2, "4"), "add", false},
        {"past the end", SetLocal(1, "4") + SetLocal(2, "6"), "add", false},
        {"far past the end", SetLocal(1, "4") + SetLocal(2, "900"), "add", false},
        {"a negative destination", SetLocal(1, "0") + SetLocal(2, "0"), "sub", true},
        {"a source past the end", SetLocal(1, "5") + SetLocal(2, "0"), "add", true},
        {"a negative source", SetLocal(1, "-1") + SetLocal(2, "0"), "add", true},
        {"indexes that truncate", SetLocal(1, "2.7") + SetLocal(2, "-0.5"), "add", false},
        {"a NaN source index (element 0)", SetLocal(1, "nan") + SetLocal(2, "0"), "add", false},
        {"a NaN destination index", SetLocal(1, "0") + SetLocal(2, "nan"), "add", false},
        {"a text source index", text + StoreLocal(1) + SetLocal(2, "0"), "add", true},
        {"a text destination index", SetLocal(1, "0") + text + StoreLocal(2), "add", true},
        {"a destination index never set", SetLocal(1, "0"), "add", true},
        {"no array", SetLocal(0, "4") + SetLocal(1, "0") + SetLocal(2, "0"), "add", true},
    };
    for (const Case& c : cases) {
        const std::string move = PushLocal(1) + "conv.v.i\n" + load + PushLocal(2) + "push.d 1\n" + c.operation +
                                 ".d.v\nconv.v.i\n" + store;
        for (int t = 0; t < 8; ++t) {
            SCOPED_TRACE(std::string(c.name) + ", element " + std::to_string(t));
            const Outcome out = RunBoth(".locals 3\n" + fill + c.setUp + move + "pushi " + std::to_string(t) + "\n" +
                                        load + "ret.v\n");
            if (c.fails) {
                EXPECT_NE(out.error, "");
            } else if (t < 5) {
                EXPECT_EQ(out.error, "");
            }
        }
    }
}

// A move into an array the local shares with its caller, over a number and
// into the block's spare room: with copy-on-write the caller's array keeps
// its elements; without, the move lands in the shared block; an immutable
// array is moved into as the words move into it.
TEST_F(VMCompactFormTest, ElementMovesIntoASharedArrayKeepCopyOnWrite) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    for (const int32_t destination : {2, 4}) {
        // local0 = argument0; local0[destination] = local0[0]; then local0[destination] + local0[0].
        const std::string source = ".locals 3\n" + Arg(0) + StoreLocal(0) + SetLocal(1, "0") +
                                   SetLocal(2, std::to_string(destination - 1)) + PushLocal(1) + "conv.v.i\n" + load +
                                   PushLocal(2) + "push.d 1\nadd.d.v\nconv.v.i\n" + store + "pushi " +
                                   std::to_string(destination) + "\n" + load + "pushi 0\n" + load + "add.v.v\nret.v\n";
        for (int mode = 0; mode < 3; ++mode) {
            const bool copyOnWrite = mode != 1, immutable = mode == 2;
            Outcome outcomes[2];
            for (bool compact : {false, true}) {
                SCOPED_TRACE("destination " + std::to_string(destination) + ", mode " + std::to_string(mode) +
                             (compact ? ", compact" : ", words"));
                Value_State().copyOnWrite = copyOnWrite;
                m_args.assign(1, SharedArray(10, 4));  // [1, text, 3, text], room for 10
                RefArray* caller = m_args[0].arr;
                if (immutable) caller->m_flags |= ARRAY_FLAG_IMMUTABLE;
                RValue held;
                RValue_InitUndefined(&held);
                RValue_CopyAssign(&held, &m_args[0]);
                outcomes[compact] = Run(source, compact);
                RValue_FreeIfNeeded(&held);
                if (!immutable) {
                    EXPECT_EQ(outcomes[compact].error, "");
                    EXPECT_EQ(outcomes[compact].real, 2.0);
                    const bool shared = !copyOnWrite;
                    if (destination == 2) { EXPECT_EQ(caller->m_elements[2].real, shared ? 1.0 : 3.0); }
                    EXPECT_EQ(caller->m_length, shared && destination == 4 ? 5 : 4);
                }
                EXPECT_EQ(GC_CheckInvariants(), "");
                if (immutable) caller->m_flags &= ~ARRAY_FLAG_IMMUTABLE;
                for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
                m_args.clear();
                Value_State().copyOnWrite = true;
            }
            EXPECT_EQ(outcomes[1].error, outcomes[0].error);
            EXPECT_EQ(outcomes[1].real, outcomes[0].real);
        }
    }
}

// An insertion sort of a local array (the loop the narrower runs above
// serve) against the words, element by element: numbers with repeats,
// infinities, numbers within the epsilon of each other, a NaN, a text and
// a boolean among numbers.
TEST_F(VMCompactFormTest, InsertionSortsGiveWhatTheWordsGive) {
    const std::string store = Indexed(VM_OP_POP, VM_TYPE_VARIABLE, 0);
    const std::string load = Indexed(VM_OP_PUSH, VM_TYPE_VARIABLE, 0);
    const auto element = [&](int32_t index) {  // local0[local index]
        return PushLocal(index) + "conv.v.i\n" + load;
    };
    const auto nextOf = [](int32_t index) {  // the int local index + 1
        return PushLocal(index) + "push.d 1\nadd.d.v\nconv.v.i\n";
    };
    // (local0 the array, 1 i, 2 j, 3 the key)
    const auto sort = [&](const std::vector<std::string>& values, int t) {
        std::string fill;
        for (size_t n = 0; n < values.size(); ++n) fill += values[n] + "pushi " + std::to_string(n) + "\n" + store;
        const std::string count = std::to_string(values.size());
        return ".locals 4\n" + fill + SetLocal(1, "1") + "outer:\n" + PushLocal(1) + "push.d " + count +
               "\nset.d.v lt\nbf sorted\n" + element(1) + StoreLocal(3) + PushLocal(1) + "push.d 1\nsub.d.v\n" +
               StoreLocal(2) + "inner:\n" + PushLocal(2) + "push.d 0\nset.d.v ge\nbf place\n" + element(2) +
               PushLocal(3) + "set.v.v gt\nbf place\n" + element(2) + nextOf(2) + store + PushLocal(2) +
               "push.d 1\nsub.d.v\n" + StoreLocal(2) + "b inner\nplace:\n" + PushLocal(3) + nextOf(2) + store +
               PushLocal(1) + "push.d 1\nadd.d.v\n" + StoreLocal(1) + "b outer\nsorted:\npushi " + std::to_string(t) +
               "\n" + load + "ret.v\n";
    };
    const auto real = [](const char* x) { return "push.d " + std::string(x) + "\nconv.d.v\n"; };
    const std::vector<std::string> lists[] = {
        {real("5"), real("3"), real("3"), real("-1"), real("8"), real("0"), real("2.5"), real("-7")},
        {real("inf"), real("-inf"), real("1"), real("inf"), real("0")},
        {real("1"), real("1.000001"), real("0.999999"), real("1"), real("0.5")},
        {real("3"), real("nan"), real("1"), real("2")},
        {real("3"), "push.s \"ab\"\nconv.s.v\n", real("1")},
        {real("3"), "push.b true\nconv.b.v\n", real("0.5")},
    };
    // The sort's loop runs the narrower entries.
    {
        AssembledProgram program("gml_Script_compact", sort(lists[0], 0));
        ASSERT_NE(program.buffer, nullptr);
        ASSERT_TRUE(program.buffer->Prepare());
        const std::vector<VMFastOp> ops = VM_BuildFastOps(program.buffer->m_pCode, program.buffer->m_size,
                                                          program.buffer->m_pOffsetIndex,
                                                          program.buffer->InstructionCount());
        std::multiset<uint8_t> runs;
        for (const VMFastOp& op : ops) runs.insert(op.run);
        EXPECT_EQ(runs.count(VM_RUN_LOCAL_STEP_ORDER_BRANCH), 1u);
        EXPECT_EQ(runs.count(VM_RUN_ELEMENT_CMP_LOCAL_BRANCH), 1u);
        EXPECT_EQ(runs.count(VM_RUN_ELEMENT_MOVE), 1u);
    }
    const std::vector<double> sorted = {-7, -1, 0, 2.5, 3, 3, 5, 8};
    for (size_t l = 0; l < std::size(lists); ++l) {
        for (size_t t = 0; t < lists[l].size(); ++t) {
            SCOPED_TRACE("list " + std::to_string(l) + ", element " + std::to_string(t));
            const Outcome out = RunBoth(sort(lists[l], int(t)));
            if (l == 0) { EXPECT_EQ(out.real, sorted[t]); }
            if (l < 4) { EXPECT_EQ(out.error, ""); }
        }
    }
}

int g_stops = 0;

// Armed breakpoints patch the words; the compact form steps aside while they
// are, so a breakpoint inside a fused run stops on every pass.
TEST_F(VMCompactFormTest, BreakpointsInsideFusedRunsStop) {
    const std::string source = ".locals 2\n" + SetLocal(1, "0") + "top:\n" + PushLocal(1) +
                               "mid:\npush.d 3\nset.d.v lt\nbf done\n" + PushLocal(1) + "push.d 1\nadd.d.v\n" +
                               StoreLocal(1) + "b top\ndone:\n" + PushLocal(1) + "ret.v\n";
    AssembledProgram program("gml_Script_compact", source);
    ASSERT_NE(program.buffer, nullptr);
    VMBuffer* buffer = program.buffer.get();
    // A first run builds the compact form.
    Outcome out = RunBuffer(buffer);
    EXPECT_EQ(out.real, 3);
    ASSERT_NE(buffer->FastOps(), nullptr);

    struct StopCounter final : CNullDebugProvider {
        void Stopped(VMExecFrame*) override { ++g_stops; }
    } debugger;
    ProviderScope<IDebugProvider> scope(Debug_SetProvider, &debugger);
    // The push.d of the compare run: 12 (push.d) + 8 (pop) + 8 (push.v).
    uint8_t* address = const_cast<uint8_t*>(buffer->m_pCode) + 28;
    ASSERT_EQ(VM_Opcode(VM_ReadU32(address)), VM_OP_PUSH);
    g_stops = 0;
    ASSERT_TRUE(VM_AddBreakpoint(address, 0, nullptr));
    VM_ArmBreakpoints();
    EXPECT_TRUE(VM_DebugLoopActive());
    out = RunBuffer(buffer);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.real, 3);
    EXPECT_EQ(g_stops, 4) << "three passes and the final test";

    VMDebug_RestoreAllBreakpoints();
    EXPECT_FALSE(VM_DebugLoopActive());
    g_stops = 0;
    out = RunBuffer(buffer);
    EXPECT_EQ(out.real, 3);
    EXPECT_EQ(g_stops, 0);
}

// Self's own variables, in its slot block or its variable map: reads and
// stores of reals take the compact entries; texts, unset variables and the
// rollback guard of managed instances take the general way. Both ways give
// the same outcome and leave the same variables.
class VMCompactSelfTest : public VMCompactFormTest {
protected:
    static constexpr int32_t kSelf = -1;
    void SetUp() override {
        VMCompactFormTest::SetUp();
        SlotLayout_RetireAll();
    }
    void TearDown() override {
        Run_SetRollbackActive(false);
        InstanceSet_Clear();
        GC_FreeAll();
        SlotLayout_RetireAll();
        VMCompactFormTest::TearDown();
    }
    static int32_t Id(const char* name) { return Variable_GetId(nullptr, name); }
    static std::string PushSelf(const char* name) { return PushVar(kSelf, Id(name)); }
    static std::string StoreSelf(const char* name) { return PopVar(kSelf, Id(name), VM_TYPE_VARIABLE); }
    static std::string SetSelf(const char* name, const std::string& real) {
        return "push.d " + real + "\n" + PopVar(kSelf, Id(name), VM_TYPE_DOUBLE);
    }
    // An instance of `object` after a first one taught its object a, b, c and
    // s, so they lie in the block; a = 1, b = 2, c = 0, s = "x", and late (never
    // taught) outside the block.
    static ZMObjectBase* Taught(int32_t object) {
        auto* teacher = new CInstance(0, 0, 100001, object, false);
        for (const char* name : {"a", "b", "c", "s"}) teacher->AddReal(name, 0, 0);
        auto* self = new CInstance(0, 0, 100002, object, false);
        self->AddReal("a", 1, 0);
        self->AddReal("b", 2, 0);
        self->AddReal("c", 0, 0);
        self->AddString("s", "x", 0);
        self->AddReal("late", 5, 0);
        return self;
    }
    // The same variables on an instance of `object` after a first one taught
    // it nothing: all of them lie in the variable map.
    static ZMObjectBase* Untaught(int32_t object) {
        delete new CInstance(0, 0, 100001, object, false);
        auto* self = new CInstance(0, 0, 100002, object, false);
        for (const char* name : {"a", "b", "c"}) self->AddReal(name, name[0] == 'b' ? 2 : name[0] == 'a', 0);
        self->AddString("s", "x", 0);
        self->AddReal("late", 5, 0);
        return self;
    }
    static std::string Describe(ZMObjectBase* self) {
        std::string text;
        for (const char* name : {"a", "b", "c", "s", "late", "fresh"}) {
            const RValue* v = self->FindOwnVar(Id(name));
            text += std::string(name) + "=";
            if (v == nullptr) text += "-";
            else if (RValue_Kind(v) == VALUE_STRING) text += std::string("'") + v->str->Text() + "'";
            else text += std::to_string(RValue_Kind(v)) + ":" + std::to_string(v->real);
            text += " ";
        }
        return text;
    }
    Outcome RunOn(VMBuffer* buffer, ZMObjectBase* self) {
        RValue result;
        RValue_InitUnset(&result);
        Outcome out;
        out.error = ReportOf([&] { VM_Execute(buffer, self, self, &result, 0, nullptr); });
        out.kind = RValue_Kind(&result);
        if (out.kind == VALUE_STRING) out.text = result.str->Text();
        else if (out.kind == VALUE_REAL || out.kind == VALUE_BOOL) out.real = result.real;
        RValue_FreeIfNeeded(&result);
        return out;
    }
};

// A rollback game holding its managed-instance lock.
struct ManagedLockHeld : CNullManagedLockProvider {
    int32_t ManagedLockDepth() override { return 1; }
};

TEST_F(VMCompactSelfTest, OwnVariablesGiveWhatTheWordsGive) {
    const std::string loop = ".locals 1\n" + SetLocal(0, "0") + "top:\n" + PushLocal(0) +
                             "push.d 10\nset.d.v lt\nbf done\n" + PushSelf("a") + PushSelf("b") + "add.v.v\n" +
                             StoreSelf("a") + PushSelf("a") + StoreSelf("c") + PushLocal(0) + "push.d 1\nadd.d.v\n" +
                             StoreLocal(0) + "b top\ndone:\n" + SetSelf("b", "7") + PushSelf("c") + "ret.v\n";
    struct Case {
        const char* name;
        std::string source;
        bool structSelf = false;
        bool readOnlyManaged = false;
        bool untaught = false;
    };
    const std::vector<Case> cases = {
        {"reals read and stored in a loop", loop},
        {"a text read and stored over a real",
         PushSelf("s") + StoreSelf("a") + SetSelf("s", "3") + PushSelf("a") + "ret.v\n"},
        {"a variable never set", PushSelf("missing") + "ret.v\n"},
        {"a new variable", SetSelf("fresh", "4") + PushSelf("fresh") + PushSelf("a") + "add.v.v\nret.v\n"},
        {"a variable outside the block", PushSelf("late") + PushSelf("a") + "add.v.v\n" + StoreSelf("late") +
                                             PushSelf("late") + "ret.v\n"},
        {"a struct as self", loop, true},
        {"reals of an instance without a block", loop, false, false, true},
        {"a text of an instance without a block", PushSelf("s") + StoreSelf("a") + PushSelf("a") + "ret.v\n", false,
         false, true},
        {"a sum stored over a text of an instance without a block",
         PushSelf("a") + PushSelf("b") + "add.v.v\n" + StoreSelf("s") + PushSelf("s") + "ret.v\n", false, false, true},
        {"a sum on a read-only managed instance without a block",
         PushSelf("a") + PushSelf("b") + "add.v.v\n" + StoreSelf("c") + PushSelf("c") + "ret.v\n", false, true, true},
        {"a read-only managed instance", SetSelf("a", "9") + PushSelf("a") + "ret.v\n", false, true},
        // Runs that store self's variables into others (one entry when all are
        // reals in the block, else the words).
        {"a real copied over a text", PushSelf("a") + StoreSelf("s") + PushSelf("s") + "ret.v\n"},
        {"a real copied into itself", PushSelf("a") + StoreSelf("a") + PushSelf("a") + "ret.v\n"},
        {"a real copied into a new variable", PushSelf("b") + StoreSelf("fresh") + PushSelf("fresh") + "ret.v\n"},
        {"a sum stored into a new variable", PushSelf("a") + PushSelf("b") + "add.v.v\n" + StoreSelf("fresh") +
                                                 PushSelf("fresh") + "ret.v\n"},
        {"a sum with a text operand", PushSelf("s") + PushSelf("a") + "add.v.v\n" + StoreSelf("c") +
                                          PushSelf("c") + "ret.v\n"},
        {"a sum with an operand outside the block", PushSelf("a") + PushSelf("late") + "add.v.v\n" +
                                                        StoreSelf("c") + PushSelf("c") + "ret.v\n"},
        {"a sum with an operand never set", PushSelf("a") + PushSelf("missing") + "add.v.v\n" + StoreSelf("c") +
                                                PushSelf("c") + "ret.v\n"},
        {"a sum stored over a text", PushSelf("a") + PushSelf("b") + "add.v.v\n" + StoreSelf("s") + PushSelf("s") +
                                         "ret.v\n"},
        {"a quotient by zero", SetSelf("c", "0") + PushSelf("a") + PushSelf("c") + "div.v.v\n" + StoreSelf("b") +
                                   PushSelf("b") + "ret.v\n"},
        {"a difference and a product", PushSelf("a") + PushSelf("b") + "sub.v.v\n" + StoreSelf("c") + PushSelf("c") +
                                           PushSelf("b") + "mul.v.v\n" + StoreSelf("a") + PushSelf("a") + "ret.v\n"},
        {"a sum stored on a read-only managed instance", PushSelf("a") + PushSelf("b") + "add.v.v\n" +
                                                             StoreSelf("c") + PushSelf("c") + "ret.v\n", false, true},
        {"a copy stored on a read-only managed instance", PushSelf("a") + StoreSelf("c") + PushSelf("c") + "ret.v\n",
         false, true},
        // The instance's built-in variables (read through their getters).
        {"a built-in variable copied", PushVar(kSelf, m_argument0) + StoreSelf("c") + PushSelf("c") + "ret.v\n"},
        {"a sum with a built-in operand", PushSelf("a") + PushVar(kSelf, m_argument0) + "add.v.v\n" +
                                              StoreSelf("c") + PushSelf("c") + "ret.v\n"},
    };
    int32_t object = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagedLockHeld lock;
        std::optional<ProviderScope<IManagedLockProvider>> locked;
        if (c.readOnlyManaged) {
            Run_SetRollbackActive(true);
            locked.emplace(ManagedLock_SetProvider, &lock);
        }
        Outcome outcomes[2];
        std::string variables[2];
        for (bool compact : {false, true}) {
            ZMObjectBase* self = nullptr;
            if (c.structSelf) {
                self = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
                for (const char* name : {"a", "b", "c"}) self->AddReal(name, name[0] == 'b' ? 2 : name[0] == 'a', 0);
                self->AddString("s", "x", 0);
                self->AddReal("late", 5, 0);
            } else if (c.untaught) {
                self = Untaught(object++);
                ASSERT_EQ(self->m_slotBlockCount, 0u);
                if (c.readOnlyManaged) static_cast<CInstance*>(self)->m_instanceFlags |= INSTANCE_FLAG_MANAGED;
            } else {
                self = Taught(object++);
                ASSERT_GE(self->m_slotBlockCount, 4u);
                ASSERT_TRUE(self->InSlotBlock(self->FindOwnVar(Id("a"))));
                ASSERT_FALSE(self->InSlotBlock(self->FindOwnVar(Id("late"))));
                if (c.readOnlyManaged) static_cast<CInstance*>(self)->m_instanceFlags |= INSTANCE_FLAG_MANAGED;
            }
            AssembledProgram program("gml_Script_compact_self", c.source);
            ASSERT_NE(program.buffer, nullptr);
            VM_SetFastFormDisabled(!compact);
            outcomes[compact] = RunOn(program.buffer.get(), self);
            VM_SetFastFormDisabled(false);
            variables[compact] = Describe(self);
        }
        Run_SetRollbackActive(false);
        EXPECT_EQ(outcomes[1].error, outcomes[0].error);
        EXPECT_EQ(outcomes[1].kind, outcomes[0].kind);
        EXPECT_EQ(outcomes[1].real, outcomes[0].real);
        EXPECT_EQ(outcomes[1].text, outcomes[0].text);
        EXPECT_EQ(variables[1], variables[0]);
    }
}

// A built-in variable's id on an instance is the built-in's: its getter
// runs and its setter stores, whether or not an entry of the compact form
// names it (and any run through it); on a struct the same id is the
// struct's own member of that name, as a user variable's id is.
TEST_F(VMCompactSelfTest, BuiltInVariablesOfInstancesAreTheBuiltInsOfStructsMembers) {
    static int stores = 0;
    stores = 0;
    BuiltinVariable_Add(
        "x", [](ZMObjectBase*, int32_t, RValue* result) { RValue_InitReal(result, -1); return true; },
        [](ZMObjectBase*, int32_t, RValue*) { ++stores; return true; });
    BuiltinVariable_MarkInstanceEnd();
    const int32_t x = BuiltinVariable_Find("x");
    ASSERT_GE(x, 0);
    ASSERT_LT(x, kVariableUserIdBase);
    const std::string source = PushVar(kSelf, x) + StoreSelf("c") + PushSelf("a") + PushVar(kSelf, x) + "add.v.v\n" +
                               StoreSelf("c") + PushSelf("a") + PopVar(kSelf, x, VM_TYPE_VARIABLE) + PushSelf("c") +
                               PushVar(kSelf, x) + "add.v.v\nret.v\n";
    AssembledProgram program("gml_Script_compact_builtin", source);
    ASSERT_NE(program.buffer, nullptr);
    ASSERT_TRUE(program.buffer->Prepare());
    const std::vector<VMFastOp> ops = VM_BuildFastOps(program.buffer->m_pCode, program.buffer->m_size,
                                                      program.buffer->m_pOffsetIndex,
                                                      program.buffer->InstructionCount());
    ASSERT_GT(ops.size(), 1u);
    EXPECT_NE(ops[0].kind, VM_FAST_GENERIC) << "the built-in's id has its entry";
    int32_t object = 60;
    for (const bool onStruct : {false, true}) {
        SCOPED_TRACE(onStruct ? "struct" : "instance");
        Outcome outcomes[2];
        std::string members[2];
        int storesSeen[2] = {0, 0};
        for (bool compact : {false, true}) {
            ZMObjectBase* self = nullptr;
            if (onStruct) {
                self = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
                self->AddReal("a", 1, 0);
            } else {
                self = Taught(object++);
            }
            // (On the instance a member under the built-in's id is not what
            // it reads: the getter is.)
            RValue_InitReal(self->GetOwnVarRef(x), 10);
            stores = 0;
            VM_SetFastFormDisabled(!compact);
            outcomes[compact] = RunOn(program.buffer.get(), self);
            VM_SetFastFormDisabled(false);
            storesSeen[compact] = stores;
            const RValue* own = self->FindOwnVar(x);
            members[compact] = Describe(self) + "x=" + (own == nullptr ? "-" : std::to_string(own->real));
        }
        EXPECT_EQ(outcomes[1].error, outcomes[0].error);
        EXPECT_EQ(outcomes[1].real, outcomes[0].real);
        EXPECT_EQ(members[1], members[0]);
        EXPECT_EQ(storesSeen[1], storesSeen[0]);
        if (onStruct) {
            // c = x + a = 11, x = a = 1: c + x.
            EXPECT_EQ(outcomes[1].real, 12);
            EXPECT_EQ(storesSeen[1], 0);
        } else {
            // The getter's -1 each time: c = -1 + 1 = 0, the store went to the setter.
            EXPECT_EQ(outcomes[1].real, -1);
            EXPECT_EQ(storesSeen[1], 1);
        }
    }
}

// Records: structs whose members (named like built-ins or not) are read and
// stored by a method run on them, the members added after the struct was
// made, deleted between runs of one buffer, set by name as a map's keys, or
// holding other kinds. Both ways give the same outcome and leave the same
// members.
TEST_F(VMCompactSelfTest, RecordMembersGiveWhatTheWordsGive) {
    BuiltinVariable_Add("x", &Getter, nullptr);
    BuiltinVariable_Add("y", &Getter, nullptr);
    BuiltinVariable_MarkInstanceEnd();
    const int32_t x = BuiltinVariable_Find("x"), y = BuiltinVariable_Find("y");
    ASSERT_GE(y, 0);
    const auto push = [&](const char* name) {
        return name[0] == 'x' && name[1] == 0 ? PushVar(kSelf, x)
               : name[0] == 'y' && name[1] == 0 ? PushVar(kSelf, y)
                                                : PushSelf(name);
    };
    const auto store = [&](const char* name) {
        return name[0] == 'x' && name[1] == 0 ? PopVar(kSelf, x, VM_TYPE_VARIABLE)
               : name[0] == 'y' && name[1] == 0 ? PopVar(kSelf, y, VM_TYPE_VARIABLE)
                                                : StoreSelf(name);
    };
    // x = x + vx; vx = -vx; x + y, ten times over, the answers summed.
    const std::string method = ".locals 2\n" + SetLocal(0, "0") + SetLocal(1, "0") + "top:\n" + PushLocal(0) +
                               "push.d 10\nset.d.v lt\nbf done\n" + push("x") + push("vx") + "add.v.v\n" +
                               store("x") + push("vx") + "neg.v\n" + store("vx") + push("x") + push("y") +
                               "add.v.v\n" + PushLocal(1) + "add.v.v\n" + StoreLocal(1) + PushLocal(0) +
                               "push.d 1\nadd.d.v\n" + StoreLocal(0) + "b top\ndone:\n" + PushLocal(1) + "ret.v\n";
    enum class Make { Record, Empty, TextMember, ByName, UnderPrototype };
    struct Case {
        const char* name;
        std::string source;
        Make make;
        bool deleteBetweenRuns = false;
    };
    const std::vector<Case> cases = {
        {"a record's members", method, Make::Record},
        {"members set by name, as a map's keys", method, Make::ByName},
        {"members added after the struct was made",
         "push.d 1\n" + PopVar(kSelf, x, VM_TYPE_DOUBLE) + "push.d 2\n" + PopVar(kSelf, y, VM_TYPE_DOUBLE) +
             "push.d 3\n" + PopVar(kSelf, Id("vx"), VM_TYPE_DOUBLE) + method,
         Make::Empty},
        {"a member never set", push("x") + "ret.v\n", Make::Empty},
        {"members added over a prototype's of the same names",
         "push.d 1\n" + PopVar(kSelf, x, VM_TYPE_DOUBLE) + "push.d 2\n" + PopVar(kSelf, y, VM_TYPE_DOUBLE) +
             "push.d 3\n" + PopVar(kSelf, Id("vx"), VM_TYPE_DOUBLE) + method,
         Make::UnderPrototype},
        {"a member holding a text", method, Make::TextMember},
        {"a new member's store over a member holding a text", "push.d 7\n" + PopVar(kSelf, y, VM_TYPE_DOUBLE) + method,
         Make::TextMember},
        {"more new members than a struct's member block holds",
         "push.d 1\n" + PopVar(kSelf, Id("m1"), VM_TYPE_DOUBLE) + "push.d 2\n" + PopVar(kSelf, Id("m2"), VM_TYPE_DOUBLE) +
             "push.d 3\n" + PopVar(kSelf, Id("m3"), VM_TYPE_DOUBLE) + "push.d 4\n" +
             PopVar(kSelf, Id("m4"), VM_TYPE_DOUBLE) + "push.d 1\n" + PopVar(kSelf, x, VM_TYPE_DOUBLE) +
             "push.d 2\n" + PopVar(kSelf, y, VM_TYPE_DOUBLE) + "push.d 3\n" + PopVar(kSelf, Id("vx"), VM_TYPE_DOUBLE) +
             method,
         Make::Empty},
        {"a member deleted between runs", method, Make::Record, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcomes[2][2];
        std::string members[2];
        for (bool compact : {false, true}) {
            ZMObjectBase* self = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
            if (c.make == Make::UnderPrototype) {
                ZMObjectBase* prototype = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
                for (const char* name : {"x", "vx", "y"}) prototype->AddReal(name, 50, 0);
                self->m_prototype = prototype;
                GC_WriteBarrier(self, prototype);
            } else if (c.make == Make::ByName) {
                for (const char* name : {"x", "vx", "y"})
                    RValue_InitReal(self->GetOwnVarRef(Variable_GetId(self, name)), name[0] == 'x' ? 1 : 2);
            } else if (c.make != Make::Empty) {
                self->AddReal("x", 1, 0);
                self->AddReal("vx", 2, 0);
                if (c.make == Make::TextMember) self->AddString("y", "five", 0);
                else self->AddReal("y", 5, 0);
            }
            AssembledProgram program("gml_Script_compact_record", c.source);
            ASSERT_NE(program.buffer, nullptr);
            VM_SetFastFormDisabled(!compact);
            outcomes[compact][0] = RunOn(program.buffer.get(), self);
            if (c.deleteBetweenRuns) {
                // (As variable_struct_remove removes it.)
                EXPECT_TRUE(ZMObjectBase_RemoveVar(self, Id("vx")));
                EXPECT_EQ(self->FindOwnVar(Id("vx")), nullptr);
            }
            outcomes[compact][1] = RunOn(program.buffer.get(), self);
            VM_SetFastFormDisabled(false);
            for (const int32_t id : {x, y, Id("vx")}) {
                const RValue* v = self->FindOwnVar(id);
                members[compact] += v == nullptr ? "- " : RValue_Kind(v) == VALUE_REAL ? std::to_string(v->real) + " "
                                                                                      : "kind " + std::to_string(RValue_Kind(v)) + " ";
            }
        }
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(outcomes[1][run].error, outcomes[0][run].error);
            EXPECT_EQ(outcomes[1][run].kind, outcomes[0][run].kind);
            EXPECT_EQ(outcomes[1][run].real, outcomes[0][run].real);
            EXPECT_EQ(outcomes[1][run].text, outcomes[0][run].text);
        }
        EXPECT_EQ(members[1], members[0]);
    }
}

// One buffer run on selves whose objects hold the same variable at other
// block indices: the entry finds the index again for each self.
TEST_F(VMCompactSelfTest, OneBufferServesLayoutsOfOtherOrders) {
    auto* teachA = new CInstance(0, 0, 100001, 50, false);
    teachA->AddReal("a", 0, 0);
    teachA->AddReal("b", 0, 0);
    auto* teachB = new CInstance(0, 0, 100002, 51, false);
    teachB->AddReal("b", 0, 0);
    teachB->AddReal("a", 0, 0);
    auto* first = new CInstance(0, 0, 100003, 50, false);
    auto* second = new CInstance(0, 0, 100004, 51, false);
    first->AddReal("a", 1, 0);
    first->AddReal("b", 10, 0);
    second->AddReal("a", 100, 0);
    second->AddReal("b", 1000, 0);
    ASSERT_NE(first->m_slotLayout->IndexOf(Id("b")), second->m_slotLayout->IndexOf(Id("b")));
    AssembledProgram program("gml_Script_compact_orders", PushSelf("a") + PushSelf("b") + "add.v.v\n" +
                                                               StoreSelf("b") + PushSelf("b") + "ret.v\n");
    ASSERT_NE(program.buffer, nullptr);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(RunOn(program.buffer.get(), first).real, 11.0 + round);
        EXPECT_EQ(RunOn(program.buffer.get(), second).real, 1100.0 + 100.0 * round);
    }
    const VMFastOp* ops = program.buffer->FastOps();
    ASSERT_NE(ops, nullptr);
    EXPECT_EQ(ops[0].kind, VM_FAST_SELF_SELF_TO_SELF);
    EXPECT_EQ(ops[0].length, 4);
    EXPECT_EQ(ops[1].kind, VM_FAST_PUSH_SELF) << "the run's own instructions keep their entries";
    EXPECT_EQ(ops[3].kind, VM_FAST_POP_SELF);
    // The fused entry ran: the entries of the instructions naming b hold the
    // index the last self's layout gives.
    EXPECT_EQ(ops[1].blockIndex, uint32_t(second->m_slotLayout->IndexOf(Id("b"))));
    EXPECT_EQ(ops[3].blockIndex, uint32_t(second->m_slotLayout->IndexOf(Id("b"))));
    EXPECT_EQ(first->FindOwnVar(Id("b"))->real, 12.0);
    EXPECT_EQ(second->FindOwnVar(Id("b"))->real, 1200.0);
    EXPECT_EQ(first->FindOwnVar(Id("a"))->real, 1.0);
}

// One buffer run on records whose members were made in other orders and
// numbers (so their maps hold them at other entries), turn about: each run
// reads and stores its own record's members.
TEST_F(VMCompactSelfTest, OneBufferServesRecordsOfOtherShapes) {
    const std::string step = PushSelf("px") + PushSelf("vx") + "add.v.v\n" + StoreSelf("px") + PushSelf("px") +
                             PushSelf("py") + "add.v.v\nret.v\n";
    AssembledProgram program("gml_Script_compact_shapes", step);
    ASSERT_NE(program.buffer, nullptr);
    std::vector<ZMObjectBase*> records;
    const std::vector<std::vector<const char*>> orders = {
        {"px", "py", "vx"}, {"vx", "py", "px"}, {"a", "b", "c", "d", "e", "py", "vx", "px"}, {"py", "px", "vx"}};
    for (size_t r = 0; r < orders.size(); ++r) {
        ZMObjectBase* record = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
        for (const char* name : orders[r]) record->AddReal(name, name[0] == 'v' ? double(r + 1) : 10.0 * double(r), 0);
        records.push_back(record);
    }
    for (int round = 1; round <= 3; ++round) {
        for (size_t r = 0; r < records.size(); ++r) {
            SCOPED_TRACE(std::to_string(round) + " " + std::to_string(r));
            const Outcome out = RunOn(program.buffer.get(), records[r]);
            EXPECT_EQ(out.error, "");
            EXPECT_EQ(out.real, 20.0 * double(r) + double(round) * double(r + 1));
        }
    }
    ASSERT_NE(program.buffer->FastOps(), nullptr);
}

// Stores into a local holding a struct, and of a struct into a local
// holding something else, both ways: the struct over a struct, a real or a
// text over it, it over a text; what the local holds after each is read
// back through the general way's reports as well.
TEST_F(VMCompactSelfTest, StoresOverLocalsHoldingStructsGiveWhatTheWordsGive) {
    const std::string member = PushVar(-9, Id("vx"));  // (of the struct on top)
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a struct over itself, in a loop",
         ".locals 2\n" + SetLocal(1, "0") + "top:\n" + PushSelf("record") + StoreLocal(0) + PushLocal(1) +
             "push.d 1\nadd.d.v\n" + StoreLocal(1) + PushLocal(1) + "push.d 5\nset.d.v lt\nbt top\n" +
             PushLocal(0) + member + "ret.v\n"},
        {"a real over a struct", ".locals 1\n" + PushSelf("record") + StoreLocal(0) + "push.d 4\nconv.d.v\n" +
                                     StoreLocal(0) + PushLocal(0) + "ret.v\n"},
        {"a raw real over a struct", ".locals 1\n" + PushSelf("record") + StoreLocal(0) + "push.d 4\n" +
                                         PopVar(kLocal, 0, VM_TYPE_DOUBLE) + PushLocal(0) + "ret.v\n"},
        {"a text over a struct", ".locals 1\n" + PushSelf("record") + StoreLocal(0) + "push.s \"ab\"\nconv.s.v\n" +
                                     StoreLocal(0) + PushLocal(0) + "ret.v\n"},
        {"a struct over a text", ".locals 1\npush.s \"ab\"\nconv.s.v\n" + StoreLocal(0) + PushSelf("record") +
                                     StoreLocal(0) + PushLocal(0) + member + "ret.v\n"},
        {"an array over a struct", ".locals 1\n" + PushSelf("record") + StoreLocal(0) + "push.d 1\npushi 0\n" +
                                       PopVar(kLocal, 0, VM_TYPE_DOUBLE) + PushLocal(0) + "ret.v\n"},
    };
    for (const auto& [name, source] : cases) {
        SCOPED_TRACE(name);
        Outcome outcomes[2];
        for (bool compact : {false, true}) {
            ZMObjectBase* self = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
            ZMObjectBase* record = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
            record->AddReal("vx", 3, 0);
            RValue* slot = self->GetOwnVarRef(Id("record"));
            slot->obj = record;
            slot->flags = 0;
            slot->kind = VALUE_OBJECT;
            AssembledProgram built("gml_Script_compact_struct_stores", source);
            ASSERT_NE(built.buffer, nullptr);
            VM_SetFastFormDisabled(!compact);
            outcomes[compact] = RunOn(built.buffer.get(), self);
            VM_SetFastFormDisabled(false);
        }
        EXPECT_EQ(outcomes[1].error, outcomes[0].error);
        EXPECT_EQ(outcomes[1].kind, outcomes[0].kind);
        EXPECT_EQ(outcomes[1].real, outcomes[0].real);
        EXPECT_EQ(outcomes[1].text, outcomes[0].text);
    }
}

// A member of the struct on the stack (the stack-top code in the operand's
// word, or popped from above the struct), both ways: reals, a text, a
// member never set, another code popped, a number or undefined for the
// struct, and an instance whose built-in's id is read (its getter).
TEST_F(VMCompactSelfTest, MembersOfTheStructOnTheStackGiveWhatTheWordsGive) {
    BuiltinVariable_Add("x", &Getter, nullptr);
    BuiltinVariable_MarkInstanceEnd();
    const int32_t x = BuiltinVariable_Find("x");
    const auto popped = [](int32_t id) {
        return Word(VM_MakeWord(VM_OP_PUSH, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE, 0)) +
               Word((uint32_t(id) & VM_VARREF_ID_MASK) | VM_VARREF_NO_INDEX);
    };
    const std::string record = PushSelf("record");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"the code in the word", record + PushVar(-9, Id("vx")) + record + PushVar(-9, x) + "add.v.v\nret.v\n"},
        {"the code popped", record + "pushi -9\n" + popped(Id("vx")) + record + "pushi -9\n" + popped(x) +
                                "add.v.v\nret.v\n"},
        {"a text member", record + PushVar(-9, Id("s")) + "ret.v\n"},
        {"a member never set", record + PushVar(-9, Id("missing")) + "ret.v\n"},
        {"self's code popped", record + "pushi -1\n" + popped(Id("vx")) + "popz.v\nret.v\n"},
        {"a number for the struct", "push.d 3\nconv.d.v\n" + PushVar(-9, Id("vx")) + "ret.v\n"},
        {"undefined for the struct", PushSelf("missing_too") + PushVar(-9, Id("vx")) + "ret.v\n"},
        {"an instance's built-in", PushSelf("instance") + PushVar(-9, x) + PushSelf("instance") +
                                       PushVar(-9, Id("a")) + "add.v.v\nret.v\n"},
    };
    int32_t object = 70;
    for (const auto& [name, source] : cases) {
        SCOPED_TRACE(name);
        Outcome outcomes[2];
        for (bool compact : {false, true}) {
            ZMObjectBase* self = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
            ZMObjectBase* held = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
            held->AddReal("vx", 3, 0);
            held->AddReal("x", 4, 0);
            held->AddString("s", "text", 0);
            self->AddReal("vx", 100, 0);
            ZMObjectBase* instance = Taught(object++);
            RValue_InitReal(instance->GetOwnVarRef(x), 10);  // (not what the built-in's id reads)
            for (const auto& [member, value] : {std::pair{"record", held}, std::pair{"instance", instance}}) {
                RValue* slot = self->GetOwnVarRef(Id(member));
                slot->obj = value;
                slot->flags = 0;
                slot->kind = VALUE_OBJECT;
            }
            AssembledProgram built("gml_Script_compact_stack_members", source);
            ASSERT_NE(built.buffer, nullptr);
            VM_SetFastFormDisabled(!compact);
            outcomes[compact] = RunOn(built.buffer.get(), self);
            VM_SetFastFormDisabled(false);
        }
        EXPECT_EQ(outcomes[1].error, outcomes[0].error);
        EXPECT_EQ(outcomes[1].kind, outcomes[0].kind);
        EXPECT_EQ(outcomes[1].real, outcomes[0].real);
        EXPECT_EQ(outcomes[1].text, outcomes[0].text);
    }
}

// neg.v of a variable: a real negated where it lies (signed zero, NaN and
// infinities as the general rules give them); other kinds and raw items
// take the general way.
TEST_F(VMCompactFormTest, NegationGivesWhatTheWordsGive) {
    const std::vector<std::string> operands = {
        "push.d 2.5\nconv.d.v\n", "push.d 0\nconv.d.v\n", "push.d -0\nconv.d.v\n", "push.d nan\nconv.d.v\n",
        "push.d inf\nconv.d.v\n", "push.i 7\nconv.i.v\n", "push.b true\nconv.b.v\n", "push.s \"3\"\nconv.s.v\n",
        "push.s \"three\"\nconv.s.v\n"};
    for (const std::string& operand : operands) {
        SCOPED_TRACE(operand);
        RunBoth(operand + "neg.v\nret.v\n");
        // The sign of a zero shows in a quotient.
        RunBoth("push.d 1\nconv.d.v\n" + operand + "neg.v\ndiv.v.v\nret.v\n");
        // The result is still a variable item.
        RunBoth(operand + "neg.v\npopz.v\npush.d 1\nret.d\n");
    }
    EXPECT_EQ(RunBoth("push.d 2.5\nneg.d\nret.d\n").real, -2.5);
    EXPECT_EQ(RunBoth("push.d 1\nconv.d.v\npush.d 0\nconv.d.v\nneg.v\ndiv.v.v\nret.v\n").real, -INFINITY);
    EXPECT_NE(RunBoth("neg.v\nret.v\n").error, "") << "a negation of an empty stack is refused";
}

// A local holding a struct is pushed as the general read pushes it: the
// same struct (a copy of the reference), its members read and stored
// through either local; a local holding no struct or an undefined value
// goes the general way.
TEST_F(VMCompactSelfTest, LocalsHoldingStructsArePushedAsTheWordsPushThem) {
    constexpr int32_t kStackTop = -9;  // the struct pushed just before is the target
    const int32_t vx = Id("vx");
    const std::string source =
        ".locals 3\n" + PushSelf("record") + StoreLocal(0) + PushLocal(0) + StoreLocal(1) + "push.d 7\n" +
        PushLocal(1) + PopVar(kStackTop, vx, VM_TYPE_DOUBLE) + PushLocal(0) + PushVar(kStackTop, vx) + PushLocal(1) +
        PushVar(kStackTop, vx) + "add.v.v\n" + PushLocal(2) + "popz.v\nret.v\n";
    for (const bool unsetThird : {false, true}) {
        Outcome outcomes[2];
        for (bool compact : {false, true}) {
            ZMObjectBase* self = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
            ZMObjectBase* record = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
            record->AddReal("vx", 1, 0);
            RValue* slot = self->GetOwnVarRef(Id("record"));
            slot->obj = record;
            slot->flags = 0;
            slot->kind = VALUE_OBJECT;
            const std::string program = unsetThird ? source : ".locals 3\n" + PushSelf("record") + StoreLocal(2) +
                                                                  source.substr(std::string(".locals 3\n").size());
            AssembledProgram built("gml_Script_compact_struct_locals", program);
            ASSERT_NE(built.buffer, nullptr);
            VM_SetFastFormDisabled(!compact);
            outcomes[compact] = RunOn(built.buffer.get(), self);
            VM_SetFastFormDisabled(false);
            EXPECT_EQ(record->FindOwnVar(vx)->real, 7);
        }
        EXPECT_EQ(outcomes[1].error, outcomes[0].error);
        EXPECT_EQ(outcomes[1].real, outcomes[0].real);
        if (!unsetThird) EXPECT_EQ(outcomes[1].real, 14);
        else EXPECT_NE(outcomes[1].error, "") << "the unset local is still reported";
    }
}

// A local holding a value that owns nothing (a handle, whole numbers, a
// truth, undefined, null) is pushed as the words push it: the same kind,
// flags and bits, once pushed whole and once as an operand of a sum.
TEST_F(VMCompactFormTest, LocalsHoldingPlainValuesArePushedAsTheWordsPushThem) {
    RValue ref, int32, int64, truth, undefined, null;
    RValue_InitRef(&ref, 0x01000005u);
    RValue_InitInt32(&int32, -7);
    RValue_InitInt64(&int64, int64_t{1} << 40);
    RValue_InitBool(&truth, 1);
    RValue_InitUndefined(&undefined);
    null.v64 = 0;
    null.flags = 0;
    null.kind = VALUE_NULL;
    const std::pair<const char*, RValue> values[] = {{"handle", ref},       {"int32", int32},
                                                     {"int64", int64},      {"truth", truth},
                                                     {"undefined", undefined}, {"null", null}};
    const std::string whole = ".locals 1\n" + Arg(0) + StoreLocal(0) + PushLocal(0) + "ret.v\n";
    const std::string summed = ".locals 1\n" + Arg(0) + StoreLocal(0) + PushLocal(0) + "push.d 1\nconv.d.v\nadd.v.v\nret.v\n";
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        m_args.assign(1, value);
        RunBoth(summed);
        RValue results[2];
        for (bool compact : {false, true}) {
            AssembledProgram program("gml_Script_compact", whole);
            ASSERT_NE(program.buffer, nullptr);
            RValue_InitUnset(&results[compact]);
            VM_SetFastFormDisabled(!compact);
            EXPECT_EQ(ReportOf([&] {
                          VM_Execute(program.buffer.get(), nullptr, nullptr, &results[compact], 1, m_args.data());
                      }),
                      "");
            VM_SetFastFormDisabled(false);
        }
        EXPECT_EQ(results[1].kind, results[0].kind);
        EXPECT_EQ(results[1].flags, results[0].flags);
        EXPECT_EQ(results[1].v64, results[0].v64);
        EXPECT_EQ(results[1].kind, value.kind);
        EXPECT_EQ(results[1].v64, value.v64);
        m_args.clear();
    }
}

}  // namespace
