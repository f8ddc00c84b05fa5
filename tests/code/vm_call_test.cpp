// Interpreter calls and with-blocks: builtins, bytecode scripts, nested
// calls, with over self/other/noone/struct/instances, and a script exception
// leaving the interpreter with everything released.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/exception.h"
#include "engine/code/script.h"
#include "engine/code/vm_buffer.h"
#include "engine/code/vm_interp.h"
#include "engine/code/vm_ops_call.h"
#include "tests/code/calling_fixture.h"
#include "tools/datafile/bytecode_assembler.h"

namespace {

// Assembles small bytecode programs, runs them through VM_Execute and checks the returned value
// and what the called builtins saw. The fixture installs the call operations and registers native
// functions; Build links each call name to its index, AddScript makes further programs callable,
// and Run executes a main program. Most natives write self into g_seen, and F_Record adds other
// after it, so the visits of a with block can be compared with a list. A name must be in indices
// before a program that calls it is built.
std::vector<ZMObjectBase*> g_seen;
std::vector<ZMObjectBase*> g_instances;

// Weights argument 0 by ten so that swapped arguments show: 3 and 4 give 34, 4 and 3 give 43. A
// wrong argument count gives -1.
void F_Add(RValue* result, ZMObjectBase* self, ZMObjectBase*, int argc, RValue* args) {
    g_seen.push_back(self);
    RValue_InitReal(result, argc == 2 ? args[0].real * 10 + args[1].real : -1);
}
void F_Seven(RValue* result, ZMObjectBase* self, ZMObjectBase*, int, RValue*) {
    g_seen.push_back(self);
    RValue_InitReal(result, 7);
}
void F_Record(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int, RValue*) {
    g_seen.push_back(self);
    g_seen.push_back(other);
    RValue_InitUndefined(result);
}
void F_Throw(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    RValue v;
    RValue_InitReal(&v, 99);
    Exception_ThrowValue(v);
}
// Fills at most capacity slots but returns the full count, so a caller with too small a buffer can
// tell that some were left out.
int32_t CollectInstances(int32_t, ZMObjectBase** out, int32_t capacity) {
    for (int32_t i = 0; i < capacity && i < int32_t(g_instances.size()); ++i) out[i] = g_instances[size_t(i)];
    return int32_t(g_instances.size());
}
bool ObjectExists(int32_t index) { return index == 3; }

class VMCallTest : public CallingTest {
protected:
    void SetUp() override {
        CallingTest::SetUp();
        saved = VM_InstructionHooks();
        VM_InstallCallOps();
        g_seen.clear();
        g_instances.clear();
        indices["add2"] = Register("add2", &F_Add);
        indices["seven"] = Register("seven", &F_Seven);
        indices["rec"] = Register("rec", &F_Record);
        indices["boom"] = Register("boom", &F_Throw);
        self = NewStruct();
        other = NewStruct();
        Code_CallingServices().collectInstances = &CollectInstances;
        Code_CallingServices().objectExists = &ObjectExists;
    }
    void TearDown() override {
        // Scripts let go of their buffers before the base TearDown runs; the buffers are freed
        // later, with the fixture's members.
        for (CScript* s : scripts) {
            s->m_code->m_pVM = nullptr;  // the buffers belong to the test
        }
        VM_InstructionHooks() = saved;
        RValue_FreeIfNeeded(&result);
        CallingTest::TearDown();
    }
    // Assembles `source`, linking call names through `indices`.
    std::unique_ptr<VMBuffer> Build(const std::string& name, const std::string& source) {
        datafile::DataFileWriter writer(17);
        datafile::BytecodeAssembler assembler(writer);
        const datafile::AssembledCode& code = assembler.Add(name, source);
        std::vector<uint8_t> bytes = code.bytecode;
        for (const auto& use : code.functions) {
            const int32_t index = indices.at(use.name);
            // Writes the index little-endian, starting four bytes into the call. Index 100002 is
            // 0x000186A2 and becomes A2 86 01 00.
            for (int k = 0; k < 4; ++k) bytes[use.offset + 4 + k] = uint8_t(uint32_t(index) >> (8 * k));
        }
        auto buffer = VMBuffer::Copy(bytes.data(), uint32_t(bytes.size()), code.localsCount, code.argumentCount,
                                     name.c_str());
        buffer->m_entryOffset = code.entryOffset;
        return buffer;
    }
    // Adds a bytecode script callable as `name`.
    void AddScript(const std::string& name, const std::string& source) {
        buffers.push_back(Build(name, source));
        const int32_t index = Script_Add(name.c_str(), 0);
        CScript* script = Script_GetByIndex(index);
        // The script's code object is replaced by one that borrows the buffer. The pointer stays
        // good when buffers grows, since the vector moves the unique_ptrs and not what they point
        // to.
        delete script->m_code;
        script->m_code = new CCode(-1, 0);
        script->m_code->m_pVM = buffers.back().get();
        scripts.push_back(script);
        indices[name] = 100000 + index;
    }
    // Returns the reported text, empty when nothing was reported. A test may call it repeatedly,
    // so the earlier result is freed first; g_seen is not cleared and keeps growing.
    std::string Run(const std::string& source) {
        RValue_FreeIfNeeded(&result);
        RValue_InitUndefined(&result);
        buffers.push_back(Build("main", source));
        return ReportOf([&] { VM_Execute(buffers.back().get(), self, other, &result, 0, nullptr); });
    }

    VMInstructionHooks saved;
    std::map<std::string, int32_t> indices;
    std::vector<std::unique_ptr<VMBuffer>> buffers;
    std::vector<CScript*> scripts;
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    RValue result{};
};

TEST_F(VMCallTest, BuiltinCallsReplaceArgumentsWithTheResult) {
    EXPECT_EQ(Run("push.d 4\nconv.d.v\npush.d 3\nconv.d.v\ncall add2 2\nret.v\n"), "");
    ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, 34);  // argument 0 on top
    // No arguments: the result is a new slot.
    EXPECT_EQ(Run("call seven 0\ncall seven 0\npopz.v\nret.v\n"), "");
    EXPECT_EQ(result.real, 7);
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0], self);
}

TEST_F(VMCallTest, NestedScriptCallsReturnTheirResults) {
    AddScript("inner", ".args 3\ncall seven 0\nret.v\n");
    // inner gives 7 and 1 is pushed on top of it, so add2 gets 1 as argument 0 and 7 as argument
    // 1: 1 * 10 + 7 = 17.
    AddScript("outer", "call inner 0\npush.d 1\nconv.d.v\ncall add2 2\nret.v\n");
    EXPECT_EQ(Run("call outer 0\nret.v\n"), "");
    ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, 17);
    for (ZMObjectBase* s : g_seen) EXPECT_EQ(s, self);
    // A script that reaches its end without ret gives nothing back to the caller
    // but the call still leaves one slot.
    AddScript("empty", "push.i 1\npopz.i\n");
    EXPECT_EQ(Run("call empty 0\nret.v\n"), "");
    EXPECT_EQ(RValue_Kind(&result), VALUE_UNDEFINED);
}

TEST_F(VMCallTest, WithBlocksVisitTheirTargets) {
    ZMObjectBase* a = NewStruct();
    ZMObjectBase* b = NewStruct();
    ZMObjectBase* c = NewStruct();
    g_instances = {a, b, c};
    // The rec call after the loop runs for every target and adds the last pair, which shows that
    // self and other are back. With no target the body is skipped.
    const std::string body = "pushenv end\nbody:\ncall rec 0\npopz.v\nend:\npopenv body\ncall rec 0\npopz.v\n";
    struct Case {
        const char* target;
        std::vector<ZMObjectBase*> seen;
    };
    // Inside the block other is the self from outside, so -1 gives self, self and -2 gives other,
    // self. Object 3 visits its instances last to first: c, b, a. Targets -4 and 4 leave just the
    // closing pair.
    const Case cases[] = {
        {"pushi -1\n", {self, self, self, other}},
        {"pushi -2\n", {other, self, self, other}},
        {"pushi -4\n", {self, other}},
        {"pushi 3\n", {c, self, b, self, a, self, self, other}},
        {"pushi 4\n", {self, other}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.target);
        g_seen.clear();
        EXPECT_EQ(Run(std::string(k.target) + body), "");
        EXPECT_EQ(g_seen, k.seen);
    }
    // A struct from the stack.
    g_seen.clear();
    indices["mk"] = Register("mk", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) { Struct_CreateValue(r); });
    // mk leaves a struct on the stack and -9 makes pushenv take its target from there. mk records
    // nothing, so the four entries are one pair from the body and one from after it.
    EXPECT_EQ(Run("call mk 0\npushi -9\n" + body), "");
    ASSERT_EQ(g_seen.size(), 4u);
    EXPECT_NE(g_seen[0], self);
    EXPECT_EQ(g_seen[1], self);
    EXPECT_EQ(g_seen[2], self);
}

// The leave-early popenv (type byte 0xF0) carries no branch: the program is
// accepted and leaving restores self and other.
TEST_F(VMCallTest, LeavingAWithBlockEarlyRestoresSelfAndOther) {
    g_instances = {NewStruct(), NewStruct(), NewStruct()};
    EXPECT_EQ(Run("pushi 3\npushenv end\nbody:\npopenv.drop\nb out\nend:\npopenv body\nout:\ncall rec 0\npopz.v\n"), "");
    EXPECT_EQ(g_seen, (std::vector<ZMObjectBase*>{self, other}));
}

TEST_F(VMCallTest, WithOverGlobalOrLocalStops) {
    EXPECT_EQ(Run("pushi -5\npushenv end\nend:\npopenv end\n"), "Cannot use global in with statement");
    EXPECT_EQ(Run("pushi -7\npushenv end\nend:\npopenv end\n"), "Cannot use local in with statement");
}

TEST_F(VMCallTest, ExceptionFromABuiltinLeavesNothingBehind) {
    g_instances = {NewStruct(), NewStruct(), NewStruct()};
    // The throw comes two calls deep, with a value waiting on the stack in both main and thrower
    // and the with block still unfinished, so each level has something to release.
    AddScript("thrower", "push.d 1\nconv.d.v\npushi 3\npushenv end\nbody:\ncall boom 0\nend:\npopenv body\nret.v\n");
    buffers.push_back(Build("main", "push.d 2\nconv.d.v\ncall thrower 0\nret.v\n"));
    ArrayOwner_Set(5);
    bool caught = false;
    try {
        VM_Execute(buffers.back().get(), self, other, &result, 0, nullptr);
    } catch (const ZMTSKException& e) {
        caught = true;
        EXPECT_EQ(e.Value().real(), 99);
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(VM_CurrentFrame(), nullptr);
    EXPECT_EQ(g_seen, std::vector<ZMObjectBase*>{});  // nothing ran after the throw
}

}  // namespace
