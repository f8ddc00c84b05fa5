// Runtime error reports: texts by context, event names, display rules and the
// layout of the error form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/err_console.h"
#include "engine/code/error_context.h"
#include "engine/code/error_dialog.h"
#include "engine/code/error_display.h"
#include "engine/code/error_event_names.h"
#include "engine/code/error_text.h"
#include "engine/code/instance_lookup_provider.h"
#include "engine/code/sequence_provider.h"
#include "engine/code/stack_trace.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/value/current_room_provider.h"
#include "engine/value/graphics_facts_provider.h"
#include "engine/value/value.h"

namespace {

// The layout puts this in front of every text it returns: a break, 43 underscores and a break, 47
// characters in all. Expected form texts are written as kRule plus the laid-out body.
const std::string kRule = "\r\n" + std::string(43, '_') + "\r\n";

// Records every form shown and answers with a chosen end code.
struct FormSpy : CNullErrorFormProvider {
    // Both fields are static, so tests reach them by class name, but they also outlive a single
    // test. Reset() has to put them back.
    static inline std::vector<ErrorFormRecord> shown;
    static inline int answer = ERROR_FORM_ABORT;
    int Run(ErrorFormRecord& record) override {
        // The record is copied, so the tests can still read it after the reporting call has
        // returned.
        shown.push_back(record);
        return answer;
    }
};

// Object 5 of the instances' objects is "obj_player"; the current room is
// "rm_start" and the shader being compiled "sh_glow".
const char* ShaderName(bool* fragment);
struct NamedObject : CNullInstanceLookupProvider {
    // Every index but 5 gives null, which the expected texts show as "<undefined>", for example
    // object 99 in the header table.
    const char* ObjectName(int32_t index) override { return index == 5 ? "obj_player" : nullptr; }
};
struct NamedRoom : CNullCurrentRoomProvider {
    const char* CurrentRoomName() override { return "rm_start"; }
};
struct NamedShader : CNullGraphicsFactsProvider {
    const char* CompilingShader(bool* fragment) override { return ShaderName(fragment); }
};
// Timeline 2 of the sequence player is "tl_intro".
struct NamedTimeline : CNullSequenceProvider {
    // A timeline moment carries the timeline's index in the object field of the context:
    // {EVENT_TIMELINE_MOMENT, 7, 2, 0} is time step 7 of "tl_intro".
    const char* TimelineName(int32_t index) override { return index == 2 ? "tl_intro" : nullptr; }
};
// Chooses between the fragment and vertex headers. Reset() leaves it alone, so a test that depends
// on it has to set it first, as the header table does for each row.
bool g_fragment = true;
const char* ShaderName(bool* fragment) {
    *fragment = g_fragment;
    return "sh_glow";
}


// Error reports read and write process-wide state, so the fixture clears it before and after each
// test and installs fake providers for the names in the texts. Members are built before SetUp()
// and destroyed after TearDown(), so both resets run while the providers are installed.
class ErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
    }
    void TearDown() override {
        Reset();
    }
    static void Reset() {
        ErrorState& e = Error_State();
        // The reference is released before the assignment below overwrites the only field through
        // which it is reached here.
        RefString::Release(e.lastText);
        e = ErrorState{};
        Process_State() = ProcessState{};
        Error_Context() = ErrorEventContext{};
        // Tests point this at frames on their own stack, so it must not keep its value into the
        // next test.
        g_StackTraceHead = nullptr;
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        FormSpy::shown.clear();
        FormSpy::answer = ERROR_FORM_ABORT;
    }
    // The action counts from 0 while the texts count from 1, so action 4 reads "action number 5".
    static void SetContext(int32_t type, int32_t number, int32_t object, int32_t action) {
        Error_Context() = ErrorEventContext{type, number, object, action};
    }

    ConsoleCapture m_release{ReleaseConsole};
    // Each provider is declared before the scope that takes its address. Members are destroyed in
    // reverse order, so a scope is gone before the object it points to.
    NamedTimeline m_timelines;
    ProviderScope<ISequenceProvider> m_installedTimelines{Sequence_SetProvider, &m_timelines};
    NamedObject m_objects;
    ProviderScope<IInstanceLookupProvider> m_installedObjects{InstanceLookup_SetProvider, &m_objects};
    NamedRoom m_room;
    ProviderScope<ICurrentRoomProvider> m_installedRoom{CurrentRoom_SetProvider, &m_room};
    NamedShader m_shader;
    ProviderScope<IGraphicsFactsProvider> m_installedShader{GraphicsFacts_SetProvider, &m_shader};
    FormSpy m_form;
    ProviderScope<IErrorFormProvider> m_installedForm{ErrorForm_SetProvider, &m_form};
};

TEST_F(ErrorTest, HeaderFollowsTheEventType) {
    struct Case {
        const char* name;
        ErrorEventContext context;
        bool fragment;
        std::string text;
    };
    // Object and timeline events give "ERROR in" with an action number. Room creation code and
    // shader compilation give "FATAL ERROR in" without one, and end in one more line feed. The two
    // blanks in "of  Step Event0" are right: the step event's name itself begins with a blank,
    // while "Draw Event" does not.
    const Case cases[] = {
        {"step event of an object",
         {3, 0, 5, 0},
         false,
         "ERROR in\naction number 1\nof  Step Event0\nfor object obj_player:\n\n\nboom\n"},
        {"unknown object",
         {8, 0, 99, 2},
         false,
         "ERROR in\naction number 3\nof Draw Event\nfor object <undefined>:\n\n\nboom\n"},
        {"room creation code",
         {EVENT_ROOM_CREATION_CODE, 0, -1, 0},
         false,
         "FATAL ERROR in Room Creation Code for room rm_start\n\n\nboom\n\n"},
        {"fragment shader",
         {EVENT_SHADER_COMPILE, 0, -1, 0},
         true,
         "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_glow\n\n\nboom\n\n"},
        {"vertex shader",
         {EVENT_SHADER_COMPILE, 0, -1, 0},
         false,
         "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_glow\n\n\nboom\n\n"},
        {"timeline moment",
         {EVENT_TIMELINE_MOMENT, 7, 2, 0},
         false,
         "ERROR in\naction number 1\nat time step7\nof time line tl_intro:\n\n\nboom\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole context is replaced, so no row inherits a field from the row before it.
        Error_Context() = c.context;
        g_fragment = c.fragment;
        EXPECT_EQ(Error_BuildText("boom", nullptr), c.text);
    }
}

TEST_F(ErrorTest, ReportedErrorIsShownLoggedAndEndsTheGame) {
    SetContext(3, 0, 5, 0);
    Process_State().running = true;
    ReportError("value %d is %s", 7, "bad");

    const std::string text = "ERROR in\naction number 1\nof  Step Event0\nfor object obj_player:\n\n\nvalue 7 is bad\n";
    // An assertion rather than an expectation, because the following checks index the first
    // record.
    ASSERT_EQ(FormSpy::shown.size(), 1u);
    // Only the form gets the laid-out text. The three line feeds after "obj_player:" become two CR
    // LF pairs here, while the console and the last text keep all three.
    EXPECT_EQ(FormSpy::shown[0].text, kRule + "ERROR in\r\naction number 1\r\nof  Step Event0\r\nfor object "
                                              "obj_player:\r\n\r\nvalue 7 is bad\r\n");
    // ReportError() aborts, so the form may not offer to go on.
    EXPECT_FALSE(FormSpy::shown[0].offerIgnore);
    // The text already ends in a line feed and the log adds its own, so the console output ends in
    // two.
    EXPECT_EQ(m_release.Text(), "ERROR!!! :: " + text + "\n");
    EXPECT_EQ(Error_LastText(), text);
    EXPECT_TRUE(Error_State().occurred);
    EXPECT_TRUE(Error_State().aborting);
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_FATAL_ERROR);
    EXPECT_FALSE(Process_State().running);
    EXPECT_TRUE(Process_State().quitReceived);
}

TEST_F(ErrorTest, MessageIsCutAt1023Characters) {
    std::string longMessage(3000, 'x');
    ReportError("%s", longMessage.c_str());
    std::string last = Error_LastText();
    // The line feed after the 1023 characters comes from the text builder: the cut shortens the
    // message, not the text around it. The next check rules out a run of 1024.
    EXPECT_NE(last.find(std::string(1023, 'x') + "\n"), std::string::npos);
    EXPECT_EQ(last.find(std::string(1024, 'x')), std::string::npos);
}

TEST_F(ErrorTest, CapturedErrorOnlyRaisesTheFlag) {
    {
        // The flag is read inside the block because the scope object ends with it. The checks
        // after the block show that nothing was shown, logged or latched meanwhile.
        ErrorCaptureScope capture;
        ReportError("hidden %d", 1);
        EXPECT_TRUE(capture.Raised());
    }
    EXPECT_TRUE(FormSpy::shown.empty());
    EXPECT_EQ(m_release.Text(), "");
    EXPECT_FALSE(Error_State().occurred);
    EXPECT_FALSE(Error_State().aborting);
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
}

TEST_F(ErrorTest, DisplayRulesByShowErrorsHeadlessAndAbort) {
    struct Case {
        const char* name;
        bool showErrors;
        bool headless;
        bool everyErrorAborts;
        bool abort;
        int answer;
        size_t forms;
        bool offerIgnore;
        bool aborted;
    };
    // A form appears only with showErrors on and headless off. The run aborts if the caller asks
    // for it, if every error aborts, or if a form that was shown is answered with Abort. Without a
    // form the answer has no effect: the first row holds ERROR_FORM_ABORT and still goes on. Where
    // Ignore is not offered, an Ignore answer aborts all the same.
    const Case cases[] = {
        {"-noerrors, no abort", false, false, false, false, ERROR_FORM_ABORT, 0, false, false},
        {"-noerrors, abort", false, false, false, true, ERROR_FORM_IGNORE, 0, false, true},
        {"-noerrors, every error aborts", false, false, true, false, ERROR_FORM_IGNORE, 0, false, true},
        {"headless", true, true, false, false, ERROR_FORM_ABORT, 0, false, false},
        {"Ignore pressed", true, false, false, false, ERROR_FORM_IGNORE, 1, true, false},
        {"Abort pressed", true, false, false, false, ERROR_FORM_ABORT, 1, true, true},
        {"abort offers no Ignore", true, false, false, true, ERROR_FORM_IGNORE, 1, false, true},
        {"every error aborts", true, false, true, false, ERROR_FORM_IGNORE, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that abort leave the latch set, which would drop the next row's error. The reset
        // comes before the settings below because it puts the error state and the spy's answer
        // back to their defaults.
        Reset();
        m_release.Clear();
        Error_State().showErrors = c.showErrors;
        Error_State().everyErrorAborts = c.everyErrorAborts;
        Process_Settings().headless = c.headless;
        FormSpy::answer = c.answer;

        Error_ShowText("line one\tend", c.abort);

        ASSERT_EQ(FormSpy::shown.size(), c.forms);
        if (c.forms == 1) {
            EXPECT_EQ(FormSpy::shown[0].offerIgnore, c.offerIgnore);
        }
        // The log line and the last text are written in every row, with or without a form, and
        // keep the tab as it is.
        EXPECT_EQ(m_release.Text(), "ERROR!!! :: line one\tend\n");
        EXPECT_STREQ(Error_LastText(), "line one\tend");
        EXPECT_TRUE(Error_State().occurred);
        EXPECT_EQ(Error_State().aborting, c.aborted);
        EXPECT_EQ(Run_GetNewRoom(), c.aborted ? ROOM_CHANGE_FATAL_ERROR : ROOM_CHANGE_NONE);
        EXPECT_EQ(Process_State().quitReceived, c.aborted);
    }
}

TEST_F(ErrorTest, AbortLatchDropsLaterErrorsUntilCleared) {
    Error_ShowText("first", true);
    // The console and the spy are emptied after the first error, so whatever they hold later can
    // only come from the second.
    m_release.Clear();
    FormSpy::shown.clear();
    Error_ShowText("second", false);
    EXPECT_TRUE(FormSpy::shown.empty());
    EXPECT_EQ(m_release.Text(), "");
    // A dropped error does not replace the last text either.
    EXPECT_STREQ(Error_LastText(), "first");

    Error_ClearAbortLatch();
    Error_ShowText("third", false);
    EXPECT_EQ(FormSpy::shown.size(), 1u);
    EXPECT_EQ(m_release.Text(), "ERROR!!! :: third\n");
}

TEST_F(ErrorTest, StackTraceTextsRunFromTheInnermostFrame) {
    // Frames are linked from the inside out: the inner one points to its caller and the outermost
    // points to null. A line of -1 means no line is known, and the "(line N)" part is left out.
    StackTraceFrame outer{nullptr, "gml_Script_outer", -1};
    StackTraceFrame inner{&outer, "gml_Object_o_a_Step_0", 12};
    EXPECT_EQ(Error_StackTraceTexts(&inner),
              (std::vector<std::string>{"gml_Object_o_a_Step_0 (line 12)", "gml_Script_outer"}));
    EXPECT_TRUE(Error_StackTraceTexts(nullptr).empty());

    // Error_BuildText() takes its frames from this global head. The script name in the info is the
    // innermost frame's bare name, without the line.
    g_StackTraceHead = &inner;
    ErrorTextInfo info;
    Error_BuildText("m", &info);
    EXPECT_EQ(info.scriptName, "gml_Object_o_a_Step_0");
    EXPECT_EQ(info.frames.size(), 2u);
}

TEST_F(ErrorTest, InterpreterPositionGivesActionNumberAndSourceLine) {
    // Action 4 would read "action number 5". The interpreter's code name ends in _3 and its line
    // is known, so the text says 3 instead, taken as it stands with nothing added.
    SetContext(3, 0, 5, 4);
    ErrorInterpreterPosition position{"tsk_Object_obj_player_Step_3", true, 12, "x = y;"};
    ErrorTextInfo info;
    EXPECT_EQ(Error_BuildTextAt("boom", &info, &position),
              "ERROR in\naction number 3\nof  Step Event0\nfor object obj_player:\n\n\nboom\n"
              " at tsk_Object_obj_player_Step_3 (line 12) - x = y;\n");
    EXPECT_EQ(info.scriptName, "tsk_Object_obj_player_Step_3");
    EXPECT_EQ(info.line, 12);

    // A compiled frame's name wins over the interpreter's for the script.
    StackTraceFrame frame{nullptr, "gml_Script_helper", 3};
    // The same info object is filled again, so the name found by the first build has to be
    // overwritten.
    g_StackTraceHead = &frame;
    Error_BuildTextAt("boom", &info, &position);
    EXPECT_EQ(info.scriptName, "gml_Script_helper");
    // Without this the compiled frame would still take part in the two builds below, which are
    // about the interpreter position alone.
    g_StackTraceHead = nullptr;

    // Other code names and missing line information use the event action.
    position = ErrorInterpreterPosition{"gml_Script_move", true, 2, "move();"};
    EXPECT_NE(Error_BuildTextAt("boom", nullptr, &position).find("action number 5\n"), std::string::npos);
    position = ErrorInterpreterPosition{"tsk_Object_obj_player_Step_3", false, -1, ""};
    // With no line known the action comes from the context again, 4 + 1 = 5, and the last line is
    // the bare "at" form without a leading blank, line or source text.
    EXPECT_EQ(Error_BuildTextAt("boom", nullptr, &position),
              "ERROR in\naction number 5\nof  Step Event0\nfor object obj_player:\n\n\nboom\n"
              "at tsk_Object_obj_player_Step_3\n");
}

TEST_F(ErrorTest, EventNamesCoverEveryTable) {
    struct Case {
        int32_t type;
        int32_t number;
        const char* text;
    };
    // The meaning of the number depends on the type. Type 4 looks it up as an object, so 5 gives
    // "obj_player" and 6 "<undefined>". Keys 48 and 90 print as their ASCII characters, and
    // function keys count from 112, so 123 is F12. In type 7, user events start at 10, so 25 is
    // User Defined 15, and from 60 on the prefix changes to "Async Event". Many rows sit at the
    // edge of a range or in a gap, where a table index off by one would show.
    const Case cases[] = {
        {0, 0, "Create Event"},
        {1, 0, "Destroy Event"},
        {2, 11, "Alarm Event for alarm 11"},
        {3, 0, " Step Event0"},
        {3, 2, " Step Event2"},
        {4, 5, " Step Eventobj_player"},
        {4, 6, " Step Event<undefined>"},
        {5, 0, "Keyboard Event for <no key> Key"},
        {5, 1, "Keyboard Event for <any key> Key"},
        {5, 8, "Keyboard Event for <Backspace> Key"},
        {5, 37, "Keyboard Event for <Left> Key"},
        {5, 46, "Keyboard Event for <Delete> Key"},
        {5, 48, "Keyboard Event for 0-key Key"},
        {5, 90, "Keyboard Event for Z-key Key"},
        {5, 96, "Keyboard Event for Keypad-0 Key"},
        {5, 105, "Keyboard Event for Keypad-9 Key"},
        {5, 106, "Keyboard Event for Keypad * Key"},
        {5, 108, "Keyboard Event for <unknown> Key"},
        {5, 111, "Keyboard Event for Keypad / Key"},
        {9, 112, "Key Press Event for F1 Key"},
        {10, 123, "Key Release Event for F12 Key"},
        {10, 124, "Key Release Event for <unknown> Key"},
        {6, 0, "Mouse Event for Left Button"},
        {6, 11, "Mouse Event for Mouse Leave"},
        {6, 12, "Mouse Event for <unknown>"},
        {6, 16, "Mouse Event for Joystick 1 Left"},
        {6, 19, "Mouse Event for Joystick 1 Down"},
        {6, 20, "Mouse Event for <unknown>"},
        {6, 21, "Mouse Event for Joystick 1 Button 1"},
        {6, 28, "Mouse Event for Joystick 1 Button 8"},
        {6, 33, "Mouse Event for Joystick 2 Up"},
        {6, 43, "Mouse Event for Joystick 2 Button 8"},
        {6, 50, "Mouse Event for Glob Left Button"},
        {6, 58, "Mouse Event for Glob Middle Released"},
        {6, 60, "Mouse Event for Mouse Wheel Up"},
        {6, 61, "Mouse Event for Mouse Wheel Down"},
        {6, -1, "Mouse Event for <unknown>"},
        {7, 0, "Other Event: Outside Room"},
        {7, 9, "Other Event: No More Health"},
        {7, 10, "Other Event: User Defined 0"},
        {7, 25, "Other Event: User Defined 15"},
        {7, 26, "Other Event: <unknown>"},
        {7, 30, "Other Event: Close Button"},
        {7, 47, "Other Event: Outside View 7"},
        {7, 50, "Other Event: Boundary View 0"},
        {7, 58, "Other Event: Animation Update"},
        {7, 59, "Other Event: <unknown>"},
        {7, 60, "Async Event: Image Loaded"},
        {7, 62, "Async Event: HTTP"},
        {7, 64, "Async Event: <unknown>"},
        {7, 72, "Async Event: Save-Load"},
        {7, 75, "Async Event: System Event"},
        {7, 80, "Async Event: Audio Playback Ended"},
        {8, 0, "Draw Event"},
        {14, 0, "PreCreate Event"},
        {11, 0, "<Unknown Event>"},
        {-7, 0, "<Unknown Event>"},
    };
    for (const Case& c : cases) {
        // The rows have no name of their own, so the expected text labels a failure.
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(Error_EventName(c.type, c.number), c.text);
    }
}

TEST_F(ErrorTest, LayoutTurnsTabsAndBreaksIntoTheFormText) {
    struct Case {
        const char* name;
        const char* text;
        std::string laidOut;
    };
    // Two line feeds in a row come out as one break and three as two, so a text needs three to
    // show an empty line. CR LF counts as a single break, not as such a pair. An empty text still
    // gets the rule.
    const Case cases[] = {
        {"tab is seven blanks", "a\tb", "a       b"},
        {"empty line between two lines is lost", "one\n\ntwo", "one\r\ntwo"},
        {"CR LF is one break", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"three breaks keep one empty line", "a\n\n\nb", "a\r\n\r\nb"},
        {"no text", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Error_LayoutText(c.text), kRule + c.laidOut);
    }
    // Tabs grow the text sevenfold; nothing is cut or overrun.
    std::string tabs(10000, '\t');
    // 10000 tabs at seven blanks each make 70000 characters, and no line break is put into the
    // long line.
    EXPECT_EQ(Error_LayoutText(tabs.c_str()), kRule + std::string(70000, ' '));
}

TEST_F(ErrorTest, FormRecordCopyAndClear) {
    ErrorFormRecord record{Error_LayoutText("oops"), true, true};
    std::string copied;
    ASSERT_TRUE(ErrorForm_CopyText(record, &copied));
    EXPECT_EQ(copied, kRule + "oops");
    ErrorForm_Clear(record);
    // A marker value: had the failed copy written to its output, even an empty text, this would be
    // gone.
    copied = "unchanged";
    EXPECT_FALSE(ErrorForm_CopyText(record, &copied));
    EXPECT_EQ(copied, "unchanged");
}

TEST(ErrStreamConsoleTest, AppendsAndGrowsByTheTextPlusSlack) {
    TErrStreamConsole console;
    EXPECT_EQ(console.Capacity(), TErrStreamConsole::kInitialCapacity);
    EXPECT_STREQ(console.Text(), "");

    console.Output("%s=%d\n", "a", 1);
    EXPECT_STREQ(console.LastOutput(), "a=1\n");
    std::string chunk(10000, 'c');
    for (int i = 0; i < 10; ++i) console.Output("%s", chunk.c_str());
    EXPECT_EQ(console.Capacity(), TErrStreamConsole::kInitialCapacity);  // 100004 + 2 < 102400

    // 4 + 100000 + 3000 characters no longer fit 102400. The buffer grows by the new text plus
    // 1024, to 106424, and does not double.
    console.Output("%s", std::string(3000, 'd').c_str());
    EXPECT_EQ(console.Capacity(), TErrStreamConsole::kInitialCapacity + 3000 + 1024);
    EXPECT_EQ(console.Length(), 4u + 100000u + 3000u);
    // The last output and the first bytes are read after the growth, so both have to survive the
    // change of buffer.
    EXPECT_EQ(std::string(console.LastOutput()), std::string(3000, 'd'));
    EXPECT_EQ(std::string(console.Text(), 4), "a=1\n");

    // One line is cut at the 16 KiB scratch buffer.
    TErrStreamConsole small;
    small.Output("%s", std::string(20000, 'e').c_str());
    // One byte of the scratch buffer goes to the terminator, so 16383 of the 20000 characters
    // arrive.
    EXPECT_EQ(small.Length(), TErrStreamConsole::kScratchSize - 1);
}

}  // namespace
