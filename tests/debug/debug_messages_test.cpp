// Debug message builtins: placeholders, long texts printed in pieces, the
// overlay switch's bits, and debug_event's command matching and reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_state.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script_value.h"
#include "engine/core/process.h"
#include "engine/core/console.h"
#include "engine/core/frame_settings.h"
#include "engine/datafile/general_settings.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_messages.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/builtin_call.h"
#include "tests/support/debug_client.h"
#include "tests/support/value_fixture.h"

namespace {

// Each test calls builtins by name, as a script would, and then checks the printed text, the
// returned struct or the global settings. Those settings are shared process state, so they are
// copied in SetUp and put back in TearDown.
class DebugMessagesTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // The table is emptied before the message builtins are registered further down. In the
        // other order the new entries would be dropped and the calls by name would not find them.
        Function_FreeTable();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        GC_CreateRoots(0);
        Debug_RegisterMessageBuiltins();
        m_savedSettings = Process_Settings();
    }
    void TearDown() override {
        Process_Settings() = m_savedSettings;
        Code_ResetState();
        ValueTest::TearDown();
        Value_ResetState();
    }
    static CValue Call(const char* name, std::vector<CValue> args) { return CallBuiltinByName(name, std::move(args)); }
    // Hands the vector's storage over as a run of size() raw values, which works as long as a
    // CValue adds no data of its own to the RValue inside it. An empty vector has no element 0 to
    // point at, so null goes with the count 0.
    static CValue ArrayOf(std::vector<CValue> values) {
        CValue array;
        F_NewTSKArray(array.raw(), nullptr, nullptr, static_cast<int>(values.size()),
                      values.empty() ? nullptr : values[0].raw());
        return array;
    }
    // A member that exists but holds undefined counts as absent here. The local is set to
    // undefined first, so a lookup that writes nothing also reads as absent. The value must be an
    // object, since v.object() is used unchecked.
    static bool HasMember(const CValue& v, const char* name) {
        RValue member;
        RValue_InitUndefined(&member);
        JS_GetOwnProperty(v.object(), &member, name);
        const bool present = RValue_Kind(&member) != VALUE_UNDEFINED && RValue_Kind(&member) != VALUE_UNSET;
        RValue_FreeIfNeeded(&member);
        return present;
    }
    // Converts before freeing, because the number has to be read while the member still holds its
    // value. The result alone does not tell a missing member from a present one; HasMember answers
    // that.
    static double Member(const CValue& v, const char* name) {
        RValue member;
        RValue_InitUndefined(&member);
        JS_GetOwnProperty(v.object(), &member, name);
        const double d = RValue_ToReal(&member);
        RValue_FreeIfNeeded(&member);
        return d;
    }

    // The ResourceCounts report is read from this capture, while the text of the
    // show_debug_message calls is read through ReleaseText.
    ConsoleCapture m_debug{DebugConsole};

private:
    ProcessSettings m_savedSettings;
};

TEST_F(DebugMessagesTest, MessagesFillPlaceholdersOrPrintTheFirstValue) {
    // In "{1}{0}{2}" with x and y, {1} gives y and {0} gives x, while {2} has no argument and
    // stays in the text. A first value that is not a string is printed alone, so 5, 6 prints 5 and
    // drops the 6. "100%s" must come out unchanged, which shows that the text is not used as a
    // printf format.
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        const char* printed;
    } cases[] = {
        {"show_debug_message", {"a{0}b", 5}, "a5b\n"},
        {"show_debug_message", {5, 6}, "5\n"},
        {"show_debug_message", {2.5}, "2.50\n"},
        {"show_debug_message", {"{1}{0}{2}", "x", "y"}, "yx{2}\n"},
        {"show_debug_message_ext", {"{1}-{0}", ArrayOf({"a", 1})}, "1-a\n"},
        {"show_debug_message", {"100%s"}, "100%s\n"},
    };
    for (const Case& c : cases) {
        ClearErrors();
        Call(c.builtin, c.args);
        EXPECT_EQ(ReleaseText(), c.printed) << c.builtin;
    }
    // The _ext form is strict where show_debug_message is not: a number as first argument is an
    // error instead of a value to print. The report carries the name string_build_ext, not the
    // name of the builtin that was called.
    EXPECT_EQ(ReportOf([&] { Call("show_debug_message_ext", {5, ArrayOf({})}); }),
              "string_build_ext :: argument 0 is not a string");
    EXPECT_EQ(ReportOf([&] { Call("show_debug_message_ext", {"a", 5}); }),
              "string_build_ext :: argument 1 is not an array");
}

// What scripts print and the debug_event commands they send reach an
// attached debugger as script messages, exactly as written, on a data file
// of the second generation whose header leaves the messages on.
TEST_F(DebugMessagesTest, ScriptOutputAndEventCommandsAreQueuedForTheDebugger) {
    // Messages are queued in just one row, version2 set and quiet clear; changing either flag
    // alone must empty the queue.
    struct Case {
        bool version2;
        bool quiet;
        bool queued;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version2 " << c.version2 << " quiet " << c.quiet);
        DebugTestClient client;
        // Clears what the previous round queued, so the list compared below holds this round's
        // messages alone.
        Debug_ResetState();
        Debug_Attach(&client);
        Run_FrameSettings().version2 = c.version2;
        GeneralInfo_State().quiet = c.quiet;
        Call("show_debug_message", {"hp {0}%", 7});
        Call("show_debug_message_ext", {"{0}!", ArrayOf({"go"})});
        // This text begins with a known command and the next one matches none, yet both are queued
        // in full. The extra true passed with the second is not part of its message.
        Call("debug_event", {"VMTraceOff%d"});
        Call("debug_event", {"nothing known", true});
        std::vector<std::string> texts;
        for (const DebugMessage& m : Debug_State().link.messages) {
            EXPECT_EQ(m.type, 1);
            texts.push_back(m.text);
        }
        if (c.queued) {
            EXPECT_EQ(texts, (std::vector<std::string>{"hp 7%", "go!", "VMTraceOff%d", "nothing known"}));
        } else {
            EXPECT_TRUE(texts.empty());
        }
        EXPECT_NE(ReleaseText().find("hp 7%\n"), std::string::npos) << "printed whatever the debugger gets";
        // The client lives for one round of the loop, so it is detached before it goes out of
        // scope and no pointer to it stays behind.
        Debug_Attach(nullptr);
        Debug_ResetState();
    }
    // These flags are not part of ProcessSettings, so the copy restored in TearDown does not cover
    // them.
    GeneralInfo_State().quiet = false;
    Core_ResetState();
}

// Texts longer than one console line go out in pieces of 1023 characters
// and arrive whole, with one line break at the end.
TEST_F(DebugMessagesTest, LongTextsArriveWhole) {
    // With pieces of 1023, the lengths sit around the cuts: 1023 fills one piece, 1024 and 1025
    // spill one and two characters into a second, 2047 is two full pieces plus one character, and
    // 10000 takes nine full pieces and 793 more.
    for (size_t length : {1023u, 1024u, 1025u, 2047u, 10000u}) {
        std::string text;
        // The alphabet repeats every 26 characters and 1023 is not a multiple of 26, so the second
        // piece starts at 'j' instead of 'a'. A lost, repeated or swapped piece therefore changes
        // the text.
        for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
        ClearErrors();
        Call("show_debug_message", {text.c_str()});
        EXPECT_EQ(ReleaseText(), text + "\n") << length;
    }
}

TEST_F(DebugMessagesTest, OverlaySwitchKeepsTheOverlayBit) {
    // A reference into the live settings, so each check sees what the call just wrote. Switching
    // on sets two bits, and switching off clears 0x2 and leaves 0x40000000. Starting from 0x10,
    // switching off adds nothing, so the high bit comes from switching on.
    uint32_t& flags = Process_Settings().debugOverlayFlags;
    flags = 0;
    Call("show_debug_overlay", {true});
    EXPECT_EQ(flags, 0x40000002u);
    Call("show_debug_overlay", {false});
    EXPECT_EQ(flags, 0x40000000u);
    flags = 0x10;
    Call("show_debug_overlay", {false});
    EXPECT_EQ(flags, 0x10u);
}

TEST_F(DebugMessagesTest, EventCommandsMatchByTheirPrefixLength) {
    ProcessSettings& s = Process_Settings();
    s.scriptTrace = false;
    // "VMTraceOnce" passes because the characters after the prefix are ignored. "VMTraceOff"
    // differs from "VMTraceOn" at the ninth character, so the two commands cannot be confused.
    const CValue traced = Call("debug_event", {"VMTraceOnce"});
    EXPECT_TRUE(s.scriptTrace) << "the first 9 characters are VMTraceOn's";
    EXPECT_TRUE(traced.isObject());
    Call("debug_event", {"VMTraceOff"});
    EXPECT_FALSE(s.scriptTrace);
    // Turned on first, so that the false read afterwards must come from the command and not from a
    // starting value.
    GC_SetThreadedRelease(true);
    Call("debug_event", {"MultithreadGCOffAndMore"});
    EXPECT_FALSE(GC_GetThreadedRelease());
    Call("debug_event", {"VMBadRefsIgnore"});
    EXPECT_TRUE(s.badRefsIgnored);
    Call("debug_event", {"VMBadRefsCrash"});
    EXPECT_FALSE(s.badRefsIgnored);
    // Known and unknown commands both return a struct, so a script learns that a name was not
    // recognised from missing members, not from the type of the result.
    const CValue unknown = Call("debug_event", {"Dump"});
    EXPECT_TRUE(unknown.isObject()) << "an unknown command gives an empty struct";
    EXPECT_FALSE(HasMember(unknown, "totalUsed"));
    const CValue used = Call("debug_event", {"GetUsedMem"});
    EXPECT_GT(Member(used, "usedMem"), 0);
}

TEST_F(DebugMessagesTest, ResourceCountsFillTheStructAndPrintUnlessQuiet) {
    // The second argument silences the printout but the struct is still filled. With no lists the
    // highest index is -1, because 0 would mean that slot 0 is in use. Nothing is reset here, so
    // the test relies on no other test leaving lists behind.
    const CValue quiet = Call("debug_event", {"ResourceCounts", true});
    EXPECT_EQ(m_debug.Text(), "");
    EXPECT_EQ(Member(quiet, "listCount"), 0);
    EXPECT_EQ(Member(quiet, "listMaxIndex"), -1);
    EXPECT_TRUE(HasMember(quiet, "listArrayAllocatedSize"));
    EXPECT_TRUE(HasMember(quiet, "timeSourceCount"));
    EXPECT_FALSE(HasMember(quiet, "instanceCount")) << "no room is current";
    Call("debug_event", {"ResourceCounts"});
    // rfind with position 0 can match nowhere but at the start, which makes this a "begins with"
    // check.
    EXPECT_EQ(m_debug.Text().rfind("Resource Counts\nDS Lists: 0\n", 0), 0u);
    EXPECT_NE(m_debug.Text().find("Time Sources: 0\nSprites: "), std::string::npos);
}

TEST_F(DebugMessagesTest, ResourceCountsReadTheStructureBufferAndEmitterTables) {
    // The counts cover whole tables, so leftovers from elsewhere would shift the exact numbers
    // below.
    Stdlib_ResetState();
    Buffer_FreeAll();
    Audio_ResetState();
    DsList_Create();
    DsList_Create();
    // The three deletions leave gaps in different places. Maps lose the middle slot and buffers
    // the first, so both keep a highest index of 2 with a count of 2. Emitters lose the last slot,
    // so their highest index drops to 1.
    for (int i = 0; i < 3; ++i) DsMap_Create();
    DsMap_DestroyByIndex(1);
    DS_CreateGrid(2, 2);
    for (int i = 0; i < 3; ++i) Buffer_Create(16, BUFFER_FIXED, 1);
    Buffer_Free(0);
    Audio_State().enabled = true;
    for (int i = 0; i < 3; ++i) Audio_CreateEmitter();
    Audio_EmitterFree(2);

    const CValue counts = Call("debug_event", {"ResourceCounts"});
    struct Case {
        const char* prefix;
        double count, maxIndex;
        double allocated;  // -1: at least maxIndex + 1
    };
    const Case cases[] = {
        {"list", 2, 1, -1},  {"map", 2, 2, -1},       {"grid", 1, 0, -1}, {"queue", 0, -1, -1},
        {"stack", 0, -1, -1}, {"priority", 0, -1, -1}, {"buffer", 2, 2, 32}, {"audioEmitter", 2, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Member names are joined from the prefix, such as "list" + "MaxIndex". For the empty
        // queue the highest index is -1, so an allocated size of 0 passes.
        const std::string p = c.prefix;
        EXPECT_EQ(Member(counts, (p + "Count").c_str()), c.count);
        EXPECT_EQ(Member(counts, (p + "MaxIndex").c_str()), c.maxIndex);
        const double allocated = Member(counts, (p + "ArrayAllocatedSize").c_str());
        if (c.allocated < 0) {
            EXPECT_GE(allocated, c.maxIndex + 1);
        } else {
            EXPECT_EQ(allocated, c.allocated);
        }
    }
    EXPECT_NE(m_debug.Text().find("DS Lists: 2\nDS Maps: 2\n"), std::string::npos);
    EXPECT_NE(m_debug.Text().find("Buffers: 2\n"), std::string::npos);
    EXPECT_NE(m_debug.Text().find("Audio Emitters: 2\n"), std::string::npos);

    Audio_ResetState();
    Buffer_FreeAll();
    Stdlib_ResetState();
}

// Needs no fixture, as the function works on the arguments alone. Slots 1 and 3 are filled, giving
// count 2, highest index 3 and allocated 5, the length passed in. With length 1 just the empty
// slot 0 is seen, and the 3 left by the first call must be overwritten with -1.
TEST(DebugResourceCounts, WalkTheSlotTable) {
    int a = 0, b = 0;
    const void* slots[] = {nullptr, &a, nullptr, &b, nullptr};
    int32_t maxIndex = 0, allocated = 0;
    EXPECT_EQ(Debug_ResourceCounts(slots, 5, &maxIndex, &allocated), 2);
    EXPECT_EQ(maxIndex, 3);
    EXPECT_EQ(allocated, 5);
    EXPECT_EQ(Debug_ResourceCounts(slots, 1, &maxIndex, &allocated), 0);
    EXPECT_EQ(maxIndex, -1);
}

}  // namespace
