// The bytecode interpreter against Lua 5.4, side by side on the same small
// programs: recursive fib(27), a loop calling a script and a builtin, a
// ten-million-step numeric loop, building a string by appending, filling and
// summing an array, instance-variable reads and writes, and calls no call-site
// shortcut answers (Tak, callees with a local or two arguments), an
// insertion sort of records and a number-formatting loop. Our programs are
// assembled bytecode run by VM_Execute; Lua's are the same programs as Lua
// source in an in-process lua_State (bench/lua_programs.h, which
// vantor_bench_luajit runs on LuaJIT with its JIT off). Each benchmark checks
// its result once.
#include <benchmark/benchmark.h>

#include <lua5.4/lua.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_size.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/debug_provider.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/debug/profiler.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/stdlib/ds/ds_install.h"
#include "engine/stdlib/math_builtins.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/code/string_table_provider.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/slot_layout.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tools/datafile/bytecode_assembler.h"

// (After Lua's headers.)
#include "bench/lua_programs.h"

namespace {

using namespace lua_bench;

// ---- our side: assembling and linking in-process ------------------------------------------

std::vector<std::string>& Strings() {
    static std::vector<std::string> strings;
    return strings;
}
// Those texts as the interpreter's string table.
class BenchStrings : public CNullStringTableProvider {
public:
    const char* String(uint32_t index) override {
        return index < Strings().size() ? Strings()[index].c_str() : nullptr;
    }
};

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = uint8_t(v >> (8 * k));
}

// A bytecode runtime with scripts added by name; calls and variables are
// linked the way the data file's chains would link them.
class Runtime {
public:
    Runtime() {
        MemoryManager::Init();
        BuiltinVariable_RegisterAll();
        Script_Init();
        Variable_InitTables(0, 0, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        GC_CreateRoots(0);
        VM_InstallCallOps();
    }
    ~Runtime() {
        for (CScript* s : m_scripts) s->m_code->m_pVM = nullptr;  // the buffers are ours
        // "new" keeps a constructor's method in the global named after it;
        // the next runtime's script of that name is another.
        if (ZMObjectBase* global = GC_GetGlobalObject()) {
            for (CScript* s : m_scripts)
                if (RValue* slot = ZMObjectBase_GetVarByName(global, s->m_name)) {
                    RValue_FreeIfNeeded(slot);
                    RValue_InitUndefined(slot);
                }
        }
        Script_Free();
    }

    // Adds a script (callable by `name`) and returns its buffer.
    // (`codeIndex` may carry SCRIPT_CONSTRUCTOR_FLAG: a script "new" can run.)
    VMBuffer* AddScript(const std::string& name, const std::string& source, uint32_t codeIndex = 0) {
        const int32_t index = Script_Add(name.c_str(), codeIndex);
        m_indices[name] = 100000 + index;
        VMBuffer* buffer = Build(name, source);
        CScript* script = Script_GetByIndex(index);
        delete script->m_code;
        script->m_code = new CCode(-1, 0);
        script->m_code->m_pVM = buffer;
        m_scripts.push_back(script);
        return buffer;
    }

    // Adds a builtin function (callable by `name`).
    void AddBuiltin(const char* name, BuiltinRoutine routine, int32_t argCount) {
        RegisterBuiltins({{name, routine, argCount}});
        m_indices[name] = Function_IndexOf(name);
    }

    // Makes an engine builtin of the string library callable by `name`.
    void UseStringBuiltin(const char* name) {
        if (Function_IndexOf("string_length") < 0) String_RegisterBuiltins();
        if (Function_IndexOf("string") < 0) StringFormat_RegisterBuiltins();
        m_indices[name] = Function_IndexOf(name);
    }

    // Makes the builtins the word-count program calls callable by name:
    // the string, data-structure and type-test families.
    void UseWordCountBuiltins() {
        UseStringBuiltin("string");
        if (Function_IndexOf("ds_map_create") < 0) DS_RegisterAllBuiltins();
        if (Function_IndexOf("is_undefined") < 0) MathTypes_RegisterBuiltins();
        for (const char* name : {"string", "string_length", "string_join_ext", "string_split", "ds_map_create",
                                 "ds_map_destroy", "ds_map_find_value", "ds_map_set", "is_undefined"})
            m_indices[name] = Function_IndexOf(name);
    }

    // Makes the internal builtins a struct literal calls callable by name.
    void UseRecordBuiltins() {
        if (Function_IndexOf("@@NewTSKObject@@") < 0) JS_RegisterInternalBuiltins();
        m_indices["@@NewTSKObject@@"] = Function_IndexOf("@@NewTSKObject@@");
    }

    // The index a script or builtin is called by.
    int32_t IndexOf(const std::string& name) const { return m_indices.at(name); }

    VMBuffer* Build(const std::string& name, const std::string& source) {
        datafile::DataFileWriter writer(17);
        datafile::BytecodeAssembler assembler(writer);
        const datafile::AssembledCode code = assembler.Add(name, source);
        assembler.WriteAll();
        const std::vector<uint8_t>& file = writer.Finish();
        // push.s reads the string table of the program built last.
        Strings().clear();
        for (uint32_t i = 0; i < writer.StringCount(); ++i)
            Strings().emplace_back(reinterpret_cast<const char*>(file.data() + writer.StringTextOffset({i})));
        std::vector<uint8_t> bytes = code.bytecode;
        for (const auto& use : code.functions) PutU32(bytes, use.offset + 4, uint32_t(m_indices.at(use.name)));
        for (const auto& use : code.variables) {
            int32_t id = -1;
            if (use.instanceType == -7) {
                for (size_t k = 0; k < code.localNames.size(); ++k)
                    if (code.localNames[k] == use.name) id = int32_t(k);
            } else {
                id = BuiltinVariable_Find(use.name.c_str());
                // Not a builtin: a user variable of the instance (self.hp).
                if (id < 0 && use.instanceType == -1) id = Variable_GetId(nullptr, use.name.c_str());
            }
            const uint32_t operand = VM_ReadU32(bytes.data() + use.offset + 4);
            PutU32(bytes, use.offset + 4, (operand & ~VM_VARREF_ID_MASK) | (uint32_t(id) & VM_VARREF_ID_MASK));
        }
        m_buffers.push_back(VMBuffer::Copy(bytes.data(), uint32_t(bytes.size()), code.localsCount, code.argumentCount,
                                           name.c_str()));
        m_buffers.back()->SetEntryOffset(code.entryOffset);
        return m_buffers.back().get();
    }

private:
    std::map<std::string, int32_t> m_indices;
    std::vector<std::unique_ptr<VMBuffer>> m_buffers;
    std::vector<CScript*> m_scripts;
    BenchStrings m_strings;
    ProviderScope<IStringTableProvider> m_stringTable{StringTable_SetProvider, &m_strings};
};

// Runs `buffer` with arguments (and a self); the result as a number (strings: length).
double RunOurs(VMBuffer* buffer, std::vector<double> args = {}, ZMObjectBase* self = nullptr) {
    std::vector<RValue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) RValue_InitReal(&values[i], args[i]);
    RValue result;
    RValue_InitUndefined(&result);
    VM_Execute(buffer, self, self, &result, int32_t(values.size()), values.empty() ? nullptr : values.data());
    double answer = -1;
    if (RValue_Kind(&result) == VALUE_STRING) answer = double(std::strlen(result.str->Text()));
    else if (RValue_Kind(&result) == VALUE_REAL) answer = result.real;
    RValue_FreeIfNeeded(&result);
    for (RValue& v : values) RValue_FreeIfNeeded(&v);
    return answer;
}

// ---- the programs ------------------------------------------------------------------------------

const char kFibOurs[] =
    ".args 1\n"
    "push.v arg.argument0\npush.d 2\nset.d.v lt\nbf recurse\n"
    "push.v arg.argument0\nret.v\n"
    "recurse:\n"
    "push.v arg.argument0\npush.d 1\nsub.d.v\ncall fib 1\n"
    "push.v arg.argument0\npush.d 2\nsub.d.v\ncall fib 1\n"
    "add.v.v\nret.v\n";

std::string LoopOurs() {
    return ".locals 2\n"
           "push.d 0\npop.v.d local.acc\npush.d 0\npop.v.d local.i\n"
           "top:\n"
           "push.v local.i\npush.d " + std::to_string(kLoopSteps) + "\nset.d.v lt\nbf done\n"
           "push.v local.acc\npush.v local.i\nadd.v.v\npop.v.v local.acc\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b top\n"
           "done:\npush.v local.acc\nret.v\n";
}

// A loop whose every step calls a script and a builtin:
// acc += twice(inc(i)) for i below the step count.
const char kIncOurs[] = ".args 1\npush.v arg.argument0\npush.d 1\nadd.d.v\nret.v\n";

void BenchTwice(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    RValue_InitReal(result, argc > 0 ? 2.0 * RValue_ToReal(&args[0]) : 0.0);
}

std::string CallLoopOurs() {
    return ".locals 2\n"
           "push.d 0\npop.v.d local.acc\npush.d 0\npop.v.d local.i\n"
           "top:\n"
           "push.v local.i\npush.d " + std::to_string(kCallSteps) + "\nset.d.v lt\nbf done\n"
           "push.v local.i\ncall inc 1\ncall bench_twice 1\n"
           "push.v local.acc\nadd.v.v\npop.v.v local.acc\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b top\n"
           "done:\npush.v local.acc\nret.v\n";
}

std::string StringOurs() {
    return ".locals 2\n"
           "push.s \"\"\npop.v.s local.s\npush.d 0\npop.v.d local.i\n"
           "top:\n"
           "push.v local.i\npush.d " + std::to_string(kStringSteps) + "\nset.d.v lt\nbf done\n"
           "push.v local.s\npush.s \"ab\"\nadd.s.v\npop.v.v local.s\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b top\n"
           "done:\npush.v local.s\nret.v\n";
}

std::string ArrayOurs() {
    const std::string n = std::to_string(kArraySize);
    return ".locals 3\n"
           "push.d 0\npop.v.d local.i\n"
           "fill:\n"
           "push.v local.i\npush.d " + n + "\nset.d.v lt\nbf filled\n"
           "push.v local.i\npush.v local.i\nconv.v.i\npop.v.v local.a[]\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b fill\n"
           "filled:\n"
           "push.d 0\npop.v.d local.sum\npush.d 0\npop.v.d local.i\n"
           "sum:\n"
           "push.v local.i\npush.d " + n + "\nset.d.v lt\nbf done\n"
           "push.v local.sum\npush.v local.i\nconv.v.i\npush.v local.a[]\nadd.v.v\npop.v.v local.sum\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b sum\n"
           "done:\npush.v local.sum\nret.v\n";
}

// Instance variables: self.a = self.a + self.b, then self.c = self.a, for
// each step: three reads and two writes of the instance's own variables.

std::string FieldsOurs() {
    return ".locals 1\n"
           "push.d 0\npop.v.d self.a\npush.d 2\npop.v.d self.b\npush.d 0\npop.v.d self.c\n"
           "push.d 0\npop.v.d local.i\n"
           "top:\n"
           "push.v local.i\npush.d " + std::to_string(kFieldSteps) + "\nset.d.v lt\nbf done\n"
           "push.v self.a\npush.v self.b\nadd.v.v\npop.v.v self.a\n"
           "push.v self.a\npop.v.v self.c\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b top\n"
           "done:\npush.v self.c\nret.v\n";
}

// Tak(x, y, z): three arguments, pushed last first.
const char kTakOurs[] =
    ".args 3\n"
    "push.v arg.argument1\npush.v arg.argument0\nset.v.v lt\nbf done\n"
    "push.v arg.argument1\npush.v arg.argument0\npush.v arg.argument2\npush.d 1\nsub.d.v\ncall tak 3\n"
    "push.v arg.argument0\npush.v arg.argument2\npush.v arg.argument1\npush.d 1\nsub.d.v\ncall tak 3\n"
    "push.v arg.argument2\npush.v arg.argument1\npush.v arg.argument0\npush.d 1\nsub.d.v\ncall tak 3\n"
    "call tak 3\nret.v\n"
    "done:\npush.v arg.argument2\nret.v\n";

// Callees answering x + 1 through a local, and a two-argument add.
const char kLocalCalleeOurs[] =
    ".args 1\n.locals 1\npush.v arg.argument0\npop.v.v local.t\npush.v local.t\npush.d 1\nadd.d.v\nret.v\n";
const char kLocalExprCalleeOurs[] =
    ".args 1\n.locals 1\npush.v arg.argument0\npush.d 2\nmul.d.v\npop.v.v local.t\n"
    "push.v local.t\npush.v arg.argument0\nsub.v.v\npush.d 1\nadd.d.v\nret.v\n";
const char kAddCalleeOurs[] = ".args 2\npush.v arg.argument0\npush.v arg.argument1\nadd.v.v\nret.v\n";

// acc = <call> + acc for i below the step count; `call` leaves one value.
std::string CallerLoopOurs(const std::string& call) {
    return ".locals 2\n"
           "push.d 0\npop.v.d local.acc\npush.d 0\npop.v.d local.i\n"
           "top:\n"
           "push.v local.i\npush.d " + std::to_string(kLocalCallSteps) + "\nset.d.v lt\nbf done\n" + call +
           "push.v local.acc\nadd.v.v\npop.v.v local.acc\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b top\n"
           "done:\npush.v local.acc\nret.v\n";
}

// The insertion sort over 0-based arrays: values are places + 1, so the
// checksum matches the Lua program's 1-based one.
std::string SortOurs() {
    const std::string n = std::to_string(kSortRecords);
    const std::string jPlus1 = "push.v local.j\npush.d 1\nadd.d.v\nconv.v.i\n";
    return ".locals 8\n"
           "push.d 12345\npop.v.d local.seed\npush.d 0\npop.v.d local.i\n"
           "fill:\n"
           "push.v local.i\npush.d " + n + "\nset.d.v lt\nbf filled\n"
           "push.v local.seed\npush.d 16807\nmul.d.v\npush.d 2147483647\nmod.d.v\npop.v.v local.seed\n"
           "push.v local.seed\npush.v local.i\nconv.v.i\npop.v.v local.keys[]\n"
           "push.v local.i\npush.d 1\nadd.d.v\npush.v local.i\nconv.v.i\npop.v.v local.vals[]\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b fill\n"
           "filled:\n"
           "push.d 1\npop.v.d local.i\n"
           "outer:\n"
           "push.v local.i\npush.d " + n + "\nset.d.v lt\nbf sorted\n"
           "push.v local.i\nconv.v.i\npush.v local.keys[]\npop.v.v local.k\n"
           "push.v local.i\nconv.v.i\npush.v local.vals[]\npop.v.v local.v\n"
           "push.v local.i\npush.d 1\nsub.d.v\npop.v.v local.j\n"
           "inner:\n"
           "push.v local.j\npush.d 0\nset.d.v ge\nbf place\n"
           "push.v local.j\nconv.v.i\npush.v local.keys[]\npush.v local.k\nset.v.v gt\nbf place\n"
           "push.v local.j\nconv.v.i\npush.v local.keys[]\n" + jPlus1 + "pop.v.v local.keys[]\n"
           "push.v local.j\nconv.v.i\npush.v local.vals[]\n" + jPlus1 + "pop.v.v local.vals[]\n"
           "push.v local.j\npush.d 1\nsub.d.v\npop.v.v local.j\n"
           "b inner\n"
           "place:\n"
           "push.v local.k\n" + jPlus1 + "pop.v.v local.keys[]\n"
           "push.v local.v\n" + jPlus1 + "pop.v.v local.vals[]\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b outer\n"
           "sorted:\n"
           "push.d 0\npop.v.d local.sum\npush.d 0\npop.v.d local.i\n"
           "sum:\n"
           "push.v local.i\npush.d " + n + "\nset.d.v lt\nbf done\n"
           "push.v local.sum\npush.v local.i\nconv.v.i\npush.v local.vals[]\n"
           "push.v local.i\npush.d 1\nadd.d.v\nmul.v.v\nadd.v.v\npop.v.v local.sum\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b sum\n"
           "done:\npush.v local.sum\nret.v\n";
}

// acc += string_length(string(i)) for i below the step count.
std::string FormatOurs() {
    return ".locals 2\n"
           "push.d 0\npop.v.d local.acc\npush.d 0\npop.v.d local.i\n"
           "top:\n"
           "push.v local.i\npush.d " + std::to_string(kFormatSteps) + "\nset.d.v lt\nbf done\n"
           "push.v local.i\ncall string 1\ncall string_length 1\n"
           "push.v local.acc\nadd.v.v\npop.v.v local.acc\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b top\n"
           "done:\npush.v local.acc\nret.v\n";
}

// The words-and-counts program (lua_programs.h): the words built with mod,
// joined, split, counted in a map in first-seen order, "word=count" joined.
std::string WordCountOurs() {
    const std::string n = std::to_string(kWordCount);
    return ".locals 14\n"
           "push.d 0\npop.v.d local.i\n"
           "fill:\n"
           "push.v local.i\npush.d " + n + "\nset.d.v lt\nbf filled\n"
           "push.s \"w\"\npush.v local.i\npush.d 7919\nmul.d.v\npush.d " + std::to_string(kWordKinds) +
           "\nmod.d.v\ncall string 1\nadd.v.s\n"
           "push.v local.i\nconv.v.i\npop.v.v local.words[]\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b fill\n"
           "filled:\n"
           "push.v local.words\npush.s \" \"\nconv.s.v\ncall string_join_ext 2\npop.v.v local.text\n"
           "push.s \" \"\nconv.s.v\npush.v local.text\ncall string_split 2\npop.v.v local.parts\n"
           "call ds_map_create 0\npop.v.v local.m\n"
           "push.d 0\npop.v.d local.n\npush.d 0\npop.v.d local.i\n"
           "count:\n"
           "push.v local.i\npush.d " + n + "\nset.d.v lt\nbf counted\n"
           "push.v local.i\nconv.v.i\npush.v local.parts[]\npop.v.v local.w\n"
           "push.v local.w\npush.v local.m\ncall ds_map_find_value 2\npop.v.v local.c\n"
           "push.v local.c\ncall is_undefined 1\nconv.v.b\nbf seen\n"
           "push.v local.w\npush.v local.n\nconv.v.i\npop.v.v local.order[]\n"
           "push.v local.n\npush.d 1\nadd.d.v\npop.v.v local.n\n"
           "push.d 1\nconv.d.v\npush.v local.w\npush.v local.m\ncall ds_map_set 3\npopz.v\n"
           "b next\n"
           "seen:\n"
           "push.v local.c\npush.d 1\nadd.d.v\npush.v local.w\npush.v local.m\ncall ds_map_set 3\npopz.v\n"
           "next:\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b count\n"
           "counted:\n"
           "push.d 0\npop.v.d local.j\n"
           "join:\n"
           "push.v local.j\npush.v local.n\nset.v.v lt\nbf joined\n"
           "push.v local.j\nconv.v.i\npush.v local.order[]\npop.v.v local.w\n"
           "push.v local.w\npush.s \"=\"\nadd.s.v\n"
           "push.v local.w\npush.v local.m\ncall ds_map_find_value 2\ncall string 1\nadd.v.v\n"
           "push.v local.j\nconv.v.i\npop.v.v local.counts[]\n"
           "push.v local.j\npush.d 1\nadd.d.v\npop.v.v local.j\n"
           "b join\n"
           "joined:\n"
           "push.v local.counts\npush.s \",\"\nconv.s.v\ncall string_join_ext 2\ncall string_length 1\npop.v.v local.len\n"
           "push.v local.m\ncall ds_map_destroy 1\npopz.v\n"
           "push.v local.len\nret.v\n";
}

// The records programs (lua_programs.h). A struct literal of four members
// is a "new" of its constructor with the members' values for arguments;
// the constructor stores each as self's own variable.
const char kRecordOurs[] =
    ".args 4\n"
    "push.v arg.argument0\npop.v.v self.x\npush.v arg.argument1\npop.v.v self.y\n"
    "push.v arg.argument2\npop.v.v self.vx\npush.v arg.argument3\npop.v.v self.vy\n"
    "exit.i\n";
// The method: x = x + vx, vx = -vx, and x + y as its answer.
const char kRecordStepOurs[] =
    "push.v self.x\npush.v self.vx\nadd.v.v\npop.v.v self.x\n"
    "push.v self.vx\nneg.v\npop.v.v self.vx\n"
    "push.v self.x\npush.v self.y\nadd.v.v\nret.v\n";

// The literal {x, y, vx, vy} (each an instruction pushing a variable), left on top.
std::string RecordLiteralOurs(int32_t constructor, const std::string& x, const std::string& y,
                              const std::string& vx, const std::string& vy) {
    return vy + vx + y + x + "push.d " + std::to_string(constructor) + "\nconv.d.v\ncall @@NewTSKObject@@ 5\n";
}

std::string RecordMakeOurs(int32_t constructor) {
    const auto real = [](int v) { return "push.d " + std::to_string(v) + "\nconv.d.v\n"; };
    return ".locals 3\n"
           "push.d 0\npop.v.d local.acc\npush.d 0\npop.v.d local.i\n"
           "top:\n"
           "push.v local.i\npush.d " + std::to_string(kRecordMakeSteps) + "\nset.d.v lt\nbf done\n" +
           RecordLiteralOurs(constructor, "push.v local.i\n", real(1), real(2), real(3)) +
           "pop.v.v local.r\n"
           "push.v local.acc\npush.v local.r\npushi -9\npush.v stack.x\nadd.v.v\npush.v local.r\npushi -9\npush.v stack.vy\nadd.v.v\n"
           "pop.v.v local.acc\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b top\n"
           "done:\npush.v local.acc\nret.v\n";
}

// The method called on the record (callv with the record as the self value).
std::string RecordMethodOurs(int32_t constructor, int32_t method) {
    const auto real = [](int v) { return "push.d " + std::to_string(v) + "\nconv.d.v\n"; };
    return ".locals 3\n" + RecordLiteralOurs(constructor, real(0), real(5), real(1), real(0)) +
           "pop.v.v local.r\n"
           "push.d 0\npop.v.d local.acc\npush.d 0\npop.v.d local.i\n"
           "top:\n"
           "push.v local.i\npush.d " + std::to_string(kRecordMethodSteps) + "\nset.d.v lt\nbf done\n"
           "push.v local.r\npush.d " + std::to_string(method) + "\nconv.d.v\ncallv 0\n"
           "push.v local.acc\nadd.v.v\npop.v.v local.acc\n"
           "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
           "b top\n"
           "done:\npush.v local.acc\nret.v\n";
}

void Check(benchmark::State& state, double got, double want) {
    if (got != want) state.SkipWithError(("wrong result " + std::to_string(got)).c_str());
}

void BM_Ours_Fib27(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* fib = runtime.AddScript("fib", kFibOurs);
    Check(state, RunOurs(fib, {double(kFibN)}), kFibResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(fib, {double(kFibN)}));
}
// The same run inside profiled frames: the profiler switched on, every run
// one frame, every call between the scripts marked.
void BM_Ours_Fib27_Profiled(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* fib = runtime.AddScript("fib", kFibOurs);
    ProviderScope<IDebugProvider> debug(Debug_SetProvider, &Debug_EngineProvider());
    Profiler_Init(nullptr, 0, false);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    Check(state, RunOurs(fib, {double(kFibN)}), kFibResult);
    Profiler_EndFrame();
    for (auto _ : state) {
        Profiler_BeginFrame();
        benchmark::DoNotOptimize(RunOurs(fib, {double(kFibN)}));
        Profiler_EndFrame();
    }
    if (Profiler_FrameCount() <= 0) state.SkipWithError("no profiled frame");
    Debug_ResetState();
}
// A loop calling a script and a builtin per step, with the profiler off and
// switched on (every run one profiled frame): the markers' cost per call
// (while profiling, calls run the general way so that each is marked).
void BM_Ours_CallLoop(benchmark::State& state) {
    Runtime runtime;
    runtime.AddBuiltin("bench_twice", BenchTwice, 1);
    runtime.AddScript("inc", kIncOurs);
    VMBuffer* loop = runtime.Build("callloop", CallLoopOurs());
    Check(state, RunOurs(loop), kCallResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(loop));
    Function_FreeTable();
}
void BM_Ours_CallLoop_Profiled(benchmark::State& state) {
    Runtime runtime;
    runtime.AddBuiltin("bench_twice", BenchTwice, 1);
    runtime.AddScript("inc", kIncOurs);
    VMBuffer* loop = runtime.Build("callloop", CallLoopOurs());
    Check(state, RunOurs(loop), kCallResult);
    ProviderScope<IDebugProvider> debug(Debug_SetProvider, &Debug_EngineProvider());
    Profiler_Init(nullptr, 0, false);
    Profiler_SetEnabled(true);
    for (auto _ : state) {
        Profiler_BeginFrame();
        benchmark::DoNotOptimize(RunOurs(loop));
        Profiler_EndFrame();
    }
    // Both calls of every step were counted.
    uint64_t calls = 0;
    for (int32_t i = 1; i < Profiler_NodeCount(); ++i) calls += Profiler_Node(i)->calls;
    if (Profiler_FrameCount() <= 0 || calls != 2ull * kCallSteps * uint64_t(Profiler_FrameCount()))
        state.SkipWithError("calls not counted");
    Debug_ResetState();
    Function_FreeTable();
}

void BM_Lua_CallLoop(benchmark::State& state) {
    LuaProgram lua(CallLoopLua());
    Check(state, lua.Run(), kCallResult);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
}

void BM_Lua_Fib27(benchmark::State& state) {
    LuaProgram lua(FibLua());
    Check(state, lua.Run(), kFibResult);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
}

void BM_Ours_Loop10M(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* loop = runtime.Build("loop", LoopOurs());
    Check(state, RunOurs(loop), kLoopResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(loop));
}
void BM_Lua_Loop10M(benchmark::State& state) {
    LuaProgram lua(LoopLua());
    Check(state, lua.Run(), kLoopResult);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
}

void BM_Ours_StringBuild(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* build = runtime.Build("strings", StringOurs());
    Check(state, RunOurs(build), 2.0 * kStringSteps);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(build));
}
void BM_Lua_StringBuild(benchmark::State& state) {
    LuaProgram lua(StringLua());
    Check(state, lua.Run(), 2.0 * kStringSteps);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
}

// No frame boundary here: the collector runs inside the passes once the
// heap has grown past its threshold, as in a long loading frame, and the
// arrays of earlier passes are freed while later ones fill (Lua's own
// collector runs inside its passes, too). The counter gives the collections
// per pass.
void BM_Ours_ArrayFillSum(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* array = runtime.Build("array", ArrayOurs());
    Check(state, RunOurs(array), kArrayResult);
    const int64_t before = GC_InFrameCollections();
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(array));
    state.counters["collections_per_pass"] =
        double(GC_InFrameCollections() - before) / double(std::max<int64_t>(state.iterations(), 1));
}
// The process's kernel time and minor page faults so far: fresh pages the
// kernel clears for a pass show in both.
struct KernelUse {
    double systemMs;
    double minorFaults;
};
KernelUse KernelUseNow() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return {double(use.ru_stime.tv_sec) * 1e3 + double(use.ru_stime.tv_usec) / 1e3, double(use.ru_minflt)};
}
void CountKernelUse(benchmark::State& state, const KernelUse& before) {
    const KernelUse after = KernelUseNow();
    const double passes = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["system_ms_per_pass"] = (after.systemMs - before.systemMs) / passes;
    state.counters["minor_faults_per_pass"] = (after.minorFaults - before.minorFaults) / passes;
}

// The same with collections inside a run switched off: every pass takes
// fresh memory for its array (compare BM_Lua_ArrayFillSumUncollected).
void BM_Ours_ArrayFillSumUncollected(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* array = runtime.Build("array", ArrayOurs());
    const int64_t threshold = GC_GetInFrameThreshold();
    GC_SetInFrameThreshold(0);
    Check(state, RunOurs(array), kArrayResult);
    const KernelUse before = KernelUseNow();
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(array));
    CountKernelUse(state, before);
    GC_SetInFrameThreshold(threshold);
}
// The same with a full collection after each pass, inside the timing, as
// the frames of a running game would collect: the arrays of earlier passes
// are freed (Lua's own collector runs inside its passes, too).
void BM_Ours_ArrayFillSumCollected(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* array = runtime.Build("array", ArrayOurs());
    Check(state, RunOurs(array), kArrayResult);
    GC_CollectAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunOurs(array));
        GC_CollectAll();
    }
}
// Each pass as one frame of a running game: the script, then the frame's own
// collector step (the young generation the pass's array lives in).
void BM_Ours_ArrayFillSumFrames(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* array = runtime.Build("array", ArrayOurs());
    Check(state, RunOurs(array), kArrayResult);
    GC_Update(-1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunOurs(array));
        GC_Update(-1);
    }
}
// self.a/self.b/self.c of an instance whose object had made those variables
// before (they live in its slot block: the compact form reads and stores
// them there), and of one made with nothing learned (every variable in a
// value-pool slot found through the map).
void RunFields(benchmark::State& state, bool learned) {
    Runtime runtime;
    VMBuffer* fields = runtime.Build("fields", FieldsOurs());
    constexpr int32_t kObject = 4093;  // no object of the game benchmarks
    SlotLayout_RetireAll();
    // The object's first instance takes a block to learn into; a first one
    // that makes no variable leaves the layout empty for the next.
    auto* teacher = new CInstance(0, 0, 100001, kObject, false);
    if (learned) Check(state, RunOurs(fields, {}, teacher), kFieldResult);
    delete teacher;
    auto* self = new CInstance(0, 0, 100002, kObject, false);
    if ((self->m_slotBlockCount >= 3) != learned) state.SkipWithError("slot block not as expected");
    Check(state, RunOurs(fields, {}, self), kFieldResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(fields, {}, self));
    delete self;
    SlotLayout_RetireAll();
}
void BM_Ours_InstanceFields(benchmark::State& state) { RunFields(state, true); }
void BM_Ours_InstanceFieldsUnlearned(benchmark::State& state) { RunFields(state, false); }
void BM_Lua_TableFields(benchmark::State& state) {
    LuaProgram lua(FieldsLua());
    Check(state, lua.Run(), kFieldResult);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
}

void BM_Lua_ArrayFillSum(benchmark::State& state) {
    LuaProgram lua(ArrayLua());
    Check(state, lua.Run(), kArrayResult);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
}
// Lua with its collector stopped: like ours without frames, every pass
// takes fresh memory for its table.
void BM_Lua_ArrayFillSumUncollected(benchmark::State& state) {
    LuaProgram lua(ArrayUncollectedLua());
    Check(state, lua.Run(), kArrayResult);
    const KernelUse before = KernelUseNow();
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
    CountKernelUse(state, before);
}

// Calls the call-site shortcut does not answer.
void BM_Ours_Tak(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* tak = runtime.AddScript("tak", kTakOurs);
    const std::vector<double> args = {double(kTakX), double(kTakY), double(kTakZ)};
    Check(state, RunOurs(tak, args), kTakResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(tak, args));
}
void BM_Lua_Tak(benchmark::State& state) {
    LuaProgram lua(TakLua());
    Check(state, lua.Run(), kTakResult);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
}
// A loop calling `callee` (the script f) through `call`, which pushes its arguments.
void RunCallerLoop(benchmark::State& state, const char* callee, const std::string& call) {
    Runtime runtime;
    runtime.AddScript("f", callee);
    VMBuffer* loop = runtime.Build("caller", CallerLoopOurs(call));
    Check(state, RunOurs(loop), kLocalCallResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(loop));
}
void BM_Ours_LocalCallLoop(benchmark::State& state) {
    RunCallerLoop(state, kLocalCalleeOurs, "push.v local.i\ncall f 1\n");
}
void BM_Ours_LocalExprCallLoop(benchmark::State& state) {
    RunCallerLoop(state, kLocalExprCalleeOurs, "push.v local.i\ncall f 1\n");
}
void BM_Ours_TwoArgCallLoop(benchmark::State& state) {
    RunCallerLoop(state, kAddCalleeOurs, "push.d 1\nconv.d.v\npush.v local.i\ncall f 2\n");
}
void RunLua(benchmark::State& state, const std::string& source, double want) {
    LuaProgram lua(source);
    Check(state, lua.Run(), want);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
}
void BM_Lua_LocalCallLoop(benchmark::State& state) { RunLua(state, LocalCallLua(), kLocalCallResult); }
void BM_Lua_LocalExprCallLoop(benchmark::State& state) { RunLua(state, LocalExprCallLua(), kLocalCallResult); }
void BM_Lua_TwoArgCallLoop(benchmark::State& state) { RunLua(state, TwoArgCallLua(), kLocalCallResult); }

void BM_Ours_InsertionSort(benchmark::State& state) {
    Runtime runtime;
    VMBuffer* sort = runtime.Build("sort", SortOurs());
    Check(state, RunOurs(sort), kSortResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(sort));
}
void BM_Lua_InsertionSort(benchmark::State& state) { RunLua(state, SortLua(), kSortResult); }

void BM_Ours_NumberFormat(benchmark::State& state) {
    Runtime runtime;
    runtime.UseStringBuiltin("string");
    runtime.UseStringBuiltin("string_length");
    VMBuffer* format = runtime.Build("format", FormatOurs());
    Check(state, RunOurs(format), kFormatResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(format));
    Function_FreeTable();
}
void BM_Lua_NumberFormat(benchmark::State& state) { RunLua(state, FormatLua(), kFormatResult); }

void BM_Ours_WordCount(benchmark::State& state) {
    Runtime runtime;
    runtime.UseWordCountBuiltins();
    VMBuffer* words = runtime.Build("wordcount", WordCountOurs());
    Check(state, RunOurs(words), kWordCountResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(words));
    Function_FreeTable();
}
void BM_Lua_WordCount(benchmark::State& state) { RunLua(state, WordCountLua(), kWordCountResult); }

// Records made and their members read; a method called on a record.
void BM_Ours_RecordMake(benchmark::State& state) {
    SlotLayout_RetireAll();
    Runtime runtime;
    runtime.UseRecordBuiltins();
    runtime.AddScript("rec", kRecordOurs, SCRIPT_CONSTRUCTOR_FLAG);
    VMBuffer* make = runtime.Build("make", RecordMakeOurs(runtime.IndexOf("rec")));
    Check(state, RunOurs(make), kRecordMakeResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(make));
    SlotLayout_RetireAll();
}
void BM_Lua_RecordMake(benchmark::State& state) { RunLua(state, RecordMakeLua(), kRecordMakeResult); }
void BM_Ours_RecordMethod(benchmark::State& state) {
    SlotLayout_RetireAll();
    Runtime runtime;
    runtime.UseRecordBuiltins();
    runtime.AddScript("rec", kRecordOurs, SCRIPT_CONSTRUCTOR_FLAG);
    runtime.AddScript("step", kRecordStepOurs);
    VMBuffer* calls = runtime.Build("calls", RecordMethodOurs(runtime.IndexOf("rec"), runtime.IndexOf("step")));
    Check(state, RunOurs(calls), kRecordMethodResult);
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs(calls));
    SlotLayout_RetireAll();
}
void BM_Lua_RecordMethod(benchmark::State& state) { RunLua(state, RecordMethodLua(), kRecordMethodResult); }

BENCHMARK(BM_Ours_Fib27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_Fib27_Profiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Fib27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_CallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_CallLoop_Profiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_CallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_Loop10M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Loop10M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_StringBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_StringBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_ArrayFillSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_ArrayFillSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_ArrayFillSumCollected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_ArrayFillSumFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_ArrayFillSumUncollected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_ArrayFillSumUncollected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_InstanceFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_InstanceFieldsUnlearned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_TableFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_Tak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Tak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_LocalCallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_LocalCallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_LocalExprCallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_LocalExprCallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_TwoArgCallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_TwoArgCallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_InsertionSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_InsertionSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_NumberFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_NumberFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_WordCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_WordCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_RecordMake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_RecordMake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_RecordMethod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_RecordMethod)->Unit(benchmark::kMillisecond);

}  // namespace
