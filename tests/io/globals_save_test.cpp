// Global variables: reads and writes by id, the per-global flag bytes, and the
// global section of saved games (round trips and damaged sections).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/globals.h"
#include "engine/code/method.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/file/buffer.h"
#include "engine/io/globals_save.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"

namespace {

// Index that addresses the global itself and not one element of an array in it.
constexpr int32_t kWhole = ARRAY_INDEX_NONE;

// The globals of the fixture game, in global-name-list order.
const char* const kGlobalNames[] = {"score", "title", "table", "big", "nothing", "small", "flag", "never"};
// Has to match the list above: it sizes the tables and is the count a saved section must start
// with.
constexpr int32_t kGlobalCount = 8;

RValue Int64Value(int64_t i) {
    RValue v;
    RValue_InitInt64(&v, i);
    return v;
}
RValue Int32Value(int32_t i) {
    RValue v;
    RValue_InitInt32(&v, i);
    return v;
}

int g_builtinCalls = 0;
// Answers with its argument count, so a test can see from the result both that the call arrived
// and how many arguments came with it.
void F_ShowMessage(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue*) {
    ++g_builtinCalls;
    RValue_InitReal(result, argc);
}

// Sets up a small game with eight named globals, without running any script. Its helpers build,
// copy and compare saved sections and the state they load into.
class GlobalsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Function_FreeTable();
        Variable_InitTables(kGlobalCount, 16, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        // A stray user variable first, so that no global's id equals its index.
        Variable_GetId(nullptr, "unrelated");
        for (const char* name : kGlobalNames) {
            // Both registrations are needed: the first gives the name a global id, the second puts
            // it in the name list whose order the saved section follows.
            Variable_FindOrAddGlobal(name);
            Variable_AddGlobalName(name);
        }
        GC_CreateRoots(kGlobalCount);
        Variable_InitGlobalFlags();
        g_builtinCalls = 0;
    }

    void TearDown() override {
        Code_ResetState();
        ValueTest::TearDown();
        Value_ResetState();
    }

    static int32_t Id(const char* name) { return Variable_FindId(name); }

    // A failed ASSERT only leaves this helper; the test that called it goes on.
    static void Set(const char* name, CValue value) { ASSERT_TRUE(Variable_SetGlobal(Id(name), kWhole, value.raw())); }

    // Null while the global has no slot yet, so a test may only dereference the result for a
    // global that was written or loaded.
    static const RValue* Slot(const char* name) { return GC_GetGlobalObject()->FindOwnVar(Id(name)); }

    // Every global's kind and text form, for comparing states.
    static std::string Snapshot() {
        std::string out;
        for (const char* name : kGlobalNames) {
            const RValue* slot = Slot(name);
            out += name;
            out += '=';
            // A missing slot and an unset one print the same, because a load may leave an unset
            // slot where there was none before.
            if (slot == nullptr || RValue_Kind(slot) == VALUE_UNSET) {
                out += "<unset>";
            } else {
                out += std::to_string(RValue_Kind(slot)) + ":" + Describe(slot);
            }
            out += ';';
        }
        // Only the first eight flags, from id 100000 on, and the total count are part of the
        // compared text.
        for (int32_t i = 0; i < 8; ++i) out += std::to_string(Variable_GlobalFlag(100000 + i));
        out += "/" + std::to_string(Variable_GlobalFlagCount());
        return out;
    }
    // Writes the value without its kind, which the callers put in front. Kinds without a text form
    // give an empty string and are told apart by that number alone. Arrays call it again for each
    // element.
    static std::string Describe(const RValue* v) {
        switch (RValue_Kind(v)) {
            case VALUE_REAL:
            case VALUE_BOOL: return std::to_string(v->real);
            case VALUE_STRING: return std::string("\"") + RValue_GetStringOrEmpty(v) + "\"";
            case VALUE_INT32: return std::to_string(v->v32);
            case VALUE_INT64: return std::to_string(v->v64);
            case VALUE_ARRAY: {
                std::string out = "[";
                for (int32_t i = 0; v->arr && i < v->arr->m_length; ++i) {
                    out += std::to_string(RValue_Kind(&v->arr->m_elements[i])) + ":";
                    out += Describe(&v->arr->m_elements[i]) + ",";
                }
                return out + "]";
            }
            default: return "";
        }
    }

    // A fixed buffer that owns a copy of the bytes.
    static std::unique_ptr<IBuffer> Over(const std::vector<uint8_t>& bytes) {
        // One byte more than asked, so an empty vector still makes a real allocation.
        auto* memory = static_cast<uint8_t*>(MemoryManager::Alloc(bytes.size() + 1, VANTOR_HERE, true));
        if (!bytes.empty()) std::memcpy(memory, bytes.data(), bytes.size());
        return std::unique_ptr<IBuffer>(
            IBuffer::IBufferFromMemory(memory, static_cast<int32_t>(bytes.size()), BUFFER_FIXED, 1, true));
    }
    static std::vector<uint8_t> Bytes(const IBuffer& buffer) {
        return std::vector<uint8_t>(buffer.m_data, buffer.m_data + buffer.m_usedSize);
    }
    // The section the fixture's state saves to.
    static std::vector<uint8_t> SavedSection() {
        IBuffer buffer(0, BUFFER_GROW, 1);
        EXPECT_TRUE(Variable_Global_Save(&buffer));
        return Bytes(buffer);
    }

    // Gives seven globals values of different kinds and leaves the eighth without one, so a single
    // round trip covers them all.
    void SetAllGlobals() {
        Set("score", 1.5);
        Set("title", "héllo, world");
        CValue table = CValue::Adopt([] {
            RValue v;
            v.arr = Array_Create();
            v.flags = 0;
            v.kind = VALUE_ARRAY;
            return v;
        }());
        // The array becomes -7 as a 64-bit integer, "inner" and undefined, so nested values of
        // unlike kinds are saved too.
        RValue element = Int64Value(-7);
        Array_SetIndexed(table.raw(), &element, nullptr, 0);
        CValue text = "inner";
        Array_SetIndexed(table.raw(), text.raw(), nullptr, 1);
        RValue undefined;
        RValue_InitUndefined(&undefined);
        Array_SetIndexed(table.raw(), &undefined, nullptr, 2);
        Set("table", table);
        // Needs 45 bits, so a save that cut it to 32 would change it.
        Set("big", CValue::Adopt(Int64Value(0x123456789ABCLL)));
        Set("nothing", CValue());
        Set("small", CValue::Adopt(Int32Value(-5)));
        Set("flag", true);
        // "never" is never set.
    }
};

// --- reads and writes ----------------------------------------------------------------

TEST_F(GlobalsTest, NewGlobalsGetFlagsSevenAndExistingOnesKeepTheirs) {
    Set("score", 3.0);
    EXPECT_EQ(7u, Slot("score")->flags);
    RValue* title = GC_GetGlobalObject()->GetOrCreateVar(Id("title"));
    RValue_InitReal(title, 0);
    // Set after the value is initialised, so that the initialisation cannot overwrite it. The
    // write below must keep this 1 and not put in the 7 of a new global.
    title->flags = 1;
    Set("title", "new");
    EXPECT_EQ(1u, Slot("title")->flags);

    CValue out;
    ASSERT_TRUE(Variable_GetGlobal(Id("score"), kWhole, out.raw()));
    EXPECT_EQ(3.0, out.real());
    // An element write turns the global into an array.
    CValue v = 4.0;
    // The global holds the number 3 at this point; writing element 1 replaces it with an array.
    ASSERT_TRUE(Variable_SetGlobal(Id("score"), 1, v.raw()));
    ASSERT_TRUE(Variable_GetGlobal(Id("score"), 1, out.raw()));
    EXPECT_EQ(4.0, out.real());
}

TEST_F(GlobalsTest, PrepareWriteMakesAnArrayAndGivesAReferenceToTheElement) {
    Set("score", 3.0);
    CValue ref;
    // With both switches on, the read gives a pointer to element 2 instead of its value, and turns
    // the number 3 into an array long enough to hold it.
    ASSERT_TRUE(Variable_GetGlobal(Id("score"), 2, ref.raw(), true, true));
    ASSERT_EQ(VALUE_PTR, ref.kind());
    // Written through the pointer, with no further call on the global, so the 9 found below shows
    // that the pointer leads into the stored array.
    RValue_InitReal(static_cast<RValue*>(ref.raw()->ptr), 9);
    ASSERT_EQ(VALUE_ARRAY, RValue_Kind(Slot("score")));
    EXPECT_EQ(3, Slot("score")->arr->m_length);
    EXPECT_EQ(9.0, Slot("score")->arr->m_elements[2].real);
}

TEST_F(GlobalsTest, AGlobalNeverSetThatNamesABuiltinReadsAsAMethodCallingIt) {
    RegisterBuiltins({{"show_debug_message", F_ShowMessage, -1}});
    // Nothing is assigned to this name, so the read below has to fall back on the builtin.
    const int32_t id = Variable_GetId(nullptr, "show_debug_message");
    CValue out;
    ASSERT_TRUE(Variable_GetGlobal(id, kWhole, out.raw()));
    ASSERT_TRUE(out.isObject());
    CValue result, argument = 1.0;
    EXPECT_EQ(0, Method_CallValue(nullptr, nullptr, result.raw(), out.raw(), 1, argument.raw()));
    EXPECT_EQ(1, g_builtinCalls);
    // The builtin answers with its argument count, here one.
    EXPECT_EQ(1.0, result.real());

    // Once assigned, the global is itself.
    CValue mine = 5.0;
    ASSERT_TRUE(Variable_SetGlobal(id, kWhole, mine.raw()));
    ASSERT_TRUE(Variable_GetGlobal(id, kWhole, out.raw()));
    EXPECT_EQ(5.0, out.real());
    // A name that is no builtin reads unset.
    ASSERT_TRUE(Variable_GetGlobal(Id("never"), kWhole, out.raw()));
    EXPECT_EQ(VALUE_UNSET, out.kind());
}

TEST_F(GlobalsTest, FlagBytesAnswerZeroOutsideTheirRange) {
    EXPECT_EQ(VARIABLE_GLOBAL_FLAG_COUNT, Variable_GlobalFlagCount());
    // Valid ids run from 100000 up to the flag count less one above it. The list takes both ends,
    // the ids just outside them, and the integer limits, where arithmetic on the id could
    // overflow.
    for (int32_t id : {INT32_MIN, -1, 0, 99999, 100000, 100000 + VARIABLE_GLOBAL_FLAG_COUNT - 1,
                       100000 + VARIABLE_GLOBAL_FLAG_COUNT, INT32_MAX})
        EXPECT_EQ(0, Variable_GlobalFlag(id)) << id;
    // The reset drops the flags, so 100000, valid until now, lies outside the range as well.
    Code_ResetState();
    EXPECT_EQ(0, Variable_GlobalFlagCount());
    EXPECT_EQ(0, Variable_GlobalFlag(100000));
}

// --- the saved-game section ------------------------------------------------------------

TEST_F(GlobalsTest, EveryGlobalSurvivesASaveAndLoad) {
    SetAllGlobals();
    const std::string before = Snapshot();
    IBuffer buffer(0, BUFFER_GROW, 1);
    ASSERT_TRUE(Variable_Global_Save(&buffer));

    // Change every global, then load the save back.
    for (const char* name : kGlobalNames) Set(name, "changed");
    ASSERT_NE(before, Snapshot());
    // The load reads from the current position, which the save left at the end.
    buffer.Seek(0);
    ASSERT_TRUE(Variable_Global_Load(&buffer));
    EXPECT_EQ(before, Snapshot());
    // The load used up the section exactly, so data saved after it would be read from the right
    // place.
    EXPECT_EQ(buffer.m_usedSize, buffer.m_position);
    // A global that was never set is unset again, not a stray value.
    EXPECT_EQ(VALUE_UNSET, RValue_Kind(Slot("never")));
    EXPECT_EQ(7u, Slot("score")->flags);
}

TEST_F(GlobalsTest, TheSectionHoldsGlobalValuesInNameListOrder) {
    Set("score", 42.0);
    const std::vector<uint8_t> bytes = SavedSection();
    auto buffer = Over(bytes);
    // The section adds up to 40048 bytes: 4 for the count, 12 for score, 4 for each of the seven
    // unset globals, 4 for the flag count and 40000 for the flags.
    EXPECT_EQ(kGlobalCount, buffer->ReadInt32());
    EXPECT_EQ(VALUE_REAL, static_cast<uint32_t>(buffer->ReadInt32()));
    CValue first;
    ASSERT_EQ(BUFFER_OK, buffer->Read(BUFFER_F64, first.raw()));
    EXPECT_EQ(42.0, first.real());
    // Unset globals follow as their kind word alone; then 10000 zero flags.
    for (int32_t i = 1; i < kGlobalCount; ++i) EXPECT_EQ(0x00FFFFFF, buffer->ReadInt32()) << i;
    EXPECT_EQ(VARIABLE_GLOBAL_FLAG_COUNT, buffer->ReadInt32());
    EXPECT_EQ(VARIABLE_GLOBAL_FLAG_COUNT * 4, buffer->Remaining());
}

// Builds a section by hand: count, values written by the caller, flags.
struct SectionWriter {
    IBuffer buffer{0, BUFFER_GROW, 1};
    // Written as four bytes whatever the width of the argument; it serves for counts, kinds and
    // flags alike.
    void S32(int64_t i) {
        RValue v;
        RValue_InitInt64(&v, i);
        buffer.Write(BUFFER_S32, &v);
    }
    // A kind word and a double, 12 bytes in all, the form in which the load expects a real value.
    void Real(double d) {
        S32(VALUE_REAL);
        RValue v;
        RValue_InitReal(&v, d);
        buffer.Write(BUFFER_F64, &v);
    }
};

TEST_F(GlobalsTest, LoadedFlagsAreZeroOrOneByTheBooleanRuleAndSaveBack) {
    SectionWriter w;
    w.S32(kGlobalCount);
    // Each global gets its place in the list as its value, so the last one, "never", comes back as
    // 7.
    for (int32_t i = 0; i < kGlobalCount; ++i) w.Real(i);
    const int32_t flags[] = {0, 1, 0, 5, -3, 2};
    w.S32(6);
    for (int32_t f : flags) w.S32(f);
    w.buffer.Seek(0);
    ASSERT_TRUE(Variable_Global_Load(&w.buffer));
    // The loaded count replaces the 10000 flags made in SetUp.
    EXPECT_EQ(6, Variable_GlobalFlagCount());
    // Positive numbers become 1, so 5 and 2 do, while 0 and -3 become 0.
    const uint8_t expected[] = {0, 1, 0, 1, 0, 1};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(expected[i], Variable_GlobalFlag(100000 + i)) << i;
    EXPECT_EQ(7.0, Slot("never")->real);

    // Saved again: the same 6 flags, as 0 and 1.
    auto saved = Over(SavedSection());
    // Seven words from the end: the flag count and the six flags after it.
    saved->Seek(saved->m_size - 7 * 4);
    EXPECT_EQ(6, saved->ReadInt32());
    for (uint8_t e : expected) EXPECT_EQ(e, saved->ReadInt32());

    // A section with no flags frees them.
    SectionWriter none;
    none.S32(kGlobalCount);
    for (int32_t i = 0; i < kGlobalCount; ++i) none.Real(i);
    none.S32(0);
    none.buffer.Seek(0);
    ASSERT_TRUE(Variable_Global_Load(&none.buffer));
    EXPECT_EQ(0, Variable_GlobalFlagCount());
}

TEST_F(GlobalsTest, DamagedSectionsFailCleanlyAndChangeNothing) {
    SetAllGlobals();
    const std::vector<uint8_t> good = SavedSection();
    const std::string before = Snapshot();
    // The flags take the last 40000 bytes and their count the four before them.
    const size_t flagsAt = good.size() - VARIABLE_GLOBAL_FLAG_COUNT * 4 - 4;  // offset of m

    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
    // Works on a copy and overwrites four bytes in place, so the rest of the section stays good
    // and only the altered number can cause the failure.
    auto withS32At = [&](size_t offset, int32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[offset], &value, 4);
        return bytes;
    };
    // The first value (score, 1.5) is a kind word and a double from offset 4;
    // the second (title) a kind word and its text from offset 16.
    const size_t titleAt = 16;
    // Skips the title's kind word, its text with the end byte, and the table's kind word. In UTF-8
    // the text takes 13 bytes, since the accented letter needs two, which gives 16 + 4 + 13 + 1 +
    // 4 = 38.
    const size_t tableCountAt = titleAt + 4 + std::strlen("héllo, world") + 1 + 4;
    // Keeps three bytes of the title's text and no end byte, so the string runs into the end of
    // the data.
    std::vector<uint8_t> unterminated = cut(titleAt + 4 + 3);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    // The expected texts name the value or count at fault. A flag count of 10001 would need 40004
    // bytes where 40000 are left; the largest integer times four would overflow 32 bits, so the
    // check has to hold for that too.
    const Case cases[] = {
        {"empty", {}, "Save game data is damaged: the global count cannot be read"},
        {"count differs", withS32At(0, kGlobalCount + 1), "Save game format has changed"},
        {"negative count", withS32At(0, -1), "Save game format has changed"},
        {"cut inside the first value", cut(10), "Save game data is damaged: global value 0 of 8 cannot be read"},
        {"string without its end", unterminated, "Save game data is damaged: global value 1 of 8 cannot be read"},
        {"cut before the flag count", cut(flagsAt), "Save game data is damaged: the flag count after 8 globals cannot be read"},
        {"flag count past the bytes left", withS32At(flagsAt, VARIABLE_GLOBAL_FLAG_COUNT + 1),
         "Save game data is damaged: flag count 10001 does not fit the 40000 bytes left"},
        {"huge flag count", withS32At(flagsAt, INT32_MAX),
         "Save game data is damaged: flag count 2147483647 does not fit the 40000 bytes left"},
        {"negative flag count", withS32At(flagsAt, -4),
         "Save game data is damaged: flag count -4 does not fit the 40000 bytes left"},
        {"cut inside the flags", cut(good.size() - 2),
         "Save game data is damaged: flag count 10000 does not fit the 39998 bytes left"},
        {"huge array count", withS32At(tableCountAt, INT32_MAX), "Save game data is damaged: global value 2 of 8 cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto buffer = Over(c.bytes);
        EXPECT_EQ(c.error, ReportOf([&] { Variable_Global_Load(buffer.get()); }));
        // A failed load puts the position back to the start, and the second load below relies on
        // that, as it does not seek.
        EXPECT_EQ(0, buffer->m_position);
        // Even when several values were read before the damage, none of them may have reached the
        // globals.
        EXPECT_EQ(before, Snapshot());
        // While errors are captured the report returns, and so does the load: false.
        ErrorCaptureScope capture;
        EXPECT_FALSE(Variable_Global_Load(buffer.get()));
        EXPECT_TRUE(capture.Raised());
        EXPECT_EQ(before, Snapshot());
    }
}

TEST_F(GlobalsTest, SaveIntoAFullBufferFails) {
    SetAllGlobals();
    // The save stops at a different place each time: at 0 and 3 the count does not fit, at 20 the
    // title's text does not, and at 200 there is no room for the 40000 bytes of flags.
    for (int32_t size : {0, 3, 20, 200}) {
        std::vector<uint8_t> room(static_cast<size_t>(size));
        // A fixed buffer, which cannot grow to take the rest.
        auto buffer = Over(room);
        EXPECT_FALSE(Variable_Global_Save(buffer.get())) << size;
    }
}

}  // namespace
