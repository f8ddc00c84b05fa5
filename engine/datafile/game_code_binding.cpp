// Binding the game's compiled code to a data file by its game id.
#include "engine/datafile/game_code_binding.h"

#include <cstdio>
#include <cstring>

#include "engine/code/link_record.h"
#include "engine/datafile/chunk_read.h"

namespace {

constexpr size_t kGameIdOffset = 20;

// Forgets compiled code bound by an earlier file.
void Unbind() {
    if (!Code_HasCompiledCode()) return;
    Code_FreeLinkData();
    Code_SetLinkSource(nullptr);
}

}  // namespace

bool DataFile_ReadCodeNeeds(const uint8_t* image, size_t size, DataFileCodeNeeds* needs) {
    *needs = DataFileCodeNeeds{};
    if (image == nullptr || size < 8 || std::memcmp(image, "FORM", 4) != 0) return false;
    for (size_t at = 8; at + 8 <= size;) {
        const uint32_t length = Chunk_ReadU32(image + at + 4);
        if (length > size - at - 8) return false;
        const uint8_t* data = image + at + 8;
        if (std::memcmp(image + at, "CODE", 4) == 0 && length >= 4) needs->hasBytecode = Chunk_ReadU32(data) > 0;
        if (std::memcmp(image + at, "GEN8", 4) == 0 && length >= kGameIdOffset + 4)
            needs->gameId = Chunk_ReadU32(data + kGameIdOffset);
        at += 8 + size_t(length);
    }
    return true;
}

bool DataFile_BindGameCode(const uint8_t* image, size_t size, std::string* error) {
    const GameCodeSource source = Code_GetGameCodeSource();
    if (source == nullptr) return true;
    DataFileCodeNeeds needs;
    DataFile_ReadCodeNeeds(image, size, &needs);
    if (needs.hasBytecode || needs.gameId == 0) {
        // Runs on the interpreter, or binds no code: nothing compiled is used.
        Unbind();
        return true;
    }
    uint32_t programId = 0;
    const char* why = nullptr;
    const CodeLinkTable* table = source(&programId, &why);
    char text[256];
    if (table == nullptr || needs.gameId != programId) Unbind();
    if (table == nullptr) {
        std::snprintf(text, sizeof text, "the game's compiled code cannot be used: %s", why ? why : "no code table");
        *error = text;
        return false;
    }
    if (needs.gameId != programId) {
        std::snprintf(text, sizeof text,
                      "the game data file binds game code %08X, but this program carries game code %08X",
                      needs.gameId, programId);
        *error = text;
        return false;
    }
    const CodeLinkTable* current = Code_GetLinkTable();
    if (current != nullptr && current->codeTable != table->codeTable) Code_FreeLinkData();
    Code_SetLinkSource(table);
    return true;
}
