// Language chunk (LANG): entry names and one block of texts per language.
#include "engine/core/console.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/datafile/settings_chunk_reader.h"

using namespace settings_chunk;

namespace {

// Decodes the chunk into one list of entry names plus, for each language, a name, a region and one
// text per entry name. A load first resets the shared state, then checks the counts, and reads the
// string offsets in sequence into a local table. That table replaces the shared state only after
// the last string was read, so a failed load leaves the state reset rather than half filled.
bool Malformed(const char* what) {
    ReleaseConsole->Output("Language chunk: %s\n", what);
    return false;
}

}  // namespace

LanguageState& Language_State() { return DataFile_State().language; }

void Language_Reset() { Language_State() = LanguageState{}; }

bool Language_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    Language_Reset();
    if (!chunk || !ChunkInFile(chunk, length, file, fileSize)) return Malformed("chunk lies outside the file");
    if (length < 12) return Malformed("too short");
    const int32_t languageCount = I32(chunk + 4);
    const int32_t entryCount = I32(chunk + 8);
    if (languageCount <= 0 || entryCount <= 0) return true;  // no languages

    // E names, then L blocks of E + 2 offsets.
    const uint64_t words = uint64_t(entryCount) + uint64_t(languageCount) * (uint64_t(entryCount) + 2);
    // With 3 entries and 2 languages this is 3 + 2 * 5 = 13 words, so 64 bytes of chunk are
    // needed. Passing it also bounds the resizes below.
    if (words > (length - 12) / 4) return Malformed("counts exceed the chunk");

    LanguageState table;
    const uint8_t* p = chunk + 12;
    // Each call consumes the word at p, so the order of calls has to match the order in the chunk.
    auto text = [&](std::string* out) {
        const bool ok = FileString(file, fileSize, U32(p), out);
        p += 4;
        return ok;
    };
    table.entryNames.resize(static_cast<size_t>(entryCount));
    for (std::string& name : table.entryNames) {
        if (!text(&name)) return Malformed("bad string offset");
    }
    table.languages.resize(static_cast<size_t>(languageCount));
    for (LanguageEntry& language : table.languages) {
        if (!text(&language.name) || !text(&language.region)) return Malformed("bad string offset");
        language.entries.resize(static_cast<size_t>(entryCount));
        for (std::string& entry : language.entries) {
            if (!text(&entry)) return Malformed("bad string offset");
        }
    }
    table.current = 0;
    Language_State() = std::move(table);
    return true;
}
