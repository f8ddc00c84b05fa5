// The interpreter's short cuts for plain numbers: real arithmetic and
// comparisons of raw and variable items, reads and stores of locals holding
// reals, and argument reads after the builtin table is rebuilt. Each must
// give what the general rules give, and leave everything else to them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/interpreter_seams.h"
#include "tests/support/assembled_program.h"
#include "tests/support/value_fixture.h"

namespace {

struct Program : AssembledProgram {
    explicit Program(const std::string& source) : AssembledProgram("gml_Script_fast", source) {}
};

std::string Word(uint32_t w) {
    char text[32];
    std::snprintf(text, sizeof text, "word 0x%08X\n", w);
    return text;
}
constexpr int32_t kLocal = -7, kArguments = -15;
std::string PushVar(int32_t code, int32_t id, bool indexed = false) {
    return Word(VM_MakeWord(VM_OP_PUSH, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE, uint16_t(code))) +
           Word((uint32_t(id) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE | (indexed ? 0 : VM_VARREF_NO_INDEX));
}
std::string PopVar(int32_t code, int32_t id, uint32_t valueType, bool indexed = false) {
    return Word(VM_MakeWord(VM_OP_POP, VM_TYPE_VARIABLE, valueType, uint16_t(code))) +
           Word((uint32_t(id) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE | (indexed ? 0 : VM_VARREF_NO_INDEX));
}

bool Getter(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitReal(result, -1);
    return true;
}

class VMFastPathTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        BuiltinVariable_Clear();
        Variable_InitTables(0, 0, 0);
        JS_InitObjectModel();
        GC_CreateRoots(8);
        AddArgumentBuiltins(0);
        m_savedSeams.Save();
        m_programStrings.emplace();
    }
    void TearDown() override {
        m_savedSeams.Restore();
        m_programStrings.reset();
        RValue_FreeIfNeeded(&m_result);
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        BuiltinVariable_Clear();
        ValueTest::TearDown();
        Value_ResetState();
        Value_State().indexError.set = false;
    }
    // The builtin window and the argument family, after `padding` other builtins.
    static void AddArgumentBuiltins(int padding) {
        for (int k = 0; k < padding; ++k) BuiltinVariable_Add(("pad" + std::to_string(k)).c_str(), &Getter, nullptr);
        BuiltinVariable_Add("argument_relative", &Getter, nullptr);
        BuiltinVariable_Add("argument", &Getter, nullptr);
        for (int k = 0; k < 16; ++k) BuiltinVariable_Add(("argument" + std::to_string(k)).c_str(), &Getter, nullptr);
    }
    // Runs `source`; the error it reported ("" when none).
    std::string Run(const std::string& source) {
        RValue_FreeIfNeeded(&m_result);
        RValue_InitUnset(&m_result);
        Program program(source);
        if (program.buffer == nullptr) return "<no buffer>";
        return ReportOf([&] {
            VM_Execute(program.buffer.get(), nullptr, nullptr, &m_result, int32_t(m_args.size()),
                       m_args.empty() ? nullptr : m_args.data());
        });
    }
    double Number() const { return RValue_Kind(&m_result) == VALUE_REAL ? m_result.real : std::nan(""); }

    InterpreterSeams m_savedSeams;
    std::vector<RValue> m_args;
    RValue m_result{};
    std::optional<AssembledProgramStrings> m_programStrings;
};

// The result is a variable item exactly when an operand was one: a typed
// popz of the other kind would be refused.
TEST_F(VMFastPathTest, RealArithmeticKeepsTheItemKindOfItsOperands) {
    struct Case {
        const char* operands;
        const char* op;
        const char* resultType;  // the type a popz of the result must name
        double value;
    };
    const Case cases[] = {
        {"push.d 1.5\npush.d 2\n", "add.d.d", "d", 3.5},
        {"push.d 1.5\nconv.d.v\npush.d 2\n", "sub.d.v", "v", -0.5},
        {"push.d 1.5\npush.d 2\nconv.d.v\n", "mul.v.d", "v", 3},
        {"push.d 1\nconv.d.v\npush.d 4\nconv.d.v\n", "div.v.v", "v", 0.25},
        {"push.d 1\npush.d 0\n", "div.d.d", "d", INFINITY},
        {"push.d -1\nconv.d.v\npush.d 0\n", "div.d.v", "v", -INFINITY},
        // Not plain reals: the general rules (a boolean variable reads as a real).
        {"push.b true\nconv.b.v\npush.d 2\n", "add.d.v", "v", 3},
        {"push.i 7\nconv.i.v\npush.d 2\n", "rem.d.v", "v", 3},
        {"push.d 7\npush.d 2\n", "rem.d.d", "d", 3},
        {"push.d -7\nconv.d.v\npush.d 3\n", "mod.d.v", "v", -1},
        {"push.d 7.5\npush.d -2\n", "mod.d.d", "d", 1.5},
        {"push.d 5\npush.d inf\nconv.d.v\n", "mod.v.d", "v", 5},
        // A mod of a boolean goes the general way too.
        {"push.b true\nconv.b.v\npush.d 2\n", "mod.d.v", "v", 1},
    };
    for (const Case& c : cases) {
        const std::string compute = std::string(c.operands) + c.op + "\n";
        SCOPED_TRACE(compute);
        EXPECT_EQ(Run(compute + "ret.v\n"), "");
        EXPECT_EQ(Number(), c.value);
        EXPECT_EQ(Run(compute + "popz." + c.resultType + "\npush.d 1\nret.d\n"), "");
        const std::string other = c.resultType[0] == 'v' ? "d" : "v";
        EXPECT_NE(Run(compute + "popz." + other + "\npush.d 1\nret.d\n"), "");
    }
}

// mod of plain reals: the dividend's sign on a zero remainder, NaN for an
// infinite dividend, and a divisor near zero refused with the general error.
TEST_F(VMFastPathTest, RealModMatchesTheGeneralRules) {
    EXPECT_EQ(Run("push.d -4\nconv.d.v\npush.d 2\nmod.d.v\nret.v\n"), "");
    EXPECT_EQ(Number(), 0.0);
    EXPECT_TRUE(std::signbit(Number()));
    EXPECT_EQ(Run("push.d inf\nconv.d.v\npush.d 2\nmod.d.v\nret.v\n"), "");
    EXPECT_TRUE(std::isnan(Number()));
    for (const char* divisor : {"0", "-0", "1e-11", "-5e-11"}) {
        SCOPED_TRACE(divisor);
        EXPECT_EQ(Run(std::string("push.d 1\nconv.d.v\npush.d ") + divisor + "\nmod.d.v\nret.v\n"),
                  "DoMod :: Divide by zero");
        EXPECT_EQ(Run(std::string("push.d 1\npush.d ") + divisor + "\nconv.d.v\nmod.v.d\nret.v\n"),
                  "DoMod :: Divide by zero");
    }
    EXPECT_EQ(Run("push.d 1\npush.d 1e-10\nmod.d.d\nret.v\n"), "");
    EXPECT_EQ(Number(), std::fmod(1.0, 1e-10));
}

TEST_F(VMFastPathTest, VariableRealComparisonsFollowTheEpsilonAndNaNRules) {
    struct Case {
        const char* left;
        const char* right;
        const char* kind;
        bool expected;
    };
    const Case cases[] = {
        {"1", "2", "lt", true},          {"2", "2.000001", "eq", true}, {"2", "2.000001", "lt", false},
        {"2", "2.001", "le", true},      {"3", "2", "gt", true},        {"nan", "nan", "eq", false},
        {"nan", "nan", "ne", true},      {"nan", "1", "lt", false},     {"nan", "1", "ne", false},
        {"inf", "inf", "eq", true},      {"1", "inf", "lt", true},   {"inf", "1", "ge", true},
    };
    for (const Case& c : cases) {
        // Both variables, and a variable left against a raw right.
        const std::string forms[] = {
            std::string("push.d ") + c.left + "\nconv.d.v\npush.d " + c.right + "\nconv.d.v\nset.v.v " + c.kind + "\n",
            std::string("push.d ") + c.left + "\nconv.d.v\npush.d " + c.right + "\nset.d.v " + c.kind + "\n",
        };
        for (const std::string& form : forms) {
            SCOPED_TRACE(form);
            EXPECT_EQ(Run(form + "ret.b\n"), "");
            ASSERT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_BOOL));
            EXPECT_EQ(m_result.real != 0, c.expected);
        }
    }
    // A real against a text still goes through the text rules.
    EXPECT_EQ(Run("push.d 1\nconv.d.v\npush.s \"abc\"\nset.s.v lt\nret.b\n"), "unable to convert string \"abc\" to float");
}

// bt and bf on a boolean or int condition, and a real condition refused.
TEST_F(VMFastPathTest, BranchesTakeBooleanAndIntConditions) {
    struct Case {
        const char* condition;
        const char* branch;
        double value;  // 1: taken, 2: fell through
    };
    const Case cases[] = {
        {"push.b true\n", "bt", 1},  {"push.b true\n", "bf", 2},  {"push.b false\n", "bt", 2},
        {"push.b false\n", "bf", 1}, {"push.i -3\n", "bt", 1},    {"push.i 0\n", "bt", 2},
        {"push.i 0\n", "bf", 1},     {"push.d 1\npush.d 2\nset.d.d lt\n", "bt", 1},
        {"push.d 2\nconv.d.v\npush.d 1\nset.d.v lt\n", "bt", 2},
    };
    for (const Case& c : cases) {
        const std::string source =
            std::string(c.condition) + c.branch + " taken\npush.d 2\nret.d\ntaken:\npush.d 1\nret.d\n";
        SCOPED_TRACE(source);
        EXPECT_EQ(Run(source), "");
        EXPECT_EQ(Number(), c.value);
    }
    EXPECT_EQ(Run("push.d 1\nbt taken\npush.d 2\nret.d\ntaken:\npush.d 1\nret.d\n"),
              "bt :: condition of type double");
    EXPECT_EQ(Run("bf taken\ntaken:\npush.d 1\nret.d\n"), "bf :: stack underflow");
}

TEST_F(VMFastPathTest, LocalsHoldingRealsAndOtherKinds) {
    struct Case {
        const char* name;
        std::string source;
        double value;  // NaN: the result is the text "ab"
    };
    const Case cases[] = {
        {"real stored raw, read back", "push.d 4\n" + PopVar(kLocal, 0, VM_TYPE_DOUBLE) + PushVar(kLocal, 0), 4},
        {"real variable stored", "push.d 5\nconv.d.v\n" + PopVar(kLocal, 0, VM_TYPE_VARIABLE) + PushVar(kLocal, 0), 5},
        {"text replaced by a real",
         "push.s \"ab\"\nconv.s.v\n" + PopVar(kLocal, 0, VM_TYPE_VARIABLE) + "push.d 6\n" +
             PopVar(kLocal, 0, VM_TYPE_DOUBLE) + PushVar(kLocal, 0),
         6},
        {"real replaced by a text",
         "push.d 6\n" + PopVar(kLocal, 0, VM_TYPE_DOUBLE) + "push.s \"ab\"\nconv.s.v\n" +
             PopVar(kLocal, 0, VM_TYPE_VARIABLE) + PushVar(kLocal, 0),
         std::nan("")},
        {"array local replaced by a real",
         "push.d 1\npushi 3\n" + PopVar(kLocal, 1, VM_TYPE_DOUBLE, true) + PushVar(kLocal, 1) +
             PopVar(kLocal, 0, VM_TYPE_VARIABLE) + "push.d 2\n" + PopVar(kLocal, 1, VM_TYPE_DOUBLE) +
             PushVar(kLocal, 1),
         2},
        {"int stored into a real local",
         "push.d 1\n" + PopVar(kLocal, 0, VM_TYPE_DOUBLE) + "push.i 9\n" + PopVar(kLocal, 0, VM_TYPE_INT) +
             PushVar(kLocal, 0),
         9},
        {"loop over two locals",
         "push.d 0\n" + PopVar(kLocal, 0, VM_TYPE_DOUBLE) + "push.d 0\n" + PopVar(kLocal, 1, VM_TYPE_DOUBLE) +
             "top:\n" + PushVar(kLocal, 1) + "push.d 100\nset.d.v lt\nbf done\n" + PushVar(kLocal, 0) +
             PushVar(kLocal, 1) + "add.v.v\n" + PopVar(kLocal, 0, VM_TYPE_VARIABLE) + PushVar(kLocal, 1) +
             "push.d 1\nadd.d.v\n" + PopVar(kLocal, 1, VM_TYPE_VARIABLE) + "b top\ndone:\n" + PushVar(kLocal, 0),
         4950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(".locals 2\n" + c.source + "ret.v\n"), "");
        if (std::isnan(c.value)) {
            ASSERT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_STRING));
            EXPECT_STREQ(m_result.str->Text(), "ab");
        } else {
            EXPECT_EQ(Number(), c.value);
        }
    }
    // A stored int keeps its own kind; an unset local is still reported.
    EXPECT_EQ(Run(".locals 1\npush.l 3\n" + PopVar(kLocal, 0, VM_TYPE_LONG) + PushVar(kLocal, 0) + "ret.v\n"), "");
    EXPECT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_INT64));
    EXPECT_NE(Run(".locals 1\n" + PushVar(kLocal, 0) + "ret.v\n").find("not set before reading it."), std::string::npos);
    EXPECT_NE(Run(".locals 1\n" + PopVar(kLocal, 0, VM_TYPE_DOUBLE) + "push.d 1\nret.d\n"), "")
        << "a store from an empty stack is refused";
}

// Argument ids are looked up by name; a table rebuilt with other ids must
// not leave reads on the old ones.
TEST_F(VMFastPathTest, ArgumentsFollowTheBuiltinTableWhenItIsRebuilt) {
    m_args.resize(3);
    for (int k = 0; k < 3; ++k) RValue_InitReal(&m_args[size_t(k)], 10.0 * (k + 1));
    for (int padding : {0, 5, 2}) {
        SCOPED_TRACE(padding);
        BuiltinVariable_Clear();
        AddArgumentBuiltins(padding);
        const int32_t argument0 = BuiltinVariable_Find("argument0");
        const int32_t argument = BuiltinVariable_Find("argument");
        EXPECT_EQ(Run(PushVar(kArguments, argument0 + 2) + "ret.v\n"), "");
        EXPECT_EQ(Number(), 30);
        EXPECT_EQ(Run("pushi 1\n" + PushVar(kArguments, argument, true) + "ret.v\n"), "");
        EXPECT_EQ(Number(), 20);
    }
}

}  // namespace
