// Script-language rules of the operator, comparison and conversion
// instructions (the word's mode bits choose them): operands are read whole
// into values and go through the object model's ToPrimitive, ToNumber,
// ToInt32, ToString and comparison rules. An unset operand is thrown as a
// reference error and a failed conversion as a type error; both are script
// errors that a try block can catch.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/code/bytecode.h"
#include "engine/code/script_value.h"
#include "engine/code/vm_interp.h"
#include "engine/code/vm_ops_internal.h"
#include "engine/value/js_call.h"
#include "engine/value/js_compare.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_number.h"
#include "engine/value/js_object.h"
#include "engine/value/text.h"

namespace {

// Carries out the script-mode binary, unary, comparison and conversion instructions through four
// handlers that share one pattern. A handler pops typed items, turns them into values with
// ReadItem, releases the items, rejects unset operands, converts what is left through the JS_
// functions and pushes one result. The conversion helpers hand back a status instead of raising,
// and ConversionFailed then chooses between a new type error and stopping for an exception already
// pending. Error paths return false with no result pushed, so a handler can return a helper's
// answer directly. Arithmetic and bitwise results leave as real variables, truth values as raw
// bool items.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// ToPrimitive without a hint (`add`): a Date asks toString first, anything else valueOf.
constexpr int kNoHint = -1;

// A popped item read as a value (a retained copy; the item keeps its own).
CValue ReadItem(const VMItem& item) {
    CValue out;
    RValue* v = out.raw();
    switch (item.type) {
        case VM_TYPE_DOUBLE: RValue_InitReal(v, item.d); break;
        case VM_TYPE_FLOAT: RValue_InitReal(v, item.f); break;
        case VM_TYPE_INT: RValue_InitInt32(v, item.i); break;
        case VM_TYPE_LONG: RValue_InitInt64(v, item.l); break;
        // Any nonzero integer in a bool item becomes exactly 1, so later code can rely on 0 or 1.
        case VM_TYPE_BOOL: RValue_InitBool(v, uint8_t(item.i != 0)); break;
        case VM_TYPE_STRING:
            // A string item may carry a null pointer; it reads as the empty string, so the rest of
            // the code sees an ordinary string value.
            if (item.s == nullptr) {
                RValue_SetString(v, "");
                break;
            }
            // The item and the value each give up a reference of their own later, so the shared
            // text needs this extra count before the pointer is stored.
            item.s->AddRef();
            v->str = item.s;
            v->flags = 0;
            v->kind = VALUE_STRING;
            break;
        case VM_TYPE_VARIABLE: RValue_CopyConstruct(v, &item.v); break;
        default: break;
    }
    return out;
}

// Unset means a variable that could not be found. An undefined value is not unset: it passes this
// test and goes on to the conversions, where ToNumber makes it NaN.
bool IsUnset(const CValue& v) { return RValue_Kind(v.raw()) == VALUE_UNSET; }

// Raises a script error. When the throw comes back (nothing took it and its
// report did not end the run by throwing) the run stops here.
bool Raise(VMExecFrame* frame, void (*thrower)(const char*), const char* message) {
    // If the throw leaves through a C++ exception, the two lines below do not run. If it returns,
    // the frame must be stopped here, or the interpreter would carry on without the result that
    // was due.
    thrower(message);
    VM_StopRun(frame);
    return false;
}
bool ReferenceError(VMExecFrame* frame, const char* message) { return Raise(frame, JS_ThrowReferenceError, message); }
bool TypeError(VMExecFrame* frame, const char* message) { return Raise(frame, JS_ThrowTypeError, message); }

// A conversion that reported its own failure or left an exception pending:
// the run stops.
bool Stopped(VMExecFrame* frame) {
    // Raises nothing, because the failing call has already reported or left its exception; a
    // second throw would add another error for the same failure.
    VM_StopRun(frame);
    return false;
}

// ToNumber as a double (a hexadecimal int64 result read as its double).
int NumberOf(const RValue* value, double* out) {
    RValue n;
    // Gives n a defined real value before the call, so reading it afterwards is valid even if the
    // conversion wrote nothing.
    RValue_InitReal(&n, kNaN);
    // On a failure the caller's *out stays as it was, so the status has to be checked before the
    // number is used.
    const int status = JS_ToNumber(&n, value, false);
    if (status != JS_STATUS_OK) return status;
    *out = RValue_Kind(&n) == VALUE_INT64 ? double(n.v64) : n.real;
    return JS_STATUS_OK;
}

// Same contract as NumberOf. The converted integer comes back in the real field, where every
// 32-bit value fits exactly, so the cast loses nothing.
int Int32Of(const RValue* value, int32_t* out) {
    RValue n;
    RValue_InitReal(&n, 0.0);
    const int status = JS_ToInt32(&n, value);
    if (status == JS_STATUS_OK) *out = int32_t(n.real);
    return status;
}

// Unsigned counterpart of Int32Of, for shift counts and the logical shift: -1 comes out as
// 4294967295 instead of -1.
int Uint32Of(const RValue* value, uint32_t* out) {
    RValue n;
    RValue_InitReal(&n, 0.0);
    const int status = JS_ToUint32(&n, value);
    if (status == JS_STATUS_OK) *out = uint32_t(n.real);
    return status;
}

// A failed conversion: status 1 raises the side's type error, status 2
// (an exception already pending) stops the run.
bool ConversionFailed(VMExecFrame* frame, int status, const char* message) {
    // Statuses other than the pending exception raise the given text. That includes JS_STATUS_OK,
    // which callers pass when a string conversion succeeded by status but gave a value that is no
    // string.
    if (status == JS_STATUS_EXCEPTION) return Stopped(frame);
    return TypeError(frame, message);
}

// Numeric results are pushed as variables holding a real, even when the operation worked on 32-bit
// integers.
void PushRealVariable(VMExecFrame* frame, double d) {
    RValue v;
    RValue_InitReal(&v, d);
    frame->stack.PushVariable(v);
}

// Comparisons, logical not and bool conversion push a plain bool item, not a variable, so the
// instruction that takes the result must pop that type.
void PushBool(VMExecFrame* frame, bool b) {
    VMItem item;
    item.type = VM_TYPE_BOOL;
    item.i = b ? 1 : 0;
    frame->stack.Push(item);
}

// The texts of a two-operand operator: unset left / right, failed left / right.
struct OperatorTexts {
    const char* unsetLeft;
    const char* unsetRight;
    const char* failLeft;
    const char* failRight;
};

// The operators whose failed conversions have no text of their own report
// the text their typed rules give for an operand that is no number.
OperatorTexts TextsOf(uint8_t op, uint32_t mode) {
    // Only add looks at the mode: mode 2 has its own texts, and the other modes share the second
    // set.
    switch (op) {
        case VM_OP_ADD:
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
        // Also the fallback for an opcode not listed above, so a new operator needs its own case
        // here or it will report shift texts.
        default:  // VM_OP_SHR
            return {"could not find variable before '>>'", "could not find variable after '>>'",
                    "DoShr :: Execution Engine - Cannot operate on string type",
                    "DoShr :: Execution Engine - Cannot operate on string type"};
    }
}

// add mode 1: ToPrimitive both; a string on either side concatenates the
// texts, else the numbers are added.
bool AddValues(const CValue& left, const CValue& right, const OperatorTexts& texts, VMExecFrame* frame) {
    // Both operands become primitives before either is examined, as the choice between joining and
    // adding depends on the pair. With "1" and 2 the result is the text "12"; with 1 and 2 it is
    // the number 3.
    CValue a, b;
    // The left side goes first: converting an object may run script code, so the order can be
    // observed, and a failure on the left keeps the right from being converted at all.
    int status = F_JS_ToPrimitive(a.raw(), left.raw(), kNoHint);
    if (status != JS_STATUS_OK)
        return ConversionFailed(frame, status, "Could not convert left-hand-side of add operator to a primitive");
    status = F_JS_ToPrimitive(b.raw(), right.raw(), kNoHint);
    if (status != JS_STATUS_OK)
        return ConversionFailed(frame, status, "Could not convert right-hand-side of add operator to a primitive");
    if (RValue_Kind(a.raw()) == VALUE_STRING || RValue_Kind(b.raw()) == VALUE_STRING) {
        CValue x, y;
        // Starting from unset makes the kind test below meaningful: a conversion that returns OK
        // without producing a string is still caught.
        RValue_InitUnset(x.raw());
        RValue_InitUnset(y.raw());
        if ((status = JS_ToString(x.raw(), a.raw())) != JS_STATUS_OK || RValue_Kind(x.raw()) != VALUE_STRING)
            return ConversionFailed(frame, status, "Could not convert left-hand-side of add operator to a primitive");
        if ((status = JS_ToString(y.raw(), b.raw())) != JS_STATUS_OK || RValue_Kind(y.raw()) != VALUE_STRING)
            return ConversionFailed(frame, status, "Could not convert right-hand-side of add operator to a primitive");
        // s and t are borrowed from x and y, which must stay alive until Join has built the new
        // text.
        const RefString* s = x.raw()->str;
        const RefString* t = y.raw()->str;
        const char* sx = s != nullptr && s->Text() != nullptr ? s->Text() : "";
        const char* sy = t != nullptr && t->Text() != nullptr ? t->Text() : "";
        RValue v;
        // Lengths are passed along with the texts, and a null string counts as empty text of
        // length 0. The new string goes onto the stack inside v and is not released here.
        v.str = RefString::Join(sx, s != nullptr ? s->Length() : 0, sy, t != nullptr ? t->Length() : 0);
        v.flags = 0;
        v.kind = VALUE_STRING;
        frame->stack.PushVariable(v);
        return true;
    }
    // Neither primitive is a string, so both are converted to numbers and added; 1 + true gives 2.
    double x = 0, y = 0;
    if ((status = NumberOf(a.raw(), &x)) != JS_STATUS_OK) return ConversionFailed(frame, status, texts.failLeft);
    if ((status = NumberOf(b.raw(), &y)) != JS_STATUS_OK) return ConversionFailed(frame, status, texts.failRight);
    PushRealVariable(frame, x + y);
    return true;
}

// mod mode 1: the remainder of the language's % operator.
double ScriptRemainder(double x, double y) {
    // These cases have no remainder: 5 % 0 and infinity % 5 are NaN. The test y == 0 also matches
    // negative zero.
    if (std::isnan(x) || std::isnan(y) || std::isinf(x) || y == 0) return kNaN;
    // An infinite divisor leaves the dividend unchanged (5 % infinity is 5), and returning x
    // itself for a zero dividend keeps the sign of -0.
    if (std::isinf(y) || x == 0) return x;
    // The result takes the sign of the dividend: -5 % 3 gives -2, not 1.
    return std::fmod(x, y);
}

}  // namespace

// Handles the two-operand operators. Whichever branch computes the result, the operands are popped
// right then left but checked and converted left then right.
bool VM_ScriptBinary(uint32_t word, VMExecFrame* frame) {
    const uint8_t op = VM_Opcode(word);
    const uint32_t mode = VM_Mode(word);
    VMItem rightItem, leftItem;
    VMItemsRelease release{&rightItem, &leftItem};
    // The right operand was pushed last, so it is on top and its type is in the first type field.
    // If the second pop fails, the release guard still frees this item.
    if (!VM_PopTyped(frame, VM_Type1(word), &rightItem)) return false;
    if (!VM_PopTyped(frame, VM_Type2(word), &leftItem)) return false;
    const CValue left = ReadItem(leftItem);
    const CValue right = ReadItem(rightItem);
    // The values hold their own references by now, so the items can go before any conversion or
    // throw.
    VMItem_Release(&rightItem);
    VMItem_Release(&leftItem);
    const OperatorTexts texts = TextsOf(op, mode);
    // When both sides are unset only the left one is reported.
    if (IsUnset(left)) return ReferenceError(frame, texts.unsetLeft);
    if (IsUnset(right)) return ReferenceError(frame, texts.unsetRight);
    // Only add in mode 1 may join strings. In its other modes add falls through to the numeric
    // path below, where "1" and 2 give 3.
    if (op == VM_OP_ADD && mode == 1) return AddValues(left, right, texts, frame);

    int status;
    // Bit 15 of the word separates the two right shifts: clear takes the signed shift in this
    // branch, set takes the unsigned one further down.
    if (op == VM_OP_AND || op == VM_OP_OR || op == VM_OP_XOR || op == VM_OP_SHL ||
        (op == VM_OP_SHR && (word & 0x8000u) == 0)) {
        int32_t x = 0;
        if ((status = Int32Of(left.raw(), &x)) != JS_STATUS_OK) return ConversionFailed(frame, status, texts.failLeft);
        double r = 0;
        if (op == VM_OP_SHR) {
            uint32_t count = 0;
            if ((status = Uint32Of(right.raw(), &count)) != JS_STATUS_OK)
                return ConversionFailed(frame, status, texts.failRight);
            // Only the low five bits of the count matter, and x is signed, so its sign is kept: -8
            // >> 33 shifts by 1 and gives -4. Without the mask, a count of 32 or more would be
            // undefined in C++.
            r = double(x >> (count & 31));
        } else {
            int32_t y = 0;
            if ((status = Int32Of(right.raw(), &y)) != JS_STATUS_OK)
                return ConversionFailed(frame, status, texts.failRight);
            switch (op) {
                case VM_OP_AND: r = double(x & y); break;
                case VM_OP_OR: r = double(x | y); break;
                case VM_OP_XOR: r = double(x ^ y); break;
                // The shift is done on unsigned values because bits pushed into or past the sign
                // bit are not well defined for signed ones. 1 << 31 becomes -2147483648 after the
                // cast back, and 1 << 33 shifts by 1 and gives 2.
                default: r = double(int32_t(uint32_t(x) << (uint32_t(y) & 31))); break;
            }
        }
        PushRealVariable(frame, r);
        return true;
    }
    if (op == VM_OP_SHR) {  // bit 15 set: a logical shift of the unsigned value
        uint32_t x = 0, count = 0;
        if ((status = Uint32Of(left.raw(), &x)) != JS_STATUS_OK) return ConversionFailed(frame, status, texts.failLeft);
        if ((status = Uint32Of(right.raw(), &count)) != JS_STATUS_OK)
            return ConversionFailed(frame, status, texts.failRight);
        // Zeros come in from the left: -8 is read as 4294967288, and shifted by 1 it gives
        // 2147483644, which a double holds exactly.
        PushRealVariable(frame, double(x >> (count & 31)));
        return true;
    }
    double x = 0, y = 0;
    if ((status = NumberOf(left.raw(), &x)) != JS_STATUS_OK) return ConversionFailed(frame, status, texts.failLeft);
    if ((status = NumberOf(right.raw(), &y)) != JS_STATUS_OK) return ConversionFailed(frame, status, texts.failRight);
    double r = 0;
    switch (op) {
        case VM_OP_ADD: r = x + y; break;
        case VM_OP_SUB: r = x - y; break;
        case VM_OP_MUL: r = x * y; break;
        // Needs no test for a zero divisor, since the division is done on doubles: 1 / 0 is
        // infinity and 0 / 0 is NaN.
        case VM_OP_DIV: r = x / y; break;
        default: r = ScriptRemainder(x, y); break;  // VM_OP_MOD
    }
    PushRealVariable(frame, r);
    return true;
}

// Covers four operations chosen by opcode and mode: negation or plain conversion to a number for
// VM_OP_NEG, logical or bitwise not otherwise.
bool VM_ScriptUnary(uint32_t word, VMExecFrame* frame) {
    const bool neg = VM_Opcode(word) == VM_OP_NEG;
    const uint32_t mode = VM_Mode(word);
    VMItem item;
    VMItemsRelease release{&item};
    if (!VM_PopTyped(frame, VM_Type1(word), &item)) return false;
    const CValue value = ReadItem(item);
    VMItem_Release(&item);
    if (IsUnset(value)) {
        const char* text = neg ? (mode == 1 ? "could not find lhs variable in unary-"
                                            : "could not find lhs variable in unary - #2")
                               : (mode == 1 ? "could not find lhs variable in logical not"
                                            : "could not find lhs variable in binary not");
        return ReferenceError(frame, text);
    }
    // Logical not is the one case here without a failing conversion, as truth is defined for every
    // value kind.
    if (!neg && mode == 1) {
        PushBool(frame, !JS_ToBoolean(value.raw()));
        return true;
    }
    int status;
    if (!neg) {
        int32_t x = 0;
        if ((status = Int32Of(value.raw(), &x)) != JS_STATUS_OK)
            return ConversionFailed(frame, status, "Unary ~ could not convert expr to a number");
        // Bitwise not works on the 32-bit integer: 5 gives -6, and 5.9 is first cut to 5 and gives
        // -6 as well.
        PushRealVariable(frame, double(~x));
        return true;
    }
    double x = 0;
    if ((status = NumberOf(value.raw(), &x)) != JS_STATUS_OK)
        return ConversionFailed(frame, status, "DoNeg :1: Execution Engine - Cannot operate on string type");
    // Mode 1 negates, turning 0 into -0; the other modes push the converted number unchanged. NaN
    // is left out of the negation so that its sign bit is not flipped.
    PushRealVariable(frame, mode == 1 && !std::isnan(x) ? -x : x);
    return true;
}

namespace {

// The truth of an abstract relational comparison for set kinds 7-10; false
// when the run stopped.
bool Relational(uint32_t kind, const CValue& left, const CValue& right, bool* truth, VMExecFrame* frame) {
    // All four relations are built from "less than". Greater-than swaps the operands, and the two
    // "or equal" forms negate the opposite question: 3 <= 2 asks whether 2 < 3, gets yes and
    // answers false.
    CValue out;
    int status;
    switch (kind) {
        case VM_CMP_SCRIPT_LT: status = JS_AbstractRelationalCompare(out.raw(), left.raw(), right.raw(), true); break;
        case VM_CMP_SCRIPT_GT: status = JS_AbstractRelationalCompare(out.raw(), right.raw(), left.raw(), true); break;
        case VM_CMP_SCRIPT_LE: status = JS_AbstractRelationalCompare(out.raw(), right.raw(), left.raw(), false); break;
        default: status = JS_AbstractRelationalCompare(out.raw(), left.raw(), right.raw(), true); break;
    }
    if (status != JS_STATUS_OK) return Stopped(frame);
    // An undefined outcome means a NaN took part, and then every relation is false. It must be
    // caught before the negation below, or NaN >= 1 would come out true.
    if (RValue_Kind(out.raw()) == VALUE_UNDEFINED) {
        *truth = false;
        return true;
    }
    const bool yes = out.raw()->real != 0;
    *truth = kind == VM_CMP_SCRIPT_LT || kind == VM_CMP_SCRIPT_GT ? yes : !yes;
    return true;
}

// set kind 11: whether the struct on the right has the member the left names.
bool HasMember(const CValue& left, const CValue& right, bool* truth, VMExecFrame* frame) {
    // Checked before the left side is converted, so a right side that is no object is the error
    // reported even if the name could not be converted either.
    if (RValue_Kind(right.raw()) != VALUE_OBJECT || right.raw()->obj == nullptr)
        return TypeError(frame, "right-hand side of in operator must be an object");
    CValue name;
    RValue_InitUnset(name.raw());
    const int status = JS_ToString(name.raw(), left.raw());
    if (status != JS_STATUS_OK || RValue_Kind(name.raw()) != VALUE_STRING)
        return ConversionFailed(frame, status, "could not convert left-hand side of in operator to a string");
    RValue found;
    // Unset is the marker for "no such member". A member that exists with the value undefined
    // replaces it, and so counts as present.
    RValue_InitUnset(&found);
    JS_GetProperty(right.raw()->obj, &found, RValue_GetStringOrEmpty(name.raw()));
    *truth = RValue_Kind(&found) != VALUE_UNSET;
    return true;
}

}  // namespace

bool VM_ScriptSet(uint32_t word, VMExecFrame* frame) {
    const uint32_t kind = VM_Mode(word);
    // Rejects the non-script comparison kinds before anything is popped, so the stack is left as
    // it was.
    if (kind < VM_CMP_SCRIPT_LT) {
        VM_Error(frame, "DoSet :: Execution Error");
        return false;
    }
    VMItem rightItem, leftItem;
    VMItemsRelease release{&rightItem, &leftItem};
    if (!VM_PopTyped(frame, VM_Type1(word), &rightItem)) return false;
    if (!VM_PopTyped(frame, VM_Type2(word), &leftItem)) return false;
    const CValue left = ReadItem(leftItem);
    const CValue right = ReadItem(rightItem);
    VMItem_Release(&rightItem);
    VMItem_Release(&leftItem);
    const char* unsetLeft;
    const char* unsetRight;
    switch (kind) {
        case VM_CMP_SCRIPT_IN:
            unsetLeft = "could not find variable before 'in'";
            unsetRight = "could not find variable after 'in'";
            break;
        case VM_CMP_SCRIPT_EQ: case VM_CMP_SCRIPT_NE:
            unsetLeft = "could not find variable before comparison";
            unsetRight = "could not find variable after comparison";
            break;
        case VM_CMP_SCRIPT_STRICT_EQ:
            unsetLeft = "could not find variable before '==='";
            unsetRight = "could not find variable after '==='";
            break;
        case VM_CMP_SCRIPT_STRICT_NE:
            unsetLeft = "could not find variable before '!=='";
            unsetRight = "could not find variable after '!=='";
            break;
        default:
            // The four relational kinds share one text for both sides.
            unsetLeft = unsetRight = "could not find lhs variable on assignment";
            break;
    }
    if (IsUnset(left)) return ReferenceError(frame, unsetLeft);
    if (IsUnset(right)) return ReferenceError(frame, unsetRight);
    bool truth = false;
    switch (kind) {
        case VM_CMP_SCRIPT_IN:
            if (!HasMember(left, right, &truth, frame)) return false;
            break;
        case VM_CMP_SCRIPT_EQ: case VM_CMP_SCRIPT_NE: {
            CValue out;
            // A failure here is not given a text of its own; the run just stops on what the
            // comparison left behind.
            if (JS_AbstractEquals(out.raw(), left.raw(), right.raw()) != JS_STATUS_OK) return Stopped(frame);
            // Comparing the answer with "is this the EQ kind" serves both forms: for 1 != 2 the
            // answer is false, the kind is not EQ, and false == false gives true.
            truth = (out.raw()->real != 0) == (kind == VM_CMP_SCRIPT_EQ);
            break;
        }
        case VM_CMP_SCRIPT_STRICT_EQ: case VM_CMP_SCRIPT_STRICT_NE:
            // Strict equality converts nothing, so unlike the other kinds it has no status to
            // check.
            truth = JS_StrictEquals(left.raw(), right.raw()) == (kind == VM_CMP_SCRIPT_STRICT_EQ);
            break;
        default:
            if (!Relational(kind, left, right, &truth, frame)) return false;
            break;
    }
    PushBool(frame, truth);
    return true;
}

bool VM_ScriptConv(uint32_t word, VMExecFrame* frame) {
    VMItem item;
    VMItemsRelease release{&item};
    if (!VM_PopTyped(frame, VM_Type1(word), &item)) return false;
    const CValue value = ReadItem(item);
    VMItem_Release(&item);
    if (IsUnset(value)) return ReferenceError(frame, "could not find lhs variable on conv");
    // Only the lowest mode bit is looked at: set gives a bool item, clear gives a number in a
    // variable.
    if (VM_Mode(word) & 1) {
        PushBool(frame, JS_ToBoolean(value.raw()));
        return true;
    }
    double x = 0;
    const int status = NumberOf(value.raw(), &x);
    if (status != JS_STATUS_OK) return ConversionFailed(frame, status, "DoConv - could not convert expr to a number");
    PushRealVariable(frame, x);
    return true;
}
