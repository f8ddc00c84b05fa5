// Bytecode: the instruction word, data types, operand sizes, opcodes, branch
// offsets and the variable-reference operand. This is a file format (the
// data file's code chunk): every value here binds byte for byte.
//
// Instruction word (little-endian, 4-byte aligned within its buffer):
//   bits 31-24 opcode byte (low 5 bits: dispatch index 0-31)
//   bits 23-20 type 2, bits 19-16 type 1
//   bits 15-0  immediate (instance code, 16-bit value, argument count or
//              sub-operation, by opcode)
// Opcode bit 0x40: an operand of type 1's size follows the word. Opcode bit
// 0x20: branch form, bits 22-0 a signed count of 4-byte words relative to the
// word's own offset. Bit 0x80 with 0x20 clear: one-type form; 0x80 and 0x20
// both clear: two types.
#pragma once

#include <cstdint>

// --- data types ------------------------------------------------------------------------
constexpr uint32_t VM_TYPE_DOUBLE = 0;    // .d  64-bit real
constexpr uint32_t VM_TYPE_FLOAT = 1;     // .f  32-bit real
constexpr uint32_t VM_TYPE_INT = 2;       // .i  32-bit integer
constexpr uint32_t VM_TYPE_LONG = 3;      // .l  64-bit integer
constexpr uint32_t VM_TYPE_BOOL = 4;      // .b  boolean (32-bit 0/1)
constexpr uint32_t VM_TYPE_VARIABLE = 5;  // .v  a whole RValue; variable-reference operand
constexpr uint32_t VM_TYPE_STRING = 6;    // .s  string-table index
constexpr uint32_t VM_TYPE_DEBUG_STRING = 7;  // .ds debugger string-table index
constexpr uint32_t VM_TYPE_DELETE = 8;    // .~  delete marker (pop only)
constexpr uint32_t VM_TYPE_UNDEFINED = 9; // .u
constexpr uint32_t VM_TYPE_ERROR = 15;    // .e  16-bit immediate held in the word

// --- opcode bytes ----------------------------------------------------------------------
constexpr uint8_t VM_OP_POPV = 0x05;
constexpr uint8_t VM_OP_CONV = 0x07;
constexpr uint8_t VM_OP_MUL = 0x08;
constexpr uint8_t VM_OP_DIV = 0x09;
constexpr uint8_t VM_OP_REM = 0x0A;
constexpr uint8_t VM_OP_MOD = 0x0B;
constexpr uint8_t VM_OP_ADD = 0x0C;
constexpr uint8_t VM_OP_SUB = 0x0D;
constexpr uint8_t VM_OP_AND = 0x0E;
constexpr uint8_t VM_OP_OR = 0x0F;
constexpr uint8_t VM_OP_XOR = 0x10;
constexpr uint8_t VM_OP_NEG = 0x11;
constexpr uint8_t VM_OP_NOT = 0x12;
constexpr uint8_t VM_OP_SHL = 0x13;
constexpr uint8_t VM_OP_SHR = 0x14;
constexpr uint8_t VM_OP_SET = 0x15;
constexpr uint8_t VM_OP_POP = 0x45;
constexpr uint8_t VM_OP_PUSHV = 0x80;
constexpr uint8_t VM_OP_PUSHI = 0x84;
constexpr uint8_t VM_OP_DUP = 0x86;
constexpr uint8_t VM_OP_CALLV = 0x99;
constexpr uint8_t VM_OP_RET = 0x9C;
constexpr uint8_t VM_OP_EXIT = 0x9D;
constexpr uint8_t VM_OP_POPZ = 0x9E;
constexpr uint8_t VM_OP_B = 0xB6;
constexpr uint8_t VM_OP_BT = 0xB7;
constexpr uint8_t VM_OP_BF = 0xB8;
constexpr uint8_t VM_OP_PUSHENV = 0xBA;
constexpr uint8_t VM_OP_POPENV = 0xBB;
constexpr uint8_t VM_OP_PUSH = 0xC0;
constexpr uint8_t VM_OP_PUSHL = 0xC1;
constexpr uint8_t VM_OP_PUSHG = 0xC2;
constexpr uint8_t VM_OP_PUSHB = 0xC3;
constexpr uint8_t VM_OP_CALL = 0xD9;
constexpr uint8_t VM_OP_BREAK = 0xFF;

// Opcode byte bits.
constexpr uint8_t VM_OPBIT_ONE_TYPE = 0x80;
constexpr uint8_t VM_OPBIT_OPERAND = 0x40;
constexpr uint8_t VM_OPBIT_BRANCH = 0x20;

// Comparison kinds of `set` (word bits 11-8).
constexpr uint32_t VM_CMP_LT = 1;
constexpr uint32_t VM_CMP_LE = 2;
constexpr uint32_t VM_CMP_EQ = 3;
constexpr uint32_t VM_CMP_NE = 4;
constexpr uint32_t VM_CMP_GE = 5;
constexpr uint32_t VM_CMP_GT = 6;

// Sub-operations of the 0xFF family (signed 16-bit immediate).
constexpr int16_t VM_BREAK_BREAKPOINT = 0;
constexpr int16_t VM_BREAK_CHKINDEX = -1;
constexpr int16_t VM_BREAK_PUSHAF = -2;
constexpr int16_t VM_BREAK_POPAF = -3;
constexpr int16_t VM_BREAK_PUSHAC = -4;
constexpr int16_t VM_BREAK_SETOWNER = -5;
constexpr int16_t VM_BREAK_ISSTATICOK = -6;
constexpr int16_t VM_BREAK_SETSTATIC = -7;
constexpr int16_t VM_BREAK_SAVEAREF = -8;
constexpr int16_t VM_BREAK_RESTOREAREF = -9;
constexpr int16_t VM_BREAK_ISNULLISH = -10;
constexpr int16_t VM_BREAK_PUSHREF = -11;

// Words the debugger writes: an armed breakpoint and an injected step.
constexpr uint32_t VM_WORD_BREAKPOINT = 0xFFFF0000u;
constexpr uint32_t VM_WORD_STEP = 0xFF0F0000u;
// Words at or above this go to the break family rather than popz.
constexpr uint32_t VM_WORD_BREAK_FAMILY = 0xFF000000u;

// Function index ranges of `call`.
constexpr int32_t VM_SCRIPT_INDEX_BASE = 100000;
constexpr int32_t VM_EXTENSION_INDEX_BASE = 500000;
// The script index that `call` takes from its first argument.
constexpr int32_t VM_SCRIPT_INDEX_INDIRECT = 499999;

// Instance code of a local (`pop` to a local) as the 16-bit immediate.
constexpr uint32_t VM_INSTANCE_LOCAL_IMMEDIATE = 0xFFF9u;

// --- variable-reference operand ----------------------------------------------------------
constexpr uint32_t VM_VARREF_ID_MASK = 0x07FFFFFFu;       // bits 26-0
constexpr uint32_t VM_VARREF_ARRAY_WRITE = 1u << 28;
constexpr uint32_t VM_VARREF_INSTANCE_IMMEDIATE = 1u << 29;
constexpr uint32_t VM_VARREF_INSTANCE_RELATIVE = 1u << 30;  // instance code + 100000
constexpr uint32_t VM_VARREF_NO_INDEX = 1u << 31;
constexpr int32_t VM_VARREF_RELATIVE_BASE = 100000;

// --- word fields -----------------------------------------------------------------------
inline uint8_t VM_Opcode(uint32_t word) { return uint8_t(word >> 24); }
inline uint32_t VM_DispatchIndex(uint32_t word) { return (word >> 24) & 0x1F; }
inline uint32_t VM_Type1(uint32_t word) { return (word >> 16) & 0x0F; }
inline uint32_t VM_Type2(uint32_t word) { return (word >> 20) & 0x0F; }
inline uint16_t VM_Immediate(uint32_t word) { return uint16_t(word & 0xFFFF); }
inline int16_t VM_SignedImmediate(uint32_t word) { return int16_t(uint16_t(word & 0xFFFF)); }
// Bits 11-8: the comparison kind of `set`, the mode of operators and `conv`.
inline uint32_t VM_Mode(uint32_t word) { return (word >> 8) & 0x0F; }
inline bool VM_HasOperand(uint32_t word) { return (word & 0x40000000u) != 0; }
// Branch form: b, bt, bf, pushenv, popenv (the 0xFF byte also has the bit but
// carries a sub-operation).
inline bool VM_IsBranch(uint32_t word) { return (word & 0x20000000u) != 0 && VM_Opcode(word) != VM_OP_BREAK; }
// Signed word count of a branch (bits 22-0).
inline int32_t VM_BranchWords(uint32_t word) { return int32_t(word << 9) >> 9; }
// Byte distance of a branch from its own word.
inline int64_t VM_BranchBytes(uint32_t word) { return int64_t(VM_BranchWords(word)) * 4; }

// Builders.
inline uint32_t VM_MakeWord(uint8_t opcode, uint32_t type1, uint32_t type2, uint16_t immediate) {
    return (uint32_t(opcode) << 24) | ((type2 & 0xF) << 20) | ((type1 & 0xF) << 16) | immediate;
}
// A branch word; `words` must fit 23 signed bits.
inline uint32_t VM_MakeBranch(uint8_t opcode, int32_t words) {
    return (uint32_t(opcode) << 24) | (uint32_t(words) & 0x7FFFFFu);
}

// Operand size of a data type as code walking instructions outside the
// interpreter sees it (loader, disassembler): 8 for double and long; 4 for
// float, int, bool, variable and string; 0 for the rest (the debugger string
// type 7 included).
inline uint32_t VM_OperandSize(uint32_t type) {
    switch (type & 0xF) {
        case VM_TYPE_DOUBLE: case VM_TYPE_LONG: return 8;
        case VM_TYPE_FLOAT: case VM_TYPE_INT: case VM_TYPE_BOOL: case VM_TYPE_VARIABLE: case VM_TYPE_STRING:
            return 4;
        default: return 0;
    }
}
// The interpreter's operand sizes: as VM_OperandSize, but the debugger string
// type 7 carries 4 bytes. Preparation and validation walk with this one, the
// same steps the interpreter takes.
inline uint32_t VM_ExecOperandSize(uint32_t type) {
    return (type & 0xF) == VM_TYPE_DEBUG_STRING ? 4 : VM_OperandSize(type);
}
// Bytes from a word to the next instruction (4 + operand).
inline uint32_t VM_InstructionSize(uint32_t word) {
    return 4 + (VM_HasOperand(word) ? VM_ExecOperandSize(VM_Type1(word)) : 0);
}
// The operand bytes of the instruction whose word is at `at`; null when it
// carries none (no operand bit, or a type whose value sits in the word).
inline const uint8_t* VM_OperandOf(uint32_t word, const uint8_t* at) {
    return VM_InstructionSize(word) > 4 ? at + 4 : nullptr;
}

// True for the opcode bytes of the opcode table.
inline bool VM_IsKnownOpcode(uint8_t op) {
    if (op == VM_OP_POPV || (op >= VM_OP_CONV && op <= VM_OP_SET)) return true;
    switch (op) {
        case VM_OP_POP: case VM_OP_PUSHV: case VM_OP_PUSHI: case VM_OP_DUP: case VM_OP_CALLV: case VM_OP_RET:
        case VM_OP_EXIT: case VM_OP_POPZ: case VM_OP_B: case VM_OP_BT: case VM_OP_BF: case VM_OP_PUSHENV:
        case VM_OP_POPENV: case VM_OP_PUSH: case VM_OP_PUSHL: case VM_OP_PUSHG: case VM_OP_PUSHB: case VM_OP_CALL:
        case VM_OP_BREAK:
            return true;
        default:
            return false;
    }
}

inline uint32_t VM_ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A decoded variable-reference operand. Without an operand the id is -1,
// there is no index and the instance code is the word's immediate.
struct VMVariableRef {
    int32_t id = -1;
    bool arrayWrite = false;
    bool instanceInWord = true;    // false: popped from the stack
    bool instanceRelative = false; // + 100000
    bool hasIndex = false;         // an index is popped
    bool chained = false;          // bits 31 and 28: chained access that also pops an index
};

inline VMVariableRef VM_DecodeVariableRef(uint32_t word, const uint8_t* operand) {
    VMVariableRef ref;
    if (!VM_HasOperand(word) || operand == nullptr) return ref;
    const uint32_t w = VM_ReadU32(operand);
    ref.id = int32_t(w & VM_VARREF_ID_MASK);
    ref.arrayWrite = (w & VM_VARREF_ARRAY_WRITE) != 0;
    ref.instanceInWord = (w & VM_VARREF_INSTANCE_IMMEDIATE) != 0;
    ref.instanceRelative = (w & VM_VARREF_INSTANCE_RELATIVE) != 0;
    ref.chained = (w & (VM_VARREF_NO_INDEX | VM_VARREF_ARRAY_WRITE)) == (VM_VARREF_NO_INDEX | VM_VARREF_ARRAY_WRITE);
    ref.hasIndex = (w & VM_VARREF_NO_INDEX) == 0 || ref.chained;
    return ref;
}
