// Bytecode names and listing.
#include "engine/code/bytecode_disasm.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/code/bytecode.h"

// Turns bytecode into a text listing, one instruction at a time. VM_Disassemble feeds each
// returned offset back into VM_DisassembleInstruction, which decodes the word, prints the raw
// bytes, then the name, suffixes and operand, and appends the line to the caller's string. The
// step comes from VM_InstructionSize, so the listing stays aligned with the way bytecode is
// executed. Nothing is kept between calls, and each lookup in VMDisasmNames is tested for null
// before it is used.
const char* VM_OpcodeName(uint8_t opcode, uint32_t word) {
    switch (opcode) {
        case VM_OP_POPV: return "popv";
        case VM_OP_CONV: return "conv";
        case VM_OP_MUL: return "mul";
        case VM_OP_DIV: return "div";
        case VM_OP_REM: return "rem";
        case VM_OP_MOD: return "mod";
        case VM_OP_ADD: return "add";
        case VM_OP_SUB: return "sub";
        case VM_OP_AND: return "and";
        case VM_OP_OR: return "or";
        case VM_OP_XOR: return "xor";
        case VM_OP_NEG: return "neg";
        case VM_OP_NOT: return "not";
        case VM_OP_SHL: return "shl";
        case VM_OP_SHR: return "shr";
        case VM_OP_SET: return "set";
        case VM_OP_POP: return "pop";
        case VM_OP_PUSHV: return "pushv";
        case VM_OP_PUSHI: return "push.i";
        case VM_OP_DUP: return "dup";
        case VM_OP_CALLV: case VM_OP_CALL: return "call";
        case VM_OP_RET: return "ret";
        case VM_OP_EXIT: return "exit";
        case VM_OP_POPZ: return "popz";
        case VM_OP_B: return "b";
        case VM_OP_BT: return "bt";
        case VM_OP_BF: return "bf";
        case VM_OP_PUSHENV: return "pushenv";
        case VM_OP_POPENV: return "popenv";
        case VM_OP_PUSH: return "push";
        case VM_OP_PUSHL: return "push.l";
        case VM_OP_PUSHG: return "push.g";
        case VM_OP_PUSHB: return "push.b";
        case VM_OP_BREAK:
            switch (VM_SignedImmediate(word)) {
                case VM_BREAK_CHKINDEX: return "chkindex";
                case VM_BREAK_PUSHAF: return "pushaf";
                case VM_BREAK_POPAF: return "popaf";
                case VM_BREAK_PUSHAC: return "pushac";
                case VM_BREAK_SETOWNER: return "setowner";
                case VM_BREAK_ISSTATICOK: return "isstaticok";
                case VM_BREAK_SETSTATIC: return "setstatic";
                case VM_BREAK_SAVEAREF: return "savearef";
                case VM_BREAK_RESTOREAREF: return "restorearef";
                default: return "break";
            }
        default: return "???";
    }
}

const char* VM_TypeSuffix(uint32_t type) {
    static const char* const kSuffixes[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds",
                                              ".~", ".u", "",   "",   "",   "",   "",   ".e"};
    // The mask keeps any argument inside the 16 entries: 0x15 reads entry 5, ".v".
    return kSuffixes[type & 0xF];
}

namespace {

// Never shortens: text that already reaches the column is left alone and gets no separating space.
void PadTo(std::string* line, size_t column) {
    if (line->size() < column) line->append(column - line->size(), ' ');
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    // Results are cut to 255 characters. Names from the lookups are appended to the line directly,
    // so this limit does not apply to them.
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

uint32_t VM_DisassembleInstruction(const uint8_t* code, uint32_t size, uint32_t offset, const VMDisasmNames& names,
                                   std::string* out) {
    // Both values are unsigned, so the first test must come first to keep size - offset from
    // wrapping. With 1 to 3 bytes left there is no word to read: nothing is appended, and
    // returning size ends the walk.
    if (offset >= size || size - offset < 4) return size;
    const uint32_t word = VM_ReadU32(code + offset);
    const uint8_t op = VM_Opcode(word);
    const uint32_t step = VM_InstructionSize(word);
    // Compares against the bytes left rather than adding to offset, which could overflow. A push
    // of a double at offset 8 of a 16-byte buffer needs 12 bytes and finds 8: those 8 are shown,
    // the operand is left out and 16 is returned.
    const bool complete = size - offset >= step;
    const uint32_t shown = complete ? step : size - offset;
    // Only the low 32 bits of the address are printed, which keeps the field at 8 digits on 64-bit
    // hosts.
    std::string line = Printf("[%08x] %08x : ", uint32_t(uintptr_t(code + offset)), offset);
    // Columns of the bytes, name and operand fields, counted from the bytes.
    const size_t column = line.size();
    // Bytes appear in memory order, so the word 0x840F0005 is shown as 05000f84.
    for (uint32_t i = 0; i < shown; ++i) line += Printf("%02x", code[offset + i]);
    PadTo(&line, column + 36);
    line += VM_OpcodeName(op, word);
    const bool branch = VM_IsBranch(word);
    // A branch count covers bits 22-0 and so overlaps the type fields; printing suffixes there
    // would show part of the distance. The name of 0x84 already ends in ".i".
    if (!branch && op != VM_OP_BREAK && op != VM_OP_PUSHI) {
        if (op & VM_OPBIT_ONE_TYPE) {
            line += VM_TypeSuffix(VM_Type1(word));
        } else {
            // Type 1 comes first although it sits in the lower bits: 0x07520000 has type 1 = 2 and
            // type 2 = 5 and lists as "conv.i.v".
            line += VM_TypeSuffix(VM_Type1(word));
            line += VM_TypeSuffix(VM_Type2(word));
        }
    }
    PadTo(&line, column + 46);
    // At least 4 bytes remain here, so this points at most one past the buffer. It is read only
    // when the instruction is complete.
    const uint8_t* operand = code + offset + 4;
    const uint32_t type = VM_Type1(word);
    if (op == VM_OP_PUSHI) {
        line += Printf("%d", int(VM_SignedImmediate(word)));
    } else if (branch) {
        // The distance counts from the branch word itself, not from the next one: 0xB67FFFFE at
        // offset 0x10 holds -2 words, so the target is 0x10 - 8 = 0x00000008.
        line += Printf("0x%08x", uint32_t(int64_t(offset) + VM_BranchBytes(word)));
    } else if (VM_HasOperand(word) && complete && step > 4) {
        // Reached only when operand bytes follow the word. A push of type 15 has the operand bit
        // but size 0, so it falls to the last branch, which prints the immediate.
        switch (type) {
            case VM_TYPE_DOUBLE: {
                double v;
                // Operands are aligned to 4 bytes only, so an 8-byte value is copied out instead
                // of read through a cast pointer. The copy takes the host's byte order, unlike
                // VM_ReadU32.
                memcpy(&v, operand, 8);
                line += Printf("%f", v);
                break;
            }
            case VM_TYPE_FLOAT: {
                float v;
                memcpy(&v, operand, 4);
                line += Printf("%f", double(v));
                break;
            }
            case VM_TYPE_INT: {
                const int32_t v = int32_t(VM_ReadU32(operand));
                // Script and extension indices start at 100000 and print as numbers. Everything
                // below goes to the lookup, negative values included.
                if (op == VM_OP_CALL && v < VM_SCRIPT_INDEX_BASE && names.builtin) line += names.builtin(v);
                else line += Printf("%d", v);
                break;
            }
            case VM_TYPE_LONG: {
                int64_t v;
                memcpy(&v, operand, 8);
                line += Printf("%" PRId64, v);
                break;
            }
            case VM_TYPE_BOOL: line += VM_ReadU32(operand) ? "true" : "false"; break;
            case VM_TYPE_VARIABLE: {
                const uint32_t ref = VM_ReadU32(operand);
                // Without bit 29 the instance is popped from the stack at run time, so no name can
                // be found from the code alone.
                if ((ref & VM_VARREF_INSTANCE_IMMEDIATE) && names.variable) {
                    int32_t instance = VM_SignedImmediate(word);
                    // An immediate of 5 with bit 30 set names instance 100005.
                    if (ref & VM_VARREF_INSTANCE_RELATIVE) instance += VM_VARREF_RELATIVE_BASE;
                    line += '$';
                    line += names.variable(instance, int32_t(ref & VM_VARREF_ID_MASK));
                    line += '$';
                } else {
                    line += "$unknown$";
                }
                break;
            }
            case VM_TYPE_STRING:
                line += '"';
                if (names.string) line += names.string(VM_ReadU32(operand));
                line += '"';
                break;
            case VM_TYPE_DEBUG_STRING:
                line += '"';
                if (names.debugString) line += names.debugString(VM_ReadU32(operand));
                line += '"';
                break;
            default: break;
        }
    } else if (type == VM_TYPE_ERROR) {
        line += Printf("%d", int(VM_SignedImmediate(word)));
    }
    line += "\n";
    *out += line;
    return complete ? offset + step : size;
}

std::string VM_Disassemble(const uint8_t* code, uint32_t size, const VMDisasmNames& names) {
    std::string out;
    // Ends because each call returns either size or an offset at least 4 further on.
    for (uint32_t offset = 0; offset < size;) offset = VM_DisassembleInstruction(code, size, offset, names, &out);
    return out;
}
