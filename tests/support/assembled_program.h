// Test helper: one program assembled from source text, prepared as a code
// buffer, with the string table the interpreter's push.s reads through
// AssembledProgram_String.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/string_table_provider.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/value/variable_names.h"
#include "tools/datafile/bytecode_assembler.h"

// Texts of the most recently assembled program's string table.
inline std::vector<std::string>& AssembledProgram_Strings() {
    static std::vector<std::string> strings;
    return strings;
}

// The text of entry `index` of that table, or null.
inline const char* AssembledProgram_String(uint32_t index) {
    const std::vector<std::string>& strings = AssembledProgram_Strings();
    return index < strings.size() ? strings[index].c_str() : nullptr;
}

// That table as the interpreter's string table.
class AssembledProgramStringTable : public CNullStringTableProvider {
public:
    const char* String(uint32_t index) override { return AssembledProgram_String(index); }
};

// Puts that table in place for its lifetime.
class AssembledProgramStrings {
public:
    AssembledProgramStrings() = default;
    AssembledProgramStrings(const AssembledProgramStrings&) = delete;
    AssembledProgramStrings& operator=(const AssembledProgramStrings&) = delete;

private:
    AssembledProgramStringTable m_table;
    ProviderScope<IStringTableProvider> m_scope{StringTable_SetProvider, &m_table};
};

// `source` assembled on its own as a code buffer starting at its entry, each
// call operand linked to the function index `indices` gives for its name.
inline std::unique_ptr<VMBuffer> AssembledProgram_Linked(const std::string& name, const std::string& source,
                                                         const std::map<std::string, int32_t>& indices) {
    datafile::DataFileWriter writer(17);
    datafile::BytecodeAssembler assembler(writer);
    const datafile::AssembledCode& code = assembler.Add(name, source);
    std::vector<uint8_t> bytes = code.bytecode;
    auto put = [&bytes](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) bytes[at + k] = uint8_t(v >> (8 * k));
    };
    for (const auto& use : code.functions) put(use.offset + 4, uint32_t(indices.at(use.name)));
    // Each variable name its own id: locals by the order the program names
    // them, the others through the engine's variable names (arguments keep
    // their index as written).
    for (const auto& use : code.variables) {
        constexpr int16_t kLocalScope = -7, kArgumentsScope = -13, kArgumentScope = -15;
        const int16_t scope = int16_t(VM_ReadU32(bytes.data() + use.offset) & 0xFFFFu);
        if (scope == kArgumentsScope || scope == kArgumentScope) continue;
        uint32_t id = 0;
        if (scope == kLocalScope) {
            while (code.localNames[id] != use.name) ++id;
        } else {
            id = uint32_t(Variable_GetId(nullptr, use.name.c_str()));
        }
        put(use.offset + 4, (VM_ReadU32(bytes.data() + use.offset + 4) & ~VM_VARREF_ID_MASK) | (id & VM_VARREF_ID_MASK));
    }
    auto buffer =
        VMBuffer::Copy(bytes.data(), uint32_t(bytes.size()), code.localsCount, code.argumentCount, name.c_str());
    buffer->SetEntryOffset(code.entryOffset);
    return buffer;
}

struct AssembledProgram {
    std::vector<uint8_t> bytes;
    std::unique_ptr<VMBuffer> buffer;

    AssembledProgram(const char* scriptName, const std::string& source) {
        datafile::DataFileWriter writer(17);
        datafile::BytecodeAssembler assembler(writer);
        assembler.Add(scriptName, source);
        assembler.WriteAll();
        bytes = writer.Finish();
        std::vector<std::string>& strings = AssembledProgram_Strings();
        strings.clear();
        for (uint32_t i = 0; i < writer.StringCount(); ++i)
            strings.emplace_back(reinterpret_cast<const char*>(bytes.data() + writer.StringTextOffset({i})));
        const uint32_t chunk = writer.ChunkOffset(0) + 8;
        const VMCodeChunk view{bytes.data(), bytes.size(), chunk, VM_ReadU32(bytes.data() + chunk - 4), 17};
        std::string error;
        buffer = VMCode_CreateBuffer(view, 0, &error);
        EXPECT_NE(buffer, nullptr) << error;
    }
};

// One raw instruction word as assembler text.
inline std::string AssembledProgram_Word(uint32_t w) {
    char text[32];
    std::snprintf(text, sizeof text, "word 0x%08X\n", w);
    return text;
}

// pop.v.d self.<variable id>: stores the real on top into self's variable
// (the id written into the instruction, no linking needed).
inline std::string AssembledProgram_PopSelfReal(int32_t id) {
    constexpr int32_t kSelf = -1;
    return AssembledProgram_Word(VM_MakeWord(VM_OP_POP, VM_TYPE_VARIABLE, VM_TYPE_DOUBLE, static_cast<uint16_t>(kSelf))) +
           AssembledProgram_Word((static_cast<uint32_t>(id) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE |
                                 VM_VARREF_NO_INDEX);
}
