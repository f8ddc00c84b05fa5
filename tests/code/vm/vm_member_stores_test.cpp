// "new" of constructors whose whole code stores their arguments into self's
// members: the compact form makes their structs without running the code;
// word by word the builtin runs it. Both ways must give the same structs,
// reports and traces, for such constructors and for near misses.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_member_stores.h"
#include "engine/code/vm/vm_new_site.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/property.h"
#include "engine/value/value.h"
#include "engine/value/var_removal.h"
#include "engine/value/variable_names.h"
#include "tests/code/calling_fixture.h"
#include "tests/code/vm/argument_variables.h"
#include "tests/support/assembled_program.h"
#include "tests/support/interpreter_seams.h"

namespace {

// What the reassigning builtin puts into the global named g_reassignName.
std::string g_reassignName;
int32_t g_reassignTo = -1;
void F_ReassignConstructor(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    RValue* slot = ZMObjectBase_FindVarByName(GC_GetGlobalObject(), g_reassignName.c_str());
    if (slot != nullptr) {
        RValue method;
        RValue_InitUndefined(&method);
        Method_MakeUnbound(&method, g_reassignTo);
        GCContextScope context(GC_GetGlobalObject());
        RValue_Assign(slot, &method);
        RValue_FreeIfNeeded(&method);
    }
    RValue_InitUndefined(result);
}

// The global holding the constructor named g_reassignName removed.
void F_RemoveConstructorGlobal(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    ZMObjectBase_RemoveVar(GC_GetGlobalObject(), Variable_GetId(nullptr, g_reassignName.c_str()));
    RValue_InitUndefined(result);
}

// A prototype accessor under the member "b" of the constructor g_guarded
// names, whose setter counts the stores it takes.
int32_t g_guarded = -1;
int g_guardedStores = 0;
void F_GuardedStore(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    ++g_guardedStores;
    if (result != nullptr) RValue_InitUndefined(result);
}
void F_GuardMember(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    RValue number;
    RValue_InitReal(&number, g_guarded);
    CScriptRef* method = Builtin_NewConstructorMethod(&number);
    ZMObjectBase* prototype = method != nullptr ? method->m_pStaticObject : nullptr;
    if (prototype != nullptr) {
        RValue* slot = prototype->GetOwnVarRef(Variable_GetId(nullptr, "b"));
        RValue_FreeIfNeeded(slot);
        slot->obj = Property_Create(nullptr, nullptr, &F_GuardedStore);
        slot->flags = 0;
        slot->kind = VALUE_OBJECT;
        GC_WriteBarrier(prototype, slot->obj);
    }
    RValue_InitUndefined(result);
}

// The "new" sites of the compact form of `buffer` (built when it is not).
std::vector<VMNewSite*> NewSitesOf(VMBuffer* buffer) {
    std::vector<VMNewSite*> sites;
    const VMFastOp* ops = buffer != nullptr ? buffer->FastOps() : nullptr;
    if (ops == nullptr) return sites;
    for (int32_t i = 0; i < buffer->InstructionCount(); ++i)
        if (ops[i].kind == VM_FAST_CALL_BUILTIN && ops[i].newSite != nullptr) sites.push_back(ops[i].newSite);
    return sites;
}

// The global named g_reassignName given a number instead of its method.
void F_NumberIntoConstructorGlobal(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    if (RValue* slot = ZMObjectBase_FindVarByName(GC_GetGlobalObject(), g_reassignName.c_str())) {
        RValue_FreeIfNeeded(slot);
        RValue_InitReal(slot, 7);
    }
    RValue_InitUndefined(result);
}

// As F_ReassignConstructor, and every site of g_forgedBuffer that kept a
// method told the new method's address for it, its serial kept: as if the
// method kept had been freed and the new one made where it was.
VMBuffer* g_forgedBuffer = nullptr;
void F_OtherMethodAtTheKeptAddress(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args) {
    F_ReassignConstructor(result, self, other, argc, args);
    const RValue* slot = ZMObjectBase_FindVarByName(GC_GetGlobalObject(), g_reassignName.c_str());
    for (VMNewSite* site : NewSitesOf(g_forgedBuffer))
        if (site->links != 0 && slot != nullptr && RValue_Kind(slot) == VALUE_OBJECT)
            site->method = static_cast<CScriptRef*>(slot->obj);
}

// The global named g_reassignName given a new struct, and every site of
// g_forgedBuffer that kept a method told the struct's address for it.
void F_StructAtTheKeptAddress(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    RValue* slot = ZMObjectBase_FindVarByName(GC_GetGlobalObject(), g_reassignName.c_str());
    if (slot != nullptr) {
        RValue made;
        JS_NewObject(&made);
        GCContextScope context(GC_GetGlobalObject());
        RValue_Assign(slot, &made);
        // (Not a method: kept as a stale address would be.)
        for (VMNewSite* site : NewSitesOf(g_forgedBuffer))
            if (site->links != 0) site->method = reinterpret_cast<CScriptRef*>(made.obj);
    }
    RValue_InitUndefined(result);
}

// The builtin-variable generation moved on (an entry's field set again as it is).
void F_MoveBuiltinVariables(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    BuiltinVariable_SetField(0, BuiltinField{});
    RValue_InitUndefined(result);
}

// A name the variable names did not have mapped (a new one each call).
void F_MapNewName(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    static int made = 0;
    Variable_GetId(nullptr, ("name_mapped_between_" + std::to_string(made++)).c_str());
    RValue_InitUndefined(result);
}

void F_ProfilerOn(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    Profiler_SetActive(true);
    RValue_InitUndefined(result);
}
void F_ListingsOn(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    VM_SetDisassemble(true);
    RValue_InitUndefined(result);
}
void F_DebuggerWatchOn(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    Code_State().vm.debugLoop |= VM_DEBUG_LOOP_WATCH;
    RValue_InitUndefined(result);
}

// A text made of its argument ("t" and the number).
void F_Text(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    RValue_SetString(result, ("t" + std::to_string(argc > 0 ? int(args[0].real) : 0)).c_str());
}

// A member's value: its kind, value and, for a text or an array, the
// references to its record.
std::string ValueText(const RValue* v) {
    if (v == nullptr) return "null slot";
    switch (RValue_Kind(v)) {
        case VALUE_REAL: return "real " + std::to_string(v->real);
        case VALUE_INT32: return "int32 " + std::to_string(v->v32);
        case VALUE_INT64: return "int64 " + std::to_string(v->v64);
        case VALUE_STRING:
            return v->str == nullptr ? "text null"
                                     : "text " + std::string(v->str->Text() ? v->str->Text() : "") + " refs " +
                                           std::to_string(v->str->m_refCount.load());
        case VALUE_ARRAY:
            return v->arr == nullptr ? "array null" : "array refs " + std::to_string(v->arr->m_refCount);
        default: return "kind " + std::to_string(RValue_Kind(v));
    }
}

// A struct as far as anything can observe it: class, prototype, and its
// map entry by entry (the order names are listed in), each member's value
// and whether its slot is the member block's (and which) or a pooled one.
std::string StructText(ZMObjectBase* s) {
    if (s == nullptr) return "no struct";
    std::string out = std::string("class ") + (s->m_class ? s->m_class : "-") + " kind " + std::to_string(s->m_kind);
    out += std::string(" prototype ") +
           (s->m_prototype == nullptr ? "none" : s->m_prototype->m_class ? s->m_prototype->m_class : "-");
    const CVarMap* map = s->m_yyvarsMap;
    if (map == nullptr) return out + " no map";
    out += " capacity " + std::to_string(map->Capacity()) + " count " + std::to_string(map->Count());
    for (int32_t i = 0; i < map->Capacity(); ++i) {
        const CVarMap::Element& e = map->Entries()[i];
        if (e.hash == 0) continue;
        const char* name = Variable_GetName(nullptr, e.k);
        out += " [" + std::to_string(i) + "] " + (name ? name : "?") + " " + ValueText(e.v);
        if (s->m_memberSlots != nullptr && e.v >= s->m_memberSlots &&
            e.v < s->m_memberSlots + ZMObjectBase::kMemberBlockSlots)
            out += " block " + std::to_string(e.v - s->m_memberSlots);
        else
            out += " pooled";
    }
    return out + " used " + std::to_string(s->m_memberSlotsUsed);
}

class VMMemberStoresTest : public CallingTest {
protected:
    void SetUp() override {
        CallingTest::SetUp();
        m_savedSeams.Save();
        VM_InstallCallOps();
        indices["@@NewTSKObject@@"] = Register("@@NewTSKObject@@", &F_JS_NewTSKObject);
        indices["@@NewTSKArray@@"] = Register("@@NewTSKArray@@", &F_NewTSKArray);
        indices["@@CopyStatic@@"] = Register("@@CopyStatic@@", &F_CopyStatic);
        indices["reassign"] = Register("reassign", &F_ReassignConstructor);
        indices["text"] = Register("text", &F_Text);
        indices["guard"] = Register("guard", &F_GuardMember);
        indices["unset_global"] = Register("unset_global", &F_RemoveConstructorGlobal);
        indices["number_global"] = Register("number_global", &F_NumberIntoConstructorGlobal);
        indices["forge"] = Register("forge", &F_OtherMethodAtTheKeptAddress);
        indices["forge_struct"] = Register("forge_struct", &F_StructAtTheKeptAddress);
        indices["move_builtins"] = Register("move_builtins", &F_MoveBuiltinVariables);
        indices["map_name"] = Register("map_name", &F_MapNewName);
        indices["profiler_on"] = Register("profiler_on", &F_ProfilerOn);
        indices["listings_on"] = Register("listings_on", &F_ListingsOn);
        indices["debugger_on"] = Register("debugger_on", &F_DebuggerWatchOn);
        self = NewStruct();
        other = NewStruct();
    }
    void TearDown() override {
        ForgetScripts();
        m_savedSeams.Restore();
        RValue_FreeIfNeeded(&result);
        CallingTest::TearDown();
    }
    void AddScript(const std::string& name, const std::string& source, uint32_t codeIndex = 0) {
        const int32_t index = Script_Add(name.c_str(), codeIndex);
        indices[name] = VM_SCRIPT_INDEX_BASE + index;
        buffers.push_back(AssembledProgram_Linked(name, source, indices));
        CScript* script = Script_GetByIndex(index);
        delete script->m_code;
        script->m_code = new CCode(-1, 0);
        script->m_code->m_pVM = buffers.back().get();
        scripts.push_back(script);
        names.push_back(name);
    }
    VMBuffer* BufferOf(const std::string& name) {
        CScript* script = Script_GetByIndex(indices.at(name) - VM_SCRIPT_INDEX_BASE);
        return script != nullptr && script->m_code != nullptr ? static_cast<VMBuffer*>(script->m_code->m_pVM) : nullptr;
    }
    std::string Run(const std::string& source) {
        RValue_FreeIfNeeded(&result);
        RValue_InitUndefined(&result);
        buffers.push_back(AssembledProgram_Linked("main", source, indices));
        return ReportOf([&] { VM_Execute(buffers.back().get(), self, other, &result, 0, nullptr); });
    }
    // The globals holding the constructors' methods, made again by the next "new".
    void ClearConstructorGlobals() {
        for (const std::string& name : names)
            if (RValue* slot = ZMObjectBase_FindVarByName(GC_GetGlobalObject(), name.c_str())) {
                RValue_FreeIfNeeded(slot);
                RValue_InitUndefined(slot);
            }
    }
    // The script table emptied (the buffers stay the test's).
    void ForgetScripts() {
        ClearConstructorGlobals();
        for (CScript* s : scripts) s->m_code->m_pVM = nullptr;
        scripts.clear();
        Script_Free();
        Script_Init();
    }
    // `program` run word by word and in the compact form, with the scripts'
    // trace on: for each way the report, the result, the trace and the two
    // structs the program leaves in self.made and self.again.
    std::vector<std::string> BothWays(const std::string& program) {
        std::vector<std::string> seen;
        for (int compact = 0; compact < 2; ++compact) {
            ClearConstructorGlobals();
            for (const char* member : {"made", "again"})
                if (RValue* slot = ZMObjectBase_FindVarByName(self, member)) {
                    RValue_FreeIfNeeded(slot);
                    RValue_InitUndefined(slot);
                }
            const int contextDepth = GC_ContextDepth();
            g_guardedStores = 0;
            std::string out;
            {
                ConsoleCapture trace(DebugConsole);
                Process_Settings().scriptTrace = true;
                VM_SetFastFormDisabled(compact == 0);
                const std::string report = Run(program);
                VM_SetFastFormDisabled(false);
                Profiler_SetActive(false);
                VM_SetDisassemble(false);
                Code_State().vm.debugLoop &= uint8_t(~VM_DEBUG_LOOP_WATCH);
                Process_Settings().scriptTrace = false;
                out = "stores taken by an accessor " + std::to_string(g_guardedStores) + "\nreport " + report +
                      "\nresult " + ValueText(&result) + "\ntrace " + trace.Text();
            }
            for (const char* member : {"made", "again"}) {
                const RValue* v = ZMObjectBase_FindVarByName(self, member);
                out += std::string("\n") + member + " " +
                       (v != nullptr && RValue_Kind(v) == VALUE_OBJECT ? StructText(v->obj) : ValueText(v));
            }
            EXPECT_EQ(GC_ContextDepth(), contextDepth);
            EXPECT_EQ(VM_NestedRuns(), 0);
            seen.push_back(out);
        }
        return seen;
    }
    std::string NewOf(const std::string& constructor, const std::string& args, int argc) const {
        return args + "push.d " + std::to_string(indices.at(constructor)) + "\nconv.d.v\ncall @@NewTSKObject@@ " +
               std::to_string(argc + 1) + "\n";
    }

    InterpreterSeams m_savedSeams;
    std::map<std::string, int32_t> indices;
    std::vector<std::unique_ptr<VMBuffer>> buffers;
    std::vector<CScript*> scripts;
    std::vector<std::string> names;
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    RValue result{};
};

// Constructors that only store their arguments, and near misses that must
// run their code: an instruction more, a member stored twice, an argument
// read twice or out of order, fewer or more arguments declared or given than
// stored, a parent constructor's call, a static block; values that hold
// texts, arrays and integers; a constructor reassigned between two "new"s,
// or its global removed (and another variable made), and one whose
// prototype has an accessor under a member's name.
// Each program makes two structs (an item under them stays) and the trace
// is on.
TEST_F(VMMemberStoresTest, NewGivesTheSameStructBothWays) {
    const ArgumentVariables arg;
    const auto stores = [&](std::vector<std::pair<int, const char*>> pairs) {
        std::string code;
        for (const auto& [k, member] : pairs) code += arg.Push(k) + "pop.v.v self." + member + "\n";
        return code;
    };
    const std::string abcd = stores({{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}});
    const std::string ab = stores({{0, "a"}, {1, "b"}});
    AddScript("four", ".args 4\n" + abcd + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("five", ".args 5\n" + abcd + stores({{4, "x"}}) + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("none", "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("two", ".args 2\n" + ab + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("extra", ".args 2\n" + ab + "push.d 7\npop.v.d self.e\nexit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("reads_unset", ".args 2\n" + ab + "push.v self.missing\npopz.v\nexit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("twice", ".args 2\n" + stores({{0, "a"}, {1, "a"}}) + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("reread", ".args 2\n" + stores({{0, "a"}, {0, "b"}}) + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("swapped", ".args 2\n" + stores({{1, "a"}, {0, "b"}}) + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("declares_one", ".args 1\n" + ab + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("returns", ".args 2\n" + ab + "push.d 5\nconv.d.v\nret.v\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("parent", ".args 2\n" + stores({{0, "p"}, {1, "q"}}) + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("child",
              ".args 2\n" + arg.Push(1) + arg.Push(0) + "call parent 2\npopz.v\npush.d " +
                  std::to_string(indices.at("parent")) + "\nconv.d.v\ncall @@CopyStatic@@ 1\npopz.v\n" + ab +
                  "exit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("statics", ".args 2\nisstaticok\nbt go\nsetstatic\ngo:\n" + ab + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("guarded", ".args 2\n" + ab + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    g_guarded = indices.at("guarded");
    g_reassignName = "four";
    g_reassignTo = indices.at("swapped");

    const auto reals = [](std::vector<int> values) {  // the last given is argument 0
        std::string code;
        for (auto it = values.rbegin(); it != values.rend(); ++it)
            code += "push.d " + std::to_string(*it) + "\nconv.d.v\n";
        return code;
    };
    const std::string texts = "push.d 4\nconv.d.v\npush.d 3\nconv.d.v\ncall text 1\npush.i 2\nconv.i.v\n"
                              "push.d 1\nconv.d.v\ncall text 1\n";
    const std::string withArray =
        "push.d 4\nconv.d.v\ncall @@NewTSKArray@@ 0\npush.d 2\nconv.d.v\npush.d 1\nconv.d.v\n";
    struct Case {
        const char* name;
        const char* constructor;
        std::string args;
        int argc;
        bool recognised;  // the constructor's code is found to be stores only
        bool fails = false;  // an error stops the program
        std::string between = "";  // run between the two "new"s
        std::string before = "";   // run before them
        const char* againClass = nullptr;  // the second struct's class when it is not the first's
    };
    const Case cases[] = {
        {"four reals", "four", reals({1, 2, 3, 4}), 4, true},
        {"five members, one pooled", "five", reals({1, 2, 3, 4, 5}), 5, true},
        {"no members", "none", "", 0, true},
        {"texts and an integer", "four", texts, 4, true},
        {"an array", "four", withArray, 4, true},
        {"more arguments than stores", "two", reals({1, 2, 3}), 3, true},
        {"fewer arguments than stores", "two", reals({1}), 1, true},
        {"an instruction more", "extra", reals({1, 2}), 2, false},
        {"an instruction more that fails", "reads_unset", reals({1, 2}), 2, false, true},
        {"a member stored twice", "twice", reals({1, 2}), 2, false},
        {"an argument read twice", "reread", reals({1, 2}), 2, false},
        {"arguments out of order", "swapped", reals({1, 2}), 2, false},
        {"fewer arguments declared than stored", "declares_one", reals({1, 2}), 2, false},
        {"a result returned", "returns", reals({1, 2}), 2, false},
        {"a parent constructor", "child", reals({1, 2}), 2, false},
        {"a static block", "statics", reals({1, 2}), 2, false},
        {"the constructor reassigned", "four", reals({1, 2, 3, 4}), 4, true, false, "call reassign 0\npopz.v\n", "",
         "swapped"},
        {"the constructor's global removed", "four", reals({1, 2, 3, 4}), 4, true, false,
         "call unset_global 0\npopz.v\n" + NewOf("two", reals({5, 6}), 2) + "popz.v\n", "", "four"},
        {"an accessor of the prototype", "guarded", reals({1, 2}), 2, true, false, "", "call guard 0\npopz.v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string made = NewOf(c.constructor, c.args, c.argc);
        // The struct made again after the reassignment has the other's two members.
        const std::string again = c.between.empty() || c.between.find("reassign") == std::string::npos
                                      ? made
                                      : NewOf(c.constructor, reals({1, 2}), 2);
        const std::vector<std::string> seen = BothWays(c.before + "push.d 100\nconv.d.v\n" + made +
                                                       "pop.v.v self.made\n" + c.between + again +
                                                       "pop.v.v self.again\nret.v\n");
        EXPECT_EQ(seen[1], seen[0]);
        EXPECT_EQ(VM_MemberStoresOf(BufferOf(c.constructor)) != nullptr, c.recognised);
        EXPECT_EQ(seen[0].find("\nmade class ") == std::string::npos, c.fails) << seen[0];
        if (c.againClass != nullptr) {
            EXPECT_NE(seen[1].find(std::string("\nagain class ") + c.againClass + " "), std::string::npos) << seen[1];
        }
        if (!c.before.empty()) {
            EXPECT_NE(seen[1].find("accessor 2\n"), std::string::npos) << seen[1];
        }
    }
    EXPECT_EQ(GC_CheckInvariants(), "");
}

// One "new" run twice (a script that makes the struct, called twice): the
// compact form's second "new" uses what the first found while the global
// still holds the same method, and finds it again otherwise: another
// number, the global given another constructor, a number, or removed and
// made again; another method or a struct told at the kept method's
// address; the builtin variables or the variable names changed; the
// profiler, the debugger or listings switched on. Both ways give the same
// structs (reals and texts), reports and traces; the site keeps what the
// last "new" found.
TEST_F(VMMemberStoresTest, NewAtOneSiteGivesTheSameBothWaysWhateverChangedBetween) {
    const ArgumentVariables arg;
    const std::string ab = arg.Push(0) + "pop.v.v self.a\n" + arg.Push(1) + "pop.v.v self.b\n";
    AddScript("pair", ".args 2\n" + ab + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("swapped", ".args 2\n" + arg.Push(1) + "pop.v.v self.a\n" + arg.Push(0) + "pop.v.v self.b\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    // Runs its code (a member more): entered as a call.
    AddScript("runs", ".args 2\n" + ab + "push.d 7\npop.v.d self.e\nexit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    // The struct of the constructor whose number it is given.
    AddScript("make", ".args 1\npush.d 2\nconv.d.v\npush.d 1\nconv.d.v\n" + arg.Push(0) +
                          "call @@NewTSKObject@@ 3\nret.v\n");
    // The same with two texts for the members (their references counted).
    AddScript("make_texts", ".args 1\npush.d 2\nconv.d.v\ncall text 1\npush.d 1\nconv.d.v\ncall text 1\n" +
                                arg.Push(0) + "call @@NewTSKObject@@ 3\nret.v\n");
    g_reassignTo = indices.at("swapped");

    struct Case {
        const char* name;
        const char* constructor;
        std::string between;
        const char* againClass;  // the second struct's class (null: none made)
        bool keeps = true;       // the site keeps a constructor at the end
        const char* second = nullptr;  // the constructor the second "new" is given (null: the first's)
        const char* maker = "make";
    };
    const auto call = [](const char* builtin) { return std::string("call ") + builtin + " 0\npopz.v\n"; };
    const Case cases[] = {
        {"nothing between", "pair", "", "pair"},
        {"nothing between, a constructor that runs", "runs", "", "runs"},
        {"nothing between, texts", "pair", "", "pair", true, nullptr, "make_texts"},
        {"another constructor in the global, texts", "pair", call("reassign"), "swapped", true, nullptr, "make_texts"},
        {"another number", "pair", "", "swapped", true, "swapped"},
        {"another number, after one that runs", "runs", "", "pair", true, "pair"},
        {"another constructor in the global", "pair", call("reassign"), "swapped"},
        {"another constructor in the global, for one that runs", "runs", call("reassign"), "swapped"},
        {"a number in the global", "pair", call("number_global"), nullptr, false},
        {"the global removed and made again", "pair", call("unset_global"), "pair"},
        {"another method at the kept method's address", "pair", call("forge"), "swapped"},
        {"a struct at the kept method's address", "pair", call("forge_struct"), nullptr, false},
        {"the builtin variables changed", "pair", call("move_builtins"), "pair"},
        {"a variable name mapped", "pair", call("map_name"), "pair"},
        {"the profiler on", "pair", call("profiler_on"), "pair"},
        {"listings on", "pair", call("listings_on"), "pair"},
        {"listings on, for one that runs", "runs", call("listings_on"), "runs"},
        {"the debugger watching", "pair", call("debugger_on"), "pair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* const second = c.second != nullptr ? c.second : c.constructor;
        g_reassignName = second;
        g_forgedBuffer = BufferOf(c.maker);
        const auto make = [&](const char* constructor) {
            return "push.d " + std::to_string(indices.at(constructor)) + "\nconv.d.v\ncall " + c.maker + " 1\n";
        };
        const std::string program = "push.d 100\nconv.d.v\n" + make(c.constructor) + "pop.v.v self.made\n" +
                                    c.between + make(second) + "pop.v.v self.again\nret.v\n";
        const std::vector<std::string> seen = BothWays(program);
        EXPECT_EQ(seen[1], seen[0]);
        EXPECT_NE(seen[1].find(std::string("\nmade class ") + c.constructor + " "), std::string::npos) << seen[1];
        if (c.againClass != nullptr) {
            EXPECT_NE(seen[1].find(std::string("\nagain class ") + c.againClass + " "), std::string::npos) << seen[1];
        } else {
            EXPECT_EQ(seen[1].find("\nagain class "), std::string::npos) << seen[1];
        }
        // What the site of the compact run kept (the word-by-word run keeps none).
        const std::vector<VMNewSite*> sites = NewSitesOf(BufferOf(c.maker));
        ASSERT_EQ(sites.size(), 1u);
        const VMNewSite& site = *sites[0];
        EXPECT_EQ(site.links != 0, c.keeps);
        if (c.keeps) {
            const RValue* held = ZMObjectBase_FindVarByName(GC_GetGlobalObject(), second);
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(site.method, held->obj) << "the method the global holds";
            EXPECT_EQ(site.methodSerial, site.method->m_serial);
            EXPECT_EQ(site.variables, BuiltinVariable_Generation());
            EXPECT_EQ(site.names, Variable_NameGeneration());
            EXPECT_EQ(site.stores != nullptr, std::string(c.againClass) == "pair") << "only a pair stores its arguments in order";
        }
        // The sites are found afresh by the next case's first "new".
        for (VMNewSite* s : sites) s->links = 0;
        ClearConstructorGlobals();
    }
    g_forgedBuffer = nullptr;
    EXPECT_EQ(GC_CheckInvariants(), "");
}

// A script number that names another script since the last "new" of it:
// the struct of the script at the number now, both ways.
TEST_F(VMMemberStoresTest, NewOfANumberNamingAnotherScriptNowGivesThatScriptsStruct) {
    const ArgumentVariables arg;
    const std::string ab = arg.Push(0) + "pop.v.v self.a\n" + arg.Push(1) + "pop.v.v self.b\n";
    const std::string args = "push.d 2\nconv.d.v\npush.d 1\nconv.d.v\n";
    AddScript("first_maker", ".args 2\n" + ab + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    const std::string program = "push.d 100\nconv.d.v\n" + NewOf("first_maker", args, 2) + "pop.v.v self.made\n" +
                                NewOf("first_maker", args, 2) + "pop.v.v self.again\nret.v\n";
    const std::vector<std::string> first = BothWays(program);
    EXPECT_EQ(first[1], first[0]);
    const int32_t number = indices.at("first_maker");
    ForgetScripts();
    // Stores its arguments the other way round.
    AddScript("second_maker",
              ".args 2\n" + arg.Push(1) + "pop.v.v self.a\n" + arg.Push(0) + "pop.v.v self.b\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    ASSERT_EQ(indices.at("second_maker"), number) << "the same number as the script before";
    const std::vector<std::string> second = BothWays(program);
    EXPECT_EQ(second[1], second[0]);
    EXPECT_NE(second[1].find("made class second_maker"), std::string::npos) << second[1];
    EXPECT_NE(second[1].find("b real 1.000000"), std::string::npos) << second[1];
}

// A struct taken again from its pool keeps its member block and its map
// (emptied, of the capacity its members grew it to): "new" gives the same
// struct both ways whichever members it had.
TEST_F(VMMemberStoresTest, NewOfAStructTakenAgainFromItsPoolGivesTheSameStructBothWays) {
    const ArgumentVariables arg;
    std::string abcd;
    for (int k = 0; k < 4; ++k) abcd += arg.Push(k) + "pop.v.v self." + std::string(1, char('a' + k)) + "\n";
    AddScript("four", ".args 4\n" + abcd + "exit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    const std::string program = "push.d 4\nconv.d.v\npush.d 3\nconv.d.v\npush.d 2\nconv.d.v\npush.d 1\nconv.d.v\n"
                                "push.d " + std::to_string(indices.at("four")) +
                                "\nconv.d.v\ncall @@NewTSKObject@@ 5\nret.v\n";
    for (int before : {2, 9}) {  // members the pooled struct had (9: its map grew)
        SCOPED_TRACE(std::to_string(before) + " members before");
        std::string seen[2];
        for (int compact = 0; compact < 2; ++compact) {
            ClearConstructorGlobals();
            ZMObjectBase_FreePools();
            RValue pooled;
            JS_NewObject(&pooled);
            for (int k = 0; k < before; ++k) {
                RValue v;
                RValue_InitReal(&v, k);
                RValue_Assign(pooled.obj->GetOwnVarRef(Variable_GetId(nullptr, ("m" + std::to_string(k)).c_str())), &v);
            }
            ZMObjectBase::Recycle(pooled.obj, true);
            VM_SetFastFormDisabled(compact == 0);
            const std::string report = Run(program);
            VM_SetFastFormDisabled(false);
            ASSERT_EQ(RValue_Kind(&result), VALUE_OBJECT) << report;
            EXPECT_EQ(result.obj, pooled.obj) << "the struct taken again";
            seen[compact] = report + StructText(result.obj);
        }
        EXPECT_EQ(seen[1], seen[0]);
    }
    EXPECT_EQ(GC_CheckInvariants(), "");
}

}  // namespace
