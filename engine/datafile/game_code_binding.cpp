// Binding the game's compiled code to a data file that names code without
// bytecode.
#include "engine/datafile/game_code_binding.h"

#include <cstdio>
#include <cstring>

#include "engine/code/link_record.h"

namespace {

// Forgets compiled code bound by an earlier file.
void Unbind() {
    if (!Code_HasCompiledCode()) return;
    Code_FreeLinkData();
    Code_SetLinkSource(nullptr);
}

// Whether `text` starts with "tsk_RoomCC_<room>_".
bool IsRoomInstanceCode(const char* text, const std::string& room) {
    constexpr char kPrefix[] = "tsk_RoomCC_";
    constexpr size_t kPrefixLength = sizeof kPrefix - 1;
    return std::strncmp(text, kPrefix, kPrefixLength) == 0 &&
           std::strncmp(text + kPrefixLength, room.c_str(), room.size()) == 0 &&
           text[kPrefixLength + room.size()] == '_';
}

bool EndsWith(const char* text, const char* suffix) {
    const size_t length = std::strlen(text), tail = std::strlen(suffix);
    return length >= tail && std::strcmp(text + length - tail, suffix) == 0;
}

// Whether the code table entry can serve the reference.
bool Serves(const CodeTableEntry& entry, const CodeReference& reference) {
    if (entry.name == nullptr) return false;
    if (!reference.name.empty() && reference.name != entry.name) return false;
    switch (reference.use) {
        case CodeUse::Script: return entry.kind == CodeKind::Script;
        case CodeUse::GlobalScript: return entry.kind == CodeKind::GlobalScript;
        case CodeUse::ObjectEvent: return entry.kind == CodeKind::ObjectEvent;
        case CodeUse::RoomCreation: return entry.kind == CodeKind::RoomCreation;
        case CodeUse::InstanceCreation:
        case CodeUse::InstancePreCreation:
            return entry.kind == CodeKind::InstanceCreation &&
                   IsRoomInstanceCode(entry.name, reference.owner) &&
                   EndsWith(entry.name, reference.use == CodeUse::InstanceCreation ? "_Create" : "_PreCreate");
        case CodeUse::GameEnd:
        case CodeUse::TimelineMoment: return true;
    }
    return false;
}

// The first reference the table cannot serve, or null.
const CodeReference* FirstMissing(const CodeLinkTable& table, const std::vector<CodeReference>& references) {
    for (const CodeReference& reference : references) {
        const bool inTable = table.codeTable != nullptr && uint32_t(reference.index) < table.codeCount;
        if (!inTable || !Serves(table.codeTable[reference.index], reference)) return &reference;
    }
    return nullptr;
}

}  // namespace

bool DataFile_BindGameCode(const uint8_t* image, size_t size, std::string* error) {
    const GameCodeSource source = Code_GetGameCodeSource();
    if (source == nullptr) return true;
    DataFileCodeNeeds needs;
    DataFile_ReadCodeNeeds(image, size, &needs);
    if (!needs.NeedsCompiledCode()) {
        // Runs on the interpreter, or on the engine alone.
        Unbind();
        return true;
    }
    uint32_t programId = 0;
    const char* why = nullptr;
    const CodeLinkTable* table = source(&programId, &why);
    char text[1024];
    if (table == nullptr) {
        Unbind();
        std::snprintf(text, sizeof text, "the game's compiled code cannot be used: %s", why ? why : "no code table");
        *error = text;
        return false;
    }
    if (const CodeReference* missing = FirstMissing(*table, needs.references)) {
        Unbind();
        int length = std::snprintf(text, sizeof text, "Error on load\nUnable to find function %s\n",
                                   CodeReference_Describe(*missing).c_str());
        if (needs.gameId != programId && length >= 0 && size_t(length) < sizeof text)
            std::snprintf(text + length, sizeof text - size_t(length),
                          "(the data file was made for game code %08X; this program carries game code %08X)\n",
                          needs.gameId, programId);
        *error = text;
        return false;
    }
    const CodeLinkTable* current = Code_GetLinkTable();
    if (current != nullptr && current->codeTable != table->codeTable) Code_FreeLinkData();
    Code_SetLinkSource(table);
    return true;
}
