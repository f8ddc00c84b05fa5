// Fixture of the array builtin tests: the array builtins registered in an
// otherwise empty function table, calls by name (so argument readers name the
// builtin), array makers and a compact text form of values.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/code/array_builtins.h"
#include "engine/code/calling.h"
#include "engine/code/script_value.h"
#include "engine/value/value.h"
#include "tests/code/calling_fixture.h"
#include "tests/support/builtin_call.h"

class ArrayBuiltinTest : public CallingTest {
protected:
    void SetUp() override {
        CallingTest::SetUp();
        Array_RegisterBuiltins();
        m_self = NewStruct();
    }

    // Calls the builtin `name` with the arguments; gives its result.
    CValue Call(const char* name, std::vector<CValue> args) {
        return CallBuiltinByName(name, std::move(args), m_self, m_self);
    }
    // The message of the error the call reported ("" when none).
    std::string ErrorOf(const char* name, std::vector<CValue> args) {
        return ReportOf([&] { Call(name, std::move(args)); });
    }

    // A new array holding the values.
    static CValue Arr(std::initializer_list<CValue> items) {
        CValue v;
        RefArray* a = Array_Create();
        v.raw()->arr = a;
        v.raw()->kind = VALUE_ARRAY;
        int32_t i = 0;
        for (const CValue& item : items) Array_StoreAt(a, i++, const_cast<CValue&>(item).raw(), nullptr);
        return v;
    }
    static CValue Numbers(int32_t count) {
        CValue v = Arr({});
        for (int32_t i = 0; i < count; ++i) {
            CValue n = i;
            Array_StoreAt(v.raw()->arr, i, n.raw(), nullptr);
        }
        return v;
    }

public:
    // "[1,"a",[2]]"; undefined is "undefined", bools "true"/"false".
    static std::string Show(const RValue* v) {
        char buffer[64];
        switch (RValue_Kind(v)) {
            case VALUE_REAL:
                std::snprintf(buffer, sizeof buffer, "%g", v->real);
                return buffer;
            case VALUE_BOOL:
                return v->real != 0 ? "true" : "false";
            case VALUE_STRING:
                return std::string("\"") + RValue_GetStringOrEmpty(v) + "\"";
            case VALUE_UNDEFINED:
                return "undefined";
            case VALUE_UNSET:
                return "unset";
            case VALUE_ARRAY: {
                if (!v->arr) return "[null]";
                std::string text = "[";
                for (int32_t i = 0; i < v->arr->m_length; ++i) {
                    if (i) text += ",";
                    text += Show(&v->arr->m_elements[i]);
                }
                return text + "]";
            }
            default:
                return RValue_KindName(v);
        }
    }
    static std::string Show(const CValue& v) { return Show(v.raw()); }

protected:
    ZMObjectBase* m_self = nullptr;
};
