// Variable names and ids: the name map, the name lists and the code-locals table.
#include "engine/value/variable_names.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/builtin_variable_provider.h"

namespace {

constexpr const char* kUnknownVariable = "<unknown variable>";
constexpr const char* kUnknownBuiltinVariable = "<unknown built-in variable>";
constexpr int32_t kStartCapacity = 8;

// A growable list of name pointers; the texts belong to the name store.
struct NameList {
    char** items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    void Release() {
        MemoryManager::Free(items);
        items = nullptr;
        count = 0;
        capacity = 0;
    }
    // Capacity at least `wanted` (new entries null). False when out of memory.
    bool Reserve(int32_t wanted) {
        if (wanted <= capacity) return true;
        void* grown = MemoryManager::Realloc(items, static_cast<size_t>(wanted) * sizeof(char*), VANTOR_HERE);
        if (!grown) return false;
        items = static_cast<char**>(grown);
        std::memset(items + capacity, 0, static_cast<size_t>(wanted - capacity) * sizeof(char*));
        capacity = wanted;
        return true;
    }
    // Capacity past index `k`, at least half as much again as now: a load
    // that fixes thousands of names one after another grows the list a few
    // times instead of once per name.
    bool Grow(int32_t k) {
        int32_t wanted = capacity;
        while (wanted <= k) wanted += kVariableNameListGrowStep;
        return Reserve(std::max(wanted, capacity + capacity / 2));
    }
    // Fresh list of `n` null entries, count 0.
    bool Reset(int32_t n) {
        Release();
        return n <= 0 || Reserve(n);
    }
    const char* Get(int32_t k) const { return (k >= 0 && k < count && k < capacity) ? items[k] : nullptr; }
    // Index of the entry with the same text (null entries skipped), or -1.
    int32_t IndexOf(const char* name) const {
        for (int32_t i = 0; i < count; ++i)
            if (items[i] && std::strcmp(items[i], name) == 0) return i;
        return -1;
    }
    // First null entry below count, else count (growing by the grow step when full).
    int32_t FreeIndex() {
        for (int32_t i = 0; i < count; ++i)
            if (!items[i]) return i;
        if (count >= capacity && !Reserve(capacity + kVariableNameListGrowStep)) return -1;
        return count;
    }
    bool Put(int32_t k, char* name) {
        if (k < 0) return false;
        if (k >= capacity && !Grow(k)) return false;
        items[k] = name;
        if (count < k + 1) count = k + 1;
        return true;
    }
};

// Every name copy made here lives until Variable_FreeTables, so a text handed
// out by Variable_GetName stays valid when the tables are re-made at load.
// Each text is kept once: loading the same names again (another load of a
// data file) hands out the copies already made instead of piling up new ones.
struct NameStore {
    char** copies = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    std::unordered_set<std::string_view> known;

    char* Copy(const char* name) {
        const auto found = known.find(std::string_view(name));
        if (found != known.end()) return const_cast<char*>(found->data());
        if (count == capacity) {
            const int32_t wanted = capacity ? capacity * 2 : 64;
            void* grown = MemoryManager::Realloc(copies, static_cast<size_t>(wanted) * sizeof(char*), VANTOR_HERE);
            if (!grown) return nullptr;
            copies = static_cast<char**>(grown);
            capacity = wanted;
        }
        const size_t length = std::strlen(name) + 1;
        char* copy = static_cast<char*>(MemoryManager::Alloc(length, VANTOR_HERE, false));
        if (!copy) return nullptr;
        std::memcpy(copy, name, length);
        copies[count++] = copy;
        known.insert(std::string_view(copy, length - 1));
        return copy;
    }
    void Release() {
        known.clear();
        for (int32_t i = 0; i < count; ++i) MemoryManager::Free(copies[i]);
        MemoryManager::Free(copies);
        copies = nullptr;
        count = 0;
        capacity = 0;
    }
};

using NameMap = CHashMap<const char*, int32_t>;

struct VariableNameTables {
    NameStore store;
    NameMap* map = nullptr;
    NameList globals;
    NameList instances;
    NameList linked;
    int32_t nameFormat = kVariableCurrentNameFormat;
    CCodeLocals* locals = nullptr;
    int32_t localsCount = 0;
};

VariableNameTables& Tables() {
    static VariableNameTables tables = [] {
        VariableNameTables t;
        t.globals.Reserve(kStartCapacity);
        t.instances.Reserve(kStartCapacity);
        return t;
    }();
    return tables;
}

int32_t BuiltinIndexOf(const char* name) {
    return BuiltinVariable_Provider().Find(name);
}

int32_t MapIdOf(const char* name) {
    const NameMap* map = Tables().map;
    if (!map) return -1;
    const int32_t* id = map->FindValue(name);
    return id ? *id : -1;
}

// Maps a text already in the name store.
bool MapInsertStored(char* copy, int32_t id) {
    VariableNameTables& t = Tables();
    if (!t.map) {
        t.map = new NameMap(kVariableNameMapBuckets);
    }
    ++variable_names_detail::g_generation;  // every change of the map
    return t.map->Insert(copy, id);
}

bool MapInsert(const char* name, int32_t id) {
    char* copy = Tables().store.Copy(name);
    return copy && MapInsertStored(copy, id);
}

// A new user id for `name` at entry k of the instance-name list.
int32_t AddInstanceName(const char* name, int32_t k) {
    VariableNameTables& t = Tables();
    if (k < 0) return -1;
    char* copy = t.store.Copy(name);
    if (!copy || !t.instances.Put(k, copy)) return -1;
    MapInsertStored(copy, kVariableUserIdBase + k);
    return kVariableUserIdBase + k;
}

void FreeLocals() {
    VariableNameTables& t = Tables();
    for (int32_t i = 0; i < t.localsCount; ++i) MemoryManager::Free(t.locals[i].localNames);
    MemoryManager::Free(t.locals);
    t.locals = nullptr;
    t.localsCount = 0;
}

}  // namespace

void Variable_InitTables(int32_t globalCount, int32_t instanceCapacity, int32_t /*maxLocals*/) {
    VariableNameTables& t = Tables();
    t.globals.Reset(globalCount);
    t.instances.Reset(instanceCapacity);
    // Keys of the old map live in the name store, so the map block can go.
    delete t.map;
    t.map = new NameMap(kVariableNameMapBuckets);
    ++variable_names_detail::g_generation;  // every change of the map
}

bool Variable_NameTableExists() { return Tables().map != nullptr; }

void Variable_SetNameFormat(int32_t formatVersion) { Tables().nameFormat = formatVersion; }
int32_t Variable_GetNameFormat() { return Tables().nameFormat; }

void Variable_FreeTables() {
    VariableNameTables& t = Tables();
    delete t.map;
    t.map = nullptr;
    ++variable_names_detail::g_generation;  // every change of the map
    t.globals.Reset(kStartCapacity);
    t.instances.Reset(kStartCapacity);
    t.linked.Release();
    FreeLocals();
    t.store.Release();
}

int32_t Variable_FindOrAddGlobal(const char* name, int32_t /*instanceType*/, int32_t /*variableId*/) {
    if (!name) return -1;
    VariableNameTables& t = Tables();
    // A global's name that is already known answers with its variable id: the
    // global list's own index would collide with builtin indexes.
    const int32_t mapped = MapIdOf(name);
    if (mapped >= 0) return mapped;
    const int32_t builtin = BuiltinIndexOf(name);
    if (builtin >= 0) return builtin;
    const int32_t global = t.globals.IndexOf(name);
    if (global >= 0) return global;
    int32_t k = t.instances.count;
    if (k >= t.instances.capacity && !t.instances.Reserve(t.instances.capacity + kVariableNameListGrowStep))
        return -1;
    return AddInstanceName(name, k);
}

int32_t Variable_FindOrAddName(const char* name) {
    if (!name) return -1;
    VariableNameTables& t = Tables();
    const int32_t builtin = BuiltinIndexOf(name);
    if (builtin >= 0) return builtin;
    const int32_t found = t.linked.IndexOf(name);
    if (found >= 0) return kVariableUserIdBase + found;
    char* copy = t.store.Copy(name);
    const int32_t k = t.linked.count;
    if (!copy || !t.linked.Reserve(k + 1)) return -1;
    t.linked.items[k] = copy;
    t.linked.count = k + 1;
    return kVariableUserIdBase + k;
}

void Variable_AddName(const char* name, int32_t id) {
    if (name) MapInsert(name, id);
}

int32_t Variable_AddGlobalName(const char* name) {
    if (!name) return -1;
    VariableNameTables& t = Tables();
    int32_t i = -1;
    for (int32_t j = 0; j < t.globals.capacity; ++j)
        if (!t.globals.items[j]) {
            i = j;
            break;
        }
    if (i < 0) {
        i = t.globals.capacity;
        if (!t.globals.Reserve(t.globals.capacity + kVariableNameListGrowStep)) return -1;
    }
    char* copy = t.store.Copy(name);
    if (!copy) return -1;
    t.globals.items[i] = copy;
    if (t.globals.count < i + 1) t.globals.count = i + 1;
    return i;
}

const char* Variable_GetGlobalName(int32_t index) { return Tables().globals.Get(index); }
int32_t Variable_GetGlobalCount() { return Tables().globals.count; }

void Variable_InitLinkedNames(int32_t count) {
    NameList& linked = Tables().linked;
    linked.Reset(count);
    if (count > 0 && linked.capacity == count) linked.count = count;
}

bool Variable_SetFixedName(const char* name, int32_t id) {
    if (!name || id < kVariableUserIdBase) return false;
    VariableNameTables& t = Tables();
    const int32_t k = id - kVariableUserIdBase;
    char* copy = t.store.Copy(name);
    if (!copy) return false;
    if (k >= t.linked.capacity && !t.linked.Grow(k)) return false;
    t.linked.items[k] = copy;
    if (t.linked.count < k + 1) t.linked.count = k + 1;
    if (!t.instances.Put(k, copy)) return false;
    return MapInsertStored(copy, id);
}

int32_t Variable_GetId(ZMObjectBase* /*object*/, const char* name) {
    if (!name) return -1;
    const int32_t mapped = MapIdOf(name);
    if (mapped >= 0) return mapped;
    const int32_t builtin = BuiltinIndexOf(name);
    if (builtin >= 0) return builtin;
    return AddInstanceName(name, Tables().instances.FreeIndex());
}

int32_t Variable_FindId(const char* name) { return name ? MapIdOf(name) : -1; }

int32_t Variable_FindIdOf(ZMObjectBase* /*object*/, const char* name) { return Variable_FindId(name); }

int32_t Variable_FindMemberId(const char* name) {
    if (!name) return -1;
    const int32_t builtin = BuiltinIndexOf(name);
    return builtin >= 0 ? builtin : MapIdOf(name);
}

const char* Variable_GetName(const void* /*context*/, int32_t id) {
    VariableNameTables& t = Tables();
    if (id < kVariableUserIdBase) {
        const char* name = BuiltinVariable_Provider().Name(id);
        return name ? name : kUnknownBuiltinVariable;
    }
    const int32_t k = id - kVariableUserIdBase;
    if (t.nameFormat < kVariableCurrentNameFormat) {
        const char* name = t.linked.Get(k);
        return name ? name : kUnknownVariable;
    }
    if (const char* name = t.instances.Get(k)) return name;
    // A null entry or an id past the list: the map may still know the id.
    if (t.map) {
        const char* found = nullptr;
        t.map->ForEach([&](const NameMap::Element& e) {
            if (!found && e.v == id) found = e.k;
        });
        if (found) return found;
    }
    return kUnknownVariable;
}

int32_t Variable_FindIdByKind(const char* name, int32_t kind) {
    if (!name) return -1;
    const int32_t builtin = BuiltinIndexOf(name);
    if (builtin >= 0) return builtin;
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 4:
            return MapIdOf(name);
        default:
            return -1;
    }
}

int32_t Variable_GetInstanceNameCount() { return Tables().instances.count; }
int32_t Variable_GetInstanceNameCapacity() { return Tables().instances.capacity; }
const char* Variable_GetInstanceName(int32_t k) { return Tables().instances.Get(k); }

// --- code locals -----------------------------------------------------------

namespace {

struct SectionReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool ReadU32(uint32_t* out) {
        if (at > size || size - at < 4) return false;
        std::memcpy(out, data + at, 4);
        at += 4;
        return true;
    }
};

// The terminated text at `offset` of the file image, or null when it does not fit.
const char* FileText(const uint8_t* file, size_t fileSize, uint32_t offset) {
    if (offset >= fileSize) return nullptr;
    const void* end = std::memchr(file + offset, 0, fileSize - offset);
    return end ? reinterpret_cast<const char*>(file + offset) : nullptr;
}

}  // namespace

bool Code_LoadLocals(const uint8_t* section, size_t sectionSize, const uint8_t* file, size_t fileSize) {
    if (!section || !file) return false;
    SectionReader reader{section, sectionSize};
    uint32_t codeCount = 0;
    if (!reader.ReadU32(&codeCount)) return false;
    // Each code takes at least 8 bytes; a count that cannot fit is corrupt.
    if (codeCount > (sectionSize - 4) / 8) return false;
    VariableNameTables& t = Tables();
    auto* table = static_cast<CCodeLocals*>(
        MemoryManager::Alloc(sizeof(CCodeLocals) * (codeCount ? codeCount : 1), VANTOR_HERE, true));
    if (!table) return false;
    auto fail = [&](uint32_t built) {
        for (uint32_t i = 0; i < built; ++i) MemoryManager::Free(table[i].localNames);
        MemoryManager::Free(table);
        return false;
    };
    for (uint32_t i = 0; i < codeCount; ++i) {
        uint32_t localCount = 0, nameOffset = 0;
        if (!reader.ReadU32(&localCount) || !reader.ReadU32(&nameOffset)) return fail(i);
        if (localCount > (sectionSize - reader.at) / 8) return fail(i);
        const char* codeName = FileText(file, fileSize, nameOffset);
        if (!codeName) return fail(i);
        table[i].codeName = t.store.Copy(codeName);
        table[i].localCount = static_cast<int32_t>(localCount);
        table[i].localNames = static_cast<char**>(
            MemoryManager::Alloc(sizeof(char*) * (localCount ? localCount : 1), VANTOR_HERE, true));
        if (!table[i].localNames) return fail(i);
        for (uint32_t j = 0; j < localCount; ++j) {
            uint32_t unused = 0, localOffset = 0;
            if (!reader.ReadU32(&unused) || !reader.ReadU32(&localOffset)) return fail(i + 1);
            const char* localName = FileText(file, fileSize, localOffset);
            if (!localName) return fail(i + 1);
            table[i].localNames[j] = t.store.Copy(localName);
        }
    }
    FreeLocals();
    t.locals = table;
    t.localsCount = static_cast<int32_t>(codeCount);
    return true;
}

int32_t Code_GetLocalsCount() { return Tables().localsCount; }

const CCodeLocals* Code_GetLocals(int32_t index) {
    VariableNameTables& t = Tables();
    return (index >= 0 && index < t.localsCount) ? &t.locals[index] : nullptr;
}
