// Bytecode names and the one-line-per-instruction listing.
//
// A listing line: "[address] offset : " (8 hex digits each), the
// instruction's bytes in hex padded to 36 columns, the opcode name with its
// type suffixes padded to 10 more, the operand, "\n". Names of variables,
// builtins and strings come from the lookups given (null lookups print
// placeholders), so the listing works before any table is loaded.
#pragma once

#include <cstdint>
#include <string>

// Opcode name as listed ("push.i", "popz", "chkindex" ...); the word picks
// the sub-operation of the 0xFF family. "???" for an unknown byte.
const char* VM_OpcodeName(uint8_t opcode, uint32_t word);
// ".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds", ".~", ".u", ".e"; "" for
// the reserved types 10-14.
const char* VM_TypeSuffix(uint32_t type);

struct VMDisasmNames {
    // Name of variable `id` of instance code `instance`.
    std::string (*variable)(int32_t instance, int32_t id) = nullptr;
    std::string (*builtin)(int32_t index) = nullptr;
    std::string (*string)(uint32_t index) = nullptr;       // data file string table
    std::string (*debugString)(uint32_t index) = nullptr;  // debugger string table
};

// Appends the line of the instruction at `offset` to `out` and returns the
// offset of the next one (stepping as the interpreter does). An instruction
// that runs past `size` is listed with the bytes that are there and `size`
// returned.
uint32_t VM_DisassembleInstruction(const uint8_t* code, uint32_t size, uint32_t offset, const VMDisasmNames& names,
                                   std::string* out);
// Every instruction from offset 0 to the end.
std::string VM_Disassemble(const uint8_t* code, uint32_t size, const VMDisasmNames& names);
