// Byte layout of the ROOM and PATH writers: entry fields, packed flags,
// pointer lists and records at the offsets the loaders read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/datafile/datafile.h"
#include "tools/datafile/path_chunk.h"
#include "tools/datafile/room_chunk.h"

namespace {

// Every check goes through this view of the finished file. Offsets stored in the file count from
// its first byte, so a value read by U32 can be passed straight back in as the next position. The
// struct only refers to the bytes: brace-initialising it as an aggregate keeps a temporary vector
// alive as long as the view, which a constructor taking a reference would not do.
struct Bytes {
    const std::vector<uint8_t>& data;
    uint32_t U32(uint32_t at) const {
        // Fields are copied out, not read through a cast pointer, so a position need not be
        // aligned.
        uint32_t v;
        std::memcpy(&v, &data.at(at), 4);
        return v;
    }
    float F32(uint32_t at) const {
        float v;
        std::memcpy(&v, &data.at(at), 4);
        return v;
    }
    std::string Text(uint32_t at) const { return reinterpret_cast<const char*>(&data.at(at)); }
    // Data offset of the first chunk with this tag.
    uint32_t Chunk(const char* tag) const {
        // The first 8 bytes are the outer tag and size; the chunks start behind them.
        uint32_t at = 8;
        while (at + 8 <= data.size()) {
            if (std::memcmp(&data[at], tag, 4) == 0) return at + 8;
            // The stored size leaves out the chunk's own 8 header bytes: a size of 20 moves on by
            // 28.
            at += 8 + U32(at + 4);
        }
        ADD_FAILURE() << "no chunk " << tag;
        return 0;
    }
};

TEST(RoomChunkWriter, EntryFieldsFlagsAndListsLieWhereTheLoaderReads) {
    datafile::DataFileWriter writer;
    datafile::RoomRecord room;
    room.name = "rm_one";
    room.width = 320;
    room.viewsEnabled = true;
    room.keepDisplayBuffer = true;
    room.formatLevel = 3;
    room.physicsWorld = true;
    room.gravityY = 9.5f;
    datafile::RoomInstanceRecord placed;
    placed.objectIndex = 4;
    placed.id = 100007;
    placed.preCreateCode = 12;
    room.instances = {placed};
    datafile::RoomLayerRecord layer;
    layer.name = "Tiles";
    layer.type = datafile::kLayerTilemap;
    layer.effectType = "_filter_tintfilter";
    layer.effectProperties = {{1, std::string("g_TintCol"), std::string("#FF00FF00")}};
    layer.tilemap.width = 2;
    layer.tilemap.height = 1;
    layer.tilemap.tiles = {7, 8};
    room.layers = {layer};
    // The empty slot comes first, so the room must keep index 1 and its offset lies in the second
    // word after the count.
    datafile::WriteRooms(writer, {std::nullopt, room});
    const Bytes b{writer.Finish()};

    const uint32_t chunk = b.Chunk("ROOM");
    ASSERT_EQ(b.U32(chunk), 2u);
    EXPECT_EQ(b.U32(chunk + 4), 0u) << "an empty slot";
    const uint32_t entry = b.U32(chunk + 8);
    EXPECT_EQ(b.Text(b.U32(entry)), "rm_one");
    EXPECT_EQ(b.U32(entry + 4), 0u) << "no caption";
    EXPECT_EQ(b.U32(entry + 8), 320u);
    // Two flags share the low half, 1 + 4 = 5, and the level sits 16 bits up: 3 << 16 is
    // 0x00030000.
    EXPECT_EQ(b.U32(entry + 36), 0x00030005u) << "views enabled, keep the buffer, level 3";
    EXPECT_EQ(b.U32(entry + 56), 1u);
    EXPECT_FLOAT_EQ(b.F32(entry + 80), 9.5f);
    // An empty list is still written as a count of zero, so the field is followed before the zero
    // is read.
    for (uint32_t list : {40u, 44u, 52u}) EXPECT_EQ(b.U32(b.U32(entry + list)), 0u) << list;
    const uint32_t instances = b.U32(entry + 48);
    ASSERT_EQ(b.U32(instances), 1u);
    const uint32_t record = b.U32(instances + 4);
    EXPECT_EQ(b.U32(record + 8), 4u);
    EXPECT_EQ(b.U32(record + 12), 100007u);
    // The test leaves this field at its default, which is written as all ones, not as code 0.
    EXPECT_EQ(b.U32(record + 16), 0xFFFFFFFFu);
    EXPECT_EQ(b.U32(record + 44), 12u);
    const uint32_t layers = b.U32(entry + 88);
    ASSERT_EQ(b.U32(layers), 1u);
    const uint32_t l = b.U32(layers + 4);
    EXPECT_EQ(b.Text(b.U32(l)), "Tiles");
    EXPECT_EQ(b.U32(l + 8), 4u);
    EXPECT_EQ(b.Text(b.U32(l + 0x28)), "_filter_tintfilter");
    ASSERT_EQ(b.U32(l + 0x2C), 1u);
    EXPECT_EQ(b.U32(l + 0x30), 1u);
    EXPECT_EQ(b.Text(b.U32(l + 0x34)), "g_TintCol");
    EXPECT_EQ(b.Text(b.U32(l + 0x38)), "#FF00FF00");
    // The layer's own data follows its effect properties, 12 bytes each from 0x30. One property
    // puts it at 0x3C; two would put it at 0x48.
    const uint32_t data = l + 0x3C;
    EXPECT_EQ(b.U32(data + 4), 2u);
    EXPECT_EQ(b.U32(data + 12), 7u);
    EXPECT_EQ(b.U32(data + 16), 8u);
    EXPECT_EQ(b.U32(b.U32(entry + 92)), 0u) << "an empty sequence list";
}

TEST(PathChunkWriter, RecordsHoldNameFlagsAndPoints) {
    datafile::DataFileWriter writer;
    datafile::PathRecord path;
    path.name = "pth_loop";
    path.kind = 1;
    path.closed = true;
    path.precision = 6;
    path.points = {{1.0f, 2.0f, 100.0f}, {3.5f, -4.0f, 50.0f}};
    datafile::WritePaths(writer, {path, std::nullopt});
    const Bytes b{writer.Finish()};

    const uint32_t chunk = b.Chunk("PATH");
    ASSERT_EQ(b.U32(chunk), 2u);
    EXPECT_EQ(b.U32(chunk + 8), 0u);
    const uint32_t r = b.U32(chunk + 4);
    EXPECT_EQ(b.Text(b.U32(r)), "pth_loop");
    EXPECT_EQ(b.U32(r + 4), 1u);
    EXPECT_EQ(b.U32(r + 8), 1u);
    EXPECT_EQ(b.U32(r + 12), 6u);
    ASSERT_EQ(b.U32(r + 16), 2u);
    // Points lie inline after their count, three floats each, so the second starts at 20 + 12.
    EXPECT_FLOAT_EQ(b.F32(r + 20 + 12), 3.5f);
    EXPECT_FLOAT_EQ(b.F32(r + 20 + 16), -4.0f);
    EXPECT_FLOAT_EQ(b.F32(r + 20 + 20), 50.0f);
}

}  // namespace
