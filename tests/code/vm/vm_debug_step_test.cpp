// The debugging loop's step state: whether the call a step began in is still
// open, the call depth across frames, the check of call records, and the
// instruction budget of a watch.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_debug_loop.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "tests/code/calling_fixture.h"
#include "tests/support/interpreter_seams.h"
#include "tests/support/assembled_program.h"

namespace {

struct Probe {
    bool activeStep;
    int32_t depth;
};
std::vector<Probe> g_probes;

class VMDebugStepTest : public CallingTest {
protected:
    void SetUp() override {
        CallingTest::SetUp();
        m_seams.Save();
        VM_InstallCallOps();
        g_probes.clear();
        m_indices["probe"] = Register("probe", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
            g_probes.push_back({VMDebug_HasActiveStep(), VM_CallDepth()});
            RValue_InitUndefined(r);
        });
        m_indices["step_over"] = Register("step_over", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
            VM_BeginStep(VM_STEP_OVER, VM_CurrentFrame());
            RValue_InitUndefined(r);
        });
    }
    void TearDown() override {
        VM_EndStep();
        VM_EndInstructionBudget();
        VM_SetDebugLoopReason(VM_DEBUG_LOOP_ATTACHED, false);
        for (CScript* s : m_scripts) s->m_code->m_pVM = nullptr;
        m_seams.Restore();
        RValue_FreeIfNeeded(&m_result);
        CallingTest::TearDown();
    }
    std::unique_ptr<VMBuffer> Build(const std::string& name, const std::string& source) {
        return AssembledProgram_Linked(name, source, m_indices);
    }
    void AddScript(const std::string& name, const std::string& source) {
        const int32_t index = Script_Add(name.c_str(), 0);
        m_indices[name] = 100000 + index;
        m_buffers.push_back(Build(name, source));
        CScript* script = Script_GetByIndex(index);
        delete script->m_code;
        script->m_code = new CCode(-1, 0);
        script->m_code->m_pVM = m_buffers.back().get();
        m_scripts.push_back(script);
    }
    bool Run(const std::string& source) {
        RValue_FreeIfNeeded(&m_result);
        RValue_InitUndefined(&m_result);
        m_buffers.push_back(Build("main", source));
        return VM_Execute(m_buffers.back().get(), nullptr, nullptr, &m_result, 0, nullptr);
    }

    InterpreterSeams m_seams;
    std::map<std::string, int32_t> m_indices;
    std::vector<std::unique_ptr<VMBuffer>> m_buffers;
    std::vector<CScript*> m_scripts;
    RValue m_result{};
};

TEST_F(VMDebugStepTest, WithoutAFrameNoStepIsActiveAndTheDepthIsZero) {
    EXPECT_FALSE(VMDebug_HasActiveStep());
    EXPECT_EQ(VM_CallDepth(), 0);
    VM_BeginStep(VM_STEP_INTO, nullptr);
    EXPECT_FALSE(VMDebug_HasActiveStep()) << "a step from outside any code names no call";
    EXPECT_EQ(VM_GetStepState().line, -1);
    EXPECT_EQ(VM_GetStepState().depth, INT32_MAX) << "no depth limit";
    EXPECT_TRUE(VM_DebugLoopActive());
    VM_EndStep();
    EXPECT_EQ(VM_GetStepState().mode, VM_STEP_NONE);
    // Modes outside 0..2 start no step.
    VM_BeginStep(7, nullptr);
    EXPECT_EQ(VM_GetStepState().mode, VM_STEP_NONE);
}

// The step begun inside a called script is active while that call is open
// and no longer once it has returned; depth counts the calls of the frame.
TEST_F(VMDebugStepTest, StepIsActiveWhileTheCallItBeganInIsOpen) {
    AddScript("inner", "call step_over 0\npopz.v\ncall probe 0\npopz.v\npush.d 1\nconv.d.v\nret.v\n");
    AddScript("outer", "call inner 0\npopz.v\ncall probe 0\npopz.v\npush.d 2\nconv.d.v\nret.v\n");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        g_probes.clear();
        ASSERT_TRUE(Run("call outer 0\npopz.v\ncall probe 0\nret.v\n"));
        ASSERT_EQ(g_probes.size(), 3u);
        EXPECT_TRUE(g_probes[0].activeStep);
        EXPECT_EQ(g_probes[0].depth, 3);
        EXPECT_FALSE(g_probes[1].activeStep);
        EXPECT_EQ(g_probes[1].depth, 2);
        EXPECT_FALSE(g_probes[2].activeStep);
        EXPECT_EQ(g_probes[2].depth, 1);
        EXPECT_EQ(VM_GetStepState().mode, VM_STEP_OVER) << "no source text: the step never stopped";
        VM_EndStep();
        EXPECT_FALSE(VM_DebugLoopActive());
    }
}

TEST_F(VMDebugStepTest, ADamagedCallRecordStopsTheProgram) {
    m_indices["damage"] = Register("damage", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        VM_CurrentFrame()->calls->top->marker = 0x12345678;
        VMDebug_HasActiveStep();
        RValue_InitUndefined(r);
    });
    AddScript("victim", "call damage 0\nret.v\n");
    EXPECT_EXIT(Run("call victim 0\nret.v\n"), testing::ExitedWithCode(1), "");
}

// While a debugger is attached the loop offers it the link every
// VM_DEBUG_POLL_INTERVAL instructions (not while a watch runs).
TEST_F(VMDebugStepTest, AttachedDebuggerIsPolledFromLongRuns) {
    static int polls = 0;
    polls = 0;
    struct PollCounter final : CNullDebugProvider {
        void InterpreterPoll() override { ++polls; }
    } debugger;
    ProviderScope<IDebugProvider> scope(Debug_SetProvider, &debugger);
    // About 11 instructions a pass, 10000 passes.
    const std::string loop = "push.d 0\npop.v.d local.i\ntop:\npush.v local.i\npush.d 10000\nset.d.v lt\nbf done\n"
                             "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\nb top\ndone:\npush.d 5\nret.d\n";
    EXPECT_EQ(ReportOf([&] { Run(loop); }), "");
    EXPECT_EQ(polls, 0) << "no debugger attached";
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_ATTACHED, true);
    EXPECT_EQ(ReportOf([&] { Run(loop); }), "");
    EXPECT_EQ(m_result.real, 5.0);
    EXPECT_GE(polls, 4);
    EXPECT_LE(polls, 6);
    VM_BeginInstructionBudget(1000000);
    polls = 0;
    EXPECT_EQ(ReportOf([&] { Run(loop); }), "");
    EXPECT_EQ(polls, 0) << "a watch is not interrupted by polls";
    VM_EndInstructionBudget();
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_ATTACHED, false);
}

// A watch's budget stops code that runs too long, in nested runs as well,
// with an error each time; without a budget the same code runs to its end.
TEST_F(VMDebugStepTest, InstructionBudgetStopsLongRuns) {
    const std::string loop = "push.d 0\npop.v.d local.i\ntop:\npush.v local.i\npush.d 1000\nset.d.v lt\nbf done\n"
                             "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\nb top\ndone:\npush.d 5\nret.d\n";
    EXPECT_EQ(ReportOf([&] { Run(loop); }), "");
    EXPECT_EQ(m_result.real, 5.0);
    VM_BeginInstructionBudget(500);
    {
        ErrorCaptureScope capture;
        EXPECT_FALSE(Run(loop));
        EXPECT_TRUE(capture.Raised());
    }
    EXPECT_TRUE(VM_InstructionBudgetExceeded());
    VM_EndInstructionBudget();
    EXPECT_FALSE(VM_InstructionBudgetExceeded());
    EXPECT_FALSE(VM_DebugLoopActive());
    ASSERT_TRUE(Run(loop));
    EXPECT_EQ(m_result.real, 5.0);
}

}  // namespace
