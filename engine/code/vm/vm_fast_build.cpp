// Building the compact instruction form from checked bytecode.
#include <cmath>
#include <cstring>

#include "engine/code/bytecode.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_ops_internal.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/value/variable_names.h"

namespace {

// One decoded instruction.
struct Decoded {
    uint32_t word = 0;
    const uint8_t* operand = nullptr;  // null without one
    uint32_t offset = 0;
    uint32_t next = 0;
};

// The variable id of a push.v / pop of instance code `code` named in the
// operand without an index or array write; -1 otherwise.
int32_t PlainId(const Decoded& d, int32_t code) {
    if (d.operand == nullptr || VM_SignedImmediate(d.word) != code) return -1;
    const uint32_t w = VM_ReadU32(d.operand);
    constexpr uint32_t kFlags = VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_INSTANCE_RELATIVE | VM_VARREF_NO_INDEX |
                                VM_VARREF_ARRAY_WRITE;
    if ((w & kFlags) != (VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX)) return -1;
    return int32_t(w & VM_VARREF_ID_MASK);
}

// The variable id of a local named with one popped index (no array write,
// no chaining); -1 otherwise.
int32_t IndexedLocalId(const Decoded& d) {
    if (d.operand == nullptr || VM_SignedImmediate(d.word) != VM_INSTANCE_LOCAL) return -1;
    const uint32_t w = VM_ReadU32(d.operand);
    constexpr uint32_t kFlags = VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_INSTANCE_RELATIVE | VM_VARREF_NO_INDEX |
                                VM_VARREF_ARRAY_WRITE;
    if ((w & kFlags) != VM_VARREF_INSTANCE_IMMEDIATE) return -1;
    return int32_t(w & VM_VARREF_ID_MASK);
}

bool IsPushVariable(const Decoded& d) {
    return VM_Opcode(d.word) == VM_OP_PUSH && VM_Type1(d.word) == VM_TYPE_VARIABLE;
}
int32_t PushLocalId(const Decoded& d) { return IsPushVariable(d) ? PlainId(d, VM_INSTANCE_LOCAL) : -1; }
// A plain variable of self the compact entries read from its slot block or
// its variable map: its id, else -1. A built-in variable's id is self's own
// variable of that name on a struct; on an instance it runs the built-in,
// which the entries leave to the general way when they run (SelfOwnReal).
int32_t SelfVariableId(const Decoded& d) { return PlainId(d, VM_INSTANCE_SELF); }
int32_t PushSelfId(const Decoded& d) { return IsPushVariable(d) ? SelfVariableId(d) : -1; }
// push.v of a plain member of the value on the stack: its id, the stack-top
// code in the word or (`*popped`) popped from above the value; else -1.
int32_t StackMemberId(const Decoded& d, bool* popped) {
    if (!IsPushVariable(d) || d.operand == nullptr) return -1;
    const uint32_t w = VM_ReadU32(d.operand);
    constexpr uint32_t kFlags = VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_INSTANCE_RELATIVE | VM_VARREF_NO_INDEX |
                                VM_VARREF_ARRAY_WRITE;
    *popped = (w & kFlags) == VM_VARREF_NO_INDEX;
    if (!*popped && PlainId(d, VM_INSTANCE_STACKTOP) < 0) return -1;
    return int32_t(w & VM_VARREF_ID_MASK);
}
int32_t PushArgId(const Decoded& d) { return IsPushVariable(d) ? PlainId(d, VM_INSTANCE_ARGUMENTS) : -1; }

// pop.v.v / pop.v.d into a plain local: its id, else -1.
int32_t PopLocalId(const Decoded& d, bool variableOnly) {
    if (VM_Opcode(d.word) != VM_OP_POP || VM_Type1(d.word) != VM_TYPE_VARIABLE) return -1;
    const uint32_t t2 = VM_Type2(d.word);
    if (t2 != VM_TYPE_VARIABLE && (variableOnly || t2 != VM_TYPE_DOUBLE)) return -1;
    return PlainId(d, VM_INSTANCE_LOCAL);
}

// pop.v.v / pop.v.d into a plain user variable of self: its id, else -1.
int32_t PopSelfId(const Decoded& d) {
    if (VM_Opcode(d.word) != VM_OP_POP || VM_Type1(d.word) != VM_TYPE_VARIABLE) return -1;
    const uint32_t t2 = VM_Type2(d.word);
    if (t2 != VM_TYPE_VARIABLE && t2 != VM_TYPE_DOUBLE) return -1;
    return SelfVariableId(d);
}

bool PushRealConstant(const Decoded& d, double* k) {
    if (VM_Opcode(d.word) != VM_OP_PUSH || VM_Type1(d.word) != VM_TYPE_DOUBLE || d.operand == nullptr) return false;
    std::memcpy(k, d.operand, 8);
    return true;
}

bool PushStringConstant(const Decoded& d, uint32_t* index) {
    if (VM_Opcode(d.word) != VM_OP_PUSH || VM_Type1(d.word) != VM_TYPE_STRING || d.operand == nullptr) return false;
    *index = VM_ReadU32(d.operand);
    return true;
}

bool IsPlainArith(uint32_t word) {
    const uint8_t op = VM_Opcode(word);
    return (op == VM_OP_ADD || op == VM_OP_SUB || op == VM_OP_MUL || op == VM_OP_DIV) && VM_Mode(word) == 0;
}

// A mod of plain operands: an entry of its own only (its zero divisor is an
// error the general rules report), never part of a fused run.
bool IsPlainMod(uint32_t word) { return VM_Opcode(word) == VM_OP_MOD && VM_Mode(word) == 0; }

bool IsPlainCompare(uint32_t word) {
    const uint32_t kind = VM_Mode(word);
    return VM_Opcode(word) == VM_OP_SET && kind >= VM_CMP_LT && kind <= VM_CMP_GT;
}

bool HasTypes(uint32_t word, uint32_t type1, uint32_t type2) {
    return VM_Type1(word) == type1 && VM_Type2(word) == type2;
}

bool IsConvVarToInt(uint32_t word) {
    return VM_Opcode(word) == VM_OP_CONV && VM_Mode(word) == 0 && HasTypes(word, VM_TYPE_VARIABLE, VM_TYPE_INT);
}

bool IsConditionalBranch(uint32_t word) {
    return VM_Opcode(word) == VM_OP_BT || VM_Opcode(word) == VM_OP_BF;
}

bool IsReturnVariable(uint32_t word) { return VM_Opcode(word) == VM_OP_RET && VM_Type1(word) == VM_TYPE_VARIABLE; }

// A call of a script by its index (not through a value), with its index
// and argument count.
bool IsScriptCall(const Decoded& d, int32_t* script, int32_t* argc) {
    if (VM_Opcode(d.word) != VM_OP_CALL || VM_Type1(d.word) != VM_TYPE_INT || d.operand == nullptr) return false;
    const int32_t index = int32_t(VM_ReadU32(d.operand));
    if (index < VM_SCRIPT_INDEX_BASE || index >= VM_EXTENSION_INDEX_BASE || index == VM_SCRIPT_INDEX_INDIRECT)
        return false;
    *script = index - VM_SCRIPT_INDEX_BASE;
    *argc = VM_Immediate(d.word);
    return true;
}

// A call of a builtin function by its index, with the index and argument count.
bool IsBuiltinCall(const Decoded& d, int32_t* index, int32_t* argc) {
    if (VM_Opcode(d.word) != VM_OP_CALL || VM_Type1(d.word) != VM_TYPE_INT || d.operand == nullptr) return false;
    const int32_t function = int32_t(VM_ReadU32(d.operand));
    if (function < 0 || function >= VM_SCRIPT_INDEX_BASE) return false;
    *index = function;
    *argc = VM_Immediate(d.word);
    return true;
}

// The single-instruction entry of `d`.
VMFastOp Single(const Decoded& d, const int32_t* offsetIndex) {
    VMFastOp op;
    op.offset = d.offset;
    op.next = d.next;
    const uint32_t word = d.word;
    const uint8_t opcode = VM_Opcode(word);
    switch (opcode) {
        case VM_OP_B: case VM_OP_BT: case VM_OP_BF:
            op.kind = opcode == VM_OP_B ? VM_FAST_B : opcode == VM_OP_BT ? VM_FAST_BT : VM_FAST_BF;
            op.target = offsetIndex[uint32_t(int64_t(d.offset) + VM_BranchBytes(word)) / 4];
            return op;
        case VM_OP_PUSH:
            if (PushRealConstant(d, &op.k)) {
                op.kind = VM_FAST_PUSH_REAL;
            } else if (uint32_t text = 0; PushStringConstant(d, &text)) {
                op.kind = VM_FAST_PUSH_TEXT;
                op.b = int32_t(text);
            } else if (VM_Type1(word) == VM_TYPE_INT && d.operand != nullptr) {
                op.kind = VM_FAST_PUSH_INT;
                op.a = int32_t(VM_ReadU32(d.operand));
            } else if ((op.a = PushLocalId(d)) >= 0) {
                op.kind = VM_FAST_PUSH_LOCAL;
            } else if ((op.a = PushArgId(d)) >= 0) {
                op.kind = VM_FAST_PUSH_ARG;
            } else if (IsPushVariable(d) && (op.a = IndexedLocalId(d)) >= 0) {
                op.kind = VM_FAST_PUSH_LOCAL_ELEMENT;
            } else if ((op.a = PushSelfId(d)) >= 0) {
                op.kind = VM_FAST_PUSH_SELF;
            } else if (bool popped = false; (op.a = StackMemberId(d, &popped)) >= 0) {
                op.kind = VM_FAST_PUSH_STACK_MEMBER;
                op.type1 = popped ? 1 : 0;
            }
            return op;
        case VM_OP_PUSHI:
            op.kind = VM_FAST_PUSH_INT;
            op.a = VM_SignedImmediate(word);
            return op;
        case VM_OP_POP:
            if ((op.c = PopLocalId(d, false)) >= 0) {
                op.kind = VM_FAST_POP_LOCAL;
                op.type2 = uint8_t(VM_Type2(word));
            } else if (HasTypes(word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) && (op.c = IndexedLocalId(d)) >= 0) {
                op.kind = VM_FAST_POP_LOCAL_ELEMENT;
            } else if ((op.c = PopSelfId(d)) >= 0) {
                op.kind = VM_FAST_POP_SELF;
                op.type2 = uint8_t(VM_Type2(word));
            }
            return op;
        case VM_OP_CALL:
            if (IsScriptCall(d, &op.a, &op.b)) op.kind = VM_FAST_CALL_SCRIPT;
            else if (IsBuiltinCall(d, &op.a, &op.b)) op.kind = VM_FAST_CALL_BUILTIN;
            return op;
        case VM_OP_CALLV:
            if (VM_Type1(word) == VM_TYPE_VARIABLE) {
                op.kind = VM_FAST_CALLV;
                op.b = int32_t(VM_Immediate(word));
            }
            return op;
        case VM_OP_RET:
            if (VM_Type1(word) == VM_TYPE_VARIABLE) op.kind = VM_FAST_RETURN;
            return op;
        case VM_OP_EXIT:
            op.kind = VM_FAST_EXIT;
            return op;
        case VM_OP_NEG:
            if (VM_Mode(word) == 0 && VM_Type1(word) == VM_TYPE_VARIABLE) op.kind = VM_FAST_NEG;
            return op;
        case VM_OP_CONV:
            if (VM_Mode(word) == 0 && HasTypes(word, VM_TYPE_INT, VM_TYPE_VARIABLE)) op.kind = VM_FAST_CONV_INT_VAR;
            if (VM_Mode(word) == 0 && HasTypes(word, VM_TYPE_VARIABLE, VM_TYPE_INT)) op.kind = VM_FAST_CONV_VAR_INT;
            if (VM_Mode(word) == 0 && HasTypes(word, VM_TYPE_VARIABLE, VM_TYPE_BOOL)) op.kind = VM_FAST_CONV_VAR_BOOL;
            return op;
        case VM_OP_POPZ:
            if (VM_Type1(word) == VM_TYPE_VARIABLE) op.kind = VM_FAST_POPZ_VARIABLE;
            return op;
        default: break;
    }
    if (IsPlainArith(word) || IsPlainMod(word)) {
        op.kind = VM_FAST_ARITH;
        op.op = opcode;
    } else if (IsPlainCompare(word)) {
        op.kind = VM_FAST_SET;
        op.op = uint8_t(VM_Mode(word));
    } else {
        return op;
    }
    op.type1 = uint8_t(VM_Type1(word));
    op.type2 = uint8_t(VM_Type2(word));
    return op;
}

// The operand of a script call's argument run starting at `at`: its kind,
// id, constant and operation, and the instructions it takes; 0 when the
// instruction there starts none.
struct CallOperand {
    uint8_t kind = 0;
    uint8_t arith = 0;
    int32_t id = -1;
    double k = 0;
};
size_t ReadCallOperand(const std::vector<Decoded>& ins, size_t at, CallOperand* out) {
    const Decoded& d0 = ins[at];
    const Decoded* d1 = at + 1 < ins.size() ? &ins[at + 1] : nullptr;
    const Decoded* d2 = at + 2 < ins.size() ? &ins[at + 2] : nullptr;
    if ((out->id = PushArgId(d0)) >= 0) {
        if (d2 != nullptr && PushRealConstant(*d1, &out->k) && IsPlainArith(d2->word) &&
            HasTypes(d2->word, VM_TYPE_DOUBLE, VM_TYPE_VARIABLE)) {
            const uint8_t opcode = VM_Opcode(d2->word);
            out->kind = VM_CALL_OPERAND_ARG_ARITH;
            out->arith = opcode == VM_OP_ADD   ? VM_CALL_OPERAND_ADD
                         : opcode == VM_OP_SUB ? VM_CALL_OPERAND_SUB
                         : opcode == VM_OP_MUL ? VM_CALL_OPERAND_MUL
                                               : VM_CALL_OPERAND_DIV;
            return 3;
        }
        out->kind = VM_CALL_OPERAND_ARG;
        return 1;
    }
    if ((out->id = PushLocalId(d0)) >= 0) {
        out->kind = VM_CALL_OPERAND_LOCAL;
        return 1;
    }
    if (d1 != nullptr && PushRealConstant(d0, &out->k) && VM_Opcode(d1->word) == VM_OP_CONV &&
        VM_Mode(d1->word) == 0 && HasTypes(d1->word, VM_TYPE_DOUBLE, VM_TYPE_VARIABLE)) {
        out->kind = VM_CALL_OPERAND_CONST;
        return 2;
    }
    return 0;
}

// A CALL_OPERANDS entry for the run starting at `at` (two or three
// operands and the script call that takes exactly them), when one fits.
bool FuseCallOperands(const std::vector<Decoded>& ins, size_t at, VMFastOp* op) {
    CallOperand operands[VM_MAX_CALL_OPERANDS];
    size_t count = 0, p = at;
    int32_t script = -1, argc = 0;
    while (p < ins.size() && !IsScriptCall(ins[p], &script, &argc)) {
        if (count == VM_MAX_CALL_OPERANDS) return false;
        const size_t taken = ReadCallOperand(ins, p, &operands[count]);
        if (taken == 0) return false;
        ++count;
        p += taken;
    }
    if (p >= ins.size() || count < 2 || size_t(argc) != count) return false;
    int32_t* const ids[VM_MAX_CALL_OPERANDS] = {&op->a, &op->b, &op->c};
    double* const constants[VM_MAX_CALL_OPERANDS] = {&op->k, &op->addend, &op->limit};
    op->kind = VM_FAST_CALL_OPERANDS;
    op->type1 = 0;
    op->type2 = 0;
    for (size_t j = 0; j < count; ++j) {
        op->type1 = uint8_t(op->type1 | (operands[j].kind << (2 * j)));
        op->type2 = uint8_t(op->type2 | (operands[j].arith << (2 * j)));
        *ids[j] = operands[j].id;
        *constants[j] = operands[j].k;
    }
    op->branchOn = uint8_t(count);
    op->length = uint8_t(p - at + 1);
    return true;
}

// A fused entry for the run starting at `at`, when one fits; the entry
// keeps the single entry's fields for its first instruction.
bool Fuse(const std::vector<Decoded>& ins, size_t at, const int32_t* offsetIndex, VMFastOp* op) {
    if (at + 1 >= ins.size()) return false;
    const Decoded& d0 = ins[at];
    const Decoded& d1 = ins[at + 1];
    // A constant made a variable (an argument or a value to store).
    if (PushRealConstant(d0, &op->k) && VM_Opcode(d1.word) == VM_OP_CONV && VM_Mode(d1.word) == 0 &&
        HasTypes(d1.word, VM_TYPE_DOUBLE, VM_TYPE_VARIABLE)) {
        op->kind = VM_FAST_PUSH_REAL_VARIABLE;
        op->length = 2;
        return true;
    }
    // A constant text made a variable, or appended to the variable on top.
    if (uint32_t text = 0; PushStringConstant(d0, &text) && VM_Mode(d1.word) == 0) {
        if (VM_Opcode(d1.word) == VM_OP_CONV && HasTypes(d1.word, VM_TYPE_STRING, VM_TYPE_VARIABLE)) {
            op->kind = VM_FAST_PUSH_TEXT_VARIABLE;
        } else if (VM_Opcode(d1.word) == VM_OP_ADD && HasTypes(d1.word, VM_TYPE_STRING, VM_TYPE_VARIABLE)) {
            op->kind = VM_FAST_APPEND_CONST_TEXT;
        } else {
            return false;
        }
        op->b = int32_t(text);
        op->length = 2;
        return true;
    }
    // The item on top combined with a constant.
    if (PushRealConstant(d0, &op->k) && IsPlainArith(d1.word) && HasTypes(d1.word, VM_TYPE_DOUBLE, VM_TYPE_VARIABLE)) {
        op->kind = VM_FAST_CONST_ARITH;
        op->op = VM_Opcode(d1.word);
        op->length = 2;
        return true;
    }
    // A return of an argument or of the result of an operation on two variables.
    if (IsReturnVariable(d1.word)) {
        if (PushArgId(d0) >= 0) {
            op->kind = VM_FAST_ARG_RETURN;
            op->length = 2;
            return true;
        }
        if (IsPlainArith(d0.word) && HasTypes(d0.word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE)) {
            op->kind = VM_FAST_ARITH_RETURN;
            op->length = 2;
            return true;
        }
        return false;
    }
    // A variable of self stored into another, as it is or combined with a
    // third.
    const int32_t self0 = PushSelfId(d0);
    const auto popSelfVariable = [](const Decoded& d) {
        return VM_Type2(d.word) == VM_TYPE_VARIABLE ? PopSelfId(d) : -1;
    };
    if (self0 >= 0) {
        if ((op->c = popSelfVariable(d1)) >= 0) {
            op->kind = VM_FAST_SELF_TO_SELF;
            op->length = 2;
            return true;
        }
        const int32_t self1 = PushSelfId(d1);
        if (self1 >= 0 && at + 3 < ins.size() && IsPlainArith(ins[at + 2].word) &&
            HasTypes(ins[at + 2].word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) && (op->c = popSelfVariable(ins[at + 3])) >= 0) {
            op->kind = VM_FAST_SELF_SELF_TO_SELF;
            op->op = VM_Opcode(ins[at + 2].word);
            op->b = self1;
            op->length = 4;
            return true;
        }
        op->c = -1;
        return false;
    }
    // An argument stored into a local.
    if (PushArgId(d0) >= 0 && (op->c = PopLocalId(d1, true)) >= 0) {
        op->kind = VM_FAST_ARG_TO_LOCAL;
        op->length = 2;
        return true;
    }
    op->c = -1;
    // Two arguments pushed, compared and branched on, combined, or pushed alone.
    if (PushArgId(d0) >= 0 && (op->b = PushArgId(d1)) >= 0) {
        const Decoded* d2 = at + 2 < ins.size() ? &ins[at + 2] : nullptr;
        const Decoded* d3 = at + 3 < ins.size() ? &ins[at + 3] : nullptr;
        if (d2 != nullptr && IsPlainArith(d2->word) && HasTypes(d2->word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE)) {
            op->kind = VM_FAST_ARG_ARG_ARITH;
            op->op = VM_Opcode(d2->word);
            op->length = 3;
            return true;
        }
        if (d3 != nullptr && IsPlainCompare(d2->word) && HasTypes(d2->word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) &&
            IsConditionalBranch(d3->word)) {
            op->kind = VM_FAST_ARG_ARG_CMP_BRANCH;
            op->op = uint8_t(VM_Mode(d2->word));
            op->branchOn = VM_Opcode(d3->word) == VM_OP_BT ? 1 : 0;
            op->target = offsetIndex[uint32_t(int64_t(d3->offset) + VM_BranchBytes(d3->word)) / 4];
            op->length = 4;
            return true;
        }
        op->kind = VM_FAST_ARG_ARG_PUSH;
        op->length = 2;
        return true;
    }
    op->b = -1;
    // A local combined with an argument.
    if (PushLocalId(d0) >= 0 && (op->b = PushArgId(d1)) >= 0 && at + 2 < ins.size() &&
        IsPlainArith(ins[at + 2].word) && HasTypes(ins[at + 2].word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE)) {
        op->kind = VM_FAST_LOCAL_ARG_ARITH;
        op->op = VM_Opcode(ins[at + 2].word);
        op->length = 3;
        return true;
    }
    op->b = -1;
    // A local as argument 0 of a script call.
    int32_t script = -1, argc = 0;
    if (PushLocalId(d0) >= 0 && IsScriptCall(d1, &script, &argc) && argc >= 1) {
        op->kind = VM_FAST_LOCAL_CALL;
        op->length = 2;
        return true;
    }
    if (at + 2 >= ins.size()) return false;
    const Decoded& d2 = ins[at + 2];
    const Decoded* d3 = at + 3 < ins.size() ? &ins[at + 3] : nullptr;
    const int32_t local0 = PushLocalId(d0);
    const int32_t arg0 = PushArgId(d0);
    if (local0 < 0 && arg0 < 0) return false;
    // A local converted to an int, then an element of a local array read or
    // written with it.
    if (local0 >= 0 && IsConvVarToInt(d1.word)) {
        op->a = local0;
        if (IsPushVariable(d2) && (op->c = IndexedLocalId(d2)) >= 0) {
            // ... and combined with the value under it into a local.
            const Decoded* d4 = at + 4 < ins.size() ? &ins[at + 4] : nullptr;
            if (d3 != nullptr && d4 != nullptr && IsPlainArith(d3->word) &&
                HasTypes(d3->word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) && (op->b = PopLocalId(*d4, true)) >= 0) {
                op->kind = VM_FAST_LOCAL_INDEX_ELEMENT_TO_LOCAL;
                op->op = VM_Opcode(d3->word);
                op->length = 5;
                return true;
            }
            op->kind = VM_FAST_LOCAL_INDEX_PUSH_ELEMENT;
            op->length = 3;
            return true;
        }
        if (VM_Opcode(d2.word) == VM_OP_POP && HasTypes(d2.word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) &&
            (op->c = IndexedLocalId(d2)) >= 0) {
            op->kind = VM_FAST_LOCAL_INDEX_POP_ELEMENT;
            op->length = 3;
            return true;
        }
        op->c = -1;
        return false;
    }
    // The item on top compared with a local, then a branch.
    if (local0 >= 0 && IsPlainCompare(d1.word) && HasTypes(d1.word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) &&
        IsConditionalBranch(d2.word)) {
        op->kind = VM_FAST_TOP_LOCAL_CMP_BRANCH;
        op->op = uint8_t(VM_Mode(d1.word));
        op->branchOn = VM_Opcode(d2.word) == VM_OP_BT ? 1 : 0;
        op->target = offsetIndex[uint32_t(int64_t(d2.offset) + VM_BranchBytes(d2.word)) / 4];
        op->length = 3;
        return true;
    }
    // The item on top combined with a local (into a local) or an argument.
    if (IsPlainArith(d1.word) && HasTypes(d1.word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE)) {
        op->op = VM_Opcode(d1.word);
        const int32_t dest = local0 >= 0 ? PopLocalId(d2, true) : -1;
        if (dest >= 0) {
            op->kind = VM_FAST_TOP_LOCAL_TO_LOCAL;
            op->c = dest;
            op->length = 3;
            return true;
        }
        op->kind = local0 >= 0 ? VM_FAST_TOP_LOCAL_ARITH : VM_FAST_TOP_ARG_ARITH;
        op->length = 2;
        return true;
    }
    double k = 0;
    if (PushRealConstant(d1, &k)) {
        // x <cmp> k, then a conditional branch.
        if (d3 != nullptr && IsPlainCompare(d2.word) && HasTypes(d2.word, VM_TYPE_DOUBLE, VM_TYPE_VARIABLE) &&
            IsConditionalBranch(d3->word)) {
            op->kind = local0 >= 0 ? VM_FAST_LOCAL_CMP_CONST_BRANCH : VM_FAST_ARG_CMP_CONST_BRANCH;
            op->op = uint8_t(VM_Mode(d2.word));
            op->branchOn = VM_Opcode(d3->word) == VM_OP_BT ? 1 : 0;
            op->target = offsetIndex[uint32_t(int64_t(d3->offset) + VM_BranchBytes(d3->word)) / 4];
            op->k = k;
            op->length = 4;
            return true;
        }
        if (IsPlainArith(d2.word) && HasTypes(d2.word, VM_TYPE_DOUBLE, VM_TYPE_VARIABLE)) {
            op->op = VM_Opcode(d2.word);
            op->k = k;
            int32_t dest = -1;
            if (arg0 >= 0 && d3 != nullptr && (dest = PopLocalId(*d3, true)) >= 0) {
                op->kind = VM_FAST_ARG_CONST_TO_LOCAL;
                op->c = dest;
                op->length = 4;
                return true;
            }
            if (local0 >= 0 && d3 != nullptr && (dest = PopLocalId(*d3, true)) >= 0) {
                op->kind = VM_FAST_LOCAL_CONST_TO_LOCAL;
                op->c = dest;
                op->length = 4;
                return true;
            }
            if (local0 >= 0 && d3 != nullptr && IsConvVarToInt(d3->word)) {
                op->kind = VM_FAST_LOCAL_CONST_INT;
                op->length = 4;
                return true;
            }
            if (arg0 >= 0 && d3 != nullptr && IsScriptCall(*d3, &script, &argc) && argc >= 1) {
                op->kind = VM_FAST_ARG_CONST_CALL;
                op->length = 4;
                return true;
            }
            if (arg0 >= 0) {
                op->kind = VM_FAST_ARG_CONST_PUSH;
                op->length = 3;
                return true;
            }
            if (local0 >= 0) {
                op->kind = VM_FAST_LOCAL_CONST_PUSH;
                op->length = 3;
                return true;
            }
        }
        return false;
    }
    // A constant text appended to a local that takes the result.
    uint32_t text = 0;
    if (local0 >= 0 && d3 != nullptr && PushStringConstant(d1, &text) && IsPlainArith(d2.word) &&
        VM_Opcode(d2.word) == VM_OP_ADD && HasTypes(d2.word, VM_TYPE_STRING, VM_TYPE_VARIABLE) &&
        PopLocalId(*d3, true) == local0) {
        op->kind = VM_FAST_LOCAL_APPEND_TEXT;
        op->b = int32_t(text);
        op->c = local0;
        op->length = 4;
        return true;
    }
    const int32_t local1 = PushLocalId(d1);
    // A local stored as an element of a local array at the int an index
    // local converts to.
    if (local0 >= 0 && local1 >= 0 && d3 != nullptr && IsConvVarToInt(d2.word) && VM_Opcode(d3->word) == VM_OP_POP &&
        HasTypes(d3->word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE)) {
        const int32_t array = IndexedLocalId(*d3);
        if (array < 0) return false;
        op->kind = VM_FAST_LOCAL_TO_LOCAL_INDEX_ELEMENT;
        op->b = local1;
        op->c = array;
        op->length = 4;
        return true;
    }
    if (local0 >= 0 && local1 >= 0 && d3 != nullptr && IsPlainArith(d2.word) &&
        HasTypes(d2.word, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE)) {
        const int32_t dest = PopLocalId(*d3, true);
        if (dest < 0) return false;
        op->kind = VM_FAST_LOCAL_LOCAL_TO_LOCAL;
        op->op = VM_Opcode(d2.word);
        op->b = local1;
        op->c = dest;
        op->length = 4;
        return true;
    }
    return false;
}

// The number an add (or a sub) of `k` adds, when the operation is one of
// them and k is not NaN (x - k and x + -k are the same for every x then).
bool AddendOf(uint8_t opcode, double k, double* addend) {
    if (std::isnan(k) || (opcode != VM_OP_ADD && opcode != VM_OP_SUB)) return false;
    *addend = opcode == VM_OP_ADD ? k : -k;
    return true;
}

// A "less than" test against `limit` that the plain difference decides: with
// a finite limit the difference is NaN only for a NaN operand, which fails
// the test as the general comparison fails it.
bool PlainLessThan(uint32_t kind, double limit) { return kind == VM_CMP_LT && std::isfinite(limit); }

// The entries a conditional entry (number `self`) goes on at when its test
// passes and when it fails.
void SetWays(VMFastOp* op, int32_t self, int32_t onPass, int32_t onFail) {
    const auto distance = [self](int32_t index) { return (index - self) * int32_t(sizeof(VMFastOp)); };
    op->passDistance = distance(onPass);
    op->failDistance = distance(onFail);
}
// The same for a compare-and-branch entry: `branch` when the test gives the
// entry's branchOn, else `onward`.
void SetBranchWays(VMFastOp* op, int32_t self, int32_t branch, int32_t onward) {
    SetWays(op, self, op->branchOn != 0 ? branch : onward, op->branchOn != 0 ? onward : branch);
}

// Bits of an order test made a difference test (VMFastRun): type2 for
// comparison `kind`, or -1 when it is no order test.
int32_t OrderTestBits(uint32_t kind) {
    switch (kind) {
        case VM_CMP_LT: return 0;
        case VM_CMP_GT: return 1;
        case VM_CMP_LE: return 3;  // not y - x < -epsilon
        case VM_CMP_GE: return 2;  // not x - y < -epsilon
        default: return -1;
    }
}

// The narrower run of a LOCAL_INDEX_PUSH_ELEMENT entry (number `self`) from
// the entries it leads to: an element compared with a local and a branch,
// or an element moved within its array; its own kind for anything else.
uint8_t ElementRun(std::vector<VMFastOp>* ops, int32_t self) {
    VMFastOp& op = (*ops)[size_t(self)];
    const VMFastOp& next = (*ops)[size_t(op.follow)];
    if (next.kind == VM_FAST_TOP_LOCAL_CMP_BRANCH) {
        const int32_t bits = OrderTestBits(next.op);
        if (bits < 0) return op.kind;
        op.b = next.a;
        op.type2 = uint8_t(bits);
        const int32_t onTrue = next.branchOn != 0 ? next.target : next.follow;
        const int32_t onFalse = next.branchOn != 0 ? next.follow : next.target;
        SetWays(&op, self, onTrue, onFalse);
        return VM_RUN_ELEMENT_CMP_LOCAL_BRANCH;
    }
    if (next.kind != VM_FAST_LOCAL_CONST_INT) return op.kind;
    const VMFastOp& store = (*ops)[size_t(next.follow)];
    double addend = 0;
    if (store.kind != VM_FAST_POP_LOCAL_ELEMENT || store.c != op.c || !AddendOf(next.op, next.k, &addend))
        return op.kind;
    op.b = next.a;
    op.addend = addend;
    op.passDistance = (store.follow - self) * int32_t(sizeof(VMFastOp));
    return VM_RUN_ELEMENT_MOVE;
}

// The narrower run of a CALL_OPERANDS entry whose operands are all plain
// arguments but for the last (argument 0), which may be an argument plus or
// minus a number (not NaN): VM_RUN_CALL_ARG_OPERANDS(_SUM), the last's sub
// rewritten as an add of the negated number (x - k and x + -k are the same
// for every x then). The entry's own kind (nothing changed) for any other.
uint8_t ArgumentOperandsRun(VMFastOp* op) {
    const uint32_t last = op->branchOn - 1u;
    for (uint32_t j = 0; j < last; ++j)
        if (((op->type1 >> (2 * j)) & 3u) != VM_CALL_OPERAND_ARG) return op->kind;
    const uint32_t kind = (op->type1 >> (2 * last)) & 3u;
    if (kind == VM_CALL_OPERAND_ARG) return VM_RUN_CALL_ARG_OPERANDS;
    const uint32_t arith = (op->type2 >> (2 * last)) & 3u;
    double* const constant = last == 2 ? &op->limit : &op->addend;
    double addend = 0;
    if (kind != VM_CALL_OPERAND_ARG_ARITH || arith > VM_CALL_OPERAND_SUB ||
        !AddendOf(arith == VM_CALL_OPERAND_ADD ? VM_OP_ADD : VM_OP_SUB, *constant, &addend))
        return op->kind;
    op->type2 = uint8_t(op->type2 & ~(3u << (2 * last)));  // VM_CALL_OPERAND_ADD
    *constant = addend;
    return VM_RUN_CALL_ARG_OPERANDS_SUM;
}

// An ARITH entry adding a variable on top (a call's result) to the text
// item or variable under it.
bool IsTextAddOfTop(const VMFastOp& op) {
    return op.kind == VM_FAST_ARITH && op.op == VM_OP_ADD && op.type1 == VM_TYPE_VARIABLE &&
           (op.type2 == VM_TYPE_STRING || op.type2 == VM_TYPE_VARIABLE);
}

// Keeps the ways of each compare-and-branch entry, and picks the narrower
// handler of each entry whose operands the build already knows fit it.
void ChooseNarrowRuns(std::vector<VMFastOp>* ops) {
    for (VMFastOp& op : *ops) {
        const int32_t self = int32_t(&op - ops->data());
        switch (op.kind) {
            case VM_FAST_LOCAL_CMP_CONST_BRANCH:
            case VM_FAST_ARG_CMP_CONST_BRANCH:
            case VM_FAST_ARG_CMP_CONST_BRANCH_RETURN:
                SetBranchWays(&op, self, op.target, op.follow);
                if (!PlainLessThan(op.op, op.k)) break;
                if (op.kind == VM_FAST_ARG_CMP_CONST_BRANCH_RETURN && op.branchOn != 0) break;
                op.limit = op.k;
                op.run = op.kind == VM_FAST_LOCAL_CMP_CONST_BRANCH ? VM_RUN_LOCAL_LT_CONST_BRANCH
                         : op.kind == VM_FAST_ARG_CMP_CONST_BRANCH ? VM_RUN_ARG_LT_CONST_BRANCH
                                                                   : VM_RUN_ARG_LT_CONST_BRANCH_RETURN;
                break;
            case VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH: {
                op.limit = (*ops)[size_t(op.follow)].k;
                SetBranchWays(&op, self, op.target, op.b);
                const int32_t bits = OrderTestBits(op.type1);
                if (op.c != op.a || bits < 0 || !std::isfinite(op.limit) || !AddendOf(op.op, op.k, &op.addend))
                    break;
                op.type2 = uint8_t(bits);
                op.run = op.type1 == VM_CMP_LT ? VM_RUN_LOCAL_STEP_LT_BRANCH : VM_RUN_LOCAL_STEP_ORDER_BRANCH;
                break;
            }
            case VM_FAST_LOCAL_INDEX_PUSH_ELEMENT:
                op.run = ElementRun(ops, self);
                break;
            case VM_FAST_ARG_ARG_CMP_BRANCH: {
                SetBranchWays(&op, self, op.target, op.follow);
                if (op.op != VM_CMP_LT) break;
                op.run = VM_RUN_ARG_ARG_LT_BRANCH;
                // A way on that returns an argument (a recursion's base case).
                const VMFastOp& onFail = (&op)[op.failDistance / int32_t(sizeof(VMFastOp))];
                const VMFastOp& onPass = (&op)[op.passDistance / int32_t(sizeof(VMFastOp))];
                const VMFastOp* returns = onFail.kind == VM_FAST_ARG_RETURN   ? &onFail
                                          : onPass.kind == VM_FAST_ARG_RETURN ? &onPass
                                                                              : nullptr;
                if (returns == nullptr) break;
                op.run = returns == &onFail ? VM_RUN_ARG_ARG_LT_BRANCH_FAIL_RETURN : VM_RUN_ARG_ARG_LT_BRANCH_PASS_RETURN;
                op.c = returns->a;
                break;
            }
            case VM_FAST_TOP_LOCAL_CMP_BRANCH:
                SetBranchWays(&op, self, op.target, op.follow);
                break;
            case VM_FAST_BT:  // (its test: the popped truth)
                SetWays(&op, self, op.target, op.follow);
                break;
            case VM_FAST_BF:
                SetWays(&op, self, op.follow, op.target);
                break;
            case VM_FAST_LOCAL_LOCAL_TO_LOCAL:
                if (op.op == VM_OP_ADD && op.c == op.a) op.run = VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE;
                break;
            case VM_FAST_ARG_CONST_CALL: {
                // (Picked for a call of one argument only.)
                const VMFastOp& call = (&op)[3];
                if (call.kind == VM_FAST_CALL_SCRIPT && call.b == 1 && AddendOf(op.op, op.k, &op.addend))
                    op.run = VM_RUN_ARG_ADD_CONST_CALL;
                break;
            }
            case VM_FAST_ARG_CONST_RETURN:
                if (AddendOf(op.op, op.k, &op.addend)) op.run = VM_RUN_ARG_ADD_CONST_RETURN;
                break;
            case VM_FAST_ARITH_RETURN:
                if (op.op == VM_OP_ADD) op.run = VM_RUN_ADD_RETURN;
                break;
            case VM_FAST_CALL_BUILTIN: {
                // (The next instruction's entry: a call covers one instruction.)
                const VMFastOp& next = (&op)[1];
                if (next.kind == VM_FAST_POPZ_VARIABLE) op.run = VM_RUN_CALL_BUILTIN_DISCARD;
                else if (op.b == 1 && IsTextAddOfTop(next)) op.run = VM_RUN_CALL_VALUE_TEXT_JOIN;
                else if (op.b == 1) op.run = VM_RUN_CALL_BUILTIN_ONE;
                break;
            }
            case VM_FAST_TOP_LOCAL_TO_LOCAL:
                if (op.op == VM_OP_ADD) op.run = VM_RUN_TOP_ADD_LOCAL_TO_LOCAL;
                break;
            case VM_FAST_POP_LOCAL: {
                // (The next instruction's entry: a pop covers one instruction.)
                const VMFastOp& next = (&op)[1];
                if (op.type2 == VM_TYPE_VARIABLE && next.kind == VM_FAST_PUSH_LOCAL && next.a == op.c)
                    op.run = VM_RUN_POP_LOCAL_PUSH_AGAIN;
                break;
            }
            case VM_FAST_CALL_OPERANDS:
                op.run = ArgumentOperandsRun(&op);
                break;
            default: break;
        }
    }
}

}  // namespace

std::vector<VMFastOp> VM_BuildFastOps(const uint8_t* code, uint32_t size, const int32_t* offsetIndex,
                                      int32_t count) {
    std::vector<Decoded> ins;
    ins.reserve(size_t(count));
    for (uint32_t pc = 0; pc < size;) {
        Decoded d;
        d.word = VM_ReadU32(code + pc);
        d.operand = VM_OperandOf(d.word, code + pc);
        d.offset = pc;
        d.next = pc + VM_InstructionSize(d.word);
        ins.push_back(d);
        pc = d.next;
    }
    std::vector<VMFastOp> ops;
    ops.reserve(ins.size() + 1);
    for (size_t i = 0; i < ins.size(); ++i) {
        VMFastOp op = Single(ins[i], offsetIndex);
        VMFastOp fused = op;
        if (FuseCallOperands(ins, i, &fused) || Fuse(ins, i, offsetIndex, &fused)) op = fused;
        ops.push_back(op);
    }
    VMFastOp end;
    end.kind = VM_FAST_END;
    end.offset = size;
    end.next = size;
    end.follow = int32_t(ops.size());
    ops.push_back(end);
    // Where an entry leads on to, past any chain of plain branches (a
    // branch runs nothing else). A cycle of branches is left as it is.
    const auto skipBranches = [&ops](int32_t index) {
        for (int hops = 0; hops < 8 && ops[size_t(index)].kind == VM_FAST_B; ++hops) index = ops[size_t(index)].target;
        return index;
    };
    for (size_t i = 0; i + 1 < ops.size(); ++i) {
        VMFastOp& op = ops[i];
        op.follow = skipBranches(int32_t(i) + op.length);
        if (op.target >= 0 && op.kind != VM_FAST_B) op.target = skipBranches(op.target);
    }
    // A local stepped by a constant and then tested against one (a counting
    // loop's step and test): the step's entry runs the test as well. It
    // keeps the test's kind and both its ways on, so the entry to run next
    // is one read away (the test's constant is read from the test's entry).
    for (size_t i = 0; i + 1 < ops.size(); ++i) {
        VMFastOp& op = ops[i];
        const VMFastOp& test = ops[size_t(op.follow)];
        if (op.kind != VM_FAST_LOCAL_CONST_TO_LOCAL || test.kind != VM_FAST_LOCAL_CMP_CONST_BRANCH || test.a != op.c)
            continue;
        op.kind = VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH;
        op.type1 = test.op;
        op.branchOn = test.branchOn;
        op.target = test.target;
        op.b = test.follow;
    }
    // An argument tested against a constant whose way on without the branch
    // returns that argument (a recursion's base case): the test's entry
    // returns it itself when that way is taken.
    for (size_t i = 0; i + 1 < ops.size(); ++i) {
        VMFastOp& op = ops[i];
        const VMFastOp& ret = ops[size_t(op.follow)];
        if (op.kind == VM_FAST_ARG_CMP_CONST_BRANCH && ret.kind == VM_FAST_ARG_RETURN && ret.a == op.a)
            op.kind = VM_FAST_ARG_CMP_CONST_BRANCH_RETURN;
    }
    // An operation on an argument or a local whose result is returned at
    // once (a script computing its result from its argument): the
    // operation's entry returns it itself.
    for (size_t i = 0; i + 1 < ops.size(); ++i) {
        VMFastOp& op = ops[i];
        if (op.kind == VM_FAST_ARG_CONST_PUSH && ops[size_t(op.follow)].kind == VM_FAST_RETURN)
            op.kind = VM_FAST_ARG_CONST_RETURN;
        if (ops[size_t(op.follow)].kind != VM_FAST_RETURN) continue;
        switch (op.kind) {
            case VM_FAST_LOCAL_CONST_PUSH: op.kind = VM_FAST_LOCAL_CONST_RETURN; break;
            case VM_FAST_CONST_ARITH: op.kind = VM_FAST_CONST_ARITH_RETURN; break;
            case VM_FAST_TOP_LOCAL_ARITH: op.kind = VM_FAST_TOP_LOCAL_ARITH_RETURN; break;
            case VM_FAST_TOP_ARG_ARITH: op.kind = VM_FAST_TOP_ARG_ARITH_RETURN; break;
            case VM_FAST_ARG_ARG_ARITH: op.kind = VM_FAST_ARG_ARG_ARITH_RETURN; break;
            default: break;
        }
    }
    for (size_t i = 0; i < ops.size(); ++i) ops[i].run = ops[i].kind;
    ChooseNarrowRuns(&ops);
    VM_BindFastHandlers(ops.data(), ops.size());
    return ops;
}
