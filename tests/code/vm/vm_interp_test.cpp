// The interpreter: constants, operators, comparisons, conversions, branches
// and return, run from assembled code entries; damaged programs are reported.
#include "engine/code/vm/vm_interp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/vm/vm_buffer.h"
#include "tests/support/assembled_program.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/bytecode_assembler.h"

namespace {

// One assembled program of this file's test script.
struct Program : AssembledProgram {
    // Every program run through this type carries the name gml_Script_test, which the expected
    // error texts below repeat after "at" or "in".
    explicit Program(const std::string& source) : AssembledProgram("gml_Script_test", source) {}
};

class VMInterpTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        m_programStrings.emplace();
    }
    // Undoes SetUp in reverse. `result` may still hold a string from the last Run, so it is freed
    // while the base fixture is still set up.
    void TearDown() override {
        m_programStrings.reset();
        RValue_FreeIfNeeded(&result);
        ValueTest::TearDown();
    }
    // Runs `source`; the error it reported ("" when none).
    std::string Run(const std::string& source) {
        // Run is called many times in one test, so the last result is freed first and then marked
        // unset. A program that returns nothing can't pass on the value of the case before it.
        RValue_FreeIfNeeded(&result);
        RValue_InitUnset(&result);
        Program program(source);
        // A source that gives no buffer returns a text that isn't empty, so a check against ""
        // fails instead of the next line reading through null.
        if (program.buffer == nullptr) return "<no buffer>";
        // Only the report is kept; what VM_Execute returns is dropped. `program` ends with this
        // function while callers read `result` afterwards, so a returned value has to outlive the
        // buffer it came from.
        return ReportOf([&] { VM_Execute(program.buffer.get(), nullptr, nullptr, &result, 0, nullptr); });
    }
    RValue result{};
    std::optional<AssembledProgramStrings> m_programStrings;
};

struct Case {
    const char* source;
    uint32_t kind;
    // A double holds whole numbers exactly up to 2^53, so the int64 cases, such as 1099511627776
    // (2^40), lose nothing on the way through it.
    double number;     // real, int32, int64, bool payloads
    const char* text;  // string results
};

// The kind is checked first because it decides which payload field is read. A failed ASSERT leaves
// only this helper; the caller's loop goes on to its next case.
void ExpectResult(const RValue& r, const Case& c) {
    ASSERT_EQ(RValue_Kind(&r), c.kind);
    switch (c.kind) {
        // A boolean keeps its payload in `real`, and it is compared as a number rather than as
        // true or false: negating a variable that holds true is expected to give a boolean of -1.
        case VALUE_REAL: case VALUE_BOOL:
            // NaN is unequal to itself, so an ordinary comparison would fail even on the right
            // answer.
            if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(r.real));
            else EXPECT_DOUBLE_EQ(r.real, c.number);
            break;
        case VALUE_INT32: EXPECT_EQ(r.v32, int32_t(c.number)); break;
        case VALUE_INT64: EXPECT_EQ(r.v64, int64_t(c.number)); break;
        case VALUE_STRING: EXPECT_STREQ(r.str->Text(), c.text); break;
        default: FAIL() << "unexpected kind";
    }
}

// mod of two reals: fmod's remainder, its sign the dividend's (zero too),
// NaN for infinite dividends, the dividend for infinite divisors.
TEST_F(VMInterpTest, RealModKeepsTheDividendsSignAndTheLibrarysSpecialValues) {
    // The operands are texts because they are pasted into the assembler source, which lets a case
    // spell "-0", "inf" and "nan" directly.
    struct ModCase {
        const char* left;
        const char* right;
        double want;
    };
    // 9007199254740993 is 2^53 + 1, which a double can't hold. It rounds to 9007199254740992, so
    // the wanted remainder by 10 is 2 and not 3; the case expects the assembler to round as the
    // C++ literal does.
    const ModCase cases[] = {
        {"-7", "3", -1.0},   {"7", "-3", 1.0},    {"-4", "2", -0.0},  {"-0", "5", -0.0},
        {"4", "-2", 0.0},    {"7.5", "-2", 1.5},  {"-7.5", "2", -1.5}, {"1e300", "7", std::fmod(1e300, 7.0)},
        {"9007199254740993", "10", std::fmod(9007199254740993.0, 10.0)},
        {"123456789012", "2147483647", std::fmod(123456789012.0, 2147483647.0)},
        {"5", "inf", 5.0},   {"-5", "-inf", -5.0}, {"inf", "3", NAN},   {"nan", "3", NAN},
    };
    for (const ModCase& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " mod " + c.right);
        const std::string source = std::string("push.d ") + c.left + "\npush.d " + c.right + "\nmod.d.d\nret.d\n";
        ASSERT_EQ(Run(source), "");
        ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
        if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isnan(result.real));
        } else {
            EXPECT_EQ(result.real, c.want);
            // -0.0 == 0.0 is true, so the line above can't tell the two zeros apart. For -4 mod 2
            // the sign bit is what shows that the zero is negative.
            EXPECT_EQ(std::signbit(result.real), std::signbit(c.want));
        }
    }
}

// The ret suffix names the type of the item being returned, and the result's kind follows it.
// -3000000000 lies below the int32 range, so a long cut to 32 bits would show.
TEST_F(VMInterpTest, ConstantsOfEveryTypeComeBack) {
    const Case cases[] = {
        {"push.d 1.5\nret.d\n", VALUE_REAL, 1.5, nullptr},
        {"push.f 2.5\nret.f\n", VALUE_REAL, 2.5, nullptr},
        {"push.i -7\nret.i\n", VALUE_INT32, -7, nullptr},
        {"push.l -3000000000\nret.l\n", VALUE_INT64, -3000000000.0, nullptr},
        {"push.b true\nret.b\n", VALUE_BOOL, 1, nullptr},
        {"push.s \"hi\"\nret.s\n", VALUE_STRING, 0, "hi"},
        {"pushi -2\nret.i\n", VALUE_INT32, -2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Run(c.source), "");
        ExpectResult(result, c);
    }
}

TEST_F(VMInterpTest, NothingPushedLeavesTheResultAlone) {
    // popz drops the 3 and the program then ends without a ret. VM_Execute still returns true, and
    // the caller's 42 must survive untouched.
    Program program("push.i 3\npopz.i\n");
    RValue r;
    RValue_InitReal(&r, 42);
    EXPECT_TRUE(VM_Execute(program.buffer.get(), nullptr, nullptr, &r, 0, nullptr));
    EXPECT_EQ(RValue_Kind(&r), VALUE_REAL);
    EXPECT_EQ(r.real, 42);
    // exit discards what is left.
    Program exits("push.s \"x\"\nexit.i\n");
    EXPECT_TRUE(VM_Execute(exits.buffer.get(), nullptr, nullptr, &r, 0, nullptr));
    EXPECT_EQ(r.real, 42);
}

// The suffixes name the right operand first and the left second, the reverse of the push order. In
// "push.l 10, push.i 3, sub.i.l" the int 3 is on top and is the right side, so the result is 10 -
// 3 = 7.
TEST_F(VMInterpTest, TypedArithmetic) {
    // Integer division truncates toward zero (-7 / 2 is -3), and the lowest int32 divided by -1
    // wraps to itself with remainder 0 instead of trapping. An int shift takes its count modulo
    // 32: 33 acts as 1, so 1 becomes 2. Reals lose their fraction before bitwise work: 6.9 and 3.2
    // give 6 & 3 = 2. rem is the whole quotient, mod the remainder: 7 rem 2 is 3. The two right
    // shifts of -8 differ in what enters at the top: the sign gives -4, a zero bit gives
    // 0x7FFFFFFC.
    const Case cases[] = {
        // Kind mixes: reals win, ints wrap, longs win over ints.
        {"push.i 2\npush.d 0.5\nadd.d.i\nret.d\n", VALUE_REAL, 2.5, nullptr},
        {"push.i 2147483647\npush.i 1\nadd.i.i\nret.i\n", VALUE_INT32, -2147483648.0, nullptr},
        {"push.i 5\npush.l 4000000000\nadd.l.i\nret.l\n", VALUE_INT64, 4000000005.0, nullptr},
        {"push.l 10\npush.i 3\nsub.i.l\nret.l\n", VALUE_INT64, 7, nullptr},
        {"push.i 6\npush.i 7\nmul.i.i\nret.i\n", VALUE_INT32, 42, nullptr},
        {"push.d 1\npush.d 0\ndiv.d.d\nret.d\n", VALUE_REAL, INFINITY, nullptr},
        {"push.i -7\npush.i 2\ndiv.i.i\nret.i\n", VALUE_INT32, -3, nullptr},
        {"push.i -2147483648\npush.i -1\ndiv.i.i\nret.i\n", VALUE_INT32, -2147483648.0, nullptr},
        {"push.d 7\npush.d 2\nrem.d.d\nret.d\n", VALUE_REAL, 3, nullptr},
        {"push.d 7.5\npush.d 2\nmod.d.d\nret.d\n", VALUE_REAL, 1.5, nullptr},
        {"push.i -7\npush.i 3\nmod.i.i\nret.i\n", VALUE_INT32, -1, nullptr},
        {"push.i -2147483648\npush.i -1\nmod.i.i\nret.i\n", VALUE_INT32, 0, nullptr},
        // Bitwise and shifts.
        {"push.d 6.9\npush.d 3.2\nand.d.d\nret.d\n", VALUE_REAL, 2, nullptr},
        {"push.i 12\npush.i 10\nxor.i.i\nret.i\n", VALUE_INT32, 6, nullptr},
        {"push.b true\npush.b false\nor.b.b\nret.b\n", VALUE_BOOL, 1, nullptr},
        {"push.b true\npush.b true\nxor.b.b\nret.b\n", VALUE_BOOL, 0, nullptr},
        {"push.d 5\npush.b true\nand.b.d\nret.d\n", VALUE_REAL, 1, nullptr},
        {"push.i 1\npush.i 33\nshl.i.i\nret.i\n", VALUE_INT32, 2, nullptr},
        {"push.l 1\npush.i 40\nshl.i.l\nret.l\n", VALUE_INT64, 1099511627776.0, nullptr},
        {"push.i -8\npush.i 1\nshr.i.i\nret.i\n", VALUE_INT32, -4, nullptr},
        {"push.i -8\npush.i 1\nword 0x14228000\nret.i\n", VALUE_INT32, 0x7FFFFFFC, nullptr},
        // Strings: concatenation, number + text, repetition.
        {"push.s \"ab\"\npush.s \"cd\"\nadd.s.s\nret.s\n", VALUE_STRING, 0, "abcd"},
        {"push.d 1.5\npush.s \"2\"\nadd.s.d\nret.d\n", VALUE_REAL, 3.5, nullptr},
        {"push.i 1\npush.s \"0b101\"\nadd.s.i\nret.i\n", VALUE_INT32, 6, nullptr},
        {"push.i 3\npush.s \"ab\"\nmul.s.i\nret.s\n", VALUE_STRING, 0, "ababab"},
        {"push.i -1\npush.s \"ab\"\nmul.s.i\nret.s\n", VALUE_STRING, 0, ""},
        // A text operand of other operators is read as a number.
        {"push.s \"10\"\npush.i 4\nsub.i.s\nret.d\n", VALUE_REAL, 6, nullptr},
        // Unary.
        {"push.d 2.5\nneg.d\nret.d\n", VALUE_REAL, -2.5, nullptr},
        {"push.i 5\nnot.i\nret.i\n", VALUE_INT32, -6, nullptr},
        {"push.l 5\nneg.l\nret.l\n", VALUE_INT64, -5, nullptr},
        {"push.b false\nnot.b\nret.b\n", VALUE_BOOL, 1, nullptr},
        {"push.b true\nneg.b\nret.i\n", VALUE_INT32, -1, nullptr},
        {"push.s \"4\"\nneg.s\nret.v\n", VALUE_REAL, -4, nullptr},
        {"push.d 5.7\nnot.d\nret.d\n", VALUE_REAL, -6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Run(c.source), "");
        ExpectResult(result, c);
    }
}

TEST_F(VMInterpTest, VariableOperandsGiveVariableResultsOfTheResultKind) {
    // An int put into a variable becomes a real, so 4 + 3 comes back as real 7, while a long keeps
    // its kind and gives int64 7. Negating a variable boolean keeps the boolean kind with payload
    // -1, unlike neg.b, whose result is returned as an int.
    const Case cases[] = {
        {"push.i 4\nconv.i.v\npush.i 3\nadd.i.v\nret.v\n", VALUE_REAL, 7, nullptr},
        {"push.l 4\nconv.l.v\npush.i 3\nadd.i.v\nret.v\n", VALUE_INT64, 7, nullptr},
        {"push.s \"a\"\nconv.s.v\npush.s \"b\"\nadd.s.v\nret.v\n", VALUE_STRING, 0, "ab"},
        {"push.b true\nconv.b.v\nneg.v\nret.v\n", VALUE_BOOL, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Run(c.source), "");
        ExpectResult(result, c);
    }
}

TEST_F(VMInterpTest, Comparisons) {
    struct Cmp {
        const char* operands;  // pushes left then right
        const char* types;     // right.left
        const char* kind;
        bool expected;
    };
    // A text that isn't a number is simply unequal to a number under eq and ne, with no error;
    // ordering the two is an error, checked after the loop. NaN has its own pattern: it is "ne" to
    // another NaN but not to 1. The two-byte text starts with 0xC3, which is 195 unsigned and so
    // above "z" (122); as a signed byte it would be -61 and sort below.
    const Cmp cases[] = {
        {"push.d 1\npush.d 2\n", "d.d", "lt", true},
        {"push.d 1\npush.d 1.000001\n", "d.d", "eq", true},  // within the epsilon
        {"push.i 3\npush.l 3\n", "l.i", "ge", true},
        {"push.l 4000000000\npush.i 1\n", "i.l", "gt", true},
        {"push.i 2\npush.d 2.5\n", "d.i", "ne", true},
        {"push.d nan\npush.d nan\n", "d.d", "eq", false},
        {"push.d nan\npush.d nan\n", "d.d", "ne", true},
        {"push.d nan\npush.d 1\n", "d.d", "ne", false},
        {"push.d inf\npush.d inf\n", "d.d", "eq", true},
        {"push.s \"10\"\npush.i 10\n", "i.s", "eq", true},
        {"push.s \"abc\"\npush.i 10\n", "i.s", "eq", false},
        {"push.s \"abc\"\npush.i 10\n", "i.s", "ne", true},
        {"push.s \"abc\"\npush.s \"abd\"\n", "s.s", "lt", true},
        {"push.s \"\xC3\xA9\"\npush.s \"z\"\n", "s.s", "gt", true},  // unsigned bytes
        {"push.s \"x\"\npush.s \"x\"\n", "s.s", "eq", true},
        {"push.b true\npush.s \"true\"\n", "s.b", "eq", true},
    };
    for (const Cmp& c : cases) {
        const std::string source = std::string(c.operands) + "set." + c.types + " " + c.kind + "\nret.b\n";
        SCOPED_TRACE(source);
        EXPECT_EQ(Run(source), "");
        ASSERT_EQ(RValue_Kind(&result), VALUE_BOOL);
        EXPECT_EQ(result.real != 0, c.expected);
    }
    // A run-time error names the code the interpreter was running.
    EXPECT_EQ(Run("push.s \"abc\"\npush.i 10\nset.i.s lt\nret.b\n"),
              "unable to convert string \"abc\" to int64\nat gml_Script_test");
    // The type in the message follows the numeric operand: a text ordered against an int is
    // converted to int64, against a double to float. Here the text is on the right, and it fails
    // the same way.
    EXPECT_EQ(Run("push.d 1\npush.s \"abc\"\nset.s.d lt\nret.b\n"),
              "unable to convert string \"abc\" to float\nat gml_Script_test");
}

TEST_F(VMInterpTest, Conversions) {
    // Real to int truncates toward zero (-2.7 gives -2). Long to int keeps the low 32 bits:
    // 4294967297 is 2^32 + 1, so 1 is left. Real to boolean doesn't truncate first, or 0.6 would
    // become false.
    const Case cases[] = {
        {"push.s \"0b101\"\nconv.s.i\nret.i\n", VALUE_INT32, 5, nullptr},
        {"push.s \"2.5\"\nconv.s.d\nret.d\n", VALUE_REAL, 2.5, nullptr},
        {"push.d -2.7\nconv.d.i\nret.i\n", VALUE_INT32, -2, nullptr},
        {"push.l 4294967297\nconv.l.i\nret.i\n", VALUE_INT32, 1, nullptr},
        {"push.d 0.6\nconv.d.b\nret.b\n", VALUE_BOOL, 1, nullptr},
        {"push.i 0\nconv.i.b\nret.b\n", VALUE_BOOL, 0, nullptr},
        {"push.s \"TRUE\"\nconv.s.b\nret.b\n", VALUE_BOOL, 1, nullptr},
        {"push.d 0.5\nconv.d.s\nret.s\n", VALUE_STRING, 0, "0.5"},
        {"push.i -12\nconv.i.s\nret.s\n", VALUE_STRING, 0, "-12"},
        {"push.l 5000000000\nconv.l.s\nret.s\n", VALUE_STRING, 0, "5000000000"},
        {"push.b true\nconv.b.s\nret.s\n", VALUE_STRING, 0, "true"},
        {"push.i 7\nconv.i.v\nret.v\n", VALUE_REAL, 7, nullptr},
        {"push.l 7\nconv.l.v\nret.v\n", VALUE_INT64, 7, nullptr},
        {"push.s \"q\"\nconv.s.v\nconv.v.s\nret.s\n", VALUE_STRING, 0, "q"},
        {"push.s \"true\"\nconv.s.v\nconv.v.b\nret.b\n", VALUE_BOOL, 1, nullptr},
        {"push.d 3.9\nconv.d.v\nconv.v.i\nret.i\n", VALUE_INT32, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Run(c.source), "");
        ExpectResult(result, c);
    }
}

// Each path through a program returns a different value, so the result alone tells which way the
// branch went. The ret before a label matters: without it the path not taken would run on into the
// other one.
TEST_F(VMInterpTest, BranchesLoop) {
    // Sums 1..5 by counting down: the loop keeps its state on the stack
    // through conversions only (no variables in this slice).
    EXPECT_EQ(Run("push.b false\nbt skip\npush.i 1\nret.i\nskip:\npush.i 2\nret.i\n"), "");
    // bt with a false condition falls through to the next instruction.
    EXPECT_EQ(result.v32, 1);
    EXPECT_EQ(Run("push.b true\nbt skip\npush.i 1\nret.i\nskip:\npush.i 2\nret.i\n"), "");
    EXPECT_EQ(result.v32, 2);
    EXPECT_EQ(Run("b over\npush.i 1\nret.i\nover:\npush.i 3\nret.i\n"), "");
    EXPECT_EQ(result.v32, 3);
    EXPECT_EQ(Run("push.i 1\npush.i 2\nset.i.i gt\nbf no\npush.s \"yes\"\nret.s\nno:\npush.s \"no\"\nret.s\n"), "");
    // 1 gt 2 is false, so bf jumps to its label and the "yes" path is skipped.
    EXPECT_STREQ(result.str->Text(), "no");
}

TEST_F(VMInterpTest, RuntimeErrorsAreReported) {
    // rem drops the fractions of its operands, so a divisor of 0.5 counts as zero. Real mod treats
    // a tiny divisor such as 1e-11 as zero as well, while real division by 0 gives infinity
    // without an error. Repeating a text needs the count on the left: mul.s.i works, mul.i.s is
    // refused. For variables, adding a text and a real is refused outright, whereas subtracting
    // them first tries to read the text as a number.
    const std::pair<const char*, const char*> cases[] = {
        {"push.i 1\npush.i 0\ndiv.i.i\nret.i\n", "DoDiv :: Divide by zero"},
        {"push.l 1\npush.l 0\nrem.l.l\nret.l\n", "DoRem :: Divide by zero"},
        {"push.d 7.9\npush.d 0.5\nrem.d.d\nret.d\n", "DoRem :: Divide by zero"},
        {"push.d 1\npush.d 1e-11\nmod.d.d\nret.d\n", "DoMod :: Divide by zero"},
        {"push.i 1\npush.i 0\nmod.i.i\nret.i\n", "DoMod :: Divide by zero"},
        {"push.s \"ab\"\npush.i 3\nmul.i.s\nret.s\n", "DoMul :: Execution Error"},
        {"push.s \"ab\"\npush.i 3\nsub.i.s\nret.d\n", "unable to convert string \"ab\" to float"},
        {"push.b true\npush.i 3\nadd.i.b\nret.i\n", "DoAdd :: Execution Error"},
        {"push.s \"ab\"\nconv.s.v\npush.d 1\nconv.d.v\nadd.v.v\nret.v\n", "DoAdd :: Execution Error"},
        {"push.d 1\nconv.d.v\npush.s \"ab\"\nconv.s.v\nsub.v.v\nret.v\n", "unable to convert string \"ab\" to float"},
        {"push.s \"x\"\nconv.s.d\nret.d\n", "unable to convert string \"x\" to float"},
        {"push.s \"x\"\nconv.s.b\nret.b\n", "unable to convert string \"x\" to bool"},
    };
    // Each names the code the interpreter was running (no line information here).
    for (const auto& [source, message] : cases) {
        SCOPED_TRACE(source);
        EXPECT_EQ(Run(source), std::string(message) + "\nat gml_Script_test");
    }
}

TEST_F(VMInterpTest, BadProgramsAreReportedNotRun) {
    // Offsets count bytes. push.i takes 8 (a word and its operand) and push.d takes 12, so the add
    // in the last case sits at 12 + 8 = 20. That add.d.i wants a double on top because the right
    // operand comes first in its suffix, but the int was pushed last.
    const std::pair<const char*, const char*> cases[] = {
        {"add.i.i\nret.i\n", "Stack underflow at offset 0 in gml_Script_test"},
        {"push.i 1\nadd.i.i\nret.i\n", "Stack underflow at offset 8 in gml_Script_test"},
        {"popz.v\n", "Stack underflow at offset 0 in gml_Script_test"},
        {"push.d 1\nbt out\nout:\n", "bt :: condition of type double"},
        {"push.d 1\npush.i 1\nadd.d.i\nret.i\n", "Stack item is int where double was expected at offset 20 in gml_Script_test"},
    };
    for (const auto& [source, message] : cases) {
        SCOPED_TRACE(source);
        const std::string text = Run(source);
        // Only the start of the report is compared, so whatever follows the message is free to
        // differ. substr also copes with a report shorter than the message; the whole text is
        // printed on failure.
        EXPECT_EQ(text.substr(0, std::strlen(message)), message) << text;
    }
}

TEST_F(VMInterpTest, UnknownOpcodeReachedAtRunTimeIsReported) {
    // Preparation refuses unknown words, so the interpreter only meets one
    // when the words change under a prepared buffer.
    std::vector<uint8_t> words(8);
    // Both instructions are a single word, which puts the second one at byte offset 4. pushi needs
    // no operand word after it.
    const uint32_t program[2] = {VM_MakeWord(VM_OP_PUSHI, VM_TYPE_ERROR, 0, 0), VM_MakeWord(VM_OP_POPZ, VM_TYPE_INT, 0, 0)};
    std::memcpy(words.data(), program, 8);
    VMBuffer buffer(words.data(), uint32_t(words.size()), 0, 0, "gml_Script_bad");
    ASSERT_TRUE(buffer.Prepare());
    // The opcode is the top byte of a word, so with little-endian storage byte 7 is the opcode of
    // the second word. The change has to come after Prepare, which would otherwise refuse the
    // buffer.
    words[7] = 0x17;
    const std::string text = ReportOf([&] { EXPECT_FALSE(VM_Execute(&buffer, nullptr, nullptr, nullptr, 0, nullptr)); });
    EXPECT_EQ(text, "Unknown opcode 0x17 at offset 4\nat gml_Script_bad");
    buffer.ReleasePrepared();
}

TEST_F(VMInterpTest, DamagedCodeIsRefusedBeforeRunning) {
    const uint32_t word = 0x77000000u;
    VMBuffer buffer(reinterpret_cast<const uint8_t*>(&word), 4, 0, 0, "gml_Script_bad");
    // Nothing has prepared this buffer yet, so VM_Execute has to find the unknown word itself
    // before it runs anything, and it returns false.
    const std::string text = ReportOf([&] { EXPECT_FALSE(VM_Execute(&buffer, nullptr, nullptr, nullptr, 0, nullptr)); });
    EXPECT_NE(text.find("unknown opcode 0x77 at offset 0"), std::string::npos) << text;
}

TEST_F(VMInterpTest, DeepStackGrowsAndKeepsItems) {
    // 5000 pushes of a long (40000 bytes) exceed the first block; all come back in order.
    std::string source;
    for (int i = 0; i < 5000; ++i) source += "push.l " + std::to_string(i) + "\n";
    // Each add takes two items and leaves one, so 4999 of them reduce 5000 items to the single one
    // that ret.l needs.
    for (int i = 0; i < 4999; ++i) source += "add.l.l\n";
    source += "ret.l\n";
    EXPECT_EQ(Run(source), "");
    ASSERT_EQ(RValue_Kind(&result), VALUE_INT64);
    // The sum of 0 to 4999 is 12497500. An item lost or damaged while the block grew would change
    // it; a sum doesn't depend on order, which the stack tests below check item by item.
    EXPECT_EQ(result.v64, int64_t(4999) * 5000 / 2);
}

}  // namespace

namespace {

TEST(VMStack, GrowsInStepsAndKeepsItemsInOrder) {
    VMStack stack;
    EXPECT_EQ(stack.BlockSize(), VM_STACK_BLOCK_SIZE);
    for (int i = 0; i < 5000; ++i) {
        VMItem item;
        item.type = VM_TYPE_LONG;
        item.l = i;
        stack.Push(item);
    }
    // Longs take 8 bytes each with nothing between them, 40000 bytes in all.
    EXPECT_EQ(stack.Used(), 5000u * 8);
    EXPECT_EQ((stack.BlockSize() - VM_STACK_BLOCK_SIZE) % VM_STACK_GROW_STEP, 0u);
    // Growth must leave the headroom free above the used bytes, not merely make the last item fit.
    EXPECT_GE(stack.BlockSize(), stack.Used() + VM_STACK_HEADROOM);
    VMItem string;
    string.type = VM_TYPE_STRING;
    string.s = RefString::Create("left on the stack");  // released by the stack
    stack.Push(string);
    VMItem item;
    ASSERT_TRUE(stack.Pop(&item));
    EXPECT_EQ(item.type, VM_TYPE_STRING);
    // Push takes over the item's reference and Pop hands it back, so the same string can go round
    // again without a new reference. After the last Pop the reference is the caller's, hence the
    // release.
    stack.Push(item);
    stack.Pop(&item);
    VMItem_Release(&item);
    for (int i = 4999; i >= 0; --i) {
        ASSERT_TRUE(stack.Pop(&item));
        ASSERT_EQ(item.l, i);
    }
    EXPECT_FALSE(stack.Pop(&item));
    string.s = RefString::Create("freed with the stack");
    // This string is left on the stack on purpose: its reference is dropped when the stack is
    // destroyed at the end of the scope.
    stack.Push(string);
}

TEST(VMStack, ItemsOfFourBytesPastTheFirstTypeRecordKeepTheirTypes) {
    // Ints and booleans, the smallest items, until the block has grown three
    // times: more items than the first type record has room for (a push
    // tests only the block's room); each pops back as it went in.
    VMStack stack;
    const uint32_t target = VM_STACK_BLOCK_SIZE + 3 * VM_STACK_GROW_STEP;
    int32_t count = 0;
    // The loop ends on the observed block size rather than on a fixed number of items, so it still
    // covers three growth steps if the size constants change.
    while (stack.BlockSize() < target) {
        // Even counts go in as ints through the typed push and odd ones as booleans through the
        // general push. The pops can then work out the expected type from the index alone.
        if (count % 2 == 0) {
            stack.PushInt(count);
        } else {
            VMItem item;
            item.type = VM_TYPE_BOOL;
            item.i = 1;
            stack.Push(item);
        }
        ++count;
    }
    // The starting block size divided by 4 is the number of smallest items it could hold, so
    // passing it proves that the types were recorded beyond that first extent.
    EXPECT_GT(size_t(count), size_t(VM_STACK_BLOCK_SIZE / 4));
    EXPECT_EQ(stack.Depth(), size_t(count));
    for (int32_t n = count - 1; n >= 0; --n) {
        VMItem item;
        ASSERT_TRUE(stack.Pop(&item)) << n;
        ASSERT_EQ(item.type, n % 2 == 0 ? uint32_t(VM_TYPE_INT) : uint32_t(VM_TYPE_BOOL)) << n;
        if (n % 2 == 0) { ASSERT_EQ(item.i, n); }
    }
    EXPECT_EQ(stack.Depth(), 0u);
}

TEST(VMStack, TopAreVariablesLooksAtTheTopItemsAboveTheFloorOnly) {
    // Items from the bottom: variable, int, variable, variable. For each
    // floor and count the answer is whether `n` items lie above the floor
    // and every one of them is a variable (one item, the count a builtin
    // call mostly has, included).
    VMStack stack;
    RValue v;
    RValue_InitReal(&v, 1.0);
    stack.PushVariable(v);
    stack.PushInt(7);
    stack.PushVariable(v);
    stack.PushVariable(v);
    struct Case {
        size_t floor;
        uint32_t n;
        bool expected;
    };
    // With floor 0, a count of 3 reaches down to the int and fails, and 5 asks for more items than
    // there are. With floor 2 only the top two items count, so 2 passes and 3 fails. With floor 3,
    // a count of 2 fails although the item just below the floor is a variable too. Zero items pass
    // even when nothing lies above the floor.
    const Case cases[] = {
        {0, 0, true},  {0, 1, true},  {0, 2, true},  {0, 3, false}, {0, 4, false}, {0, 5, false},
        {2, 1, true},  {2, 2, true},  {2, 3, false}, {3, 1, true},  {3, 2, false}, {4, 0, true},
        {4, 1, false}, {4, 2, false},
    };
    for (const Case& c : cases) {
        stack.SetFloor(c.floor);
        EXPECT_EQ(stack.TopAreVariables(c.n), c.expected) << "floor " << c.floor << ", n " << c.n;
    }
    stack.SetFloor(0);
    stack.PushInt(3);  // a non-variable on top
    EXPECT_FALSE(stack.TopAreVariables(1));
    EXPECT_FALSE(stack.TopAreVariables(2));
    // The stack now holds five items, so a floor of 5 leaves nothing above it and even a count of
    // 1 fails.
    stack.SetFloor(5);
    EXPECT_FALSE(stack.TopAreVariables(1));
    stack.SetFloor(0);
}

TEST(VMStack, TypedPushesAndPopsKeepTheirPlacesAcrossGrowth) {
    // The typed pushes in turn (16, 4, 8, 16 and 4 bytes) until the block has
    // grown twice: after each push the used bytes are the items' sizes and
    // the headroom stays free; then each item pops back with its own type
    // and value, through the typed pops and the general one.
    struct Kind {
        uint32_t type;
        uint32_t size;
    };
    // One round takes 48 bytes, with the used size going 16, 20, 28, 44, 48. The 4-byte items
    // leave later 8- and 16-byte ones at offsets that aren't multiples of their size, and no
    // padding is expected. The position in this table must match the case numbers of both switches
    // below.
    const Kind kinds[] = {{VM_TYPE_VARIABLE, 16}, {VM_TYPE_INT, 4}, {VM_TYPE_DOUBLE, 8}, {VM_TYPE_VARIABLE, 16},
                          {VM_TYPE_BOOL, 4}};
    constexpr size_t kKinds = sizeof kinds / sizeof kinds[0];
    VMStack stack;
    const uint32_t target = VM_STACK_BLOCK_SIZE + 2 * VM_STACK_GROW_STEP;
    uint32_t used = 0;
    size_t count = 0;
    while (stack.BlockSize() < target) {
        const Kind& kind = kinds[count % kKinds];
        const int32_t n = int32_t(count);
        switch (count % kKinds) {
            case 0: {
                RValue v;
                RValue_InitReal(&v, n + 0.5);
                stack.PushVariable(v);
                break;
            }
            case 1: stack.PushInt(n); break;
            case 2: stack.PushReal(n * 2.0); break;
            // Covers positions 3 and 4, the second variable and the boolean, through the general
            // push, so items from both kinds of push lie next to each other.
            default: {
                VMItem item;
                item.type = kind.type;
                if (kind.type == VM_TYPE_VARIABLE) RValue_InitReal(&item.v, -n);
                else item.i = n & 1;
                stack.Push(item);
            }
        }
        used += kind.size;
        ++count;
        ASSERT_EQ(stack.Used(), used) << count;
        ASSERT_GE(stack.BlockSize(), stack.Used() + VM_STACK_HEADROOM) << count;
    }
    while (count > 0) {
        // Counting down before the work gives each item the index it was pushed with, so its kind
        // and value are worked out again from `n` and need no record.
        --count;
        const int32_t n = int32_t(count);
        SCOPED_TRACE(count);
        switch (count % kKinds) {
            case 0: {
                RValue peeked;
                // Peeking leaves the item in place, as TopVariable and PopVariable then find it.
                // The copy is compared once more after the pop to show that it doesn't depend on
                // the stack's slot.
                ASSERT_TRUE(stack.PeekVariable(&peeked));
                ASSERT_EQ(stack.TopVariable()->real, n + 0.5);
                RValue v;
                stack.PopVariable(&v);
                ASSERT_EQ(RValue_Kind(&v), VALUE_REAL);
                ASSERT_EQ(v.real, n + 0.5);
                ASSERT_EQ(peeked.real, n + 0.5);
                break;
            }
            case 1: {
                int32_t i = -1;
                ASSERT_TRUE(stack.PopInt(&i));
                ASSERT_EQ(i, n);
                break;
            }
            case 2: {
                VMItem item;
                // A pop of the wrong type must fail and leave the item where it was; the pop on
                // the next line relies on that.
                ASSERT_FALSE(stack.PopType(VM_TYPE_INT, &item));
                ASSERT_TRUE(stack.PopType(VM_TYPE_DOUBLE, &item));
                ASSERT_EQ(item.d, n * 2.0);
                break;
            }
            case 3: {
                VMItem item;
                ASSERT_TRUE(stack.Pop(&item));
                ASSERT_EQ(item.type, uint32_t(VM_TYPE_VARIABLE));
                ASSERT_EQ(item.v.real, double(-n));
                break;
            }
            default: {
                bool truth = false;
                ASSERT_TRUE(stack.PopTruth(&truth));
                ASSERT_EQ(truth, (n & 1) != 0);
            }
        }
        used -= kinds[count % kKinds].size;
        ASSERT_EQ(stack.Used(), used);
    }
    // With every item popped, asking for the top type reports failure rather than a stale type.
    uint32_t type = 0;
    EXPECT_FALSE(stack.TopType(&type));
}

}  // namespace
