// Two-operand forms of the value operators: each builds its result in a new
// value and runs the compound assignment on it, leaving the operands alone
// (two texts joining into a short one take its shared record instead); and
// the text append of compiled code, which takes the shared record of a
// joined text of up to SHARED_SUBSTRING_MAX bytes.
#include "engine/value/operators.h"

#include <cstring>

#include "engine/value/shared_text.h"
#include "engine/value/value.h"

namespace {

// Runs `assign` on `result`; if a report throws, the partly built result is
// released before the exception leaves.
template <typename Assign>
RValue Finish(RValue result, Assign assign) {
    try {
        assign(&result);
    } catch (...) {
        RValue_FreeIfNeeded(&result);
        throw;
    }
    return result;
}

template <typename Assign>
RValue FromCopy(const RValue* left, Assign assign) {
    RValue result;
    if (RValue_NeedsRelease(left->kind))
        RValue_Copy(&result, left);
    else
        result = *left;  // nothing to retain: a plain copy, as RValue_Copy would make
    return Finish(result, assign);
}

template <typename Assign>
RValue FromNumber(double left, Assign assign) {
    RValue result;
    RValue_InitReal(&result, left);
    return Finish(result, assign);
}

RValue Number(double d) {
    RValue v;
    RValue_InitReal(&v, d);
    return v;
}

// Two texts joined into a text of at most `most` bytes: the shared record of
// its bytes (a text made again, as a label drawn every frame is, then
// allocates nothing), made as `+=` on a copy of the left would join them.
// False for a longer text, which `+=` joins.
bool JoinShortTexts(const RValue* l, const RValue* r, size_t most, RValue* result) {
    // A text is never longer than its record's length: a long join is told
    // without counting its bytes.
    const size_t lRecorded = l->str ? l->str->Length() : 0, rRecorded = r->str ? r->str->Length() : 0;
    if (lRecorded + rRecorded > most) return false;
    const char* a = RValue_GetStringOrEmpty(l);
    const char* b = RValue_GetStringOrEmpty(r);
    const size_t aLength = std::strlen(a), bLength = std::strlen(b);
    if (aLength + bLength > most) return false;
    char joined[SHARED_SUBSTRING_MAX];
    std::memcpy(joined, a, aLength);
    std::memcpy(joined + aLength, b, bLength);
    RefString* record = SharedText_RecordUpTo(joined, aLength + bLength, most);
    if (!record) return false;
    result->str = record;
    result->flags = 0;
    result->kind = VALUE_STRING;
    return true;
}

}  // namespace

RValue RValue_Add(const RValue* l, const RValue* r) {
    RValue joined;
    if (RValue_Kind(l) == VALUE_STRING && RValue_Kind(r) == VALUE_STRING &&
        JoinShortTexts(l, r, SHARED_TEXT_MAX, &joined))
        return joined;
    return FromCopy(l, [r](RValue* v) { RValue_AddAssign(v, r); });
}

bool RValue_AppendSharedText(RValue* left, const RValue* right) {
    if (RValue_Kind(left) != VALUE_STRING || RValue_Kind(right) != VALUE_STRING) return false;
    RValue joined;
    // Joined before the old text, which may be the right one too, is released.
    if (!JoinShortTexts(left, right, SHARED_SUBSTRING_MAX, &joined)) return false;
    RValue_FreeIfNeeded(left);
    *left = joined;
    return true;
}
RValue RValue_Sub(const RValue* l, const RValue* r) {
    return FromCopy(l, [r](RValue* v) { RValue_SubAssign(v, r); });
}
RValue RValue_Mul(const RValue* l, const RValue* r) {
    return FromCopy(l, [r](RValue* v) { RValue_MulAssign(v, r); });
}
RValue RValue_Div(const RValue* l, const RValue* r) {
    return FromCopy(l, [r](RValue* v) { RValue_DivAssign(v, r); });
}
RValue RValue_Mod(const RValue* l, const RValue* r) {
    return FromCopy(l, [r](RValue* v) { RValue_ModAssign(v, r); });
}

RValue RValue_AddInt(const RValue* l, int r) {
    return FromCopy(l, [r](RValue* v) { RValue_AddAssignInt(v, r); });
}
RValue RValue_AddReal(const RValue* l, double r) {
    return FromCopy(l, [r](RValue* v) { RValue_AddAssignReal(v, r); });
}
RValue RValue_AddFloat(const RValue* l, float r) {
    return FromCopy(l, [r](RValue* v) { RValue_AddAssignReal(v, static_cast<double>(r)); });
}

RValue RValue_SubInt(const RValue* l, int r) {
    const RValue n = Number(r);
    return FromCopy(l, [&n](RValue* v) { RValue_SubAssign(v, &n); });
}
RValue RValue_MulInt(const RValue* l, int r) {
    const RValue n = Number(r);
    return FromCopy(l, [&n](RValue* v) { RValue_MulAssign(v, &n); });
}
RValue RValue_SubReal(const RValue* l, double r) {
    const RValue n = Number(r);
    return FromCopy(l, [&n](RValue* v) { RValue_SubAssign(v, &n); });
}
RValue RValue_MulReal(const RValue* l, double r) {
    const RValue n = Number(r);
    return FromCopy(l, [&n](RValue* v) { RValue_MulAssign(v, &n); });
}
RValue RValue_DivReal(const RValue* l, double r) {
    const RValue n = Number(r);
    return FromCopy(l, [&n](RValue* v) { RValue_DivAssign(v, &n); });
}

RValue RValue_IntAdd(int l, const RValue* r) {
    return FromNumber(l, [r](RValue* v) { RValue_AddAssign(v, r); });
}
RValue RValue_IntSub(int l, const RValue* r) {
    return FromNumber(l, [r](RValue* v) { RValue_SubAssign(v, r); });
}
RValue RValue_IntMul(int l, const RValue* r) {
    return FromNumber(l, [r](RValue* v) { RValue_MulAssign(v, r); });
}
RValue RValue_RealAdd(double l, const RValue* r) {
    return FromNumber(l, [r](RValue* v) { RValue_AddAssign(v, r); });
}
RValue RValue_RealSub(double l, const RValue* r) {
    return FromNumber(l, [r](RValue* v) { RValue_SubAssign(v, r); });
}
RValue RValue_RealMul(double l, const RValue* r) {
    return FromNumber(l, [r](RValue* v) { RValue_MulAssign(v, r); });
}
RValue RValue_RealDiv(double l, const RValue* r) {
    return FromNumber(l, [r](RValue* v) { RValue_DivAssign(v, r); });
}
RValue RValue_FloatMul(float l, const RValue* r) {
    return FromNumber(static_cast<double>(l), [r](RValue* v) { RValue_MulAssign(v, r); });
}
