// The registry of the game's compiled code and the link record built from it.
#include "game/core/game_code.h"

#include <algorithm>

#include "engine/code/code_names.h"
#include "engine/code/stack_trace.h"

namespace {

// Collects what static registration objects add at start-up and turns it into one link record on
// request. Adding an entry marks the order, the id and the record as stale, and the next reader
// sorts, hashes or rebuilds as needed. The record points into the vectors and entry names held
// here, so it has to be rebuilt after they change. Slots affect only the record, because the id is
// hashed from entry names alone.
struct Registry {
    std::vector<GameCodeEntry> entries;
    std::vector<NameSlot*> variables;
    std::vector<NameSlot*> functions;
    bool sorted = false;
    // The id of the names as they stand (0: not worked out since the last change).
    uint32_t id = 0;
    // The link record and what it points at (built once).
    bool built = false;
    // Kept with the built flag, so a failed build reports the same message on later calls until
    // something new is registered.
    std::string buildError;
    std::vector<CodeTableEntry> table;
    std::vector<NameSlot*> variableList;
    std::vector<NameSlot*> functionList;
    CodeLinkTable record{};
};

Registry& State() {
    // A function-local static is constructed on first use, so registration objects in other source
    // files can reach it whatever order their static initialisers run in.
    static Registry registry;
    return registry;
}

void Sort(Registry& r) {
    if (r.sorted) return;
    GameCode_Sort(&r.entries);
    r.sorted = true;
}

}  // namespace

void GameCode_Sort(std::vector<GameCodeEntry>* entries) {
    // Entries equal in both kind and name keep their registration order.
    std::stable_sort(entries->begin(), entries->end(), [](const GameCodeEntry& a, const GameCodeEntry& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.name < b.name;
    });
}

std::string GameCode_FindDuplicate(const std::vector<GameCodeEntry>& sorted) {
    // Comparing neighbours is enough within a kind, because sorting puts equal names side by side.
    // An unsorted list would hide duplicates.
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].name == sorted[i - 1].name) return sorted[i].name;
    return {};
}

const char* GameCode_EventTypeName(int32_t type) { return Code_EventTypeName(type); }

std::string GameCode_EventName(const std::string& object, int32_t type, int32_t subtype) {
    return Code_EventName(object, type, subtype);
}

void GameCode_Add(GameCodeEntry entry) {
    Registry& r = State();
    r.entries.push_back(std::move(entry));
    // Sorting, hashing and building wait for the next reader, so many registrations in a row cost
    // one sort. The record must also be dropped because growing or sorting the entries can move
    // the name text it points to.
    r.sorted = false;
    r.id = 0;
    r.built = false;
}

const std::vector<GameCodeEntry>& GameCode_Entries() {
    Registry& r = State();
    Sort(r);
    return r.entries;
}

int32_t GameCode_IndexOf(const std::string& name) {
    const std::vector<GameCodeEntry>& entries = GameCode_Entries();
    // The table is ordered by kind before name, so names are not in one ascending run and a plain
    // binary search by name would not work.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return int32_t(i);
    return -1;
}

uint32_t GameCode_Id() {
    Registry& r = State();
    if (r.id != 0) return r.id;
    // The 32-bit FNV-1a offset basis; the multiplier below is the matching prime. Changing either
    // gives every build a new id, which data files naming the old id would no longer match.
    uint32_t hash = 2166136261u;
    const auto mix = [&hash](char c) {
        hash ^= uint8_t(c);
        hash *= 16777619u;
    };
    for (const GameCodeEntry& entry : GameCode_Entries()) {
        for (const char c : entry.name) mix(c);
        // The separator keeps name boundaries in the hash: "ab", "c" and "a", "bc" would otherwise
        // feed it the same characters.
        mix('\n');
    }
    // 0 marks an id not yet worked out, so a hash of 0 is stored as 1.
    r.id = hash == 0 ? 1 : hash;
    return r.id;
}

const CodeLinkTable* GameCode_LinkTable(std::string* error) {
    Registry& r = State();
    // Must come before the duplicate check and the table, since both rely on sorted entries and
    // the table borrows their name pointers.
    Sort(r);
    if (!r.built) {
        r.built = true;
        r.buildError.clear();
        const std::string duplicate = GameCode_FindDuplicate(r.entries);
        if (!duplicate.empty()) r.buildError = "two compiled functions are named " + duplicate;
        r.table.clear();
        for (const GameCodeEntry& e : r.entries)
            r.table.push_back(CodeTableEntry{e.name.c_str(), e.kind, e.script, e.event, e.functionSlot});
        // Shared globals come first, then the listed instance variables, then slots that
        // registered themselves. Assigning the first group also clears the list left by an earlier
        // build.
        const GameSharedSlots& globals = GameCode_SharedGlobalSlots();
        r.variableList.assign(globals.slots, globals.slots + globals.count);
        const GameSharedSlots& listed = GameCode_SharedVariableSlots();
        r.variableList.insert(r.variableList.end(), listed.slots, listed.slots + listed.count);
        r.variableList.insert(r.variableList.end(), r.variables.begin(), r.variables.end());
        // A null ends the variable list, and likewise the function list; the code table has its
        // length in the record instead.
        r.variableList.push_back(nullptr);
        const GameSharedSlots& shared = GameCode_SharedFunctionSlots();
        r.functionList.assign(shared.slots, shared.slots + shared.count);
        r.functionList.insert(r.functionList.end(), r.functions.begin(), r.functions.end());
        r.functionList.push_back(nullptr);
        // Filled last, once the vectors have stopped growing, because a later push_back could
        // reallocate and leave these pointers dangling.
        r.record = CodeLinkTable{nullptr,           0, 0, 0, uint32_t(r.table.size()), r.variableList.data(),
                                 r.functionList.data(), r.table.data(), &g_StackTraceHead};
    }
    if (!r.buildError.empty()) {
        if (error) *error = r.buildError;
        return nullptr;
    }
    return &r.record;
}

// The registry keeps the address of the slot, so the object must stay in place and outlive the
// registry's use; static objects do. A function slot starts at index 0, a variable slot at -1.
GameFunction::GameFunction(const char* functionName) : NameSlot{functionName, 0} {
    State().functions.push_back(this);
    State().built = false;
}

GameVariable::GameVariable(const char* variableName) : NameSlot{variableName, -1} {
    State().variables.push_back(this);
    State().built = false;
}

GameEvent::GameEvent(const char* object, int32_t type, int32_t subtype, CompiledEventFunction function) {
    GameCodeEntry e;
    e.name = GameCode_EventName(object, type, subtype);
    e.kind = CodeKind::ObjectEvent;
    e.event = function;
    e.object = object;
    e.eventType = type;
    e.eventSubtype = subtype;
    GameCode_Add(std::move(e));
}

GameScript::GameScript(const char* script, CompiledScriptFunction function, NameSlot* own) {
    GameCodeEntry e;
    // The prefix separates kinds of code that share a source name: script "scrBlink" becomes
    // tsk_Script_scrBlink and its file initialiser tsk_GlobalScript_scrBlink, so they do not count
    // as duplicates.
    e.name = std::string("tsk_Script_") + script;
    e.kind = CodeKind::Script;
    e.script = function;
    e.functionSlot = own;
    e.owner = script;
    GameCode_Add(std::move(e));
}

GameGlobalScript::GameGlobalScript(const char* file, int32_t order, CompiledScriptFunction function) {
    GameCodeEntry e;
    e.order = order;
    e.name = std::string("tsk_GlobalScript_") + file;
    e.kind = CodeKind::GlobalScript;
    e.script = function;
    e.owner = file;
    GameCode_Add(std::move(e));
}

GameRoomCode::GameRoomCode(const char* room, CompiledScriptFunction function) {
    GameCodeEntry e;
    e.name = std::string("tsk_Room_") + room + "_Create";
    e.kind = CodeKind::RoomCreation;
    e.script = function;
    e.owner = room;
    GameCode_Add(std::move(e));
}

GameInstanceCode::GameInstanceCode(const char* room, int32_t number, bool preCreate, CompiledScriptFunction function) {
    GameCodeEntry e;
    // Room "rm_a", number 3 gives tsk_RoomCC_rm_a_3_PreCreate or tsk_RoomCC_rm_a_3_Create, so both
    // codes of one instance can be registered.
    e.name = std::string("tsk_RoomCC_") + room + "_" + std::to_string(number) + (preCreate ? "_PreCreate" : "_Create");
    e.kind = CodeKind::InstanceCreation;
    e.script = function;
    e.owner = room;
    e.number = number;
    e.preCreate = preCreate;
    GameCode_Add(std::move(e));
}
