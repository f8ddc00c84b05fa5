// Script-language rules of `set` kinds 7-15 (relational comparison, `in`,
// abstract and strict equality) and of the conv mode bits (truth, number).
// Unset operands are thrown as reference errors, failed conversions as type
// errors.
#include <cstdint>

#include "engine/code/bytecode.h"
#include "engine/code/script_value.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_internal.h"
#include "engine/code/vm/vm_ops_script.h"
#include "engine/value/js_compare.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_number.h"
#include "engine/value/js_object.h"

namespace {

// The truth of an abstract relational comparison for set kinds 7-10; false
// when the run stopped.
bool Relational(uint32_t kind, const CValue& left, const CValue& right, bool* truth, VMExecFrame* frame) {
    CValue out;
    int status;
    // Every relation is expressed through "less than": `>` swaps the operands, `<=` is the
    // negation of the swapped test and `>=` the negation of the direct one. For 3 <= 5 the call
    // asks whether 5 < 3, gets false, and the negation below makes it true.
    switch (kind) {
        case VM_CMP_SCRIPT_LT: status = JS_AbstractRelationalCompare(out.raw(), left.raw(), right.raw(), true); break;
        case VM_CMP_SCRIPT_GT: status = JS_AbstractRelationalCompare(out.raw(), right.raw(), left.raw(), true); break;
        case VM_CMP_SCRIPT_LE: status = JS_AbstractRelationalCompare(out.raw(), right.raw(), left.raw(), false); break;
        default: status = JS_AbstractRelationalCompare(out.raw(), left.raw(), right.raw(), true); break;
    }
    // The comparison has already reported its failure or left an exception pending, so no message
    // is added here.
    if (status != JS_STATUS_OK) return VM_ScriptStopped(frame);
    // Undefined means the operands have no order, as when one is NaN. This must be settled before
    // the negation below, which would otherwise make NaN <= 1 true.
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
    // The right side is checked before the left is converted, so a wrong container is reported
    // without running the name's conversion.
    if (RValue_Kind(right.raw()) != VALUE_OBJECT || right.raw()->obj == nullptr)
        return VM_ScriptTypeError(frame, "right-hand side of in operator must be an object");
    CValue name;
    // Preset so that the kind test after the call shows whether a string was delivered.
    RValue_InitUnset(name.raw());
    const int status = JS_ToString(name.raw(), left.raw());
    if (status != JS_STATUS_OK || RValue_Kind(name.raw()) != VALUE_STRING)
        return VM_ScriptConversionFailed(frame, status, "could not convert left-hand side of in operator to a string");
    RValue found;
    // The lookup starts from unset, and any other kind afterwards counts as present, so a member
    // that exists but holds undefined is still found.
    RValue_InitUnset(&found);
    JS_GetProperty(right.raw()->obj, &found, RValue_GetStringOrEmpty(name.raw()));
    *truth = RValue_Kind(&found) != VALUE_UNSET;
    return true;
}

}  // namespace

bool VM_ScriptSet(uint32_t word, VMExecFrame* frame) {
    const uint32_t kind = VM_Mode(word);
    // VM_DoSet handles kinds 1 to 6 itself, so from there only kind 0 ends here. Nothing has been
    // popped yet.
    if (kind < VM_CMP_SCRIPT_LT) {
        VM_Error(frame, "DoSet :: Execution Error");
        return false;
    }
    VMItem rightItem, leftItem;
    // Releases the items on the early returns too; after the explicit releases below it runs once
    // more on items already let go.
    VMItemsRelease release{&rightItem, &leftItem};
    if (!VM_PopTyped(frame, VM_Type1(word), &rightItem)) return false;
    if (!VM_PopTyped(frame, VM_Type2(word), &leftItem)) return false;
    // The values hold their own references, so the comparison does not depend on the popped items
    // any longer.
    const CValue left = VM_ScriptReadItem(leftItem);
    const CValue right = VM_ScriptReadItem(rightItem);
    VMItem_Release(&rightItem);
    VMItem_Release(&leftItem);
    const char* unsetLeft;
    const char* unsetRight;
    // Chooses the messages before the operands are checked; the relational kinds 7 to 10 share one
    // text for both sides.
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
            unsetLeft = unsetRight = "could not find lhs variable on assignment";
            break;
    }
    // This holds for strict equality as well: comparing an unset variable raises an error instead
    // of giving false.
    if (VM_ScriptIsUnset(left)) return VM_ScriptReferenceError(frame, unsetLeft);
    if (VM_ScriptIsUnset(right)) return VM_ScriptReferenceError(frame, unsetRight);
    bool truth = false;
    switch (kind) {
        case VM_CMP_SCRIPT_IN:
            if (!HasMember(left, right, &truth, frame)) return false;
            break;
        case VM_CMP_SCRIPT_EQ: case VM_CMP_SCRIPT_NE: {
            CValue out;
            if (JS_AbstractEquals(out.raw(), left.raw(), right.raw()) != JS_STATUS_OK) return VM_ScriptStopped(frame);
            // Comparing the outcome with "is this the equality kind" inverts it for the other one:
            // equal operands give true == false, hence false, for kind 13.
            truth = (out.raw()->real != 0) == (kind == VM_CMP_SCRIPT_EQ);
            break;
        }
        case VM_CMP_SCRIPT_STRICT_EQ: case VM_CMP_SCRIPT_STRICT_NE:
            // Strict equality converts nothing and yields a plain bool, so there is no status to
            // check.
            truth = JS_StrictEquals(left.raw(), right.raw()) == (kind == VM_CMP_SCRIPT_STRICT_EQ);
            break;
        // Kinds 7 to 10 arrive here, which is why Relational can treat its own default case as
        // `>=`.
        default:
            if (!Relational(kind, left, right, &truth, frame)) return false;
            break;
    }
    VM_ScriptPushBool(frame, truth);
    return true;
}

// The mode alone decides the result; the word's target type is not read. VM_DoConv calls this with
// at least one of the two low mode bits set.
bool VM_ScriptConv(uint32_t word, VMExecFrame* frame) {
    VMItem item;
    VMItemsRelease release{&item};
    if (!VM_PopTyped(frame, VM_Type1(word), &item)) return false;
    const CValue value = VM_ScriptReadItem(item);
    VMItem_Release(&item);
    if (VM_ScriptIsUnset(value)) return VM_ScriptReferenceError(frame, "could not find lhs variable on conv");
    // The low bit asks for the truth value and wins when both bits are set; otherwise the operand
    // becomes a number.
    if (VM_Mode(word) & 1) {
        VM_ScriptPushBool(frame, JS_ToBoolean(value.raw()));
        return true;
    }
    double x = 0;
    const int status = VM_ScriptNumberOf(value.raw(), &x);
    if (status != JS_STATUS_OK) return VM_ScriptConversionFailed(frame, status, "DoConv - could not convert expr to a number");
    // The number is pushed as a variable holding a real, unlike the raw items that typed `conv`
    // produces for numeric targets.
    VM_ScriptPushReal(frame, x);
    return true;
}
