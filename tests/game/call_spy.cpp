// The call spy: builtins are rebound to a recording routine that finds its
// own name through the current-builtin entry; scripts get a code-table entry
// whose function records and then runs the script's own function.
#include "tests/game/call_spy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/code/function_table.h"
#include "engine/code/script.h"

namespace {

CallSpy* g_spy = nullptr;
std::map<std::string, BuiltinRoutine> g_routines;

void RecordBuiltin(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args) {
    const RFunction* entry = Function_CurrentBuiltin();
    const std::string name = entry ? entry->name : "";
    CallSpy::Args copies;
    for (int i = 0; i < argc; ++i) copies.push_back(CValue::Copy(args[i]));
    CValue answer;
    if (g_spy && g_spy->Record(name, self, copies, &answer)) {
        CValue::View(*result) = answer;
        return;
    }
    auto found = g_routines.find(name);
    if (found != g_routines.end()) found->second(result, self, other, argc, args);
}

constexpr size_t kScriptSlots = 16;
struct ScriptSlot {
    std::string name;
    CompiledScriptFunction original = nullptr;
};
std::array<ScriptSlot, kScriptSlots> g_slots;

template <size_t N>
RValue* RecordScript(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    CallSpy::Args copies;
    for (int i = 0; i < argc; ++i) copies.push_back(CValue::Copy(*argv[i]));
    CValue answer;
    if (g_spy && g_spy->Record(g_slots[N].name, self, copies, &answer)) {
        CValue::View(*result) = answer;
        return result;
    }
    return g_slots[N].original(self, other, result, argc, argv);
}

template <size_t... N>
constexpr std::array<CompiledScriptFunction, kScriptSlots> SlotFunctions(std::index_sequence<N...>) {
    return {&RecordScript<N>...};
}
constexpr std::array<CompiledScriptFunction, kScriptSlots> kSlotFunctions =
    SlotFunctions(std::make_index_sequence<kScriptSlots>());

}  // namespace

CallSpy::CallSpy(const std::vector<const char*>& names) {
    EXPECT_EQ(g_spy, nullptr) << "one spy at a time";
    g_spy = this;
    m_scripts.reserve(names.size());
    for (const char* name : names) {
        m_calls[name];
        const int32_t scriptIndex = Script_FindByName(name);
        CScript* script = scriptIndex >= FUNCTION_INDEX_SCRIPT_BASE
                              ? Script_GetByIndex(scriptIndex - FUNCTION_INDEX_SCRIPT_BASE)
                              : nullptr;
        if (script != nullptr && script->CompiledFunction() != nullptr) {
            const size_t slot = m_scripts.size();
            EXPECT_LT(slot, kScriptSlots) << "too many scripts for one spy";
            if (slot >= kScriptSlots) continue;
            g_slots[slot] = {name, script->CompiledFunction()};
            m_scripts.push_back({script, script->m_entry, *script->m_entry});
            m_scripts.back().replacement.script = kSlotFunctions[slot];
            script->m_entry = &m_scripts.back().replacement;
            continue;
        }
        int32_t index = -1;
        const char* registered = nullptr;
        BuiltinRoutine routine = nullptr;
        const bool builtin = Function_FindByName(name, &index) && index >= 0 &&
                             index < FUNCTION_INDEX_SCRIPT_BASE &&
                             Function_GetInfo(index, &registered, &routine, nullptr);
        EXPECT_TRUE(builtin) << "no compiled script or builtin " << name;
        if (!builtin) continue;
        g_routines[name] = routine;
        Function_Rebind(name, RecordBuiltin);
        m_builtins.push_back(name);
    }
}

CallSpy::~CallSpy() {
    for (ScriptHook& hook : m_scripts) hook.script->m_entry = hook.original;
    for (const std::string& name : m_builtins) Function_Rebind(name.c_str(), g_routines[name]);
    g_routines.clear();
    for (ScriptSlot& slot : g_slots) slot = {};
    g_spy = nullptr;
}

const std::vector<CallSpy::Args>& CallSpy::Calls(const std::string& name) const {
    static const std::vector<Args> kNone;
    auto found = m_calls.find(name);
    EXPECT_NE(found, m_calls.end()) << name << " is not spied on";
    return found == m_calls.end() ? kNone : found->second;
}

void CallSpy::Clear() {
    for (auto& [name, calls] : m_calls) calls.clear();
    m_selves.clear();
    m_order.clear();
}

void CallSpy::Answer(const std::string& name, std::function<CValue(const Args&)> answer) {
    m_answers[name] = std::move(answer);
}

size_t CallSpy::CountBy(const std::string& name, const ZMObjectBase* self) const {
    auto found = m_selves.find(name);
    if (found == m_selves.end()) return 0;
    return size_t(std::count(found->second.begin(), found->second.end(), self));
}

std::vector<CallSpy::Args> CallSpy::CallsBy(const std::string& name, const ZMObjectBase* self) const {
    std::vector<Args> calls;
    auto selves = m_selves.find(name);
    auto args = m_calls.find(name);
    if (selves == m_selves.end() || args == m_calls.end()) return calls;
    for (size_t i = 0; i < selves->second.size(); ++i)
        if (selves->second[i] == self) calls.push_back(args->second[i]);
    return calls;
}

bool CallSpy::Record(const std::string& name, ZMObjectBase* self, const Args& args, CValue* result) {
    m_calls[name].push_back(args);
    m_selves[name].push_back(self);
    m_order.push_back(name);
    auto found = m_answers.find(name);
    if (found == m_answers.end()) return false;
    *result = found->second(args);
    return true;
}
