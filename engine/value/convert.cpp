// The engine's conversions of a script value to a truth value, an integer, a
// real or a pointer. Numbers truncate; strings go through the numeric scanners;
// structs go through the script-language number rule; every refusal is a
// runtime error with a fixed text, after which the documented fallback is
// returned (errors may be captured, in which case ReportError returns).
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/js_number.h"
#include "engine/value/value.h"

namespace {

int32_t Low32(const RValue* v) { return v->v32; }
int64_t Low64(const RValue* v) { return v->v64; }
int KindNumber(const RValue* v) { return static_cast<int>(RValue_Kind(v)); }

// The script-language number of a struct or method, as a temporary number.
// A conversion that fails leaves NaN.
RValue ScriptRuleNumber(const RValue* v, bool int64Result) {
    RValue number;
    RValue_InitReal(&number, std::numeric_limits<double>::quiet_NaN());
    JS_ToNumber(&number, v, int64Result);
    return number;
}

}  // namespace

bool RValue_ToBoolOther(const RValue* v) {
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return v->real > 0.5;
        case VALUE_STRING: {
            const char* text = RValue_GetStringOrNull(v);
            if (!text) return false;
            uint8_t b = 0;
            if (String_ParseBool(text, &b)) return b != 0;
            ReportError("unable to convert string \"%s\" to bool", text);
            return false;
        }
        case VALUE_ARRAY:
            ReportError("bool argument is array");
            return false;
        case VALUE_PTR:
            return v->ptr != nullptr;
        case VALUE_UNDEFINED:
            return false;
        case VALUE_OBJECT:
            return v->obj != nullptr;
        case VALUE_INT32:
        case VALUE_REF:
            return Low32(v) > 0;
        case VALUE_INT64:
            return Low64(v) > 0;
        case VALUE_UNSET:
            ReportError("bool argument is unset");
            return false;
        default:
            ReportError("bool argument incorrect type %d", KindNumber(v));
            return false;
    }
}

int32_t RValue_ToInt32Other(const RValue* v) {
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return Double_TruncToInt32(v->real);
        case VALUE_STRING: {
            const char* text = RValue_GetStringOrNull(v);
            if (!text) return 0;
            int32_t i = 0;
            if (!String_ParseInt32(text, &i)) ReportError("unable to convert string \"%s\" to integer", text);
            return i;
        }
        case VALUE_ARRAY:
            ReportError("I32 argument is array");
            return 0;
        case VALUE_PTR:
        case VALUE_INT32:
        case VALUE_REF:
        case VALUE_INT64:
            return Low32(v);
        case VALUE_UNDEFINED:
            ReportError("I32 argument is undefined");
            return 0;
        case VALUE_OBJECT: {
            RValue number = ScriptRuleNumber(v, false);
            const int32_t i = RValue_ToInt32(&number);
            RValue_FreeIfNeeded(&number);
            return i;
        }
        case VALUE_UNSET:
            ReportError("I32 argument is unset");
            return 0;
        default:
            ReportError("I32 argument incorrect type %d", KindNumber(v));
            return 0;
    }
}

int64_t RValue_ToInt64(const RValue* v) {
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return Real_ToInt64(v->real);
        case VALUE_STRING: {
            const char* text = RValue_GetStringOrNull(v);
            if (!text) return 0;
            int64_t i = 0;
            if (!String_ParseInt64(text, &i)) ReportError("unable to convert string \"%s\" to int64", text);
            return i;
        }
        case VALUE_ARRAY:
            ReportError("INT64 argument is array");
            return 0;
        case VALUE_PTR:
        case VALUE_INT64:
            return Low64(v);
        case VALUE_INT32:
        case VALUE_REF:
            return Low32(v);
        case VALUE_UNDEFINED:
            ReportError("I64 argument is undefined");
            return 0;
        case VALUE_OBJECT: {
            RValue number = ScriptRuleNumber(v, true);
            const int64_t i = RValue_ToInt64(&number);
            RValue_FreeIfNeeded(&number);
            return i;
        }
        case VALUE_UNSET:
            ReportError("I64 argument is unset");
            return 0;
        default:
            ReportError("I64 argument incorrect type %d", KindNumber(v));
            return 0;
    }
}

double RValue_ToRealOther(const RValue* v) {
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return v->real;
        case VALUE_STRING: {
            const char* text = RValue_GetStringOrNull(v);
            if (!text) return 0.0;
            double d = 0.0;
            if (!String_ParseReal(text, &d)) ReportError("unable to convert string \"%s\" to number", text);
            return d;
        }
        case VALUE_INT32:
        case VALUE_REF:
            return static_cast<double>(Low32(v));
        case VALUE_INT64:
            return static_cast<double>(Low64(v));
        case VALUE_OBJECT: {
            RValue number = ScriptRuleNumber(v, false);
            const double d = RValue_ToReal(&number);
            RValue_FreeIfNeeded(&number);
            return d;
        }
        case VALUE_UNSET:
            ReportError("REAL argument is unset");
            return 0.0;
        default:
            // Arrays, pointers, undefined and the remaining kinds.
            ReportError("REAL argument incorrect type %s", RValue_KindName(v));
            return 0.0;
    }
}

int64_t RValue_ToPointer(const RValue* v) {
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return Double_TruncToInt64(v->real);
        case VALUE_STRING:
            return String_ScanHex64(RValue_GetStringOrNull(v));
        case VALUE_ARRAY:
        case VALUE_PTR:
        case VALUE_OBJECT:
        case VALUE_INT64:
            return Low64(v);
        case VALUE_INT32:
        case VALUE_REF:
            return Low32(v);
        case VALUE_UNDEFINED:
            ReportError("PTR argument is undefined");
            return 0;
        case VALUE_UNSET:
            ReportError("PTR argument is unset");
            return 0;
        default:
            ReportError("PTR argument incorrect type %d", KindNumber(v));
            return 0;
    }
}

