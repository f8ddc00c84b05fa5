// Fixture of the script-facing graphics builtin tests (matrices, GPU states,
// shaders, vertex buffers, surfaces): a recording device, runtime errors
// captured, the builtins of one registration routine in a fresh table, and
// helpers for array arguments and results.
#pragma once

#include <string>
#include <vector>

#include "engine/code/error_display.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/room_change.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/builtin_call.h"

// Calls, errors and array values of the builtin tests.
struct BuiltinHelpers {
    // Error reports and warnings go to the release console.
    ConsoleCapture releaseConsole{ReleaseConsole};

    // A fresh builtin table and error state (SetUp) and back (TearDown).
    static void BeginBuiltins() {
        GR_RenderStates().Reset();
        Function_FreeTable();
        ClearErrors();
        Error_State().showErrors = false;
    }
    static void EndBuiltins() {
        Function_FreeTable();
        ClearErrors();
        Error_State().showErrors = true;
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        GC_FreeAll();
    }
    static void ClearErrors() {
        ErrorState& e = Error_State();
        e.occurred = e.raised = e.capture = false;
        Error_ClearAbortLatch();
    }
    // Message of the last runtime error since the last ClearErrors ("" when none).
    static std::string LastError() {
        if (!Error_State().occurred) return "";
        std::string text = Error_LastText();
        const size_t start = text.find("\n\n\n");
        if (start != std::string::npos) text = text.substr(start + 3);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Calls the builtin and gives the error it reported ("" when none).
    static std::string ErrorOf(const char* name, std::vector<CValue> args = {}) {
        ClearErrors();
        CallBuiltinByName(name, std::move(args));
        return LastError();
    }
    static CValue Call(const char* name, std::vector<CValue> args = {}) {
        return CallBuiltinByName(name, std::move(args));
    }
    static double Real(const char* name, std::vector<CValue> args = {}) { return Call(name, std::move(args)).real(); }

    static CValue ArrayOf(const std::vector<double>& values) {
        RValue v;
        RefArray* array = Array_Create();
        v.arr = array;
        v.flags = 0;
        v.kind = VALUE_ARRAY;
        Array_Resize(array, static_cast<int32_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i) RValue_InitReal(&array->m_elements[i], values[i]);
        return CValue::Adopt(v);
    }
    // The numbers of an array result (empty for anything else).
    static std::vector<double> Numbers(const CValue& value) {
        std::vector<double> out;
        if (!value.isArray()) return out;
        const RefArray* array = value.raw()->arr;
        for (int32_t i = 0; i < array->m_length; ++i) out.push_back(array->m_elements[i].real);
        return out;
    }
};

class BuiltinGraphicsTest : public GraphicsTest, public BuiltinHelpers {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        BeginBuiltins();
    }
    void TearDown() override {
        EndBuiltins();
        GraphicsTest::TearDown();
    }
};
