// The debugger over an in-process link: a client attaches, reads the game
// description, pauses and steps, reads instances, a ds_map and a buffer,
// stops at a breakpoint, overwrites elements; malformed requests close the
// link while the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/console.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/debug/debug_bytes.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_reply_bound.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/debug/profiler.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/object/instance.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/debug/debugger_fixture.h"
#include "tests/support/assembled_program.h"
#include "tests/support/debug_client.h"
#include "tests/support/value_fixture.h"
#include "tests/support/provider_functions.h"

namespace {

TEST_F(DebuggerTest, GameDescriptionListsCodeAndEndsWithTimelines) {
    // Constructing the code object is all this test does to make the debugger list it, so it has
    // to stay alive until the poll below has served the request. Command 2 carries no payload and
    // asks for the game description.
    CCode code(7, 0);
    code.m_name = "gml_Script_move";
    m_client.Request(2);
    PollAll();
    ReplyReader r(m_client.Reply(2));
    const uint8_t ver[] = {'_', 'R', 'E', 'V'};  // tags go byte-reversed
    std::vector<uint8_t> tag(4);
    ASSERT_TRUE(r.Bytes(tag.data(), 4));
    EXPECT_EQ(tag, std::vector<uint8_t>(ver, ver + 4));
    EXPECT_EQ(r.U(), 17u);
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.U(), 0x434F4445u);  // CODE
    const uint32_t codes = r.U();
    bool found = false;
    // Other code objects may be listed besides this one, so the loop searches for index 7 with its
    // name instead of trusting a position. It must still read both fields of each entry, or the
    // section tags after it would be read from the wrong place.
    for (uint32_t i = 0; i < codes; ++i) {
        const uint32_t index = r.U();
        const std::string name = r.S();
        found = found || (index == 7 && name == "gml_Script_move");
    }
    EXPECT_TRUE(found);
    EXPECT_NE(m_debug.Text().find("code buffers added"), std::string::npos);
    // The rest of the sections in order; no objects, scripts, rooms or
    // timelines here: each tag with a count of 0, the timelines last.
    EXPECT_EQ(r.U(), 0x4F424A5Fu);  // OBJ_
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.U(), 0x53435254u);  // SCRT
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.U(), 0x46554E43u);  // FUNC
    // The FUNC section holds two lists, one after the other under a single tag: function names,
    // then variables as a number and a name. Both counts depend on what the engine has registered,
    // so the entries are only stepped over, apart from the lower bound of 100000 on the variable
    // numbers.
    const uint32_t functions = r.U();
    for (uint32_t i = 0; i < functions; ++i) r.S();
    const uint32_t variables = r.U();
    for (uint32_t i = 0; i < variables; ++i) {
        EXPECT_GE(r.I(), 100000);
        r.S();
    }
    EXPECT_EQ(r.U(), 0x43434F44u);  // CCOD
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.U(), 0x544D4C4Eu);  // TMLN
    EXPECT_EQ(r.U(), 0u);
    // Nothing may follow the timelines: a section added to the description without being read here
    // leaves bytes over and fails at this line.
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST_F(DebuggerTest, PauseStepResumeAndThePickedInstance) {
    m_client.Request(3);
    // Command 3 pauses. The pause has to show in two places, the debugger's own flag and the frame
    // settings' waitForDebugger.
    PollAll();
    EXPECT_TRUE(Debug_IsPaused());
    EXPECT_TRUE(Run_FrameSettings().waitForDebugger);
    CDebugWriter mode;
    // Command 6 takes one word, the step mode. Serving it lifts the pause and keeps the mode for
    // later, so both are checked after the same poll.
    mode.I32(1);
    m_client.Request(6, mode);
    PollAll();
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(Debug_StepMode(), 1);
    m_client.Request(3);
    // Pause and resume are queued together and served in the order sent, so the game ends up
    // running. The other way round it would be left paused.
    m_client.Request(4);
    PollAll();
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(m_client.ReplyCount(), 0u);  // none of these replies

    // A restart while paused also resumes.
    m_client.Request(3);
    m_client.Request(14);
    PollAll();
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_RESTART_GAME);
    // The pending restart is state outside the fixture's client, so it is taken back here before
    // it can act on anything that runs later.
    Run_SetNewRoom(ROOM_CHANGE_NONE);

    m_client.Request(kPicked);
    PollAll();
    const std::vector<uint8_t> picked = m_client.Reply(kPicked);
    // With no instance picked the body is a single word of -1, which is four bytes of 0xFF.
    EXPECT_EQ(picked, std::vector<uint8_t>(4, 0xFF));
}

// The start-up wait lasts while the game stands paused; the restart's
// re-arm request is served once, and only with a link.
TEST_F(DebuggerTest, StartUpWaitAndRestartReArm) {
    // The waiting flag is set by hand, as no start-up runs here. The first poll finds the game
    // paused and leaves the flag alone; the second finds it running and clears it.
    Debug_State().link.waiting = true;
    Debug_SetPaused(true);
    Debug_Poll();
    EXPECT_TRUE(Debug_IsWaiting());
    Debug_SetPaused(false);
    Debug_Poll();
    EXPECT_FALSE(Debug_IsWaiting());

    m_client.Request(14);
    PollAll();
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    // Serving the restart command only raises this flag. The breakpoints are put back by the later
    // call to Debug_RearmBreakpoints, which lowers it.
    ASSERT_TRUE(Debug_State().link.rearm);
    CDebugTransport* link = Debug_State().link.transport;
    // Writing the pointer directly takes the link away without touching the other link state,
    // which a detach might change. With no transport the re-arm call must leave the request
    // pending; once the pointer is back, the same call uses it up.
    Debug_State().link.transport = nullptr;
    Debug_RearmBreakpoints();
    EXPECT_TRUE(Debug_State().link.rearm);
    Debug_State().link.transport = link;
    Debug_RearmBreakpoints();
    EXPECT_FALSE(Debug_State().link.rearm);
}

TEST_F(DebuggerTest, BatchesUnknownCommandsAndTheDebugInfoFile) {
    CDebugWriter none;
    // An empty batch is still answered: the reply is just its count, a word of 0.
    none.I32(0);
    m_client.Request(19, none);
    PollAll();
    EXPECT_EQ(m_client.Reply(19), std::vector<uint8_t>(4, 0));

    // A batch holding a command that does not reply in batches: named,
    // logged, and the next sub-command still served.
    CDebugWriter batch;
    batch.I32(2);
    batch.I32(3);
    batch.I32(kPicked);
    m_client.Request(19, batch);
    PollAll();
    ReplyReader r(m_client.Reply(19));
    // The reply repeats the count of 2, then gives each sub-command's number followed by its body.
    // Command 3 has no body in a batch, so its number is directly followed by that of the next
    // one, whose body is the -1 for no picked instance.
    EXPECT_EQ(r.U(), 2u);
    EXPECT_EQ(r.U(), 3u);
    EXPECT_EQ(r.U(), kPicked);
    EXPECT_EQ(r.I(), -1);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_NE(m_debug.Text().find("Debug_ReadCommand: unknown command 3\n"), std::string::npos);

    // Sent on their own, unknown numbers get no reply and do not cost the client its link, as the
    // check at the end of the test shows. Their message goes to the release console, while the one
    // for a sub-command of a batch goes to the debug console.
    for (uint32_t unknown : {5u, 22u, 0u}) m_client.Request(unknown);
    PollAll();
    EXPECT_EQ(m_client.ReplyCount(), 0u);
    EXPECT_NE(m_release.Text().find("ProcessDebugPacket called with unknown command 22\n"), std::string::npos);

    m_client.Request(21);
    PollAll();
    EXPECT_EQ(m_client.Reply(21), std::vector<uint8_t>(4, 0));  // magic, 12, 0
    EXPECT_TRUE(Debug_IsConnected());
}

// An array of `length` strings of `bytes` letters, held by the debugger;
// its handle.
uint64_t HeldArrayOfStrings(int32_t length, size_t bytes) {
    // The handle is obtained by writing the array into a scratch writer, as a reply would: a word
    // for the kind, then the 64-bit handle. The local reference is released right after that, so
    // the requests that use the handle later depend on the reference the debugger holds.
    RValue array;
    RValue_InitUndefined(&array);
    RefArray* items = RValue_SetNewArray(&array, length);
    EXPECT_NE(items, nullptr);
    const std::string text(bytes, 'x');
    for (int32_t i = 0; i < length; ++i) RValue_SetString(&items->m_elements[i], text.c_str());
    CDebugWriter w;
    Debug_WriteValue(w, &array);
    RValue_FreeIfNeeded(&array);
    ReplyReader r(w.Bytes());
    r.U();
    return r.U64v();
}

// Reads one command-12 body of string arrays; the number of array records
// it holds.
uint32_t ReadArrayRecords(ReplyReader& r, uint64_t handle, uint32_t length, size_t bytes) {
    // The count comes from the reply itself, since a reply that was cut holds fewer records than
    // were asked for. A record is the handle, the length, two words that are not checked, then for
    // each element its kind and its string. Checking Ok() in both loops ends the reading at the
    // first short read instead of running through a wrong count.
    const uint32_t n = r.U();
    for (uint32_t k = 0; k < n && r.Ok(); ++k) {
        EXPECT_EQ(r.U64v(), handle);
        EXPECT_EQ(r.U(), length);
        r.U();
        r.U();
        for (uint32_t i = 0; i < length && r.Ok(); ++i) {
            EXPECT_EQ(r.U(), 1u);  // a string
            EXPECT_EQ(r.S().size(), bytes);
        }
    }
    return n;
}

TEST_F(DebuggerTest, RepliesStopAtTheirBoundBeforeTheyAreBuilt) {
    // Each record of this array is 4 MB: asking for it 2000 times in one
    // request of 24 KB would build a reply of 8 GB.
    constexpr uint32_t kLength = 16;
    constexpr size_t kBytes = 256 * 1024;
    const uint64_t handle = HeldArrayOfStrings(kLength, kBytes);
    ASSERT_NE(handle, 0u);
    // Bytes of one record: 20 for the handle (8) and three words (12), then for each string its
    // kind, its length word, the text and a terminator. With 16 strings of 262144 letters that is
    // 20 + 16 x 262153 = 4194468.
    const size_t record = 20 + kLength * (4 + 4 + kBytes + 1);

    CDebugWriter arrays;
    // The request is a count followed by 12 bytes for each entry, a handle and a word: 4 + 2000 x
    // 12 = 24004 bytes in all.
    arrays.U32(2000);
    for (int k = 0; k < 2000; ++k) {
        arrays.U64(handle);
        arrays.I32(0);
    }
    m_client.Request(12, arrays);
    PollAll();
    {
        ReplyReader r(m_client.Reply(12));
        // The count sent has to match the records really present: ReadArrayRecords reads exactly
        // that many, and then no bytes may be left. A reply cut in the middle of a record, or one
        // still announcing 2000, would fail here.
        const uint32_t n = ReadArrayRecords(r, handle, kLength, kBytes);
        EXPECT_GT(n, 0u);
        EXPECT_LT(n, 2000u);
        EXPECT_EQ(r.Remaining(), 0u);
        // The bound covers the whole message, not only the records: 12 bytes ahead of the body,
        // the 4 bytes of the count, then the records.
        EXPECT_LE(12 + 4 + n * record, kDebugMaxReplyBytes);
    }
    EXPECT_NE(m_release.Text().find("Debugger: reply cut at"), std::string::npos);

    // A batch of 1000 such requests of two records each (8 GB): the
    // batch's count names the sub-commands whose bodies follow.
    CDebugWriter batch;
    batch.I32(1000);
    for (int k = 0; k < 1000; ++k) {
        batch.I32(12);
        batch.U32(2);
        for (int i = 0; i < 2; ++i) {
            batch.U64(handle);
            batch.I32(0);
        }
    }
    m_client.Request(19, batch);
    PollAll();
    ReplyReader r(m_client.Reply(19));
    const uint32_t subs = r.U();
    EXPECT_GT(subs, 0u);
    EXPECT_LT(subs, 1000u);
    size_t records = 0;
    // The cut may fall between the two records of a sub-command, so the records are added up as
    // they are read instead of taken as twice the number of sub-commands.
    for (uint32_t k = 0; k < subs && r.Ok(); ++k) {
        EXPECT_EQ(r.U(), 12u);
        records += ReadArrayRecords(r, handle, kLength, kBytes);
    }
    EXPECT_EQ(r.Remaining(), 0u);
    // Each sub-command adds 8 bytes to its records: its number, 12, and its own record count.
    EXPECT_LE(12 + 4 + subs * 8 + records * record, kDebugMaxReplyBytes);
    EXPECT_TRUE(Debug_IsConnected());

    // Small replies are whole.
    CDebugWriter few;
    few.I32(3);
    for (int k = 0; k < 3; ++k) few.I32(kPicked);
    m_client.Request(19, few);
    PollAll();
    ReplyReader small(m_client.Reply(19));
    EXPECT_EQ(small.U(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(small.U(), kPicked);
        EXPECT_EQ(small.I(), -1);
    }
}

// A plain function without parameters can keep its count only outside itself, hence the global.
// The test sets it to zero before each hold.
int g_windowPumps = 0;
void CountWindowPump() { ++g_windowPumps; }

// Held at a breakpoint, a step or an error, the game still answers its
// window: every turn of the hold pumps the window's messages.
TEST_F(DebuggerTest, TheWindowIsPumpedWhileTheGameIsHeld) {
    // The holds are lambdas without captures, so they convert to plain function pointers and the
    // table can list two ways of being held that share the same checks.
    struct Case {
        const char* what;
        void (*hold)();
    } cases[] = {
        {"breakpoint or step", [] { Debug_PausedLoop(); }},
        {"runtime error", [] { EXPECT_TRUE(Debug_TakeError("boom")); }},
    };
    Runner_SetMainThread();
    PumpFunctionProvider pumps{CountWindowPump};
    const ProviderScope<IPumpProvider> installedPumps{Pump_SetProvider, &pumps};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous turn ended with the client hanging up, so the client is attached anew for
        // each case.
        Debug_Attach(&m_client);
        g_windowPumps = 0;
        // The requests are queued before the hold begins, because the hold does not return to this
        // test until the link is gone. Three requests and the hang-up make the four pumps expected
        // below.
        for (int i = 0; i < 3; ++i) m_client.Request(kPicked);
        m_client.HangUpWhenIdle(true);  // the hold ends when the requests are served
        c.hold();
        EXPECT_TRUE(m_client.Starved());
        EXPECT_EQ(m_client.ReplyCount(), 3u);
        EXPECT_GE(g_windowPumps, 4) << "one pump before each request and before the hang-up";
        while (m_client.ReplyCount() > 0) m_client.Reply(kPicked);
        // Hanging up is switched off again so that the client can be attached and used for the
        // next case.
        m_client.HangUpWhenIdle(false);
    }
}

TEST_F(DebuggerTest, InstancesByIdWithTheirVariables) {
    CInstance* a = new CInstance(12.0f, 34.0f, 100007, 3, false);
    InstanceHash_Add(a);
    // Looking the variable up by name gives a slot to write to even though the instance has just
    // been made and nothing has set hp yet.
    RValue* hp = ZMObjectBase_GetVarByName(a, "hp");
    ASSERT_NE(hp, nullptr);
    *hp = Real(5);

    CDebugWriter ids;
    // Three ids are asked for at once: the instance just added, a negative number and an id that
    // no instance has. The reply answers them in this order.
    ids.U32(3);
    ids.I32(100007);
    ids.I32(-4);
    ids.I32(999);
    m_client.Request(7, ids);
    PollAll();
    ReplyReader r(m_client.Reply(7));
    EXPECT_EQ(r.U(), 3u);
    EXPECT_EQ(r.U(), 100007u);
    EXPECT_EQ(r.U(), 1u);
    EXPECT_EQ(r.U(), 100007u);
    EXPECT_EQ(r.U(), 3u);   // object index
    EXPECT_EQ(r.F(), 12.0f);
    EXPECT_EQ(r.F(), 34.0f);
    // Four fields have been read: id, object index, x and y. Skipping 34 - 4 = 30 words passes
    // fields 5 to 34, and the seven path fields that follow are 35 to 41. The later skip of 79 -
    // 41 = 38 words stops before field 80.
    ASSERT_TRUE(r.Skip(4 * (34 - 4)));  // through the alarms
    EXPECT_EQ(r.U(), 0xFFFFFFFFu);      // no path: -1, 0, 0, 0, 1, 0, 0
    EXPECT_EQ(r.F(), 0.0f);
    EXPECT_EQ(r.F(), 0.0f);
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.F(), 1.0f);
    EXPECT_EQ(r.F(), 0.0f);
    EXPECT_EQ(r.F(), 0.0f);
    ASSERT_TRUE(r.Skip(4 * (79 - 41)));  // through timeline_loop
    EXPECT_EQ(r.U(), VALUE_UNDEFINED);    // sequence_instance (first generation: no layer)
    EXPECT_EQ(r.U(), 1u);                 // one own variable, sent with its name
    // The variable's number is -1 here, which tells the client that a name follows.
    EXPECT_EQ(r.I(), -1);
    EXPECT_EQ(r.S(), "hp");
    EXPECT_EQ(r.U(), VALUE_REAL);
    EXPECT_EQ(r.D(), 5.0);
    // An id without an instance takes two words, the id and 0, with no record after them. The id
    // -4 comes back as the same 32 bits read unsigned, hence the cast.
    for (uint32_t missing : {static_cast<uint32_t>(-4), 999u}) {
        EXPECT_EQ(r.U(), missing);
        EXPECT_EQ(r.U(), 0u);
    }
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST_F(DebuggerTest, MapPagesAndElementOverwrite) {
    CDS_Map* map = new CDS_Map();
    const int32_t mapIndex = DS_Maps().Add(map);
    ASSERT_TRUE(map->AddByName("speed", 4.0, nullptr));
    CDS_List* list = new CDS_List();
    const int32_t listIndex = DS_Lists().Add(list);
    for (int i = 0; i < 120; ++i) {
        RValue v = Real(i);
        list->Add(&v);
    }

    CDebugWriter pages;
    pages.U32(5);
    // Each entry is a kind (1 for a map, 0 for a list), an index and a start. The five cover a
    // start of -1 for both kinds, a last page that is only part full, a start past the end, and a
    // map index that does not exist.
    for (auto [kind, index, start] : {std::tuple{1u, mapIndex, -1}, std::tuple{0u, listIndex, -1},
                                      std::tuple{0u, listIndex, 100}, std::tuple{0u, listIndex, 200},
                                      std::tuple{1u, 77, 0}}) {
        pages.U32(kind);
        pages.I32(index);
        pages.I32(start);
    }
    m_client.Request(13, pages);
    PollAll();
    ReplyReader r(m_client.Reply(13));
    EXPECT_EQ(r.U(), 5u);
    EXPECT_EQ(r.U(), 1u);
    EXPECT_EQ(r.U(), static_cast<uint32_t>(mapIndex));
    EXPECT_EQ(r.U(), 0u);
    // A start of -1 is reported as 0. The map still sends its single entry for it, while the list
    // below sends its total of 120 and no elements.
    EXPECT_EQ(r.U(), 1u);  // total
    EXPECT_EQ(r.U(), 1u);  // in this page
    EXPECT_EQ(r.U(), VALUE_STRING);
    EXPECT_EQ(r.S(), "speed");
    EXPECT_EQ(r.U(), VALUE_REAL);
    EXPECT_EQ(r.D(), 4.0);
    struct ListPage {
        uint32_t start, count;
    };
    // The list of 120 answers a start of 100 with the 20 elements that are left, 100 to 119. A
    // start of 200 is given back unchanged with the full total and a count of 0.
    for (ListPage p : {ListPage{0, 0}, ListPage{100, 20}, ListPage{200, 0}}) {
        EXPECT_EQ(r.U(), 0u);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(listIndex));
        EXPECT_EQ(r.U(), p.start);
        EXPECT_EQ(r.U(), 120u);
        ASSERT_EQ(r.U(), p.count);
        for (uint32_t i = 0; i < p.count; ++i) {
            EXPECT_EQ(r.U(), VALUE_REAL);
            EXPECT_EQ(r.D(), static_cast<double>(p.start + i));
        }
    }
    EXPECT_EQ(r.U(), 1u);
    EXPECT_EQ(r.U(), 77u);
    EXPECT_EQ(r.U(), 0u);
    // For a missing structure the total is -1 and the record ends there: no count word follows it,
    // as the check that nothing remains confirms.
    EXPECT_EQ(r.U(), 0xFFFFFFFFu);  // no such map
    EXPECT_EQ(r.Remaining(), 0u);

    struct Set {
        uint32_t kind;
        int32_t index, position;
        uint32_t done;
    };
    // Position 120 is one past the last element and must be refused, not appended. Kind 6 and list
    // 55 must be refused too. A refusal is an ordinary reply whose word is 0, and the link stays
    // usable for the next entry of the table.
    for (Set s : {Set{0, listIndex, 7, 1}, Set{0, listIndex, 120, 0}, Set{1, mapIndex, 0, 1}, Set{6, 0, 0, 0},
                  Set{0, 55, 0, 0}}) {
        CDebugWriter set;
        set.U32(s.kind);
        set.I32(s.index);
        set.I32(s.position);
        // This word is the second coordinate, which only a structure with two dimensions needs. It
        // is sent for lists and maps as well, so the value always starts at the same place in the
        // request.
        set.U32(0);
        set.U32(VALUE_REAL);
        set.F64(42.5);
        m_client.Request(17, set);
        PollAll();
        EXPECT_EQ(ReplyReader(m_client.Reply(17)).U(), s.done) << s.kind << " " << s.position;
    }
    EXPECT_EQ(list->GetValue(7)->real, 42.5);
    // The neighbour still holds its first value, so the write touched element 7 alone.
    EXPECT_EQ(list->GetValue(8)->real, 8.0);
    const DsMapNode* node = map->FindText("speed");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->value.real, 42.5);  // the key stays
}

TEST_F(DebuggerTest, GridCellOverwriteTakesAString) {
    CDS_Grid* grid = new CDS_Grid();
    ASSERT_TRUE(grid->ResizeAll(3, 2));
    const int32_t index = DS_Grids().Add(grid);
    CDebugWriter set;
    set.U32(5);
    set.I32(index);
    // The two coordinates are column 2 and row 1, the last cell of a grid of 3 by 2. Swapped, they
    // would name row 2, which the grid does not have.
    set.I32(2);
    set.I32(1);
    set.U32(VALUE_STRING);
    // The length of a string counts its terminator: "abc" goes as 4 bytes, and Raw copies the zero
    // along with the letters.
    set.U32(4);
    set.Raw("abc", 4);
    m_client.Request(17, set);
    PollAll();
    EXPECT_EQ(ReplyReader(m_client.Reply(17)).U(), 1u);
    EXPECT_STREQ(RValue_GetStringOrNull(grid->Cell(2, 1)), "abc");
}

TEST_F(DebuggerTest, BufferPagesOfAKilobyte) {
    const int32_t index = Buffer_Create(2500, BUFFER_FIXED, 1);
    IBuffer* buffer = Buffer_Get(index);
    ASSERT_NE(buffer, nullptr);
    for (int32_t i = 0; i < 2500; ++i) buffer->m_data[i] = static_cast<uint8_t>(i * 7);
    struct Page {
        uint32_t page, offset, length;
    };
    // Of 2500 bytes, page 2 starts at 2048 and holds the remaining 452. Page 7 lies past the end
    // and is answered with that same last page.
    const Page pages[] = {{0, 0, 1024}, {2, 2048, 452}, {7, 2048, 452}};
    CDebugWriter request;
    request.I32(4);
    for (const Page& p : pages) {
        request.I32(index);
        request.U32(p.page);
    }
    request.I32(index + 9);
    request.U32(0);
    m_client.Request(16, request);
    PollAll();
    ReplyReader r(m_client.Reply(16));
    EXPECT_EQ(r.U(), 4u);
    for (const Page& p : pages) {
        SCOPED_TRACE(p.page);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(index));
        EXPECT_EQ(r.U(), 2500u);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(BUFFER_FIXED));
        EXPECT_EQ(r.U(), 1u);
        EXPECT_EQ(r.U(), 0u);
        EXPECT_EQ(r.U(), p.offset);
        ASSERT_EQ(r.U(), p.length);
        std::vector<uint8_t> bytes(p.length);
        ASSERT_TRUE(r.Bytes(bytes.data(), p.length));
        EXPECT_EQ(bytes.front(), static_cast<uint8_t>(p.offset * 7));
        // Both pages begin with a byte of 0, because 2048 x 7 is a multiple of 256. The last byte
        // tells them apart: 1023 x 7 gives 249 and 2499 x 7 gives 85, both modulo 256.
        EXPECT_EQ(bytes.back(), static_cast<uint8_t>((p.offset + p.length - 1) * 7));
    }
    EXPECT_EQ(r.U(), static_cast<uint32_t>(index + 9));
    // For an unknown buffer, -1 stands where the size would be.
    EXPECT_EQ(r.U(), 0xFFFFFFFFu);
}

TEST_F(DebuggerTest, BreakpointByCodeHandleStopsAndTheClientSeesTheFrame) {
    AssembledProgram program("gml_Script_add", "push.d 2\npush.d 3\nadd.d.d\nret.d\n");
    ASSERT_NE(program.buffer, nullptr);
    CCode code(9, 0);
    code.m_name = "gml_Script_add";
    code.m_pVM = program.buffer.get();
    // The buffer belongs to the program: the code object gives it back unreleased.
    struct Lent {
        // The guard is declared after the code object and the program, so it is destroyed before
        // both, also when an ASSERT leaves the test early.
        CCode& code;
        ~Lent() { code.m_pVM = nullptr; }
    } lent{code};
    // Each push of a double takes 12 bytes, 4 for the instruction and 8 for the number, so the
    // third instruction starts at 24.
    const uint32_t addOffset = 24;

    CDebugWriter set;
    set.U32(3);
    set.U64(Debug_CodeHandle(9, addOffset));  // the add instruction
    set.U32(1);
    set.U64(Debug_CodeHandle(9, addOffset + 2));  // inside an instruction: refused
    set.U32(1);
    set.U64(Debug_CodeHandle(4444, 0));  // no such code
    set.U32(1);
    m_client.Request(9, set);
    PollAll();
    // Of the three requested only the first is set; the two bad handles are passed over without
    // closing the link.
    EXPECT_EQ(VM_BreakpointCount(), 1);

    // While stopped the client asks for the game state, then resumes.
    CDebugWriter flags;
    flags.I32(0);
    m_client.Request(11, flags);
    // Both requests are queued but not polled here. They are served while VM_Execute stands at the
    // breakpoint, first the state, then the resume. Without the resume the call would have nothing
    // to end its wait.
    m_client.Request(4);
    RValue result;
    RValue_InitUnset(&result);
    VM_Execute(program.buffer.get(), nullptr, nullptr, &result, 0, nullptr);
    // The sum 2 + 3 shows that the add instruction itself still ran after the stop.
    EXPECT_EQ(result.real, 5.0);
    EXPECT_FALSE(Debug_IsPaused());

    ReplyReader r(m_client.Reply(11));
    EXPECT_EQ(r.U(), 1u);  // paused
    r.U();                 // memory in use
    r.U64v();              // free pool bytes
    EXPECT_EQ(r.U64v(), Debug_CodeHandle(9, 0));
    EXPECT_EQ(r.U(), addOffset);
    for (int selfOrOther = 0; selfOrOther < 2; ++selfOrOther) {
        // Self and other were passed as null, and each is sent as an id of -1 with an unset value.
        EXPECT_EQ(r.U(), 0xFFFFFFFFu);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_UNSET));
    }
    EXPECT_EQ(r.U(), 0u);           // locals (not asked for)
    EXPECT_EQ(r.U(), 0u);           // no self record
    EXPECT_EQ(r.U(), 0xFFFFFFFFu);  // no call stack
    EXPECT_EQ(r.U(), 0u);           // globals (not asked for)
    EXPECT_EQ(r.S(), "");           // console text
    ASSERT_TRUE(r.Skip(6 * 4));     // structure counts
    EXPECT_EQ(r.U(), 0u);           // instances
    EXPECT_EQ(r.U(), 0u);           // render state
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.S(), "");  // no error
    EXPECT_EQ(r.Remaining(), 0u);
    // The breakpoint count is asked for without naming a program, so breakpoints are shared state;
    // they are taken out here while the program's buffer still exists.
    VMDebug_RestoreAllBreakpoints();
    VM_ClearBreakpoints();
}

// The debug area's console text reaches the attached client; the rest of the
// area stays the null object's here.
class DebuggerConsoleText : public CNullDebugProvider {
public:
    void ConsoleText(const char* text) override { Debug_EngineProvider().ConsoleText(text); }
};

TEST_F(DebuggerTest, FrameStatusSwitchesTheProfilerAndCarriesConsoleText) {
    DebuggerConsoleText consoleText;
    // The provider object is declared before the scope that installs it, so it is still alive when
    // the scope ends.
    const ProviderScope<IDebugProvider> debugArea{Debug_SetProvider, &consoleText};
    Profiler_Init(nullptr, 0, false);
    ReleaseConsole->Output("hello\n");
    CDebugWriter status;
    // This word is the client's own and comes back unchanged as the second word of the reply,
    // after the paused flag.
    status.U32(0xABCD);
    status.I32(1 | 2);
    m_client.Request(1, status);
    PollAll();
    ReplyReader r(m_client.Reply(1));
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.U(), 0xABCDu);
    r.I();       // mean frame rate (first generation)
    r.U();       // memory
    r.U64v();    // pool free
    EXPECT_EQ(r.S(), "hello\n");
    EXPECT_EQ(r.I(), 0);  // no profiled frame yet
    EXPECT_EQ(r.Remaining(), 0u);
    // The test never switches the profiler on itself; the flags of the status request did that,
    // and it shows once a frame starts.
    Profiler_FrameStart();
    EXPECT_TRUE(Profiler_Active());
    Profiler_FrameEnd();
    Debug_ResetState();
}

TEST_F(DebuggerTest, SecondGenerationStatusCarriesSamplesAndAtMost4096Messages) {
    Run_FrameSettings().version2 = true;
    // The 130 polls exceed the 128 samples kept, and the 5000 messages exceed the 4096 a status
    // may carry, so both limits are reached by a single request.
    for (int i = 0; i < 130; ++i) Debug_Poll();  // one frame-rate sample a poll, 128 kept
    for (int i = 0; i < 5000; ++i) Debug_QueueMessage(2, "Room switch from %s to %s", "a", "b");
    CDebugWriter status;
    status.U32(1);
    status.I32(0);
    m_client.Request(1, status);
    PollAll();
    ReplyReader r(m_client.Reply(1));
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.U(), 1u);
    ASSERT_EQ(r.U(), 128u);
    ASSERT_TRUE(r.Skip(128 * 4));
    r.I();     // fps
    r.U();     // memory
    r.U64v();  // pool free
    uint8_t count[2] = {};
    ASSERT_TRUE(r.Bytes(count, 2));
    // The message count is 16 bits wide with its low byte first, so 4096 arrives as the bytes 0
    // and 16.
    EXPECT_EQ(count[0] | count[1] << 8, 4096);
    uint8_t type[2] = {};
    ASSERT_TRUE(r.Bytes(type, 2));
    EXPECT_EQ(type[0], 2);
    // The text arrives already formatted, with both arguments in place. Only the first message is
    // read, since they were all queued alike.
    EXPECT_EQ(r.S(), "Room switch from a to b");
    // The next status carries the queue emptied.
    m_client.Request(1, status);
    PollAll();
    ReplyReader again(m_client.Reply(1));
    ASSERT_TRUE(again.Skip(8));
    EXPECT_EQ(again.U(), 1u);  // the sample of the poll that served the first status
    // Passes the one sample, the frame rate, the memory word and the 8 bytes of free pool, which
    // leaves the reader at the message count. Both queues start over after a status.
    ASSERT_TRUE(again.Skip(4 + 4 + 4 + 8));
    ASSERT_TRUE(again.Bytes(count, 2));
    EXPECT_EQ(count[0] | count[1] << 8, 0);
}

TEST_F(DebuggerTest, MalformedRequestsCloseTheLinkAndOthersAreIgnored) {
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;  // after a header with this command
        uint32_t command;
    };
    CDebugWriter lying;
    lying.U32(5);  // five ids announced, one sent
    lying.I32(1);
    CDebugWriter hugeBlob;
    // The payload has the layout of an element overwrite: kind, index, two coordinates, then a
    // string value. Its length word announces 0x7FFFFFFF bytes and none follow, so the length has
    // to be held against what the packet still contains.
    hugeBlob.U32(1);
    hugeBlob.I32(0);
    hugeBlob.I32(0);
    hugeBlob.I32(0);
    hugeBlob.U32(VALUE_STRING);
    hugeBlob.U32(0x7FFFFFFF);
    const Case cases[] = {
        {"a count beyond the packet", lying.Bytes(), 7},
        {"a blob longer than the packet", hugeBlob.Bytes(), 17},
        {"a step without its mode", {}, 6},
        {"a batch cut short", {2, 0, 0, 0, 15, 0, 0, 0}, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case closes its link, so each gets a client of its own. The link is gone by the end
        // of the turn, when this client is destroyed.
        DebugTestClient client;
        Debug_Attach(&client);
        CDebugWriter payload;
        payload.Raw(c.payload.data(), c.payload.size());
        client.Request(c.command, payload);
        // Emptied before the poll, so that the message checked below can only come from this case.
        m_release.Clear();
        Debug_Poll();
        EXPECT_TRUE(client.Closed());
        EXPECT_FALSE(Debug_IsConnected());
        EXPECT_EQ(client.ReplyCount(), 0u);
        EXPECT_NE(m_release.Text().find("malformed request"), std::string::npos);
    }
    // Not a debugger request at all: passed over, link kept.
    DebugTestClient client;
    Debug_Attach(&client);
    client.RawRequest({0xDE, 0xC0, 0x11, 0xBE, 43, 0, 0, 0});
    client.RawRequest({1, 2});
    Debug_Poll();
    Debug_Poll();
    EXPECT_TRUE(Debug_IsConnected());
    EXPECT_EQ(client.ReplyCount(), 0u);
    // The local client is about to go out of scope, so the link is taken off it first and then
    // given back to the fixture's client.
    Debug_Attach(nullptr);
    Debug_Attach(&m_client);
}

}  // namespace
