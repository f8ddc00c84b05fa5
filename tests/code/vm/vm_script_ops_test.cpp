// The script-language modes of the operator, comparison and conversion
// instructions: per operator family a table of operands of every kind
// (reals, int32, int64, texts, booleans, undefined, arrays, structs, method
// values), run word by word and in the compact form, with the results and
// the errors thrown for unset operands and failed conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/value/gc.h"
#include "engine/value/js_call.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/interpreter_seams.h"
#include "tests/support/assembled_program.h"
#include "tests/support/value_fixture.h"

namespace {

// Outcomes are compared as printed text, which lets a NaN result match an expected NaN although
// NaN never equals itself as a number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Becomes the 16-bit immediate of each variable push in Program; the cast to uint16_t turns -15
// into 0xFFF1.
constexpr int32_t kArguments = -15;

// Gives one assembler line that places a ready-made instruction word, so Program can emit words
// built with VM_MakeWord. The text takes 17 bytes with its end mark, well inside the 32.
std::string Word(uint32_t w) {
    char text[32];
    std::snprintf(text, sizeof text, "word 0x%08X\n", w);
    return text;
}

// Serves two samples: as the valueOf member of "five" it supplies the number 5, and as the whole
// value of "method" it is the operand itself.
void ValueOfFive(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) { RValue_InitReal(result, 5); }
// The result is set before the error is raised, so the caller holds a defined value while the
// error is pending.
void ValueOfThrows(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    RValue_InitUndefined(result);
    JS_ThrowReferenceError("valueOf failed");
}

// An operand: a value named by `sample` read from an argument variable, or a
// raw item pushed by an assembler line (`raw` set, `type` its item type).
struct Operand {
    // A sample name for Make, or the whole assembler line when `raw` is set. Null marks an absent
    // right operand and makes the case a one-operand instruction.
    const char* sample;
    bool raw = false;
    // Copied into the operator word by Program, so for a raw item it has to agree with the type
    // its assembler line pushes.
    uint32_t type = VM_TYPE_VARIABLE;
};
Operand V(const char* sample) { return Operand{sample}; }
Operand Raw(const char* line, uint32_t type) { return Operand{line, true, type}; }

// What a run gave: a value of `kind` (real, text or bool), or an error.
struct Expect {
    // Also picks the return instruction in Program: a bool expectation returns with ret.b,
    // everything else, errors included, with ret.v.
    uint32_t kind = VALUE_REAL;
    double real = 0;
    const char* text = "";
    const char* thrown = "";   // name of the thrown error ("" none)
    // With `thrown` set this is the message of the script error; with `thrown` empty a non-empty
    // text means an error that was reported and not thrown.
    const char* message = "";  // its message, or the reported error text
};
Expect Real(double d) { return Expect{VALUE_REAL, d}; }
Expect Text(const char* t) { return Expect{VALUE_STRING, 0, t}; }
// The truth value travels in `real` as 1 or 0, which is where Expected reads it back.
Expect Bool(bool b) { return Expect{VALUE_BOOL, b ? 1.0 : 0.0}; }
Expect Throws(const char* name, const char* message) { return Expect{VALUE_UNSET, 0, "", name, message}; }
Expect Reports(const char* text) { return Expect{VALUE_UNSET, 0, "", "", text}; }

// Mode values of a case: the low four bits are the word's mode; kBit15 sets
// bit 15 of the word.
constexpr uint32_t kBit15 = 0x100;

struct Case {
    const char* name;
    Operand left;
    Operand right;  // sample null: a one-operand instruction
    uint8_t op;
    // For VM_OP_SET this is the comparison kind (7 to 15 in the tables); for the other
    // instructions it picks the script or typed behaviour.
    uint32_t mode;
    Expect expect;
};

// Fixture that turns a Case into a small program and checks its outcome as text. RunTable calls
// Run for both execution forms; Run lets Make build the sample values, Program assemble the
// instruction words and copy the values into arguments, then executes and describes what came out.
// Expected writes the expectation in the same wording, so a single string comparison covers
// values, thrown errors and reported errors. The map m_values owns the samples and is emptied
// after each run.
class VMScriptOpsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        BuiltinVariable_Clear();
        Variable_InitTables(0, 0, 0);
        JS_InitObjectModel();
        GC_CreateRoots(8);
        // The two names are registered back to back because Program reaches the second argument as
        // m_argument0 + 1.
        BuiltinVariable_Add("argument0", &Getter, nullptr);
        BuiltinVariable_Add("argument1", &Getter, nullptr);
        m_argument0 = BuiltinVariable_Find("argument0");
        // Saved before the provider is replaced below, so that Restore in TearDown can bring back
        // the earlier state.
        m_savedSeams.Save();
        // Thrown errors stay pending for the test to read (no handler search).
        Runner_SetProvider(&m_noHandlerSearch);
        // Held in an optional so that its lifetime runs from here to the reset in TearDown, inside
        // the base fixture's set-up and tear-down.
        m_programStrings.emplace();
    }
    // Undoes SetUp while the base fixture's value system is still up: the seams go back before the
    // fixture, which contains the installed provider, is destroyed, and the sample values are
    // released before ValueTest::TearDown.
    void TearDown() override {
        JS_ClearException();
        VM_SetFastFormDisabled(false);
        m_savedSeams.Restore();
        m_programStrings.reset();
        FreeValues();
        BuiltinVariable_Clear();
        ValueTest::TearDown();
        Value_ResetState();
        Value_State().indexError.set = false;
    }
    // Lets the argument names be registered; the values under test come from the argument array
    // given to VM_Execute. If a push read this getter instead, the "reals" case would give -1 + -1
    // = -2 and not 5.5.
    static bool Getter(ZMObjectBase*, int32_t, RValue* result) {
        RValue_InitReal(result, -1);
        return true;
    }
    // Releases the map's own hold on each sample. The copies Program placed in the argument list
    // are separate and are released by Run.
    void FreeValues() {
        for (auto& entry : m_values) RValue_FreeIfNeeded(&entry.second);
        m_values.clear();
    }

    // The value a sample text names; a sample met twice in one case is the same value.
    RValue Make(const std::string& sample) {
        // Reuse matters for identity: "== same struct" names "struct" on both sides and needs one
        // object, not two equal ones.
        auto found = m_values.find(sample);
        if (found != m_values.end()) return found->second;
        RValue v;
        // The starting value doubles as the result for the name "undefined", which has no branch
        // below; any other name without a branch ends up undefined as well.
        RValue_InitUndefined(&v);
        // The part after the first colon. "s:" leaves an empty text, and a name without a colon is
        // kept whole, since npos + 1 wraps to 0.
        const std::string rest = sample.substr(sample.find(':') + 1);
        // rfind with position 0 can match at the start alone, so this is a prefix test; "r:3.5"
        // gives the real 3.5.
        if (sample.rfind("r:", 0) == 0) RValue_InitReal(&v, std::strtod(rest.c_str(), nullptr));
        else if (sample.rfind("i32:", 0) == 0) RValue_InitInt32(&v, int32_t(std::stol(rest)));
        else if (sample.rfind("i64:", 0) == 0) RValue_InitInt64(&v, std::stoll(rest));
        else if (sample.rfind("b:", 0) == 0) RValue_InitBool(&v, uint8_t(rest == "1"));
        else if (sample.rfind("s:", 0) == 0) RValue_SetString(&v, rest.c_str());
        else if (sample == "nan") RValue_InitReal(&v, kNaN);
        else if (sample == "inf") RValue_InitReal(&v, kInf);
        else if (sample == "-inf") RValue_InitReal(&v, -kInf);
        else if (sample == "array") {
            v.arr = Array_Create();
            v.kind = VALUE_ARRAY;
        } else if (sample == "struct") {  // a plain struct with member x
            // The member x is what the "in found" case looks up, while y is absent and toString is
            // reached through the prototype.
            JS_NewObject(&v);
            v.obj->AddReal("x", 1, VALUE_FLAGS_LITERAL_MEMBER);
        } else if (sample == "five") {  // valueOf gives 5
            JS_NewObject(&v);
            v.obj->AddObject("valueOf", JS_CreateNativeFunction(ValueOfFive, 0, false), VALUE_FLAGS_LITERAL_MEMBER);
        } else if (sample == "throwing") {  // valueOf throws
            JS_NewObject(&v);
            v.obj->AddObject("valueOf", JS_CreateNativeFunction(ValueOfThrows, 0, false), VALUE_FLAGS_LITERAL_MEMBER);
        } else if (sample == "noprimitive") {  // a Date whose toString is no method and without valueOf
            JS_NewObject(&v);
            v.obj->m_class = "Date";
            // An own member that is a number hides the toString a plain struct gets from its
            // prototype, so the conversion to a primitive finds nothing it can call.
            v.obj->AddReal("toString", 3, VALUE_FLAGS_LITERAL_MEMBER);
        } else if (sample == "method") {
            // The function object itself is the value, with no struct around it.
            v.obj = JS_CreateNativeFunction(ValueOfFive, 0, false);
            v.kind = VALUE_OBJECT;
        }
        // The map keeps ownership. The returned RValue is a plain copy of the same entry, so a
        // caller must not free it.
        m_values[sample] = v;
        return v;
    }

    // The program of a case: the operands, the instruction, its result returned.
    std::string Program(const Case& c, std::vector<RValue>* args) {
        // Collects the assembler text in execution order: operand pushes, the operator word, then
        // the return.
        std::string source;
        // Appends the push of one operand. A raw operand contributes its own line and uses no
        // argument slot; a sample becomes the next argument plus a push that reads it.
        auto push = [&](const Operand& o) {
            if (o.raw) {
                source += std::string(o.sample) + "\n";
                return;
            }
            RValue v;
            // The copy is a full one that Run frees after execution. at() throws when the sample
            // was not built, so Make has to run first for both operands.
            RValue_CopyConstruct(&v, &m_values.at(o.sample));
            // Taken before the push_back, so the first sample operand maps to argument0 and the
            // second to argument1. When the left operand is raw, a sample on the right takes
            // argument0.
            const int32_t id = m_argument0 + int32_t(args->size());
            args->push_back(v);
            // A variable push takes two words: the instruction with the instance immediate, then
            // the variable reference, which holds the masked id and the flags for no array index.
            source += Word(VM_MakeWord(VM_OP_PUSH, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE, uint16_t(kArguments))) +
                      Word((uint32_t(id) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX);
        };
        // Left goes first, which leaves the right operand on top of the stack when the operator
        // runs.
        push(c.left);
        const bool binary = c.right.sample != nullptr;
        if (binary) push(c.right);
        // The first type describes the top item, so for two operands it is the right one. "raw
        // text and raw int" gives type1 = int and type2 = string.
        const uint32_t type1 = binary ? c.right.type : c.left.type;
        // For a conversion the second type is the target, double here, even in the cases whose
        // mode bits ask for a truth value. Other one-operand instructions leave it 0.
        const uint32_t type2 = binary ? c.left.type : (c.op == VM_OP_CONV ? VM_TYPE_DOUBLE : 0);
        // The mode lands in bits 8 to 11 and kBit15 in the top bit: mode 1 gives 0x0100, and 1 |
        // kBit15 gives 0x8100.
        const uint16_t immediate = uint16_t(((c.mode & 0xF) << 8) | ((c.mode & kBit15) != 0 ? 0x8000 : 0));
        source += Word(VM_MakeWord(c.op, type1, type2, immediate));
        // The expectation shapes the program here: comparisons and logical not leave a bool item,
        // which needs ret.b, while other results are returned as a variable item.
        source += c.expect.kind == VALUE_BOOL ? "ret.b\n" : "ret.v\n";
        return source;
    }

    // Runs a case one way; the outcome as text for comparison.
    std::string Run(const Case& c, bool compact) {
        // Samples are built before Program is called, as it looks them up in m_values and does not
        // create them.
        if (!c.left.raw) Make(c.left.sample);
        if (c.right.sample != nullptr && !c.right.raw) Make(c.right.sample);
        std::vector<RValue> args;
        const std::string source = Program(c, &args);
        AssembledProgram program("gml_Script_ops", source);
        std::string outcome;
        if (program.buffer == nullptr) return "<no buffer>";
        RValue result;
        // Unset marks a run that returned nothing, and gives the later free a valid value when
        // execution ends in an error.
        RValue_InitUnset(&result);
        // Chooses the form for this run; the switch is global, so it is put back right after the
        // execution.
        VM_SetFastFormDisabled(!compact);
        // Catches error text reported during execution, such as a failed typed conversion. Script
        // errors do not arrive this way; they stay pending and are read below.
        const std::string error = ReportOf([&] {
            VM_Execute(program.buffer.get(), nullptr, nullptr, &result, int32_t(args.size()),
                       args.empty() ? nullptr : args.data());
        });
        VM_SetFastFormDisabled(false);
        // Releases the copies made in Program; the originals stay in m_values until FreeValues.
        for (RValue& a : args) RValue_FreeIfNeeded(&a);
        char text[256];
        // Checked ahead of the report and the result, because after a throw the result says
        // nothing about the operator.
        if (JS_ExceptionPending()) {
            const RValue* thrown = JS_PendingException();
            RValue name, message;
            RValue_InitUnset(&name);
            RValue_InitUnset(&message);
            // Properties can be read from an object alone; for any other thrown value both texts
            // stay empty and the outcome reads "throws : ".
            if (RValue_Kind(thrown) == VALUE_OBJECT) {
                JS_GetProperty(thrown->obj, &name, "name");
                JS_GetProperty(thrown->obj, &message, "message");
            }
            outcome = std::string("throws ") + RValue_GetStringOrEmpty(&name) + ": " + RValue_GetStringOrEmpty(&message);
            // Done after name and message are read, since `thrown` points at the pending
            // exception, and before returning, so the next run does not find this error.
            JS_ClearException();
        } else if (!error.empty()) {
            outcome = "reports " + error;
        } else if (RValue_Kind(&result) == VALUE_STRING) {
            outcome = std::string("text ") + RValue_GetStringOrEmpty(&result);
        } else if (RValue_Kind(&result) == VALUE_BOOL) {
            outcome = result.real != 0 ? "bool 1" : "bool 0";
        } else if (RValue_Kind(&result) == VALUE_REAL) {
            // 17 significant digits tell any two different doubles apart, so equal text means an
            // equal number. Expected uses the same format.
            std::snprintf(text, sizeof text, "real %.17g", result.real);
            outcome = text;
        } else {
            // Int32, int64, undefined and other kinds end here. No expectation is worded this way,
            // so an int64 42 where Real(42) is expected fails the case.
            std::snprintf(text, sizeof text, "kind %u", RValue_Kind(&result));
            outcome = text;
        }
        RValue_FreeIfNeeded(&result);
        return outcome;
    }

    // Has to word each outcome exactly as Run does. `thrown` is tested before `message` because
    // Throws fills in both, whereas Reports leaves `thrown` empty.
    static std::string Expected(const Expect& e) {
        char text[256];
        if (*e.thrown) return std::string("throws ") + e.thrown + ": " + e.message;
        if (*e.message) return std::string("reports ") + e.message;
        if (e.kind == VALUE_STRING) return std::string("text ") + e.text;
        if (e.kind == VALUE_BOOL) return e.real != 0 ? "bool 1" : "bool 0";
        std::snprintf(text, sizeof text, "real %.17g", e.real);
        return text;
    }

    void RunTable(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // Both forms must meet the same expectation; a failure names the form, which shows
            // whether one or both went wrong.
            for (bool compact : {false, true}) {
                EXPECT_EQ(Expected(c.expect), Run(c, compact)) << c.name << (compact ? " (compact)" : " (word by word)");
                // Makes the second form build fresh samples, so nothing the first run did to a
                // struct or array carries over.
                FreeValues();
            }
        }
    }

    int32_t m_argument0 = -1;
    InterpreterSeams m_savedSeams;
    // Installed by address in SetUp, so it has to live until the seams are restored in TearDown.
    CNullRunnerProvider m_noHandlerSearch;
    // Owner of the samples of the current run, keyed by the sample text.
    std::map<std::string, RValue> m_values;
    std::optional<AssembledProgramStrings> m_programStrings;
};

// In mode 1 both sides become primitives first, and a text on either side then means
// concatenation: "n=" plus a struct whose valueOf gives 5 is "n=5". Mode 2 adds numbers even for a
// text, so "2" + 3 is 5 and not "23". Undefined counts as 0 next to a number but becomes
// "undefined" next to a text. An array is reported as an error, while a struct without a primitive
// throws a TypeError naming the side.
TEST_F(VMScriptOpsTest, AddConcatenatesTextsAndAddsNumbers) {
    RunTable({
        {"reals", V("r:2"), V("r:3.5"), VM_OP_ADD, 1, Real(5.5)},
        {"int32 and int64", V("i32:2"), V("i64:40"), VM_OP_ADD, 1, Real(42)},
        {"text and number", V("s:a"), V("r:1"), VM_OP_ADD, 1, Text("a1")},
        {"number and text", V("r:1.5"), V("s:a"), VM_OP_ADD, 1, Text("1.5a")},
        {"boolean and number", V("b:1"), V("r:1"), VM_OP_ADD, 1, Real(2)},
        {"undefined and number (undefined is 0)", V("undefined"), V("r:1"), VM_OP_ADD, 1, Real(1)},
        {"text and undefined", V("s:x"), V("undefined"), VM_OP_ADD, 1, Text("xundefined")},
        {"text and boolean", V("s:x"), V("b:0"), VM_OP_ADD, 1, Text("xfalse")},
        {"struct with valueOf", V("five"), V("r:1"), VM_OP_ADD, 1, Real(6)},
        {"struct with valueOf and text", V("s:n="), V("five"), VM_OP_ADD, 1, Text("n=5")},
        {"raw text and raw int", Raw("push.s \"a\"", VM_TYPE_STRING), Raw("push.i 2", VM_TYPE_INT), VM_OP_ADD, 1,
         Text("a2")},
        {"no primitive on the left", V("noprimitive"), V("r:1"), VM_OP_ADD, 1,
         Throws("TypeError", "Could not convert left-hand-side of add operator to a primitive")},
        {"no primitive on the right", V("r:1"), V("noprimitive"), VM_OP_ADD, 1,
         Throws("TypeError", "Could not convert right-hand-side of add operator to a primitive")},
        {"array", V("array"), V("r:1"), VM_OP_ADD, 1, Reports("unhandled type for F_JS_ToPrimitive (2)")},
        {"valueOf throws", V("throwing"), V("r:1"), VM_OP_ADD, 1, Throws("ReferenceError", "valueOf failed")},
        {"mode 2 text and number", V("s:2"), V("r:3"), VM_OP_ADD, 2, Real(5)},
        {"mode 2 method", V("method"), V("r:3"), VM_OP_ADD, 2, Real(kNaN)},
        {"mode 3 stays typed", V("r:2"), V("r:3"), VM_OP_ADD, 3, Real(5)},
    });
}

// Mode 1 turns texts into numbers, ignoring outer spaces and accepting hexadecimal: "0x10" - 1 is
// 15, and a text with no number gives NaN. The remainder takes the sign of the dividend, so -7 mod
// 2 is -1, and an infinite divisor returns the dividend unchanged. Mode 2 of VM_OP_SUB keeps the
// typed rules, where "abc" is a reported error instead of NaN.
TEST_F(VMScriptOpsTest, ArithmeticConvertsBothSidesToNumbers) {
    RunTable({
        {"sub texts", V("s:10"), V("s: 4 "), VM_OP_SUB, 1, Real(6)},
        {"sub no number", V("s:abc"), V("r:1"), VM_OP_SUB, 1, Real(kNaN)},
        {"sub boolean and int64", V("b:1"), V("i64:3"), VM_OP_SUB, 1, Real(-2)},
        {"sub struct", V("five"), V("i32:1"), VM_OP_SUB, 1, Real(4)},
        {"sub hexadecimal", V("s:0x10"), V("r:1"), VM_OP_SUB, 1, Real(15)},
        {"mul texts", V("s:3"), V("s:4"), VM_OP_MUL, 1, Real(12)},
        {"mul undefined", V("undefined"), V("r:4"), VM_OP_MUL, 1, Real(0)},
        {"div by zero", V("r:1"), V("r:0"), VM_OP_DIV, 1, Real(kInf)},
        {"div text by int32", V("s:9"), V("i32:3"), VM_OP_DIV, 1, Real(3)},
        {"mod", V("r:7"), V("r:3"), VM_OP_MOD, 1, Real(1)},
        {"mod negative", V("r:-7"), V("i32:2"), VM_OP_MOD, 1, Real(-1)},
        {"mod by zero", V("r:5"), V("r:0"), VM_OP_MOD, 1, Real(kNaN)},
        {"mod of infinity", V("inf"), V("r:2"), VM_OP_MOD, 1, Real(kNaN)},
        {"mod by infinity", V("r:5"), V("-inf"), VM_OP_MOD, 1, Real(5)},
        {"mod of NaN", V("nan"), V("r:2"), VM_OP_MOD, 1, Real(kNaN)},
        {"mod of text", V("s:8"), V("s:3"), VM_OP_MOD, 1, Real(2)},
        {"sub mode 2 stays typed", V("r:5"), V("r:3"), VM_OP_SUB, 2, Real(2)},
        {"sub mode 2 typed text error", V("s:abc"), V("r:3"), VM_OP_SUB, 2,
         Reports("unable to convert string \"abc\" to float")},
    });
}

// Operands are cut to their low 32 bits: 4294967297 is 2^32 + 1, so it acts as 1, and 1 & 3 is 1.
// NaN and undefined act as 0. Shift counts use the low five bits, so 33 shifts by 1. With kBit15
// the right shift fills with zeros: -8 is 0xFFFFFFF8, which gives 0x7FFFFFFC, or 2147483644, where
// the plain form gives -4.
TEST_F(VMScriptOpsTest, BitwiseOperatorsWorkOnInt32) {
    RunTable({
        {"and beyond 32 bits", V("r:4294967297"), V("r:3"), VM_OP_AND, 1, Real(1)},
        {"and truncates", V("r:2.9"), V("i32:3"), VM_OP_AND, 1, Real(2)},
        {"or text", V("s:12"), V("r:3"), VM_OP_OR, 1, Real(15)},
        {"or boolean", V("b:1"), V("i64:2"), VM_OP_OR, 2, Real(3)},
        {"xor", V("r:-1"), V("r:0"), VM_OP_XOR, 1, Real(-1)},
        {"xor undefined", V("undefined"), V("r:6"), VM_OP_XOR, 1, Real(6)},
        {"xor NaN", V("nan"), V("s:5"), VM_OP_XOR, 1, Real(5)},
        {"shl count masked", V("r:1"), V("r:33"), VM_OP_SHL, 1, Real(2)},
        {"shl into the sign", V("r:1"), V("r:31"), VM_OP_SHL, 1, Real(-2147483648.0)},
        {"shr arithmetic", V("r:-8"), V("r:1"), VM_OP_SHR, 1, Real(-4)},
        {"shr logical", V("r:-8"), V("r:1"), VM_OP_SHR, 1 | kBit15, Real(2147483644.0)},
        {"shr count from a text", V("r:64"), V("s:2"), VM_OP_SHR, 1, Real(16)},
        {"and struct", V("five"), V("r:4"), VM_OP_AND, 1, Real(4)},
    });
}

// The mode selects the operation. VM_OP_NEG negates in mode 1 and yields the converted number
// unchanged in mode 2, so "3" gives 3. VM_OP_NOT is logical in mode 1, where the text "0" counts
// as true because it is not empty, and bitwise in mode 2: ~5 is -6, and 4294967296 has low 32 bits
// of 0, so the result is -1.
TEST_F(VMScriptOpsTest, NegAndNotFollowTheScriptRules) {
    RunTable({
        {"neg text", V("s:3"), Operand{nullptr}, VM_OP_NEG, 1, Real(-3)},
        {"neg boolean", V("b:1"), Operand{nullptr}, VM_OP_NEG, 1, Real(-1)},
        {"neg NaN", V("nan"), Operand{nullptr}, VM_OP_NEG, 1, Real(kNaN)},
        {"neg struct", V("five"), Operand{nullptr}, VM_OP_NEG, 1, Real(-5)},
        {"neg mode 2", V("s:3"), Operand{nullptr}, VM_OP_NEG, 2, Real(3)},
        {"logical not of empty text", V("s:"), Operand{nullptr}, VM_OP_NOT, 1, Bool(true)},
        {"logical not of text 0", V("s:0"), Operand{nullptr}, VM_OP_NOT, 1, Bool(false)},
        {"logical not of struct", V("struct"), Operand{nullptr}, VM_OP_NOT, 1, Bool(false)},
        {"logical not of undefined", V("undefined"), Operand{nullptr}, VM_OP_NOT, 1, Bool(true)},
        {"logical not of NaN", V("nan"), Operand{nullptr}, VM_OP_NOT, 1, Bool(true)},
        {"logical not of method", V("method"), Operand{nullptr}, VM_OP_NOT, 1, Bool(false)},
        {"binary not", V("s:5"), Operand{nullptr}, VM_OP_NOT, 2, Real(-6)},
        {"binary not of int64", V("i64:4294967296"), Operand{nullptr}, VM_OP_NOT, 2, Real(-1)},
        {"raw int binary not", Raw("push.i 0", VM_TYPE_INT), Operand{nullptr}, VM_OP_NOT, 2, Real(-1)},
    });
}

// Kinds 7 to 10 are <, >, <= and >=; 11 is in; 12 to 15 are ==, !=, === and !==. Two texts are
// ordered by their characters, but a text beside a number is converted, so "10" < 9 is false. NaN
// makes both < and >= false, which means one cannot be computed as the negation of the other.
// Strict equality treats real and int32 as one number type, and gives false for an array even
// against itself.
TEST_F(VMScriptOpsTest, ComparisonKindsSevenToFifteen) {
    RunTable({
        {"< texts", V("s:a"), V("s:b"), VM_OP_SET, 7, Bool(true)},
        {"< text and number", V("s:10"), V("r:9"), VM_OP_SET, 7, Bool(false)},
        {"< prefix", V("s:a"), V("s:ab"), VM_OP_SET, 7, Bool(true)},
        {"< NaN", V("r:1"), V("nan"), VM_OP_SET, 7, Bool(false)},
        {"> number and text", V("r:2"), V("s:1"), VM_OP_SET, 8, Bool(true)},
        {"> int32 and int64", V("i32:2"), V("i64:3"), VM_OP_SET, 8, Bool(false)},
        {"<= equal", V("r:1"), V("i32:1"), VM_OP_SET, 9, Bool(true)},
        {"<= NaN", V("nan"), V("r:1"), VM_OP_SET, 9, Bool(false)},
        {">= texts", V("s:b"), V("s:a"), VM_OP_SET, 10, Bool(true)},
        {">= NaN", V("r:1"), V("nan"), VM_OP_SET, 10, Bool(false)},
        {">= struct with valueOf", V("five"), V("r:5"), VM_OP_SET, 10, Bool(true)},
        {"in found", V("s:x"), V("struct"), VM_OP_SET, 11, Bool(true)},
        {"in missing", V("s:y"), V("struct"), VM_OP_SET, 11, Bool(false)},
        {"in along the prototype", V("s:toString"), V("struct"), VM_OP_SET, 11, Bool(true)},
        {"in a number", V("s:x"), V("r:5"), VM_OP_SET, 11,
         Throws("TypeError", "right-hand side of in operator must be an object")},
        {"in with a name that is no text", V("noprimitive"), V("struct"), VM_OP_SET, 11,
         Throws("TypeError", "could not convert left-hand side of in operator to a string")},
        {"== text and number", V("s:1"), V("r:1"), VM_OP_SET, 12, Bool(true)},
        {"== boolean and number", V("b:1"), V("r:1"), VM_OP_SET, 12, Bool(true)},
        {"== NaN", V("nan"), V("nan"), VM_OP_SET, 12, Bool(false)},
        {"== same struct", V("struct"), V("struct"), VM_OP_SET, 12, Bool(true)},
        {"== other structs", V("struct"), V("five"), VM_OP_SET, 12, Bool(false)},
        {"== struct and its number", V("five"), V("r:5"), VM_OP_SET, 12, Bool(true)},
        {"== undefined", V("undefined"), V("undefined"), VM_OP_SET, 12, Bool(true)},
        {"!= text and number", V("s:abc"), V("r:1"), VM_OP_SET, 13, Bool(true)},
        {"=== text and number", V("s:1"), V("r:1"), VM_OP_SET, 14, Bool(false)},
        {"=== real and int32", V("r:2"), V("i32:2"), VM_OP_SET, 14, Bool(true)},
        {"=== same struct", V("struct"), V("struct"), VM_OP_SET, 14, Bool(true)},
        {"=== arrays", V("array"), V("array"), VM_OP_SET, 14, Bool(false)},
        {"!== texts", V("s:a"), V("s:a"), VM_OP_SET, 15, Bool(false)},
        {"!== method and struct", V("method"), V("struct"), VM_OP_SET, 15, Bool(true)},
        {"raw items ==", Raw("push.s \"2\"", VM_TYPE_STRING), Raw("push.d 2", VM_TYPE_DOUBLE), VM_OP_SET, 12,
         Bool(true)},
    });
}

// Mode bit 0 asks for truth and bit 1 for a number, and truth wins when both are set: mode 3 on
// undefined gives the bool false, not the real 0.
TEST_F(VMScriptOpsTest, ConvModeBitsGiveTruthAndNumbers) {
    RunTable({
        {"truth of empty text", V("s:"), Operand{nullptr}, VM_OP_CONV, 1, Bool(false)},
        {"truth of struct", V("struct"), Operand{nullptr}, VM_OP_CONV, 1, Bool(true)},
        {"truth of zero", V("r:0"), Operand{nullptr}, VM_OP_CONV, 1, Bool(false)},
        {"truth of undefined", V("undefined"), Operand{nullptr}, VM_OP_CONV, 3, Bool(false)},
        {"number of hexadecimal text", V("s:0x1F"), Operand{nullptr}, VM_OP_CONV, 2, Real(31)},
        {"number of undefined", V("undefined"), Operand{nullptr}, VM_OP_CONV, 2, Real(0)},
        {"number of boolean", V("b:1"), Operand{nullptr}, VM_OP_CONV, 2, Real(1)},
        {"number of struct", V("five"), Operand{nullptr}, VM_OP_CONV, 2, Real(5)},
        {"number of int64", V("i64:-7"), Operand{nullptr}, VM_OP_CONV, 2, Real(-7)},
    });
}

// Unset operands: each instruction's reference error, with the side named.
// Only a variable item can be unset, so the items are placed on a frame's
// stack directly.
TEST_F(VMScriptOpsTest, UnsetOperandsThrowReferenceErrors) {
    struct UnsetCase {
        uint8_t op;
        uint32_t mode;
        // True unsets the left item, false the right one. One-operand rows need true, as their
        // right item is not pushed.
        bool unsetLeft;
        const char* message;
    };
    // Messages are matched in full, and the wording depends on the mode as well as the
    // instruction: VM_OP_ADD ends in "operator" in mode 1 but not in mode 2.
    const UnsetCase cases[] = {
        {VM_OP_ADD, 1, true, "could not find variable before '+' operator"},
        {VM_OP_ADD, 1, false, "could not find variable after '+' operator"},
        {VM_OP_ADD, 2, true, "could not find variable before '+'"},
        {VM_OP_SUB, 1, false, "could not find variable after '-'"},
        {VM_OP_MUL, 1, false, "could not find lhs variable on multiply"},
        {VM_OP_DIV, 1, true, "could not find lhs variable on div"},
        {VM_OP_MOD, 1, false, "could not find lhs variable on mod"},
        {VM_OP_AND, 1, true, "could not find variable before '&'"},
        {VM_OP_OR, 2, false, "could not find variable after '|'"},
        {VM_OP_XOR, 1, true, "could not find variable before '^'"},
        {VM_OP_SHL, 1, false, "could not find variable after '<<'"},
        {VM_OP_SHR, 1, true, "could not find variable before '>>'"},
        {VM_OP_SET, 7, false, "could not find lhs variable on assignment"},
        {VM_OP_SET, 10, true, "could not find lhs variable on assignment"},
        {VM_OP_SET, 11, true, "could not find variable before 'in'"},
        {VM_OP_SET, 11, false, "could not find variable after 'in'"},
        {VM_OP_SET, 12, true, "could not find variable before comparison"},
        {VM_OP_SET, 13, false, "could not find variable after comparison"},
        {VM_OP_SET, 14, true, "could not find variable before '==='"},
        {VM_OP_SET, 15, false, "could not find variable after '!=='"},
        {VM_OP_NEG, 1, true, "could not find lhs variable in unary-"},
        {VM_OP_NEG, 2, true, "could not find lhs variable in unary - #2"},
        {VM_OP_NOT, 1, true, "could not find lhs variable in logical not"},
        {VM_OP_NOT, 2, true, "could not find lhs variable in binary not"},
        {VM_OP_CONV, 1, true, "could not find lhs variable on conv"},
        {VM_OP_CONV, 2, true, "could not find lhs variable on conv"},
    };
    for (const UnsetCase& c : cases) {
        const bool unary = c.op == VM_OP_NEG || c.op == VM_OP_NOT || c.op == VM_OP_CONV;
        VMExecFrame frame;
        frame.state->scriptName = "gml_Script_unset";
        VMItem left, right;
        left.type = right.type = VM_TYPE_VARIABLE;
        // Both items start as the real 1 and one is then unset, so the error can come from that
        // side alone.
        RValue_InitReal(&left.v, 1);
        RValue_InitReal(&right.v, 1);
        RValue_InitUnset(c.unsetLeft ? &left.v : &right.v);
        // Same order as in Program: left below, right on top.
        frame.stack.Push(left);
        if (!unary) frame.stack.Push(right);
        const uint32_t type2 = unary ? (c.op == VM_OP_CONV ? VM_TYPE_DOUBLE : 0) : VM_TYPE_VARIABLE;
        const uint32_t word = VM_MakeWord(c.op, VM_TYPE_VARIABLE, type2, uint16_t(c.mode << 8));
        // A failure has to show in both places, in the false return value and in the frame's
        // failed flag.
        EXPECT_FALSE(VM_RunInstruction(word, nullptr, &frame)) << c.message;
        EXPECT_TRUE(frame.failed) << c.message;
        // An assertion and not an expectation, because the lines below dereference the pending
        // exception; a miss ends the whole test.
        ASSERT_TRUE(JS_ExceptionPending()) << c.message;
        RValue name, message;
        RValue_InitUnset(&name);
        RValue_InitUnset(&message);
        JS_GetProperty(JS_PendingException()->obj, &name, "name");
        JS_GetProperty(JS_PendingException()->obj, &message, "message");
        EXPECT_STREQ("ReferenceError", RValue_GetStringOrEmpty(&name)) << c.message;
        EXPECT_STREQ(c.message, RValue_GetStringOrEmpty(&message));
        // Without this the next row could pass its pending check on the error of this one.
        JS_ClearException();
    }
}

// No mode of any operator instruction is refused.
TEST_F(VMScriptOpsTest, NoOperatorModeIsRefused) {
    const uint8_t ops[] = {VM_OP_MUL, VM_OP_DIV, VM_OP_REM, VM_OP_MOD, VM_OP_ADD, VM_OP_SUB, VM_OP_AND,
                           VM_OP_OR,  VM_OP_XOR, VM_OP_SHL, VM_OP_SHR, VM_OP_NEG, VM_OP_NOT};
    for (uint8_t op : ops) {
        for (uint32_t mode = 0; mode < 16; ++mode) {
            const bool unary = op == VM_OP_NEG || op == VM_OP_NOT;
            VMExecFrame frame;
            frame.state->scriptName = "gml_Script_modes";
            // Plain reals with a divisor of 3 keep conversion errors and division by zero out of
            // the way, so a report can only concern the mode.
            frame.stack.PushReal(6);
            if (!unary) frame.stack.PushReal(3);
            const uint32_t word = VM_MakeWord(op, VM_TYPE_DOUBLE, unary ? 0 : VM_TYPE_DOUBLE, uint16_t(mode << 8));
            // The return value is not looked at; refusal would show as reported text or as a
            // failed frame, both checked below.
            const std::string error = ReportOf([&] { VM_RunInstruction(word, nullptr, &frame); });
            EXPECT_EQ("", error) << "opcode " << int(op) << " mode " << mode;
            EXPECT_FALSE(frame.failed) << "opcode " << int(op) << " mode " << mode;
        }
    }
    // Comparison kinds start at 1 here, so kind 0 is not covered, and the check is for reported
    // text alone.
    for (uint32_t mode = 1; mode < 16; ++mode) {
        VMExecFrame frame;
        frame.stack.PushReal(6);
        frame.stack.PushReal(3);
        const uint32_t word = VM_MakeWord(VM_OP_SET, VM_TYPE_DOUBLE, VM_TYPE_DOUBLE, uint16_t(mode << 8));
        EXPECT_EQ("", ReportOf([&] { VM_RunInstruction(word, nullptr, &frame); })) << "set kind " << mode;
    }
}

}  // namespace
