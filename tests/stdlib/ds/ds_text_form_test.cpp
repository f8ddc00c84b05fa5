// The text form: exact texts, round trips of every kind, the older versions
// and layouts the readers accept, and texts that end early or claim too much.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/stdlib/ds/ds_registry.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

using DsTextFormTest = DsTest;

// Builds a text form by hand: little-endian fields as upper-case hex.
class Hex {
public:
    // The lowest byte goes first, so U32(303), which is 0x12F, appends 2F010000. Returning the
    // builder lets a text be written as one chain in field order.
    Hex& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    // Copying the bits keeps the exact double, so negative zero or NaN would survive too. 1.0 has
    // the bits 3FF0000000000000 and appends 000000000000F03F.
    Hex& Real(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    // A string is its byte count followed by its bytes, without a terminating zero: "a" appends
    // 01000000 and then 61.
    Hex& Text(const char* text) {
        U32(static_cast<uint32_t>(std::strlen(text)));
        for (const char* p = text; *p; ++p) Byte(static_cast<uint8_t>(*p));
        return *this;
    }
    // Leaves the builder unchanged, so a text can be grown in a loop and taken at the end.
    CValue Value() const { return CValue(m_text.c_str()); }

private:
    // Within one byte the high digit comes first, although the bytes of a field run from low to
    // high: 0x2F becomes "2F".
    void Byte(uint8_t b) {
        static const char kDigits[] = "0123456789ABCDEF";
        m_text += kDigits[b >> 4];
        m_text += kDigits[b & 15];
    }
    std::string m_text;
};

// A plain number in an argument list becomes a real. Tests that need the 32-bit integer kind, with
// its four-byte payload, have to set it through the raw value.
CValue Int32(int32_t v) {
    CValue out;
    RValue_InitInt32(out.raw(), v);
    return out;
}

TEST_F(DsTextFormTest, WritersProduceTheExactText) {
    const CValue list = Call("ds_list_create");
    Call("ds_list_add", {list, 1.0, Text("a")});
    // Reading the text in fields: 2F010000 is version 303 and 02000000 the count. Kind 0 is
    // followed by the eight bytes of 1.0, and kind 1 by the length 1 and the byte 61 for "a".
    EXPECT_EQ(std::string(Call("ds_list_write", {list}).text()),
              "2F0100000200000000000000000000000000F03F010000000100000061");
    const CValue grid = Call("ds_grid_create", {1.0, 2.0});
    Call("ds_grid_set", {grid, 0.0, 0.0, Int32(7)});
    Call("ds_grid_set", {grid, 0.0, 1.0, Int32(42)});
    // 5B020000 is version 603, followed by width 1 and height 2. Each cell is kind 7 and four
    // bytes, so the first 07000000 pair is the kind and then the value 7; the last field,
    // 2A000000, is 42.
    EXPECT_EQ(std::string(Call("ds_grid_write", {grid}).text()),
              "5B02000001000000020000000700000007000000070000002A000000");
}

TEST_F(DsTextFormTest, QueueTextHoldsEverySlot) {
    const CValue queue = Call("ds_queue_create");
    Call("ds_queue_enqueue", {queue, 1.0, 2.0, 3.0});
    Call("ds_queue_dequeue", {queue});
    Hex expected;
    // After the version come the write position, the read position and the number of slots. Three
    // values went in and one came out, which gives 3, 1 and 16.
    expected.U32(203).U32(3).U32(1).U32(16);
    // Slot 0 belonged to the dequeued value and is written as the real 0. The live values 2 and 3
    // stay in slots 1 and 2 instead of moving to the front.
    for (double v : {0.0, 2.0, 3.0}) expected.U32(0).Real(v);
    // The thirteen slots not used yet are written as reals of 0, so the text length follows the
    // slot count and not the number of live values.
    for (int i = 3; i < 16; ++i) expected.U32(0).Real(0);
    EXPECT_EQ(std::string(Call("ds_queue_write", {queue}).text()), expected.Value().text());
}

// Fills a structure of each kind, writes it, reads it into a fresh one and
// writes again: the two texts match.
TEST_F(DsTextFormTest, EveryKindRoundTrips) {
    // One row per kind names its builtins. The fill function is handed the running test, because
    // the calls go through the fixture.
    struct Kind {
        const char* create;
        const char* write;
        const char* read;
        std::function<void(DsTest&, const CValue&)> fill;
    };
    CValue array;
    // The list row holds this array, so the round trip also covers a value that contains other
    // values.
    RValue_SetNewArray(array.raw(), 2);
    const Kind kinds[] = {
        {"ds_list_create", "ds_list_write", "ds_list_read",
         [&](DsTest& t, const CValue& s) { t.Call("ds_list_add", {s, 1.5, CValue("text"), array, Int32(-3)}); }},
        {"ds_map_create", "ds_map_write", "ds_map_read",
         [](DsTest& t, const CValue& s) {
             t.Call("ds_map_add", {s, CValue("k"), 2.0});
             t.Call("ds_map_add", {s, 3.0, CValue("v")});
         }},
        {"ds_stack_create", "ds_stack_write", "ds_stack_read",
         [](DsTest& t, const CValue& s) { t.Call("ds_stack_push", {s, 1.0, CValue("two"), true}); }},
        {"ds_queue_create", "ds_queue_write", "ds_queue_read",
         [](DsTest& t, const CValue& s) {
             // Taking one value out before the write moves the read position off 0, so the copy
             // has to restore the positions as well as the values.
             t.Call("ds_queue_enqueue", {s, 1.0, 2.0, CValue("x")});
             t.Call("ds_queue_dequeue", {s});
         }},
        {"ds_priority_create", "ds_priority_write", "ds_priority_read",
         [](DsTest& t, const CValue& s) {
             t.Call("ds_priority_add", {s, CValue("low"), 1.0});
             t.Call("ds_priority_add", {s, CValue("high"), 9.0});
         }},
    };
    for (const Kind& kind : kinds) {
        const CValue source = Call(kind.create), copy = Call(kind.create);
        kind.fill(*this, source);
        const CValue text = Call(kind.write, {source});
        Call(kind.read, {copy, text});
        // Equal texts show that the reader restores what the writer emits, not that the layout
        // itself is right. WritersProduceTheExactText pins the layout for lists and grids, and
        // QueueTextHoldsEverySlot does so for queues.
        EXPECT_EQ(std::string(Call(kind.write, {copy}).text()), text.text()) << kind.create;
    }
    // Grids need a size on creation and so stay out of the table. The target starts as 1 by 1, so
    // reading a 2 by 3 grid must resize it before the corner cell (1,2) can exist.
    const CValue grid = Call("ds_grid_create", {2.0, 3.0}), other = Call("ds_grid_create", {1.0, 1.0});
    Call("ds_grid_set", {grid, 1.0, 2.0, CValue("corner")});
    const CValue text = Call("ds_grid_write", {grid});
    Call("ds_grid_read", {other, text});
    EXPECT_EQ(Call("ds_grid_height", {other}).real(), 3);
    EXPECT_EQ(std::string(Call("ds_grid_get", {other, 1.0, 2.0}).text()), "corner");
}

TEST_F(DsTextFormTest, MarksAndUnsupportedKindsDoNotSurvive) {
    const CValue list = Call("ds_list_create");
    const CValue map = Call("ds_map_create");
    // The list holds the map's index as an ordinary real. Only the mark set on the next line makes
    // position 0 count as a nested map.
    Call("ds_list_add", {list, static_cast<double>(IndexOf(map))});
    Call("ds_list_mark_as_map", {list, 0.0});
    CValue object;
    // Only the kind field is changed, to one the text form cannot carry. The kind number 4 then
    // appears in both messages below.
    object.raw()->kind = VALUE_VEC3;
    Call("ds_list_add", {list, object});
    const CValue text = Call("ds_list_write", {list});
    // The writer reports the value but still writes its kind number, which is why the reader can
    // report the same number further down.
    EXPECT_NE(DebugText().find("Attempting to WriteValue for unsupported type 4\n"), std::string::npos);
    const CValue copy = Call("ds_list_create");
    Call("ds_list_read", {copy, text});
    // The number comes back and the mark does not: the copy holds the map's index as a bare real.
    // Code that relies on nested structures has to mark them again after a read.
    EXPECT_FALSE(Call("ds_list_is_map", {copy, 0.0}).truth());
    EXPECT_EQ(Call("ds_list_find_value", {copy, 0.0}).real(), IndexOf(map));
    // The unsupported value becomes undefined but keeps its place, so entries after it would not
    // shift.
    EXPECT_TRUE(Call("ds_list_find_value", {copy, 1.0}).isUndefined());
    EXPECT_NE(DebugText().find("Attempting to ReadValue for unsupported type 4\n"), std::string::npos);
}

TEST_F(DsTextFormTest, CompactMapLayout) {
    const CValue map = Call("ds_map_create");
    // An entry is a digit, the key and the value, separated by colons. Digit 0 means that both are
    // reals, given here with the highest byte first: 3FF0000000000000 is 1 and 4000000000000000 is
    // 2.
    Call("ds_map_read", {map, Text("0:3FF0000000000000:4000000000000000")});
    EXPECT_EQ(Call("ds_map_find_value", {map, 1.0}).real(), 2);
    // In the digit, 1 stands for a string key and 2 for a string value, so 3 means both: 6964 is
    // "id" and 6162 is "ab". The size of 2 also shows that a read replaces the earlier entry for
    // key 1.
    Call("ds_map_read", {map, Text("3:6964:6162,1:6B:3FF0000000000000")});
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 2);
    EXPECT_EQ(std::string(Call("ds_map_find_value", {map, Text("id")}).text()), "ab");
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("k")}).real(), 1);
    // A malformed field drops its entry only.
    Call("ds_map_read", {map, Text("3:696:6162,2:3FF0000000000000:6162")});
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 1);
    // A repeated key makes a second entry; lookups find the first, in copies too.
    Call("ds_map_read", {map, Text("1:61:3FF0000000000000,1:61:4000000000000000")});
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 2);
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("a")}).real(), 1);
    const CValue copy = Call("ds_map_create");
    Call("ds_map_copy", {copy, map});
    EXPECT_EQ(Call("ds_map_find_value", {copy, Text("a")}).real(), 1);
    // Deleting by key removes one entry only, the one that lookups find first. The second entry
    // then comes to light with its value 2.
    Call("ds_map_delete", {copy, Text("a")});
    EXPECT_EQ(Call("ds_map_find_value", {copy, Text("a")}).real(), 2);
    // Text without a usable entry still empties the map. That differs from a version number of
    // another kind, which leaves the structure as it was.
    Call("ds_map_read", {map, Text("Z")});
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 0);
}

TEST_F(DsTextFormTest, OlderVersionsAndTheLegacyLayout) {
    const CValue list = Call("ds_list_create");
    // Version 2: row count 1 is a flat array; 2 is an array of rows.
    Call("ds_list_read", {list, Hex().U32(302).U32(1).U32(2).U32(1).U32(2).U32(0).Real(1).U32(0).Real(2).Value()});
    const CValue flat = Call("ds_list_find_value", {list, 0.0});
    ASSERT_TRUE(flat.isArray());
    EXPECT_EQ(flat.length(), 2);
    EXPECT_EQ(flat[1].real(), 2);
    // With two rows, each row has its own length before its elements. Both lengths are 1 here, so
    // the value 2 ends up at rows[1][0].
    Call("ds_list_read",
         {list, Hex().U32(302).U32(1).U32(2).U32(2).U32(1).U32(0).Real(1).U32(1).U32(0).Real(2).Value()});
    const CValue rows = Call("ds_list_find_value", {list, 0.0});
    ASSERT_TRUE(rows.isArray());
    EXPECT_EQ(rows.length(), 2);
    const CValue second = rows[1];
    ASSERT_TRUE(second.isArray());
    EXPECT_EQ(second[0].real(), 2);
    // Version 1: a kind without payload keeps its kind.
    Call("ds_list_read", {list, Hex().U32(301).U32(1).U32(7).Value()});
    EXPECT_EQ(Call("ds_list_find_value", {list, 0.0}).kind(), VALUE_INT32);
    // Legacy: a double and a string whatever the kind.
    Call("ds_list_read", {list, Hex().U32(303).U32(1).U32(0).Real(5).Text("hi").Value(), 1.0});
    EXPECT_EQ(std::string(Call("ds_list_find_value", {list, 0.0}).text()), "hi");
    // A version of another kind changes nothing.
    Call("ds_list_read", {list, Hex().U32(103).U32(0).Value()});
    EXPECT_EQ(Call("ds_list_size", {list}).real(), 1);
}

// Each kind reads its first and second versions: a string and a number.
TEST_F(DsTextFormTest, EveryKindReadsItsOlderVersions) {
    // The field base is the family's hundred, and adding 1 or 2 gives the older versions. The
    // function text puts the version in front of the same body for both, and first fetches the
    // string back out.
    struct Kind {
        const char* create;
        const char* read;
        int32_t base;
        std::function<Hex(int32_t version)> text;
        std::function<std::string(DsTest&, const CValue&)> first;
    };
    // The bodies differ by family. A queue has its two positions and slot count in front of the
    // values, and a priority queue gives the priority before its value, so 4 is the priority and
    // "s" the value.
    const Kind kinds[] = {
        {"ds_stack_create", "ds_stack_read", 100,
         [](int32_t v) { return Hex().U32(v).U32(2).U32(1).Text("s").U32(0).Real(4); },
         [](DsTest& t, const CValue& s) {
             // Values are stored from the bottom up, so the 4 is on top and has to be popped
             // before the string shows.
             t.Call("ds_stack_pop", {s});
             return std::string(t.Call("ds_stack_pop", {s}).text());
         }},
        {"ds_queue_create", "ds_queue_read", 200,
         [](int32_t v) { return Hex().U32(v).U32(2).U32(0).U32(2).U32(1).Text("s").U32(0).Real(4); },
         [](DsTest& t, const CValue& s) { return std::string(t.Call("ds_queue_dequeue", {s}).text()); }},
        {"ds_map_create", "ds_map_read", 400,
         [](int32_t v) { return Hex().U32(v).U32(1).U32(1).Text("s").U32(0).Real(4); },
         [](DsTest& t, const CValue& s) { return std::string(t.Call("ds_map_find_first", {s}).text()); }},
        {"ds_priority_create", "ds_priority_read", 500,
         [](int32_t v) { return Hex().U32(v).U32(1).U32(0).Real(4).U32(1).Text("s"); },
         [](DsTest& t, const CValue& s) { return std::string(t.Call("ds_priority_find_min", {s}).text()); }},
    };
    for (const Kind& kind : kinds) {
        for (int32_t version = kind.base + 1; version <= kind.base + 2; ++version) {
            const CValue structure = Call(kind.create);
            Call(kind.read, {structure, kind.text(version).Value()});
            EXPECT_EQ(kind.first(*this, structure), "s") << version;
        }
    }
    const CValue grid = Call("ds_grid_create", {1.0, 1.0});
    // The header gives width 2 and height 1, so the 1 by 1 grid must grow. The first value lands
    // in (0,0) and the second in (1,0).
    Call("ds_grid_read", {grid, Hex().U32(601).U32(2).U32(1).U32(1).Text("s").U32(0).Real(4).Value()});
    EXPECT_EQ(std::string(Call("ds_grid_get", {grid, 0.0, 0.0}).text()), "s");
    EXPECT_EQ(Call("ds_grid_get", {grid, 1.0, 0.0}).real(), 4);
}

TEST_F(DsTextFormTest, ShortTextsReadTheMissingPartAsZerosWithOneLine) {
    // A list of the real 1 and the string "abc", cut inside the text and
    // inside the second value's kind; a list claiming three values holding one.
    const CValue full = Hex().U32(303).U32(2).U32(0).Real(1).U32(1).Text("abc").Value();
    const std::string text(full.text());
    // The full text has 62 digits: 16 for the header, 24 for the first value, then 8 for the kind,
    // 8 for the length and 6 for "abc". Cutting 22 leaves exactly the first value, and a missing
    // kind reads as 0, a real. Cutting 16 leaves six digits of the kind, 010000, which zeros
    // complete to kind 1, a string of length 0.
    const struct {
        std::string text;
        double size;
        const char* second;  // the second value: "0" for the real 0, else its string
    } cases[] = {
        {text.substr(0, text.size() - 2), 2, "ab"},
        {text.substr(0, text.size() - 22), 2, "0"},
        {text.substr(0, text.size() - 16), 2, ""},
        {Hex().U32(303).U32(3).U32(0).Real(1).Value().text(), 3, "0"},
    };
    for (const auto& c : cases) {
        const CValue list = Call("ds_list_create");
        // Remembering the log size limits the comparison to what this read adds. Full equality
        // then proves a single line, however many fields were missing.
        const size_t before = DebugText().size();
        Call("ds_list_read", {list, CValue(c.text.c_str())});
        EXPECT_EQ(DebugText().substr(before), "ds_list_read: the list text ends early; its missing part reads as 0\n")
            << c.text;
        // The claimed count is kept even when the text holds fewer values; the rest are filled
        // with zeros.
        EXPECT_EQ(Call("ds_list_size", {list}).real(), c.size) << c.text;
        EXPECT_EQ(Call("ds_list_find_value", {list, 0.0}).real(), 1) << c.text;
        const CValue second = Call("ds_list_find_value", {list, 1.0});
        // "0": the real 0; any other text: a string.
        if (std::string(c.second) == "0") {
            EXPECT_FALSE(second.isString()) << c.text;
            EXPECT_EQ(second.real(), 0) << c.text;
        } else {
            EXPECT_TRUE(second.isString()) << c.text;
            EXPECT_STREQ(second.text(), c.second) << c.text;
        }
    }
    // Every kind reads a text cut after its header; its line names it.
    const struct {
        const char *create, *read, *line;
        CValue text;
        const char* sizeBuiltin;
        double size;
    } kinds[] = {
        {"ds_stack_create", "ds_stack_read", "ds_stack_read: the stack text ends early", Hex().U32(103).U32(2).Value(),
         "ds_stack_size", 2},
        {"ds_queue_create", "ds_queue_read", "ds_queue_read: the queue text ends early",
         Hex().U32(203).U32(2).U32(0).U32(4).Value(), "ds_queue_size", 2},
        {"ds_priority_create", "ds_priority_read", "ds_priority_read: the priority queue text ends early",
         Hex().U32(503).U32(2).U32(0).Real(5).Value(), "ds_priority_size", 2},
        {"ds_map_create", "ds_map_read", "ds_map_read: the map text ends early", Hex().U32(403).U32(1).Value(),
         "ds_map_size", 1},
    };
    // These texts keep their claimed sizes too. The queue header gives write position 2 and read
    // position 0, hence two values although none follows.
    for (const auto& k : kinds) {
        const CValue structure = Call(k.create);
        const size_t before = DebugText().size();
        Call(k.read, {structure, k.text});
        // Searching backwards from position 0 can match only at the very start, so this checks a
        // prefix.
        EXPECT_EQ(DebugText().substr(before).rfind(k.line, 0), 0u) << DebugText().substr(before);
        EXPECT_EQ(Call(k.sizeBuiltin, {structure}).real(), k.size) << k.read;
    }
    const CValue grid = Call("ds_grid_create", {1.0, 1.0});
    // Four cells are claimed and one is given. The other three, (1,1) among them, read as 0.
    Call("ds_grid_read", {grid, Hex().U32(603).U32(2).U32(2).U32(0).Real(7).Value()});
    EXPECT_EQ(Call("ds_grid_width", {grid}).real(), 2);
    EXPECT_EQ(Call("ds_grid_get", {grid, 0.0, 0.0}).real(), 7);
    EXPECT_EQ(Call("ds_grid_get", {grid, 1.0, 1.0}).real(), 0);
    const CValue map = Call("ds_map_create");
    // The cut falls between key and value. The entry is kept under its whole key, with the real 0
    // as value.
    Call("ds_map_read", {map, Hex().U32(403).U32(1).U32(1).Text("k").Value()});
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("k")}).real(), 0);
}

TEST_F(DsTextFormTest, DamagedTextsChangeNothingWithOneLineAndNoError) {
    const CValue list = Call("ds_list_create");
    Call("ds_list_add", {list, Text("kept")});
    const CValue texts[] = {
        Hex().U32(303).U32(0x7FFFFFFF).Value(),                  // far more values than the text could lack
        Hex().U32(303).U32(0xFFFFFFFF).Value(),                  // a negative size
        Hex().U32(303).U32(1).U32(2).U32(0x10000000).Value(),   // an array claiming too much
        Hex().U32(303).U32(1).U32(2).U32(0xFFFFFFFF).Value(),   // an array of negative length
    };
    for (const CValue& text : texts) {
        const size_t before = DebugText().size();
        // A damaged text gives a debug line, not a script error. The old contents must survive, so
        // a reader may not clear the structure until it has accepted the text.
        EXPECT_EQ(ReportOf([&] { Call("ds_list_read", {list, text}); }), "") << text.text();
        EXPECT_EQ(DebugText().substr(before), "ds_list_read: the list text is damaged; nothing read\n") << text.text();
        EXPECT_EQ(Call("ds_list_size", {list}).real(), 1) << text.text();
        EXPECT_EQ(std::string(Call("ds_list_find_value", {list, 0.0}).text()), "kept");
    }
    // Nested arrays that each claim as many values as allowed share one allowance.
    Hex nested;
    nested.U32(303).U32(1);
    // Each pair is the first element of the array before it, which gives eight levels. Together
    // they claim 320000 values, although a single claim of 40000 would be allowed.
    for (int i = 0; i < 8; ++i) nested.U32(2).U32(40000);
    EXPECT_EQ(ReportOf([&] { Call("ds_list_read", {list, nested.Value()}); }), "");
    EXPECT_EQ(Call("ds_list_size", {list}).real(), 1);
    const CValue grid = Call("ds_grid_create", {1.0, 1.0});
    // 65536 times 65536 is 2 to the power 32, which becomes 0 in 32-bit arithmetic. The cell count
    // has to be checked in a wider type for this text to be refused.
    Call("ds_grid_read", {grid, Hex().U32(603).U32(65536).U32(65536).Value()});
    EXPECT_EQ(Call("ds_grid_width", {grid}).real(), 1);
    const CValue queue = Call("ds_queue_create");
    Call("ds_queue_enqueue", {queue, 4.0});
    const size_t before = DebugText().size();
    // The write position 5 lies outside the single slot that the header claims, so the positions
    // contradict the slot count. The value 4 must still be at the head.
    Call("ds_queue_read", {queue, Hex().U32(203).U32(5).U32(0).U32(1).U32(5).Value()});
    EXPECT_EQ(DebugText().substr(before), "ds_queue_read: the queue text is damaged; nothing read\n");
    EXPECT_EQ(Call("ds_queue_head", {queue}).real(), 4);
}

}  // namespace
