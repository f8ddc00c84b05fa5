// Script-language rules of the two-operand operators, neg and not (the
// word's mode bits choose them): operands are read whole into values and go
// through the object model's ToPrimitive, ToNumber, ToInt32 and ToString.
// An unset operand is thrown as a reference error and a failed conversion
// as a type error; both are script errors that a try block can catch.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/code/bytecode.h"
#include "engine/code/script_value.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_internal.h"
#include "engine/code/vm/vm_ops_script.h"
#include "engine/core/real_mod.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_number.h"
#include "engine/value/text.h"

namespace {

// Carries out the script-language operators by popping the operands, copying them into CValues and
// converting them with the object model before computing. VM_ScriptBinary rejects unset operands,
// then sends `add` in mode 1 to AddValues, the 32-bit operators through integer conversions, and
// the rest through doubles. VM_ScriptUnary follows the same path for a single operand. Conversions
// run left before right and stop at the first failure, which matters because converting an object
// can run script code. Numeric results are pushed as real variables, even those of the bit
// operators.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// ToPrimitive without a hint (`add`): a Date asks toString first, anything else valueOf.
constexpr int kNoHint = -1;

// The texts of a two-operand operator: unset left / right, failed left / right.
struct OperatorTexts {
    // The unset texts go into reference errors raised before any conversion; the fail texts go
    // with a conversion's status to VM_ScriptConversionFailed.
    const char* unsetLeft;
    const char* unsetRight;
    const char* failLeft;
    const char* failRight;
};

// The operators whose failed conversions have no text of their own report
// the text their typed rules give for an operand that is no number.
OperatorTexts TextsOf(uint8_t op, uint32_t mode) {
    // The texts are string literals, so the returned pointers stay valid for the whole run.
    switch (op) {
        case VM_OP_ADD:
            // Mode 2 of `add` is the numeric form, which never concatenates, and it has messages
            // of its own.
            if (mode == 2)
                return {"could not find variable before '+'", "could not find variable after '+'",
                        "Could not convert left-hand-side of add operator to a number # 2",
                        "Could not convert right-hand-side of add operator to a number # 2"};
            return {"could not find variable before '+' operator", "could not find variable after '+' operator",
                    "Could not convert left-hand-side of add operator to a number",
                    "Could not convert right-hand-side of add operator to a number"};
        case VM_OP_SUB:
            return {"could not find variable before '-'", "could not find variable after '-'",
                    "Could not convert left-hand-side of subtraction operator to a number",
                    "Could not convert right-hand-side of subtraction operator to a number"};
        case VM_OP_MUL:
            return {"could not find lhs variable on multiply", "could not find lhs variable on multiply",
                    "Could not convert left-hand-side of '*' operator to a number",
                    "Could not convert right-hand-side of '*' operator to a number"};
        case VM_OP_DIV:
            return {"could not find lhs variable on div", "could not find lhs variable on div",
                    "DoDiv :: Execution Engine - Cannot operate on string type",
                    "DoDiv :1: Execution Engine - Cannot operate on string type"};
        case VM_OP_MOD:
            return {"could not find lhs variable on mod", "could not find lhs variable on mod",
                    "Could not convert left-hand-side of '%' operator to a number",
                    "Could not convert right-hand-side of '%' operator to a number"};
        case VM_OP_AND:
            return {"could not find variable before '&'", "could not find variable after '&'",
                    "DoAnd :: Execution Engine - Cannot operate on string type",
                    "DoAnd :: Execution Engine - Cannot operate on string type"};
        case VM_OP_OR:
            return {"could not find variable before '|'", "could not find variable after '|'",
                    "DoOr - could not convert lhs expr to a number", "DoOr - could not convert rhs expr to a number"};
        case VM_OP_XOR:
            return {"could not find variable before '^'", "could not find variable after '^'",
                    "DoXor - could not convert lhs expr to a number", "DoXor - could not convert rhs expr to a number"};
        case VM_OP_SHL:
            return {"could not find variable before '<<'", "could not find variable after '<<'",
                    "DoShl :: Execution Engine - Cannot operate on string type",
                    "DoShl :: Execution Engine - Cannot operate on string type"};
        // Any opcode not listed above gets the shift texts as well.
        default:  // VM_OP_SHR
            return {"could not find variable before '>>'", "could not find variable after '>>'",
                    "DoShr :: Execution Engine - Cannot operate on string type",
                    "DoShr :: Execution Engine - Cannot operate on string type"};
    }
}

// add mode 1: ToPrimitive both; a string on either side concatenates the
// texts, else the numbers are added.
bool AddValues(const CValue& left, const CValue& right, const OperatorTexts& texts, VMExecFrame* frame) {
    // Both operands become primitives before the choice between joining and adding, because an
    // object may turn into either a string or a number. The CValues release what they hold on
    // every return path.
    CValue a, b;
    int status = F_JS_ToPrimitive(a.raw(), left.raw(), kNoHint);
    if (status != JS_STATUS_OK)
        return VM_ScriptConversionFailed(frame, status, "Could not convert left-hand-side of add operator to a primitive");
    status = F_JS_ToPrimitive(b.raw(), right.raw(), kNoHint);
    if (status != JS_STATUS_OK)
        return VM_ScriptConversionFailed(frame, status, "Could not convert right-hand-side of add operator to a primitive");
    // One string is enough to switch to text: 1 + "2" gives "12", while 1 + 2 gives 3.
    if (RValue_Kind(a.raw()) == VALUE_STRING || RValue_Kind(b.raw()) == VALUE_STRING) {
        CValue x, y;
        // Starting from unset lets the kind checks below tell whether the conversion really
        // delivered a string.
        RValue_InitUnset(x.raw());
        RValue_InitUnset(y.raw());
        if ((status = JS_ToString(x.raw(), a.raw())) != JS_STATUS_OK || RValue_Kind(x.raw()) != VALUE_STRING)
            return VM_ScriptConversionFailed(frame, status, "Could not convert left-hand-side of add operator to a primitive");
        if ((status = JS_ToString(y.raw(), b.raw())) != JS_STATUS_OK || RValue_Kind(y.raw()) != VALUE_STRING)
            return VM_ScriptConversionFailed(frame, status, "Could not convert right-hand-side of add operator to a primitive");
        const RefString* s = x.raw()->str;
        const RefString* t = y.raw()->str;
        // A null string or null text joins as empty.
        const char* sx = s != nullptr && s->Text() != nullptr ? s->Text() : "";
        const char* sy = t != nullptr && t->Text() != nullptr ? t->Text() : "";
        RValue v;
        // The lengths come from the strings themselves rather than from a scan for the terminator.
        v.str = RefString::Join(sx, s != nullptr ? s->Length() : 0, sy, t != nullptr ? t->Length() : 0);
        v.flags = 0;
        v.kind = VALUE_STRING;
        // No release of v follows the push; only the CValue operands and their text forms are
        // cleaned up here.
        frame->stack.PushVariable(v);
        return true;
    }
    double x = 0, y = 0;
    // Neither primitive is a string at this point, yet the number conversion can still fail, so
    // the status is checked for both sides.
    if ((status = VM_ScriptNumberOf(a.raw(), &x)) != JS_STATUS_OK) return VM_ScriptConversionFailed(frame, status, texts.failLeft);
    if ((status = VM_ScriptNumberOf(b.raw(), &y)) != JS_STATUS_OK) return VM_ScriptConversionFailed(frame, status, texts.failRight);
    VM_ScriptPushReal(frame, x + y);
    return true;
}

// mod mode 1: the remainder of the language's % operator.
double ScriptRemainder(double x, double y) {
    // These cases have no remainder and give NaN; the test y == 0 also catches negative zero.
    if (std::isnan(x) || std::isnan(y) || std::isinf(x) || y == 0) return kNaN;
    // A finite x is its own remainder by an infinite divisor (5 % infinity is 5), and returning a
    // zero x unchanged keeps the sign of negative zero.
    if (std::isinf(y) || x == 0) return x;
    // Both arguments are finite and non-zero here, so Real_Mod does not have to deal with the
    // special cases.
    return Real_Mod(x, y);
}

}  // namespace

bool VM_ScriptBinary(uint32_t word, VMExecFrame* frame) {
    const uint8_t op = VM_Opcode(word);
    const uint32_t mode = VM_Mode(word);
    VMItem rightItem, leftItem;
    // Covers the early returns, including a failed second pop. It runs again after the explicit
    // releases below, so it relies on VMItem_Release accepting an item that was already released.
    VMItemsRelease release{&rightItem, &leftItem};
    // The right operand was pushed last and comes off first.
    if (!VM_PopTyped(frame, VM_Type1(word), &rightItem)) return false;
    if (!VM_PopTyped(frame, VM_Type2(word), &leftItem)) return false;
    // These are retained copies, so the items can be released straight away and the conversions
    // below work on the CValues alone.
    const CValue left = VM_ScriptReadItem(leftItem);
    const CValue right = VM_ScriptReadItem(rightItem);
    VMItem_Release(&rightItem);
    VMItem_Release(&leftItem);
    const OperatorTexts texts = TextsOf(op, mode);
    // The left side is checked first, so when both are unset the error names the left one.
    if (VM_ScriptIsUnset(left)) return VM_ScriptReferenceError(frame, texts.unsetLeft);
    if (VM_ScriptIsUnset(right)) return VM_ScriptReferenceError(frame, texts.unsetRight);
    // In any other mode `add` continues to the numeric path at the end and never joins text.
    if (op == VM_OP_ADD && mode == 1) return AddValues(left, right, texts, frame);

    int status;
    // Bit 15 of the word separates the two right shifts: clear means the signed shift handled
    // here, set means the unsigned one further down.
    if (op == VM_OP_AND || op == VM_OP_OR || op == VM_OP_XOR || op == VM_OP_SHL ||
        (op == VM_OP_SHR && (word & 0x8000u) == 0)) {
        int32_t x = 0;
        if ((status = VM_ScriptInt32Of(left.raw(), &x)) != JS_STATUS_OK) return VM_ScriptConversionFailed(frame, status, texts.failLeft);
        double r = 0;
        if (op == VM_OP_SHR) {
            uint32_t count = 0;
            if ((status = VM_ScriptUint32Of(right.raw(), &count)) != JS_STATUS_OK)
                return VM_ScriptConversionFailed(frame, status, texts.failRight);
            // Just the low five bits of the count matter, so a shift by 33 is a shift by 1. The
            // signed operand keeps its sign: -8 >> 1 is -4.
            r = double(x >> (count & 31));
        } else {
            int32_t y = 0;
            if ((status = VM_ScriptInt32Of(right.raw(), &y)) != JS_STATUS_OK)
                return VM_ScriptConversionFailed(frame, status, texts.failRight);
            switch (op) {
                case VM_OP_AND: r = double(x & y); break;
                case VM_OP_OR: r = double(x | y); break;
                case VM_OP_XOR: r = double(x ^ y); break;
                // The shift is done on an unsigned value because shifting into or past the sign
                // bit of a signed one can be undefined. 1 << 31 becomes 0x80000000 and reads back
                // as -2147483648.
                default: r = double(int32_t(uint32_t(x) << (uint32_t(y) & 31))); break;
            }
        }
        VM_ScriptPushReal(frame, r);
        return true;
    }
    // -1 converts to 4294967295 here, so shifting it by 28 gives 15, where the signed shift would
    // give -1. Going through double keeps results above the int32 range positive.
    if (op == VM_OP_SHR) {  // bit 15 set: a logical shift of the unsigned value
        uint32_t x = 0, count = 0;
        if ((status = VM_ScriptUint32Of(left.raw(), &x)) != JS_STATUS_OK) return VM_ScriptConversionFailed(frame, status, texts.failLeft);
        if ((status = VM_ScriptUint32Of(right.raw(), &count)) != JS_STATUS_OK)
            return VM_ScriptConversionFailed(frame, status, texts.failRight);
        VM_ScriptPushReal(frame, double(x >> (count & 31)));
        return true;
    }
    // The remaining operators need plain numbers; the left conversion must succeed before the
    // right one is tried.
    double x = 0, y = 0;
    if ((status = VM_ScriptNumberOf(left.raw(), &x)) != JS_STATUS_OK) return VM_ScriptConversionFailed(frame, status, texts.failLeft);
    if ((status = VM_ScriptNumberOf(right.raw(), &y)) != JS_STATUS_OK) return VM_ScriptConversionFailed(frame, status, texts.failRight);
    double r = 0;
    switch (op) {
        case VM_OP_ADD: r = x + y; break;
        case VM_OP_SUB: r = x - y; break;
        case VM_OP_MUL: r = x * y; break;
        // A zero divisor needs no check: floating-point division gives an infinity, or NaN for 0 /
        // 0.
        case VM_OP_DIV: r = x / y; break;
        default: r = ScriptRemainder(x, y); break;  // VM_OP_MOD
    }
    VM_ScriptPushReal(frame, r);
    return true;
}

// Opcode and mode together select one of four operations. For neg, mode 1 changes the sign and any
// other mode pushes the converted number as it is; for other opcodes, mode 1 is the logical not
// and any other mode the bitwise one.
bool VM_ScriptUnary(uint32_t word, VMExecFrame* frame) {
    const bool neg = VM_Opcode(word) == VM_OP_NEG;
    const uint32_t mode = VM_Mode(word);
    VMItem item;
    VMItemsRelease release{&item};
    if (!VM_PopTyped(frame, VM_Type1(word), &item)) return false;
    const CValue value = VM_ScriptReadItem(item);
    VMItem_Release(&item);
    // Checked before any operation, so even the logical not of an unset variable raises a
    // reference error instead of giving true.
    if (VM_ScriptIsUnset(value)) {
        const char* text = neg ? (mode == 1 ? "could not find lhs variable in unary-"
                                            : "could not find lhs variable in unary - #2")
                               : (mode == 1 ? "could not find lhs variable in logical not"
                                            : "could not find lhs variable in binary not");
        return VM_ScriptReferenceError(frame, text);
    }
    if (!neg && mode == 1) {
        // The truth conversion returns no status, so this path cannot report a conversion failure.
        // It is also the one path here that pushes a boolean item.
        VM_ScriptPushBool(frame, !JS_ToBoolean(value.raw()));
        return true;
    }
    int status;
    if (!neg) {
        int32_t x = 0;
        if ((status = VM_ScriptInt32Of(value.raw(), &x)) != JS_STATUS_OK)
            return VM_ScriptConversionFailed(frame, status, "Unary ~ could not convert expr to a number");
        // The operand is first reduced to 32 bits and the result is pushed as a real: ~5 gives -6.
        VM_ScriptPushReal(frame, double(~x));
        return true;
    }
    double x = 0;
    if ((status = VM_ScriptNumberOf(value.raw(), &x)) != JS_STATUS_OK)
        return VM_ScriptConversionFailed(frame, status, "DoNeg :1: Execution Engine - Cannot operate on string type");
    // NaN is passed on without touching its sign. Zero is negated like any other number and
    // becomes negative zero.
    VM_ScriptPushReal(frame, mode == 1 && !std::isnan(x) ? -x : x);
    return true;
}
