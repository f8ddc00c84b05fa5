// Debug companion file writer (see debug_companion.h).
#include "tools/datafile/debug_companion.h"

#include <algorithm>
#include <stdexcept>

namespace datafile {

namespace {

// Builds the whole companion file in one growing byte vector, where a position in the vector is
// also the file offset. The tables come before the data they point at, so WriteDebugCompanion
// first emits zero placeholders and patches each one when its record or text is placed. Chunk
// lengths work the same way: BeginChunk reserves the word and EndChunk fills it in. SourcePosition
// is separate and computes the character positions that line entries use.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Overwrites four bytes in place, low byte first like PutU32, so the word at `at` must already
// have been written.
void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

// Starts a chunk and returns the position of its length word.
size_t BeginChunk(std::vector<uint8_t>& out, const char* tag) {
    // Exactly four characters are copied, without a terminator, so the tag needs at least four.
    out.insert(out.end(), tag, tag + 4);
    const size_t length = out.size();
    PutU32(out, 0);
    return length;
}

void EndChunk(std::vector<uint8_t>& out, size_t lengthAt) {
    // The length leaves out the tag and the length word itself: with lengthAt 12 and 24 bytes
    // written, it is 24 - 12 - 4 = 8.
    SetU32(out, lengthAt, uint32_t(out.size() - lengthAt - 4));
}

}  // namespace

std::vector<uint8_t> WriteDebugCompanion(const std::vector<CodeDebugInfo>& codes) {
    uint32_t codeCount = 0;
    // The tables are indexed by code index, not by position in `codes`: entries for codes 0 and 3
    // give four slots. An empty input gives zero.
    for (const CodeDebugInfo& c : codes) codeCount = std::max(codeCount, c.codeIndex + 1);
    std::vector<uint32_t> recordOf(codeCount, 0xFFFFFFFFu);
    std::vector<const CodeDebugInfo*> records;
    for (const CodeDebugInfo& c : codes) {
        // A code without lines keeps the 0xFFFFFFFF mark, yet it still has a slot and may have a
        // source text.
        if (c.lines.empty()) continue;
        recordOf[c.codeIndex] = uint32_t(records.size());
        records.push_back(&c);
    }

    std::vector<uint8_t> out = {'F', 'O', 'R', 'M', 0, 0, 0, 0};
    // DBGI with placeholders for the record offsets.
    size_t chunk = BeginChunk(out, "DBGI");
    PutU32(out, codeCount);
    for (uint32_t r : recordOf) PutU32(out, r);
    PutU32(out, uint32_t(records.size()));
    const size_t recordOffsets = out.size();
    for (size_t i = 0; i < records.size(); ++i) PutU32(out, 0);
    EndChunk(out, chunk);
    // SCPT with placeholders for the text offsets.
    chunk = BeginChunk(out, "SCPT");
    PutU32(out, codeCount);
    const size_t textOffsets = out.size();
    for (uint32_t i = 0; i < codeCount; ++i) PutU32(out, 0);
    EndChunk(out, chunk);
    chunk = BeginChunk(out, "INST");
    PutU32(out, 0);
    EndChunk(out, chunk);
    // The records and texts.
    chunk = BeginChunk(out, "DATA");
    for (size_t i = 0; i < records.size(); ++i) {
        // The records come before the texts, and all that precedes them is whole words, so each
        // record starts on a multiple of 4.
        SetU32(out, recordOffsets + 4 * i, uint32_t(out.size()));
        PutU32(out, uint32_t(records[i]->lines.size() * 2));
        for (const DebugLine& line : records[i]->lines) {
            PutU32(out, line.offset);
            PutU32(out, line.position);
        }
    }
    for (const CodeDebugInfo& c : codes) {
        // Without a source the placeholder stays 0, which readers take as no text.
        if (!c.source) continue;
        SetU32(out, textOffsets + 4 * size_t(c.codeIndex), uint32_t(out.size()));
        out.insert(out.end(), c.source->begin(), c.source->end());
        out.push_back(0);
    }
    while (out.size() % 4 != 0) out.push_back(0);
    // Closed after the padding, so the chunk length includes the padding bytes.
    EndChunk(out, chunk);
    SetU32(out, 4, uint32_t(out.size() - 8));
    return out;
}

// Finds the byte offset, then counts the bytes before it that are not UTF-8 continuation bytes. In
// "é=1" the marker "1" is at byte 3 but at position 2.
uint32_t SourcePosition(const std::string& source, const std::string& marker) {
    const size_t at = source.find(marker);
    if (at == std::string::npos) throw std::logic_error("marker \"" + marker + "\" is not in the source");
    uint32_t position = 0;
    for (size_t i = 0; i < at; ++i)
        if ((uint8_t(source[i]) & 0xC0) != 0x80) ++position;
    return position;
}

}  // namespace datafile
