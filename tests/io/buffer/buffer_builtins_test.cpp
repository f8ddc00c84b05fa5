// Buffer builtins through the function table: the table and its messages,
// digests and base64, compression, files, and a write that fails part-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_builtins.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/io/io_state.h"
#include "engine/value/convert.h"
#include "platform/fs/file_handle.h"
#include "tests/support/builtin_call.h"
#include "tests/support/file_area_fixture.h"

namespace fs = std::filesystem;

namespace {

// Calls the synchronous buffer builtins by name and checks their return values, the reported
// errors and debug text, and the buffers or files they leave behind. Most calls hand back a table
// index, which the tests turn into a number and look up with Buffer_Get to see the bytes. The
// buffer table, function table and vertex buffers are shared state: the fixture registers the
// builtins anew for a test and clears everything afterwards, so indices start from 0 again. Size
// and used size are kept apart throughout, because digests go by the first and file saves by the
// second.
class BufferBuiltinsTest : public FileAreaTest {
protected:
    void SetUp() override {
        FileAreaTest::SetUp();
        Function_FreeTable();
        Buffer_RegisterBuiltins();
    }
    // Vertex buffers have a table of their own that Io_ResetState is not relied on to clear, so
    // they are freed explicitly.
    void TearDown() override {
        VertexBuffer_FreeAll();
        Io_ResetState();
        Function_FreeTable();
        FileAreaTest::TearDown();
    }
    static double Num(const CValue& v) { return RValue_ToReal(v.raw()); }
    static std::string Str(const CValue& v) {
        // A value without a string gives null, from which a std::string must not be built; the
        // placeholder makes a failed comparison print instead.
        const char* text = RValue_GetStringOrNull(v.raw());
        return text != nullptr ? text : "<none>";
    }
    // A fixed buffer holding the bytes, used size included.
    static int32_t BufferOf(const std::string& bytes, int32_t kind = BUFFER_FIXED) {
        const int32_t index = Buffer_Create(static_cast<int32_t>(bytes.size()), kind, 1);
        IBuffer* b = Buffer_Get(index);
        // Writing straight into m_data leaves the position at 0 and the used size untouched, so
        // the used size is raised by hand below. Without that a save would see no content and
        // buffer_compress would return -1.
        for (size_t i = 0; i < bytes.size(); ++i) b->m_data[i] = static_cast<uint8_t>(bytes[i]);
        b->RaiseUsed(static_cast<int64_t>(bytes.size()));
        return index;
    }
    static std::string BytesOf(int32_t index) {
        // The whole size is taken, not the used size, so zero bytes at the tail show up in
        // comparisons.
        IBuffer* b = Buffer_Get(index);
        return b == nullptr ? "<none>" : std::string(reinterpret_cast<char*>(b->m_data), b->m_size);
    }
};

TEST_F(BufferBuiltinsTest, TableReusesIndicesAndGrows) {
    EXPECT_EQ(Num(CallBuiltinByName("buffer_create", {10, BUFFER_GROW, 1})), 0);
    CallBuiltinByName("buffer_delete", {0});
    // The freed index 0 is handed out again before a new one is used.
    EXPECT_EQ(Num(CallBuiltinByName("buffer_create", {10, BUFFER_GROW, 1})), 0);
    for (int i = 1; i < 33; ++i) CallBuiltinByName("buffer_create", {1, BUFFER_FIXED, 1});
    int32_t highest = 0;
    int32_t capacity = 0;
    // Index 0 plus the 32 made in the loop gives 33 live buffers with 32 as the highest index. The
    // capacity of 64 counts slots, not buffers.
    EXPECT_EQ(Buffer_CountLive(&highest, &capacity), 33);
    EXPECT_EQ(highest, 32);
    EXPECT_EQ(capacity, 64);
    EXPECT_EQ(Num(CallBuiltinByName("buffer_create", {1, BUFFER_GROW, 3})), 33);
    // The alignment of 3 asked for above was rounded up to the next power of two.
    EXPECT_EQ(Num(CallBuiltinByName("buffer_get_alignment", {33})), 4);
    // An index beyond the table's 64 slots is answered with -1 instead of being looked up.
    EXPECT_EQ(Num(CallBuiltinByName("buffer_get_type", {500})), -1);
    EXPECT_FALSE(RValue_ToBool(CallBuiltinByName("buffer_exists", {CValue()}).raw()));
    // A text that holds a number is taken as that number.
    EXPECT_TRUE(RValue_ToBool(CallBuiltinByName("buffer_exists", {"33"}).raw()));
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(RValue_ToBool(CallBuiltinByName("buffer_exists", {"nope"}).raw())); }), "");
}

TEST_F(BufferBuiltinsTest, BadArgumentsReportAndCreateNothing) {
    // Each row has one bad argument among good ones, so the message can come from one cause: a
    // negative size, an alignment of 0, one of 1025, or the kind 5.
    const struct {
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {{-1, 0, 1}, "buffer_create: Illegal size -1"},
        {{1, 0, 0}, "buffer_create: Illegal alignment size 0"},
        {{1, 0, 1025}, "buffer_create: Illegal alignment size 1025"},
        {{1, 5, 1}, "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
                    "buffer_vbuffer"},
    };
    for (const auto& c : cases) {
        // Declared outside the lambda so that the return value can be checked after ReportOf has
        // caught the message.
        CValue result;
        EXPECT_EQ(ReportOf([&] { result = CallBuiltinByName("buffer_create", c.args); }), c.error);
        EXPECT_EQ(Num(result), -1);
    }
    EXPECT_EQ(Buffer_CountLive(nullptr, nullptr), 0);
    // From here on index 0 is a one-byte fixed buffer, which the remaining checks use.
    EXPECT_EQ(Num(CallBuiltinByName("buffer_create", {1, 0, 1})), 0);  // the unknown type took no entry
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("buffer_write", {7, BUFFER_U8, 1}); }), "Illegal Buffer Index 7");
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("buffer_copy", {0, 0, 1, 0, 0}); }),
              "Source and Destination buffers can't be the same");
    // A 32-bit read needs four bytes and the buffer has one.
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("buffer_read", {0, BUFFER_S32}); }),
              "Attempting to read from outside the buffer, returning 0");
    // Stands in for an asynchronous load that still holds the buffer. The count goes back to 0 at
    // the end, so teardown doesn't meet a buffer marked as in use.
    Buffer_Get(0)->m_refCount = 1;
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("buffer_delete", {0}); }),
              "Cannot delete buffer, it's in use by 1 others");
    EXPECT_NE(Buffer_Get(0), nullptr);
    Buffer_Get(0)->m_refCount = 0;
}

TEST_F(BufferBuiltinsTest, UsedSizeOnlyRises) {
    const int32_t b = BufferOf("abcdef");
    // The used size is already 6, so asking for 2 changes nothing.
    CallBuiltinByName("buffer_set_used_size", {b, 2});
    EXPECT_EQ(Buffer_Get(b)->m_usedSize, 6);
    Buffer_Get(b)->m_usedSize = 1;
    // Going up is allowed, but the request of 100 stops at the buffer's size of 6.
    CallBuiltinByName("buffer_set_used_size", {b, 100});
    EXPECT_EQ(Buffer_Get(b)->m_usedSize, 6);
}

TEST_F(BufferBuiltinsTest, DigestsMatchKnownVectors) {
    const int32_t abc = BufferOf("abc");
    // This is CRC-32 without the customary final inversion: 4294967295 - 3403398717 = 891568578,
    // the usual value for "abc".
    EXPECT_EQ(Num(CallBuiltinByName("buffer_crc32", {abc, 0, -1})), 3403398717.0);
    // A size of 0 feeds in no bytes, so the starting value with all 32 bits set comes back. It
    // also shows that 0 is not read as "to the end", which is what -1 means.
    EXPECT_EQ(Num(CallBuiltinByName("buffer_crc32", {abc, 0, 0})), 4294967295.0);
    EXPECT_EQ(Str(CallBuiltinByName("buffer_md5", {abc, 0, -1})), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Str(CallBuiltinByName("buffer_sha1", {abc, 0, 3})), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // A wrap buffer runs round its end: from 6, four bytes are 6, 7, 0, 1.
    const int32_t wrap = BufferOf("ab....cd", BUFFER_WRAP);
    // The reference is the same four bytes laid out in a row, so the wrapped range must be read in
    // the order c, d, a, b.
    const double expected = Num(CallBuiltinByName("buffer_crc32", {BufferOf("cdab"), 0, -1}));
    EXPECT_EQ(Num(CallBuiltinByName("buffer_crc32", {wrap, 6, 4})), expected);
    // A negative offset counts back from the end: -2 in 8 bytes is 6.
    EXPECT_EQ(Num(CallBuiltinByName("buffer_crc32", {wrap, -2, 4})), expected);
    // The range is the size, not the used size.
    const int32_t wide = BufferOf(std::string("abc\0", 4));
    // The used size would cover just the "a". The digest must still match that of the four bytes,
    // the closing zero included.
    Buffer_Get(wide)->m_usedSize = 1;
    EXPECT_EQ(Str(CallBuiltinByName("buffer_md5", {wide, 0, -1})),
              Str(CallBuiltinByName("buffer_md5", {BufferOf(std::string("abc\0", 4)), 0, -1})));
}

TEST_F(BufferBuiltinsTest, Base64EncodesAndDecodes) {
    // Three, two and one bytes give no, one and two padding characters.
    const struct {
        std::string bytes;
        const char* text;
    } encodings[] = {{"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}};
    for (const auto& c : encodings) {
        EXPECT_EQ(Str(CallBuiltinByName("buffer_base64_encode", {BufferOf(c.bytes), 0, -1})), c.text);
    }
    const int32_t decoded = static_cast<int32_t>(Num(CallBuiltinByName("buffer_base64_decode", {"YWJj"})));
    EXPECT_EQ(BytesOf(decoded), "abc");
    // The result is sized from the text's length, 9 * 3 / 4 = 6 bytes, and decoding stops at the
    // "!" after three of them. The rest stays zero.
    const int32_t stopped = static_cast<int32_t>(Num(CallBuiltinByName("buffer_base64_decode", {"YWJj!YWJj"})));
    EXPECT_EQ(BytesOf(stopped), std::string("abc\0\0\0", 6));
    // One character carries six bits, too few for a byte, so no buffer is made.
    EXPECT_EQ(Num(CallBuiltinByName("buffer_base64_decode", {"Y"})), -1);
    EXPECT_EQ(Num(CallBuiltinByName("buffer_base64_decode", {""})), -1);
    const int32_t small = BufferOf("..");
    // The text decodes to three bytes but the fixed buffer has room for two; the third is dropped
    // and the buffer keeps its size.
    CallBuiltinByName("buffer_base64_decode_ext", {small, "YWJj", 0});
    EXPECT_EQ(BytesOf(small), "ab");
}

TEST_F(BufferBuiltinsTest, CompressionRoundTripsAndRefusesDamage) {
    const int32_t zeros = BufferOf(std::string(1000, '\0'));
    const int32_t packed = static_cast<int32_t>(Num(CallBuiltinByName("buffer_compress", {zeros, 0, -1})));
    ASSERT_GE(packed, 0);
    // These two bytes are the zlib header for the default compression level.
    EXPECT_EQ(BytesOf(packed).substr(0, 2), "\x78\x9C");
    const int32_t unpacked = static_cast<int32_t>(Num(CallBuiltinByName("buffer_decompress", {packed})));
    EXPECT_EQ(BytesOf(unpacked), std::string(1000, '\0'));

    // The result keeps the source's kind and alignment.
    const int32_t wrap = Buffer_Create(64, BUFFER_WRAP, 4);
    // A new buffer has a used size of 0, and compressing such a buffer fails, as the check further
    // down shows. Raising it makes the 64 zero bytes count as content.
    Buffer_Get(wrap)->RaiseUsed(64);
    const int32_t wrapPacked = static_cast<int32_t>(Num(CallBuiltinByName("buffer_compress", {wrap, 0, -1})));
    EXPECT_EQ(Buffer_Get(wrapPacked)->m_kind, BUFFER_WRAP);
    EXPECT_EQ(Buffer_Get(wrapPacked)->m_alignment, 4);

    // A large inflation grows past its first block.
    std::string text;
    // A repeating run of seven letters packs very small, so the unpacked size is far beyond the
    // packed one.
    for (int i = 0; i < 20000; ++i) text += static_cast<char>('a' + i % 7);
    const int32_t big = static_cast<int32_t>(Num(CallBuiltinByName("buffer_compress", {BufferOf(text), 0, -1})));
    const int32_t back = static_cast<int32_t>(Num(CallBuiltinByName("buffer_decompress", {big})));
    EXPECT_EQ(BytesOf(back), text);

    EXPECT_EQ(Num(CallBuiltinByName("buffer_compress", {Buffer_Create(8, BUFFER_FIXED, 1), 0, -1})), -1);
    ClearDebug();
    EXPECT_EQ(Num(CallBuiltinByName("buffer_decompress", {BufferOf("not a zlib stream")})), -1);
    EXPECT_NE(DebugText().find("inflate failed with error:"), std::string::npos);
    const std::string whole = BytesOf(packed);
    // A zlib stream ends in a four-byte checksum. Cutting three bytes damages that alone, and the
    // result must still be -1, not the data without its check.
    EXPECT_EQ(Num(CallBuiltinByName("buffer_decompress", {BufferOf(whole.substr(0, whole.size() - 3))})), -1);
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("buffer_compress", {99, 0, -1}); }),
              "Error in buffer_compress(): Illegal Buffer Index");
}

TEST_F(BufferBuiltinsTest, SaveAndLoadFiles) {
    const int32_t b = BufferOf("hello world");
    // Only the used bytes are saved: 5 of the 11, giving "hello".
    Buffer_Get(b)->m_usedSize = 5;
    EXPECT_EQ(Num(CallBuiltinByName("buffer_save", {b, "slots/one.bin"})), 0);
    EXPECT_EQ(Get(m_save / "slots/one.bin"), "hello");
    // The new buffer takes both its size and its used size from the file's length.
    const int32_t loaded = static_cast<int32_t>(Num(CallBuiltinByName("buffer_load", {"slots/one.bin"})));
    EXPECT_EQ(BytesOf(loaded), "hello");
    EXPECT_EQ(Buffer_Get(loaded)->m_usedSize, 5);

    // The save area is read before the bundle; the web is never read.
    Put(m_bundle / "both.txt", "bundle");
    Put(m_save / "both.txt", "save");
    EXPECT_EQ(BytesOf(static_cast<int32_t>(Num(CallBuiltinByName("buffer_load", {"both.txt"})))), "save");
    ClearDebug();
    EXPECT_EQ(Num(CallBuiltinByName("buffer_load", {"http://example.com/x"})), -1);
    EXPECT_EQ(DebugText(), "ERROR!!! :: Failed to open file: http://example.com/x for buffer_load()\n");

    // A 100-byte file at offset 10: a grow buffer grows, a fixed one clips.
    Put(m_bundle / "hundred.bin", std::string(100, 'x'));
    const int32_t grow = Buffer_Create(0, BUFFER_GROW, 1);
    CallBuiltinByName("buffer_load_ext", {grow, "hundred.bin", 10});
    // The new size is exactly 10 + 100, with no doubling.
    EXPECT_EQ(Buffer_Get(grow)->m_size, 110);
    EXPECT_EQ(Buffer_Get(grow)->m_usedSize, 110);
    const int32_t fixed = Buffer_Create(50, BUFFER_FIXED, 1);
    // Starting at byte 10 of 50, 40 of the 100 bytes fit. The first ten bytes stay zero and the
    // buffer doesn't grow.
    CallBuiltinByName("buffer_load_partial", {fixed, "hundred.bin", 0, -1, 10});
    EXPECT_EQ(BytesOf(fixed), std::string(10, '\0') + std::string(40, 'x'));
}

TEST_F(BufferBuiltinsTest, AFailedWriteLeavesTheOldFileWhole) {
    Put(m_save / "slot.sav", "the old save");
    const int32_t b = BufferOf(std::string(4096, 'n'));
    // The limit of 1000 lies below the 4096 bytes to be saved, so the write begins and then fails.
    // Written straight over the old file, it would have destroyed it.
    FS_SimulateFullDisk(1000);  // the disk fills part-way through the write
    ClearDebug();
    EXPECT_EQ(Num(CallBuiltinByName("buffer_save", {b, "slot.sav"})), -1);
    // Lifts the limit again; the final save of this test needs the room.
    FS_SimulateFullDisk(-1);
    EXPECT_EQ(Get(m_save / "slot.sav"), "the old save");
    EXPECT_NE(DebugText().find("failed to write file"), std::string::npos);
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(m_save)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // no temporary file left behind
    // Repeating the same save now works, so the failure left nothing in its way.
    EXPECT_EQ(Num(CallBuiltinByName("buffer_save", {b, "slot.sav"})), 0);
    EXPECT_EQ(Get(m_save / "slot.sav"), std::string(4096, 'n'));
}

TEST_F(BufferBuiltinsTest, VertexBuffersCopyIntoBuffers) {
    const int32_t vb = VertexBuffer_Create(80);
    CVertexBuffer* vertices = VertexBuffer_Get(vb);
    // Each byte holds its own offset, so the first byte of a copy tells where the copy started.
    for (int i = 0; i < 80; ++i) vertices->data[i] = static_cast<uint8_t>(i);
    vertices->vertexCount = 10;
    vertices->format = 8;  // a built-in layout of 8 bytes
    vertices->writePos = 80;
    // 100 vertices from vertex 2 of 10: the 8 that are there.
    const int32_t made =
        static_cast<int32_t>(Num(CallBuiltinByName("buffer_create_from_vertex_buffer_ext", {vb, BUFFER_FIXED, 1, 2, 100})));
    // Vertices 2 to 9 at 8 bytes each make 64 bytes, the first of them from offset 2 * 8 = 16.
    ASSERT_GE(made, 0);
    EXPECT_EQ(Buffer_Get(made)->m_size, 64);
    EXPECT_EQ(Buffer_Get(made)->m_data[0], 16);
    const int32_t grow = Buffer_Create(0, BUFFER_GROW, 1);
    // The last vertex, from offset 9 * 8 = 72, goes to byte 4 of an empty buffer, which grows to 4
    // + 8 = 12.
    CallBuiltinByName("buffer_copy_from_vertex_buffer", {vb, 9, 1, grow, 4});
    EXPECT_EQ(Buffer_Get(grow)->m_size, 12);
    EXPECT_EQ(Buffer_Get(grow)->m_data[4], 72);
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("buffer_create_from_vertex_buffer", {vb + 5, BUFFER_FIXED, 1}); }),
              "buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist.");
    // A count that is too large is clipped, but a start of 10 is one past the last vertex and is
    // an error.
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("buffer_copy_from_vertex_buffer", {vb, 10, 1, grow, 0}); }),
              "buffer_copy_from_vertex_buffer: Specified start vertex out of range.");
    vertices->frozen = true;
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("buffer_create_from_vertex_buffer", {vb, BUFFER_FIXED, 1}); }),
              "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer.");
    // Thawed again before TearDown frees the vertex buffers.
    vertices->frozen = false;
}

}  // namespace
