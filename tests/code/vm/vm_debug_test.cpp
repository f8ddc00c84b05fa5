// The interpreter's diagnostics: source lines of offsets, error positions,
// breakpoints, trace and listing lines, and debug_get_callstack.
#include "engine/code/code_state.h"
#include "engine/code/error_display.h"
#include "engine/code/vm/vm_debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/error_context.h"
#include "engine/code/stack_trace.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/value/value.h"
#include "tests/support/interpreter_seams.h"
#include "tests/support/assembled_program.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/debug_companion.h"

namespace {

// A line-information buffer over entries kept beside it.
struct LineInfo {
    std::vector<VMDebugEntry> entries;
    VMBuffer buffer;
    explicit LineInfo(std::vector<VMDebugEntry> e)
        : entries(std::move(e)),
          buffer(reinterpret_cast<const uint8_t*>(entries.data()), uint32_t(entries.size() * sizeof(VMDebugEntry)),
                 0, 0, "") {}
};

class VMDebugTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        m_programStrings.emplace();
        m_savedDebug = &Debug_Provider();
        m_seams.Save();
        VM_InstallCallOps();
    }
    void TearDown() override {
        VM_SuspendBreakpoints(false);
        Debug_SetProvider(m_savedDebug);
        m_seams.Restore();
        m_programStrings.reset();
        VM_SetDisassemble(false);
        Process_Settings().scriptTrace = false;
        Code_ResetState();
        RValue_FreeIfNeeded(&result);
        ValueTest::TearDown();
    }
    // Runs a buffer; the error it reported ("" when none).
    std::string Run(VMBuffer* buffer) {
        RValue_FreeIfNeeded(&result);
        RValue_InitUnset(&result);
        return ReportOf([&] { VM_Execute(buffer, nullptr, nullptr, &result, 0, nullptr); });
    }
    RValue result{};
    IDebugProvider* m_savedDebug = nullptr;
    InterpreterSeams m_seams;
    std::optional<AssembledProgramStrings> m_programStrings;
};

// ---- lines ------------------------------------------------------------------------------

const char kSource[] =
    "x = 1;\n"
    "y = \"\xC3\xA9\xC3\xA9\";\n"  // two two-byte characters
    "#line other.gml 40\n"
    "z = 2;\n"
    "w = 3;";

TEST(VMDebugLines, OffsetsMapToLinesFilesAndTexts) {
    const std::string source = kSource;
    LineInfo info({{4, int32_t(datafile::SourcePosition(source, "x ="))},
                   {8, int32_t(datafile::SourcePosition(source, "y ="))},
                   {16, int32_t(datafile::SourcePosition(source, "z ="))},
                   {24, int32_t(datafile::SourcePosition(source, "w ="))}});
    struct Case {
        uint32_t offset;
        int32_t line;
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {0, -1, "", "<unknown source line>"},  // before the first entry
        {4, 1, "", "x = 1;"},
        {7, 1, "", "x = 1;"},
        {12, 2, "", "y = \"\xC3\xA9\xC3\xA9\";"},
        {16, 41, "other.gml", "z = 2;"},  // counted on from the directive's line
        {500, 42, "other.gml", "w = 3;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const VMDebugEntry* entry = DebugInfo_FindEntry(&info.buffer, c.offset);
        std::string file = "stale";
        EXPECT_EQ(DebugInfo_GetLine(entry, kSource, &file), c.line);
        EXPECT_EQ(file, c.file);
        EXPECT_STREQ(Source_GetLineText(entry, kSource), c.text);
    }
    VMDebug_ForgetSources();
}

TEST(VMDebugLines, MissingInformationHasNoLine) {
    LineInfo empty({});
    LineInfo one({{0, 0}});
    EXPECT_EQ(DebugInfo_FindEntry(nullptr, 0), nullptr);
    EXPECT_EQ(DebugInfo_FindEntry(&empty.buffer, 0), nullptr);
    const VMDebugEntry* entry = DebugInfo_FindEntry(&one.buffer, 8);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(DebugInfo_GetLine(entry, nullptr), -1);
    EXPECT_STREQ(Source_GetLineText(entry, nullptr), "<unknown source line>");
    // A position past the end of the text belongs to its last line.
    LineInfo far({{0, 9999}});
    EXPECT_EQ(DebugInfo_GetLine(DebugInfo_FindEntry(&far.buffer, 0), "a\nb"), 2);
    EXPECT_STREQ(Source_GetLineText(DebugInfo_FindEntry(&far.buffer, 0), "a\nb"), "b");
    // Line texts are cut at 255 bytes.
    const std::string longLine(400, 'q');
    EXPECT_EQ(std::strlen(Source_GetLineText(entry, longLine.c_str())), 255u);
    // The table of a text: entry 0, one per newline, the sentinel.
    const SourceLineTable* table = SourceLineTable_Build("a\nb\nc");
    ASSERT_EQ(SourceLineTable_Count(table), 4);
    EXPECT_EQ(SourceLineTable_Entries(table)[0].line, 1);
    EXPECT_EQ(SourceLineTable_Entries(table)[2].position, 3);
    EXPECT_EQ(SourceLineTable_Build("a\nb\nc"), SourceLineTable_Build("a\nb\nc")) << "one table per text";
    VMDebug_ForgetSources();
}

// A runtime error names the script, the line and its text.
TEST_F(VMDebugTest, RuntimeErrorsReportScriptNameAndLine) {
    const std::string source = "var a = 1;\nvar b = a;\nthrow_it();\n";
    AssembledProgram program("tsk_Script_lines", "push.d 1\npopz.d\npopz.d\n");
    ASSERT_NE(program.buffer, nullptr);
    LineInfo info({{0, int32_t(datafile::SourcePosition(source, "var a"))},
                   {12, int32_t(datafile::SourcePosition(source, "var b"))},
                   {16, int32_t(datafile::SourcePosition(source, "throw_it"))}});
    program.buffer->m_pDebugInfo = &info.buffer;
    program.buffer->m_pSource = source.c_str();
    EXPECT_NE(Run(program.buffer.get()).find("Stack underflow at offset 16"), std::string::npos);
    EXPECT_NE(std::string(Error_LastText()).find(" at tsk_Script_lines (line 3) - throw_it();\n"), std::string::npos)
        << Error_LastText();

    // Without line information only the code is named.
    program.buffer->m_pDebugInfo = nullptr;
    Run(program.buffer.get());
    EXPECT_NE(std::string(Error_LastText()).find("at tsk_Script_lines\n"), std::string::npos) << Error_LastText();
    EXPECT_EQ(std::string(Error_LastText()).find("(line"), std::string::npos) << Error_LastText();
}

// ---- breakpoints ----------------------------------------------------------------------------

struct BreakLog {
    int stops = 0;
    int pauses = 0;
    std::vector<uint32_t> wordsWhilePaused;  // the word at the breakpoint while paused
    uint8_t* address = nullptr;
    double conditionValue = 1;
    bool conditionFails = false;
};
BreakLog g_log;

// An attached debugger with conditional breakpoints that logs its breaks.
class CLoggingDebugger final : public CNullDebugProvider {
public:
    bool Attached() override { return true; }
    bool ConditionalBreakpoints() override { return true; }
    void Stopped(VMExecFrame*) override { ++g_log.stops; }
    void Paused(VMExecFrame*) override {
        ++g_log.pauses;
        if (g_log.address) g_log.wordsWhilePaused.push_back(VM_ReadU32(g_log.address));
    }
    bool EvaluateCondition(const uint8_t*, uint32_t, VMExecFrame*, RValue* value) override {
        Error_State().raised = true;  // as an evaluation that reported would leave it
        RValue_InitReal(value, g_log.conditionValue);
        return !g_log.conditionFails;
    }
};
CLoggingDebugger g_loggingDebugger;

// (The fixture puts the provider before back at the end.)
void InstallLoggingDebugger() { Debug_SetProvider(&g_loggingDebugger); }

// A loop that adds 1.5 three times: the body's instructions run three times.
const char kLoop[] =
    "push.d 0\n"          // 0: acc
    "pushi 3\n"           // 12: counter
    "top:\n"
    "dup.i 0\n"           // 16
    "pushi 0\n"           // 20
    "set.i.i gt\n"        // 24
    "bf done\n"           // 28
    "pushi 1\n"           // 32
    "sub.i.i\n"           // 36
    "dup.i 0\n"           // 40
    "popz.i\n"            // 44
    "b top\n"             // 48
    "done:\n"
    "popz.i\n"            // 52
    "push.d 1.5\n"        // 56
    "add.d.d\n"           // 68
    "ret.d\n";            // 72

TEST_F(VMDebugTest, ABreakpointPausesThenRunsTheRealInstructionOnce) {
    struct Case {
        const char* what;
        uint32_t offset;  // patched instruction
        int hits;
    };
    const Case cases[] = {
        {"a plain instruction", 68, 1},
        {"an instruction with an operand", 56, 1},
        {"a return", 72, 1},
        {"a branch in the loop", 48, 3},
        {"the first instruction", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Armed before the first run of a buffer read from the code chunk.
        AssembledProgram program("tsk_Script_loop", kLoop);
        ASSERT_NE(program.buffer, nullptr);
        VMBuffer* buffer = program.buffer.get();
        uint8_t* address = const_cast<uint8_t*>(buffer->m_pCode) + c.offset;
        const uint32_t realWord = VM_ReadU32(address);
        g_log = BreakLog{};
        g_log.address = address;
        InstallLoggingDebugger();
        ASSERT_TRUE(VM_AddBreakpoint(address, 0, nullptr));
        VM_ArmBreakpoints();
        EXPECT_EQ(VM_ReadU32(address), VM_WORD_BREAKPOINT);

        EXPECT_EQ(Run(buffer), "");
        ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
        EXPECT_DOUBLE_EQ(result.real, 1.5);
        EXPECT_EQ(g_log.pauses, c.hits);
        EXPECT_EQ(g_log.stops, c.hits);
        EXPECT_EQ(g_log.wordsWhilePaused, std::vector<uint32_t>(size_t(c.hits), realWord)) << "real word while paused";
        EXPECT_EQ(VM_ReadU32(address), VM_WORD_BREAKPOINT) << "armed again afterwards";
        VMDebug_RestoreAllBreakpoints();
        EXPECT_EQ(VM_ReadU32(address), realWord);
        VM_ClearBreakpoints();
    }
}

TEST_F(VMDebugTest, ConditionsDecideWhetherABreakStops) {
    struct Case {
        double value;
        bool fails;
        bool condition;  // false: no condition at all
        bool stops;
    };
    const Case cases[] = {
        {0.4, false, true, false},
        {0.5, false, true, false},
        {0.6, false, true, true},
        {0.0, true, true, true},  // an evaluation error stops
        {0.0, false, false, true},
    };
    const uint8_t condition[] = {1, 2, 3, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.fails ? " failing" : "") << (c.condition ? "" : " none"));
        AssembledProgram program("tsk_Script_cond", "push.d 2\npush.d 3\nadd.d.d\nret.d\n");
        auto buffer = VMBuffer::Copy(program.buffer->m_pCode, program.buffer->m_size, 0, 0, "tsk_Script_cond");
        ASSERT_TRUE(buffer->Prepare());
        uint8_t* address = const_cast<uint8_t*>(buffer->m_pCode) + 24;
        g_log = BreakLog{};
        g_log.conditionValue = c.value;
        g_log.conditionFails = c.fails;
        InstallLoggingDebugger();
        ASSERT_TRUE(VM_AddBreakpoint(address, c.condition ? sizeof condition : 0, c.condition ? condition : nullptr));
        VM_ArmBreakpoints();
        EXPECT_EQ(Run(buffer.get()), "");
        EXPECT_DOUBLE_EQ(result.real, 5.0);
        EXPECT_EQ(g_log.pauses, c.stops ? 1 : 0);
        if (c.condition) {
            EXPECT_FALSE(Error_State().raised) << "the evaluation's error flag is cleared";
        }
        VMDebug_RestoreAllBreakpoints();
        VM_ClearBreakpoints();
    }
}

TEST_F(VMDebugTest, BreakpointTableKeepsOneSlotPerAddressAndRunsOut) {
    std::vector<uint8_t> code(4 * (VM_BREAKPOINT_SLOTS + 1), 0);
    ASSERT_TRUE(VM_AddBreakpoint(&code[0], 0, nullptr));
    ASSERT_TRUE(VM_AddBreakpoint(&code[0], 0, nullptr));
    EXPECT_EQ(VM_BreakpointCount(), 1);
    for (int i = 1; i < VM_BREAKPOINT_SLOTS; ++i) ASSERT_TRUE(VM_AddBreakpoint(&code[4 * size_t(i)], 0, nullptr));
    EXPECT_FALSE(VM_AddBreakpoint(&code[4 * size_t(VM_BREAKPOINT_SLOTS)], 0, nullptr)) << "all 256 slots taken";
    EXPECT_FALSE(VM_AddBreakpoint(nullptr, 0, nullptr));
    VM_SuspendBreakpoints(true);
    VM_ArmBreakpoints();
    EXPECT_EQ(VM_ReadU32(&code[0]), 0u) << "arming is suspended";
    VM_SuspendBreakpoints(false);
    VMDebug_ForgetBreakpoint(&code[0]);
    EXPECT_EQ(VM_BreakpointCount(), VM_BREAKPOINT_SLOTS - 1);
    VM_ArmBreakpoints();
    EXPECT_EQ(VM_ReadU32(&code[0]), 0u) << "a forgotten address is left alone";
    EXPECT_EQ(VM_ReadU32(&code[4]), VM_WORD_BREAKPOINT);
    VM_Init();
    EXPECT_EQ(VM_BreakpointCount(), 0);
    EXPECT_EQ(VM_ReadU32(&code[4]), VM_WORD_BREAKPOINT) << "clearing does not write into the code";
}

// A break word in the program itself pauses and runs on.
TEST_F(VMDebugTest, AWrittenBreakpointInstructionPausesAndRunsOn) {
    g_log = BreakLog{};
    InstallLoggingDebugger();
    AssembledProgram program("tsk_Script_bp", "push.d 2\nbreakpoint\nret.d\n");
    ASSERT_NE(program.buffer, nullptr);
    EXPECT_EQ(Run(program.buffer.get()), "");
    EXPECT_DOUBLE_EQ(result.real, 2.0);
    EXPECT_EQ(g_log.pauses, 1);
}

// ---- trace, listing, callstack ----------------------------------------------------------------

TEST_F(VMDebugTest, TraceAndListingGoToTheDebugConsole) {
    AssembledProgram program("tsk_Script_traced", "pushi -1\nret.i\n");
    ConsoleCapture debug(DebugConsole);
    Run(program.buffer.get());
    EXPECT_EQ(debug.Text(), "") << "both switches are off";

    Process_Settings().scriptTrace = true;
    Run(program.buffer.get());
    EXPECT_EQ(debug.Text(), "script = tsk_Script_traced\n");
    Process_Settings().scriptTrace = false;

    debug.Clear();
    VM_SetDisassemble(true);
    Run(program.buffer.get());
    const std::string& text = debug.Text();
    EXPECT_NE(text.find(" 00000000 : "), std::string::npos) << text;
    EXPECT_NE(text.find("push.i    -1\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" 00000004 : "), std::string::npos) << text;
    EXPECT_NE(text.find("ret.i"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

TEST_F(VMDebugTest, CallstackListsTheCompiledFramesInnermostFirst) {
    StackTraceFrame outer{nullptr, "tsk_Script_outer", 9};
    StackTraceFrame inner{&outer, "tsk_Script_inner", -1};
    StackTraceFrame* saved = g_StackTraceHead;
    g_StackTraceHead = &inner;
    struct Case {
        std::vector<double> args;
        std::vector<std::string> texts;  // then the number 0
    };
    const Case cases[] = {
        {{}, {"tsk_Script_inner", "tsk_Script_outer:10"}},
        {{1}, {"tsk_Script_inner"}},
        {{0}, {"tsk_Script_inner", "tsk_Script_outer:10"}},
        {{-3}, {"tsk_Script_inner", "tsk_Script_outer:10"}},
    };
    for (const Case& c : cases) {
        std::vector<RValue> args(c.args.size());
        for (size_t i = 0; i < c.args.size(); ++i) RValue_InitReal(&args[i], c.args[i]);
        RValue out;
        RValue_InitUndefined(&out);
        F_DebugGetCallstack(&out, nullptr, nullptr, int(args.size()), args.data());
        ASSERT_EQ(RValue_Kind(&out), VALUE_ARRAY);
        ASSERT_EQ(out.arr->m_length, int32_t(c.texts.size() + 1));
        for (size_t i = 0; i < c.texts.size(); ++i) {
            ASSERT_EQ(RValue_Kind(&out.arr->m_elements[i]), VALUE_STRING);
            EXPECT_STREQ(out.arr->m_elements[i].str->Text(), c.texts[i].c_str());
        }
        EXPECT_EQ(RValue_Kind(&out.arr->m_elements[c.texts.size()]), VALUE_REAL);
        EXPECT_EQ(out.arr->m_elements[c.texts.size()].real, 0.0);
        RValue_FreeIfNeeded(&out);
    }
    g_StackTraceHead = nullptr;
    RValue none;
    RValue_InitUndefined(&none);
    F_DebugGetCallstack(&none, nullptr, nullptr, 0, nullptr);
    ASSERT_EQ(RValue_Kind(&none), VALUE_ARRAY);
    EXPECT_EQ(none.arr->m_length, 1);
    RValue_FreeIfNeeded(&none);
    g_StackTraceHead = saved;
}

}  // namespace
