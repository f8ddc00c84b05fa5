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
#include "engine/value/instance.h"

namespace {

// Swaps the code behind chosen names for recording functions while one CallSpy is registered in
// g_spy. The constructor hooks each name as a script or as a builtin, and the hooks copy the
// arguments, hand them to Record and then run the kept original, unless Record reports that the
// test answered. The originals sit in file-level tables because the hooks are plain function
// pointers and can carry no state of their own. The destructor puts the originals back before it
// empties those tables.
CallSpy* g_spy = nullptr;

// Retained copies of a call's arguments, made in place.
template <class Arg>
CallSpy::Args CopyArgs(int argc, Arg arg) {
    // A negative argc would turn into a huge size_t, so it is clamped to an empty vector; the loop
    // below then does not run either.
    CallSpy::Args copies(size_t(argc > 0 ? argc : 0));
    for (int i = 0; i < argc; ++i) RValue_CopyConstruct(copies[size_t(i)].raw(), &arg(i));
    return copies;
}

// A rebound builtin: its own routine and the spy's entry of its name.
struct BuiltinSlot {
    std::string name;
    // Taken from Function_GetInfo before the rebind; RecordBuiltin forwards to it and the
    // destructor binds it back.
    BuiltinRoutine routine = nullptr;
    CallSpy::Entry* entry = nullptr;
};
std::vector<BuiltinSlot> g_builtins;

void RecordBuiltin(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args) {
    const RFunction* current = Function_CurrentBuiltin();
    const char* name = current ? current->name : "";
    const BuiltinSlot* slot = nullptr;
    for (const BuiltinSlot& s : g_builtins)
        if (s.name == name) {
            slot = &s;
            break;
        }
    CallSpy::Args copies = CopyArgs(argc, [&](int i) -> const RValue& { return args[i]; });
    CValue answer;
    if (g_spy && (slot && slot->entry ? g_spy->Record(*slot->entry, self, std::move(copies), &answer)
                                      : g_spy->Record(name, self, std::move(copies), &answer))) {
        CValue::View(*result) = answer;
        return;
    }
    // The slot pointer is still good after Record, even if an answer made further spied calls,
    // because g_builtins changes only while a spy is built or destroyed.
    if (slot) slot->routine(result, self, other, argc, args);
}

// Bounds the scripts of one spy, not its builtins. Both g_slots and kSlotFunctions are sized from
// it, so they grow together.
constexpr size_t kScriptSlots = 16;
struct ScriptSlot {
    CallSpy::Entry* entry = nullptr;
    CompiledScriptFunction original = nullptr;
};
std::array<ScriptSlot, kScriptSlots> g_slots;

// A script function is not told which script it was called as, so the slot number is baked in as N
// and each slot gets its own function address. g_slots[N] must be filled before that address is
// reachable, since its entry is dereferenced without a check.
template <size_t N>
RValue RecordScript(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    CallSpy::Args copies = CopyArgs(argc, [&](int i) -> const RValue& { return args[i]; });
    CValue answer;
    if (g_spy && g_spy->Record(*g_slots[N].entry, self, std::move(copies), &answer)) return answer.release();
    return g_slots[N].original(self, other, argc, args);
}

// Expands to &RecordScript<0> up to &RecordScript<15>, so the index into the array is the slot
// number.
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
    // Each hooked script points at the replacement inside an element of m_scripts, so the vector
    // must not reallocate. A name adds at most one hook, which makes names.size() enough.
    m_scripts.reserve(names.size());
    for (const char* name : names) {
        Entry& entry = m_entries[name];
        entry.name = name;
        entry.listed = true;
        const int32_t scriptIndex = Script_FindByName(name);
        CScript* script = scriptIndex >= FUNCTION_INDEX_SCRIPT_BASE
                              ? Script_GetByIndex(scriptIndex - FUNCTION_INDEX_SCRIPT_BASE)
                              : nullptr;
        if (script != nullptr && script->CompiledFunction() != nullptr) {
            // Counts hooked scripts only: for a script, a builtin and a script, the slots used are
            // 0 and 1.
            const size_t slot = m_scripts.size();
            EXPECT_LT(slot, kScriptSlots) << "too many scripts for one spy";
            // EXPECT_LT records a failure but carries on, so this test is what keeps the index
            // inside g_slots. The script then stays unhooked.
            if (slot >= kScriptSlots) continue;
            g_slots[slot] = {&entry, script->CompiledFunction()};
            // The whole table entry is copied so that its other fields stay as they were; just the
            // function is exchanged.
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
        // Stored before the rebind, so that RecordBuiltin can find the original from its first
        // call on.
        g_builtins.push_back({name, routine, &entry});
        Function_Rebind(name, RecordBuiltin);
        m_builtins.push_back(name);
    }
}

CallSpy::~CallSpy() {
    // The replacement entries die with this object, so the scripts must get their own entries back
    // here.
    for (ScriptHook& hook : m_scripts) hook.script->m_entry = hook.original;
    for (const std::string& name : m_builtins) {
        auto slot = std::find_if(g_builtins.begin(), g_builtins.end(),
                                 [&](const BuiltinSlot& s) { return s.name == name; });
        Function_Rebind(name.c_str(), slot->routine);
    }
    g_builtins.clear();
    for (ScriptSlot& slot : g_slots) slot = {};
    g_spy = nullptr;
}

const std::vector<CallSpy::Args>& CallSpy::Calls(const std::string& name) const {
    static const std::vector<Args> kNone;
    auto found = m_entries.find(name);
    const bool listed = found != m_entries.end() && found->second.listed;
    // Fails the test for a name that was not listed, so a misspelled name does not pass as zero
    // calls.
    EXPECT_TRUE(listed) << name << " is not spied on";
    return listed ? found->second.calls : kNone;
}

// Hooks, answers and the listed flags stay. m_sequence and m_order must be emptied together,
// because Order() takes the size of one as its position in the other.
void CallSpy::Clear() {
    for (auto& [name, entry] : m_entries) {
        entry.calls.clear();
        entry.selves.clear();
        entry.selfObjects.clear();
    }
    m_sequence.clear();
    m_order.clear();
}

const std::vector<std::string>& CallSpy::Order() const {
    // Appends just the new names: with 3 already converted and 5 recorded, it adds those at 3 and
    // 4.
    for (size_t i = m_order.size(); i < m_sequence.size(); ++i) m_order.push_back(*m_sequence[i]);
    return m_order;
}

void CallSpy::Answer(const std::string& name, std::function<CValue(const Args&)> answer) {
    Entry& entry = m_entries[name];
    entry.name = name;
    entry.answer = std::move(answer);
}

size_t CallSpy::CountBy(const std::string& name, const ZMObjectBase* self) const {
    auto found = m_entries.find(name);
    if (found == m_entries.end()) return 0;
    const std::vector<ZMObjectBase*>& selves = found->second.selves;
    return size_t(std::count(selves.begin(), selves.end(), self));
}

std::vector<CallSpy::Args> CallSpy::CallsBy(const std::string& name, const ZMObjectBase* self) const {
    std::vector<Args> calls;
    auto found = m_entries.find(name);
    if (found == m_entries.end()) return calls;
    const Entry& entry = found->second;
    // Record appends one element to selves and one to calls each time, so the same index means the
    // same call.
    for (size_t i = 0; i < entry.selves.size(); ++i)
        if (entry.selves[i] == self) calls.push_back(entry.calls[i]);
    return calls;
}

const std::vector<int32_t>& CallSpy::CallerObjects(const std::string& name) const {
    static const std::vector<int32_t> kNone;
    auto found = m_entries.find(name);
    return found != m_entries.end() ? found->second.selfObjects : kNone;
}

bool CallSpy::Record(Entry& entry, ZMObjectBase* self, Args&& args, CValue* result) {
    entry.selves.push_back(self);
    // A room's creation code runs with a self that is no instance: it has no object.
    const bool instance = self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE;
    entry.selfObjects.push_back(instance ? static_cast<CInstance*>(self)->m_objectIndex : -1);
    // Entered before the answer runs, so calls made by the answer come after the one that caused
    // them.
    m_sequence.push_back(&entry.name);
    if (!entry.answer) {
        entry.calls.push_back(std::move(args));
        return false;
    }
    // The answer may call what is spied on again, so it reads its own copy.
    entry.calls.push_back(args);
    *result = entry.answer(args);
    return true;
}

bool CallSpy::Record(const std::string& name, ZMObjectBase* self, Args&& args, CValue* result) {
    Entry& entry = m_entries[name];
    entry.name = name;
    entry.listed = true;
    return Record(entry, self, std::move(args), result);
}
