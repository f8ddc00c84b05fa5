// The debugger's views with real content: instance records with the values
// scripts set and the sprite figures, the call stack at a breakpoint, the
// game description's events, placed-instance code and timelines, and the
// memory figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/debug_companion.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/debug/debug_bytes.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance_variables.h"
#include "engine/object/object.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/room/room.h"
#include "engine/sequence/sequence_state.h"
#include "engine/sequence/timeline.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/physics_provider.h"
#include "engine/value/variable_names.h"
#include "tests/debug/debugger_fixture.h"
#include "tests/support/assembled_program.h"
#include "tests/support/instance_providers.h"
#include "tests/support/sprite_fixture.h"

namespace {

class DebuggerViewsTest : public DebuggerTest {
protected:
    // The assets are reset before the base class tears down the rest, as the sprites were added on
    // top of what the base set up.
    void TearDown() override {
        Assets_ResetState();
        DebuggerTest::TearDown();
    }
    // The instance record of command 7 for one id, read up to its own
    // variables; the reader is left at the list's count.
    ReplyReader InstanceReply(int32_t id) {
        CDebugWriter ids;
        ids.U32(1);
        ids.I32(id);
        m_client.Request(7, ids);
        PollAll();
        ReplyReader r(m_client.Reply(7));
        EXPECT_EQ(r.U(), 1u);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(id));
        EXPECT_EQ(r.U(), 1u);
        return r;
    }
};

TEST_F(DebuggerViewsTest, InstanceRecordHoldsWhatAScriptSetAndTheSpriteFigures) {
    InstanceProvidersScope instances{InstanceSide::kAssetsOnly};
    Sprite_Install();
    // The figures are all different so that a mixed-up field shows: 8 x 2 gives a width of 16 and
    // 2 x 2 an x offset of 4, while the height of 6 and the y offset of 3 stay as they are,
    // because only the x scale is changed.
    const int32_t sprite = SpriteFixture_Add({.width = 8, .height = 6, .xOrigin = 2, .yOrigin = 3, .frames = 4});
    CInstance* a = new CInstance(12.0f, 34.0f, 100007, 3, false);
    InstanceHash_Add(a);
    a->m_spriteIndex = sprite;
    a->m_imageXScale = 2.0f;
    // The script stores two numbers in the instance it runs on. The variable ids are looked up
    // while the source text is put together, because the assembled pops address variables by
    // number, not by name.
    AssembledProgram program("gml_Script_set", "push.d 42\n" + AssembledProgram_PopSelfReal(Variable_GetId(nullptr, "hp")) +
                                                   "push.d -3.5\n" + AssembledProgram_PopSelfReal(Variable_GetId(nullptr, "mp")) +
                                                   "exit.i\n");
    ASSERT_NE(program.buffer, nullptr);
    VM_Execute(program.buffer.get(), a, a, nullptr, 0, nullptr);

    ReplyReader r = InstanceReply(100007);
    // The second bound is not skipped: 1 to 19 passes fields 1 to 18 and leaves the reader at
    // field 19. Reading that field and skipping from 20 to 53 then leaves it at field 53.
    DebugReply_SkipFields(r, 1, 19);
    EXPECT_EQ(r.U(), 4u);  // image_number: the sprite's frames
    DebugReply_SkipFields(r, 20, 53);
    EXPECT_EQ(r.F(), 16.0f);  // sprite_width x image_xscale
    EXPECT_EQ(r.F(), 6.0f);
    EXPECT_EQ(r.F(), 4.0f);  // sprite_xoffset x image_xscale
    EXPECT_EQ(r.F(), 3.0f);
    // Without a physics body its 18 fields are still sent, as zeros, so the fields after them keep
    // their places.
    for (int field = 57; field <= 74; ++field) EXPECT_EQ(r.U(), 0u) << "no physics body: field " << field;
    DebugReply_SkipFields(r, 75, 80);
    EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_UNDEFINED));  // sequence_instance
    // Before any game description every variable goes with its name.
    std::map<std::string, double> values = DebugReply_RealVariables(r, false);
    // Comparing maps leaves the order in which the variables are sent open, while a missing or an
    // extra one still fails.
    EXPECT_EQ(values, (std::map<std::string, double>{{"hp", 42.0}, {"mp", -3.5}}));
    EXPECT_EQ(r.Remaining(), 0u);

    // The description names the variable slots: ids below its limit go as
    // numbers from then on.
    m_client.Request(2);
    PollAll();
    // The reply is taken out so that it isn't left waiting; its content is of no interest here,
    // only that the description has been sent.
    m_client.Reply(2);
    ReplyReader again = InstanceReply(100007);
    DebugReply_SkipFields(again, 1, 80);
    // Reads field 80, the kind of sequence_instance, so that the next word is the count of the
    // variables. The same two values must come back, now recognised by number.
    again.U();
    values = DebugReply_RealVariables(again, true);
    EXPECT_EQ(values, (std::map<std::string, double>{{"hp", 42.0}, {"mp", -3.5}}));
}

// Scripts calling scripts: the call stack lists every caller, innermost first.
class DebuggerCallStackTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        Script_Init();
    }
    void TearDown() override {
        // The buffers belong to the test.
        for (CScript* s : m_scripts) s->m_code->m_pVM = nullptr;
        // The pointers are cleared in both lists before anything is deleted, because a code object
        // that still had its buffer would release it a second time. m_buffers owns the buffers and
        // lets go of them when the fixture itself is destroyed.
        for (std::unique_ptr<CCode>& code : m_codes) code->m_pVM = nullptr;
        // Frees the scripts along with the code objects AddCode put into them. Those that are not
        // scripts belong to m_codes and are deleted next, before the base class tears down.
        Script_Free();
        m_codes.clear();
        DebuggerTest::TearDown();
    }
    // A code object with index `codeIndex` running `source` (script calls
    // linked to the scripts added before).
    VMBuffer* AddCode(int32_t codeIndex, const std::string& name, const std::string& source, bool asScript) {
        // Calls in the source are resolved through m_callIndex as it stands now, so a script must
        // be added before the code that calls it.
        m_buffers.push_back(AssembledProgram_Linked(name, source, m_callIndex));
        VMBuffer* buffer = m_buffers.back().get();
        CCode* code = new CCode(codeIndex, 0);
        code->m_pVM = buffer;
        if (asScript) {
            const int32_t index = Script_Add(name.c_str(), static_cast<uint32_t>(codeIndex));
            CScript* script = Script_GetByIndex(index);
            // The script comes with a code object of its own. It is deleted and replaced by the
            // one made here, which from then on belongs to the script.
            delete script->m_code;
            script->m_code = code;
            m_scripts.push_back(script);
            // A call names a script by its index plus 100000, so the first script, if its index is
            // 0, is called as 100000.
            m_callIndex[name] = 100000 + index;
        } else {
            // Code that isn't a script can't be called by name; it is only kept here so that
            // TearDown can delete it.
            m_codes.emplace_back(code);
        }
        return buffer;
    }
    std::map<std::string, int32_t> m_callIndex;
    std::vector<std::unique_ptr<VMBuffer>> m_buffers;
    std::vector<std::unique_ptr<CCode>> m_codes;
    std::vector<CScript*> m_scripts;
};

TEST_F(DebuggerCallStackTest, ABreakpointInANestedCallListsEveryCaller) {
    // The functions are added from the innermost outwards, as AddCode requires. Only outer passes
    // an argument, the 7 that has to show up in the frame of inner; inner returns 5, which is
    // handed up through both callers.
    VMBuffer* inner = AddCode(31, "inner", ".args 1\npush.d 5\nret.d\n", true);
    AddCode(32, "outer", "push.d 7\nconv.d.v\ncall inner 1\nret.v\n", true);
    VMBuffer* main = AddCode(33, "main", "call outer 0\nret.v\n", false);

    CDebugWriter set;
    set.U32(1);
    // The entry offset is asked of the buffer instead of being taken as 0, so the breakpoint lands
    // on the first instruction of inner wherever its code begins.
    set.U64(Debug_CodeHandle(31, inner->EntryOffset()));
    set.U32(1);
    m_client.Request(9, set);
    PollAll();
    ASSERT_EQ(VM_BreakpointCount(), 1);
    CDebugWriter flags;
    flags.I32(64);  // call stack only
    // The state request and the resume wait in the queue until the breakpoint in inner is reached.
    // The reply is read only after the run has ended, but it describes the moment of the stop.
    m_client.Request(11, flags);
    m_client.Request(4);
    RValue result;
    RValue_InitUnset(&result);
    VM_Execute(main, nullptr, nullptr, &result, 0, nullptr);
    // The run goes on to its end after the stop, with the value of inner passed back unchanged.
    EXPECT_EQ(result.real, 5.0);
    VMDebug_RestoreAllBreakpoints();
    VM_ClearBreakpoints();

    ReplyReader r(m_client.Reply(11));
    EXPECT_EQ(r.U(), 1u);  // paused
    r.U();
    r.U64v();
    EXPECT_EQ(r.U64v(), Debug_CodeHandle(31, 0));
    EXPECT_EQ(r.U(), inner->EntryOffset());
    for (int selfOrOther = 0; selfOrOther < 2; ++selfOrOther) {
        EXPECT_EQ(r.U(), 0xFFFFFFFFu);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_UNSET));
    }
    EXPECT_EQ(r.U(), 0u);  // locals (not asked for)
    EXPECT_EQ(r.U(), 0u);  // no self record
    // The running code's argument, then its callers.
    ASSERT_EQ(r.U(), 1u);
    EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_EQ(r.D(), 7.0);
    // Two callers, outer and then main. The running code is not counted among them; its handle and
    // offset were sent at the head of the reply.
    ASSERT_EQ(r.U(), 2u);
    struct Caller {
        int32_t code;
        uint32_t offset;  // of the call instruction
    };
    // In outer the call comes after a push of 12 bytes and a conversion of 4, hence offset 16. In
    // main it is the first instruction, at 0.
    for (const Caller& c : {Caller{32, 16}, Caller{33, 0}}) {
        SCOPED_TRACE(c.code);
        // The handle is built with offset 0 and names just the code; the place within it follows
        // as a word of its own.
        EXPECT_EQ(r.U64v(), Debug_CodeHandle(c.code, 0));
        EXPECT_EQ(r.U(), c.offset);
        for (int selfOrOther = 0; selfOrOther < 2; ++selfOrOther) {
            EXPECT_EQ(r.U(), 0xFFFFFFFFu);
            EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_UNSET));
        }
        EXPECT_EQ(r.U(), 0u);  // no arguments
        EXPECT_EQ(r.U(), 0u);  // no locals
    }
    EXPECT_EQ(r.U(), 0u);  // globals (not asked for)
}

TEST_F(DebuggerCallStackTest, AFrameSendsOnlyItsLatestHundredCallers) {
    // s0 calls s1 ... calls s104, which holds the breakpoint: 105 open calls.
    constexpr int32_t kDepth = 105;
    // The deepest script goes first because each of the others links to the one after it. Code
    // numbers follow the names: s0 is 100 and s104 is 204, with main at 99.
    VMBuffer* deepest = AddCode(100 + kDepth - 1, "s" + std::to_string(kDepth - 1), "push.d 1\nret.d\n", true);
    for (int32_t k = kDepth - 2; k >= 0; --k) {
        AddCode(100 + k, "s" + std::to_string(k), "call s" + std::to_string(k + 1) + " 0\nret.v\n", true);
    }
    VMBuffer* main = AddCode(99, "main", "call s0 0\nret.v\n", false);
    CDebugWriter set;
    set.U32(1);
    set.U64(Debug_CodeHandle(100 + kDepth - 1, deepest->EntryOffset()));
    set.U32(1);
    m_client.Request(9, set);
    PollAll();
    CDebugWriter flags;
    flags.I32(64);
    m_client.Request(11, flags);
    m_client.Request(4);
    VM_Execute(main, nullptr, nullptr, nullptr, 0, nullptr);
    VMDebug_RestoreAllBreakpoints();
    VM_ClearBreakpoints();

    ReplyReader r(m_client.Reply(11));
    // Passes the paused flag, the memory word and the free pool bytes, which leaves the reader at
    // the handle of the running code.
    ASSERT_TRUE(r.Skip(4 + 4 + 8));
    EXPECT_EQ(r.U64v(), Debug_CodeHandle(100 + kDepth - 1, 0));
    ASSERT_TRUE(r.Skip(4 + 2 * 8 + 4 + 4));  // offset, self, other, locals, self record
    EXPECT_EQ(r.U(), 0u);                     // no arguments
    ASSERT_EQ(r.U(), 100u);
    // With s104 stopped there are 105 callers, s103 down to s0 and then main. The 100 nearest are
    // sent, so k runs from 103 to 4, and s3 to s0 and main are left out.
    for (int32_t k = kDepth - 2; k >= kDepth - 101; --k) {
        ASSERT_EQ(r.U64v(), Debug_CodeHandle(100 + k, 0)) << k;  // the callers, nearest first
        // The rest of a caller: its offset, 8 bytes each for self and other, and the empty counts
        // of arguments and locals. A caller with arguments would be longer, and this fixed skip
        // would no longer fit.
        ASSERT_TRUE(r.Skip(4 + 2 * 8 + 4 + 4));
    }
    EXPECT_EQ(r.U(), 0u);  // globals
}

// A game with one object with events, a room with a placed instance's
// creation code, and a timeline of two moments.
class DebuggerDescriptionTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        // The tables for scripts, objects, code and timelines are made ready here because the test
        // fills them by hand, without loading a game. TearDown empties them again, along with the
        // rooms.
        Script_Init();
        Object_InitTable();
        Code_SetCodeChunk(true, 100);
        Sequence_ResetState();
        m_companion = testing::TempDir() + "debugger_views.zmdebug";
    }
    void TearDown() override {
        // The companion file lies in the shared temporary directory, so it is removed after the
        // test.
        std::remove(m_companion.c_str());
        Sequence_ResetState();
        Room_ResetAll();
        Code_SetCodeChunk(false, 0);
        Object_FreeAll();
        Code_ResetState();
        DebuggerTest::TearDown();
    }
    // A companion file whose instance-code table names `names`.
    void WriteCompanion(const std::vector<std::string>& names) {
        // The bytes form a FORM chunk holding one INST chunk, with both sizes left at zero until
        // the length is known. The table is a count and one offset for each name, measured from
        // the start of the file. For the single name inst_door_create the count is at 16, the
        // offset at 20 and the text at 24, for 41 bytes in all.
        std::vector<uint8_t> b = {'F', 'O', 'R', 'M', 0, 0, 0, 0, 'I', 'N', 'S', 'T', 0, 0, 0, 0};
        // Writes a word with its low byte first into bytes that must already exist. It goes
        // through the vector by index, so it keeps working after the vector has grown and moved.
        const auto put = [&](size_t at, uint32_t v) {
            for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
        };
        const size_t table = b.size();
        // Room for the whole table is made before the first name is appended; otherwise the names
        // would land where later offsets belong.
        b.resize(table + 4 + 4 * names.size());
        put(table, static_cast<uint32_t>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            put(table + 4 + 4 * i, static_cast<uint32_t>(b.size()));
            b.insert(b.end(), names[i].begin(), names[i].end());
            b.push_back(0);
        }
        // A chunk's size leaves out its own tag and size word. For a file of 41 bytes INST gets 41
        // - 16 = 25 and FORM gets 41 - 8 = 33.
        put(12, static_cast<uint32_t>(b.size() - 16));
        put(4, static_cast<uint32_t>(b.size() - 8));
        FILE* f = std::fopen(m_companion.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(b.data(), 1, b.size(), f);
        // The file has to be closed before it is loaded, or part of it could still sit in the
        // stream's buffer.
        std::fclose(f);
        DebugCompanion_Load(m_companion.c_str());
    }
    static CEvent* EventWithCode(int32_t owner, int32_t codeIndex, const char* name) {
        CEvent* event = Event_NewRecord(owner, codeIndex);
        event->m_code = new CCode(codeIndex, 0);
        event->m_code->m_name = name;
        return event;
    }
    std::string m_companion;
};

TEST_F(DebuggerDescriptionTest, ObjectEventsPlacedInstanceCodeAndTimelines) {
    CObject* object = Object_GetByIndex(Object_AddInternal());
    object->SetName("o_door");
    // The first two numbers are the event's type and subtype. Type 3 gets two subtypes, 0 and 2,
    // so that a type with more than one entry is covered.
    object->SetOwnEvent(0, 0, EventWithCode(object->m_index, 40, "gml_Object_o_door_Create_0"));
    object->SetOwnEvent(3, 0, EventWithCode(object->m_index, 41, "gml_Object_o_door_Step_0"));
    object->SetOwnEvent(3, 2, EventWithCode(object->m_index, 42, "gml_Object_o_door_Step_2"));

    CRoom* room = Room_Get(Room_Add());
    ASSERT_NE(room, nullptr);
    room->CreateOwnRecords();
    const int32_t withCode = room->AddPlacedInstance(0, 0, object->m_index);
    room->AddPlacedInstance(5, 5, object->m_index);  // no creation code: not listed
    const int32_t slot = Code_Add(43, 0);
    ASSERT_NE(Code_GetByIndex(slot), nullptr);
    // The room refers to creation code by the slot Code_Add returned, whereas the reply names it
    // by the code's own number, 43. The two need not be equal.
    room->records->placed[0].creationCode = slot;
    // A second room's placed code takes the table's next name, which it
    // does not have.
    CRoom* next = Room_Get(Room_Add());
    next->CreateOwnRecords();
    const int32_t nextId = next->AddPlacedInstance(1, 1, object->m_index);
    const int32_t nextSlot = Code_Add(45, 0);
    next->records->placed[0].creationCode = nextSlot;
    WriteCompanion({"inst_door_create"});

    CTimeLine* timeline = TimeLine_Get(TimeLine_Add());
    auto moment = std::make_unique<CEvent>();
    moment->m_code = new CCode(44, 0);
    // The moment is moved into the timeline, which owns it from here on. The second moment is
    // given by a script number instead, to show how one without code is sent.
    timeline->AddLoadedMoment(30, std::move(moment));
    timeline->AddMoment(90, 12345);  // a script that does not exist: no code

    m_client.Request(2);
    PollAll();
    ReplyReader r(m_client.Reply(2));
    ASSERT_TRUE(r.Skip(12));  // VER_
    ASSERT_EQ(r.U(), 0x434F4445u);
    const uint32_t codes = r.U();
    for (uint32_t i = 0; i < codes; ++i) {
        r.U();
        r.S();
    }
    ASSERT_EQ(r.U(), 0x4F424A5Fu);  // OBJ_
    ASSERT_EQ(r.U(), 1u);
    EXPECT_EQ(r.U(), static_cast<uint32_t>(object->m_index));
    // Five words of the object that this test does not check stand between its index and its name.
    ASSERT_TRUE(r.Skip(5 * 4));
    EXPECT_EQ(r.S(), "o_door");
    struct Entry {
        uint32_t subtype, code;
        std::string name;
        // Order looks at the subtype alone, which is enough to sort the events within one type.
        // Equality is the generated one and compares the number, the code and the name.
        bool operator<(const Entry& o) const { return subtype < o.subtype; }
        bool operator==(const Entry&) const = default;
    };
    std::map<int32_t, std::vector<Entry>> events;
    // There is a list for each of 15 event types, empty ones included, and no type number is sent:
    // the position gives it.
    for (int32_t type = 0; type < 15; ++type) {
        const uint32_t n = r.U();
        for (uint32_t i = 0; i < n; ++i) {
            Entry e;
            e.subtype = r.U();
            e.code = r.U();
            EXPECT_EQ(r.U64v(), Debug_CodeHandle(static_cast<int32_t>(e.code), 0));
            e.name = r.S();
            // A type gets a key in the map only when an entry is read for it, so the comparison
            // below also proves that the other types were empty.
            events[type].push_back(e);
        }
    }
    std::sort(events[3].begin(), events[3].end());
    EXPECT_EQ(events, (std::map<int32_t, std::vector<Entry>>{
                          {0, {{0, 40, "gml_Object_o_door_Create_0"}}},
                          {3, {{0, 41, "gml_Object_o_door_Step_0"}, {2, 42, "gml_Object_o_door_Step_2"}}}}));

    ASSERT_EQ(r.U(), 0x53435254u);  // SCRT
    EXPECT_EQ(r.U(), 0u);
    ASSERT_EQ(r.U(), 0x46554E43u);  // FUNC
    const uint32_t functions = r.U();
    for (uint32_t i = 0; i < functions; ++i) r.S();
    const uint32_t variables = r.U();
    for (uint32_t i = 0; i < variables; ++i) {
        r.I();
        r.S();
    }
    ASSERT_EQ(r.U(), 0x43434F44u);  // CCOD
    ASSERT_EQ(r.U(), 2u);
    struct Placed {
        uint32_t code;
        const char* name;
        int32_t id;
    };
    // Both rooms are listed with one placed instance each. The first room has two instances, but
    // the one without creation code is left out. The second room's code finds no name in the
    // companion table and is sent as "<null>".
    for (const Placed& p : {Placed{43, "inst_door_create", withCode}, Placed{45, "<null>", nextId}}) {
        SCOPED_TRACE(p.code);
        r.S();
        EXPECT_EQ(r.U(), 0xFFFFFFFFu);  // no room creation code
        ASSERT_EQ(r.U(), 1u);
        EXPECT_EQ(r.U(), p.code);
        EXPECT_EQ(r.U64v(), Debug_CodeHandle(static_cast<int32_t>(p.code), 0));
        EXPECT_EQ(r.S(), p.name);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(p.id));
    }

    ASSERT_EQ(r.U(), 0x544D4C4Eu);  // TMLN
    ASSERT_EQ(r.U(), 1u);
    r.S();
    ASSERT_EQ(r.U(), 2u);
    EXPECT_EQ(r.U(), 30u);
    EXPECT_EQ(r.U(), 44u);
    EXPECT_EQ(r.U64v(), Debug_CodeHandle(44, 0));
    EXPECT_EQ(r.U(), 90u);
    // The moment is listed even though its script doesn't exist, with -1 for the code and a handle
    // of 0.
    EXPECT_EQ(r.U(), 0xFFFFFFFFu);
    EXPECT_EQ(r.U64v(), 0u);
    EXPECT_EQ(r.Remaining(), 0u);
}

// An instance with a physics body sends the body's variables as their
// getters give them (a stand-in body and world: metres at 0.5 per pixel).
TEST_F(DebuggerViewsTest, APhysicsBodySendsItsVariables) {
    // The built-in variables are registered because the record takes the body's values through
    // their getters; they are removed again once the reply is in.
    BuiltinVariable_RegisterAll();
    struct StandInBody : CNullPhysicsProvider {
        PhysicsWorldState CurrentWorld(float* scale) override {
            *scale = 0.5f;
            return PhysicsWorldState::Ready;
        }
        bool BodyState(CInstance*, PhysicsBodyState* out) override {
            *out = PhysicsBodyState{};
            out->angle = 3.14159265f / 2;
            out->x = 5;
            out->y = 10;
            out->angularVelocity = 3.14159265f;
            out->vx = 3;
            out->bullet = true;
            out->active = true;
            out->awake = false;
            out->type = PHYSICS_BODY_KINEMATIC;
            out->mass = 2;
            return true;
        }
    } physics;
    ProviderScope<IPhysicsProvider> installed(Physics_SetProvider, &physics);
    CInstance* a = new CInstance(0, 0, 100008, 3, false);
    InstanceHash_Add(a);
    // The pointer only has to be non-null for the instance to count as having a body. What is sent
    // comes from BodyState above, not from these bytes.
    alignas(16) static unsigned char body[64];  // stands for the physics object; never used as one
    a->m_pPhysicsObject = reinterpret_cast<CPhysicsObject*>(body);

    ReplyReader r = InstanceReply(100008);
    // Taken off before any check can end the test, so that nothing that later cleans up the
    // instance meets a pointer to this array.
    a->m_pPhysicsObject = nullptr;
    BuiltinVariable_Clear();
    DebugReply_SkipFields(r, 1, 57);
    EXPECT_EQ(r.U(), 1u);  // phy_active
    EXPECT_EQ(r.U(), 0u);  // phy_fixed_rotation
    EXPECT_NEAR(r.F(), 180.0f, 1e-3);  // phy_angular_velocity, degrees
    // Lengths are divided by the scale: a speed of 3 metres at 0.5 metres per pixel is 6 pixels,
    // and the position 5, 10 becomes 10, 20. Angles go from radians to degrees and are compared
    // with a tolerance because pi is rounded.
    EXPECT_EQ(r.F(), 6.0f);             // phy_linear_velocity_x, pixels
    EXPECT_EQ(r.F(), 0.0f);
    r.F();  // phy_speed_x and _y depend on the frame rate
    r.F();
    EXPECT_EQ(r.F(), 10.0f);  // phy_position_x
    EXPECT_EQ(r.F(), 20.0f);
    EXPECT_NEAR(r.F(), 90.0f, 1e-3);  // phy_rotation
    EXPECT_EQ(r.U(), 1u);             // phy_bullet
    r.F();
    r.F();
    EXPECT_EQ(r.U(), 0u);  // phy_dynamic
    EXPECT_EQ(r.U(), 1u);  // phy_kinematic
    r.F();                 // phy_inertia
    EXPECT_EQ(r.F(), 2.0f);  // phy_mass
    // Sleeping is the opposite of the body's awake flag, which was set to false. This is field 74,
    // the last of the physics fields that start at 57.
    EXPECT_EQ(r.U(), 1u);    // phy_sleeping
}

TEST_F(DebuggerViewsTest, StructMembersIncludeThoseOfItsPrototypes) {
    RValue child, proto;
    JS_NewObject(&child);
    JS_NewObject(&proto);
    *ZMObjectBase_GetVarByName(child.obj, "hp") = Real(3);
    *ZMObjectBase_GetVarByName(proto.obj, "speed") = Real(9);
    // The child has only hp of its own; speed can be found only by following this link.
    child.obj->m_prototype = proto.obj;
    CDS_List* list = new CDS_List();
    const int32_t index = DS_Lists().Add(list);
    // The list serves to get a handle: the debugger gives one out when it sends a struct as a
    // value, and a page of this list does that.
    list->Add(&child);

    CDebugWriter page;
    page.U32(1);
    page.U32(0);
    page.I32(index);
    page.I32(0);
    m_client.Request(13, page);
    PollAll();
    ReplyReader r(m_client.Reply(13));
    ASSERT_TRUE(r.Skip(4 * 6));  // n, kind, index, start, total, count
    // Only the low 24 bits of the word are compared with the kind; the upper byte is left open.
    ASSERT_EQ(r.U() & 0xFFFFFF, static_cast<uint32_t>(VALUE_OBJECT));
    const uint64_t handle = r.U64v();
    CDebugWriter structs;
    structs.U32(2);
    structs.U64(handle);
    // A handle that was never given out is answered with itself and a 0, and the rest of the reply
    // stays readable.
    structs.U64(handle + 1000);  // no such handle
    m_client.Request(8, structs);
    PollAll();
    ReplyReader m(m_client.Reply(8));
    ASSERT_EQ(m.U(), 2u);
    EXPECT_EQ(m.U64v(), handle);
    ASSERT_EQ(m.U(), 1u);
    // Collected by name, so the order of own and inherited members is left open. With exactly two
    // entries expected, the struct must not bring along anything else.
    std::map<std::string, double> members;
    const uint32_t n = m.U();
    for (uint32_t i = 0; i < n; ++i) {
        const std::string name = m.S();
        EXPECT_EQ(m.U(), static_cast<uint32_t>(VALUE_REAL)) << name;
        members[name] = m.D();
    }
    EXPECT_EQ(members, (std::map<std::string, double>{{"hp", 3.0}, {"speed", 9.0}}));
    EXPECT_EQ(m.U64v(), handle + 1000);
    EXPECT_EQ(m.U(), 0u);
    EXPECT_EQ(m.Remaining(), 0u);
}

TEST_F(DebuggerViewsTest, MemoryFiguresComeFromTheMemoryManager) {
    constexpr size_t kBlock = 8u << 20;
    void* block = MemoryManager::Alloc(kBlock, VANTOR_HERE, false);
    int64_t inUse = 0, poolFree = 0, peak = 0;
    Debug_GetMemoryTotals(&inUse, &poolFree, &peak);
    // The block is still held, so the peak can't be below its 8388608 bytes. The memory in use is
    // only checked for not being negative.
    EXPECT_GE(peak, static_cast<int64_t>(kBlock));
    EXPECT_GE(inUse, 0);
    CDebugWriter status;
    status.U32(0);
    status.I32(0);
    m_client.Request(1, status);
    PollAll();
    ReplyReader r(m_client.Reply(1));
    ASSERT_TRUE(r.Skip(12));  // paused, echo, mean frame rate
    r.U();
    // The free pool figure in the reply has to equal the one read directly before the request. The
    // word ahead of it, the memory in use, is read without a check, since it may change between
    // the two.
    EXPECT_EQ(static_cast<int64_t>(r.U64v()), poolFree);
    MemoryManager::Free(block);
}

}  // namespace
