// Link record: installing the compiled code's constants, checking them, and
// linking their name slots to runtime ids.
#include "engine/code/link_record.h"

#include <cstdio>
#include <cstring>

#include "engine/code/code_link.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/value/variable_names.h"

namespace {

// Carries the compiled code's constants from installation to use through two pointers in the
// shared code state: the installed source and the engine's current record. Code_SetLinkSource sets
// the source, Code_InitLinkTable checks it and copies it into the caller's record, and
// Code_LinkNames then resolves names through that record. The copy is shallow, so linking writes
// ids into the very slots the compiled code reads. Installing, initialising, linking and freeing
// each call Code_LinksChanged, which outdates what slots remembered earlier.
CodeState::Link& State() { return Code_State().link; }

struct CodePrefix {
    const char* prefix;
    CodeKind kind;
};

// Longest prefixes first: "tsk_RoomCC_" before "tsk_Room_".
const CodePrefix kPrefixes[] = {
    {"tsk_GlobalScript_", CodeKind::GlobalScript}, {"tsk_Script_", CodeKind::Script},
    {"tsk_Object_", CodeKind::ObjectEvent},        {"tsk_RoomCC_", CodeKind::InstanceCreation},
    {"tsk_Room_", CodeKind::RoomCreation},
};

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Describes the first fault of a code entry into `why`; false when sound.
bool CodeEntryFault(const CodeTableEntry& entry, char* why, size_t size) {
    if (entry.name == nullptr || entry.name[0] == '\0') {
        std::snprintf(why, size, "has no name");
        return true;
    }
    // The name is the check on the kind: "tsk_Room_Hall_Create" implies RoomCreation, so the same
    // entry marked ObjectEvent is refused.
    CodeKind implied;
    if (!CodeKind_FromName(entry.name, &implied)) {
        std::snprintf(why, size, "'%s' has no known code prefix", entry.name);
        return true;
    }
    if (implied != entry.kind) {
        std::snprintf(why, size, "'%s' is marked %s but named as %s", entry.name, CodeKind_Name(entry.kind),
                      CodeKind_Name(implied));
        return true;
    }
    const bool scriptSignature = CodeKind_UsesScriptSignature(entry.kind);
    // Both pointers set is as much a fault as neither: a script kind with script and event filled
    // in fails on the second half of its test.
    if (scriptSignature ? (entry.script == nullptr || entry.event != nullptr)
                        : (entry.event == nullptr || entry.script != nullptr)) {
        std::snprintf(why, size, "'%s' (%s) needs exactly one function, with the %s signature", entry.name,
                      CodeKind_Name(entry.kind), scriptSignature ? "script" : "event");
        return true;
    }
    return false;
}

// Checks a null-terminated slot list; false with `why` set on a slot without a name.
bool SlotListFault(NameSlot* const* slots, const char* what, char* why, size_t size) {
    // An absent list counts as an empty one. True means a nameless slot was found and described,
    // as in the other fault checks here.
    if (slots == nullptr) return false;
    for (int32_t i = 0; slots[i] != nullptr; ++i) {
        if (slots[i]->name == nullptr || slots[i]->name[0] == '\0') {
            std::snprintf(why, size, "%s slot %d has no name", what, i);
            return true;
        }
    }
    return false;
}

// Returns true with the first fault in `why`, looking at the code table before the slot lists.
bool LinkRecordFault(const CodeLinkTable& source, char* why, size_t size) {
    if (source.codeCount > 0 && source.codeTable == nullptr) {
        std::snprintf(why, size, "code count %u without a code table", source.codeCount);
        return true;
    }
    for (uint32_t i = 0; i < source.codeCount; ++i) {
        // Sized to fit the caller's 512 bytes: at most 399 characters of entry text plus "code
        // entry ", a ten-digit index and a blank make 421. Longer names are cut by snprintf.
        char entryWhy[400];
        if (CodeEntryFault(source.codeTable[i], entryWhy, sizeof entryWhy)) {
            std::snprintf(why, size, "code entry %u %s", i, entryWhy);
            return true;
        }
    }
    // The short circuit keeps a variable-slot message from being overwritten by a function-slot
    // one.
    return SlotListFault(source.variableSlots, "variable", why, size) ||
           SlotListFault(source.functionSlots, "function", why, size);
}

}  // namespace

const char* CodeKind_Name(CodeKind kind) {
    switch (kind) {
        case CodeKind::Script: return "script";
        case CodeKind::GlobalScript: return "script-file initialiser";
        case CodeKind::ObjectEvent: return "object event";
        case CodeKind::RoomCreation: return "room creation code";
        case CodeKind::InstanceCreation: return "instance creation code";
    }
    // Reached by a value outside the enumeration, which a faulty table entry can hold when its
    // kind is being reported.
    return "unknown";
}

bool CodeKind_FromName(const char* name, CodeKind* kind) {
    if (name == nullptr) return false;
    for (const CodePrefix& prefix : kPrefixes) {
        if (StartsWith(name, prefix.prefix)) {
            *kind = prefix.kind;
            return true;
        }
    }
    // `kind` is left untouched here, so callers may read it only after true.
    return false;
}

void Code_SetLinkSource(const CodeLinkTable* source) {
    State().source = source;
    Code_LinksChanged();
}

bool Code_HasCompiledCode() { return State().source != nullptr; }

int Code_InitLinkTable(CodeLinkTable* record) {
    *record = CodeLinkTable{};
    const CodeLinkTable* source = State().source;
    // No compiled code is a valid state, not an error: the caller gets a zeroed record, and no
    // record is made current.
    if (source == nullptr) return 0;
    char why[512];
    if (LinkRecordFault(*source, why, sizeof why)) {
        ReportError("Link record error: %s", why);
        return -1;
    }
    *record = *source;
    // The pointer itself is kept, so the caller's record must stay alive until Code_FreeLinkData
    // or until another record replaces it.
    State().record = record;
    Code_LinksChanged();
    return 0;
}

CodeLinkTable* Code_GetLinkTable() { return State().record; }

uint32_t Code_GetInstanceSlotCount() { return State().record ? State().record->instanceCount : 0; }

uint32_t Code_GetGlobalSlotCount() { return State().record ? State().record->globalCount : 0; }

const CodeTableEntry* Code_GetTableEntry(int32_t index) {
    const CodeLinkTable* record = State().record;
    // The negative test comes before the cast, since -1 would turn into a huge unsigned number.
    // With a codeCount of 3, indices 0 to 2 pass and 3 gives null.
    if (record == nullptr || index < 0 || static_cast<uint32_t>(index) >= record->codeCount) return nullptr;
    return &record->codeTable[index];
}

bool Code_LinkNames() {
    CodeLinkTable* record = State().record;
    if (record == nullptr) return true;
    Code_LinksChanged();
    if (record->variableSlots != nullptr) {
        for (NameSlot** slot = record->variableSlots; *slot != nullptr; ++slot) {
            NameSlot* s = *slot;
            // A slot compiled with id 100005 keeps it, and the name is registered under that
            // number. A slot holding -1 is given the id its name has at run time.
            if (s->id >= kVariableUserIdBase) {
                Variable_SetFixedName(s->name, s->id);
            } else {
                // One id space for linked code and run-time look-ups: a member
                // the engine sets by name must be the one compiled code reads.
                s->id = Variable_GetId(nullptr, s->name);
            }
        }
    }
    // A missing function only clears this flag, so one load reports every unresolved name instead
    // of stopping at the first.
    bool linked = true;
    if (record->functionSlots != nullptr) {
        for (int32_t i = 0; record->functionSlots[i] != nullptr; ++i) {
            NameSlot* s = record->functionSlots[i];
            if (!Function_FindByName(s->name, &s->id)) {
                ReportError("Error on load\nUnable to find function %s (link slot %d)\n", s->name, i);
                linked = false;
            }
        }
    }
    for (uint32_t i = 0; i < record->codeCount; ++i) {
        const CodeTableEntry& entry = record->codeTable[i];
        int32_t index;
        // The look-up goes through a local, so a slot is written only when the code's name is
        // found. A miss is not an error here and leaves `linked` alone.
        if (entry.functionSlot != nullptr && Function_FindByName(entry.name, &index)) entry.functionSlot->id = index;
    }
    return linked;
}

void Code_FreeLinkData() {
    // Only the pointer is dropped: the caller's record and the ids already in the slots stay as
    // they are, while the slot counts read 0 and table look-ups give null.
    State().record = nullptr;
    Code_LinksChanged();
}
