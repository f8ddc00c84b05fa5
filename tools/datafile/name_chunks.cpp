// Writers of the name chunks (VARI, FUNC with their reference chains and code
// locals) and of the CODE chunk that the chains run through.
#include <stdexcept>

#include "tools/datafile/datafile.h"

namespace datafile {

// Writes the variable and function tables, whose entries pair a name with a chain of occurrences,
// and the code entries with their bytecode. All three methods switch layout at
// kFirstCurrentLayoutVersion; the older layout has no counts in front of the variables and
// functions. WriteCode returns one label per entry, in entry order, bound to the start of that
// entry's bytecode, so callers can refer to places inside the code.
void DataFileWriter::WriteVariables(const VariableTable& table) {
    ChunkBuilder& chunk = NewChunk("VARI");
    const bool current = formatVersion_ >= kFirstCurrentLayoutVersion;
    // The operand word follows the instruction word; its top bits belong to
    // the instruction and survive the patch.
    const uint32_t keepMask = current ? 0xF0000000u : 0xE0000000u;
    if (current) {
        chunk.U32(table.globalCount);
        chunk.U32(table.instanceCount);
        chunk.U32(table.maxLocals);
    }
    for (const VariableEntry& entry : table.variables) {
        chunk.TextRef(entry.name);
        if (current) {
            chunk.I32(entry.instanceType);
            chunk.I32(entry.variableId);
        }
        WriteChainEntry(chunk, entry.occurrences, 4, keepMask);
    }
}

void DataFileWriter::WriteFunctions(const FunctionTable& table) {
    ChunkBuilder& chunk = NewChunk("FUNC");
    const bool current = formatVersion_ >= kFirstCurrentLayoutVersion;
    // The older layout returns before the locals are written, so without this check they would be
    // lost silently.
    if (!current && !table.codeLocals.empty())
        throw std::invalid_argument("datafile: code locals need format version 15 or more");
    if (current) chunk.U32(static_cast<uint32_t>(table.functions.size()));
    for (const FunctionEntry& entry : table.functions) {
        chunk.TextRef(entry.name);
        // The current layout passes 0 where the older one passes 4, as variables do in both. The
        // zero mask means no bits of the old word are kept.
        WriteChainEntry(chunk, entry.occurrences, current ? 0 : 4, 0);
    }
    if (!current) return;
    chunk.U32(static_cast<uint32_t>(table.codeLocals.size()));
    for (const CodeLocals& code : table.codeLocals) {
        // The count comes before the code's name, and the locals follow the name as value and name
        // pairs.
        chunk.U32(static_cast<uint32_t>(code.locals.size()));
        chunk.TextRef(code.codeName);
        for (const CodeLocal& local : code.locals) {
            chunk.U32(local.value);
            chunk.TextRef(local.name);
        }
    }
}

std::vector<Label> DataFileWriter::WriteCode(const std::vector<CodeEntry>& entries) {
    ChunkBuilder& chunk = NewChunk("CODE");
    const bool current = formatVersion_ >= kFirstCurrentLayoutVersion;
    std::vector<Label> entryLabels;
    std::vector<Label> bytecode;
    // Both label sets are made up front: the offset table uses every entry label, and a current
    // entry refers to bytecode that is placed later.
    for (size_t i = 0; i < entries.size(); ++i) {
        entryLabels.push_back(NewLabel());
        bytecode.push_back(NewLabel());
    }
    chunk.U32(static_cast<uint32_t>(entries.size()));
    for (const Label& label : entryLabels) chunk.OffsetOf(label);
    for (size_t i = 0; i < entries.size(); ++i) {
        const CodeEntry& entry = entries[i];
        chunk.Align(4);
        chunk.Bind(entryLabels[i]);
        chunk.TextRef(entry.name);
        chunk.U32(static_cast<uint32_t>(entry.bytecode.size()));
        if (current) {
            chunk.U16(entry.localsCount);
            chunk.U16(entry.argumentWord);
            // A current entry has a fixed size and reaches its bytecode through this relative
            // offset. An older entry stores no offset, as its bytecode comes straight after the
            // length word.
            chunk.RelativeOffsetOf(bytecode[i]);
            chunk.U32(entry.entryOffset);
        } else {
            chunk.Bind(bytecode[i]);
            chunk.Bytes(entry.bytecode);
        }
    }
    if (current) {
        // The bytecode of every entry after the entries, as the relative
        // offsets allow.
        for (size_t i = 0; i < entries.size(); ++i) {
            // Bytecode blocks are aligned one by one, so padding may lie between them. The length
            // stored in the entry leaves that padding out.
            chunk.Align(4);
            chunk.Bind(bytecode[i]);
            chunk.Bytes(entries[i].bytecode);
        }
    }
    chunk.Align(4);
    return bytecode;
}

}  // namespace datafile
