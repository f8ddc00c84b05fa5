// Script table, look-ups, preparation and Script_Perform.
#include "engine/code/script.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/room_change.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/compiled_call.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"

namespace {

constexpr char kScriptPrefix[] = "tsk_Script_";
constexpr size_t kScriptPrefixLength = sizeof kScriptPrefix - 1;

using FunctionCache = CodeState::Scripts::FunctionCache;
using CodeIndexCache = CodeState::Scripts::CodeIndexCache;
using NameIndex = CodeState::Scripts::NameIndex;
using ScriptState = CodeState::Scripts;

ScriptState& State() { return Code_State().scripts; }

void FreeCaches() {
    ScriptState& state = State();
    delete state.byFunction;
    delete state.byCodeIndex;
    delete state.byName;
    state.byFunction = nullptr;
    state.byCodeIndex = nullptr;
    state.byName = nullptr;
}

// The unbound methods made from script numbers (method_builtins.cpp) name
// the records about to go: the cache lets them go, and each of them still
// alive calls no record from now on (a script of the same number added
// later gets a method of its own).
void ForgetScriptMethods() {
    auto& unbound = Code_State().methods.unbound;
    for (auto it = unbound.begin(); it != unbound.end();) {
        if (it->first < FUNCTION_INDEX_SCRIPT_BASE) {
            ++it;
            continue;
        }
        if (it->second.epoch == GC_RootEpoch()) {
            static_cast<CScriptRef*>(it->second.method)->m_callScript = nullptr;
            GC_RemoveRoot(it->second.method);
        }
        it = unbound.erase(it);
    }
}

void FreeTable() {
    ScriptState& state = State();
    ForgetScriptMethods();
    for (CScript* script : state.scripts) delete script;
    state.scripts.clear();
    Code_LinksChanged();
    FreeCaches();
}

int32_t NormaliseIndex(int32_t index) { return index >= 100000 ? index - 100000 : index; }

const void* FunctionKey(CompiledScriptFunction function) { return reinterpret_cast<const void*>(function); }

bool ReadU32(const uint8_t* base, size_t size, size_t offset, uint32_t* out) {
    if (offset > size || size - offset < 4) return false;
    *out = uint32_t{base[offset]} | uint32_t{base[offset + 1]} << 8 | uint32_t{base[offset + 2]} << 16 |
           uint32_t{base[offset + 3]} << 24;
    return true;
}

// A text at `offset` of the file that ends inside the file.
const char* FileText(const uint8_t* file, size_t fileSize, uint32_t offset) {
    if (offset >= fileSize) return nullptr;
    const void* end = std::memchr(file + offset, '\0', fileSize - offset);
    return end ? reinterpret_cast<const char*>(file + offset) : nullptr;
}

// Restores the argument count and vector a bytecode run reads.
class ArgumentsScope {
public:
    ArgumentsScope(int32_t count, RValue** vector) : m_saved(Code_CurrentArguments()) {
        Code_CurrentArguments() = CodeArguments{count, vector};
    }
    ~ArgumentsScope() { Code_CurrentArguments() = m_saved; }
    ArgumentsScope(const ArgumentsScope&) = delete;
    ArgumentsScope& operator=(const ArgumentsScope&) = delete;

private:
    CodeArguments m_saved;
};

}  // namespace

// --- CScript -------------------------------------------------------------------------

CScript::~CScript() {
    Code_LinksChanged();
    delete m_code;
    MemoryManager::Free(const_cast<char*>(m_name));
}

bool CScript::Prepare() {
    const int32_t index = static_cast<int32_t>(m_codeIndex & ~SCRIPT_CONSTRUCTOR_FLAG);
    if (Code_HasCompiledCode()) {
        // Only an entry with the script signature can be called as a script.
        m_entry = Code_GetTableEntry(index);
        return m_entry != nullptr && m_entry->kind == CodeKind::Script;
    }
    if (Code_HasCodeChunk()) {
        delete m_code;
        m_code = new CCode(static_cast<int32_t>(m_codeIndex), 0);
        return true;
    }
    return false;
}

CompiledScriptFunction CScript::CompiledFunction() const {
    return m_entry != nullptr && m_entry->kind == CodeKind::Script ? m_entry->script : nullptr;
}

// --- table ---------------------------------------------------------------------------

void Script_Init() {
    ReleaseConsole->Output("Script_Init called with Script_Main_number %d\n", Script_GetCount());
    FreeTable();
}

void Script_Free() {
    ScriptState& state = State();
    ReleaseConsole->Output("Script_Free called with %d and global %d\n", Script_GetCount(),
                           static_cast<int32_t>(state.globalInit.size()));
    FreeTable();
    for (CCode* code : state.globalInit) delete code;
    state.globalInit.clear();
}

int32_t Script_Add(const char* name, uint32_t codeIndex) {
    CScript* script = new CScript();
    script->m_name = Mem_Strdup(name != nullptr ? name : "");
    script->m_codeIndex = codeIndex;
    State().scripts.push_back(script);
    Code_LinksChanged();
    FreeCaches();
    return static_cast<int32_t>(State().scripts.size()) - 1;
}

bool SCPT_Load(const uint8_t* chunk, size_t chunkSize, const uint8_t* file, size_t fileSize) {
    FreeTable();
    uint32_t count;
    if (!ReadU32(chunk, chunkSize, 0, &count) || count > (chunkSize - 4) / 4) return false;
    ScriptState& state = State();
    state.scripts.assign(count, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0, nameOffset = 0, codeIndex = 0;
        ReadU32(chunk, chunkSize, 4 + 4 * size_t{i}, &offset);
        if (offset == 0) continue;
        const char* name = nullptr;
        if (!ReadU32(file, fileSize, offset, &nameOffset) || !ReadU32(file, fileSize, size_t{offset} + 4, &codeIndex) ||
            (name = FileText(file, fileSize, nameOffset)) == nullptr) {
            FreeTable();
            return false;
        }
        CScript* script = new CScript();
        script->m_name = Mem_Strdup(name);
        script->m_codeIndex = codeIndex;
        state.scripts[i] = script;
    }
    Code_LinksChanged();
    FreeCaches();
    return true;
}

int32_t Script_GetCount() { return static_cast<int32_t>(State().scripts.size()); }

CScript* Script_GetByIndex(int32_t index) {
    const std::vector<CScript*>& scripts = State().scripts;
    if (index < 0 || index >= static_cast<int32_t>(scripts.size())) return nullptr;
    return scripts[index];
}

const std::vector<CScript*>& Script_Table() { return State().scripts; }

bool Script_Exists(int32_t index) { return Script_GetByIndex(NormaliseIndex(index)) != nullptr; }

int32_t Script_FindIndexByName(const char* name) {
    if (name == nullptr) return -1;
    ScriptState& state = State();
    if (state.byName == nullptr) {
        // Built on first use after the table changed; a later script of the
        // same name wins, as it does in a search from the end.
        state.byName = new NameIndex(state.scripts.size() * 2);
        for (size_t i = 0; i < state.scripts.size(); ++i)
            if (state.scripts[i] != nullptr) (*state.byName)[state.scripts[i]->m_name] = static_cast<int32_t>(i);
    }
    const auto found = state.byName->find(name);
    return found != state.byName->end() ? found->second : -1;
}

int32_t Script_FindByName(const char* name) {
    if (name == nullptr) return -1;
    std::string prefixed = std::string(kScriptPrefix) + name;
    if (prefixed.size() > 1023) prefixed.resize(1023);
    const std::vector<CScript*>& scripts = State().scripts;
    for (int32_t i = static_cast<int32_t>(scripts.size()) - 1; i >= 0; --i) {
        if (scripts[i] == nullptr) continue;
        if (prefixed == scripts[i]->m_name || std::strcmp(scripts[i]->m_name, name) == 0) return 100000 + i;
    }
    return -1;
}

CScript* Script_FindByFunction(CompiledScriptFunction function) {
    if (function == nullptr) return nullptr;
    ScriptState& state = State();
    if (state.byFunction == nullptr) {
        // Every script's function at once, built on first use after the table
        // changed; the first script of a function wins, as in a search from
        // the start.
        state.byFunction = new FunctionCache(int32_t(std::min<size_t>(state.scripts.size(), 1u << 28)) * 2);
        for (CScript* script : state.scripts) {
            const CompiledScriptFunction own = script != nullptr ? script->CompiledFunction() : nullptr;
            if (own != nullptr && state.byFunction->Find(FunctionKey(own)) == nullptr)
                state.byFunction->Insert(FunctionKey(own), script);
        }
    }
    CScript** found = state.byFunction->FindValue(FunctionKey(function));
    return found != nullptr ? *found : nullptr;
}

CScript* Script_FindByCodeIndex(int32_t codeIndex) {
    ScriptState& state = State();
    if (state.byCodeIndex == nullptr) {
        // As above: every script's code index at once, the first script wins.
        state.byCodeIndex = new CodeIndexCache(int32_t(std::min<size_t>(state.scripts.size(), 1u << 28)) * 2);
        for (CScript* script : state.scripts) {
            if (script == nullptr || script->m_code == nullptr) continue;
            const int32_t own = script->m_code->m_codeIndex;
            if (state.byCodeIndex->Find(own) == nullptr) state.byCodeIndex->Insert(own, script);
        }
    }
    CScript** found = state.byCodeIndex->FindValue(codeIndex);
    return found != nullptr ? *found : nullptr;
}

const char* Script_GetName(int32_t index) {
    const CScript* script = Script_GetByIndex(NormaliseIndex(index));
    if (script == nullptr) return "<undefined>";
    const char* name = script->m_name;
    return std::strncmp(name, kScriptPrefix, kScriptPrefixLength) == 0 ? name + kScriptPrefixLength : name;
}

// --- preparing and running -------------------------------------------------------------

bool Script_Prepare(const int32_t* globalCodeIndices, int32_t globalCount) {
    // The "[[Method]]" prototype of function objects is made once, first.
    Method_GetPrototype();
    ScriptState& state = State();
    FreeCaches();
    for (CScript* script : state.scripts) {
        if (script == nullptr || script->Prepare()) continue;
        // The report's second part, the interpreter's error text, is empty.
        ReportError("COMPILATION ERROR in Script: %s\n%s", script->m_name, "");
        return false;
    }
    ZMObjectBase* global = GC_GetGlobalObject();
    for (int32_t i = 0; i < globalCount && globalCodeIndices != nullptr; ++i) {
        if (Run_GetNewRoom() == ROOM_CHANGE_END_GAME) break;
        CCode* code = new CCode(globalCodeIndices[i], 0);
        state.globalInit.push_back(code);
        RValue result;
        RValue_InitUndefined(&result);
        Code_ExecuteReport(global, global, code, &result);
        RValue_FreeIfNeeded(&result);
    }
    return true;
}

int32_t Script_GlobalInitCount() { return static_cast<int32_t>(State().globalInit.size()); }

bool Script_Perform(int32_t index, ZMObjectBase* self, ZMObjectBase* other, int32_t argc, RValue* result,
                    RValue* args) {
    CScript* script = Script_GetByIndex(NormaliseIndex(index));
    if (script == nullptr) return false;
    if (argc < 0) argc = 0;
    std::vector<RValue*> vector(static_cast<size_t>(argc));
    for (int32_t i = 0; i < argc; ++i) vector[i] = &args[i];
    ArgumentsScope arguments(argc, vector.data());

    if (script->m_code != nullptr) {
        if (script->m_code->m_entry != nullptr || !Code_HasBytecode(script->m_code)) return true;
        Code_ExecuteOrError(self, other, script->m_code, result);
        for (int32_t i = 0; i < argc; ++i) {
            RValue_FreeIfNeeded(&args[i]);
            RValue_InitUndefined(&args[i]);
        }
        return true;
    }
    if (CompiledScriptFunction function = script->CompiledFunction()) {
        CompiledScript_Call(function, self, other, result, argc, args);
    }
    return true;
}

// --- builtins ------------------------------------------------------------------------

namespace {

// Values copied (and retained) for a call, released when the call ends, also
// when a script exception passes through.
class ArgumentCopies {
public:
    ArgumentCopies(const RValue* items, int32_t count) : m_values(static_cast<size_t>(count > 0 ? count : 0)) {
        for (size_t i = 0; i < m_values.size(); ++i) RValue_Copy(&m_values[i], &items[i]);
    }
    ~ArgumentCopies() {
        for (RValue& v : m_values) RValue_FreeIfNeeded(&v);
    }
    ArgumentCopies(const ArgumentCopies&) = delete;
    ArgumentCopies& operator=(const ArgumentCopies&) = delete;
    RValue* Data() { return m_values.data(); }
    int32_t Count() const { return static_cast<int32_t>(m_values.size()); }

private:
    std::vector<RValue> m_values;
    GCRootRange m_roots{m_values};  // the only holder while the callee runs
};

// A value released when the scope ends.
struct TemporaryValue {
    RValue v;
    TemporaryValue() { RValue_InitUndefined(&v); }
    ~TemporaryValue() { RValue_FreeIfNeeded(&v); }
    TemporaryValue(const TemporaryValue&) = delete;
    TemporaryValue& operator=(const TemporaryValue&) = delete;
};

// The function index named by argument 0: a script reference names its
// script; a number is a builtin index or 100000 + a script index.
int32_t FunctionArgument(RValue* args) {
    const bool reference = RValue_Kind(&args[0]) == VALUE_REF;
    const int32_t index = Arg_GetRef(args, 0, REF_TYPE_SCRIPT, Script_GetCount(), nullptr, false);
    return reference && index >= 0 ? 100000 + index : index;
}

// Calls a builtin or a script with the given arguments; false when the index
// names neither.
bool CallFunction(int32_t index, RValue* result, ZMObjectBase* self, ZMObjectBase* other, int32_t argc,
                  RValue* args) {
    if (index >= 0 && index < 100000) {
        const RFunction* entry = Function_GetEntry(index);
        if (entry == nullptr || entry->routine == nullptr) return false;
        if (entry->reachesOutside && Function_RefuseOutsideRoutine(entry->routine)) return true;
        CurrentBuiltinScope current(entry);
        entry->routine(result, self, other, argc, args);
        return true;
    }
    if (index < 100000 || !Script_Exists(index - 100000)) return false;
    TemporaryValue temporary;
    Script_Perform(index - 100000, self, other, argc, &temporary.v, args);
    RValue_FreeIfNeeded(result);
    RValue_Copy(result, &temporary.v);
    return true;
}

}  // namespace

BUILTIN(F_ScriptExecute) {
    if (argc < 1 || !CallFunction(FunctionArgument(args), result, self, other, argc - 1, args + 1)) {
        ReportError("Trying to execute non-existing script.");
    }
}

BUILTIN(F_ScriptExecuteExt) {
    RValue* items = nullptr;
    int32_t n = 0;
    const bool haveArray = argc >= 2 && RValue_Kind(&args[1]) == VALUE_ARRAY && args[1].arr != nullptr;
    if (haveArray) {
        items = args[1].arr->m_elements;
        n = items != nullptr ? args[1].arr->m_length : 0;
    }
    if (haveArray && argc >= 3) {
        const int32_t offset = Arg_GetInt32(args, 2);
        if (offset < 0 || offset > n) {
            ReportError("array base offset %d is out of range 0..%d", offset, n);
            return;
        }
        items += offset;
        n -= offset;
    }
    if (haveArray && argc >= 4) {
        const int32_t limit = Arg_GetInt32(args, 3);
        n = limit < n ? (limit > 0 ? limit : 0) : n;
    }
    if (!haveArray) {
        ReportError("script_execute_ext : argument 2 is not an array");
        return;
    }
    const int32_t index = FunctionArgument(args);
    ArgumentCopies copies(items, n);
    if (!CallFunction(index, result, self, other, copies.Count(), copies.Data())) {
        ReportError("Trying to execute non-existing script.");
    }
}

BUILTIN(F_ScriptExists) {
    bool exists = false;
    if (argc >= 1) {
        // A reference carries the script index, a number i or 100000 + i.
        exists = Script_Exists(Arg_GetRef(args, 0, REF_TYPE_SCRIPT, Script_GetCount(), nullptr, false));
    }
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, exists ? 1.0 : 0.0);
}

BUILTIN(F_ScriptGetName) {
    if (argc < 1) return;
    const RValue* v = &args[0];
    if (v->kind == VALUE_OBJECT && ZMObjectBase_IsMethod(v->obj)) {
        CScriptRef* method = static_cast<CScriptRef*>(v->obj);
        if (method->m_tag == nullptr && method->m_callYYC != nullptr) {
            if (CScript* script = Script_FindByFunction(method->m_callYYC)) {
                const char* name = script->m_name;
                method->m_tag = std::strncmp(name, kScriptPrefix, kScriptPrefixLength) == 0 ? name + kScriptPrefixLength
                                                                                              : name;
            }
        }
        if (method->m_tag != nullptr) {
            RValue_FreeIfNeeded(result);
            RValue_InitUndefined(result);
            RValue_NewString(result, method->m_tag);
        }
        return;
    }
    const uint32_t kind = RValue_Kind(v);
    if (kind != VALUE_REAL && kind != VALUE_INT32 && kind != VALUE_INT64 && kind != VALUE_BOOL && kind != VALUE_REF) {
        return;
    }
    int32_t index = Arg_GetInt32(args, 0);
    if (kind == VALUE_REF && Ref_Type(v->v64) == REF_TYPE_SCRIPT && index >= 0) index += 100000;
    const char* name = "<unknown>";
    if (index < 0) {
        name = "<undefined>";
    } else if (index >= 100000) {
        name = Script_GetName(index);
    } else if (const RFunction* entry = Function_GetEntry(index)) {
        name = entry->name;
    }
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    RValue_NewString(result, name);
}

BUILTIN(F_CopyStatic) {
    if (argc < 1 || self == nullptr || self->m_prototype == nullptr) return;
    const CScript* script = Script_GetByIndex(NormaliseIndex(Arg_GetInt32(args, 0)));
    if (script == nullptr) return;
    // Compiled scripts keep their statics in the record, bytecode scripts in
    // their code object.
    ZMObjectBase* statics = script->m_statics;
    if (statics == nullptr && script->m_code != nullptr) statics = script->m_code->m_statics;
    if (statics != nullptr) self->m_prototype->m_prototype = statics;
}

void Script_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"script_execute", F_ScriptExecute, -1},
        {"script_execute_ext", F_ScriptExecuteExt, -1},
        {"script_exists", F_ScriptExists, 1},
        {"script_get_name", F_ScriptGetName, 1},
    };
    RegisterBuiltins(kEntries);
}
