// Script-language SameValue, abstract and strict equality, and the abstract
// relational comparison.
#include "engine/value/js_compare.h"

#include <cmath>
#include <cstring>

#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_number.h"
#include "engine/value/value.h"

namespace {

uint32_t KindOf(const RValue* v) { return v->kind & KIND_MASK; }

bool TextsEqual(const RValue* x, const RValue* y) {
    const char* a = RValue_GetStringOrEmpty(x);
    const char* b = RValue_GetStringOrEmpty(y);
    return std::strcmp(a, b) == 0;
}

bool IsNumberKind(uint32_t k) {
    return k == VALUE_REAL || k == VALUE_INT32 || k == VALUE_INT64 || k == VALUE_BOOL || k == VALUE_REF;
}

// Integer kinds compare by value as numbers.
double NumberOf(const RValue* v) {
    switch (KindOf(v)) {
        case VALUE_INT32:
        case VALUE_REF:
            return v->v32;
        case VALUE_INT64:
            return static_cast<double>(v->v64);
        default:
            return v->real;
    }
}

struct Owned {
    RValue v;
    Owned() { RValue_InitUnset(&v); }
    ~Owned() { RValue_FreeIfNeeded(&v); }
};

}  // namespace

bool JS_SameValue(const RValue* x, const RValue* y) {
    const uint32_t kx = KindOf(x), ky = KindOf(y);
    if (kx != ky) return false;
    switch (kx) {
        case VALUE_REAL: {
            const double a = x->real, b = y->real;
            if (std::isnan(a) && std::isnan(b)) return true;
            if (a == 0 && b == 0) return std::signbit(a) == std::signbit(b);
            return a == b;
        }
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_REF:
        case VALUE_BOOL:
            return NumberOf(x) == NumberOf(y);
        case VALUE_STRING:
            return TextsEqual(x, y);
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            return true;
        case VALUE_OBJECT:
            return x->obj == y->obj;
        default:
            return false;
    }
}

int JS_AbstractEquals(RValue* out, const RValue* x, const RValue* y) {
    Owned left, right;
    RValue_Assign(&left.v, x);
    RValue_Assign(&right.v, y);
    for (int round = 0; round < 8; ++round) {
        const uint32_t kx = KindOf(&left.v), ky = KindOf(&right.v);
        bool equal = false;
        if (kx == ky || (IsNumberKind(kx) && IsNumberKind(ky) && kx != VALUE_BOOL && ky != VALUE_BOOL)) {
            switch (kx) {
                case VALUE_REAL: case VALUE_INT32: case VALUE_INT64: case VALUE_REF: case VALUE_BOOL: {
                    const double a = NumberOf(&left.v), b = NumberOf(&right.v);
                    equal = !std::isnan(a) && !std::isnan(b) && a == b;
                    break;
                }
                case VALUE_STRING: equal = TextsEqual(&left.v, &right.v); break;
                case VALUE_UNDEFINED: case VALUE_NULL: equal = true; break;
                case VALUE_OBJECT: equal = left.v.obj == right.v.obj; break;
                default: equal = false; break;
            }
            RValue_FreeIfNeeded(out);
            RValue_InitReal(out, equal ? 1.0 : 0.0);
            return JS_STATUS_OK;
        }
        if ((kx == VALUE_UNDEFINED && ky == VALUE_NULL) || (kx == VALUE_NULL && ky == VALUE_UNDEFINED)) {
            RValue_FreeIfNeeded(out);
            RValue_InitReal(out, 1.0);
            return JS_STATUS_OK;
        }
        const bool xNumber = IsNumberKind(kx) && kx != VALUE_BOOL, yNumber = IsNumberKind(ky) && ky != VALUE_BOOL;
        RValue converted;
        RValue_InitUnset(&converted);
        if ((xNumber && ky == VALUE_STRING) || ky == VALUE_BOOL) {
            const int status = JS_ToNumber(&converted, &right.v, false);
            if (status != JS_STATUS_OK || KindOf(&converted) == VALUE_UNSET) {
                if (status != JS_STATUS_EXCEPTION) ReportError("Failed to convert right-hand-side of == to a number.");
                return status == JS_STATUS_EXCEPTION ? status : JS_STATUS_FAILED;
            }
            RValue_FreeIfNeeded(&right.v);
            right.v = converted;
            continue;
        }
        if ((kx == VALUE_STRING && yNumber) || kx == VALUE_BOOL) {
            const int status = JS_ToNumber(&converted, &left.v, false);
            if (status != JS_STATUS_OK || KindOf(&converted) == VALUE_UNSET) {
                if (status != JS_STATUS_EXCEPTION) ReportError("Failed to convert left-hand-side of == to a number.");
                return status == JS_STATUS_EXCEPTION ? status : JS_STATUS_FAILED;
            }
            RValue_FreeIfNeeded(&left.v);
            left.v = converted;
            continue;
        }
        if ((xNumber || kx == VALUE_STRING) && ky == VALUE_OBJECT) {
            const int status = F_JS_ToPrimitive(&converted, &right.v, JS_HINT_NUMBER);
            if (status != JS_STATUS_OK) {
                RValue_FreeIfNeeded(&converted);
                if (status != JS_STATUS_EXCEPTION) ReportError("Failed to convert right-hand-side of == to a primitive.");
                return status;
            }
            RValue_FreeIfNeeded(&right.v);
            right.v = converted;
            continue;
        }
        if (kx == VALUE_OBJECT && (yNumber || ky == VALUE_STRING)) {
            int status = F_JS_ToPrimitive(&converted, &left.v, JS_HINT_NUMBER);
            if (status == JS_STATUS_FAILED) status = F_JS_ToPrimitive(&converted, &left.v, JS_HINT_NUMBER);
            if (status != JS_STATUS_OK) {
                RValue_FreeIfNeeded(&converted);
                if (status != JS_STATUS_EXCEPTION) ReportError("Failed to convert left-hand-side of == to a primitive.");
                return status;
            }
            RValue_FreeIfNeeded(&left.v);
            left.v = converted;
            continue;
        }
        break;
    }
    RValue_FreeIfNeeded(out);
    RValue_InitReal(out, 0.0);
    return JS_STATUS_OK;
}

bool JS_StrictEquals(const RValue* x, const RValue* y) {
    const uint32_t kx = KindOf(x), ky = KindOf(y);
    if (IsNumberKind(kx) && IsNumberKind(ky)) {
        const double a = NumberOf(x), b = NumberOf(y);
        return !std::isnan(a) && !std::isnan(b) && a == b;
    }
    if (kx != ky) return false;
    switch (kx) {
        case VALUE_STRING: return TextsEqual(x, y);
        case VALUE_OBJECT: return x->obj == y->obj;
        case VALUE_UNDEFINED: case VALUE_NULL: return true;
        default: return false;
    }
}

int JS_AbstractRelationalCompare(RValue* out, const RValue* x, const RValue* y, bool leftFirst) {
    Owned px, py;
    int sx, sy;
    if (leftFirst) {
        sx = F_JS_ToPrimitive(&px.v, x, JS_HINT_NUMBER);
        sy = sx == JS_STATUS_OK ? F_JS_ToPrimitive(&py.v, y, JS_HINT_NUMBER) : sx;
    } else {
        sy = F_JS_ToPrimitive(&py.v, y, JS_HINT_NUMBER);
        sx = sy == JS_STATUS_OK ? F_JS_ToPrimitive(&px.v, x, JS_HINT_NUMBER) : sy;
    }
    if (sx != JS_STATUS_OK || sy != JS_STATUS_OK) {
        ReportError("Comparison failed to convert left argument to primitive value.");
        return JS_STATUS_FAILED;
    }
    RValue_FreeIfNeeded(out);
    if (KindOf(&px.v) == VALUE_STRING && KindOf(&py.v) == VALUE_STRING) {
        const char* a = RValue_GetStringOrEmpty(&px.v);
        const char* b = RValue_GetStringOrEmpty(&py.v);
        for (;;) {
            const uint32_t ca = UTF8_DecodeNext(&a), cb = UTF8_DecodeNext(&b);
            if (cb == 0) { RValue_InitBool(out, 0); break; }  // right is a prefix of left
            if (ca == 0) { RValue_InitBool(out, 1); break; }  // left is a prefix of right
            if (ca != cb) { RValue_InitBool(out, ca < cb); break; }
        }
        return JS_STATUS_OK;
    }
    RValue nx, ny;
    RValue_InitReal(&nx, std::nan(""));
    RValue_InitReal(&ny, std::nan(""));
    int status = JS_ToNumber(&nx, &px.v, false);
    if (status == JS_STATUS_OK) status = JS_ToNumber(&ny, &py.v, false);
    if (status != JS_STATUS_OK) {
        RValue_InitUndefined(out);
        return status;
    }
    const double a = NumberOf(&nx), b = NumberOf(&ny);
    if (std::isnan(a) || std::isnan(b) || KindOf(&nx) == VALUE_UNSET) {
        RValue_InitUndefined(out);
        return JS_STATUS_OK;
    }
    bool less;
    if (a == b) less = false;
    else if (a == INFINITY) less = false;
    else if (b == INFINITY) less = true;
    else if (b == -INFINITY) less = false;
    else if (a == -INFINITY) less = true;
    else less = a < b;
    RValue_InitBool(out, less);
    return JS_STATUS_OK;
}
