// Writers of the script table (SCPT) and of the code index lists GLOB and QXEN.
#include "tools/datafile/datafile.h"

namespace datafile {

namespace {

// Writes scripts as an offset table followed by records of name and code word, and the two code
// lists as a count with its indices. WriteIndexList serves both lists, which differ only in chunk
// name.
void WriteIndexList(ChunkBuilder& chunk, const std::vector<uint32_t>& indices) {
    chunk.U32(static_cast<uint32_t>(indices.size()));
    for (uint32_t index : indices) chunk.U32(index);
}

}  // namespace

void DataFileWriter::WriteScripts(const std::vector<std::optional<ScriptEntry>>& scripts) {
    ChunkBuilder& chunk = NewChunk("SCPT");
    std::vector<Label> records;
    chunk.U32(static_cast<uint32_t>(scripts.size()));
    for (const auto& script : scripts) {
        if (script) {
            records.push_back(NewLabel());
            chunk.OffsetOf(records.back());
        } else {
            chunk.U32(0);
        }
    }
    // Counts present scripts only, as empty slots have no label.
    size_t next = 0;
    for (const auto& script : scripts) {
        if (!script) continue;
        chunk.Bind(records[next++]);
        chunk.TextRef(script->name);
        // The top bit marks a constructor: code index 5 becomes 0x80000005. The index itself must
        // therefore stay below 0x80000000.
        chunk.U32(script->codeIndex | (script->constructor ? 0x80000000u : 0u));
    }
}

void DataFileWriter::WriteGlobalInitCode(const std::vector<uint32_t>& codeIndices) {
    WriteIndexList(NewChunk("GLOB"), codeIndices);
}

void DataFileWriter::WriteGameEndCode(const std::vector<uint32_t>& codeIndices) {
    WriteIndexList(NewChunk("QXEN"), codeIndices);
}

}  // namespace datafile
