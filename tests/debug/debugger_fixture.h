// Fixture of the debugger tests: the debugger installed over a clean
// interpreter with an in-process client attached, the consoles captured,
// and the data structures, buffers and instances a test made freed after it.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/core_state.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/frame_settings.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/io_state.h"
#include "engine/object/instance.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/value.h"
#include "tests/support/interpreter_seams.h"
#include "tests/support/assembled_program.h"
#include "tests/support/debug_client.h"
#include "tests/support/value_fixture.h"

inline constexpr uint32_t kPicked = 15;

class DebuggerTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        m_programStrings.emplace();
        m_seams.Save();
        VM_InstallCallOps();
        Debug_ResetState();
        Debugger_Install();
        Debug_Attach(&m_client);
    }
    void TearDown() override {
        Debug_Attach(nullptr);
        Debug_ResetState();
        VM_ClearBreakpoints();
        m_seams.Restore();
        m_programStrings.reset();
        Core_ResetState();
        for (int32_t i = 0; i < DS_Maps().Used(); ++i) delete DS_Maps().Take(i);
        for (int32_t i = 0; i < DS_Lists().Used(); ++i) delete DS_Lists().Take(i);
        for (int32_t i = 0; i < DS_Grids().Used(); ++i) delete DS_Grids().Take(i);
        Io_ResetState();
        Instance_DeleteAll();
        ValueTest::TearDown();
    }
    // Delivers every queued request.
    void PollAll() {
        while (m_client.Pending() > 0 && Debug_IsConnected()) Debug_Poll();
    }

    DebugTestClient m_client;
    ConsoleCapture m_release{ReleaseConsole};
    ConsoleCapture m_debug{DebugConsole};
    // The debug area's own provider, for the life of the fixture.
    ProviderScope<IDebugProvider> m_debugProvider{Debug_SetProvider, &Debug_EngineProvider()};
    InterpreterSeams m_seams;
    std::optional<AssembledProgramStrings> m_programStrings;
};

inline RValue Real(double d) {
    RValue v;
    RValue_InitReal(&v, d);
    return v;
}
