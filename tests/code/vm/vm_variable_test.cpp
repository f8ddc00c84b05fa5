// The interpreter's variable instructions: stores and reads of every scope,
// array elements, push.g / push.b, dup in both forms, and the errors of bad
// references and damaged operands.
#include "engine/code/code_state.h"
#include "engine/code/vm/vm_ops_variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/code.h"
#include "engine/code/bytecode.h"
#include "engine/code/globals.h"
#include "engine/code/instance_lookup_provider.h"
#include "engine/code/variable_access.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/js_call.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/interpreter_seams.h"
#include "tests/support/assembled_program.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/bytecode_assembler.h"

namespace {

// One assembled program of this file's test script.
struct Program : AssembledProgram {
    // Each program is assembled under the same name, gml_Script_vars. The locals test relies on
    // that: its hand-built record carries this name, so the record and the run agree. Source that
    // does not assemble leaves a null buffer, which the run helpers check for.
    explicit Program(const std::string& source) : AssembledProgram("gml_Script_vars", source) {}
};

// Emits one raw 32-bit word as an assembler line, so a test can encode operands and damaged
// instructions directly instead of using a mnemonic. The trailing newline lets the pieces be
// joined with plain string concatenation.
std::string Word(uint32_t w) {
    char text[32];
    snprintf(text, sizeof text, "word 0x%08X\n", w);
    return text;
}
// Operand of a variable reference with the instance code in the word; an
// instance id travels as its distance from 100000 with the relative bit.
uint32_t RefOperand(int32_t code, int32_t id, bool indexed) {
    // The no-index flag is set when the reference is not indexed, so a whole-variable access
    // carries the extra bit and an element access lacks it. The relative bit must be chosen by the
    // same threshold that CodeImmediate uses; otherwise the instruction word and its operand would
    // disagree about what the immediate means.
    return (uint32_t(id) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE | (indexed ? 0 : VM_VARREF_NO_INDEX) |
           (code >= VM_VARREF_RELATIVE_BASE ? VM_VARREF_INSTANCE_RELATIVE : 0);
}
// Yields the 16-bit half that goes into the instruction word. Code 100002 becomes 2, and
// RefOperand sets the relative bit to tell it apart from object index 2. Negative scope codes just
// wrap, so -1 becomes 0xFFFF.
uint16_t CodeImmediate(int32_t code) {
    return uint16_t(code >= VM_VARREF_RELATIVE_BASE ? code - VM_VARREF_RELATIVE_BASE : code);
}
// Produces two words, the instruction and then its reference operand. When indexed is true, the
// program must already have pushed the element index.
std::string PushVar(int32_t code, int32_t id, bool indexed = false) {
    return Word(VM_MakeWord(VM_OP_PUSH, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE, CodeImmediate(code))) +
           Word(RefOperand(code, id, indexed));
}
std::string PopVar(int32_t code, int32_t id, uint32_t valueType, bool indexed = false) {
    return Word(VM_MakeWord(VM_OP_POP, VM_TYPE_VARIABLE, valueType, CodeImmediate(code))) +
           Word(RefOperand(code, id, indexed));
}
// The scope is implied by the opcode here, so the immediate stays 0 and the operand is the bare id
// without any reference flags. Serves the global, builtin and local pushes.
std::string Scoped(uint8_t op, int32_t id) { return Word(VM_MakeWord(op, VM_TYPE_VARIABLE, 0, 0)) + Word(uint32_t(id)); }

// Scope codes share one field with object indices such as 10 or 55, and the negative sign keeps
// them apart. With kStackTop the target comes from the stack, and with kContainer both the
// container and the key do.
constexpr int32_t kSelf = -1, kOther = -2, kAll = -3, kNoone = -4, kGlobal = -5, kBuiltin = -6, kLocal = -7,
                  kStackTop = -9, kContainer = -10, kArgScope = -13, kArguments = -15, kStatic = -16;

// The sub-operation is a signed number kept in the low 16 bits. For example -12 is stored as
// 0xFFF4, which is the tail of the word ff0ffff4 quoted by the unhandled-instruction error further
// down.
std::string Break(int16_t sub) { return Word(VM_MakeWord(VM_OP_BREAK, VM_TYPE_ERROR, 0, uint16_t(sub))); }

// Shared by every builtin registered in SetUp, the argument family included. The fixed 42 shows
// which path a read took: argument tests expect 10 or 20, so a read that wrongly went through the
// getter would be noticed.
bool ReadOnlyGetter(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitReal(result, 42);
    return true;
}
// The getter of the writable builtin keeps answering 42 whatever is stored, so this is the only
// place where a test can see what the setter received. SetUp clears it before each test.
double g_written = 0;
bool WritableSetter(ZMObjectBase*, int32_t, RValue* value) {
    g_written = value->real;
    return true;
}

// The same instances are indexed three ways, for lookup by id, by object and over the whole room.
// Make fills all three together, and they must stay in step or the scopes would see different
// worlds.
struct World {
    std::map<int32_t, CInstance*> byId;
    std::map<int32_t, std::vector<CInstance*>> objects;
    std::vector<CInstance*> active;
};
// The provider's lookups dereference this pointer without a check, so they are valid only between
// SetUp, which points it at the fixture's world, and TearDown, which clears it.
World* g_world = nullptr;

// The instances of the world: ids, the room's active list, object lists.
struct WorldInstances : CNullInstanceLookupProvider {
    CInstance* Find(int32_t id) override {
        // Looks up with find rather than the index operator, so asking for an unknown id returns
        // null and does not add an empty entry to the map.
        auto it = g_world->byId.find(id);
        return it == g_world->byId.end() ? nullptr : it->second;
    }
    bool RoomExists() override { return true; }
    void ForEachRoomInstance(VariableInstanceVisitor visit, void* context) override {
        // A visitor that returns false ends the walk at once; the instances after it are not
        // visited. Instances come in the order Make created them.
        for (CInstance* i : g_world->active)
            if (!visit(i, context)) return;
    }
    void ForEachObjectInstance(int32_t object, VariableInstanceVisitor visit, void* context) override {
        // The index operator gives an unknown object an empty list, so the visitor is never
        // called. The error case for object 55 depends on this to reach the "Unable to find any
        // instance" report.
        for (CInstance* i : g_world->objects[object])
            if (!visit(i, context)) return;
    }
};

class VMVariableTest : public ValueTest {
public:
    void SetUp() override {
        // The base fixture comes first, then the variable tables, object model and roots, and only
        // afterwards the ids and instances that are made on top of them. Each test thus begins
        // with fresh tables, and a variable stored by one test is not there for the next.
        ValueTest::SetUp();
        BuiltinVariable_Clear();
        Variable_InitTables(0, 0, 0);
        JS_InitObjectModel();
        GC_CreateRoots(8);
        Variable_InitGlobalFlags();
        g_world = &m_world;

        // Builtins: the window starts at argument_relative; a read-only and a
        // writable one inside it, then the argument family.
        BuiltinVariable_Add("argument_relative", &ReadOnlyGetter, nullptr);
        BuiltinVariable_Add("fixed", &ReadOnlyGetter, nullptr);
        BuiltinVariable_Add("knob", &ReadOnlyGetter, &WritableSetter);
        BuiltinVariable_Add("argument", &ReadOnlyGetter, nullptr);
        // The sixteen names are added one after another directly behind "argument", which lets
        // tests write argument0 + 3 for the fourth argument. Adding another builtin in the middle
        // of this loop would break that arithmetic.
        for (int k = 0; k < 16; ++k) {
            const std::string name = "argument" + std::to_string(k);
            BuiltinVariable_Add(name.c_str(), &ReadOnlyGetter, nullptr);
        }
        m_hp = Variable_GetId(nullptr, "hp");
        m_arr = Variable_GetId(nullptr, "arr");
        m_never = Variable_GetId(nullptr, "never");
        // Two instances share object 10 and one has object 11. A store to object 10 therefore has
        // to reach both m_a and m_b. All ids lie above 100000, so references to them use the
        // relative form.
        m_a = Make(100001, 10);
        m_b = Make(100002, 10);
        m_other = Make(100003, 11);

        m_savedSeams.Save();
        // Held in an optional so that its lifetime is tied to SetUp and TearDown rather than to
        // the fixture's construction and destruction.
        m_programStrings.emplace();
        g_written = 0;
    }
    void TearDown() override {
        // Values are released before the base fixture's TearDown, while the value system is still
        // up. The resets after it clear the state that failing programs may leave behind, such as
        // the index error and the no-instance flag, so that one test's error does not colour the
        // next.
        m_savedSeams.Restore();
        m_programStrings.reset();
        RValue_FreeIfNeeded(&m_result);
        for (RValue& a : m_args) RValue_FreeIfNeeded(&a);
        Code_ResetState();
        g_world = nullptr;
        ValueTest::TearDown();
        Value_ResetState();
        Value_State().indexError.set = false;
        Variable_SetNoInstanceFlag(false);
    }

    // Registers the new instance in all three views of the world. Calling it twice with one id
    // would replace the id entry but leave both instances in the two lists.
    CInstance* Make(int32_t id, int32_t object) {
        auto* instance = new CInstance(0, 0, id, object, false);
        m_world.byId[id] = instance;
        m_world.objects[object].push_back(instance);
        m_world.active.push_back(instance);
        return instance;
    }
    // Reads the slot held by the object itself, bypassing the interpreter, so a store is checked
    // independently of the read path. A missing slot or a value that is not a real gives NaN,
    // which equals nothing, so an EXPECT_EQ on it fails instead of passing by chance.
    static double Own(ZMObjectBase* obj, int32_t id) {
        const RValue* slot = obj->FindOwnVar(id);
        return slot && RValue_Kind(slot) == VALUE_REAL ? slot->real : std::nan("");
    }

    // Runs the program with self m_a and other m_other; the error it reported ("" when none).
    std::string Run(const std::string& source) {
        // The old result is released and marked unset first, so a program that stops with an error
        // cannot leave the previous run's value to be mistaken for its own. Self, other and m_args
        // carry over between runs, so one run can read what an earlier one stored.
        RValue_FreeIfNeeded(&m_result);
        RValue_InitUnset(&m_result);
        Program program(source);
        // The text is not empty, so a test that expects "" fails when the source did not assemble,
        // rather than counting it as a run without errors.
        if (program.buffer == nullptr) return "<no buffer>";
        return ReportOf([&] {
            VM_Execute(program.buffer.get(), m_a, m_other, &m_result, int32_t(m_args.size()), m_args.data());
        });
    }
    // Runs the program as the bytecode of a listed code object (whose statics
    // live as long as `code`).
    std::string RunAsCode(CCode* code, const std::string& source) {
        RValue_FreeIfNeeded(&m_result);
        RValue_InitUnset(&m_result);
        Program program(source);
        if (program.buffer == nullptr) return "<no buffer>";
        // For the length of the run the code object points at this program's buffer, which is how
        // the run is tied to its statics. The link must be cleared before returning, because the
        // program owns the buffer and releases it on the way out.
        code->m_pVM = program.buffer.get();
        const std::string report = ReportOf([&] {
            VM_Execute(program.buffer.get(), m_a, m_other, &m_result, int32_t(m_args.size()), m_args.data());
        });
        code->m_pVM = nullptr;
        return report;
    }
    // Gives NaN for every kind but a real, including int64 and bool results. Tests that expect
    // those kinds check the kind and then read the field of m_result themselves.
    double ResultNumber() const {
        return RValue_Kind(&m_result) == VALUE_REAL ? m_result.real : std::nan("");
    }

    World m_world;
    InterpreterSeams m_savedSeams;
    WorldInstances m_instances;
    // Declared after m_instances on purpose of lifetime: members are destroyed in reverse order,
    // so the provider is uninstalled while the object it refers to still exists.
    ProviderScope<IInstanceLookupProvider> m_installedInstances{InstanceLookup_SetProvider, &m_instances};
    int32_t m_hp = -1, m_arr = -1, m_never = -1;
    CInstance* m_a = nullptr;      // self, object 10
    CInstance* m_b = nullptr;      // object 10
    CInstance* m_other = nullptr;  // other, object 11
    // Handed to VM_Execute as it is, with its size as the argument count, so stores made by a
    // program land in this vector. Tests that leave it empty run with no arguments, and reading
    // any argument slot then serves as a handy source of undefined.
    std::vector<RValue> m_args;
    RValue m_result{};
    std::optional<AssembledProgramStrings> m_programStrings;
};

// A store through each scope lands where it should and reads back through the same scope.
TEST_F(VMVariableTest, StoresAndReadsBackThroughEveryScope) {
    struct Case {
        const char* what;
        int32_t code;
        // Lists the objects that must hold the value after the run. The lambdas capture nothing,
        // so they convert to a plain function pointer and get the fixture as a parameter.
        std::vector<ZMObjectBase*> (*holders)(VMVariableTest*);
    };
    const Case cases[] = {
        {"self", kSelf, [](VMVariableTest* t) { return std::vector<ZMObjectBase*>{t->m_a}; }},
        {"other", kOther, [](VMVariableTest* t) { return std::vector<ZMObjectBase*>{t->m_other}; }},
        {"global", kGlobal, [](VMVariableTest*) { return std::vector<ZMObjectBase*>{GC_GetGlobalObject()}; }},
        {"instance id", 100002, [](VMVariableTest* t) { return std::vector<ZMObjectBase*>{t->m_b}; }},
        {"object index: every instance", 10,
         [](VMVariableTest* t) { return std::vector<ZMObjectBase*>{t->m_a, t->m_b}; }},
        {"builtin scope, user id: self", kBuiltin, [](VMVariableTest* t) { return std::vector<ZMObjectBase*>{t->m_a}; }},
    };
    double value = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case stores a new number, from 11 for self up to 16 for the builtin scope. Since
        // several scopes end at the same instance, a repeated number could let a store that did
        // nothing pass on an older value.
        value += 1;
        const std::string source = "push.d " + std::to_string(value) + "\n" + PopVar(c.code, m_hp, VM_TYPE_DOUBLE) +
                                   PushVar(c.code, m_hp) + "ret.v\n";
        EXPECT_EQ(Run(source), "");
        EXPECT_EQ(ResultNumber(), value);
        for (ZMObjectBase* holder : c.holders(this)) EXPECT_EQ(Own(holder, m_hp), value);
    }
}

// An instance id travels in the word as its distance from 100000 with the
// relative bit in the operand.
TEST_F(VMVariableTest, StoresAndReadsBackThroughAnInstanceId) {
    // Instance 100002 is encoded as immediate 2 plus the relative bit. Without the bit it would
    // name object 2, which has no instances here, so a mistake in either half shows up as an
    // error.
    const std::string source =
        "push.d 14\n" + PopVar(100002, m_hp, VM_TYPE_DOUBLE) + PushVar(100002, m_hp) + "ret.v\n";
    EXPECT_EQ(Run(source), "");
    EXPECT_EQ(ResultNumber(), 14);
    EXPECT_EQ(Own(m_b, m_hp), 14);
}

// Each type of a stored value arrives as the value kind the store defines.
TEST_F(VMVariableTest, StoredValuesTakeTheirKindFromTheValueType) {
    // A 32-bit int is widened: the variable holds a real 5, not an integer kind. The long, bool
    // and string stores below keep a kind of their own.
    EXPECT_EQ(Run("push.i 5\n" + PopVar(kSelf, m_hp, VM_TYPE_INT) + PushVar(kSelf, m_hp) + "ret.v\n"), "");
    EXPECT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_REAL));
    EXPECT_EQ(m_result.real, 5);

    // The number does not fit in 32 bits, so a store that cut it down on the way would be caught
    // as well as one that chose the wrong kind.
    EXPECT_EQ(Run("push.l 9000000000\n" + PopVar(kSelf, m_hp, VM_TYPE_LONG) + PushVar(kSelf, m_hp) + "ret.v\n"), "");
    ASSERT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_INT64));
    EXPECT_EQ(m_result.v64, 9000000000LL);

    EXPECT_EQ(Run("push.b true\n" + PopVar(kSelf, m_hp, VM_TYPE_BOOL) + PushVar(kSelf, m_hp) + "ret.v\n"), "");
    // A bool keeps its own kind but its number is read from the real field, which is why
    // ResultNumber, which wants VALUE_REAL, is not used here.
    ASSERT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_BOOL));
    EXPECT_EQ(m_result.real, 1.0);

    EXPECT_EQ(Run("push.s \"hello\"\n" + PopVar(kSelf, m_hp, VM_TYPE_STRING) + PushVar(kSelf, m_hp) + "ret.v\n"), "");
    ASSERT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_STRING));
    EXPECT_STREQ(RValue_GetStringOrNull(&m_result), "hello");

    // Type 9 stores nothing.
    EXPECT_EQ(Run(PopVar(kSelf, m_never, VM_TYPE_UNDEFINED) + "push.d 1\nret.d\n"), "");
    // Either outcome is accepted, no slot at all or a slot that is still unset. The program pops
    // with nothing pushed before it and still reports no error, so this form takes no value from
    // the stack.
    EXPECT_EQ(m_a->FindOwnVar(m_never) == nullptr || RValue_Kind(m_a->FindOwnVar(m_never)) == VALUE_UNSET, true);
}

TEST_F(VMVariableTest, ArrayElementsAreWrittenAndReadByIndex) {
    // Writing index 3 first makes the array grow to four elements, and writing index 0 afterwards
    // must leave element 3 alone. The read of index 3 then gives 5, while a later run reads 6 from
    // index 0 of the same array, which self keeps between runs.
    const std::string source = "push.d 5\npushi 3\n" + PopVar(kSelf, m_arr, VM_TYPE_DOUBLE, true) + "push.d 6\npushi 0\n" +
                               PopVar(kSelf, m_arr, VM_TYPE_DOUBLE, true) + "pushi 3\n" +
                               PushVar(kSelf, m_arr, true) + "ret.v\n";
    EXPECT_EQ(Run(source), "");
    EXPECT_EQ(ResultNumber(), 5);
    // The whole variable is an array of four elements.
    EXPECT_EQ(Run(PushVar(kSelf, m_arr) + "ret.v\n"), "");
    ASSERT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_ARRAY));
    EXPECT_EQ(Run("pushi 0\n" + PushVar(kSelf, m_arr, true) + "ret.v\n"), "");
    EXPECT_EQ(ResultNumber(), 6);
    // Globals take elements too.
    EXPECT_EQ(Run("push.d 8\npushi 1\n" + PopVar(kGlobal, m_arr, VM_TYPE_DOUBLE, true) + "pushi 1\n" +
                  PushVar(kGlobal, m_arr, true) + "ret.v\n"),
              "");
    EXPECT_EQ(ResultNumber(), 8);
}

TEST_F(VMVariableTest, StackTopTargetIsTheValueBelow) {
    // Instance id as a number, then the global code -5 as a number.
    EXPECT_EQ(Run("push.d 33\npush.d 100002\nconv.d.v\n" + PopVar(kStackTop, m_hp, VM_TYPE_DOUBLE) +
                  "push.d 100002\nconv.d.v\n" + PushVar(kStackTop, m_hp) + "ret.v\n"),
              "");
    // The store takes its target from the top and the value from beneath it: 33 is pushed first,
    // then 100002 converted to a variable. The read has only the target to take.
    EXPECT_EQ(ResultNumber(), 33);
    EXPECT_EQ(Own(m_b, m_hp), 33);
    EXPECT_EQ(Run("push.d 4\npush.d -5\nconv.d.v\n" + PopVar(kStackTop, m_hp, VM_TYPE_DOUBLE) + "push.d -5\nconv.d.v\n" +
                  PushVar(kStackTop, m_hp) + "ret.v\n"),
              "");
    EXPECT_EQ(ResultNumber(), 4);
    EXPECT_EQ(Own(GC_GetGlobalObject(), m_hp), 4);
}

TEST_F(VMVariableTest, ArgumentsAreReadAndWrittenAndPaddedWithUndefined) {
    // Two arguments are passed, so argument0 + 1 gives 20 and argument[0] gives 10, while
    // argument0 + 3 lies past the count and reads as undefined without an error. The last program
    // writes 55 into slot 0, which appears in m_args because the run works on that storage
    // directly.
    m_args.resize(2);
    RValue_InitReal(&m_args[0], 10);
    RValue_InitReal(&m_args[1], 20);
    const int32_t argument = BuiltinVariable_Find("argument");
    const int32_t argument0 = BuiltinVariable_Find("argument0");
    EXPECT_EQ(Run(PushVar(kArguments, argument0 + 1) + "ret.v\n"), "");
    EXPECT_EQ(ResultNumber(), 20);
    EXPECT_EQ(Run("pushi 0\n" + PushVar(kArguments, argument, true) + "ret.v\n"), "");
    EXPECT_EQ(ResultNumber(), 10);
    EXPECT_EQ(Run(PushVar(kArguments, argument0 + 3) + "ret.v\n"), "");
    EXPECT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(Run("push.d 55\n" + PopVar(kArguments, argument0, VM_TYPE_DOUBLE) + "push.d 1\nret.d\n"), "");
    EXPECT_EQ(m_args[0].real, 55);
}

TEST_F(VMVariableTest, BuiltinScopeGoesToGettersAndSetters) {
    // The first read names the builtin scope in its reference, and the last one uses the scoped
    // push that needs no code. Both must end in the same getter and give 42.
    EXPECT_EQ(Run(PushVar(kBuiltin, BuiltinVariable_Find("fixed")) + "ret.v\n"), "");
    EXPECT_EQ(ResultNumber(), 42);
    EXPECT_EQ(Run("push.d 3\n" + PopVar(kBuiltin, BuiltinVariable_Find("knob"), VM_TYPE_DOUBLE) + "push.d 1\nret.d\n"),
              "");
    EXPECT_EQ(g_written, 3);
    EXPECT_EQ(Run(Scoped(VM_OP_PUSHB, BuiltinVariable_Find("fixed")) + "ret.v\n"), "");
    EXPECT_EQ(ResultNumber(), 42);
}

TEST_F(VMVariableTest, PushGlobalReadsTheGlobalSlot) {
    EXPECT_EQ(Run("push.d 12\n" + PopVar(kGlobal, m_hp, VM_TYPE_DOUBLE) + Scoped(VM_OP_PUSHG, m_hp) + "ret.v\n"), "");
    EXPECT_EQ(ResultNumber(), 12);
}

TEST_F(VMVariableTest, DupCopiesStringsIndependently) {
    // The immediate 1 means one item more than the single one, so "a" and "b" are both duplicated
    // and the stack is a b a b from the bottom. Four pops then give p = b, q = a, r = b and s = a.
    const int32_t p = Variable_GetId(nullptr, "p"), q = Variable_GetId(nullptr, "q");
    const int32_t r = Variable_GetId(nullptr, "r"), s = Variable_GetId(nullptr, "s");
    EXPECT_EQ(Run("push.s \"a\"\npush.s \"b\"\n" + Word(VM_MakeWord(VM_OP_DUP, VM_TYPE_STRING, 0, 1)) +
                  PopVar(kSelf, p, VM_TYPE_STRING) + PopVar(kSelf, q, VM_TYPE_STRING) +
                  PopVar(kSelf, r, VM_TYPE_STRING) + PopVar(kSelf, s, VM_TYPE_STRING) + "push.d 1\nret.d\n"),
              "");
    const char* expected[] = {"b", "a", "b", "a"};
    const int32_t ids[] = {p, q, r, s};
    for (int k = 0; k < 4; ++k) {
        const RValue* slot = m_a->FindOwnVar(ids[k]);
        ASSERT_NE(slot, nullptr);
        EXPECT_STREQ(RValue_GetStringOrNull(slot), expected[k]);
    }
    // Variables p and r hold the same text, one from the duplicate and one from the original, yet
    // must point at different string objects. If both shared one without counting it, releasing
    // the first would spoil the second.
    EXPECT_NE(m_a->FindOwnVar(p)->str, m_a->FindOwnVar(r)->str);
}

TEST_F(VMVariableTest, DupSwapMovesItemsUnderTheNextOnes) {
    // The immediate combines the swap bit, the count 2 shifted to bit 11 and the count 1 in the
    // low bits, giving 0x9001. After the move the stack from the top is 2, 1, 3, which is what p,
    // q and r receive.
    const int32_t p = Variable_GetId(nullptr, "p"), q = Variable_GetId(nullptr, "q"), r = Variable_GetId(nullptr, "r");
    // 1 2 3 (3 on top); A = 1, B = 2: 3 goes under 1 2.
    EXPECT_EQ(Run("pushi 1\npushi 2\npushi 3\n" +
                  Word(VM_MakeWord(VM_OP_DUP, VM_TYPE_INT, 0, uint16_t(0x8000 | (2 << 11) | 1))) +
                  PopVar(kSelf, p, VM_TYPE_INT) + PopVar(kSelf, q, VM_TYPE_INT) + PopVar(kSelf, r, VM_TYPE_INT) +
                  "push.d 1\nret.d\n"),
              "");
    EXPECT_EQ(Own(m_a, p), 2);
    EXPECT_EQ(Own(m_a, q), 1);
    EXPECT_EQ(Own(m_a, r), 3);
}

// Bad references and damaged operands are reported; nothing crashes or leaks.
TEST_F(VMVariableTest, ErrorsAreReported) {
    struct Case {
        const char* what;
        std::string source;
        const char* expected;  // a part of the message
    };
    // The cases share one self and run in order, so a variable stored by one is visible to those
    // after it. The "never set" cases hold because m_never is not stored by any of them. In "dup
    // past the bottom" the immediate 3 asks for four ints while only one is there.
    const Case cases[] = {
        {"read from noone", PushVar(kNoone, m_hp) + "ret.v\n", "Unable to find any instance for object index '-4'"},
        {"write to noone", "push.d 1\n" + PopVar(kNoone, m_hp, VM_TYPE_DOUBLE),
         "Pop :: Execution Error - Variable references invalid object (-4)"},
        {"write to all", "push.d 1\n" + PopVar(kAll, m_hp, VM_TYPE_DOUBLE),
         "Variable references invalid object (-3)"},
        {"object without instances", PushVar(55, m_hp) + "ret.v\n", "Unable to find any instance for object index '55'"},
        {"never set", PushVar(kSelf, m_never) + "ret.v\n", "not set before reading it."},
        {"global never set", Scoped(VM_OP_PUSHG, m_never) + "ret.v\n",
         "global variable name 'never' index"},
        {"builtin out of range", Scoped(VM_OP_PUSHB, 400) + "ret.v\n",
         "DoPushBuiltin :: variable index is out of range 400 max is"},
        {"read-only builtin", "push.d 1\n" + PopVar(kBuiltin, BuiltinVariable_Find("fixed"), VM_TYPE_DOUBLE),
         "unable to set built in variable fixed"},
        {"pop of type 1 double", "push.d 1\n" + Word(VM_MakeWord(VM_OP_POP, VM_TYPE_DOUBLE, 0, 0xFFFF)) + Word(0) + Word(0),
         "Pop :: Execution Error - Instruction malformed"},
        {"scoped push whose type carries no operand, last in the code",
         Word(VM_MakeWord(VM_OP_PUSHB, VM_TYPE_ERROR, VM_TYPE_ERROR, 0xFFFF)),
         "Push :: Execution Error - Instruction malformed"},
        {"pop of a debug string", "push.d 1\n" + PopVar(kSelf, m_hp, VM_TYPE_DEBUG_STRING), "Pop :: Execution Engine"},
        {"index on an empty stack", PushVar(kSelf, m_arr, true) + "ret.v\n", "stack underflow"},
        {"value of the wrong type", "push.i 1\n" + PopVar(kSelf, m_hp, VM_TYPE_DOUBLE), ""},
        {"undefined stack-top target",
         PushVar(kArguments, BuiltinVariable_Find("argument0") + 5) + PushVar(kStackTop, m_hp) + "ret.v\n",
         "cannot be resolved."},
        {"dup swap of reals", "push.d 1\n" + Word(VM_MakeWord(VM_OP_DUP, VM_TYPE_DOUBLE, 0, 0x8801)),
         "Argument type 0 currently unhandled by DoDup swap mode"},
        {"dup past the bottom", "pushi 1\n" + Word(VM_MakeWord(VM_OP_DUP, VM_TYPE_INT, 0, 3)), "stack underflow"},
        {"element out of range", "push.d 5\npushi 0\n" + PopVar(kSelf, m_arr, VM_TYPE_DOUBLE, true) + "pushi 9\n" +
                                      PushVar(kSelf, m_arr, true) + "ret.v\n",
         "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = Run(c.source);
        // An empty expectation accepts any report, or none. It serves the case that pushes a
        // 4-byte int and pops it as a double, where only returning from the run matters.
        if (*c.expected == '\0') continue;  // only: no crash
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

// Locals live in the run's own locals object: they read back within the run,
// array elements included, and a later run starts without them.
TEST_F(VMVariableTest, LocalsBelongToOneRun) {
    // Locals are addressed by small positions, and the .locals line states how many the run has.
    // The program stores 6 in x and 9 in list[2], then adds both to get 15.
    const int32_t x = 0, list = 1;
    EXPECT_EQ(Run(".locals 2\npush.d 6\n" + PopVar(kLocal, x, VM_TYPE_DOUBLE) + "push.d 9\npushi 2\n" +
                  PopVar(kLocal, list, VM_TYPE_DOUBLE, true) + "pushi 2\n" + PushVar(kLocal, list, true) +
                  Scoped(VM_OP_PUSHL, x) + "add.v.v\nret.v\n"),
              "");
    EXPECT_EQ(ResultNumber(), 15);
    EXPECT_EQ(m_a->FindOwnVar(x), nullptr) << "a local is not a variable of self";
    // A second program that reads the same position without storing must fail, as the first run's
    // 6 must not survive. The last check does the same through a general reference with the local
    // code rather than the scoped push.
    const std::string message = Run(".locals 2\n" + Scoped(VM_OP_PUSHL, x) + "ret.v\n");
    EXPECT_NE(message.find("local variable"), std::string::npos) << message;
    EXPECT_NE(message.find("not set before reading it."), std::string::npos) << message;
    EXPECT_NE(Run(".locals 1\n" + PushVar(kLocal, x) + "ret.v\n").find("not set before reading it."), std::string::npos);
}

// A local linked under a variable id is named in the error by the code's
// locals record.
TEST_F(VMVariableTest, UnsetLocalIsNamedFromTheCodeLocals) {
    // File image: strings at offsets 1 ("gml_Script_vars") and 17 ("count").
    const std::string image = std::string("\0gml_Script_vars\0count\0", 24);
    // Appends a number low byte first, so 17 becomes the bytes 11 00 00 00 in hex. The section is
    // built from these words in exactly the order the loader is given them.
    auto u32 = [](std::vector<uint8_t>* out, uint32_t v) {
        for (int k = 0; k < 4; ++k) out->push_back(uint8_t(v >> (8 * k)));
    };
    std::vector<uint8_t> section;
    u32(&section, 1);   // one code
    u32(&section, 1);   // one local
    u32(&section, 1);   // the code's name
    u32(&section, 0);   // the local's index (not read)
    u32(&section, 17);  // its name
    // The image begins with a zero byte and has more between its names, so its size is passed
    // explicitly. It counts 24 bytes: the leading zero, 15 letters and a zero, 5 letters and a
    // zero, and the literal's own terminator.
    ASSERT_TRUE(Code_LoadLocals(section.data(), section.size(), reinterpret_cast<const uint8_t*>(image.data()),
                                image.size()));
    // The second argument is the local scope code, the same value as kLocal. The id that comes
    // back is at least 100000, well away from the small positions, so the error must find the name
    // by another way than by position.
    const int32_t id = Variable_FindOrAddGlobal("count", -7, 0);
    ASSERT_GE(id, 100000);
    const std::string message = Run(".locals 1\n" + Scoped(VM_OP_PUSHL, id) + "ret.v\n");
    EXPECT_NE(message.find("local variable count(" + std::to_string(id) + ") not set before reading it."),
              std::string::npos)
        << message;
    // By position in the record.
    const std::string byPosition = Run(".locals 1\n" + Scoped(VM_OP_PUSHL, 0) + "ret.v\n");
    EXPECT_NE(byPosition.find("local variable count(0)"), std::string::npos) << byPosition;
}

// Statics belong to the code object: they outlast a run; without a code
// object a store writes nothing and the initialised mark reads false.
TEST_F(VMVariableTest, StaticsBelongToTheCodeObject) {
    const int32_t counter = Variable_GetId(nullptr, "counter");
    CCode code(0, 0);
    // On the first run the mark is false, so the branch is not taken: 40 is stored, the mark is
    // set, and 40 + 1 is duplicated, one copy stored and the other returned as 41. On the second
    // run the branch skips the store and the same tail turns 41 into 42.
    const std::string once = Break(VM_BREAK_ISSTATICOK) + "bt done\npush.d 40\n" +
                             PopVar(kStatic, counter, VM_TYPE_DOUBLE) + Break(VM_BREAK_SETSTATIC) +
                             "done:\n" + PushVar(kStatic, counter) + "push.d 1\nadd.d.v\ndup.v 0\n" +
                             PopVar(kStatic, counter, VM_TYPE_VARIABLE) + "ret.v\n";
    EXPECT_EQ(RunAsCode(&code, once), "");
    EXPECT_EQ(ResultNumber(), 41);
    EXPECT_EQ(RunAsCode(&code, once), "");
    EXPECT_EQ(ResultNumber(), 42) << "the initialiser ran once";
    ASSERT_NE(code.m_statics, nullptr);
    EXPECT_EQ(Own(code.m_statics, counter), 42);

    // No code object: the mark is false, the store is dropped, the read fails.
    EXPECT_EQ(Run(Break(VM_BREAK_SETSTATIC) + Break(VM_BREAK_ISSTATICOK) + "conv.b.v\nret.v\n"), "");
    EXPECT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_BOOL));
    EXPECT_EQ(m_result.real, 0.0);
    // The store itself is dropped without stopping the program, so it is the read after it that
    // finds no static and produces the report.
    EXPECT_NE(Run("push.d 1\n" + PopVar(kStatic, counter, VM_TYPE_DOUBLE) + PushVar(kStatic, counter) + "ret.v\n"), "");
}

// A read that misses a self without prototypes searches the running code's
// statics; with no code object running, nothing is found.
TEST_F(VMVariableTest, AReadMissingAPrototypelessSelfSearchesTheRunningCodesStatics) {
    const int32_t counter = Variable_GetId(nullptr, "counter");
    CCode code(0, 0);
    EXPECT_EQ(RunAsCode(&code, "push.d 11\n" + PopVar(kStatic, counter, VM_TYPE_DOUBLE) + "push.d 0\nret.v\n"), "");
    ASSERT_NE(code.m_statics, nullptr);
    ZMObjectBase* bare = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    // Only a local pointer holds the object, so it is rooted to keep the collector from taking it
    // during the runs, and unrooted at the end of the test.
    GC_AddRoot(bare);
    // With no prototype the lookup on self ends right there, which is the condition for the
    // running code's statics to be searched.
    bare->m_prototype = nullptr;
    // Run always uses m_a as self, so this helper executes the program with the bare object as
    // both self and other, and without arguments. Passing null leaves every code object unlinked
    // from the buffer, as in a run with no code object.
    auto readOn = [&](CCode* running) {
        RValue_FreeIfNeeded(&m_result);
        RValue_InitUnset(&m_result);
        Program program(PushVar(kSelf, counter) + "ret.v\n");
        if (running) running->m_pVM = program.buffer.get();
        const std::string report =
            ReportOf([&] { VM_Execute(program.buffer.get(), bare, bare, &m_result, 0, nullptr); });
        if (running) running->m_pVM = nullptr;
        return report;
    };
    EXPECT_EQ(readOn(&code), "");
    EXPECT_EQ(ResultNumber(), 11);
    EXPECT_NE(readOn(nullptr), "") << "no code object: the read fails";
    GC_RemoveRoot(bare);
}

// The container code takes a container and a key from the stack: arrays by
// index, structs by member name, both ways; the array written is the one
// the value refers to.
TEST_F(VMVariableTest, ContainerCodeReadsAndWritesArraysAndStructs) {
    const int32_t box = Variable_GetId(nullptr, "box");
    // self.arr := [0, 0, 0] through an element store; then arr[1] := 7 through the container form.
    const std::string makeArray = "push.d 0\npushi 2\n" + PopVar(kSelf, m_arr, VM_TYPE_DOUBLE, true);
    // A container store expects the value lowest, then the key, then the container on top; a read
    // expects the key and then the container. The id m_hp in the operand does not select anything:
    // the element reached is decided by the key on the stack.
    EXPECT_EQ(Run(makeArray + "push.d 7\nconv.d.v\npush.d 1\nconv.d.v\n" + PushVar(kSelf, m_arr) +
                  PopVar(kContainer, m_hp, VM_TYPE_VARIABLE) + "push.d 1\nconv.d.v\n" + PushVar(kSelf, m_arr) +
                  PushVar(kContainer, m_hp) + "ret.v\n"),
              "");
    EXPECT_EQ(ResultNumber(), 7);
    const RValue* array = m_a->FindOwnVar(m_arr);
    ASSERT_TRUE(array != nullptr && RValue_Kind(array) == VALUE_ARRAY);
    // Looking at the variable's own array shows that the store went through the reference. Had the
    // container been copied when pushed, element 1 here would still be 0.
    EXPECT_EQ(array->arr->m_elements[1].real, 7);

    // A struct: box["width"] := 3 is stored and read back; the literal member
    // box.size is read, deleted and gone.
    RValue object;
    JS_NewObject(&object);
    object.obj->AddReal("size", 5, VALUE_FLAGS_LITERAL_MEMBER);
    // The box variable has not been stored yet, so its slot is obtained here and the struct is
    // written into it. The local value is not released afterwards, since the slot now holds it.
    RValue* slot = m_a->GetOwnVarRef(box);
    *slot = object;
    const std::string width = "push.s \"width\"\nconv.s.v\n";
    EXPECT_EQ(Run("push.d 3\nconv.d.v\n" + width + PushVar(kSelf, box) + PopVar(kContainer, m_hp, VM_TYPE_VARIABLE) +
                  width + PushVar(kSelf, box) + PushVar(kContainer, m_hp) + "ret.v\n"),
              "");
    EXPECT_EQ(ResultNumber(), 3);
    const std::string size = "push.s \"size\"\nconv.s.v\n";
    EXPECT_EQ(Run(size + PushVar(kSelf, box) + PushVar(kContainer, m_hp) + "ret.v\n"), "");
    EXPECT_EQ(ResultNumber(), 5);
    // Delete mode takes only key and container, with no value beneath them, and leaves a bool that
    // the program returns. The following read then gives undefined with an empty report, unlike an
    // unset variable of self, which is an error.
    EXPECT_EQ(Run(size + PushVar(kSelf, box) + PopVar(kContainer, m_hp, VM_TYPE_DELETE) + "ret.v\n"), "");
    ASSERT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_BOOL));
    EXPECT_EQ(m_result.real, 1.0);
    EXPECT_EQ(Run(size + PushVar(kSelf, box) + PushVar(kContainer, m_hp) + "ret.v\n"), "");
    EXPECT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_UNDEFINED)) << "the member is gone";
    // An undefined container cannot be resolved.
    EXPECT_NE(Run(size + PushVar(kArguments, BuiltinVariable_Find("argument0") + 3) + PushVar(kContainer, m_hp) +
                  "ret.v\n")
                  .find("cannot be resolved."),
              std::string::npos);
}

// Delete mode pushes whether something went away; an unset target is a
// reference error.
TEST_F(VMVariableTest, DeleteModePushesItsAnswer) {
    struct Case {
        const char* what;
        std::string source;
        bool expected;
    };
    // Expected answers depend on what the slot holds: a local that holds undefined counts as gone
    // and gives true, a local with a number gives false, and so does an argument slot.
    const Case cases[] = {
        {"local holding undefined", ".locals 1\n" + PushVar(kArguments, BuiltinVariable_Find("argument0") + 4) +
                                        PopVar(kLocal, 0, VM_TYPE_VARIABLE) + PopVar(kLocal, 0, VM_TYPE_DELETE) +
                                        "ret.v\n",
         true},
        {"local holding a number", ".locals 1\npush.d 1\n" + PopVar(kLocal, 0, VM_TYPE_DOUBLE) +
                                       PopVar(kLocal, 0, VM_TYPE_DELETE) + "ret.v\n",
         false},
        {"argument slot", PopVar(kArgScope, 0, VM_TYPE_DELETE) + "ret.v\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.source), "");
        ASSERT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_BOOL));
        EXPECT_EQ(m_result.real != 0, c.expected);
    }
    // An unset stack-top target: the reference error is thrown as a script value.
    JS_ClearException();
    // The delete pushes its answer on top of the number 1, and popz removes it again so that 1
    // becomes the stack-top target. No instance or object of the world has that number, so the
    // read has nothing to resolve.
    const std::string message =
        Run("push.d 1\nconv.d.v\n" + PopVar(kLocal, 0, VM_TYPE_DELETE) + "popz.v\n" + PushVar(kStackTop, m_hp) + "ret.v\n");
    EXPECT_NE(message, "");
}

// The argument-slot code reads and writes the current argument area; scopes
// further out need the locals' parent links.
TEST_F(VMVariableTest, ArgumentSlotCodeUsesTheArgumentArea) {
    m_args.resize(2);
    RValue_InitReal(&m_args[0], 4);
    RValue_InitReal(&m_args[1], 5);
    // Slot 0 starts as 4 and is overwritten with 8, and slot 1 holds 5, so the sum is 13. Had the
    // store gone to a copy, the reads would give 9 or the check on m_args[0] below would fail.
    EXPECT_EQ(Run("push.d 8\n" + PopVar(kArgScope, 0, VM_TYPE_DOUBLE) + PushVar(kArgScope, 0) + PushVar(kArgScope, 1) +
                  "add.v.v\nret.v\n"),
              "");
    EXPECT_EQ(ResultNumber(), 13);
    EXPECT_EQ(m_args[0].real, 8) << "the store reaches the caller's argument";
    EXPECT_EQ(Run(PushVar(kArgScope, 5) + "ret.v\n"), "");
    EXPECT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_UNDEFINED));
    // The code 0x0201 is split into its two bytes, which the error prints as "2 / 1". Codes such
    // as 0, 1 and 5 have a zero high byte and stay within the current area.
    const std::string message = Run(PushVar(kArgScope, 0x0201) + "ret.v\n");
    EXPECT_NE(message.find("Unable to find any instance for argument scope '2 / 1'"), std::string::npos) << message;
}

// The swap form of pop sinks the top item under the next L bytes and then
// drops the high byte's worth from the top.
TEST_F(VMVariableTest, SwapFormMovesTheTopItemDown) {
    const int32_t p = Variable_GetId(nullptr, "p"), q = Variable_GetId(nullptr, "q"), r = Variable_GetId(nullptr, "r");
    // The second type is that of the item being moved; the low byte says how far it sinks and the
    // high byte how much is dropped afterwards. A depth of 1 passes one int, and a drop of 1
    // removes one int.
    const auto swap = [](uint32_t type2, int8_t below, int8_t drop) {
        return Word(VM_MakeWord(VM_OP_POP, VM_TYPE_ERROR, type2, uint16_t((uint8_t(drop) << 8) | uint8_t(below))));
    };
    // 1.i 2.i 3.d (3 on top); the double sinks under the int 2: 2, 3, 1 from the top.
    EXPECT_EQ(Run("pushi 1\npushi 2\npush.d 3\n" + swap(VM_TYPE_DOUBLE, 1, 0) + PopVar(kSelf, p, VM_TYPE_INT) +
                  PopVar(kSelf, q, VM_TYPE_DOUBLE) + PopVar(kSelf, r, VM_TYPE_INT) + "push.d 1\nret.d\n"),
              "");
    EXPECT_EQ(Own(m_a, p), 2);
    EXPECT_EQ(Own(m_a, q), 3);
    EXPECT_EQ(Own(m_a, r), 1);
    // Then one int dropped from the top.
    EXPECT_EQ(Run("pushi 1\npushi 2\npush.d 3\n" + swap(VM_TYPE_DOUBLE, 1, 1) + PopVar(kSelf, q, VM_TYPE_DOUBLE) +
                  PopVar(kSelf, r, VM_TYPE_INT) + "push.d 1\nret.d\n"),
              "");
    // Sinking 3 leaves 2 on top, and the drop removes exactly that 2. The double 3 and the int 1
    // remain, so there are two pops here instead of three.
    EXPECT_EQ(Own(m_a, q), 3);
    EXPECT_EQ(Own(m_a, r), 1);
}

// Element sub-operations: pushac makes a reference into an element (growing
// the array), popaf stores through it, pushaf reads, chkindex guards.
TEST_F(VMVariableTest, ArraySubOperationsReadWriteAndGrow) {
    const std::string makeArray = "push.d 1\npushi 1\n" + PopVar(kSelf, m_arr, VM_TYPE_DOUBLE, true);  // 2 elements
    // arr[5][0] := 9: the reference to element 5 grows the array to 6.
    EXPECT_EQ(Run(makeArray + "push.d 9\nconv.d.v\n" + PushVar(kSelf, m_arr) + "pushi 5\n" + Break(VM_BREAK_PUSHAC) +
                  "pushi 0\n" + Break(VM_BREAK_POPAF) + PushVar(kSelf, m_arr) + "pushi 5\n" + Break(VM_BREAK_PUSHAF) +
                  "pushi 0\n" + Break(VM_BREAK_PUSHAF) + "ret.v\n"),
              "");
    // The store has 9 lowest, then the array and index 5, which pushac turns into a reference,
    // then index 0 for popaf. The read goes the same way down with two pushaf steps, the first
    // fetching the inner array and the second its element 0.
    EXPECT_EQ(ResultNumber(), 9);
    const RValue* array = m_a->FindOwnVar(m_arr);
    ASSERT_TRUE(array != nullptr && RValue_Kind(array) == VALUE_ARRAY);
    // Growth stops at the index asked for, so a reference to element 5 gives a length of 5 + 1 =
    // 6, and that element itself has become an array to hold the 9.
    EXPECT_EQ(array->arr->m_length, 6);
    EXPECT_EQ(RValue_Kind(&array->arr->m_elements[5]), uint32_t(VALUE_ARRAY));
    // The elements the growth added in between are undefined (not the number 0).
    for (int i = 2; i < 5; ++i) EXPECT_EQ(RValue_Kind(&array->arr->m_elements[i]), uint32_t(VALUE_UNDEFINED)) << i;

    struct Case {
        const char* what;
        std::string source;
        const char* expected;
    };
    // Self still has the six-element array from above, and makeArray only rewrites element 1, so
    // index 7 is used to be past the end. The limit case uses 32000 itself, the first index
    // refused.
    const Case cases[] = {
        {"negative index", "pushi -1\n" + Break(VM_BREAK_CHKINDEX), "Array index must be positive"},
        {"index too large", "push.i 32000\n" + Break(VM_BREAK_CHKINDEX), "Array index must be < 32000"},
        {"pushaf past the end", makeArray + PushVar(kSelf, m_arr) + "pushi 7\n" + Break(VM_BREAK_PUSHAF),
         "Variable Index [7] out of range ["},
        {"pushac on a number", "push.d 1\nconv.d.v\npushi 0\n" + Break(VM_BREAK_PUSHAC), "variable is not an array"},
        {"popaf without a reference", "push.d 1\nconv.d.v\npush.d 1\nconv.d.v\npushi 0\n" + Break(VM_BREAK_POPAF),
         "Array setup incorrect"},
        {"chkindex on an empty stack", Break(VM_BREAK_CHKINDEX), "underflow"},
        {"unknown sub-operation", Break(-12), "Unhandled break instruction ff0ffff4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = Run(c.source);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST_F(VMVariableTest, ReferenceSubOperationsPushTheirValues) {
    // isnullish leaves the value and pushes the answer.
    EXPECT_EQ(Run(PushVar(kArguments, BuiltinVariable_Find("argument0") + 2) + Break(VM_BREAK_ISNULLISH) +
                  "conv.b.v\nret.v\n"),
              "");
    // No arguments are passed, so slot 2 is undefined and the answer is true. The number 0 in the
    // next program is false in a condition but is not nullish, so its answer must be false.
    EXPECT_EQ(m_result.real, 1.0);
    EXPECT_EQ(Run("push.d 0\nconv.d.v\n" + Break(VM_BREAK_ISNULLISH) + "conv.b.v\nret.v\n"), "");
    EXPECT_EQ(m_result.real, 0.0);
    // pushref: type in the top byte, index in the low 24 bits.
    EXPECT_EQ(Run("pushref 0x02000007\nret.v\n"), "");
    ASSERT_EQ(RValue_Kind(&m_result), uint32_t(VALUE_REF));
    // The operand 0x02000007 splits into type 2 and index 7. In the result the index fills the low
    // half, and the high half is the type with 0x1000000 added, giving 0x1000002.
    EXPECT_EQ(uint64_t(m_result.v64), (uint64_t(0x1000002) << 32) | 7u);
    // setowner sets the current array owner.
    const int64_t saved = ArrayOwner_Save();
    EXPECT_EQ(Run("pushi -3\n" + Break(VM_BREAK_SETOWNER) + "push.d 1\nret.d\n"), "");
    EXPECT_EQ(ArrayOwner_Save(), saved) << "a run restores the owner it found";
}

}  // namespace
