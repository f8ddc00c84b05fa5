// Binding the game's compiled code to a data file that names code without
// bytecode.
#include "engine/datafile/game_code_binding.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/code/game_code_provider.h"
#include "engine/code/link_record.h"
#include "engine/core/printable_text.h"

namespace {

// Forgets compiled code bound by an earlier file.
void Unbind() {
    // With no compiled code present there is nothing to undo, so the link data and the link source
    // are left as they are.
    if (!Code_HasCompiledCode()) return;
    Code_FreeLinkData();
    Code_SetLinkSource(nullptr);
}

// Whether `text` starts with "tsk_RoomCC_<room>_".
bool IsRoomInstanceCode(const char* text, std::string_view room) {
    constexpr std::string_view kPrefix = "tsk_RoomCC_";
    const std::string_view name(text);
    // The strict comparison makes sure a character follows the room name before it is indexed. For
    // room "rm_a" the prefix takes 11 characters and the room 4, so the name needs at least 16 and
    // name[15] must be '_'. That underscore also keeps "rm_a" from matching code of a room
    // "rm_ab".
    return name.size() > kPrefix.size() + room.size() && name.substr(0, kPrefix.size()) == kPrefix &&
           name.substr(kPrefix.size(), room.size()) == room && name[kPrefix.size() + room.size()] == '_';
}

bool EndsWith(const char* text, const char* suffix) {
    const size_t length = std::strlen(text), tail = std::strlen(suffix);
    // The length test comes first, because otherwise the pointer would land before the start of a
    // text shorter than the suffix.
    return length >= tail && std::strcmp(text + length - tail, suffix) == 0;
}

// Whether the code table entry can serve the reference.
bool Serves(const CodeTableEntry& entry, const CodeReferenceView& reference) {
    if (entry.name == nullptr) return false;
    // An empty reference name means that no name is implied, so the entry is then judged by its
    // kind alone.
    if (!reference.name.empty() && reference.name != entry.name) return false;
    switch (reference.use) {
        case CodeUse::Script: return entry.kind == CodeKind::Script;
        case CodeUse::GlobalScript: return entry.kind == CodeKind::GlobalScript;
        case CodeUse::ObjectEvent: return entry.kind == CodeKind::ObjectEvent;
        case CodeUse::RoomCreation: return entry.kind == CodeKind::RoomCreation;
        case CodeUse::InstanceCreation:
        case CodeUse::InstancePreCreation:
            // Both uses share one table kind, so only the suffix tells them apart. "_PreCreate"
            // does not pass as "_Create", because its last seven characters are "eCreate".
            return entry.kind == CodeKind::InstanceCreation && IsRoomInstanceCode(entry.name, reference.owner) &&
                   EndsWith(entry.name, reference.use == CodeUse::InstanceCreation ? "_Create" : "_PreCreate");
        case CodeUse::GameEnd:
        // These uses accept an entry of any kind; only the name tests above apply to them.
        case CodeUse::TimelineMoment: return true;
    }
    return false;
}

bool InTableAndServed(const CodeLinkTable& table, const CodeReferenceView& reference) {
    // The unsigned cast lets one comparison refuse negative indices too: -1 becomes 4294967295.
    // The table is indexed only after this test passes.
    const bool inTable = table.codeTable != nullptr && uint32_t(reference.index) < table.codeCount;
    return inTable && Serves(table.codeTable[reference.index], reference);
}

}  // namespace

bool DataFile_BindGameCode(const uint8_t* image, size_t size, std::string* error) {
    IGameCodeProvider& source = GameCode_Provider();
    if (!source.Carried()) return true;
    // The references are checked as the walk meets them; the code table is
    // asked for at the first one (a file that names no code needs none), and
    // the first one it cannot serve ends the walk.
    DataFileCodeNeeds header;
    bool referenced = false;
    bool noTable = false;
    uint32_t programId = 0;
    const char* why = nullptr;
    const CodeLinkTable* table = nullptr;
    CodeReference missing;
    bool anyMissing = false;
    // The callback reads `header` while the walk is still running, so the walk must fill it before
    // it reports a reference. Returning false ends the walk.
    DataFile_WalkCodeReferences(image, size, &header, [&](const CodeReferenceView& reference) {
        if (header.hasBytecode) return false;  // runs on the interpreter
        if (!referenced) {
            referenced = true;
            // Asked for at most once per call; `programId` and `why` are kept for the messages
            // built after the walk.
            table = source.Source(&programId, &why);
            if (table == nullptr) {
                noTable = true;
                return false;
            }
        }
        if (InTableAndServed(*table, reference)) return true;
        missing = CodeReference_FromView(reference);
        anyMissing = true;
        return false;
    });
    // Bytecode has to be tested on its own, since the callback then returns before it sets
    // `referenced`. Past this point either `noTable` is set or `table` is valid.
    if (header.hasBytecode || !referenced) {
        // Runs on the interpreter, or on the engine alone.
        Unbind();
        return true;
    }
    char text[1024];
    if (noTable) {
        Unbind();
        std::snprintf(text, sizeof text, "the game's compiled code cannot be used: %s", why ? why : "no code table");
        *error = text;
        return false;
    }
    if (anyMissing) {
        Unbind();
        int length = std::snprintf(text, sizeof text, "Error on load\nUnable to find function %s\n",
                                   Text_Printable(CodeReference_Describe(missing)).c_str());
        // snprintf returns the length it wanted to write, which can exceed the buffer. With 1100
        // for these 1024 bytes, the remaining size below would wrap to a huge number, so the
        // second part is added only when the first one fitted.
        if (length >= 0 && size_t(length) < sizeof text) {
            if (header.gameId != programId)
                std::snprintf(text + length, sizeof text - size_t(length),
                              "(the data file was made for game code %08X; this program carries game code %08X)\n",
                              header.gameId, programId);
            else
                std::snprintf(text + length, sizeof text - size_t(length),
                              "(the game data file asks for compiled code this program does not have: the file "
                              "is damaged, or was made for another build of the game)\n");
        }
        *error = text;
        return false;
    }
    const CodeLinkTable* current = Code_GetLinkTable();
    // The code tables are compared, not the records: binding the same table again keeps its link
    // data, while data belonging to another table is freed before the new source is set.
    if (current != nullptr && current->codeTable != table->codeTable) Code_FreeLinkData();
    Code_SetLinkSource(table);
    return true;
}
