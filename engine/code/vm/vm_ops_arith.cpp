// Typed operator instructions: mul div rem mod add sub and or xor shl shr neg not.
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/code/bytecode.h"
#include "engine/core/real_mod.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_internal.h"
#include "engine/value/vm_parse.h"

namespace {

// These names open the error texts of Resolve, Compute and VM_DoUnary, so changing one changes the
// message a script's user sees. An opcode outside the list gives "Do?" instead of null, which
// keeps the "%s" formats valid.
const char* HandlerName(uint8_t op) {
    switch (op) {
        case VM_OP_MUL: return "DoMul";
        case VM_OP_DIV: return "DoDiv";
        case VM_OP_REM: return "DoRem";
        case VM_OP_MOD: return "DoMod";
        case VM_OP_ADD: return "DoAdd";
        case VM_OP_SUB: return "DoSub";
        case VM_OP_AND: return "DoAnd";
        case VM_OP_OR: return "DoOr";
        case VM_OP_XOR: return "DoXor";
        case VM_OP_SHL: return "DoShl";
        case VM_OP_SHR: return "DoShr";
        case VM_OP_NEG: return "DoNeg";
        case VM_OP_NOT: return "DoNot";
        default: return "Do?";
    }
}

// The side marker of an operand's error texts: right ":1:", left ":2:".
const char* SideMark(uint8_t op, bool right) {
    // The exceptions come before the general rule: not uses "::" and neg ":1:" whichever side is
    // asked for, and shl changes its right marker alone, its left one staying ":2:".
    if (op == VM_OP_NOT) return "::";
    if (op == VM_OP_NEG) return ":1:";
    if (op == VM_OP_SHL && right) return "::";
    return right ? ":1:" : ":2:";
}

// Resolves one operand to its working type; false when an error stopped the run.
bool Resolve(uint8_t op, bool right, VMItem* item, VMOperand* out, VMExecFrame* frame) {
    // Turns a popped item into a number or text with one working kind, so that Compute needs no
    // knowledge of stack types. A text is borrowed from the item, not copied, so the item has to
    // outlive the operand. An error is reported here before false is returned, and the caller adds
    // none of its own.
    const char* name = HandlerName(op);
    const bool mul = op == VM_OP_MUL;
    // Remembered apart from the kind, because the result of an operator goes back on the stack as
    // a variable when either operand was one.
    out->fromVariable = item->type == VM_TYPE_VARIABLE;
    const RefString* text = nullptr;
    switch (item->type) {
        case VM_TYPE_DOUBLE: out->kind = VMWork::Real; out->r = item->d; return true;
        case VM_TYPE_FLOAT: out->kind = VMWork::Real; out->r = item->f; return true;
        case VM_TYPE_INT: out->kind = VMWork::Int; out->i = item->i; return true;
        case VM_TYPE_LONG: out->kind = VMWork::Long; out->l = item->l; return true;
        // Normalised to 0 or 1. Compute relies on that when it compares two bools with != for xor
        // and when it tests for == 1.
        case VM_TYPE_BOOL: out->kind = VMWork::Bool; out->i = item->i != 0; return true;
        case VM_TYPE_STRING: text = item->s; break;
        case VM_TYPE_VARIABLE: {
            const RValue* v = &item->v;
            switch (RValue_Kind(v)) {
                // A bool held in a variable becomes a Real here, so Compute's Bool rules see typed
                // bool items and not variables. Such a bool can therefore be added or multiplied,
                // while a typed bool can't.
                case VALUE_REAL: case VALUE_BOOL: out->kind = VMWork::Real; out->r = v->real; return true;
                case VALUE_INT32: out->kind = VMWork::Int; out->i = v->v32; return true;
                case VALUE_INT64: out->kind = VMWork::Long; out->l = v->v64; return true;
                case VALUE_STRING: text = v->str; break;
                case VALUE_ARRAY:
                    // mul has its own texts for the bad kinds below, without the handler name and
                    // side marker that the other operators print.
                    if (mul) VM_Error(frame, right ? "illegal array use" : "Variable is malformed");
                    else VM_Error(frame, "%s %s illegal array use", name, SideMark(op, right));
                    return false;
                case VALUE_PTR:
                    if (mul) VM_Error(frame, "illegal pointer use");
                    else VM_Error(frame, "%s %s illegal pointer use", name, SideMark(op, right));
                    return false;
                case VALUE_UNDEFINED:
                    if (mul) VM_Error(frame, "undefined value");
                    else VM_Error(frame, "%s %s undefined value", name, SideMark(op, right));
                    return false;
                // A reference has its own text for neg; for the other operators it falls through
                // and is reported as a malformed variable.
                case VALUE_REF:
                    if (op == VM_OP_NEG) {
                        VM_Error(frame, "DoNeg :1: illegal reference use");
                        return false;
                    }
                    [[fallthrough]];
                default:
                    if (mul) VM_Error(frame, "Variable is malformed");
                    else VM_Error(frame, "%s %s Malformed variable", name, SideMark(op, right));
                    return false;
            }
            break;
        }
        default:
            VM_Error(frame, "%s :: Execution Error", name);
            return false;
    }
    // A text: kept for add and mul, else read as a real.
    if (op == VM_OP_ADD || op == VM_OP_MUL) {
        // add joins texts and mul repeats them, so the text must stay unparsed. It goes into s,
        // the borrowed field; owned is left for a text that Compute makes.
        out->kind = VMWork::String;
        out->s = text;
        return true;
    }
    bool failed = false;
    out->kind = VMWork::Real;
    // The flag brings a failed parse back here, so the error below can name the operator. For sub,
    // for example, a text that reads as 12.5 becomes the Real 12.5.
    out->r = VM_StringToReal(text != nullptr ? text->Text() : "", true, &failed);
    if (failed) {
        // Among texts that can't be read as a number, the right operand of div and rem is marked
        // ":1:"; their left operand and both sides of the other operators get "::".
        const bool rightMark = right && (op == VM_OP_DIV || op == VM_OP_REM);
        VM_Error(frame, "%s %s Execution Engine - Cannot operate on string type", name, rightMark ? ":1:" : "::");
        return false;
    }
    return true;
}

// Bool and String are left out, which makes a typed bool plus a text an execution error in
// Compute.
bool IsNumber(VMWork k) { return k == VMWork::Real || k == VMWork::Int || k == VMWork::Long; }
// A Long beyond 2^53 in magnitude may be rounded here, so mixing it with a Real can lose its low
// digits.
double AsReal(const VMOperand& o) {
    return o.kind == VMWork::Real ? o.r : o.kind == VMWork::Long ? double(o.l) : double(o.i);
}
// A Real loses its fraction towards zero (-2.7 gives -2); NaN and values out of range become
// INT64_MIN through VM_TruncToInt64.
int64_t AsLong(const VMOperand& o) { return o.kind == VMWork::Real ? VM_TruncToInt64(o.r) : o.kind == VMWork::Long ? o.l : o.i; }

// A null record counts as an empty text. The new record belongs to the caller: Compute keeps it in
// owned, and VM_DoBinary then either pushes it or releases it.
RefString* Concat(const RefString* a, const RefString* b) {
    // Lengths the records carry; one copy of each part into the new record.
    const char* left = a != nullptr && a->Text() != nullptr ? a->Text() : "";
    const char* right = b != nullptr && b->Text() != nullptr ? b->Text() : "";
    return RefString::Join(left, a != nullptr ? a->Length() : 0, right, b != nullptr ? b->Length() : 0);
}

// A count of zero or less gives an empty text, as does a NaN count, which arrives as INT64_MIN.
// "ab" with a count of 3 gives "ababab". The text is built in full before the record is made, so
// the cost grows with the count.
RefString* Repeat(const RefString* s, int64_t count) {
    std::string text;
    const char* part = s != nullptr && s->Text() != nullptr ? s->Text() : "";
    for (int64_t n = 0; n < count; ++n) text += part;
    return RefString::Create(text.c_str());
}

// The two-operand typed rules. False when an error stopped the run.
bool Compute(uint32_t word, const VMOperand& a, const VMOperand& b, VMOperand* out, VMExecFrame* frame) {
    // a is the left operand and b the right. The kinds are tested in a fixed order: String, Bool,
    // Real, Long, then Int, and each stage can assume that the earlier kinds are gone. The
    // result's kind follows from the stage, not from the operator alone.
    const uint8_t op = VM_Opcode(word);
    const char* name = HandlerName(op);
    const VMWork ka = a.kind, kb = b.kind;
    auto execError = [&] {
        // The text for sub has no space before its colons, unlike the shared format.
        if (op == VM_OP_SUB) VM_Error(frame, "DoSub:: Execution Error");
        else VM_Error(frame, "%s :: Execution Error", name);
        return false;
    };
    auto divideByZero = [&] {
        VM_Error(frame, "%s :: Divide by zero", name);
        return false;
    };
    out->fromVariable = a.fromVariable || b.fromVariable;

    // Resolve keeps a text for add and mul alone, so under any other operator a String doesn't
    // reach this block.
    if (ka == VMWork::String || kb == VMWork::String) {
        if (op == VM_OP_ADD) {
            if (ka == VMWork::String && kb == VMWork::String) {
                out->kind = VMWork::String;
                out->owned = Concat(a.s, b.s);
                return true;
            }
            // A number may have a text on its right but not on its left: 2 + "3" gives 5, while
            // "3" + 2 stops with an error. The left number's kind decides how the text is parsed
            // and what kind the sum has.
            if (kb != VMWork::String || !IsNumber(ka)) return execError();
            const char* text = b.s != nullptr && b.s->Text() != nullptr ? b.s->Text() : "";
            if (ka == VMWork::Real) {
                out->kind = VMWork::Real;
                out->r = a.r + VM_StringToReal(text, true, nullptr);
            } else if (ka == VMWork::Int) {
                out->kind = VMWork::Int;
                // The text is read as 64 bits and cut to its low 32 before the sum, so
                // "4294967297" adds 1. Unsigned arithmetic makes an overflow wrap instead of being
                // undefined.
                out->i = int32_t(uint32_t(a.i) + uint32_t(VM_StringToInt64(text, true, nullptr)));
            } else {
                out->kind = VMWork::Long;
                out->l = int64_t(uint64_t(a.l) + uint64_t(VM_StringToInt64(text, true, nullptr)));
            }
            // The parses above were given no flag, so a failure they raised is seen through the
            // frame.
            return !frame->failed;
        }
        // The count must be on the left and the text on the right, and a Long count is refused. A
        // real count is truncated: 2.9 * "ab" gives "abab".
        if (op == VM_OP_MUL && kb == VMWork::String && (ka == VMWork::Real || ka == VMWork::Int)) {
            out->kind = VMWork::String;
            out->owned = Repeat(b.s, ka == VMWork::Real ? VM_TruncToInt64(a.r) : a.i);
            return true;
        }
        return execError();
    }

    // Typed bools take part in logic, not arithmetic. Two of them give a Bool for and, or and xor;
    // one with a Real is accepted for and and or; other mixes, such as a bool with an int, are
    // errors.
    if (ka == VMWork::Bool || kb == VMWork::Bool) {
        const bool logical = op == VM_OP_AND || op == VM_OP_OR || op == VM_OP_XOR;
        if (logical && ka == VMWork::Bool && kb == VMWork::Bool) {
            out->kind = VMWork::Bool;
            out->i = op == VM_OP_AND ? (a.i && b.i) : op == VM_OP_OR ? (a.i || b.i) : (a.i != b.i);
            return true;
        }
        const bool mixed = (ka == VMWork::Real && kb == VMWork::Bool) || (ka == VMWork::Bool && kb == VMWork::Real);
        if ((op == VM_OP_AND || op == VM_OP_OR) && mixed) {
            out->kind = VMWork::Real;
            // The bool counts as 0 or 1 and the real is truncated, then the bits are combined: 6.0
            // or true gives 7.0, and 6.0 and true gives 0.0.
            const int64_t x = ka == VMWork::Bool ? int64_t(a.i == 1) : VM_TruncToInt64(a.r);
            const int64_t y = kb == VMWork::Bool ? int64_t(b.i == 1) : VM_TruncToInt64(b.r);
            out->r = double(op == VM_OP_AND ? (x & y) : (x | y));
            return true;
        }
        return execError();
    }

    // One Real makes the whole operation real; without a Real, one Long makes it 64-bit. Int with
    // Int is what remains at the end.
    const bool real = ka == VMWork::Real || kb == VMWork::Real;
    const bool isLong = !real && (ka == VMWork::Long || kb == VMWork::Long);
    if (real) {
        out->kind = VMWork::Real;
        const double x = AsReal(a), y = AsReal(b);
        const int64_t lx = AsLong(a), ly = AsLong(b);
        switch (op) {
            case VM_OP_ADD: out->r = x + y; return true;
            case VM_OP_SUB: out->r = x - y; return true;
            case VM_OP_MUL: out->r = x * y; return true;
            // No zero test here: a real division follows IEEE rules, so 1.0 / 0 gives infinity and
            // 0.0 / 0 gives NaN, whereas the Long and Int stages stop with an error.
            case VM_OP_DIV: out->r = x / y; return true;
            case VM_OP_REM: {
                // A real divisor counts as zero when the low 32 bits of its truncated value are
                // zero, so 0.5 and 4294967296.0 both stop the run. An Int or Long divisor is
                // tested in full.
                const bool zero = kb == VMWork::Real ? int32_t(uint32_t(uint64_t(ly))) == 0 : ly == 0;
                if (zero || ly == 0) return divideByZero();
                out->r = double(VM_DivInt64(lx, ly));
                return true;
            }
            case VM_OP_MOD:
                // A real divisor is compared with a small limit instead of exact zero; an integer
                // divisor has to be exactly zero to be refused.
                if (kb == VMWork::Real ? std::fabs(y) < kModZeroDivisor : ly == 0) return divideByZero();
                out->r = Real_Mod(x, y);
                return true;
            case VM_OP_AND: out->r = double(lx & ly); return true;
            case VM_OP_OR: out->r = double(lx | ly); return true;
            case VM_OP_XOR: out->r = double(lx ^ ly); return true;
            case VM_OP_SHL:
                // The left operand sets the width even though the result is real. An Int 1 shifted
                // by 33.0 uses 33 & 31 = 1 and gives 2.0; a Real or Long 1 uses 33 & 63 = 33 and
                // gives 2^33.
                if (ka == VMWork::Int) out->r = double(int32_t(uint32_t(a.i) << (ly & 31)));
                else out->r = double(int64_t(uint64_t(lx) << (ly & 63)));
                return true;
            case VM_OP_SHR: {
                // With this bit set, the top bit of the result is cleared after a sign-extending
                // shift. That isn't a zero-filling shift: for the Int -8 shifted by 2, the shift
                // gives -2 and the mask 0x7FFFFFFE.
                const bool mask = (word & 0x8000u) != 0;
                if (ka == VMWork::Int) {
                    int32_t v = a.i >> (ly & 31);
                    if (mask) v &= 0x7FFFFFFF;
                    out->r = double(v);
                } else {
                    int64_t v = lx >> (ly & 63);
                    if (mask) v &= INT64_MAX;
                    // The 64-bit result is converted as unsigned, so a negative one without the
                    // mask becomes a large positive real; the Int branch above keeps its sign.
                    out->r = double(uint64_t(v));
                }
                return true;
            }
            default: return execError();
        }
    }
    if (isLong) {
        out->kind = VMWork::Long;
        const int64_t x = AsLong(a), y = AsLong(b);
        switch (op) {
            // add, sub and mul go through unsigned types so that overflow wraps, since signed
            // overflow is undefined in C++.
            case VM_OP_ADD: out->l = int64_t(uint64_t(x) + uint64_t(y)); return true;
            case VM_OP_SUB: out->l = int64_t(uint64_t(x) - uint64_t(y)); return true;
            case VM_OP_MUL: out->l = int64_t(uint64_t(x) * uint64_t(y)); return true;
            // div and rem share one result, the quotient truncated towards zero: 7 rem 2 gives 3,
            // not 1. The remainder comes from mod.
            case VM_OP_DIV: case VM_OP_REM:
                if (y == 0) return divideByZero();
                out->l = VM_DivInt64(x, y);
                return true;
            case VM_OP_MOD:
                if (y == 0) return divideByZero();
                // The smallest value % -1 overflows in C++, though the remainder by -1 is 0 for
                // any x. Otherwise the sign follows the dividend: -7 mod 3 gives -1.
                out->l = y == -1 ? 0 : x % y;
                return true;
            case VM_OP_AND: out->l = x & y; return true;
            case VM_OP_OR: out->l = x | y; return true;
            case VM_OP_XOR: out->l = x ^ y; return true;
            case VM_OP_SHL: out->l = int64_t(uint64_t(x) << (y & 63)); return true;
            case VM_OP_SHR:
                out->l = x >> (y & 63);
                if (word & 0x8000u) out->l &= INT64_MAX;
                return true;
            default: return execError();
        }
    }
    // Both operands are Int by now, so i can be read directly without AsLong.
    out->kind = VMWork::Int;
    const int32_t x = a.i, y = b.i;
    switch (op) {
        case VM_OP_ADD: out->i = int32_t(uint32_t(x) + uint32_t(y)); return true;
        case VM_OP_SUB: out->i = int32_t(uint32_t(x) - uint32_t(y)); return true;
        case VM_OP_MUL: out->i = int32_t(uint32_t(x) * uint32_t(y)); return true;
        case VM_OP_DIV: case VM_OP_REM:
            if (y == 0) return divideByZero();
            // The quotient 2147483648 doesn't fit in 32 bits, so the smallest value divided by -1
            // gives itself back, as a wrapping negation would.
            out->i = (x == INT32_MIN && y == -1) ? INT32_MIN : x / y;
            return true;
        case VM_OP_MOD:
            if (y == 0) return divideByZero();
            out->i = y == -1 ? 0 : x % y;
            return true;
        case VM_OP_AND: out->i = x & y; return true;
        case VM_OP_OR: out->i = x | y; return true;
        case VM_OP_XOR: out->i = x ^ y; return true;
        // The count is taken modulo 32, so it can't reach the width of the type, which would be
        // undefined; a count of 32 leaves x unchanged.
        case VM_OP_SHL: out->i = int32_t(uint32_t(x) << (y & 31)); return true;
        case VM_OP_SHR:
            out->i = x >> (y & 31);
            if (word & 0x8000u) out->i &= 0x7FFFFFFF;
            return true;
        default: return execError();
    }
}

// True when the word's mode selects the script-language rules.
bool UsesScriptRules(uint32_t word) {
    // Mode 0 means the typed rules for all operators. Otherwise the opcode decides which modes
    // leave them, and the rest stay with Resolve and Compute.
    const uint32_t mode = VM_Mode(word);
    if (mode == 0) return false;
    switch (VM_Opcode(word)) {
        // rem has no script form here: it uses the typed rules in any mode.
        case VM_OP_REM: return false;
        // Mode 1 selects the script rules for this group; neg accepts mode 2 as well.
        case VM_OP_SUB: case VM_OP_MUL: case VM_OP_DIV: case VM_OP_MOD: case VM_OP_NEG: return mode == 1 || (VM_Opcode(word) == VM_OP_NEG && mode == 2);
        case VM_OP_ADD: return mode == 1 || mode == 2;
        case VM_OP_NOT: return mode == 1 || mode == 2;
        // and, or, xor, shl and shr take the script rules in any mode other than 0.
        default: return true;
    }
}

}  // namespace

// Casting NaN or an out-of-range double to an integer is undefined in C++, so those give
// INT64_MIN. The bounds differ on purpose in their comparison: 2^63 itself doesn't fit, but -2^63
// does.
int64_t VM_TruncToInt64(double d) {
    if (std::isnan(d)) return INT64_MIN;
    if (d >= 9223372036854775808.0 || d < -9223372036854775808.0) return INT64_MIN;
    return int64_t(d);
}

// The divisor must already be known not to be zero; Compute tests it before each call. The pair
// that would overflow returns INT64_MIN.
int64_t VM_DivInt64(int64_t x, int64_t y) { return (x == INT64_MIN && y == -1) ? INT64_MIN : x / y; }

// Puts a finished result on the stack, as a variable or as a typed item depending on fromVariable.
// For a String it uses owned, so the operand must hold a text made for the result, not one
// borrowed in s; the stack item takes over that reference and the caller must not release it.
void VM_PushOperand(VMExecFrame* frame, const VMOperand& result) {
    VMItem item;
    if (result.fromVariable) {
        item.type = VM_TYPE_VARIABLE;
        switch (result.kind) {
            case VMWork::Real: RValue_InitReal(&item.v, result.r); break;
            case VMWork::Int: RValue_InitInt32(&item.v, result.i); break;
            case VMWork::Long: RValue_InitInt64(&item.v, result.l); break;
            case VMWork::Bool: RValue_InitBool(&item.v, uint8_t(result.i != 0)); break;
            case VMWork::String:
                item.v.str = result.owned;
                item.v.flags = 0;
                item.v.kind = VALUE_STRING;
                break;
        }
    } else {
        switch (result.kind) {
            // A real result is pushed as a double even if both operands were floats, because
            // Resolve widened them.
            case VMWork::Real: item.type = VM_TYPE_DOUBLE; item.d = result.r; break;
            case VMWork::Int: item.type = VM_TYPE_INT; item.i = result.i; break;
            case VMWork::Long: item.type = VM_TYPE_LONG; item.l = result.l; break;
            case VMWork::Bool: item.type = VM_TYPE_BOOL; item.i = result.i != 0; break;
            case VMWork::String: item.type = VM_TYPE_STRING; item.s = result.owned; break;
        }
    }
    frame->stack.Push(item);
}

namespace {

// A plain real operand: a real item or a variable holding a real.
inline bool PlainReal(const VMItem& item, double* out, bool* fromVariable) {
    // Float items, ints and bools are refused and go to the general rules. The fromVariable flag
    // is only ever raised, never cleared, so one flag can be passed for both operands and ends up
    // true if either was a variable.
    if (item.type == VM_TYPE_DOUBLE) {
        *out = item.d;
        return true;
    }
    if (item.type == VM_TYPE_VARIABLE && RValue_Kind(&item.v) == VALUE_REAL) {
        *out = item.v.real;
        *fromVariable = true;
        return true;
    }
    return false;
}

// add, sub, mul and div of two plain reals (the typed rules give the plain
// IEEE result there); false when the operands need the general rules.
inline bool RealArithmetic(uint8_t op, const VMItem& left, const VMItem& right, VMExecFrame* frame) {
    double x, y;
    bool variable = false;
    // Returning false changes neither the items nor the stack, so the caller can go on to Resolve
    // with the same operands.
    if (!PlainReal(left, &x, &variable) || !PlainReal(right, &y, &variable)) return false;
    double r;
    switch (op) {
        case VM_OP_ADD: r = x + y; break;
        case VM_OP_SUB: r = x - y; break;
        case VM_OP_MUL: r = x * y; break;
        case VM_OP_DIV: r = x / y; break;
        // Other operators need truncation or a zero test, which Compute does.
        default: return false;
    }
    if (!variable) {
        frame->stack.PushReal(r);
        return true;
    }
    VMItem item;
    item.type = VM_TYPE_VARIABLE;
    RValue_InitReal(&item.v, r);
    frame->stack.Push(item);
    return true;
}

}  // namespace

// Tries the cheapest way first: script rules if the mode asks for them, then two reals in place on
// the stack, then popped reals, and last Resolve and Compute. False means that the run was stopped
// and no result was pushed.
bool VM_DoBinary(uint32_t word, VMExecFrame* frame) {
    const uint8_t op = VM_Opcode(word);
    if (VM_Mode(word) != 0 && UsesScriptRules(word)) return VM_ScriptBinary(word, frame);
    if (op == VM_OP_ADD || op == VM_OP_SUB || op == VM_OP_MUL || op == VM_OP_DIV) {
        // Two plain reals: computed where they lie on the stack.
        double x, y;
        bool variable = false;
        // The word's first type describes the right operand, on top of the stack, and the second
        // the left one below it. When this returns false, both items must still be on the stack,
        // as the pops below take them.
        if (frame->stack.PeekRealPair(VM_Type2(word), VM_Type1(word), &x, &y, &variable)) {
            const double r = op == VM_OP_ADD ? x + y : op == VM_OP_SUB ? x - y : op == VM_OP_MUL ? x * y : x / y;
            frame->stack.ReplacePairWithReal(r, variable);
            return true;
        }
    }
    // Both items live until the function returns, because the operands made from them may still
    // point to their texts while Compute runs.
    VMItem right, left;
    VMItemsRelease release{&right, &left};
    // The right operand was pushed last, so it comes off first; swapping the pops would turn a - b
    // into b - a.
    if (!VM_PopTyped(frame, VM_Type1(word), &right)) return false;
    if (!VM_PopTyped(frame, VM_Type2(word), &left)) return false;
    if (RealArithmetic(op, left, right, frame)) return true;
    VMOperand a, b, result;
    // The right operand is resolved first, so if both are unusable, its error is the one reported.
    // && keeps Compute from running on an operand that failed.
    const bool ok = Resolve(op, true, &right, &b, frame) && Resolve(op, false, &left, &a, frame) &&
                    Compute(word, a, b, &result, frame);
    // A text may have been made before the failure showed; as it won't reach the stack, its
    // reference is released here.
    if (!ok || frame->failed) {
        if (result.owned != nullptr) RefString::Release(result.owned);
        return false;
    }
    VM_PushOperand(frame, result);
    return true;
}

// Handles neg and not. Unlike the binary form, it works on the item directly and calls Resolve
// merely for kinds that have no numeric reading.
bool VM_DoUnary(uint32_t word, VMExecFrame* frame) {
    const uint8_t op = VM_Opcode(word);
    if (UsesScriptRules(word)) return VM_ScriptUnary(word, frame);
    VMItem item;
    VMItemsRelease release{&item};
    if (!VM_PopTyped(frame, VM_Type1(word), &item)) return false;
    const bool neg = op == VM_OP_NEG;
    VMItem out;
    // The result keeps the operand's type unless a case below changes it, so a float stays a float
    // here.
    out.type = item.type;
    bool ok = true;
    switch (item.type) {
        // not truncates first and then flips the bits: 5.7 becomes 5, then -6.0.
        case VM_TYPE_DOUBLE: out.d = neg ? -item.d : double(~VM_TruncToInt64(item.d)); break;
        case VM_TYPE_FLOAT: out.f = neg ? -item.f : float(~int32_t(VM_TruncToInt64(item.f))); break;
        // Subtracting from an unsigned zero lets the smallest value negate to itself without
        // undefined overflow.
        case VM_TYPE_INT: out.i = neg ? int32_t(0u - uint32_t(item.i)) : ~item.i; break;
        case VM_TYPE_LONG: out.l = neg ? int64_t(0ull - uint64_t(item.l)) : ~item.l; break;
        case VM_TYPE_BOOL:
            if (neg) {
                // A negated bool needs a number to hold it, so 1 becomes the int -1; not stays a
                // bool and flips it logically instead of bitwise.
                out.type = VM_TYPE_INT;
                out.i = -item.i;
            } else {
                out.i = item.i == 0 ? 1 : 0;
            }
            break;
        case VM_TYPE_STRING: case VM_TYPE_VARIABLE: {
            const RValue* v = item.type == VM_TYPE_VARIABLE ? &item.v : nullptr;
            const uint32_t kind = v != nullptr ? RValue_Kind(v) : VALUE_STRING;
            // A typed string also gives a variable, holding the real it was read as.
            out.type = VM_TYPE_VARIABLE;
            if (kind == VALUE_REAL || kind == VALUE_BOOL) {
                // The whole value is copied first to keep its kind, then its number is replaced;
                // these kinds hold no reference that would need counting.
                out.v = *v;
                out.v.real = neg ? -v->real : double(~VM_TruncToInt64(v->real));
            } else if (kind == VALUE_INT32) {
                RValue_InitInt32(&out.v, neg ? int32_t(0u - uint32_t(v->v32)) : ~v->v32);
            } else if (kind == VALUE_INT64) {
                RValue_InitInt64(&out.v, neg ? int64_t(0ull - uint64_t(v->v64)) : ~v->v64);
            } else if (kind == VALUE_STRING) {
                const RefString* s = v != nullptr ? v->str : item.s;
                const double d = VM_StringToReal(s != nullptr && s->Text() != nullptr ? s->Text() : "", true, nullptr);
                if (frame->failed) {
                    ok = false;
                    break;
                }
                RValue_InitReal(&out.v, neg ? -d : double(~VM_TruncToInt64(d)));
            } else {
                // Called for its error texts: arrays, pointers, undefined values and references
                // are reported there, and the operand itself is not used.
                VMOperand unused;
                ok = Resolve(op, true, &item, &unused, frame);
                if (ok) {
                    VM_Error(frame, "%s %s Malformed variable", HandlerName(op), SideMark(op, true));
                    ok = false;
                }
            }
            break;
        }
        default:
            VM_Error(frame, "%s :: Execution Error", HandlerName(op));
            ok = false;
    }
    VMItem_Release(&item);
    // On failure nothing is pushed. out has nothing to release either, since the cases above put
    // numbers in it and no texts.
    if (!ok || frame->failed) return false;
    frame->stack.Push(out);
    return true;
}
