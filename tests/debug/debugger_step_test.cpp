// The debugger holding running code: a breakpoint on a code line, stepping
// into, over and out of a script call, conditional breakpoints, a pause that
// reaches running code, and watch programs evaluated while stopped, refused
// ones included, with the game going on afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/code/bytecode.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/error_display.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "engine/core/frame_settings.h"
#include "engine/debug/debug_bytes.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/assembled_program.h"
#include "tests/support/debug_client.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/bytecode_assembler.h"
#include "tools/datafile/debug_companion.h"

namespace {

constexpr uint32_t kBreakpoints = 9, kWatches = 10, kGameState = 11, kStep = 6, kResume = 4, kPause = 3;
constexpr int32_t kMainCode = 20, kHelperCode = 21;

int g_fileProbeCalls = 0;

// A program with its line information and source text.
struct LinedProgram {
    std::unique_ptr<VMBuffer> buffer;
    std::vector<VMDebugEntry> lines;
    std::unique_ptr<VMBuffer> lineBuffer;
    std::string source;
    std::unique_ptr<CCode> code;  // unless a script holds the buffer

    // The buffers belong to the program: its code object gives them back unreleased.
    ~LinedProgram() {
        if (code) code->m_pVM = nullptr;
    }
};

// Where each line's first instruction lies.
struct LineStart {
    uint32_t offset;
    const char* marker;  // text the line starts with
};

class DebuggerStepTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Function_FreeTable();
        Script_Init();
        Variable_InitTables(0, 0, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        GC_CreateRoots(0);
        m_programStrings.emplace();
        VM_InstallCallOps();
        RegisterBuiltins({
            {"count_chars", &CountChars, 1},
            {"file_probe", &FileProbe, 0},
        });
        Function_MarkReachesOutsideByName("file_probe");
        g_fileProbeCalls = 0;
        Debug_ResetState();
        Debugger_Install();
        Debug_Attach(&m_client);
        RValue v;
        Struct_CreateValue(&v);
        m_self = v.obj;
        GC_AddRoot(m_self);
        RValue_InitReal(ZMObjectBase_GetVarByName(m_self, "hp"), 5);
    }
    void TearDown() override {
        Debug_Attach(nullptr);
        Debug_ResetState();
        VMDebug_RestoreAllBreakpoints();
        m_programStrings.reset();
        Core_ResetState();
        for (CScript* s : m_scripts) s->m_code->m_pVM = nullptr;
        m_programs.clear();
        Code_ResetState();
        RValue_FreeIfNeeded(&m_result);
        ValueTest::TearDown();
        Value_ResetState();
        VMDebug_ForgetSources();
    }

    static void CountChars(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
        const char* text = argc > 0 ? RValue_GetStringOrNull(&args[0]) : nullptr;
        RValue_InitReal(result, text != nullptr ? double(std::string(text).size()) : -1);
    }
    static void FileProbe(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        ++g_fileProbeCalls;
        RValue_InitReal(result, 1);
    }

    // Assembles `text`, linking variable names to their ids and call names
    // to the function table.
    static std::vector<uint8_t> Assemble(const std::string& name, const std::string& text, uint16_t* locals) {
        datafile::DataFileWriter writer(17);
        datafile::BytecodeAssembler assembler(writer);
        const datafile::AssembledCode& code = assembler.Add(name, text);
        std::vector<uint8_t> bytes = code.bytecode;
        auto put = [&](uint32_t at, uint32_t word) {
            for (int k = 0; k < 4; ++k) bytes[at + k] = uint8_t(word >> (8 * k));
        };
        for (const auto& use : code.variables) {
            const int32_t id = Variable_GetId(nullptr, use.name.c_str());
            const uint32_t word = VM_ReadU32(bytes.data() + use.offset + 4);
            put(use.offset + 4, (word & ~VM_VARREF_ID_MASK) | (uint32_t(id) & VM_VARREF_ID_MASK));
        }
        for (const auto& use : code.functions) put(use.offset + 4, uint32_t(Function_IndexOf(use.name.c_str())));
        if (locals != nullptr) *locals = code.localsCount;
        return bytes;
    }

    LinedProgram& Build(const std::string& name, const std::string& text, const std::string& source,
                        const std::vector<LineStart>& starts, int32_t codeIndex) {
        auto p = std::make_unique<LinedProgram>();
        uint16_t locals = 0;
        const std::vector<uint8_t> bytes = Assemble(name, text, &locals);
        p->buffer = VMBuffer::Copy(bytes.data(), uint32_t(bytes.size()), locals, 0, name.c_str());
        p->source = source;
        for (const LineStart& s : starts)
            p->lines.push_back({int32_t(s.offset), int32_t(datafile::SourcePosition(p->source, s.marker))});
        p->lineBuffer = std::make_unique<VMBuffer>(reinterpret_cast<const uint8_t*>(p->lines.data()),
                                                   uint32_t(p->lines.size() * sizeof(VMDebugEntry)), 0, 0, "");
        p->buffer->m_pDebugInfo = p->lineBuffer.get();
        p->buffer->m_pSource = p->source.c_str();
        if (codeIndex >= 0) {
            p->code = std::make_unique<CCode>(codeIndex, 0);
            p->code->m_name = p->buffer->Name();
            p->code->m_pVM = p->buffer.get();
        }
        m_programs.push_back(std::move(p));
        return *m_programs.back();
    }

    // The callee: a script with two lines.
    void AddHelper() {
        LinedProgram& helper = Build("helper", "push.d 1\npop.v.d self.a\npush.d 7\nconv.d.v\nret.v\n",
                                     "a = 1;\nreturn 7;\n", {{0, "a = 1"}, {20, "return 7"}}, -1);
        const int32_t index = Script_Add("helper", 0);
        CScript* script = Script_GetByIndex(index);
        delete script->m_code;
        script->m_code = new CCode(kHelperCode, 0);
        script->m_code->m_name = "helper";
        script->m_code->m_pVM = helper.buffer.get();
        m_scripts.push_back(script);
        RegisterBuiltins({{"helper_unused", &CountChars, 0}});  // keeps builtin indices apart from scripts
    }

    // The caller: line 1 sets a local, line 2 calls helper, line 3 adds,
    // line 4 returns. Offsets of the lines: 0, 20, 32, 52.
    VMBuffer* BuildMain() {
        AddHelper();
        return Build("main",
                     "push.d 4\npop.v.d local.t\n"                    // line 1: 0..19
                     "call helper 0\npop.v.v self.y\n"                // line 2: 20..35
                     "push.v self.y\npush.d 1\nadd.d.v\npop.v.v self.z\n"  // line 3: 36..67
                     "push.v self.z\nret.v\n",                         // line 4: 68..
                     "var t = 4;\ny = helper();\nz = y + 1;\nreturn z;\n",
                     {{0, "var t"}, {20, "y = helper"}, {36, "z = y"}, {68, "return z"}}, kMainCode)
            .buffer.get();
    }

    void SetBreakpoint(int32_t code, uint32_t offset, const std::vector<uint8_t>& condition = {}) {
        CDebugWriter set;
        set.U32(1);
        set.U64(Debug_CodeHandle(code, offset));
        set.U32(1);
        if (Run_FrameSettings().version2) {
            set.U32(uint32_t(condition.size()));
            set.Raw(condition.data(), condition.size());
        }
        m_client.Request(kBreakpoints, set);
        while (m_client.Pending() > 0) Debug_Poll();
    }
    void AskState() {
        CDebugWriter flags;
        flags.I32(0);
        m_client.Request(kGameState, flags);
    }
    void AskStep(int32_t mode) {
        CDebugWriter w;
        w.I32(mode);
        m_client.Request(kStep, w);
    }
    // Code index and instruction offset of a paused game-state reply.
    std::pair<int32_t, uint32_t> StoppedAt() {
        ReplyReader r(m_client.Reply(kGameState));
        const DebugStop stop = DebugReply_Stop(r);
        EXPECT_TRUE(stop.paused);
        return {stop.code, stop.offset};
    }
    // Runs a program while the client answers from its queue; a stop the
    // test did not queue requests for ends the link and fails the test.
    double Run(VMBuffer* buffer) {
        RValue_FreeIfNeeded(&m_result);
        RValue_InitUnset(&m_result);
        m_client.HangUpWhenIdle(true);
        EXPECT_TRUE(VM_Execute(buffer, m_self, m_self, &m_result, 0, nullptr));
        EXPECT_FALSE(m_client.Starved()) << "stopped where no request was queued";
        EXPECT_EQ(m_client.Pending(), 0u) << "requests left: a stop was missed";
        m_client.HangUpWhenIdle(false);
        if (!Debug_IsConnected()) Debug_Attach(&m_client);
        return RValue_ToReal(&m_result);
    }
    double RunMain(VMBuffer* main) { return Run(main); }

    DebugTestClient m_client;
    ConsoleCapture m_release{ReleaseConsole};
    // The debug area's own provider, for the life of the fixture.
    ProviderScope<IDebugProvider> m_debugProvider{Debug_SetProvider, &Debug_EngineProvider()};
    std::vector<std::unique_ptr<LinedProgram>> m_programs;
    std::vector<CScript*> m_scripts;
    ZMObjectBase* m_self = nullptr;
    RValue m_result{};
    std::optional<AssembledProgramStrings> m_programStrings;
};

// One watch program as the client sends it, built from assembler text:
// variable and function uses become fix-ups, push.s texts become the
// program's own strings.
struct WatchProgram {
    std::vector<uint8_t> code;
    std::vector<std::pair<std::string, std::vector<uint32_t>>> variables;
    std::vector<std::pair<std::string, std::vector<uint32_t>>> functions;
    std::vector<std::string> strings;
    std::vector<uint32_t> endPatches;

    // `condition`: function fix-ups name the call's own word (as conditions
    // do) instead of its operand.
    static WatchProgram From(const std::string& text, bool condition = false) {
        datafile::DataFileWriter writer(17);
        datafile::BytecodeAssembler assembler(writer);
        const datafile::AssembledCode code = assembler.Add("watch", text);
        assembler.WriteAll();
        const std::vector<uint8_t> file = writer.Finish();
        WatchProgram p;
        p.code = code.bytecode;
        for (const auto& use : code.variables) p.variables.push_back({use.name, {use.offset}});
        for (const auto& use : code.functions) p.functions.push_back({use.name, {use.offset + (condition ? 0 : 4)}});
        // push.s operands: the index of the text in the program's strings.
        for (uint32_t at = 0; at + 4 <= p.code.size();) {
            const uint32_t word = VM_ReadU32(p.code.data() + at);
            if (VM_Opcode(word) == VM_OP_PUSH && VM_Type1(word) == VM_TYPE_STRING) {
                const uint32_t index = VM_ReadU32(p.code.data() + at + 4);
                p.strings.emplace_back(reinterpret_cast<const char*>(file.data()) + writer.StringTextOffset({index}));
                const uint32_t own = uint32_t(p.strings.size() - 1);
                for (int k = 0; k < 4; ++k) p.code[at + 4 + k] = uint8_t(own >> (8 * k));
                p.endPatches.push_back(at + 4);
            }
            at += VM_InstructionSize(word);
        }
        return p;
    }
    void Write(CDebugWriter& w) const {
        w.U32(1);
        w.U8(0);  // expression text: an empty text
        w.U32(uint32_t(code.size()));
        w.Raw(code.data(), code.size());
        w.U32(uint32_t(variables.size()));
        for (const auto& [name, offsets] : variables) {
            w.U32(uint32_t(name.size() + 1));
            w.Raw(name.c_str(), name.size() + 1);
            w.U32(uint32_t(offsets.size()));
            for (uint32_t o : offsets) {
                w.U32(0);  // kind
                w.U32(o);
            }
        }
        w.U32(uint32_t(functions.size()));
        for (const auto& [name, offsets] : functions) {
            w.U32(uint32_t(name.size() + 1));
            w.Raw(name.c_str(), name.size() + 1);
            w.U32(uint32_t(offsets.size()));
            for (uint32_t o : offsets) w.U32(o);
        }
        w.U32(uint32_t(strings.size()));
        for (const std::string& s : strings) {
            w.U32(uint32_t(s.size() + 1));
            w.Raw(s.c_str(), s.size() + 1);
        }
        w.U32(uint32_t(endPatches.size()));
        for (uint32_t o : endPatches) w.U32(o);
    }
    std::vector<uint8_t> Bytes() const {
        CDebugWriter w;
        Write(w);
        return w.Bytes();
    }
};

TEST_F(DebuggerStepTest, StepsIntoOverAndOutOfAScriptCall) {
    VMBuffer* main = BuildMain();
    SetBreakpoint(kMainCode, 20);  // line 2: the call
    struct Stop {
        int32_t stepMode;  // the step asked for after this stop (-1: resume)
        int32_t code;
        uint32_t offset;
    };
    const Stop stops[] = {
        {VM_STEP_INTO, kMainCode, 20},   // the breakpoint
        {VM_STEP_OVER, kHelperCode, 0},  // into the callee's first line
        {VM_STEP_OUT, kHelperCode, 20},  // over to its second line
        {VM_STEP_OVER, kMainCode, 28},   // out: back in the caller after the call, still line 2
        {-1, kMainCode, 36},             // over to line 3
    };
    for (const Stop& s : stops) {
        AskState();
        if (s.stepMode >= 0) AskStep(s.stepMode);
        else m_client.Request(kResume);
    }
    EXPECT_EQ(RunMain(main), 8.0);
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.offset);
        EXPECT_EQ(StoppedAt(), std::make_pair(s.code, s.offset));
    }
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(Debug_StepMode(), VM_STEP_NONE);

    // Stepping over the call from the breakpoint skips the callee's lines.
    AskState();
    AskStep(VM_STEP_OVER);
    AskState();
    m_client.Request(kResume);
    EXPECT_EQ(RunMain(main), 8.0);
    EXPECT_EQ(StoppedAt(), std::make_pair(kMainCode, 20u));
    EXPECT_EQ(StoppedAt(), std::make_pair(kMainCode, 36u));

    // Stepping out of the outermost code makes no further stop in it: the
    // step waits for the next code of another source that runs.
    AskState();
    AskStep(VM_STEP_OUT);
    EXPECT_EQ(RunMain(main), 8.0);
    EXPECT_EQ(StoppedAt(), std::make_pair(kMainCode, 20u));
    EXPECT_EQ(Debug_StepMode(), VM_STEP_OUT);
    AskState();
    m_client.Request(kResume);
    EXPECT_EQ(Run(m_programs[0]->buffer.get()), 7.0);
    EXPECT_EQ(StoppedAt(), std::make_pair(kHelperCode, 0u));
    EXPECT_EQ(m_client.ReplyCount(), 0u);
}

TEST_F(DebuggerStepTest, ConditionalBreakpointStopsOnlyWhenTheConditionHolds) {
    Run_FrameSettings().version2 = true;
    VMBuffer* main = BuildMain();
    // hp > 6, where self.hp is 5 at first.
    const std::vector<uint8_t> condition =
        WatchProgram::From("push.v self.hp\npush.d 6\nset.d.v gt\n", true).Bytes();
    SetBreakpoint(kMainCode, 36, condition);
    EXPECT_EQ(RunMain(main), 8.0);
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(m_client.ReplyCount(), 0u);

    RValue_InitReal(ZMObjectBase_GetVarByName(m_self, "hp"), 9);
    AskState();
    m_client.Request(kResume);
    EXPECT_EQ(RunMain(main), 8.0);
    EXPECT_EQ(StoppedAt(), std::make_pair(kMainCode, 36u));

    // A condition that fails (an unknown function) stops as well, and one
    // calling a builtin with the call's own word patched works.
    struct Case {
        const char* what;
        std::string text;
        bool stops;
    };
    RegisterBuiltins(
        {{"zero", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) { RValue_InitReal(r, 0); }, 0}});
    const Case cases[] = {
        {"unknown function", "call no_such_function 0\n", true},
        {"builtin giving 0", "call zero 0\n", false},
        {"0.5 is not above 0.5", "push.d 0.5\nconv.d.v\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VMDebug_RestoreAllBreakpoints();
        VM_ClearBreakpoints();
        SetBreakpoint(kMainCode, 36, WatchProgram::From(c.text, true).Bytes());
        if (c.stops) {
            AskState();
            m_client.Request(kResume);
        }
        EXPECT_EQ(RunMain(main), 8.0);
        if (c.stops) { EXPECT_EQ(StoppedAt(), std::make_pair(kMainCode, 36u)); }
        EXPECT_EQ(m_client.ReplyCount(), 0u);
    }
}

TEST_F(DebuggerStepTest, WatchesSeeTheStoppedFrameAndRefusedOnesGiveUnableToEvaluate) {
    VMBuffer* main = BuildMain();
    SetBreakpoint(kMainCode, 36);  // line 3: t is set, y holds 7
    struct Watch {
        const char* what;
        WatchProgram program;
        uint32_t kind;      // of the reply value
        double number;      // for reals
        const char* text;   // for strings
    };
    WatchProgram outOfRange = WatchProgram::From("push.v self.hp\n");
    outOfRange.variables[0].second[0] = 4000;
    WatchProgram badEnd = WatchProgram::From("push.d 1\nconv.d.v\n");
    badEnd.endPatches.push_back(2);
    std::vector<Watch> watches = {
        {"self variable", WatchProgram::From("push.v self.hp\n"), VALUE_REAL, 5, nullptr},
        {"local", WatchProgram::From("push.v local.t\n"), VALUE_REAL, 4, nullptr},
        {"string constant and call", WatchProgram::From("push.s \"hello\"\nconv.s.v\ncall count_chars 1\n"
                                                        "push.v self.y\nadd.v.v\n"),
         VALUE_REAL, 12, nullptr},
        {"string constant", WatchProgram::From("push.s \"abc\"\n"), VALUE_STRING, 0, "abc"},
        {"empty program", WatchProgram{}, VALUE_UNSET, 0, nullptr},
        {"offset outside the program", outOfRange, VALUE_STRING, 0, "Unable to evaluate"},
        {"end patch off a word", badEnd, VALUE_STRING, 0, "Unable to evaluate"},
        {"unknown function", WatchProgram::From("call no_such_function 0\n"), VALUE_STRING, 0, "Unable to evaluate"},
        {"file builtin", WatchProgram::From("call file_probe 0\n"), VALUE_STRING, 0, "Unable to evaluate"},
        {"endless loop", WatchProgram::From("top:\nb top\n"), VALUE_STRING, 0, "Unable to evaluate"},
        {"runtime error", WatchProgram::From("push.v self.never_set\n"), VALUE_STRING, 0, "Unable to evaluate"},
    };
    CDebugWriter request;
    request.U32(uint32_t(watches.size()));
    for (size_t i = 0; i < watches.size(); ++i) {
        request.U32(uint32_t(100 + i));
        watches[i].program.Write(request);
    }
    AskState();
    m_client.Request(kWatches, request);
    m_client.Request(kResume);
    EXPECT_EQ(RunMain(main), 8.0);  // the game goes on
    EXPECT_EQ(StoppedAt(), std::make_pair(kMainCode, 36u));
    ReplyReader r(m_client.Reply(kWatches));
    ASSERT_EQ(r.U(), watches.size());
    for (size_t i = 0; i < watches.size(); ++i) {
        const Watch& w = watches[i];
        SCOPED_TRACE(w.what);
        EXPECT_EQ(r.U(), 100 + i);
        const uint32_t kind = r.U();
        ASSERT_EQ(kind & 0x0FFFFFFF, w.kind);
        if (w.kind == VALUE_REAL) { EXPECT_EQ(r.D(), w.number); }
        if (w.kind == VALUE_STRING) { EXPECT_EQ(r.S(), w.text); }
    }
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(g_fileProbeCalls, 0);
    EXPECT_EQ(m_release.Text().find("ERROR"), std::string::npos) << "no error was shown";
    EXPECT_TRUE(Debug_IsConnected());
}

TEST_F(DebuggerStepTest, WatchesWithoutRunningCodeUseAPlaceholderAndFreshLocals) {
    Variable_GetId(nullptr, "q");
    const WatchProgram programs[] = {
        WatchProgram::From("push.d 3\npop.v.d self.k\npush.v self.k\n"),
        WatchProgram::From("push.v self.k\n"),  // the placeholder kept the value
        WatchProgram::From("push.v local.q\n"),  // fresh locals: never set
    };
    CDebugWriter request;
    request.U32(3);
    for (uint32_t i = 0; i < 3; ++i) {
        request.U32(i);
        programs[i].Write(request);
    }
    m_client.Request(kWatches, request);
    while (m_client.Pending() > 0) Debug_Poll();
    ReplyReader r(m_client.Reply(kWatches));
    ASSERT_EQ(r.U(), 3u);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(r.U(), i);
        EXPECT_EQ(r.U() & 0x0FFFFFFF, uint32_t(VALUE_REAL));
        EXPECT_EQ(r.D(), 3.0);
    }
    EXPECT_EQ(r.U(), 2u);
    EXPECT_EQ(r.U() & 0x0FFFFFFF, uint32_t(VALUE_STRING));
    EXPECT_EQ(r.S(), "Unable to evaluate");
    EXPECT_EQ(RValue_Kind(ZMObjectBase_GetVarByName(m_self, "k")), uint32_t(VALUE_UNSET));
}

// A pause served while code runs (the interpreter serves the link from
// inside long-running code) stops that code at its next instruction.
TEST_F(DebuggerStepTest, PauseServedWhileCodeRunsStopsItAtTheNextInstruction) {
    RegisterBuiltins({{"serve_link",
                       [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
                           Debug_Poll();
                           RValue_InitUndefined(r);
                       },
                       0}});
    VMBuffer* poller = Build("poller", "call serve_link 0\npopz.v\npush.d 3\nret.d\n", "serve();\nreturn 3;\n",
                             {{0, "serve"}, {12, "return"}}, 22)
                           .buffer.get();
    m_client.Request(kPause);
    AskState();
    m_client.Request(kResume);
    EXPECT_EQ(Run(poller), 3.0);
    EXPECT_EQ(StoppedAt(), std::make_pair(22, 8u));
    EXPECT_FALSE(Debug_IsPaused());

    // The interpreter's own call serves the link at most twice a second.
    Debug_Poll();
    m_client.Request(kPause);
    Debug_PollFromInterpreter();
    EXPECT_EQ(m_client.Pending(), 1u) << "served just now: not again yet";
    Debug_Poll();
    EXPECT_TRUE(Debug_IsPaused());
}

// A runtime error while connected is held for the client instead of the
// error form; the game goes on once the client resumes.
TEST_F(DebuggerStepTest, RuntimeErrorsGoToTheClientInsteadOfTheForm) {
    Error_State().showErrors = true;
    CDebugWriter flags;
    flags.I32(0);
    m_client.Request(kGameState, flags);
    m_client.Request(kResume);
    m_client.HangUpWhenIdle(true);
    Error_ShowText("Something broke", false);
    EXPECT_FALSE(m_client.Starved());
    m_client.HangUpWhenIdle(false);
    EXPECT_FALSE(Error_State().aborting);
    EXPECT_FALSE(Debug_IsPaused());
    ReplyReader r(m_client.Reply(kGameState));
    EXPECT_EQ(r.U(), 1u);  // paused
    r.U();
    r.U64v();
    EXPECT_EQ(r.U64v(), 0xFFFFFFFFFFFFFFFFull);  // no code runs
    r.U();                                      // globals
    r.S();                                      // console text
    ASSERT_TRUE(r.Skip(6 * 4 + 4 * 4));         // counts, instances, render state, textures, surfaces
    EXPECT_NE(r.S().find("Something broke"), std::string::npos);
    EXPECT_EQ(r.Remaining(), 0u);
}

// A break request stops running code at its next instruction; a step from
// there goes on to the next line.
TEST_F(DebuggerStepTest, PauseRequestStopsRunningCode) {
    VMBuffer* main = BuildMain();
    VM_RequestBreak();  // as the pause command does when code runs
    AskState();
    AskStep(VM_STEP_INTO);
    AskState();
    m_client.Request(kResume);
    EXPECT_EQ(RunMain(main), 8.0);
    EXPECT_EQ(StoppedAt(), std::make_pair(kMainCode, 0u));
    EXPECT_EQ(StoppedAt(), std::make_pair(kMainCode, 20u));
    EXPECT_FALSE(VM_GetStepState().breakRequested);
    // Resuming clears a request that no code took.
    m_client.Request(kPause);
    while (m_client.Pending() > 0) Debug_Poll();
    EXPECT_FALSE(VM_GetStepState().breakRequested) << "no code ran: the pause holds the main loop only";
    m_client.Request(kResume);
    while (m_client.Pending() > 0) Debug_Poll();
    EXPECT_EQ(RunMain(main), 8.0);
    EXPECT_EQ(m_client.ReplyCount(), 0u);

    // A step asked for while no code runs, in any mode, stops at the first
    // line of the next code that runs.
    for (int32_t mode : {VM_STEP_INTO, VM_STEP_OVER, VM_STEP_OUT}) {
        SCOPED_TRACE(mode);
        m_client.Request(kPause);
        AskStep(mode);
        while (m_client.Pending() > 0) Debug_Poll();
        AskState();
        m_client.Request(kResume);
        EXPECT_EQ(RunMain(main), 8.0);
        EXPECT_EQ(StoppedAt(), std::make_pair(kMainCode, 0u));
    }
}

}  // namespace
