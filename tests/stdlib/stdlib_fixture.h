// Fixture of the string, math and random builtin tests: the object model, a
// function table holding those builtins, and helpers to call them by name and
// read their results.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script_value.h"
#include "engine/core/random.h"
#include "engine/stdlib/math_builtins.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/text.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"

class StdlibTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Function_FreeTable();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        GC_CreateRoots(0);
        Method_RegisterBuiltins();
        MathBuiltins_Register();
        String_RegisterBuiltins();
        StringFormat_RegisterBuiltins();
        Random_SetSeed(0);
    }
    void TearDown() override {
        Random_SetReadOnly(false);
        Random_SetSeed(0);
        Value_State().epsilon = 0.00001;
        Code_ResetState();
        ValueTest::TearDown();
        Value_ResetState();
    }

    static CValue Call(const char* name, std::vector<CValue> args = {}) {
        return CallBuiltinByName(name, std::move(args));
    }
    // The bytes of a string result (its recorded length); "<kind>" otherwise.
    static std::string Str(const CValue& v) {
        if (!v.isString()) return std::string("<") + RValue_KindName(v.raw()) + ">";
        const RefString* s = v.raw()->str;
        return s && s->Text() ? std::string(s->Text(), s->Length()) : std::string();
    }
    static double Num(const CValue& v) { return v.real(); }
    // The value as script text (arrays as [a,b], strings quoted inside them).
    static std::string Show(const CValue& v) {
        StringBuilder b;
        b.AppendValue(v.raw());
        std::string out = b.Text();
        b.Free();
        return out;
    }
    static CValue ArrayOf(std::vector<CValue> values) {
        CValue array;
        F_NewTSKArray(array.raw(), nullptr, nullptr, static_cast<int>(values.size()),
                      values.empty() ? nullptr : values[0].raw());
        return array;
    }
    static CValue NewStruct() {
        CValue v;
        JS_NewObject(v.raw());
        return v;
    }
};
