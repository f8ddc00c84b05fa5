// Vertex buffers: writing vertex by vertex (checked and unchecked writers),
// the writing states, freezing, submission through the batch and from the GPU
// buffer, and buffers made from byte buffers.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/code/io_provider.h"
#include "engine/graphics/vertex_buffer.h"
#include "tests/support/gpu_state_builtins_fixture.h"

namespace {

// The byte buffers the "from buffer" builtins read: id -> (bytes, used, type).
struct FakeByteBuffer {
    std::vector<uint8_t> bytes;
    // Reported independently of bytes.size(), so a test can describe a buffer that is only partly
    // filled, such as 30 used bytes out of 64.
    uint32_t used = 0;
    int32_t type = 0;
};
// Points at the running fixture's m_byteBuffers and owns nothing. SetUp sets it and TearDown
// clears it; while it is null, BufferView finds no buffer.
std::vector<FakeByteBuffer>* g_byteBuffers = nullptr;

// The input/output area's side of them: the fake byte buffers by id.
class VertexBufferTestBytes : public CNullIoProvider {
public:
    // Fills the view with a pointer straight into the vector, not a copy, so the view holds only
    // until that vector is resized or reassigned. On an unknown id it returns false and leaves
    // *out untouched.
    bool BufferView(int32_t id, ByteBufferView* out) override {
        // The null test has to come first because the size test dereferences the pointer. Negative
        // ids are refused before the cast would turn them into huge indexes.
        if (g_byteBuffers == nullptr || id < 0 || static_cast<size_t>(id) >= g_byteBuffers->size()) return false;
        FakeByteBuffer& b = (*g_byteBuffers)[static_cast<size_t>(id)];
        out->data = b.bytes.data();
        out->size = static_cast<uint32_t>(b.bytes.size());
        out->used = b.used;
        out->type = b.type;
        return true;
    }
};

class VertexBufferTest : public BuiltinGraphicsTest {
protected:
    // The base fixture is set up first, then the device, then the builtins that the tests call by
    // name.
    void SetUp() override {
        BuiltinGraphicsTest::SetUp();
        InitDevice();
        VertexFormat_RegisterBuiltins();
        Vertex_RegisterBuiltins();
        g_byteBuffers = &m_byteBuffers;
        // Several tests compare the bytes held in a draw record, so the recorder has to keep
        // vertex data and not just counts.
        Rec().SetCaptureVertices(true);
    }
    // Vertex buffers sit in a table outside the fixture, so it is emptied here.
    // DeletedSlotsAreReused expects its first ids to be 0 and 1, which holds only if no earlier
    // test left a buffer behind.
    void TearDown() override {
        VertexBuffer_FreeAll();
        g_byteBuffers = nullptr;
        BuiltinGraphicsTest::TearDown();
    }
    // A format made of the given vertex_format_add_* calls (with their arguments).
    int32_t Format(const std::vector<std::pair<const char*, std::vector<CValue>>>& adds) {
        Call("vertex_format_begin");
        for (const auto& [name, args] : adds) Call(name, args);
        return static_cast<int32_t>(Real("vertex_format_end"));
    }
    // Two floats and a packed colour: x at byte 0, y at 4, colour at 8, stride 12. The byte
    // offsets and sizes in most tests below come from this layout.
    int32_t PositionColour() { return Format({{"vertex_format_add_position", {}}, {"vertex_format_add_colour", {}}}); }
    int32_t NewBuffer() { return static_cast<int32_t>(Real("vertex_create_buffer")); }
    // Writes `count` position-colour vertices (x = index) between begin and end.
    void Fill(int32_t buffer, int32_t format, int32_t count) {
        // vertex_begin starts again at the front of the buffer, so filling the same buffer twice
        // replaces its contents instead of adding to them.
        Call("vertex_begin", {buffer, format});
        for (int32_t i = 0; i < count; ++i) {
            Call("vertex_position", {buffer, i, 0});
            // Colour 0xFF with alpha 1 is stored as 0xFF0000FF.
            Call("vertex_colour", {buffer, 0xFF, 1});
        }
        Call("vertex_end", {buffer});
    }
    // Reads a T at a byte offset from the start of the data. The memcpy avoids alignment and
    // aliasing trouble. The caller must keep offset + sizeof(T) inside the block, and must not use
    // it on a frozen buffer, whose data is null.
    template <class T>
    static T At(const CVertexBuffer* b, uint32_t offset) {
        T value;
        std::memcpy(&value, b->data + offset, sizeof(T));
        return value;
    }
    std::vector<FakeByteBuffer> m_byteBuffers;
    VertexBufferTestBytes m_bytesArea;
    // Declared after m_bytesArea because members are built in order and destroyed in reverse, so
    // the provider exists for as long as the scope that holds its address.
    ProviderScope<IIoProvider> m_bytesScope{Io_SetProvider, &m_bytesArea};
};

TEST_F(VertexBufferTest, EveryWriterStoresItsElement) {
    // Element offsets that follow from this order: position 0, normal 12, colour 24, texcoord 28,
    // float1 36, float4 40, ubyte4 56, second colour 60.
    const int32_t format = Format({{"vertex_format_add_position_3d", {}},
                                   {"vertex_format_add_normal", {}},
                                   {"vertex_format_add_colour", {}},
                                   {"vertex_format_add_texcoord", {}},
                                   {"vertex_format_add_custom", {VET_FLOAT1, VU_BLENDWEIGHT}},
                                   {"vertex_format_add_custom", {VET_FLOAT4, VU_TANGENT}},
                                   {"vertex_format_add_custom", {VET_UBYTE4, VU_BLENDINDICES}},
                                   {"vertex_format_add_custom", {VET_COLOUR, VU_COLOR}}});
    ASSERT_EQ(VertexFormat_Find(format)->stride, 12 + 12 + 4 + 8 + 4 + 16 + 4 + 4);
    const int32_t b = NewBuffer();
    Call("vertex_begin", {b, format});
    struct Case {
        const char* name;
        std::vector<CValue> args;
    } writes[] = {
        {"vertex_position_3d", {b, 1, 2, 3}},   {"vertex_normal", {b, 0, 0, -1}},
        {"vertex_color", {b, 0x123456, 0.5}},   {"vertex_texcoord", {b, 0.25, 0.75}},
        {"vertex_float1", {b, 9}},              {"vertex_float4", {b, 1, 2, 3, 4}},
        {"vertex_ubyte4", {b, 1, 2, 0x1FF, 4}}, {"vertex_argb", {b, 0x80FF0000u}},
    };
    for (Case& w : writes) EXPECT_EQ(Real(w.name, w.args), 0.0) << w.name;
    EXPECT_EQ(LastError(), "");
    Call("vertex_end", {b});
    const CVertexBuffer* buffer = VertexBuffer_Get(b);
    EXPECT_EQ(buffer->vertexCount, 1);
    EXPECT_EQ(buffer->writePos, 64u);
    EXPECT_EQ(buffer->format, format);
    // The last component of an element is the one checked, since it is right only if the whole
    // element landed in place: z of the position is at 0 + 8, z of the normal at 12 + 8.
    EXPECT_EQ(At<float>(buffer, 8), 3.0f);
    EXPECT_EQ(At<float>(buffer, 20), -1.0f);
    EXPECT_EQ(At<uint32_t>(buffer, 24), 0x7F123456u);  // 0.5 x 255 truncated
    EXPECT_EQ(At<float>(buffer, 32), 0.75f);
    EXPECT_EQ(At<float>(buffer, 36), 9.0f);
    // The fourth float of the float4 element: 40 + 12.
    EXPECT_EQ(At<float>(buffer, 52), 4.0f);
    // The third argument was 0x1FF, and only its low byte, 0xFF, is kept. It does not carry into
    // the neighbouring byte.
    EXPECT_EQ(At<uint32_t>(buffer, 56), 0x04FF0201u);  // x, y, z, w bytes in order
    EXPECT_EQ(At<uint32_t>(buffer, 60), 0x80FF0000u);
    EXPECT_EQ(Real("vertex_get_number", {b}), 1.0);
}

// The alpha argument replaces the top byte of the colour, so the 0xFF in 0xFFABCDEF never shows.
// Alpha is limited to 0..1 and scaled by 255 without rounding: 0.999 gives 254.745, stored as 254.
TEST_F(VertexBufferTest, ColourAlphaIsTruncatedAndClamped) {
    const int32_t format = PositionColour();
    const int32_t b = NewBuffer();
    const struct {
        double alpha;
        uint32_t top;
    } cases[] = {{1.0, 255}, {2.0, 255}, {-0.5, 0}, {0.999, 254}, {0.0, 0}};
    Call("vertex_begin", {b, format});
    for (const auto& c : cases) {
        Call("vertex_position", {b, 0, 0});
        Call("vertex_colour", {b, 0xFFABCDEF, c.alpha});
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The data is read while the buffer is still being written; there is no vertex_end. The
        // colour of vertex i is at 12 * i + 8, for example 32 for the third.
        EXPECT_EQ(At<uint32_t>(VertexBuffer_Get(b), static_cast<uint32_t>(12 * i + 8)), (cases[i].top << 24) | 0xABCDEFu)
            << cases[i].alpha;
    }
}

// The checked writers place an element by its offset in the format, not by call order, so a colour
// written before its position still ends up at byte 8.
TEST_F(VertexBufferTest, OutOfOrderWritesLandInPlaceWithOneWarning) {
    const int32_t format = PositionColour();
    const int32_t b = NewBuffer();
    Call("vertex_begin", {b, format});
    // Drops earlier console output so that the comparison sees only what the next write prints.
    releaseConsole.Clear();
    Call("vertex_colour", {b, 0x0000FF, 1});
    EXPECT_EQ(releaseConsole.Text(),
              "warning - vertex_colour - vertex buffer is being filled out of order, should be filled in same order as "
              "format declaration\n");
    // A vertex counts only once each of its elements is written; here the position is still
    // missing.
    EXPECT_EQ(VertexBuffer_Get(b)->vertexCount, 0);
    Call("vertex_position", {b, 5, 6});
    const CVertexBuffer* buffer = VertexBuffer_Get(b);
    EXPECT_EQ(buffer->vertexCount, 1);
    EXPECT_EQ(At<float>(buffer, 0), 5.0f);
    EXPECT_EQ(At<uint32_t>(buffer, 8), 0xFF0000FFu);
}

// Goes through the writing states in order: not begun, begun, half a vertex written. The later
// checks depend on the state the earlier calls leave behind.
TEST_F(VertexBufferTest, WritingErrors) {
    const int32_t format = PositionColour();
    const int32_t b = NewBuffer();
    EXPECT_EQ(ErrorOf("vertex_position", {b, 1, 2}), "VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
    Call("vertex_begin", {b, format});
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {"vertex_position", {b, 1}, "VERTEX BUILDER: Illegal argument count"},
        {"vertex_position", {b + 1, 1, 2}, "VERTEX BUILDER: Illegal vertex buffer specified."},
        {"vertex_normal", {b, 0, 0, 1}, "VERTEX BUILDER: Vertex format does not contain selected type.\n\n"},
        {"vertex_float3", {b, 0, 0, 1}, "VERTEX BUILDER: Vertex format does not contain selected type.\n\n"},
        {"vertex_begin", {b, 12345}, "Illegal vertex format specified"},
        {"vertex_begin", {-1, format}, "Illegal vertex buffer specified"},
    };
    for (Case& c : cases) EXPECT_EQ(ErrorOf(c.name, c.args), c.error) << c.name;
    // A half vertex: the same element again, then ending.
    Call("vertex_position", {b, 1, 2});
    EXPECT_EQ(ErrorOf("vertex_position", {b, 3, 4}),
              "VERTEX BUILDER: element already written, must write the whole vertex first\n\n");
    // The vertex has its position but no colour, so ending is refused and the buffer stays in the
    // writing state. That is why submit and freeze are refused below as well.
    EXPECT_EQ(ErrorOf("vertex_end", {b}), "Must finish writing vertex before end.");
    EXPECT_EQ(VertexBuffer_Get(b)->writeFormat, format);  // still writing
    EXPECT_EQ(ErrorOf("vertex_submit", {b, PRIM_TRIANGLELIST, -1}),
              "vertex_submit: Must finish with vertex_end() before submitting.");
    EXPECT_EQ(ErrorOf("vertex_freeze", {b}), "vertex_freeze: must end the vertex builder first");
}

// A requested size of 10 is raised to 256 bytes. When a write does not fit, the block grows by
// half its size plus one stride: 22 vertices need 264 bytes, so 256 becomes 256 + 128 + 12 = 396.
TEST_F(VertexBufferTest, CapacityGrowsByHalfPlusOneVertex) {
    const int32_t format = PositionColour();
    const int32_t b = static_cast<int32_t>(Real("vertex_create_buffer_ext", {10}));
    EXPECT_EQ(Real("vertex_get_buffer_size", {b}), 256.0);
    Fill(b, format, 21);  // 252 bytes: still fits
    EXPECT_EQ(Real("vertex_get_buffer_size", {b}), 256.0);
    Fill(b, format, 22);
    EXPECT_EQ(Real("vertex_get_buffer_size", {b}), 256.0 + 128 + 12);
    // 22 and not 43, because the second Fill started from the beginning.
    EXPECT_EQ(Real("vertex_get_number", {b}), 22.0);
    // Vertex 21 is the one that forced the growth; its x at byte 252 shows that it was written
    // into the enlarged block.
    EXPECT_EQ(At<float>(VertexBuffer_Get(b), 21 * 12), 21.0f);

    EXPECT_EQ(ErrorOf("vertex_get_buffer_size", {b + 1}), "Vertex Buffer index is out of range");
    EXPECT_EQ(ErrorOf("vertex_get_number", {b + 1}), "vertex_get_number: specified vertex buffer doesn't exists");
    EXPECT_EQ(ErrorOf("vertex_create_buffer", {1}), "vertex_create_buffer: Illegal argument count");
    // A negative size is not read as four gigabytes.
    ClearErrors();
    // Converted to an unsigned 32-bit size, -1 becomes 4294967295. The call refuses it and returns
    // -1 instead of a buffer id.
    EXPECT_EQ(Real("vertex_create_buffer_ext", {-1}), -1.0);
    EXPECT_EQ(LastError(), "vertex_create_buffer_ext: Illegal buffer size 4294967295");
}

// Ids are slot indexes, so an id kept after deletion can later name a different buffer.
TEST_F(VertexBufferTest, DeletedSlotsAreReused) {
    const int32_t first = NewBuffer();
    const int32_t second = NewBuffer();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // -1 is the result of a successful delete here, not an error; the slot is empty afterwards.
    EXPECT_EQ(Real("vertex_delete_buffer", {first}), -1.0);
    EXPECT_EQ(VertexBuffer_Get(first), nullptr);
    EXPECT_EQ(NewBuffer(), 0);
    EXPECT_EQ(ErrorOf("vertex_delete_buffer", {7}), "vertex_delete_buffer: Invalid vertex buffer specified");
    EXPECT_EQ(ErrorOf("vertex_delete_buffer", {-1}), "vertex_delete_buffer: Invalid vertex buffer specified");
    // The table doubles past its first 32 slots.
    for (int i = 2; i < 40; ++i) EXPECT_EQ(NewBuffer(), i);
}

TEST_F(VertexBufferTest, SubmitDrawsThroughTheBatchWithTheRightPrimitive) {
    const int32_t format = PositionColour();
    const int32_t b = NewBuffer();
    // Six vertices divide evenly into points, pairs and triples, so no list type leaves an
    // incomplete primitive.
    Fill(b, format, 6);
    struct Case {
        int type;
        GpuPrimitiveTopology topology;
        uint32_t vertices;
    } cases[] = {
        {PRIM_POINTLIST, GpuPrimitiveTopology::PointList, 6},
        {PRIM_LINELIST, GpuPrimitiveTopology::LineList, 6},
        {PRIM_LINESTRIP, GpuPrimitiveTopology::LineStrip, 6},
        {PRIM_TRIANGLELIST, GpuPrimitiveTopology::TriangleList, 6},
        {PRIM_TRIANGLESTRIP, GpuPrimitiveTopology::TriangleStrip, 6},
        {PRIM_TRIANGLEFAN, GpuPrimitiveTopology::TriangleList, 12},  // a fan of 6 is 4 triangles
    };
    for (const Case& c : cases) {
        // Draw counts are compared as differences, because earlier passes of the loop have already
        // added to the total.
        const uint64_t before = Draws();
        EXPECT_EQ(Real("vertex_submit", {b, c.type, -1}), -1.0);
        // Submitting an unfrozen buffer only places its vertices in the batch. The draw record
        // appears once the batch is flushed.
        VertexBuilder_Flush();
        // An assertion that stops the test, since the lines below dereference the last draw.
        ASSERT_EQ(Draws(), before + 1) << c.type;
        const GpuDrawRecord* draw = Rec().LastDraw();
        EXPECT_EQ(draw->topology, c.topology) << c.type;
        EXPECT_EQ(draw->vertexCount, c.vertices) << c.type;
        EXPECT_EQ(draw->stride, 12u);
    }
    EXPECT_EQ(LastError(), "");
    // The bytes reach the device unchanged.
    Call("vertex_submit", {b, PRIM_POINTLIST, -1});
    VertexBuilder_Flush();
    const GpuDrawRecord* draw = Rec().LastDraw();
    // Six vertices of 12 bytes; the x of the last one starts at byte 60.
    ASSERT_EQ(draw->vertices.size(), 72u);
    float x = 0;
    std::memcpy(&x, draw->vertices.data() + 5 * 12, 4);
    EXPECT_EQ(x, 5.0f);

    struct Error {
        std::vector<CValue> args;
        const char* error;
    } errors[] = {
        {{b, 0, -1}, "vertex_submit: Primitive type error."},
        {{b, 7, -1}, "vertex_submit: Primitive type error."},
        {{b + 1, 4, -1}, "vertex_submit: Illegal vertex buffer specified."},
        {{b, 4}, "vertex_submit: Illegal argument count"},
    };
    for (Error& e : errors) EXPECT_EQ(ErrorOf("vertex_submit", e.args), e.error);
    const int32_t empty = NewBuffer();
    // A buffer that was never begun gets the same message as one whose writing was never ended.
    EXPECT_EQ(ErrorOf("vertex_submit", {empty, 4, -1}), "vertex_submit: Must finish with vertex_end() before submitting.");
}

// The format has a position but no colour. The buffer itself is written and ended without trouble;
// the refusal comes at submit, and the flush afterwards shows that nothing had been queued.
TEST_F(VertexBufferTest, FixedFunctionNeedsPositionAndColour) {
    const int32_t format = Format({{"vertex_format_add_position", {}}, {"vertex_format_add_texcoord", {}}});
    const int32_t b = NewBuffer();
    Call("vertex_begin", {b, format});
    Call("vertex_position", {b, 0, 0});
    Call("vertex_texcoord", {b, 0, 0});
    Call("vertex_end", {b});
    const uint64_t before = Draws();
    EXPECT_EQ(ErrorOf("vertex_submit", {b, 1, -1}),
              "vertex_submit: vertex format not supported by fixed function emulation (at a minimum you need position "
              "and colour)");
    VertexBuilder_Flush();
    EXPECT_EQ(Draws(), before);
}

// A list can be cut between primitives and drawn in pieces of at most 16384 vertices. A strip
// joins its neighbours across any cut, and one this long is dropped whole with a debug message.
TEST_F(VertexBufferTest, LargeListsAreSplitAndLargeStripsDropped) {
    // Position (8) + colour (4) + float2 (8): stride 20.
    const int32_t format = Format({{"vertex_format_add_position", {}},
                                   {"vertex_format_add_colour", {}},
                                   {"vertex_format_add_custom", {VET_FLOAT2, VU_TEXCOORD}}});
    const int32_t b = NewBuffer();
    Call("vertex_begin", {b, format});
    for (int i = 0; i < 30000; ++i) {
        Call("vertex_position", {b, i, 0});
        Call("vertex_colour", {b, 0, 1});
        Call("vertex_float2", {b, 0, 0});
    }
    Call("vertex_end", {b});
    ASSERT_EQ(VertexBuffer_Get(b)->vertexCount, 30000);
    // Only vertex counts matter from here on, so the 600000 bytes of each submit need not be
    // recorded.
    Rec().SetCaptureVertices(false);
    Rec().ClearLog();
    Call("vertex_submit", {b, PRIM_TRIANGLELIST, -1});
    VertexBuilder_Flush();
    const std::vector<GpuDrawRecord> draws = Rec().Draws();
    ASSERT_EQ(draws.size(), 2u);
    // 16384 is not a multiple of 3, so the first piece stops at 5461 whole triangles, 16383
    // vertices. The remaining 13617 vertices are 4539 triangles.
    EXPECT_EQ(draws[0].vertexCount, 16383u);
    EXPECT_EQ(draws[1].vertexCount, 13617u);
    // Points split into whole batches; line lists into pairs.
    struct Split {
        int type;
        // 16384 is even, so both points and line pairs can fill the first piece completely; 30000
        // - 16384 leaves 13616.
        std::vector<uint32_t> chunks;
    } splits[] = {{PRIM_POINTLIST, {16384, 13616}}, {PRIM_LINELIST, {16384, 13616}}};
    for (const Split& split : splits) {
        Rec().ClearLog();
        Call("vertex_submit", {b, split.type, -1});
        VertexBuilder_Flush();
        std::vector<uint32_t> counts;
        for (const GpuDrawRecord& d : Rec().Draws()) counts.push_back(d.vertexCount);
        EXPECT_EQ(counts, split.chunks) << split.type;
    }

    const uint64_t before = Draws();
    Call("vertex_submit", {b, PRIM_TRIANGLESTRIP, -1});
    VertexBuilder_Flush();
    EXPECT_EQ(Draws(), before);
    EXPECT_EQ(DebugText(), "vertex_submit()::size exceeds maximum allowable size\n");
}

// Freezing moves the vertices into a GPU buffer of their own and gives up the CPU copy. After that
// the buffer can be drawn, counted and deleted, but not written, begun or frozen again.
TEST_F(VertexBufferTest, FrozenBuffersDrawFromTheirOwnGpuBuffer) {
    const int32_t format = PositionColour();
    const int32_t b = NewBuffer();
    Fill(b, format, 3);
    EXPECT_EQ(Real("vertex_freeze", {b}), 0.0);
    const CVertexBuffer* buffer = VertexBuffer_Get(b);
    EXPECT_TRUE(buffer->frozen);
    EXPECT_EQ(buffer->data, nullptr);
    ASSERT_NE(buffer->gpuBuffer, nullptr);
    const std::vector<uint8_t>* bytes = RecordingGpu_Memory(buffer->gpuBuffer->buffer.Get());
    ASSERT_NE(bytes, nullptr);
    // Sized to the three written vertices, 3 * 12 bytes, and not to the block's capacity.
    ASSERT_EQ(bytes->size(), 36u);
    float x = 0;
    // Byte 24 is the x of the third vertex, whose index is 2.
    std::memcpy(&x, bytes->data() + 24, 4);
    EXPECT_EQ(x, 2.0f);

    // There is no flush before the record is read: a frozen buffer is drawn directly and does not
    // pass through the batch.
    Call("vertex_submit", {b, PRIM_TRIANGLELIST, -1});
    const GpuDrawRecord* draw = Rec().LastDraw();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->vertexCount, 3u);
    EXPECT_EQ(draw->vertexBuffer, RecordingGpu_ObjectId(buffer->gpuBuffer->buffer.Get()));
    EXPECT_EQ(Real("vertex_get_number", {b}), 3.0);

    // The batch path turns a fan into a triangle list while copying the vertices. A frozen buffer
    // is drawn as it stands, so fans are refused.
    EXPECT_EQ(ErrorOf("vertex_submit", {b, PRIM_TRIANGLEFAN, -1}), "vertex_submit: Primitive type error.");
    EXPECT_EQ(ErrorOf("vertex_begin", {b, format}), "Illegal vertex buffer specified");
    EXPECT_EQ(ErrorOf("vertex_freeze", {b}), "vertex_freeze: Illegal vertex buffer specified.");
    EXPECT_EQ(ErrorOf("vertex_position", {b, 0, 0}), "VERTEX BUILDER: Illegal vertex buffer specified.");

    // The CPU copy went away at freezing, so once the GPU buffer is released the vertices are
    // gone. The buffer keeps its slot and its frozen flag.
    VertexBuffer_ReleaseGPUBuffers();
    EXPECT_EQ(VertexBuffer_Get(b)->gpuBuffer, nullptr);
    EXPECT_TRUE(VertexBuffer_Get(b)->frozen);
    Call("vertex_submit", {b, PRIM_TRIANGLELIST, -1});  // nothing left to draw; no crash
    EXPECT_EQ(Real("vertex_delete_buffer", {b}), -1.0);

    // An empty buffer freezes and submits without drawing.
    ClearErrors();
    const int32_t empty = NewBuffer();
    // Begin and end with nothing between them give the buffer a format and no vertices, which
    // freezing accepts.
    Fill(empty, format, 0);
    EXPECT_EQ(Real("vertex_freeze", {empty}), 0.0);
    const uint64_t before = Draws();
    Call("vertex_submit", {empty, PRIM_TRIANGLELIST, -1});
    EXPECT_EQ(Draws(), before);
    EXPECT_EQ(LastError(), "");
}

// With release mode off, the writers append at writePos, whatever element the format expects
// there, and leave writtenMask alone. Nothing catches a wrong order or a missing element.
TEST_F(VertexBufferTest, PlainWritersAppendInCallOrder) {
    const int32_t format = PositionColour();
    const int32_t b = NewBuffer();
    ReleaseMode_Set(false);
    Call("vertex_begin", {b, format});
    Call("vertex_position", {b, 1, 2});
    Call("vertex_colour", {b, 0xFF, 1});
    Call("vertex_position", {b, 3, 4});  // half a vertex: not counted
    const CVertexBuffer* buffer = VertexBuffer_Get(b);
    EXPECT_EQ(buffer->vertexCount, 1);
    // One whole vertex of 12 bytes plus the 8 bytes of the second position.
    EXPECT_EQ(buffer->writePos, 20u);
    EXPECT_EQ(buffer->writtenMask, 0u);
    EXPECT_EQ(LastError(), "");
    // Completes the half vertex left by the call above: the colour goes to byte 20 and the count
    // becomes 2. The next position starts the third vertex at byte 24.
    F_VertexColour_Direct(b, 0xFF00, 0.5f);
    F_VertexPosition_Direct(b, 7, 8);
    F_VertexPosition_Direct(999, 7, 8);  // outside the table: nothing
    EXPECT_EQ(buffer->vertexCount, 2);
    EXPECT_EQ(At<uint32_t>(buffer, 20), 0x7F00FF00u);
    EXPECT_EQ(At<float>(buffer, 24), 7.0f);
    // Elements larger than the format's stride still grow the block first.
    const int32_t small = NewBuffer();
    Call("vertex_begin", {small, Format({{"vertex_format_add_custom", {VET_FLOAT1, VU_TEXCOORD}}})});
    // The format has one 4-byte element but each call writes 16 bytes, so 3000 calls need 48000.
    // The vertex count follows the number of elements written, not the bytes, and so is 3000.
    for (int i = 0; i < 3000; ++i) Call("vertex_float4", {small, i, i, i, i});
    EXPECT_EQ(VertexBuffer_Get(small)->writePos, 48000u);
    EXPECT_GE(VertexBuffer_Get(small)->capacity, 48000u);
    EXPECT_EQ(VertexBuffer_Get(small)->vertexCount, 3000);
    // Unchecked calls on a buffer that is not being written do nothing.
    Call("vertex_position", {b + 5, 1, 2});
    Call("vertex_submit", {b + 5, 4, -1});
    // Restored before the last check, because the error text comes from the checked writer.
    ReleaseMode_Set(true);
    EXPECT_EQ(ErrorOf("vertex_position", {b + 5, 1, 2}), "VERTEX BUILDER: Illegal vertex buffer specified.");
}

// The direct functions share their state with the builtins called by name: the buffer ends up with
// the same format and count as after vertex_begin and vertex_end.
TEST_F(VertexBufferTest, FastPathsBeginAndEnd) {
    const int32_t format = PositionColour();
    const int32_t b = NewBuffer();
    F_VertexBegin_Direct(b, format);
    F_VertexPosition_Direct(b, 1, 1);
    F_VertexColour_Direct(b, 0, 1);
    F_VertexEnd_Direct(b);
    EXPECT_EQ(VertexBuffer_Get(b)->format, format);
    EXPECT_EQ(VertexBuffer_Get(b)->vertexCount, 1);
    ClearErrors();
    F_VertexBegin_Direct(b + 1, format);
    EXPECT_EQ(LastError(), "Illegal vertex buffer specified");
}

// The vertex count is the used size divided by the stride and rounded down: 30 / 12 gives 2. All
// 30 bytes are still copied, and writePos records them.
TEST_F(VertexBufferTest, FromByteBufferCountsOnlyWholeVertices) {
    const int32_t format = PositionColour();
    FakeByteBuffer source;
    source.bytes.resize(64);
    // Each byte holds its own index, so a copied byte can be told from a zeroed one.
    for (size_t i = 0; i < source.bytes.size(); ++i) source.bytes[i] = static_cast<uint8_t>(i);
    source.used = 30;  // two whole vertices and 6 bytes
    m_byteBuffers.push_back(source);
    const int32_t b = static_cast<int32_t>(Real("vertex_create_buffer_from_buffer", {0, format}));
    ASSERT_GE(b, 0);
    const CVertexBuffer* buffer = VertexBuffer_Get(b);
    EXPECT_EQ(buffer->vertexCount, 2);
    EXPECT_EQ(buffer->writePos, 30u);
    // The smallest block size applies here too, although the source has only 64 bytes.
    EXPECT_EQ(buffer->capacity, 256u);
    EXPECT_EQ(buffer->format, format);
    // The new buffer is not in the writing state but already has a format, so it can be submitted
    // without begin and end.
    EXPECT_EQ(buffer->writeFormat, -1);
    EXPECT_EQ(buffer->data[29], 29);
    // The source holds 30 at this index; the 0 shows that copying stopped at the used size and not
    // at the end of the source.
    EXPECT_EQ(buffer->data[30], 0);
    Call("vertex_submit", {b, PRIM_LINELIST, -1});
    VertexBuilder_Flush();
    EXPECT_EQ(Rec().LastDraw()->vertexCount, 2u);

    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {"vertex_create_buffer_from_buffer", {0}, "vertex_create_buffer_from_buffer: Illegal argument count"},
        {"vertex_create_buffer_from_buffer", {5, format}, "vertex_create_buffer_from_buffer: specified buffer doesn't exists"},
        {"vertex_create_buffer_from_buffer", {0, 3}, "vertex_create_buffer_from_buffer: specified vertex format doesn't exist"},
        {"vertex_create_buffer_from_buffer_ext", {0, format, 0}, "vertex_create_buffer_from_buffer_ext: Illegal argument count"},
        {"vertex_create_buffer_from_buffer_ext", {5, format, 0, 1},
         "vertex_create_buffer_from_buffer_ext: specified buffer doesn't exists"},
    };
    for (Case& c : cases) {
        ClearErrors();
        EXPECT_EQ(Real(c.name, c.args), -1.0) << c.error;
        EXPECT_EQ(LastError(), c.error);
    }
}

TEST_F(VertexBufferTest, FromByteBufferExtNeverCountsMoreThanItCopied) {
    const int32_t format = PositionColour();
    FakeByteBuffer plain;
    plain.bytes.resize(48);
    // Values start at 1, so a 0 in the result means that the byte was not copied.
    for (size_t i = 0; i < plain.bytes.size(); ++i) plain.bytes[i] = static_cast<uint8_t>(i + 1);
    plain.used = 48;
    FakeByteBuffer wrap = plain;
    // In this test, a source of type 2 continues from its start when reading passes its end; type
    // 0 stops there.
    wrap.type = 2;
    m_byteBuffers = {plain, wrap};
    struct Case {
        int32_t source;
        // The offset is in bytes, while the count is in vertices of 12 bytes.
        int32_t offset;
        int32_t count;
        int32_t vertices;   // kept count
        uint8_t firstByte;  // data[0]
        uint8_t byte36;     // data[36] (0: not copied)
    } cases[] = {
        {0, 0, 4, 4, 1, 37},     // the whole buffer
        {0, 12, 4, 3, 13, 0},    // stops at the end: three whole vertices copied
        {0, -5, 2, 2, 1, 0},     // offset clamped to 0
        {0, 100, 3, 0, 48, 0},   // clamped to the last byte: no whole vertex
        {1, 12, 4, 4, 13, 1},    // wraps around
        {1, 60, 1, 1, 13, 0},    // offset reduced into the buffer
    };
    for (const Case& c : cases) {
        const int32_t b = static_cast<int32_t>(
            Real("vertex_create_buffer_from_buffer_ext", {c.source, format, c.offset, c.count}));
        ASSERT_GE(b, 0);
        const CVertexBuffer* buffer = VertexBuffer_Get(b);
        SCOPED_TRACE(testing::Message() << c.source << " " << c.offset << " " << c.count);
        EXPECT_EQ(buffer->capacity, static_cast<uint32_t>(12 * c.count));
        // Capacity and writePos follow the requested count even when the source ran out. Only
        // vertexCount tells how much of the data is real.
        EXPECT_EQ(buffer->writePos, static_cast<uint32_t>(12 * c.count));
        EXPECT_EQ(buffer->vertexCount, c.vertices);
        EXPECT_EQ(buffer->data[0], c.firstByte);
        // Only the four-vertex results reach past byte 36; with three vertices the block ends at
        // byte 35 and the read would be out of bounds.
        if (c.count == 4) {
            EXPECT_EQ(buffer->data[36], c.byte36);
        }
    }
    // No vertices asked for: an empty buffer that can still be written.
    const int32_t empty = static_cast<int32_t>(Real("vertex_create_buffer_from_buffer_ext", {0, format, 0, 0}));
    ASSERT_GE(empty, 0);
    EXPECT_EQ(VertexBuffer_Get(empty)->capacity, 0u);
    // Growth has to work from a capacity of 0 as well: two vertices need 24 bytes, and the x of
    // the second is read back at byte 12.
    Fill(empty, format, 2);
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(VertexBuffer_Get(empty)->vertexCount, 2);
    EXPECT_EQ(At<float>(VertexBuffer_Get(empty), 12), 1.0f);
}

}  // namespace
