// Typed comparison (`set`, kinds 1-6) and conversion (`conv`, mode 0).
#include <cinttypes>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/bytecode.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_internal.h"
#include "engine/value/text.h"
#include "engine/value/vm_parse.h"

namespace {

// Runs the typed `set` and `conv` instructions, popping operands from the frame's stack and
// pushing one result item on success. For `set`, ResolveCmp reduces the popped items, raw or
// variable, to CmpOperands, and the pair of types then picks the comparison rule; most rules form
// a signed difference that VM_TestDifference judges. Two reals take shorter paths before that. For
// `conv`, the source type picks one of three stages: variable, string or number. Modes outside the
// typed rules go to VM_ScriptSet and VM_ScriptConv before anything is popped. A false return means
// the run stopped without a result.
enum class CmpType { Real, Int, Long, Bool, String, Pointer, Undefined, Array };

struct CmpOperand {
    CmpType type = CmpType::Real;
    double r = 0;
    int64_t l = 0;  // int, long, bool, pointer payloads
    // Borrowed from the popped item's string, so it is valid only until that item is released.
    const char* text = nullptr;
};

// A null string reads as empty text, so strcmp and the parsers below never receive a null pointer.
const char* TextOf(const RefString* s) { return s != nullptr && s->Text() != nullptr ? s->Text() : ""; }

// Raw items are handled by the first switch; a variable breaks out of it and is classified by the
// kind of its value. Null and unset values have no case in the second switch, so comparing them
// stops the run as a malformed variable.
bool ResolveCmp(const VMItem& item, bool right, CmpOperand* out, VMExecFrame* frame) {
    switch (item.type) {
        case VM_TYPE_DOUBLE: out->type = CmpType::Real; out->r = item.d; return true;
        case VM_TYPE_FLOAT: out->type = CmpType::Real; out->r = item.f; return true;
        case VM_TYPE_INT: out->type = CmpType::Int; out->l = item.i; return true;
        case VM_TYPE_LONG: out->type = CmpType::Long; out->l = item.l; return true;
        case VM_TYPE_BOOL: out->type = CmpType::Bool; out->l = item.i != 0; return true;
        case VM_TYPE_STRING: out->type = CmpType::String; out->text = TextOf(item.s); return true;
        case VM_TYPE_VARIABLE: break;
        default: VM_Error(frame, "DoSet :: Execution Error"); return false;
    }
    const RValue& v = item.v;
    switch (RValue_Kind(&v)) {
        // A boolean inside a variable counts as a real, while a raw boolean item keeps the type
        // Bool. The difference shows against a string: the former parses the text as a real, the
        // latter as a boolean.
        case VALUE_REAL: case VALUE_BOOL: out->type = CmpType::Real; out->r = v.real; return true;
        case VALUE_STRING: out->type = CmpType::String; out->text = TextOf(v.str); return true;
        case VALUE_INT32: case VALUE_REF: out->type = CmpType::Int; out->l = v.v32; return true;
        case VALUE_INT64: out->type = CmpType::Long; out->l = v.v64; return true;
        case VALUE_PTR: case VALUE_OBJECT: out->type = CmpType::Pointer; out->l = v.v64; return true;
        case VALUE_UNDEFINED: out->type = CmpType::Undefined; return true;
        case VALUE_ARRAY: out->type = CmpType::Array; out->l = v.v64; return true;
        // The number in the message tells the operands apart: 1 is the right one, 2 the left.
        default: VM_Error(frame, "DoSet :%d: Malformed variable", right ? 1 : 2); return false;
    }
}

// A real item or a variable holding a real (nothing to release).
inline bool PlainReal(const VMItem& item, double* out) {
    if (item.type == VM_TYPE_DOUBLE) {
        *out = item.d;
        return true;
    }
    if (item.type == VM_TYPE_VARIABLE && RValue_Kind(&item.v) == VALUE_REAL) {
        *out = item.v.real;
        return true;
    }
    return false;
}

bool IsNumeric(CmpType t) { return t == CmpType::Real || t == CmpType::Int || t == CmpType::Long || t == CmpType::Bool; }


// Compares a number with a text; false when an error stopped the run.
bool CompareNumberText(uint32_t kind, const CmpOperand& number, const char* text, bool textOnLeft, double eps,
                       bool* truth, VMExecFrame* frame) {
    // Equality has an answer for text that is no number (the two are not equal), so a parse
    // failure is reported for the ordering kinds alone.
    const bool report = kind != VM_CMP_EQ && kind != VM_CMP_NE;
    bool failed = false;
    double n = number.type == CmpType::Real ? number.r : double(number.l);
    double t = 0;
    // The number's type decides how the text is parsed; Int and Long share the 64-bit integer
    // parse in the default case.
    switch (number.type) {
        case CmpType::Real: t = VM_StringToReal(text, report, &failed); break;
        case CmpType::Bool: t = VM_StringToBool(text, report, &failed) ? 1 : 0; break;
        default: t = double(VM_StringToInt64(text, report, &failed)); break;
    }
    if (frame->failed) return false;
    // Unparsable text is unequal to every number: `!=` gives true and the other kinds give false.
    if (failed) {
        *truth = kind == VM_CMP_NE;
        return true;
    }
    // The difference must be left minus right. For "7" > 5 the text is on the left, so d = 7 - 5 =
    // 2 and the test passes; with the sides swapped d is -2 and it fails.
    double d = textOnLeft ? t - n : n - t;
    // Subtracting equal infinities gives NaN, which fails all six tests, so the difference is set
    // to 0 by hand.
    if (std::isinf(n) && std::isinf(t) && (n > 0) == (t > 0)) d = 0;
    *truth = VM_TestDifference(kind, d, eps);
    return true;
}

}  // namespace

bool VM_DoSet(uint32_t word, VMExecFrame* frame) {
    const uint32_t kind = VM_Mode(word);
    // Kind 0 goes this way too, and VM_ScriptSet reports it as an execution error.
    if (kind < VM_CMP_LT || kind > VM_CMP_GT) return VM_ScriptSet(word, frame);
    {
        // Two plain reals: compared where they lie on the stack.
        double x, y;
        bool variable = false;
        // Type 2 describes the left operand and type 1 the right, so x is left and y is right.
        // When the peek declines, the general path below pops the operands itself.
        if (frame->stack.PeekRealPair(VM_Type2(word), VM_Type1(word), &x, &y, &variable)) {
            frame->stack.ReplacePairWithBool(VM_CompareReals(kind, x, y, Value_State().epsilon));
            return true;
        }
    }
    VMItem right, left;
    // The right operand lies on top of the stack, so it is popped first.
    if (!VM_PopTyped(frame, VM_Type1(word), &right)) return false;
    if (!VM_PopTyped(frame, VM_Type2(word), &left)) {
        // The release guard is declared further down, so the right operand must be let go by hand
        // here.
        VMItem_Release(&right);
        return false;
    }
    double x, y;
    if (PlainReal(left, &x) && PlainReal(right, &y)) {
        VMItem out;
        out.type = VM_TYPE_BOOL;
        out.i = VM_CompareReals(kind, x, y, Value_State().epsilon) ? 1 : 0;
        frame->stack.Push(out);
        return true;
    }
    // Runs at every return from here on. Release has to wait until the end because a CmpOperand
    // may still point into an item's string.
    struct Release {
        VMItem* a;
        VMItem* b;
        ~Release() {
            VMItem_Release(a);
            VMItem_Release(b);
        }
    } release{&left, &right};
    CmpOperand a, b;
    // The right operand is resolved first; if both are malformed, the error names the right one
    // and the left is not examined.
    if (!ResolveCmp(right, true, &b, frame) || !ResolveCmp(left, false, &a, frame)) return false;
    const double eps = Value_State().epsilon;
    const bool equality = kind == VM_CMP_EQ || kind == VM_CMP_NE;
    bool truth = false;
    // Exactly one side is an array. Ordering it against anything but undefined is an error;
    // equality falls through to the chain below, where an array can equal a pointer with the same
    // payload but never a number or string.
    if ((a.type == CmpType::Array) != (b.type == CmpType::Array)) {
        const CmpType other = a.type == CmpType::Array ? b.type : a.type;
        if (other != CmpType::Undefined && !equality) {
            VM_Error(frame, "illegal array use");
            return false;
        }
    }
    if (IsNumeric(a.type) && IsNumeric(b.type)) {
        // One real operand makes the whole comparison real and brings the epsilon in: with an
        // epsilon of 0.00001, int 3 equals 3.000001. Two integers are ordered directly instead of
        // subtracted, so extreme values cannot overflow.
        if (a.type == CmpType::Real || b.type == CmpType::Real) {
            const double x = a.type == CmpType::Real ? a.r : double(a.l);
            const double y = b.type == CmpType::Real ? b.r : double(b.l);
            truth = VM_CompareReals(kind, x, y, eps);
        } else {
            // Integers: only the order matters (any difference exceeds the epsilon).
            truth = VM_TestDifference(kind, a.l < b.l ? -1.0 : a.l > b.l ? 1.0 : 0.0, eps);
        }
    } else if (IsNumeric(a.type) && b.type == CmpType::String) {
        if (!CompareNumberText(kind, a, b.text, false, eps, &truth, frame)) return false;
    } else if (a.type == CmpType::String && IsNumeric(b.type)) {
        if (!CompareNumberText(kind, b, a.text, true, eps, &truth, frame)) return false;
    } else if (a.type == CmpType::String && b.type == CmpType::String) {
        const int c = std::strcmp(a.text, b.text);  // strcmp compares as unsigned characters
        // The result is reduced to -1, 0 or 1 and tested against a fixed 0.5, so the configured
        // epsilon has no influence on strings. "Z" against "a" gives -1, so `<` is true.
        truth = VM_TestDifference(kind, c < 0 ? -1.0 : c > 0 ? 1.0 : 0.0, 0.5);
    } else if ((a.type == CmpType::Pointer || a.type == CmpType::Array) &&
               (b.type == CmpType::Pointer || b.type == CmpType::Array)) {
        const int64_t x = a.l, y = b.l;
        truth = VM_TestDifference(kind, x < y ? -1.0 : x > y ? 1.0 : 0.0, 0.5);
    } else if (a.type == CmpType::Undefined && b.type == CmpType::Undefined) {
        // Two undefined values have difference 0, so `==`, `<=` and `>=` are true and the rest
        // false.
        truth = VM_TestDifference(kind, 0.0, eps);
    } else {
        // Remaining mixes, such as undefined against a number or a pointer against a string, have
        // no order: they count as unequal and every ordering kind gives false.
        truth = kind == VM_CMP_NE;
    }
    VMItem out;
    out.type = VM_TYPE_BOOL;
    out.i = truth ? 1 : 0;
    frame->stack.Push(out);
    return true;
}

namespace {

// Declared separately because GCC does not accept the attribute after the parameter list of a
// definition. It lets the compiler check the arguments against the format.
RefString* FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
RefString* FormatText(const char* format, ...) {
    // Longer output would be cut at 63 characters. The formats used here stay well below: a 64-bit
    // integer needs at most 20 characters.
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return RefString::Create(text);
}

bool ConvError(VMExecFrame* frame) {
    VM_Error(frame, "DoConv :: Execution Error");
    return false;
}

}  // namespace

bool VM_DoConv(uint32_t word, VMExecFrame* frame) {
    // Either of the two low mode bits selects the script rules; the typed rules need both clear.
    if (VM_Mode(word) & 3) return VM_ScriptConv(word, frame);
    const uint32_t src = VM_Type1(word), dst = VM_Type2(word);
    VMItem in;
    if (!VM_PopTyped(frame, src, &in)) return false;
    struct Release {
        VMItem* item;
        ~Release() { VMItem_Release(item); }
    } release{&in};
    VMItem out;
    out.type = dst;
    if (src == VM_TYPE_VARIABLE) {
        RValue* v = &in.v;
        const uint32_t kind = RValue_Kind(v);
        // Text is handled before the kind checks below, so unset, undefined and array values are
        // passed to the builder and do not raise those errors.
        if (dst == VM_TYPE_STRING) {
            if (kind == VALUE_STRING) {
                out.s = v->str;
                // The guard will drop the popped item's reference, so the result needs one of its
                // own to share the string.
                if (out.s != nullptr) out.s->AddRef();
            } else {
                StringBuilder builder;
                builder.AppendValue(v);
                out.s = RefString::Create(builder.Text());
                // The builder is freed after the string has been created from its text, not
                // before.
                builder.Free();
            }
            frame->stack.Push(out);
            return true;
        }
        if (kind == VALUE_UNSET) {
            VM_Error(frame, "DoConv :1: Could not find variable");
            return false;
        }
        // Undefined and null may become a boolean; any other target except text is an error.
        if ((kind == VALUE_UNDEFINED || kind == VALUE_NULL) && dst != VM_TYPE_BOOL) {
            VM_Error(frame, "DoConv :1: illegal undefined/null use");
            return false;
        }
        if (kind == VALUE_ARRAY) {
            VM_Error(frame, "DoConv :1: illegal array use");
            return false;
        }
        switch (dst) {
            case VM_TYPE_DOUBLE: out.d = Arg_GetReal(v, 0); break;
            case VM_TYPE_FLOAT: out.f = Arg_GetFloat(v, 0); break;
            case VM_TYPE_INT: out.i = Arg_GetInt32(v, 0); break;
            case VM_TYPE_LONG: out.l = Arg_GetInt64(v, 0); break;
            case VM_TYPE_BOOL:
                // A string in a variable is true for the exact text "true" alone; "1" or "True"
                // gives false. A raw string item takes a different route, through VM_StringToBool
                // below.
                out.i = kind == VALUE_STRING ? std::strcmp(TextOf(v->str), "true") == 0 : Arg_GetBool(v, 0);
                break;
            // A variable as the target of a variable source also ends here, as an error.
            default: return ConvError(frame);
        }
        // A reader may have stopped the run; its value must then not reach the stack.
        if (frame->failed) return false;
        frame->stack.Push(out);
        return true;
    }
    if (src == VM_TYPE_STRING) {
        const char* text = TextOf(in.s);
        switch (dst) {
            // No failure flag is passed, so a bad text is noticed through frame->failed after the
            // switch.
            case VM_TYPE_DOUBLE: out.d = VM_StringToReal(text, true, nullptr); break;
            case VM_TYPE_FLOAT: out.f = float(VM_StringToReal(text, true, nullptr)); break;
            case VM_TYPE_INT: out.i = int32_t(VM_StringToInt64(text, true, nullptr)); break;
            case VM_TYPE_LONG: out.l = VM_StringToInt64(text, true, nullptr); break;
            case VM_TYPE_BOOL: out.i = VM_StringToBool(text, true, nullptr) ? 1 : 0; break;
            case VM_TYPE_VARIABLE:
                // A null string becomes undefined here, not an empty string.
                if (in.s == nullptr) {
                    RValue_InitUndefined(&out.v);
                } else {
                    in.s->AddRef();
                    out.v.str = in.s;
                    out.v.flags = 0;
                    out.v.kind = VALUE_STRING;
                }
                break;
            default: return ConvError(frame);
        }
        if (frame->failed) return false;
        frame->stack.Push(out);
        return true;
    }
    // A number: real, 32-bit real, int, long or boolean.
    double r = 0;
    int64_t l = 0;
    switch (src) {
        // The number is kept both as a real and as an integer, so the target switch can take
        // whichever form it needs without looking at the source again.
        case VM_TYPE_DOUBLE: r = in.d; l = VM_TruncToInt64(r); break;
        case VM_TYPE_FLOAT: r = in.f; l = VM_TruncToInt64(r); break;
        case VM_TYPE_INT: l = in.i; r = double(l); break;
        case VM_TYPE_LONG: l = in.l; r = double(l); break;
        case VM_TYPE_BOOL: l = in.i != 0; r = double(l); break;
        default: return ConvError(frame);
    }
    const bool isReal = src == VM_TYPE_DOUBLE || src == VM_TYPE_FLOAT;
    switch (dst) {
        case VM_TYPE_DOUBLE: out.d = r; break;
        case VM_TYPE_FLOAT: out.f = float(r); break;
        // Keeps the low 32 bits rather than clamping: 3000000000.0 becomes -1294967296. NaN
        // truncates to INT64_MIN, whose low half is 0.
        case VM_TYPE_INT: out.i = int32_t(uint32_t(uint64_t(l))); break;
        case VM_TYPE_LONG: out.l = l; break;
        case VM_TYPE_BOOL:
            // Truth is not a plain test against zero: a real must exceed 0.5 (0.5 is false, 0.75
            // true), and a negative int or long is false.
            out.i = isReal ? r > 0.5 : src == VM_TYPE_BOOL ? l != 0 : l > 0;
            break;
        // An int is stored as a real, which holds every 32-bit value exactly; a long stays a
        // 64-bit integer so that no digits are lost.
        case VM_TYPE_VARIABLE:
            if (isReal) RValue_InitReal(&out.v, r);
            else if (src == VM_TYPE_INT) RValue_InitReal(&out.v, r);
            else if (src == VM_TYPE_LONG) RValue_InitInt64(&out.v, l);
            else RValue_InitBool(&out.v, uint8_t(l != 0));
            break;
        case VM_TYPE_STRING:
            // %g keeps six significant digits, so 1234567.0 becomes "1.23457e+06".
            if (isReal) out.s = FormatText("%g", r);
            else if (src == VM_TYPE_INT) out.s = FormatText("%d", in.i);
            else if (src == VM_TYPE_LONG) out.s = FormatText("%" PRId64, l);
            else out.s = RefString::Create(l != 0 ? "true" : "false");
            break;
        default: return ConvError(frame);
    }
    frame->stack.Push(out);
    return true;
}
